#pragma once
// SpriteLibrary: every sprite of the game by the name the content gives it.
//
//   "emoji:🌻"        an emoji's vector picture (vector_sprites.h), drawn at the size it is shown, from
//                     the folder UseVectorArt names; the colour emoji font's bitmap where that has none
//   "shape:panel,r=24" a generated shape (see shape_sprites.h for the little language)
//   "pot_blue.png"     an image file in the content folder, decoded by the ImageCodec service
//
// Rules: a service of the engine (main thread). Each name is made once and cached; the Sprite handed
// out shares its pixels, so holding it is cheap and keeps it drawable. A name that cannot be made logs
// one error and yields a visible placeholder (a magenta checker), never a crash. File names are relative
// to the content folder and may not leave it. Each emoji the vector set lacks is logged once; a missing
// set is logged once in all.

#include <memory>
#include <string>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/render/texture.h"

namespace mossle {

class PictureBasesMadeAhead;
class SvgRasterizer;
class VectorPictureMaker;

// Where the vector pictures are: a folder of SVG files named by code points, and what draws them.
struct VectorArt {
    std::string folder;
    std::shared_ptr<const SvgRasterizer> rasterizer;
    int workerThreads = 0;  // 0: every size is drawn at once on the main thread (same frames each run)
};

class SpriteLibrary : public EngineService {
public:
    explicit SpriteLibrary(Engine& engine, std::string contentFolder = {});
    ~SpriteLibrary() override;

    // Emoji made from now on come from this set where it has their picture; the first sight of one
    // whose base is in `madeAhead` (MakeBasesAhead) takes it instead of drawing it.
    void UseVectorArt(VectorArt art, std::shared_ptr<PictureBasesMadeAhead> madeAhead = nullptr);
    // Reads and draws the base pictures of these sprites ("emoji:🌱"; other names are passed over) from
    // the set, on the calling thread (any thread) and `threads - 1` more: what their first Get would
    // have drawn.
    static std::shared_ptr<PictureBasesMadeAhead> MakeBasesAhead(const VectorArt& art,
                                                                 const std::vector<std::string>& names,
                                                                 int threads = 1);
    // A frame's list is built (the render system tells): pictures seen next get the next frame's budget.
    // True when the list must be built again, the first frame's pictures now made at their size.
    bool FrameBuilt();
    // Blocks until the pictures asked for at new sizes are made (screenshots, tests).
    void WaitForPictures();

    const Sprite& Get(const std::string& name);
    // Adds or replaces a sprite made in code (photos, captures).
    void Register(const std::string& name, Sprite sprite);
    bool IsPlaceholder(const Sprite& sprite) const { return sprite.texture == placeholder_.texture; }
    const Sprite& placeholder() const { return placeholder_; }
    size_t size() const { return cache_.size(); }

private:
    std::optional<Sprite> Make(const std::string& name, std::string& error);
    std::optional<Sprite> LoadFile(const std::string& name, std::string& error);
    std::optional<Sprite> MakeEmoji(const std::string& name, const std::string& emoji, std::string& error);
    std::optional<Sprite> MakeVectorEmoji(const std::string& name, const std::string& emoji);

    Engine& engine_;
    std::string contentFolder_;
    Sprite placeholder_;
    std::unordered_map<std::string, Sprite> cache_;
    std::string artFolder_;
    std::shared_ptr<VectorPictureMaker> pictures_;
    bool artMissingLogged_ = false;
};

}  // namespace mossle
