#pragma once
// FrameChanges: where a frame's draw list would paint other pixels than the list shown before it, as a
// few rectangles of the target. The window keeps the last frame it showed and draws again only inside
// them: a screen at rest, where only a sway or a bee moves, costs a fraction of a whole frame.
//
// Rules: a draw is the same as before when its texture (by id and version), region, colour, clip,
// sampling, grey and triangles are all equal. Lists of as many draws are compared draw by draw; lists of
// different lengths by their common start and end, the draws between them all counted as changed. A
// changed draw marks the pixels it may cover in either frame (its triangles' bounds, a pixel wider, cut
// to its clip and the target). A pixel outside every marked rectangle is painted by the same draws, in
// the same order, in both frames, so it is the same. A new size, a new clear colour or a first frame
// change the whole frame. Regions may overlap; there are at most kMostRegions of them, merged where that
// adds little area.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/draw_list.h"

namespace mossle {

struct FrameChange {
    bool whole = false;              // draw everything again
    std::vector<PixelRect> regions;  // otherwise only these; none when nothing changed
    bool none() const { return !whole && regions.empty(); }
};

class FrameChanges {
public:
    static constexpr int kMostRegions = 8;

    // What `next` changes against the list given last; `next` is then the one remembered.
    FrameChange Next(const DrawList& next);
    // The next frame is a whole change (what showed the last one is gone).
    void Forget() { known_ = false; }

private:
    // What of a draw decides its pixels, kept after the list itself has moved on.
    struct Mark {
        uint64_t texture = 0;  // 0: a solid fill
        uint32_t version = 0;
        Rect region;
        Rgba8 color;
        PixelRect clip;
        Sampling sampling = Sampling::Bilinear;
        bool grey = false;
        uint32_t firstVertex = 0, vertexCount = 0;
        PixelRect bounds;  // the pixels it may cover
    };
    static Mark MarkOf(const DrawList& list, const Draw& draw);
    bool Same(const Mark& before, const Mark& now, const std::vector<DrawVertex>& nowVertices) const;

    bool known_ = false;
    int width_ = 0, height_ = 0;
    std::optional<Color> clearColor_;
    std::vector<Mark> marks_, spare_;
    std::vector<DrawVertex> vertices_;
};

// Merges rectangles until at most `most` are left, joining first the pairs whose union adds the least
// area; rectangles that overlap or touch with little waste are always joined. Empty ones are dropped.
std::vector<PixelRect> MergeRegions(std::vector<PixelRect> rects, int most);

}  // namespace mossle
