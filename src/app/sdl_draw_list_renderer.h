#pragma once
// SdlDrawListRenderer: draws the engine's draw list with SDL's accelerated renderer, so the GPU does
// the per-pixel work and the main thread only hands it triangles.
//
// Rules: a texture is uploaded the first time a draw names it and again only when its version changes;
// its GPU copy goes when the texture itself is gone or has not been drawn for a while. Pixels are
// uploaded premultiplied and blended with the matching mode, so soft edges look as the software
// rasterizer draws them (no dark fringes). A draw that samples a part of its texture gets a copy of
// that part alone (atlas neighbours never bleed in); a grey draw a grey copy. Draws of one texture,
// sampling and clip in a row go to the GPU as one call; opaque draws of opaque textures skip blending
// (the GPU need not read what lies under them). Draws land in the renderer's current viewport.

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
    // `clear` is false (the caller cleared it already).
    void Draw(const DrawList& list, const SDL_Rect& view, bool clear = true);

    int uploads() const { return uploads_; }           // textures sent to the GPU so far
    int calls() const { return calls_; }               // geometry calls of the last frame
    size_t textures() const { return cache_.size(); }  // GPU copies held

private:
    struct Key {
        uint64_t id;
        int x, y, w, h;  // the texels copied
        bool grey;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const Texture> source;
        uint32_t version = 0;
        SDL_Texture* texture = nullptr;
        int lastUsed = 0;
        bool opaque = false;  // every texel fully opaque: drawn at full alpha it needs no blending
    };

    SdlDrawListRenderer(SDL_Renderer* renderer, SDL_BlendMode premultiplied, SDL_Texture* white);
    // The GPU copy for a draw, and the texel rect it holds; null when it cannot be made.
    const Entry* TextureFor(const mossle::Draw& draw, SDL_Rect& texels);
    SDL_Texture* Upload(const Texture& source, const Key& key, SDL_Texture* reuse, bool& opaque);
    void Flush(SDL_Texture* texture, bool blend);
    void Sweep();

    SDL_Renderer* renderer_;
    SDL_BlendMode premultiplied_;
    SDL_Texture* white_;  // solid fills sample this one texel
    std::unordered_map<Key, Entry, KeyHash> cache_;
    std::vector<SDL_Vertex> batch_;
    std::vector<uint8_t> staging_;
    int frame_ = 0;
    int uploads_ = 0;
    int calls_ = 0;
};

}  // namespace mossle
