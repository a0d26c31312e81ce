/*
 * Finds or creates the engine's text-size service; Of adds one when missing, while Current falls
 * back to 1 and adds nothing.
 */
#include "platform/ui/text_scale.h"

#include <algorithm>

namespace mossle {

TextScale& TextScale::Of(Engine& engine) {
    if (auto* scale = engine.TryGet<TextScale>()) return *scale;
    return engine.Add<TextScale>();
}

float TextScale::Current(const Engine& engine) {
    const auto* scale = engine.TryGet<TextScale>();
    return scale ? scale->scale() : 1.0f;
}

void TextScale::SetScale(float scale) { scale_ = std::clamp(scale, 1.0f, kLargest); }

}  // namespace mossle
