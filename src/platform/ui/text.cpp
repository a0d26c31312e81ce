#include "platform/ui/text.h"

#include "platform/render/draw_context.h"

namespace mossle {

struct TextLayout {};

Text::Text() = default;
Text::Text(std::string s) : text(std::move(s)) {}
Text::~Text() = default;
float Text::preferredWidth() const { return 0; }
float Text::preferredHeight() const { return 0; }
int Text::appliedFontSize() const { return fontSize; }
int Text::lineCount() const { return 0; }
void Text::Draw(DrawContext&, const Affine&, float) {}

}  // namespace mossle
