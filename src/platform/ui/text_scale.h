#pragma once
// TextScale: how much larger than authored every label draws its text (the player's text size).
//
// Rules: one engine service; with none, or at 1, every label is exactly as authored. Labels read it
// each time they are shaped and shape again when it changed, so a change shows on every screen at its
// next frame, layouts included (they ask the labels their preferred sizes). A label keeps its box: its
// text asks for the authored size times the scale, and where that no longer fits the box it shrinks
// back, never below the size it shows unscaled (for a best-fit label, the size its best fit chose at
// scale 1; the upper end of its best fit grows by the scale). A label that did not fit its box even
// unscaled is not bound by it and takes the whole scale. Sizes in <size=N> tags grow by the same
// ratio as the label's own. Main thread.

#include "platform/engine.h"

namespace mossle {

class TextScale final : public EngineService {
public:
    static constexpr float kLargest = 2;

    // The engine's, made at scale 1 when it has none.
    static TextScale& Of(Engine& engine);
    // The scale labels of this engine draw at: 1 when it has no TextScale.
    static float Current(const Engine& engine);

    float scale() const { return scale_; }
    // Clamped to [1, kLargest]: text is never drawn smaller than authored.
    void SetScale(float scale);

private:
    float scale_ = 1;
};

}  // namespace mossle
