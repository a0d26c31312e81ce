/*
 * Turns a sprite's content name into pixels once, then answers from a cache. Get is the way in: on
 * a miss the name's prefix picks a generated shape, an emoji or an image file, and a failure is
 * logged and cached as a checkered placeholder. Emoji try the vector pictures first and fall back
 * to the glyph source, so UseVectorArt has to come before the first Get of an emoji that should
 * use them. MakeBasesAhead stands apart from the instance: it reads the same picture files early,
 * and its result is handed to UseVectorArt.
 */
#include "platform/render/sprite_library.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/glyph_source.h"
#include "platform/render/shape_sprites.h"
#include "platform/render/vector_sprites.h"
#include "platform/services/file_system.h"
#include "platform/services/image_codec.h"

namespace mossle {

namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";

Sprite MakePlaceholder() {
    constexpr int kSize = 32;
    auto tex = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Squares of 8 pixels, four each way: pixel (8, 0) gives 1 + 0, odd, so white; pixel
            // (8, 8) gives 1 + 1, even, so magenta.
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = tex->Pixel(x, y);
            p[0] = 255; p[1] = magenta ? 0 : 255; p[2] = 255; p[3] = 255;
        }
    Sprite s;
    s.texture = tex;
    s.pixelRect = {0, 0, kSize, kSize};
    s.pixelsPerUnit = 32;  // one unit: big enough to notice in the world and on the canvas
    s.name = "missing";
    return s;
}

// A content file name stays inside the content folder: relative, no "..", no empty parts.
bool IsSafeRelativePath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The test is <= so that a trailing slash still yields a last, empty part: for "pots/" start
    // reaches 5, the size, and the name is refused.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

SpriteLibrary::SpriteLibrary(Engine& engine, std::string contentFolder)
    : engine_(engine), contentFolder_(std::move(contentFolder)), placeholder_(MakePlaceholder()) {}

SpriteLibrary::~SpriteLibrary() = default;

// A null rasterizer turns vector pictures off. The cache is left as it is, so emoji already made
// keep the sprites they have.
void SpriteLibrary::UseVectorArt(VectorArt art, std::shared_ptr<PictureBasesMadeAhead> madeAhead) {
    artFolder_ = std::move(art.folder);
    pictures_ = art.rasterizer ? std::make_shared<VectorPictureMaker>(std::move(art.rasterizer), engine_.log(),
                                                                      art.workerThreads, std::move(madeAhead))
                               : nullptr;
    // The new folder gets its own single message if it turns out to be missing.
    artMissingLogged_ = false;
}

// Static and without the engine, so it reads through the standard library instead of the
// FileSystem service. The result is never null: without a rasterizer it is empty, and names whose
// files can't be read add nothing to it.
std::shared_ptr<PictureBasesMadeAhead> SpriteLibrary::MakeBasesAhead(const VectorArt& art,
                                                                     const std::vector<std::string>& names,
                                                                     int threads) {
    auto bases = std::make_shared<PictureBasesMadeAhead>();
    if (!art.rasterizer) return bases;
    std::vector<std::string> svgs;
    for (const std::string& name : names) {
        if (name.rfind(kEmojiPrefix, 0) != 0) continue;
        // The first file of the emoji's names that can be read, as MakeVectorEmoji looks for it.
        for (const std::string& file : EmojiPictureFileNames(std::string_view(name).substr(kEmojiPrefix.size()))) {
            // Regular files only: a pipe put in a picture's place must not hang the start.
            const std::string path = art.folder + "/" + file;
            // Passing an error code makes a failed lookup return false instead of throwing, so the
            // next candidate name is tried.
            std::error_code unreadable;
            if (!std::filesystem::is_regular_file(path, unreadable)) continue;
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            std::ostringstream text;
            text << in.rdbuf();
            svgs.push_back(text.str());
            break;
        }
    }
    bases->Make(*art.rasterizer, svgs, threads);
    return bases;
}

bool SpriteLibrary::FrameBuilt() { return pictures_ && pictures_->FrameBuilt(); }

void SpriteLibrary::WaitForPictures() {
    if (pictures_) pictures_->WaitIdle();
}

