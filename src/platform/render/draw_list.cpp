/*
 * Turns sprites, slices, radial reveals and solid rects into triangles in target pixels and
 * records them for later filling; no pixel is written here. Corners go through `view_ * world`, so
 * the view in force when a shape is drawn is baked into its vertices. AddGrid and AddRadial both
 * work between Begin, which opens a draw with the current clip and colour, and End, which closes
 * it or takes it back. Draws share one vertex array, each owning a contiguous run, so a draw must
 * be ended before the next begins. Reset starts a new list and lays down the bottom clip that the
 * other methods read without testing.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace mossle {

namespace {

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f)); }

// The pixels whose centres lie in [min, max): the half-open rule every consumer fills by. Far-off and
// non-finite positions (a node scaled to infinity) are pinned so the cast stays defined.
inline int FirstCentre(float v) {
    constexpr float kFar = 1e9f;
    // Written as negated comparisons so that NaN, which fails every comparison, is caught too and
    // becomes -kFar. The limit also keeps the difference of two results, at most 2e9, within an
    // int.
    if (!(v > -kFar)) v = -kFar;
    if (!(v < kFar)) v = kFar;
    // With v = 2.5 this gives 2: as a lower edge it takes in pixel 2, whose centre is at 2.5, and
    // as an upper edge it leaves that pixel out.
    return static_cast<int>(std::ceil(v - 0.5f));
}

// Where the ray from the centre of the unit square at `degrees` leaves it.
Vec2 SquareEdge(float degrees) {
    float dx = std::cos(degrees * kDeg2Rad), dy = std::sin(degrees * kDeg2Rad);
    // Stretches the direction until its larger component is 0.5, half the square's side. At 45
    // degrees both components reach it and the result is the corner (1, 1); at 90 degrees it is
    // (0.5, 1).
    float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * k, 0.5f + dy * k};
}

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    int nx = std::max(x, o.x), ny = std::max(y, o.y);
    int nx1 = std::min(x + w, o.x + o.w), ny1 = std::min(y + h, o.y + o.h);
    // Rects that do not meet get a zero size instead of a negative one: x spans 0..10 and 20..25
    // give nx = 20, nx1 = 10 and width 0.
    return {nx, ny, std::max(0, nx1 - nx), std::max(0, ny1 - ny)};
}

void DrawList::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    view_ = Affine{};
    // The whole target is the bottom clip. With a zero width or height it is empty, and Begin then
    // refuses every draw.
    clips_.assign(1, PixelRect{0, 0, width_, height_});
    draws_.clear();
    vertices_.clear();
    clearColor.reset();
}

// An empty intersection is pushed as well, so that the matching PopClip removes this entry and not
// an outer one.
void DrawList::PushClip(PixelRect rect) { clips_.push_back(clips_.back().Intersect(rect)); }

void DrawList::PushClip(const Affine& world, Rect localRect) { PushClip(PixelBounds(world, localRect)); }

void DrawList::PopClip() {
    // The bottom clip stays even after one pop too many, because `clips_.back()` needs an entry.
    if (clips_.size() > 1) clips_.pop_back();
}

PixelRect DrawList::CoveredPixels(const Draw& d) const {
    const DrawVertex* v = VerticesOf(d);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (uint32_t i = 0; i < d.vertexCount; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    if (!(x0 <= x1 && y0 <= y1)) return {};  // no triangles (or not numbers): it covers nothing
    // Clamped before they become integers: far-off corners stay far.
    auto edge = [](float f) { return static_cast<int>(std::clamp(f, -1e8f, 1e8f)); };
    // Rounds outwards and adds a pixel on each side, so the result may be larger than what is
    // filled: x from 2.3 to 5.6 gives left 1 and right 7.
    const int left = edge(std::floor(x0)) - 1, top = edge(std::floor(y0)) - 1;
    const int right = edge(std::ceil(x1)) + 1, bottom = edge(std::ceil(y1)) + 1;
    return PixelRect{left, top, right - left, bottom - top}.Intersect(d.clip).Intersect({0, 0, width_, height_});
}

// All four corners are needed because a rotation can make any of them the outermost.
PixelRect DrawList::PixelBounds(const Affine& world, Rect r) const {
    Affine m = view_ * world;
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
    float minX = c[0].x, maxX = minX, minY = c[0].y, maxY = minY;
    for (auto& p : c) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    int x0 = FirstCentre(minX), x1 = FirstCentre(maxX), y0 = FirstCentre(minY), y1 = FirstCentre(maxY);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool DrawList::Begin(const std::shared_ptr<const Texture>& texture, Rect region, Color tint, const DrawStyle& style) {
    Rgba8 c{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    // Tested after rounding to a byte, so a tint alpha of 0.001 already counts as invisible. When
    // this returns false nothing was opened, and the caller must not call End.
    if (c.a == 0 || clips_.back().empty()) return false;
    // The region matters only with a texture; solid fills pass a null texture and an empty region.
    if (texture && (texture->width <= 0 || texture->height <= 0 || region.w <= 0 || region.h <= 0)) return false;
    Draw d;
    d.texture = texture;
    d.region = region;
    d.firstVertex = static_cast<uint32_t>(vertices_.size());
    d.color = c;
    // A copy of the clip, so later pushes and pops do not affect this draw.
    d.clip = clips_.back();
    d.sampling = style.sampling;
    d.grey = style.grey;
    draws_.push_back(std::move(d));
    return true;
}

void DrawList::End() {
    Draw& d = draws_.back();
    d.vertexCount = static_cast<uint32_t>(vertices_.size()) - d.firstVertex;
    bool visible = d.vertexCount >= 3;
    const DrawVertex* v = VerticesOf(d);
    // A single non-finite coordinate drops the whole draw.
    for (uint32_t i = 0; visible && i < d.vertexCount; ++i)
        visible = std::isfinite(v[i].x) && std::isfinite(v[i].y) && std::isfinite(v[i].u) && std::isfinite(v[i].v);
    if (visible) {
        float minX = v[0].x, maxX = minX, minY = v[0].y, maxY = minY;
        for (uint32_t i = 1; i < d.vertexCount; ++i) {
            minX = std::min(minX, v[i].x); maxX = std::max(maxX, v[i].x);
            minY = std::min(minY, v[i].y); maxY = std::max(maxY, v[i].y);
        }
        PixelRect box{FirstCentre(minX), FirstCentre(minY), FirstCentre(maxX) - FirstCentre(minX),
                      FirstCentre(maxY) - FirstCentre(minY)};
        // A draw that covers no pixel centre is dropped too: x from 2.6 to 3.4 gives FirstCentre 3
        // for both edges, hence width 0.
        visible = !box.Intersect(d.clip).empty();
    }
    if (!visible) {
        // The rejected draw is the newest, so its vertices are the tail of the array and cutting
        // them leaves earlier draws intact.
        vertices_.resize(d.firstVertex);
        draws_.pop_back();
    }
}

void DrawList::AddGrid(const std::shared_ptr<const Texture>& texture, Rect region, const Affine& world,
                       const Grid& g, Rect dest, Color tint, const DrawStyle& style) {
    if (!Begin(texture, region, tint, style)) return;
    Affine m = view_ * world;
    // Every cell reads its corners from this one table, so neighbouring cells share their edges exactly.
    Vec2 at[4][4];
    for (int i = 0; i < g.columns; ++i) {
        // Mirrors about the centre of `dest`, not of the grid, since DrawTexture may have trimmed
        // the grid unevenly. With dest.x = 0, dest.w = 200 and columns at 38 and 122, the mirrored
        // columns are at 162 and 78.
        float x = style.flipX ? 2 * dest.x + dest.w - g.x[i] : g.x[i];
        for (int j = 0; j < g.rows; ++j) at[i][j] = m.Apply({x, g.y[j]});
    }
    auto put = [&](int i, int j) { vertices_.push_back({at[i][j].x, at[i][j].y, g.u[i], g.v[j]}); };
    for (int i = 0; i + 1 < g.columns; ++i) {
        // Skips collapsed columns, such as the middle of a slice whose borders fill the rect. The
        // test uses the unmirrored positions, which ascend even when flipX reverses the drawn
        // ones.
        if (g.x[i + 1] <= g.x[i]) continue;
        for (int j = 0; j + 1 < g.rows; ++j) {
            if (g.y[j + 1] <= g.y[j]) continue;
            put(i, j); put(i + 1, j); put(i + 1, j + 1);
            put(i, j); put(i + 1, j + 1); put(i, j + 1);
        }
    }
    End();
}

void DrawList::AddRadial(const std::shared_ptr<const Texture>& texture, Rect region, Rect source,
                         const Affine& world, Rect dest, Color tint, const DrawStyle& style) {
    // The caller must have set `style.radial` with an amount between 0 and 1, both excluded;
    // DrawTexture sees to that.
    const RadialFill& r = *style.radial;
    if (!Begin(texture, region, tint, style)) return;
    Affine m = view_ * world;
    // The fan runs from the start angle through every corner of the rect it passes to the end angle,
    // in the square the rect normalises to (so the reveal keeps its angles on non-square sprites).
    auto put = [&](Vec2 n) {
        float x = dest.x + n.x * dest.w;
        if (style.flipX) x = 2 * dest.x + dest.w - x;
        Vec2 p = m.Apply({x, dest.y + n.y * dest.h});
        vertices_.push_back({p.x, p.y, source.x + n.x * source.w, source.y + (1 - n.y) * source.h});
    };
    const float sweep = r.amount * 360.0f, dir = r.clockwise ? -1.0f : 1.0f;
    Vec2 previous = SquareEdge(r.startDegrees);
    auto fanTo = [&](Vec2 next) {
        put({0.5f, 0.5f}); put(previous); put(next);
        previous = next;
    };
    // Corners sit at 45 + 90k degrees; visit those strictly inside the sweep.
    float firstCorner = r.clockwise ? std::floor((r.startDegrees - 45) / 90) * 90 + 45
                                    : std::ceil((r.startDegrees - 45) / 90) * 90 + 45;
    // A start exactly on a corner moves on to the next one, which avoids a triangle of no area.
    if (firstCorner == r.startDegrees) firstCorner += dir * 90;
    // Starting at 90 degrees, clockwise, with amount 0.5: the sweep is 180, corners come at 45 and
    // 135 along it, and the closing call below adds the end, making three triangles.
    for (float along = std::fabs(firstCorner - r.startDegrees); along < sweep; along += 90)
        fanTo(SquareEdge(r.startDegrees + dir * along));
    fanTo(SquareEdge(r.startDegrees + dir * sweep));
    End();
}

void DrawList::DrawTexture(const std::shared_ptr<const Texture>& texture, Rect region, Rect source,
                           const Affine& world, Rect dest, Color tint, const DrawStyle& style) {
    if (!texture || dest.w <= 0 || dest.h <= 0 || source.w <= 0 || source.h <= 0) return;
    if (style.radial) {
        if (style.radial->amount <= 0) return;
        if (style.radial->amount < 1) return AddRadial(texture, region, source, world, dest, tint, style);
    }
    // Leave out the fully transparent margins (emoji and shapes have wide ones) but for one texel that
    // bilinear edges still read: the same pixels come out, with less to fill.
    Rect ink = texture->InkBounds();
    float x0 = std::max(source.x, ink.x - 1), x1 = std::min(source.x + source.w, ink.x + ink.w + 1);
    float y0 = std::max(source.y, ink.y - 1), y1 = std::min(source.y + source.h, ink.y + ink.h + 1);
    if (x1 <= x0 || y1 <= y0) return;
    Grid g;
    g.x[0] = dest.x + (x0 - source.x) / source.w * dest.w;
    g.x[1] = dest.x + (x1 - source.x) / source.w * dest.w;
    // Local y runs up, texture rows down.
    g.y[0] = dest.y + (source.y + source.h - y1) / source.h * dest.h;
    g.y[1] = dest.y + (source.y + source.h - y0) / source.h * dest.h;
    g.u[0] = x0; g.u[1] = x1;
    // The grid's bottom row takes the larger texture row, because v grows downwards.
    g.v[0] = y1; g.v[1] = y0;
    AddGrid(texture, region, world, g, dest, tint, style);
}

void DrawList::DrawSprite(const Sprite& sprite, const Affine& world, Rect dest, Color tint, const DrawStyle& style) {
    DrawSpritePart(sprite, sprite.pixelRect, world, dest, tint, style);
}

void DrawList::DrawSpritePart(const Sprite& sprite, Rect source, const Affine& world, Rect dest, Color tint,
                              const DrawStyle& style) {
    if (!sprite.valid()) return;
    if (sprite.sizes && source.w > 0 && source.h > 0 && dest.w > 0 && dest.h > 0) {
        // Screen pixels per sprite pixel along the larger of the two axes, so a stretched or rotated
        // sprite is never drawn from fewer texels than it covers.
        Affine m = view_ * world;
        Vec2 o = m.Apply({dest.x, dest.y});
        Vec2 across = m.Apply({dest.x + dest.w, dest.y}) - o, up = m.Apply({dest.x, dest.y + dest.h}) - o;
        // A 100 x 100 source shown 50 pixels wide and 80 tall gives max(0.5, 0.8) = 0.8.
        float scale = std::max(std::hypot(across.x, across.y) / source.w, std::hypot(up.x, up.y) / source.h);
        SpriteResolution r = sprite.sizes->For(scale);
        if (r.texture && r.scale > 0) {
            auto scaled = [&](Rect q) { return Rect{q.x * r.scale, q.y * r.scale, q.w * r.scale, q.h * r.scale}; };
            // Region and source are scaled alike, as both must be in the texels of the chosen
            // texture; `dest` stays, so the size on screen does not change.
            return DrawTexture(r.texture, scaled(sprite.pixelRect), scaled(source), world, dest, tint, style);
        }
    }
    DrawTexture(sprite.texture, sprite.pixelRect, source, world, dest, tint, style);
}

void DrawList::DrawSliced(const Sprite& sprite, const Affine& world, Rect dest, Color tint, float borderScale,
                          const DrawStyle& style) {
    if (!sprite.valid()) return;
    // A radial style gives up slicing: the sprite is stretched whole and revealed by AddRadial.
    if (sprite.border.IsZero() || dest.w <= 0 || dest.h <= 0 || style.radial)
        return DrawSprite(sprite, world, dest, tint, style);
    const Rect px = sprite.pixelRect;
    const Vec4Border bd = sprite.border;
    // Local widths of the borders, shrunk together when the rect is smaller than both borders.
    float l = bd.left * borderScale, r = bd.right * borderScale, b = bd.bottom * borderScale, t = bd.top * borderScale;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and leave no
    // middle.
    if (l + r > dest.w) { float k = dest.w / (l + r); l *= k; r *= k; }
    if (b + t > dest.h) { float k = dest.h / (b + t); b *= k; t *= k; }
    Grid g;
    g.columns = g.rows = 4;
    const float xs[4] = {dest.x, dest.x + l, dest.x + dest.w - r, dest.x + dest.w};
    const float ys[4] = {dest.y, dest.y + b, dest.y + dest.h - t, dest.y + dest.h};
    // Texture cuts use the unscaled border, in sprite pixels, while `xs` uses the scaled one: a
    // border of 8 with borderScale 0.5 covers 4 local units.
    const float us[4] = {px.x, px.x + bd.left, px.x + px.w - bd.right, px.x + px.w};
    const float vs[4] = {px.y + px.h, px.y + px.h - bd.bottom, px.y + bd.top, px.y};
    std::copy(xs, xs + 4, g.x); std::copy(ys, ys + 4, g.y);
    std::copy(us, us + 4, g.u); std::copy(vs, vs + 4, g.v);
    AddGrid(sprite.texture, px, world, g, dest, tint, style);
}

void DrawList::FillRect(const Affine& world, Rect dest, Color color) {
    if (dest.w <= 0 || dest.h <= 0) return;
    Grid g;
    g.x[0] = dest.x; g.x[1] = dest.x + dest.w;
    g.y[0] = dest.y; g.y[1] = dest.y + dest.h;
    g.u[0] = g.u[1] = g.v[0] = g.v[1] = 0;
    AddGrid(nullptr, {}, world, g, dest, color, {});
}

void DrawList::FillPixels(PixelRect rect, Color color) {
    if (rect.empty()) return;
    Affine keep = view_;
    // The rect is already in target pixels, so the view is set to identity for this one call and
    // then restored. The current clip still applies.
    view_ = Affine{};
    FillRect(Affine{}, {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                        static_cast<float>(rect.h)}, color);
    view_ = keep;
}

}  // namespace mossle
