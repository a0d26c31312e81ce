/*
 * Turns two successive draw lists into the few rectangles that must be painted again. Next boils
 * each draw down to a Mark through MarkOf, compares the marks with the remembered ones through
 * Same, and hands the bounds of those that differ to MergeRegions. Marks refer to their triangles
 * by index, so marks_ and vertices_ must come from the same list and are replaced together, after
 * the comparison. Each call to Next replaces the remembered frame.
 */
#include "platform/render/frame_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace mossle {

namespace {

// Widened before multiplying, so a large rectangle cannot overflow int.
int64_t Area(const PixelRect& r) { return r.empty() ? 0 : static_cast<int64_t>(r.w) * r.h; }

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// What joining two rectangles costs: the area the union covers beyond both (negative when they overlap).
int64_t Waste(const PixelRect& a, const PixelRect& b) { return Area(Union(a, b)) - Area(a) - Area(b); }

// Beyond this many, rectangles are first joined with their neighbours in reading order, so the
// pairwise search below stays small.
constexpr size_t kMostSearched = 64;

}  // namespace

// Greedy: each pass tries every pair and joins the cheapest. Two 10x10 squares side by side waste
// 200 - 200 = 0 and are joined; with a gap of 2 pixels they waste 220 - 200 = 20 and stay apart
// unless there are more than `most`.
std::vector<PixelRect> MergeRegions(std::vector<PixelRect> rects, int most) {
    most = std::max(1, most);
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    if (rects.size() > kMostSearched) {
        std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        std::vector<PixelRect> joined;
        // Group size rounded up, so at most kMostSearched groups result: 200 rectangles give 4 a
        // group and 50 groups.
        const size_t per = (rects.size() + kMostSearched - 1) / kMostSearched;
        for (size_t i = 0; i < rects.size(); ++i) {
            if (i % per == 0) joined.push_back(rects[i]);
            else joined.back() = Union(joined.back(), rects[i]);
        }
        rects = std::move(joined);
    }
    while (rects.size() > 1) {
        size_t bestA = 0, bestB = 1;
        int64_t best = Waste(rects[0], rects[1]);
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                if (int64_t w = Waste(rects[a], rects[b]); w < best) best = w, bestA = a, bestB = b;
        // Joined when there are too many, or when the union covers no more than the two apart would.
        if (static_cast<int>(rects.size()) <= most && best > 0) break;
        rects[bestA] = Union(rects[bestA], rects[bestB]);
        // bestB is always greater than bestA, so erasing it leaves the union just stored in place.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    return rects;
}

FrameChanges::Mark FrameChanges::MarkOf(const DrawList& list, const Draw& draw) {
    Mark m;
    if (draw.texture) {
        m.texture = draw.texture->id();
        m.version = draw.texture->version();
    }
    m.region = draw.region;
    m.color = draw.color;
    m.clip = draw.clip;
    m.sampling = draw.sampling;
    m.grey = draw.grey;
    m.firstVertex = draw.firstVertex;
    m.vertexCount = draw.vertexCount;
    m.bounds = list.CoveredPixels(draw);
    return m;
}

// `before` must be a mark of the remembered list, since its triangles are looked up in vertices_.
// firstVertex is not compared: a draw whose vertices merely moved along the array is still the
// same.
bool FrameChanges::Same(const Mark& before, const Mark& now, const std::vector<DrawVertex>& nowVertices) const {
    if (before.texture != now.texture || before.version != now.version || before.color != now.color ||
        !(before.clip == now.clip) || before.sampling != now.sampling || before.grey != now.grey ||
        before.vertexCount != now.vertexCount)
        return false;
    if (before.region.x != now.region.x || before.region.y != now.region.y || before.region.w != now.region.w ||
        before.region.h != now.region.h)
        return false;
    // Equal vertex counts were checked above, so both runs have this length.
    return std::memcmp(vertices_.data() + before.firstVertex, nowVertices.data() + now.firstVertex,
                       sizeof(DrawVertex) * now.vertexCount) == 0;
}

FrameChange FrameChanges::Next(const DrawList& next) {
    // Filled in the buffer of the frame before last, so a frame at rest allocates no marks.
    std::vector<Mark>& marks = spare_;
    marks.clear();
    for (const Draw& draw : next.draws()) marks.push_back(MarkOf(next, draw));

    FrameChange change;
    auto sameClear = [&] {
        if (clearColor_.has_value() != next.clearColor.has_value()) return false;
        if (!clearColor_) return true;
        const Color &a = *clearColor_, &b = *next.clearColor;
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (!known_ || width_ != next.width() || height_ != next.height() || !sameClear()) {
        change.whole = true;
    } else {
        const std::vector<DrawVertex>& nowVertices = next.vertices();
        std::vector<PixelRect> marked;
        auto mark = [&](const Mark& m) {
            if (!m.bounds.empty()) marked.push_back(m.bounds);
        };
        if (marks.size() == marks_.size()) {
            // Both bounds are needed: the old ones to uncover what lay beneath, the new ones to
            // paint the draw where it is now.
            for (size_t i = 0; i < marks.size(); ++i)
                if (!Same(marks_[i], marks[i], nowVertices)) mark(marks_[i]), mark(marks[i]);
        } else {
            size_t head = 0;
            const size_t shorter = std::min(marks.size(), marks_.size());
            while (head < shorter && Same(marks_[head], marks[head], nowVertices)) ++head;
            size_t tail = 0;
            // Stopping at shorter - head keeps a draw from counting in both start and end. From A
            // B C to A X B C, head is 1 and tail 2, so only X is marked.
            while (tail < shorter - head &&
                   Same(marks_[marks_.size() - 1 - tail], marks[marks.size() - 1 - tail], nowVertices))
                ++tail;
            for (size_t i = head; i < marks_.size() - tail; ++i) mark(marks_[i]);
            for (size_t i = head; i < marks.size() - tail; ++i) mark(marks[i]);
        }
        change.regions = MergeRegions(std::move(marked), kMostRegions);
    }
    known_ = true;
    width_ = next.width();
    height_ = next.height();
    clearColor_ = next.clearColor;
    // marks refers to spare_, so the swap makes this frame's marks the remembered ones and leaves
    // the old buffer for reuse.
    std::swap(marks_, spare_);
    vertices_ = next.vertices();
    return change;
}

}  // namespace mossle