// The reference points into an unordered_map, whose elements stay put when it grows, so later
// calls to Get don't invalidate it. A later Register of the same name does change the sprite
// behind it.
const Sprite& SpriteLibrary::Get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string error;
    std::optional<Sprite> made = Make(name, error);
    if (!made) {
        engine_.log().Error("sprite '" + name + "' is missing: " + error);
        // The copy keeps the placeholder's texture pointer, which is how IsPlaceholder recognises
        // it under any name. Caching it means a failed name is not tried again, even if its file
        // appears later; Register can still replace it.
        Sprite p = placeholder_;
        p.name = name;
        made = p;
    }
    return cache_.emplace(name, std::move(*made)).first->second;
}

void SpriteLibrary::Register(const std::string& name, Sprite sprite) {
    sprite.name = name;
    cache_[name] = std::move(sprite);
}

std::optional<Sprite> SpriteLibrary::Make(const std::string& name, std::string& error) {
    if (name.rfind("shape:", 0) == 0) return MakeShapeSprite(name, &error);
    if (name.rfind(kEmojiPrefix, 0) == 0) return MakeEmoji(name, name.substr(kEmojiPrefix.size()), error);
    return LoadFile(name, error);
}

// An empty result is not an error here: it sends MakeEmoji on to the font, which is why problems
// are logged as Info and no error text is returned.
std::optional<Sprite> SpriteLibrary::MakeVectorEmoji(const std::string& name, const std::string& emoji) {
    if (!pictures_) return std::nullopt;
    auto* files = engine_.TryGet<FileSystem>();
    if (!files || !files->Exists(artFolder_)) {
        if (!artMissingLogged_) engine_.log().Info("No vector pictures at " + artFolder_ + ": emoji come from the colour emoji font");
        artMissingLogged_ = true;
        return std::nullopt;
    }
    // The names are made of hex digits only: nothing in them can leave the folder.
    for (const std::string& file : EmojiPictureFileNames(emoji)) {
        const std::string path = artFolder_ + "/" + file;
        if (!files->Exists(path)) continue;
        std::string problem;
        auto svg = files->ReadAll(path, &problem);
        std::optional<Sprite> made = svg ? pictures_->MakeSprite(std::move(*svg), name, &problem) : std::nullopt;
        if (made) return made;
        engine_.log().Info("The vector picture " + path + " cannot be drawn (" + problem + "): the font's is used");
        // The first file that exists decides: if it can't be read or drawn, the remaining names
        // are not tried.
        return std::nullopt;
    }
    engine_.log().Info("No vector picture of " + emoji + ": the colour emoji font's is used");
    return std::nullopt;
}

std::optional<Sprite> SpriteLibrary::MakeEmoji(const std::string& name, const std::string& emoji, std::string& error) {
    if (emoji.empty()) { error = "no emoji after 'emoji:'"; return std::nullopt; }
    if (auto vector = MakeVectorEmoji(name, emoji)) return vector;
    auto* glyphs = engine_.TryGet<GlyphSource>();
    if (!glyphs) { error = "no glyph source"; return std::nullopt; }
    auto tex = glyphs->RenderEmoji(emoji, GlyphSource::kEmojiNativeSize);
    if (!tex || tex->width <= 0 || tex->height <= 0) { error = "the emoji font cannot draw it"; return std::nullopt; }
    Sprite s;
    // The size is taken before the next line moves the texture's contents away.
    s.pixelRect = {0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    s.texture = std::make_shared<Texture>(std::move(*tex));
    s.name = name;
    return s;
}

std::optional<Sprite> SpriteLibrary::LoadFile(const std::string& name, std::string& error) {
    if (!IsSafeRelativePath(name)) { error = "not a file name inside the content folder"; return std::nullopt; }
    auto* files = engine_.TryGet<FileSystem>();
    auto* codec = engine_.TryGet<ImageCodec>();
    if (!files || !codec) { error = "no file system or image codec"; return std::nullopt; }
    std::string path = contentFolder_.empty() ? name : contentFolder_ + "/" + name;
    if (!files->Exists(path)) { error = "no file " + path; return std::nullopt; }
    auto bytes = files->ReadAll(path, &error);
    if (!bytes) return std::nullopt;
    auto image = codec->Decode(*bytes, &error);
    if (!image) return std::nullopt;
    // Four bytes per pixel are required, so a 64 x 32 image must hold exactly 8192. The sign
    // checks come first because a negative side would turn into a huge number in the cast, which
    // itself keeps the product out of int range trouble.
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) {
        error = "decoded image has no pixels";
        return std::nullopt;
    }
    Sprite s;
    s.pixelRect = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    s.texture = std::make_shared<Texture>(std::move(*image));
    s.name = name;
    return s;
}

}  // namespace mossle
