#include "app/sdl_draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace mossle {

namespace {
constexpr int kSweepEvery = 60;   // frames between looks for GPU copies nobody draws any more
constexpr int kKeepUnused = 600;  // frames a copy may go undrawn before it is let go
constexpr int kPageSize = 2048;   // texels a side (every GL renderer SDL has takes this size)
constexpr int kMaxOnPage = 512;   // larger copies get a texture of their own
constexpr int kMaxPages = 6;      // 96 MiB at most; beyond, the oldest page is dropped
constexpr int kRing = 1;          // edge texels copied round each copy on a page

// Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
// leaves the colour unchanged and alpha 0 gives 0.
inline uint8_t Premultiply(int c, int a) { return static_cast<uint8_t>((c * a + 127) / 255); }
}  // namespace

size_t SdlDrawListRenderer::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>{}(k.id);
    for (int v : {k.x, k.y, k.w, k.h, (k.grey ? 1 : 0) | (k.nearest ? 2 : 0)}) h = h * 1000003u ^ static_cast<size_t>(v);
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
    // Setting the blend mode here also tests it: SDL refuses a custom mode the renderer does not
    // support, and Create then returns null.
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
    // Entries on a page hold the page's texture pointer, so only those with a texture of their own
    // destroy it here; the pages follow once each.
    for (auto& [key, entry] : cache_)
        if (entry.page < 0) SDL_DestroyTexture(entry.texture);
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
    SDL_DestroyTexture(white_);
}

bool SdlDrawListRenderer::Upload(const Texture& source, const Key& key, SDL_Texture* to, SDL_Rect at, int ring,
                                 bool& opaque) {
    const int w = key.w + 2 * ring, h = key.h + 2 * ring;
    staging_.resize(static_cast<size_t>(w) * h * 4);
    uint8_t* out = staging_.data();
    // ANDing the alphas keeps 255 only if every texel has 255, since any lower value clears a bit
    // for good.
    int alphas = 255;
    for (int y = 0; y < h; ++y) {
        // Clamping makes the ring repeat the edge: with 10 rows and a ring of 1, y runs from 0 to
        // 11 and reads rows 0, 0, 1 ... 9, 9.
        const int sy = key.y + std::clamp(y - ring, 0, key.h - 1);
        for (int x = 0; x < w; ++x, out += 4) {
            const uint8_t* in = source.Pixel(key.x + std::clamp(x - ring, 0, key.w - 1), sy);
            int r = in[0], g = in[1], b = in[2], a = in[3];
            alphas &= a;
            // The weights add up to 256, so the shift by 8 keeps white at 255. Grey is made before
            // premultiplying.
            if (key.grey) r = g = b = (77 * r + 150 * g + 29 * b) >> 8;
            out[0] = Premultiply(r, a); out[1] = Premultiply(g, a); out[2] = Premultiply(b, a); out[3] = static_cast<uint8_t>(a);
        }
    }
    SDL_Rect dst{at.x - ring, at.y - ring, w, h};
    // Rows are R, G, B, A bytes, which is what RGBA32 names on every byte order.
    if (SDL_UpdateTexture(to, &dst, staging_.data(), w * 4) != 0) return false;
    ++uploads_;
    opaque = alphas == 255;
    return true;
}

SDL_Texture* SdlDrawListRenderer::MakeTexture(int w, int h, bool nearest) {
    // SDL makes a texture with the sampling its hint names: the driver sets it up so from the start,
    // with no change of sampling afterwards (see the header).
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    const std::string before = hint ? hint : "";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, nearest ? "nearest" : "linear");
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, hint ? before.c_str() : nullptr);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, premultiplied_);
    // The hint overridden from outside: set right after making, while the renderer's cached state
    // holds no texture.
    const SDL_ScaleMode wanted = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode made = wanted;
    if (SDL_GetTextureScaleMode(t, &made) != 0 || made != wanted) SDL_SetTextureScaleMode(t, wanted);
    return t;
}

