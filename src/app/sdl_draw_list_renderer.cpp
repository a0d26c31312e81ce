#include "app/sdl_draw_list_renderer.h"

#include <algorithm>
#include <cmath>

namespace mossle {

namespace {
constexpr int kSweepEvery = 60;   // frames between looks for GPU copies nobody draws any more
constexpr int kKeepUnused = 600;  // frames a copy may go undrawn before it is let go

inline uint8_t Premultiply(int c, int a) { return static_cast<uint8_t>((c * a + 127) / 255); }
}  // namespace

size_t SdlDrawListRenderer::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>{}(k.id);
    for (int v : {k.x, k.y, k.w, k.h, k.grey ? 1 : 0}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

std::unique_ptr<SdlDrawListRenderer> SdlDrawListRenderer::Create(SDL_Renderer* renderer) {
    // Premultiplied source-over: colour = src + dst * (1 - src alpha), and the same for alpha.
    SDL_BlendMode mode = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_Texture* white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!white) return nullptr;
    const uint8_t texel[4] = {255, 255, 255, 255};
    if (SDL_UpdateTexture(white, nullptr, texel, 4) != 0 || SDL_SetTextureBlendMode(white, mode) != 0) {
        SDL_DestroyTexture(white);
        return nullptr;
    }
    return std::unique_ptr<SdlDrawListRenderer>(new SdlDrawListRenderer(renderer, mode, white));
}

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, SDL_BlendMode premultiplied, SDL_Texture* white)
    : renderer_(renderer), premultiplied_(premultiplied), white_(white) {
    batch_.reserve(4096);
}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.texture);
    SDL_DestroyTexture(white_);
}

SDL_Texture* SdlDrawListRenderer::Upload(const Texture& source, const Key& key, SDL_Texture* reuse, bool& opaque) {
    SDL_Texture* texture = reuse;
    if (!texture) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, key.w, key.h);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, premultiplied_);
    }
    staging_.resize(static_cast<size_t>(key.w) * key.h * 4);
    uint8_t* out = staging_.data();
    int alphas = 255;
    for (int y = 0; y < key.h; ++y) {
        const uint8_t* in = source.Pixel(key.x, key.y + y);
        for (int x = 0; x < key.w; ++x, in += 4, out += 4) {
            int r = in[0], g = in[1], b = in[2], a = in[3];
            alphas &= a;
            if (key.grey) r = g = b = (77 * r + 150 * g + 29 * b) >> 8;
            out[0] = Premultiply(r, a); out[1] = Premultiply(g, a); out[2] = Premultiply(b, a); out[3] = static_cast<uint8_t>(a);
        }
    }
    // Rows are R, G, B, A bytes, which is what RGBA32 names on every byte order.
    if (SDL_UpdateTexture(texture, nullptr, staging_.data(), key.w * 4) != 0) {
        if (!reuse) SDL_DestroyTexture(texture);
        return nullptr;
    }
    ++uploads_;
    opaque = alphas == 255;
    return texture;
}

const SdlDrawListRenderer::Entry* SdlDrawListRenderer::TextureFor(const mossle::Draw& draw, SDL_Rect& texels) {
    const Texture& source = *draw.texture;
    int x0 = std::clamp(static_cast<int>(std::floor(draw.region.x)), 0, source.width - 1);
    int y0 = std::clamp(static_cast<int>(std::floor(draw.region.y)), 0, source.height - 1);
    int x1 = std::clamp(static_cast<int>(std::ceil(draw.region.x + draw.region.w)), x0 + 1, source.width);
    int y1 = std::clamp(static_cast<int>(std::ceil(draw.region.y + draw.region.h)), y0 + 1, source.height);
    Key key{source.id(), x0, y0, x1 - x0, y1 - y0, draw.grey};
    texels = {x0, y0, key.w, key.h};
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second.version == source.version()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    SDL_Texture* reuse = it != cache_.end() ? it->second.texture : nullptr;
    bool opaque = false;
    SDL_Texture* texture = Upload(source, key, reuse, opaque);
    if (!texture) return nullptr;
    Entry& e = cache_[key];
    e.source = draw.texture;
    e.version = source.version();
    e.texture = texture;
    e.lastUsed = frame_;
    e.opaque = opaque;
    return &e;
}

void SdlDrawListRenderer::Flush(SDL_Texture* texture, bool blend) {
    if (batch_.empty()) return;
    SDL_SetTextureBlendMode(texture, blend ? premultiplied_ : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
    ++calls_;
}

void SdlDrawListRenderer::Draw(const DrawList& list, const SDL_Rect& view, bool clear) {
    ++frame_;
    calls_ = 0;
    SDL_RenderSetViewport(renderer_, &view);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (clear && list.clearColor) {
        const Color& k = *list.clearColor;
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(k.r), byte(k.g), byte(k.b), byte(k.a));
        SDL_RenderFillRect(renderer_, nullptr);
    }
    SDL_Texture* current = nullptr;
    PixelRect clip{-1, -1, -1, -1};
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    bool blend = true;
    for (const mossle::Draw& draw : list.draws()) {
        SDL_Rect texels{0, 0, 1, 1};
        const Entry* entry = draw.texture ? TextureFor(draw, texels) : nullptr;
        if (draw.texture && !entry) continue;
        SDL_Texture* texture = entry ? entry->texture : white_;
        SDL_ScaleMode wanted = draw.sampling == Sampling::Nearest && entry ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        bool blends = !(draw.color.a == 255 && (entry ? entry->opaque : true));
        if (texture != current || !(draw.clip == clip) || wanted != scale || blends != blend) {
            Flush(current, blend);
            if (!(draw.clip == clip)) {
                clip = draw.clip;
                SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
                SDL_RenderSetClipRect(renderer_, &r);
            }
            if (texture != white_) SDL_SetTextureScaleMode(texture, wanted);
            current = texture;
            scale = wanted;
            blend = blends;
        }
        const Rgba8 c = draw.color;
        const SDL_Color colour{Premultiply(c.r, c.a), Premultiply(c.g, c.a), Premultiply(c.b, c.a), c.a};
        const float su = 1.0f / static_cast<float>(texels.w), sv = 1.0f / static_cast<float>(texels.h);
        const DrawVertex* v = list.VerticesOf(draw);
        for (uint32_t i = 0; i < draw.vertexCount; ++i) {
            SDL_FPoint uv = draw.texture ? SDL_FPoint{(v[i].u - static_cast<float>(texels.x)) * su,
                                                      (v[i].v - static_cast<float>(texels.y)) * sv}
                                         : SDL_FPoint{0.5f, 0.5f};
            batch_.push_back({{v[i].x, v[i].y}, colour, uv});
        }
    }
    Flush(current, blend);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % kSweepEvery == 0) Sweep();
}

void SdlDrawListRenderer::Sweep() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.source.expired() || frame_ - it->second.lastUsed > kKeepUnused) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace mossle
