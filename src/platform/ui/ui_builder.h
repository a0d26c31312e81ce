#pragma once
// UiBuilder: how a screen writes its authored layout in code. Each call makes one named child of the
// builder's parent, gives it its component in the game's look, and returns a Part that fills the field
// that refers to it:
//
//   void PopupWaterController::Build(UiBuilder& ui) {
//       ui.Panel("panelBody", kCream).Size({900, 1100});
//       UiBuilder body = ui.In("panelBody");
//       txtCurrentMaxWater = body.Text("txtCurrentMaxWater", "", 56).At({0, 200});
//       btnUpgradeMaxWater = body.Button("btnUpgradeMaxWater", Bind(this, &PopupWaterController::OnUpgradeClicked),
//                                        "UI/Upgrade");
//   }
//
// Rules: the node takes the name given, once, so `PopupWaterController/txtCurrentMaxWater` reaches it
// from tests and the automation protocol. Parts are made under the builder's parent in call order (later
// parts draw on top). Defaults are the game's look: rounded panels with a soft shadow, buttons that
// press down with a shadow under them and a best-fit white label, ink-coloured text that takes no taps.
// A button's click is an Action bound to its owner (platform/callback.h). A Part is a plain view of the
// nodes it names for the moment of building; keep Refs, not Parts. Main thread, outside draw.

#include <string>
#include <type_traits>

#include "platform/callback.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mossle {

namespace ui_look {
inline constexpr Color kInk{0.36f, 0.31f, 0.29f, 1};
inline constexpr Color kCream{0.99f, 0.96f, 0.9f, 1};
inline constexpr Color kLeaf{0.45f, 0.74f, 0.45f, 1};
inline constexpr Color kRose{0.86f, 0.56f, 0.52f, 1};  // closing and cancelling
inline constexpr Color kShadow{0.2f, 0.12f, 0.08f, 0.22f};
inline constexpr int kPanelRadius = 36;
inline constexpr int kButtonRadius = 40;
inline constexpr float kShadowDrop = 12;  // canvas units below the part
}  // namespace ui_look

// A part just built: its component, its node, and the placing calls that read like a layout.
template <class T>
class Part {
public:
    explicit Part(T& component) : component_(&component) {}

    T* operator->() const { return component_; }
    T& operator*() const { return *component_; }
    T* get() const { return component_; }
    Node& node() const { return component_->node(); }
    operator T&() const { return *component_; }  // NOLINT: a Part is its component
    template <class U>
        requires std::is_base_of_v<U, T>
    operator Ref<U>() const {  // NOLINT: fills a field
        return Ref<U>(component_);
    }

    // Anchored position in the parent (from the anchor, canvas units).
    Part& At(Vec2 position) {
        node().SetAnchoredPosition(position);
        return *this;
    }
    Part& Size(Vec2 size) {
        node().SetSizeDelta(size);
        return *this;
    }
    // Anchors the part to one point of its parent (0..1 each way) and puts its pivot there too.
    Part& Anchor(Vec2 point) {
        node().SetAnchors(point, point);
        node().SetPivot(point);
        return *this;
    }
    Part& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        node().StretchToParent(left, bottom, right, top);
        return *this;
    }

private:
    T* component_;
};

// A plain UI node (no component) has a Part of its own.
template <>
class Part<Node> {
public:
    explicit Part(Node& node) : node_(&node) {}
    Node* operator->() const { return node_; }
    Node& operator*() const { return *node_; }
    Node& node() const { return *node_; }
    operator Node&() const { return *node_; }    // NOLINT
    operator Ref<Node>() const { return node_; }  // NOLINT

    Part& At(Vec2 position) {
        node_->SetAnchoredPosition(position);
        return *this;
    }
    Part& Size(Vec2 size) {
        node_->SetSizeDelta(size);
        return *this;
    }
    Part& Anchor(Vec2 point) {
        node_->SetAnchors(point, point);
        node_->SetPivot(point);
        return *this;
    }
    Part& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        node_->StretchToParent(left, bottom, right, top);
        return *this;
    }

private:
    Node* node_;
};

struct ButtonLook {
    ButtonLook() = default;
    explicit ButtonLook(Color color, std::string icon = {}) : color(color), icon(std::move(icon)) {}

    Color color = ui_look::kLeaf;
    Color labelColor = Color::White();
    int radius = ui_look::kButtonRadius;
    bool shadow = true;
    std::string icon;  // a sprite drawn left of the label ("emoji:💧"), or centred when there is no label
};

class UiBuilder {
public:
    explicit UiBuilder(Node& parent) : parent_(&parent) {}

    Node& parent() const { return *parent_; }
    // A builder for the children of `node`, or of the child of this parent with that name.
    UiBuilder In(Node& node) const { return UiBuilder(node); }
    template <class T>
    UiBuilder In(const Part<T>& part) const { return UiBuilder(part.node()); }
    UiBuilder In(const std::string& childName) const;

    // An empty rect, to group or place other parts.
    Part<Node> Group(const std::string& name, Vec2 size = {100, 100});
    // A picture: "emoji:🌻", "shape:..." or a file name of the content.
    Part<mossle::Image> Image(const std::string& name, const std::string& sprite, Vec2 size = {100, 100},
                      Color color = Color::White());
    // A rounded panel that stretches to its rect, with a soft shadow under it.
    Part<mossle::Image> Panel(const std::string& name, Color color = ui_look::kCream, Vec2 size = {600, 400},
                              int radius = ui_look::kPanelRadius, bool shadow = true);
    // A label in the game's ink. The text is shown as given (translate before, or use Term()).
    Part<mossle::Text> Text(const std::string& name, const std::string& text = {}, int size = 48,
                            Color color = ui_look::kInk, TextAnchor anchor = TextAnchor::MiddleCenter);
    // A rounded button that presses down; its label (a child named name + "Label") fits its rect.
    Part<mossle::Button> Button(const std::string& name, Action<> onClick, const std::string& label = {},
                                Vec2 size = {420, 140}, ButtonLook look = {});

    // The translation of a term in the current language (the term itself when no localization runs).
    std::string Term(const std::string& term) const;

private:
    Node& Child(const std::string& name, Vec2 size);
    Node* parent_;
};

}  // namespace mossle
