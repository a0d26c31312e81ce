#pragma once
// The geometry of a path tween: a line or a Catmull-Rom curve through waypoints, walked by distance so
// that the moving object keeps a steady speed along it (the tween's ease then bends the progress).
//
// Rules: a plain value, owned by the tween that follows it; Build may be called again to reuse the
// storage. The curve passes through every waypoint; its two ends are shaped by mirrored control points.
// `resolution` is the number of samples per segment used to measure a curve (a line is exact).

#include <vector>

#include "platform/math.h"

namespace mossle {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    void Build(const std::vector<Vec3>& points, PathType type, int resolution);
    void Clear();

    float Length() const { return length_; }
    int WaypointCount() const { return static_cast<int>(points_.size()); }
    // The point at a share of the path's length (0 = first waypoint, 1 = last; clamped).
    Vec3 Evaluate(float percent) const;
    // The share of the length at which the path passes waypoint i.
    float WaypointPercent(int index) const;

private:
    Vec3 SegmentPoint(int segment, float u) const;

    std::vector<Vec3> points_;
    std::vector<float> sampleDistance_;  // cumulative length at each sample; resolution_ samples per segment
    std::vector<float> waypointDistance_;
    PathType type_ = PathType::Linear;
    int resolution_ = 1;
    float length_ = 0;
};

}  // namespace mossle
