#pragma once
// TextScaledSize: a box that grows with the player's text size (platform/ui/text_scale.h), so the label
// in it can show its text larger instead of shrinking back to fit.
//
// Rules: the node's size is its authored size times the text scale, each axis capped at `largest`
// (an axis whose cap is no more than its authored size keeps it). It is set when the component is
// enabled and in each Update, so a change of scale shows on the next frame, before layout and drawing.
// The owner places the box where growing overlaps nothing. Main thread.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mossle {

class TextScaledSize final : public Behaviour {
public:
    Vec2 authored;
    Vec2 largest;

    // Makes `node` grow from its current size up to `largest`.
    static TextScaledSize& On(Node& node, Vec2 largest);
    // The size at a text scale.
    Vec2 SizeAt(float scale) const;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace mossle
