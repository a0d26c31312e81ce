/*
 * Saves, deletes and loads photos, with a map of decoded pictures kept in step with a list of
 * recent use. A load is answered from the map when it can be; otherwise the request joins a
 * waiting list and the path is marked, and one background read serves everyone waiting. The reader
 * resolves, reads and decodes the file, and OnLoaded caches the result, clears the mark and calls
 * the waiting callbacks. Store and Forget are the two places that change a single cache entry, and
 * they keep map, list and byte total in agreement.
 */
#include "kit/image_loader.h"

#include <algorithm>
#include <utility>

#include "platform/services/file_system.h"
#include "platform/services/image_codec.h"
#include "platform/services/main_thread_dispatcher.h"
#include "platform/services/worker_tasks.h"

namespace mossle {

namespace {
// Smaller answers are not photos (a damaged file decoding to a sliver).
constexpr int kSmallestPicture = 10;

// Counts decoded pixel bytes, not the size of the file; a sprite without a texture counts as zero.
size_t BytesOf(const Sprite& picture) {
    return picture.texture ? picture.texture->rgba.size() : 0;
}
}  // namespace

ImageLoader& ImageLoader::Of(Engine& engine) {
    if (auto* loader = engine.TryGet<ImageLoader>()) return *loader;
    // The workers are looked up for each job rather than once, so a job runs in place whenever the
    // engine has none at that moment.
    BackgroundQueue::Runner runner = [&engine](std::function<void()> job) {
        if (auto* workers = engine.TryGet<WorkerTasks>()) workers->Run(std::move(job));
        else job();  // no worker: read at once, the answer still comes a frame later
    };
    BackgroundQueue::Poster poster;
    if (auto* dispatcher = engine.TryGet<MainThreadDispatcher>()) {
        MainThreadDispatcher::Poster to = dispatcher->poster();
        poster = [to](std::function<void()> work) { to.Post(std::move(work)); };
    }
    return engine.Add<ImageLoader>(engine.Get<FileSystem>(), engine.Get<ImageCodec>(), std::move(runner),
                                   std::move(poster), engine.log());
}

ImageLoader::ImageLoader(FileSystem& files, const ImageCodec& codec, BackgroundQueue::Runner runner,
                         BackgroundQueue::Poster poster, Logger& log)
    : files_(files), codec_(codec), log_(log) {
    // ReadPhoto may run on a worker, so it uses only files_ and codec_. It must not touch the
    // cache, the request list or told_, which have no lock.
    backgroundQueue_ = std::make_unique<BackgroundQueue>(
        [this](const std::string& path, std::string* error) { return ReadPhoto(path, error); }, std::move(runner),
        std::move(poster));
}

// alive_ is the last member declared and so the first destroyed: an answer arriving afterwards
// finds its weak pointer expired and does not touch the loader.
ImageLoader::~ImageLoader() = default;

std::string ImageLoader::PhotoFolder() const { return files_.PersistentDataPath() + "/" + kPhotoFolder; }

std::optional<std::string> ImageLoader::ConfinedPath(const std::string& uri) const {
    std::optional<std::string> folder = files_.ResolvedPath(PhotoFolder());
    std::optional<std::string> resolved = files_.ResolvedPath(uri);
    if (!folder || !resolved) return std::nullopt;
    // The closing slash keeps out neighbours that share the name's beginning: for "/data/Photo/",
    // the path "/data/PhotoOld/a.jpg" fails the comparison. The size test also turns away the
    // folder itself, so it can never be read or removed as a photo.
    const std::string inside = *folder + "/";
    if (resolved->size() <= inside.size() || resolved->compare(0, inside.size(), inside) != 0) return std::nullopt;
    return resolved;
}

Sprite ImageLoader::PictureOf(std::shared_ptr<const Texture> texture, const std::string& name) {
    Sprite picture;
    // The size is read before the next line moves the texture away.
    if (texture) picture.pixelRect = Rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    picture.texture = std::move(texture);
    picture.pixelsPerUnit = 100;
    picture.pivot = {0.5f, 0.5f};
    picture.name = name;
    return picture;
}

// ---- writing ---------------------------------------------------------------------------------------------

std::optional<std::string> ImageLoader::SaveImage(const Texture& texture, const std::string& fileName,
                                                  const std::string& subFolder, bool isJPG, std::string* error) {
    std::string folder = files_.PersistentDataPath();
    if (!subFolder.empty()) folder += "/" + subFolder;
    if (!files_.CreateDirectories(folder, error)) return std::nullopt;
    const std::string path = folder + "/" + fileName + (isJPG ? ".jpg" : ".png");
    std::optional<std::string> bytes = codec_.Encode(texture, isJPG ? ImageFormat::Jpeg : ImageFormat::Png, 90, error);
    if (!bytes) return std::nullopt;
    // Through a temporary file renamed over the old photo: a retake on a full disk keeps the old one whole.
    if (!files_.AtomicReplace(path, path + ".tmp", *bytes, {}, error)) return std::nullopt;
    // Storing replaces the picture cached for an earlier photo at this path. Clearing the told_
    // entry lets a later fault of the new file be logged, even if the old one had been reported.
    Store(path, PictureOf(std::make_shared<const Texture>(texture), path));
    told_.erase(path);
    return path;
}

void ImageLoader::DeleteImage(const std::optional<std::string>& uri) {
    if (!uri) return;
    // The cached picture goes first, whatever happens to the file, so a path that is refused or
    // fails to delete is no longer shown from the cache.
    Forget(*uri);
    if (uri->empty()) return;
    std::optional<std::string> confined = ConfinedPath(*uri);
    if (!confined) {
        // A path that neither exists nor resolves is passed over in silence, as there is nothing
        // to delete.
        if (files_.Exists(*uri) || files_.ResolvedPath(*uri)) TellOnce(*uri, "lies outside the photo folder; left alone");
        return;
    }
    std::string error;
    if (!files_.Remove(*confined, &error)) log_.Error("Photo " + *uri + " could not be deleted: " + error);
}

// ---- reading ---------------------------------------------------------------------------------------------

std::optional<Texture> ImageLoader::ReadPhoto(const std::string& uri, std::string* error) const {
    // Resolved again here, just before the read, so a link put in place after the request leads nowhere.
    std::optional<std::string> confined = ConfinedPath(uri);
    if (!confined) {
        if (error) *error = files_.Exists(uri) ? "lies outside the photo folder" : "is missing";
        return std::nullopt;
    }
    std::optional<std::string> bytes = files_.ReadAll(*confined, error);
    if (!bytes) return std::nullopt;
    return codec_.Decode(*bytes, error);
}

void ImageLoader::LoadImage(const std::optional<std::string>& uri, Callback onFinished, const void* target) {
    if (!uri) return;
    if (auto it = imageStore_.find(*uri); it != imageStore_.end()) {
        // splice moves the list node without invalidating iterators, so the one kept in the cache
        // entry still points to it.
        recentUse_.splice(recentUse_.begin(), recentUse_, it->second.use);
        // A copy, because the callback may delete the photo or clear the cache and so destroy the
        // entry.
        Sprite picture = it->second.picture;
        onFinished(picture);
        return;
    }
    // The request is listed and the path marked before the read is queued, so both are in place
    // however soon the answer comes.
    callbacks_.push_back(ImageLoaderCallbackItem{target, *uri, std::move(onFinished)});
    if (currentLoadingImages_.count(*uri)) return;  // one read answers every request
    currentLoadingImages_.insert(*uri);
    std::weak_ptr<bool> alive = alive_;
    const std::string path = *uri;
    backgroundQueue_->QueueTaskLoadImage(path, [this, alive, path](std::optional<Texture> texture, const std::string& error) {
        if (alive.lock()) OnLoaded(path, std::move(texture), error);
    });
}

void ImageLoader::OnLoaded(const std::string& uri, std::optional<Texture> texture, const std::string& error) {
    Sprite picture;
    // Both sides must exceed 10 pixels: 11 x 11 passes, 10 x 500 does not.
    if (texture && texture->width > kSmallestPicture && texture->height > kSmallestPicture) {
        picture = PictureOf(std::make_shared<const Texture>(std::move(*texture)), uri);
        Store(uri, picture);
    } else {
        TellOnce(uri, texture ? "is too small to be a photo" : error.empty() ? "could not be read" : error);
    }
    // The mark is cleared before the callbacks run; otherwise a callback asking again after a
    // failed read would join a read that is already over and wait for good.
    currentLoadingImages_.erase(uri);
    backgroundQueue_->RemoveTask(uri);
    // Taken off the list before any is called: a callback may ask again, and its new request must stay.
    std::vector<ImageLoaderCallbackItem> waiting;
    std::erase_if(callbacks_, [&](ImageLoaderCallbackItem& item) {
        if (item.imageUrl != uri) return false;
        waiting.push_back(std::move(item));
        return true;
    });
    for (auto& item : waiting) item.callback(picture);
}

void ImageLoader::DeleteCallBack(const std::optional<std::string>& uri, const void* target) {
    // A request made with a null target cannot be withdrawn here.
    if (!target || !uri) return;
    std::erase_if(callbacks_, [&](const ImageLoaderCallbackItem& item) {
        return item.target == target && item.imageUrl == *uri;
    });
    // If two cells wait for one path and one withdraws, the read goes on for the other.
    const bool stillAsked = std::any_of(callbacks_.begin(), callbacks_.end(),
                                        [&](const ImageLoaderCallbackItem& item) { return item.imageUrl == *uri; });
    // The mark goes with the queued read; a read already running keeps it and its answer is cached.
    if (!stillAsked && backgroundQueue_->RemoveTask(*uri)) currentLoadingImages_.erase(*uri);
}

// Waiting requests are dropped without an answer. told_ is kept, so a photo already reported is
// not logged again.
void ImageLoader::ClearImageCache() {
    imageStore_.clear();
    recentUse_.clear();
    cacheBytes_ = 0;
    callbacks_.clear();
    currentLoadingImages_.clear();
    backgroundQueue_->RemoveAllTask();
}

// ---- the cache -------------------------------------------------------------------------------------------

void ImageLoader::Store(const std::string& uri, Sprite picture) {
    // Without this, emplace would keep the old entry for a known path while its bytes were added a
    // second time.
    Forget(uri);
    recentUse_.push_front(uri);
    // Measured before the picture is moved into the entry.
    const size_t bytes = BytesOf(picture);
    imageStore_.emplace(uri, Cached{std::move(picture), bytes, recentUse_.begin()});
    cacheBytes_ += bytes;
    Trim();
}

void ImageLoader::Forget(const std::string& uri) {
    auto it = imageStore_.find(uri);
    if (it == imageStore_.end()) return;
    cacheBytes_ -= it->second.bytes;
    recentUse_.erase(it->second.use);
    imageStore_.erase(it);
}

// At four bytes a pixel, a 1080 x 1920 photo takes 8,294,400 bytes: sixteen fit the default
// 134,217,728, and a seventeenth drops the least recently used. The key is copied because Forget
// erases the list node that holds it.
void ImageLoader::Trim() {
    // The newest picture stays even when it alone is over the budget: the view asking for it shows it.
    while (cacheBytes_ > cacheBudget_ && recentUse_.size() > 1) Forget(std::string(recentUse_.back()));
}

void ImageLoader::SetCacheBudget(size_t bytes) {
    cacheBudget_ = bytes;
    Trim();
}

void ImageLoader::TellOnce(const std::string& uri, const std::string& why) {
    // insert reports false for a path already in the set, which ends the call before the log.
    if (!told_.insert(uri).second) return;
    log_.Error("Photo " + uri + " " + why + ": shown as no photo");
}

}  // namespace mossle
