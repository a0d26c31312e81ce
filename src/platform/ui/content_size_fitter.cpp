#include "platform/ui/content_size_fitter.h"

#include "platform/node.h"
#include "platform/ui/layout_rebuilder.h"

namespace mossle {

void ContentSizeFitter::OnEnable() { LayoutSystem::Of(engine()); }

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained || !node().hasRect()) return;
    AxisSizes s = LayoutUtility::Sizes(node(), axis);
    float size = mode == FitMode::MinSize ? s.min : s.preferred;
    // Keep the anchors: the size asked for is the actual size, so take off the parent's stretched share.
    Node& n = node();
    RectData& r = n.rectData();
    float stretched = 0;
    if (n.parent() && n.parent()->hasRect()) {
        Vec2 ps = n.parent()->RectSize();
        stretched = axis == 0 ? (r.anchorMax.x - r.anchorMin.x) * ps.x : (r.anchorMax.y - r.anchorMin.y) * ps.y;
    }
    if (axis == 0) r.sizeDelta.x = size - stretched;
    else r.sizeDelta.y = size - stretched;
}

}  // namespace mossle