bool SdlDrawListRenderer::Place(int w, int h, bool nearest, int& page, SDL_Rect& at) {
    auto fit = [&](Page& p) {
        if (p.nearest != nearest) return false;
        if (p.cursorX + w > kPageSize) { p.shelfY += p.shelfH; p.shelfH = 0; p.cursorX = 0; }
        if (p.shelfY + h > kPageSize || w > kPageSize) return false;
        at = {p.cursorX, p.shelfY, w, h};
        p.cursorX += w;
        p.shelfH = std::max(p.shelfH, h);
        ++p.live;
        return true;
    };
    for (size_t i = 0; i < pages_.size(); ++i)
        if (fit(pages_[i])) { page = static_cast<int>(i); return true; }
    if (static_cast<int>(pages_.size()) >= kMaxPages) {
        auto oldest = std::min_element(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) { return a.serial < b.serial; });
        DropPage(static_cast<int>(oldest - pages_.begin()));
    }
    SDL_Texture* t = MakeTexture(kPageSize, kPageSize, nearest);
    if (!t) return false;
    Page p;
    p.texture = t;
    p.serial = ++pagesMade_;
    p.nearest = nearest;
    pages_.push_back(p);
    page = static_cast<int>(pages_.size()) - 1;
    return fit(pages_.back());
}

void SdlDrawListRenderer::DropPage(int page) {
    Flush();  // the batch may sample the page
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.page == page) { it = cache_.erase(it); continue; }
        // Erasing the page moves the later ones down by one, so their entries must follow: after
        // page 2 goes, page 3 is page 2. Their texture pointers stay valid.
        if (it->second.page > page) --it->second.page;
        ++it;
    }
    SDL_DestroyTexture(pages_[static_cast<size_t>(page)].texture);
    pages_.erase(pages_.begin() + page);
    batchTexture_ = nullptr;
}

void SdlDrawListRenderer::Forget(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    Entry& e = it->second;
    if (e.page < 0) {
        SDL_DestroyTexture(e.texture);
    } else {
        Page& p = pages_[static_cast<size_t>(e.page)];
        // A page nobody draws from any more starts again from its first shelf.
        if (--p.live == 0) p.shelfY = p.shelfH = p.cursorX = 0;
    }
    cache_.erase(it);
}

const SdlDrawListRenderer::Entry* SdlDrawListRenderer::TextureFor(const mossle::Draw& draw, SDL_Rect& texels) {
    const Texture& source = *draw.texture;
    int x0 = std::clamp(static_cast<int>(std::floor(draw.region.x)), 0, source.width - 1);
    int y0 = std::clamp(static_cast<int>(std::floor(draw.region.y)), 0, source.height - 1);
    int x1 = std::clamp(static_cast<int>(std::ceil(draw.region.x + draw.region.w)), x0 + 1, source.width);
    int y1 = std::clamp(static_cast<int>(std::ceil(draw.region.y + draw.region.h)), y0 + 1, source.height);
    Key key{source.id(), x0, y0, x1 - x0, y1 - y0, draw.grey, draw.sampling == Sampling::Nearest};
    texels = {x0, y0, key.w, key.h};
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        Entry& e = it->second;
        e.lastUsed = frame_;
        if (e.version == source.version()) return &e;
        // Changed pixels go where the old ones were (the size is part of the key).
        Flush();
        bool opaque = false;
        if (!Upload(source, key, e.texture, e.at, e.page < 0 ? 0 : kRing, opaque)) return nullptr;
        e.version = source.version();
        e.opaque = opaque;
        return &e;
    }
    Entry e;
    e.source = draw.texture;
    e.version = source.version();
    e.lastUsed = frame_;
    const int ring = key.w <= kMaxOnPage && key.h <= kMaxOnPage ? kRing : 0;
    SDL_Rect spot{};
    if (ring && Place(key.w + 2 * ring, key.h + 2 * ring, key.nearest, e.page, spot)) {
        e.texture = pages_[static_cast<size_t>(e.page)].texture;
        e.at = {spot.x + ring, spot.y + ring, key.w, key.h};
        e.textureW = e.textureH = kPageSize;
    } else {
        e.page = -1;
        e.texture = MakeTexture(key.w, key.h, key.nearest);
        if (!e.texture) return nullptr;
        e.at = {0, 0, key.w, key.h};
        e.textureW = key.w;
        e.textureH = key.h;
    }
    auto [placed, inserted] = cache_.emplace(key, e);
    if (!Upload(source, key, e.texture, e.at, e.page < 0 ? 0 : kRing, placed->second.opaque)) {
        Forget(placed);
        return nullptr;
    }
    return &placed->second;
}

