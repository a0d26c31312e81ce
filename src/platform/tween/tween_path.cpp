/*
 * Measures a path once and then answers position queries by distance travelled. Build walks the
 * segments and records running lengths at each sample and each waypoint. Evaluate searches those
 * lengths to turn a share of the path into a segment and a local parameter, which SegmentPoint
 * turns into a position. Both must use the same resolution_, since sample indexes are decoded with
 * it.
 */
#include "platform/tween/tween_path.h"

#include <algorithm>
#include <cmath>

namespace mossle {

namespace {
float Distance(Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

void TweenPath::Clear() {
    points_.clear();
    sampleDistance_.clear();
    waypointDistance_.clear();
    length_ = 0;
}

void TweenPath::Build(const std::vector<Vec3>& points, PathType type, int resolution) {
    Clear();
    points_ = points;
    type_ = type;
    // A line is measured exactly; a curve needs samples in each segment.
    resolution_ = type == PathType::Linear ? 1 : std::max(1, resolution);
    if (points_.empty()) return;
    const int segments = static_cast<int>(points_.size()) - 1;
    sampleDistance_.push_back(0);
    // Both tables begin with a 0 entry for the first waypoint. Three points at resolution 4 give 9
    // sample entries and 3 waypoint entries; a single point leaves the length at 0.
    waypointDistance_.push_back(0);
    Vec3 previous = points_[0];
    float total = 0;
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= resolution_; ++k) {
            // The last sample of a segment takes the waypoint itself, so rounding in the curve
            // formula cannot shift it.
            Vec3 p = k == resolution_ ? points_[static_cast<size_t>(s) + 1]
                                      : SegmentPoint(s, static_cast<float>(k) / static_cast<float>(resolution_));
            total += Distance(previous, p);
            sampleDistance_.push_back(total);
            previous = p;
        }
        waypointDistance_.push_back(total);
    }
    length_ = total;
}

// Needs a valid segment index and u from 0 to 1; u = 0 yields p1 and u = 1 yields p2.
Vec3 TweenPath::SegmentPoint(int segment, float u) const {
    const size_t s = static_cast<size_t>(segment);
    Vec3 p1 = points_[s], p2 = points_[s + 1];
    if (type_ == PathType::Linear) return Vec3::Lerp(p1, p2, u);
    // Mirrored control points at the ends keep the curve heading along its first and last segments.
    Vec3 p0 = s == 0 ? p1 + (p1 - p2) : points_[s - 1];
    Vec3 p3 = s + 2 < points_.size() ? points_[s + 2] : p2 + (p2 - p1);
    float u2 = u * u, u3 = u2 * u;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + 3 * b - 3 * c + d) * u3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

Vec3 TweenPath::Evaluate(float percent) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || length_ <= 0 || percent <= 0) return points_.front();
    if (percent >= 1) return points_.back();
    const float d = percent * length_;
    // First sample at or past the distance; the wanted point lies in the piece before it.
    auto it = std::lower_bound(sampleDistance_.begin() + 1, sampleDistance_.end(), d);
    if (it == sampleDistance_.end()) return points_.back();
    const int sample = static_cast<int>(it - sampleDistance_.begin()) - 1;
    const float from = sampleDistance_[static_cast<size_t>(sample)], to = *it;
    const float share = to > from ? (d - from) / (to - from) : 0;
    // At resolution 4, sample 6 with share 0.5 falls in segment 1 at u = (2 + 0.5) / 4 = 0.625.
    const int segment = sample / resolution_;
    const float u = (static_cast<float>(sample % resolution_) + share) / static_cast<float>(resolution_);
    return SegmentPoint(segment, u);
}

// A bad index or a path without length gives 0. Waypoints at distances 0, 3 and 4 give 0, 0.75 and
// 1.
float TweenPath::WaypointPercent(int index) const {
    if (index < 0 || index >= WaypointCount() || length_ <= 0) return 0;
    return waypointDistance_[static_cast<size_t>(index)] / length_;
}

}  // namespace mossle
