#pragma once
// SpriteLibrary: every sprite of the game by the name the content gives it.
//
//   "emoji:🌻"        an emoji from the colour emoji font, rendered once at its native 109 px
//   "shape:panel,r=24" a generated shape (see shape_sprites.h for the little language)
//   "pot_blue.png"     an image file in the content folder, decoded by the ImageCodec service
//
// Rules: a service of the engine (main thread). Each name is made once and cached; the Sprite handed
// out shares its pixels, so holding it is cheap and keeps it drawable. A name that cannot be made logs
// one error and yields a visible placeholder (a magenta checker), never a crash. File names are relative
// to the content folder and may not leave it.

#include <string>
#include <optional>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/render/texture.h"

namespace mossle {

class SpriteLibrary : public EngineService {
public:
    explicit SpriteLibrary(Engine& engine, std::string contentFolder = {});

    const Sprite& Get(const std::string& name);
    // Adds or replaces a sprite made in code (photos, captures).
    void Register(const std::string& name, Sprite sprite);
    bool IsPlaceholder(const Sprite& sprite) const { return sprite.texture == placeholder_.texture; }
    const Sprite& placeholder() const { return placeholder_; }
    size_t size() const { return cache_.size(); }

private:
    std::optional<Sprite> Make(const std::string& name, std::string& error);
    std::optional<Sprite> LoadFile(const std::string& name, std::string& error);

    Engine& engine_;
    std::string contentFolder_;
    Sprite placeholder_;
    std::unordered_map<std::string, Sprite> cache_;
};

}  // namespace mossle