void SdlDrawListRenderer::Flush() {
    if (batch_.empty()) return;
    // The blend mode is only noted on the texture and taken into the queued draw; the sampling is the
    // texture's own (see the header).
    SDL_SetTextureBlendMode(batchTexture_, batchBlends_ ? premultiplied_ : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
    ++calls_;
}

void SdlDrawListRenderer::Draw(const DrawList& list, const SDL_Rect& view, bool clear,
                               const std::vector<PixelRect>& regions) {
    ++frame_;
    calls_ = 0;
    SDL_RenderSetViewport(renderer_, &view);
    const PixelRect whole{0, 0, view.w, view.h};
    if (regions.empty()) {
        DrawPart(list, whole, clear);
    } else {
        for (const PixelRect& region : regions) DrawPart(list, region.Intersect(whole), clear);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % kSweepEvery == 0) Sweep();
}

void SdlDrawListRenderer::DrawPart(const DrawList& list, const PixelRect& part, bool clear) {
    if (part.empty()) return;
    const SDL_Rect partRect{part.x, part.y, part.w, part.h};
    if (clear && list.clearColor) {
        const Color& k = *list.clearColor;
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        SDL_RenderSetClipRect(renderer_, &partRect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(k.r), byte(k.g), byte(k.b), byte(k.a));
        SDL_RenderFillRect(renderer_, &partRect);
    }
    batchTexture_ = nullptr;
    PixelRect clip{-1, -1, -1, -1};
    for (const mossle::Draw& draw : list.draws()) {
        SDL_Rect texels{0, 0, 1, 1};
        // Looked up even when it lies outside the part, so a picture drawn every frame stays on the GPU.
        const Entry* entry = draw.texture ? TextureFor(draw, texels) : nullptr;
        if (draw.texture && !entry) continue;
        const PixelRect drawClip = draw.clip.Intersect(part);
        if (drawClip.empty()) continue;
        if (list.CoveredPixels(draw).Intersect(part).empty()) continue;
        const DrawVertex* v = list.VerticesOf(draw);
        SDL_Texture* texture = entry ? entry->texture : white_;
        bool blends = !(draw.color.a == 255 && (entry ? entry->opaque : true));
        if (texture != batchTexture_ || !(drawClip == clip) || blends != batchBlends_) {
            Flush();
            if (!(drawClip == clip)) {
                clip = drawClip;
                SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
                SDL_RenderSetClipRect(renderer_, &r);
            }
            batchTexture_ = texture;
            batchBlends_ = blends;
        }
        const Rgba8 c = draw.color;
        const SDL_Color colour{Premultiply(c.r, c.a), Premultiply(c.g, c.a), Premultiply(c.b, c.a), c.a};
        // Texel coordinates of the draw's texture to the GPU copy's place, normalised.
        float su = 0, sv = 0, ou = 0.5f, ov = 0.5f;
        if (entry) {
            su = 1.0f / static_cast<float>(entry->textureW);
            sv = 1.0f / static_cast<float>(entry->textureH);
            ou = static_cast<float>(entry->at.x - texels.x) * su;
            ov = static_cast<float>(entry->at.y - texels.y) * sv;
        }
        for (uint32_t i = 0; i < draw.vertexCount; ++i)
            batch_.push_back({{v[i].x, v[i].y}, colour, {v[i].u * su + ou, v[i].v * sv + ov}});
    }
    Flush();
}

void SdlDrawListRenderer::Sweep() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Forget erases `it`, so the next position is taken first; erasing from an unordered_map
        // leaves other iterators valid.
        auto next = std::next(it);
        // The age is tested only at sweeps: a copy last drawn in frame 100 survives the one at 660
        // (560 frames) and goes at 720 (620).
        if (it->second.source.expired() || frame_ - it->second.lastUsed > kKeepUnused) Forget(it);
        it = next;
    }
}

}  // namespace mossle
