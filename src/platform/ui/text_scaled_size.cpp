#include "platform/ui/text_scaled_size.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/ui/text_scale.h"

namespace mossle {

TextScaledSize& TextScaledSize::On(Node& node, Vec2 largest) {
    const Vec2 authored = node.sizeDelta();  // read first: adding the component may enable it at once
    auto& grows = node.AddComponent<TextScaledSize>();
    grows.authored = authored;
    grows.largest = largest;
    grows.Apply();
    return grows;
}

Vec2 TextScaledSize::SizeAt(float scale) const {
    auto axis = [scale](float authored, float largest) { return std::max(authored, std::min(authored * scale, largest)); };
    return {axis(authored.x, largest.x), axis(authored.y, largest.y)};
}

void TextScaledSize::Apply() {
    if (authored == Vec2{}) return;  // not yet given its size
    const Vec2 size = SizeAt(TextScale::Current(engine()));
    if (node().sizeDelta() != size) node().SetSizeDelta(size);
}

}  // namespace mossle
