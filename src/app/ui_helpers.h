#pragma once
// Small builders for the desktop's own screens (the video break, the developer panel, the showcase):
// named UI nodes with an image, a label or a button, in the game's soft style.

#include <string>

#include "platform/math.h"
#include "platform/ui/text.h"

namespace mossle {

class Button;
class Engine;
class Image;
class Node;

namespace desktop_ui {

inline constexpr Color kInk{0.36f, 0.31f, 0.29f, 1};

Image& AddImage(Node& node, const std::string& sprite, Color color = Color::White());
// A rounded panel that stretches to its rect.
Image& AddPanel(Node& node, Color color, int radius = 36);
Text& AddLabel(Node& node, const std::string& text, int size, Color color = kInk,
               TextAnchor anchor = TextAnchor::MiddleCenter);
// A rounded button with a centred label child named `name` + "Label".
Button& AddButton(Node& parent, const std::string& name, const std::string& label, Vec2 size, Color color);

}  // namespace desktop_ui
}  // namespace mossle
