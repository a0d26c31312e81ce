/*
 * Puts ready-styled components on UI nodes and returns references to them for further changes. The
 * helpers build on each other: a panel is an image with a rounded sprite, and a button is a panel
 * with a label on a child node.
 */
#include "app/ui_helpers.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace mossle::desktop_ui {

Image& AddImage(Node& node, const std::string& sprite, Color color) {
    auto& image = node.AddComponent<Image>();
    image.SetSprite(node.engine().Get<SpriteLibrary>().Get(sprite));
    image.color = color;
    return image;
}

Image& AddPanel(Node& node, Color color, int radius) {
    auto& image = AddImage(node, "shape:panel,w=96,h=96,r=" + std::to_string(radius), color);
    // Sliced drawing keeps the rounded corners their size while the middle stretches to the node's
    // rect.
    image.type = ImageType::Sliced;
    return image;
}

Text& AddLabel(Node& node, const std::string& text, int size, Color color, TextAnchor anchor) {
    auto& label = node.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = anchor;
    // A label lets the finger through, so it doesn't cover the button beneath it.
    label.raycastTarget = false;
    return label;
}

Button& AddButton(Node& parent, const std::string& name, const std::string& label, Vec2 size, Color color) {
    Node& node = parent.CreateUiChild(name, size);
    auto& image = AddPanel(node, color, 40);
    auto& button = node.AddComponent<Button>();
    button.targetGraphic = &image;
    Node& text = node.CreateUiChild(name + "Label");
    text.StretchToParent(12, 8, 12, 8);
    auto& t = AddLabel(text, label, static_cast<int>(size.y * 0.4f), Color::White());
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 16;
    // Best fit shrinks long labels from 0.4 of the height down to 16: a height of 150 starts at
    // 60. From a height of 40 up, this maximum is not below the minimum.
    t.resizeTextMaxSize = static_cast<int>(size.y * 0.4f);
    return button;
}

}  // namespace mossle::desktop_ui
