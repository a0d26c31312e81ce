#pragma once
// SdlDrawListRenderer: draws the engine's draw list with SDL's accelerated renderer, so the GPU does
// the per-pixel work and the main thread only hands it triangles.
//
// Rules: a texture is uploaded the first time a draw names it and again only when its version changes;
// its GPU copy goes when the texture itself is gone or has not been drawn for a while. Pixels are
// uploaded premultiplied and blended with the matching mode, so soft edges look as the software
// rasterizer draws them (no dark fringes). A draw that samples a part of its texture gets a copy of
// that part alone (atlas neighbours never bleed in); a grey draw a grey copy. Copies up to 512 texels a
// side share large pages, each ringed by a copy of its edge texels so bilinear sampling at its border
// reads what clamping would; so most draws name one of a few page textures, and draws of one texture,
// clip and blending in a row go to the GPU as one call. Opaque draws of opaque textures skip blending
// (the GPU need not read what lies under them). Draws land in the renderer's current viewport.
// A GPU texture's sampling is set once, when it is made, and never changed: SDL's GL renderers apply a
// change at once while the draws queued before it still wait, and their cached state then names the
// wrong texture (pictures drawn blank for a frame). Nearest draws get copies of their own, on pages of
// their own.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/render/draw_list.h"

namespace mossle {

class SdlDrawListRenderer {
public:
    // Null when the renderer cannot blend premultiplied pixels.
    static std::unique_ptr<SdlDrawListRenderer> Create(SDL_Renderer* renderer);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // Draws the list into `view` (output pixels), clearing it first to the list's clear colour unless
    // `clear` is false (the caller cleared it already). With `regions` (pixels of the list), only inside
    // them: the rest of the view keeps what it holds.
    void Draw(const DrawList& list, const SDL_Rect& view, bool clear = true, const std::vector<PixelRect>& regions = {});

    int uploads() const { return uploads_; }           // copies sent to the GPU so far
    int calls() const { return calls_; }               // geometry calls of the last frame
    size_t textures() const { return cache_.size(); }  // GPU copies held
    size_t pages() const { return pages_.size(); }

private:
    struct Key {
        uint64_t id;
        int x, y, w, h;  // the texels copied
        bool grey;
        bool nearest;  // sampled nearest rather than bilinear
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const Texture> source;
        uint32_t version = 0;
        SDL_Texture* texture = nullptr;  // a page's, or its own
        int page = -1;                   // index in pages_, -1 for a texture of its own
        SDL_Rect at{};                   // where the texels lie in `texture`
        int textureW = 1, textureH = 1;
        int lastUsed = 0;
        bool opaque = false;  // every texel fully opaque: drawn at full alpha it needs no blending
    };
    // A large texture copies are packed into, shelf by shelf.
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfY = 0, shelfH = 0, cursorX = 0;
        int live = 0;    // entries placed and not yet let go
        int serial = 0;  // order of making: the oldest goes first when no room is left
        bool nearest = false;  // its sampling, for good
    };

    SdlDrawListRenderer(SDL_Renderer* renderer, SDL_BlendMode premultiplied, SDL_Texture* white);
    // The GPU copy for a draw, and the texel rect it holds; null when it cannot be made.
    const Entry* TextureFor(const mossle::Draw& draw, SDL_Rect& texels);
    // Copies the key's texels (premultiplied, grey if asked, with an edge ring of `ring` texels) into `to`.
    bool Upload(const Texture& source, const Key& key, SDL_Texture* to, SDL_Rect at, int ring, bool& opaque);
    // A place for w x h texels (ring included) on a page of that sampling; false when none can be made.
    bool Place(int w, int h, bool nearest, int& page, SDL_Rect& at);
    // A texture for copies, its sampling and blending set for good.
    SDL_Texture* MakeTexture(int w, int h, bool nearest);
    void DropPage(int page);
    void Forget(std::unordered_map<Key, Entry, KeyHash>::iterator it);
    // Clears and draws the list within one part of the view.
    void DrawPart(const DrawList& list, const PixelRect& part, bool clear);
    void Flush();
    void Sweep();

    SDL_Renderer* renderer_;
    SDL_BlendMode premultiplied_;
    SDL_Texture* white_;  // solid fills sample this one texel
    std::unordered_map<Key, Entry, KeyHash> cache_;
    std::vector<Page> pages_;
    int pagesMade_ = 0;
    // The batch being built: its vertices and the state they are drawn with.
    std::vector<SDL_Vertex> batch_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchBlends_ = true;
    std::vector<uint8_t> staging_;
    int frame_ = 0;
    int uploads_ = 0;
    int calls_ = 0;
};

}  // namespace mossle
