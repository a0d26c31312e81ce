#pragma once
// ImageLoader: the photo store. It writes photos as files in the game's photo folder, deletes them, and
// loads them back as pictures for the views, from a bounded cache or through the background queue.
//
//   ImageLoader::Of(engine).LoadImage(path, Bind(this, &Cell::OnPhoto), this);   // answered now or later
//   ImageLoader::Of(engine).DeleteCallBack(path, this);                         // the cell shows another
//
// Rules:
// - Photos live in "Photo" under the data folder. A path read from the save file is only read or deleted
//   when it lies inside that folder once every link is resolved: a path anywhere else (a link out, "..",
//   another absolute path) counts as no photo, so a tampered save never makes the game read or delete
//   another file. A photo that is missing, cut short or not an image answers as no picture (an invalid
//   Sprite) and is told once in the log.
// - SaveImage writes through a temporary file that is then renamed over the old one, so a failed write
//   (a full disk) leaves the photo that was there; the picture is then cached under the path.
// - Every request is answered exactly once, with the picture or with none, unless it is withdrawn first.
//   Requests for a path being read wait for that one read and are answered in the order they came. A
//   path is marked as loading from its first request to its answer; withdrawing the last request of a
//   path whose read has not started takes away both the read and the mark.
// - The cache holds decoded pictures within a budget of pixel bytes; the least recently used go first.
//   A view keeps the picture it shows alive (sprites share their texture), whatever the cache drops.
// - Main thread only; the file reads run on the engine's worker tasks (BackgroundQueue).

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/background_queue.h"
#include "platform/callback.h"
#include "platform/engine.h"
#include "platform/render/texture.h"

namespace mossle {

class FileSystem;
class ImageCodec;

class ImageLoader final : public EngineService {
public:
    // A picture, or an invalid Sprite when there is none.
    using Callback = Action<const Sprite&>;
    static constexpr const char* kPhotoFolder = "Photo";
    // About sixteen full-screen photos of a 1080 x 1920 window: more than a page of the album and its
    // detail, far below the 700 MB all 90 photos decode to.
    static constexpr size_t kDefaultCacheBudgetBytes = size_t{128} << 20;

    // The game's store, made on first use from the engine's files, codec, worker tasks and dispatcher.
    static ImageLoader& Of(Engine& engine);

    ImageLoader(FileSystem& files, const ImageCodec& codec, BackgroundQueue::Runner runner,
                BackgroundQueue::Poster poster, Logger& log);
    ~ImageLoader() override;

    // Writes the texture as "<fileName>.jpg" (JPEG at quality 90) or ".png" into `subFolder` of the data
    // folder and caches its picture. Returns the full path, or none (error filled) when it could not be
    // written: the file that was there stays as it was.
    std::optional<std::string> SaveImage(const Texture& texture, const std::string& fileName,
                                         const std::string& subFolder, bool isJPG, std::string* error = nullptr);
    // Delivers the picture for `uri` to `onFinished`, at once from the cache or later; nothing for none.
    void LoadImage(const std::optional<std::string>& uri, Callback onFinished, const void* target);
    // Withdraws the requests of `target` for `uri`.
    void DeleteCallBack(const std::optional<std::string>& uri, const void* target);
    // Drops the cached picture and deletes the file (only inside the photo folder).
    void DeleteImage(const std::optional<std::string>& uri);
    // Empties the cache, the requests, the loading marks and the queue.
    void ClearImageCache();

    // The photo folder's full path.
    std::string PhotoFolder() const;
    // The path with its links resolved when it lies inside the photo folder; none otherwise.
    std::optional<std::string> ConfinedPath(const std::string& uri) const;

    void SetCacheBudget(size_t bytes);
    size_t cacheBytes() const { return cacheBytes_; }
    size_t cachedCount() const { return imageStore_.size(); }
    bool IsCached(const std::string& uri) const { return imageStore_.count(uri) > 0; }
    bool IsLoading(const std::string& uri) const { return currentLoadingImages_.count(uri) > 0; }
    size_t pendingCount() const { return callbacks_.size(); }
    BackgroundQueue& backgroundQueue() { return *backgroundQueue_; }

    // A picture made from a texture: the whole texture, pivot at the centre, 100 pixels per unit.
    static Sprite PictureOf(std::shared_ptr<const Texture> texture, const std::string& name);

private:
    struct ImageLoaderCallbackItem {
        const void* target;
        std::string imageUrl;
        Callback callback;
    };
    struct Cached {
        Sprite picture;
        size_t bytes = 0;
        std::list<std::string>::iterator use;
    };

    std::optional<Texture> ReadPhoto(const std::string& uri, std::string* error) const;
    void OnLoaded(const std::string& uri, std::optional<Texture> texture, const std::string& error);
    void Store(const std::string& uri, Sprite picture);
    void Forget(const std::string& uri);
    void Trim();
    void TellOnce(const std::string& uri, const std::string& why);

    FileSystem& files_;
    const ImageCodec& codec_;
    Logger& log_;
    std::map<std::string, Cached> imageStore_;
    std::list<std::string> recentUse_;  // most recent first
    size_t cacheBytes_ = 0;
    size_t cacheBudget_ = kDefaultCacheBudgetBytes;
    std::vector<ImageLoaderCallbackItem> callbacks_;
    std::set<std::string> currentLoadingImages_;
    std::set<std::string> told_;  // photos whose fault the log already heard of
    std::unique_ptr<BackgroundQueue> backgroundQueue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mossle
