#pragma once
// ContentSizeFitter: sizes its node to its content's minimum or preferred size along the chosen axes
// (a text box that grows with its text, a scroll list's content that grows with its rows).
//
// Rules: applied in the layout pass (layout_rebuilder.h) before the node's own group places its
// children; the size comes from the node's group, text, image or LayoutElement. Do not put one on a
// node whose parent group controls its size along the same axis: the parent would win.

#include "platform/behaviour.h"

namespace mossle {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void OnEnable() override;
    void SetLayout(int axis);
};

}  // namespace mossle
