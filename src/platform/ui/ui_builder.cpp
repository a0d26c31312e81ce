/*
 * Turns part-making calls into named child nodes with their components already set, and hands each
 * back as a Part. Group, Image, Panel, Text and Button get their node from Child, so parts land
 * under the builder's parent in call order. The builder holds only a pointer to that parent, which
 * must outlive it.
 */
#include "platform/ui/ui_builder.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/drop_shadow.h"
#include "platform/ui/image.h"

namespace mossle {

namespace {

// The radius is the only thing that varies, so a body and its shadow given the same radius share
// one outline: 36 gives "shape:panel,w=96,h=96,r=36".
std::string PanelSprite(int radius) { return "shape:panel,w=96,h=96,r=" + std::to_string(radius); }

// A positive drop moves the shadow down, since the offset is negated on y.
void AddShadow(Node& node, const std::string& sprite, float drop) {
    auto& shadow = node.AddComponent<DropShadow>();
    shadow.SetSprite(sprite);
    shadow.type = ImageType::Sliced;
    shadow.color = ui_look::kShadow;
    shadow.offset = {0, -drop};
}

}  // namespace

Node& UiBuilder::Child(const std::string& name, Vec2 size) { return parent_->CreateUiChild(name, size); }

// Looks at direct children only, and the first match wins. On a miss it logs and returns this same
// builder, so parts made next land under the current parent.
UiBuilder UiBuilder::In(const std::string& childName) const {
    for (auto& child : parent_->children())
        if (child->name() == childName) return UiBuilder(*child);
    parent_->engine().log().Error("UiBuilder: no part named " + childName + " under " + parent_->Path());
    return *this;
}

Part<Node> UiBuilder::Group(const std::string& name, Vec2 size) { return Part<Node>(Child(name, size)); }

Part<Image> UiBuilder::Image(const std::string& name, const std::string& sprite, Vec2 size, Color color) {
    Node& node = Child(name, size);
    auto& image = node.AddComponent<mossle::Image>();
    if (!sprite.empty()) image.SetSprite(sprite);  // none: a picture given later (a photo)
    image.color = color;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    image.preserveAspect = sprite.rfind("emoji:", 0) == 0;  // pictures keep their shape in any rect
    return Part<mossle::Image>(image);
}

Part<Image> UiBuilder::Panel(const std::string& name, Color color, Vec2 size, int radius, bool shadow) {
    Node& node = Child(name, size);
    std::string sprite = PanelSprite(radius);
    if (shadow) AddShadow(node, sprite, ui_look::kShadowDrop);
    auto& image = node.AddComponent<mossle::Image>();
    image.SetSprite(sprite);
    image.type = ImageType::Sliced;
    image.color = color;
    return Part<mossle::Image>(image);
}

Part<Text> UiBuilder::Text(const std::string& name, const std::string& text, int size, Color color,
                           TextAnchor anchor) {
    // The height follows the font size: 48 gives a box 600 by 76.8.
    Node& node = Child(name, {600, static_cast<float>(size) * 1.6f});
    auto& label = node.AddComponent<mossle::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = anchor;
    label.raycastTarget = false;
    return Part<mossle::Text>(label);
}

Part<Button> UiBuilder::Button(const std::string& name, Action<> onClick, const std::string& label, Vec2 size,
                               ButtonLook look) {
    Node& node = Child(name, size);
    std::string sprite = PanelSprite(look.radius);
    if (look.shadow) AddShadow(node, sprite, ui_look::kShadowDrop * 0.8f);
    auto& image = node.AddComponent<mossle::Image>();
    image.SetSprite(sprite);
    image.type = ImageType::Sliced;
    image.color = look.color;
    auto& button = node.AddComponent<mossle::Button>();
    button.targetGraphic = &image;
    // An empty action adds no listener, so a button can be built first and wired later.
    if (!onClick.empty()) button.onClick.AddListener(std::move(onClick));

    // The default 420 by 140 button gets a 56 label and an 86.8 icon. The floor of 16 equals the
    // best-fit minimum below, so the maximum can't fall under it.
    float labelSize = std::max(16.0f, size.y * 0.4f);
    float iconSide = std::min(size.x, size.y) * 0.62f;
    bool hasIcon = !look.icon.empty();
    if (hasIcon) {
        Node& icon = node.CreateUiChild(name + "Icon", {iconSide, iconSide});
        auto& picture = icon.AddComponent<mossle::Image>();
        picture.SetSprite(look.icon);
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        if (!label.empty()) {
            icon.SetAnchors({0, 0.5f}, {0, 0.5f});
            icon.SetAnchoredPosition({size.y * 0.5f, 0});
        }
    }
    // A button with neither label nor icon still gets an empty label child; only an icon without a
    // label omits it.
    if (!label.empty() || !hasIcon) {
        Node& text = node.CreateUiChild(name + "Label");
        // With an icon, the text starts 8 past its right side: at height 140, 70 + 43.4 + 8 =
        // 121.4.
        float left = hasIcon ? size.y * 0.5f + iconSide * 0.5f + 8 : 16;
        text.StretchToParent(left, 8, 16, 8);
        auto& t = text.AddComponent<mossle::Text>();
        t.text = label;
        t.fontSize = static_cast<int>(labelSize);
        t.fontStyle = FontStyle::Bold;
        t.color = look.labelColor;
        t.alignment = TextAnchor::MiddleCenter;
        t.raycastTarget = false;
        t.resizeTextForBestFit = true;
        t.resizeTextMinSize = 16;
        t.resizeTextMaxSize = static_cast<int>(labelSize);
    }
    return Part<mossle::Button>(button);
}

std::string UiBuilder::Term(const std::string& term) const {
    return Translate(parent_->engine(), term);
}

}  // namespace mossle
