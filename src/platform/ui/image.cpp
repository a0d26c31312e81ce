#include "platform/ui/image.h"

#include "platform/node.h"
#include "platform/render/draw_context.h"

namespace mossle {

void Image::SetSprite(const std::string&) {}
void Image::SetNativeSize() {}
Vec2 Image::NativeSize() const { return sprite.UnitSize() * 100.0f; }
void Image::Draw(DrawContext&, const Affine&, float) {}
Rect Image::LocalBounds() const { return node().LocalRect(); }
Rect Image::DrawnRect() const { return node().LocalRect(); }

}  // namespace mossle
