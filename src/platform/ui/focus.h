#pragma once
// Focus: the keyboard's way through the controls, and the ring that shows where it is.
//
// Rules: a control is anything a tap can reach now: an interactable widget (selectable.h) of the
// interface, or a trigger area of the world whose node (or an ancestor) takes the pointer, when a tap
// on its centre would land on it (so what a popup's backdrop, the interaction mask or another control
// covers is not one; one world object with several areas is one control). The controls are those of
// the top scope that has any: a scope is a subtree opened over the others (a popup, by its base), the
// last opened first; with none open (or none with controls), those of the whole screen. Their order
// is the reading order of their centres (rows top to bottom, each left to right), except that the
// scope's `last` control, if any (a close button), comes last. The arrows move to the nearest control
// in their direction, Tab and Shift+Tab to the next and previous in order (wrapping); the first key
// with nothing focused focuses the first control. Press (Enter, Space) taps the focused control at its
// centre through Input, so a press is exactly a tap: it reaches the same handler, respects the same
// masks, and comes in the next frame. On a slider, Left and Right step its value (a tenth of its range,
// or 1 for whole numbers) and Press does nothing; while an input field is being edited it keeps Press
// and Left/Right (typing), and Tab or Up/Down end the edit and move on. Opening a scope focuses its
// first control as soon as it has one; closing it gives the focus back to what held it before, if
// that is still there. The ring shows from the first key until the next real press of the pointer,
// around the focused control, drawn above everything on the Overlay layer (remade after a scene load).
// The widgets of a scrolling list (scroll_view.h) are controls while the list itself can be tapped, also
// those scrolled out of view: they come in the order where the list stands, in their own reading order,
// and the list scrolls to show the one the focus goes to.
// Runs in Phase::Input after the event system (FocusRing in Phase::Late, after layout). Main thread.

#include <vector>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/math.h"
#include "platform/object.h"

namespace mossle {

class Behaviour;
class Image;
class Node;
class ScrollView;

// One control the focus can stand on.
struct FocusTarget {
    Node* node = nullptr;        // what is tapped and ringed: the widget's node, or the area's
    Behaviour* handler = nullptr;  // who a tap on it reaches
    Rect screen;                 // its bounds in screen pixels (origin lower-left)
    ScrollView* list = nullptr;  // the scrolling list it is in, if any
};

class Focus : public EngineSystem {
public:
    explicit Focus(Engine& engine) : engine_(engine) {}

    Phase phase() const override { return Phase::Input; }
    void Run(Engine& engine) override;

    // A subtree opened over the others takes the focus; `last` (may be none) comes last in its order.
    void OpenScope(Node& root, Node* last = nullptr);
    // Its controls leave the order; the focus goes back to what held it when the scope opened.
    void CloseScope(Node& root);

    // The controls the keys move through now, in order.
    std::vector<FocusTarget> Targets() const;
    Node* focused() const { return focused_.get(); }
    void SetFocus(Node* node) { focused_ = Ref<Node>(node); }
    // The ring shows (the keyboard is in use).
    bool ringShown() const { return keyboard_; }
    // The focused control's screen bounds, if it is still a control.
    bool FocusedBounds(Rect* out) const;

private:
    struct Scope {
        Ref<Node> root, last, returnTo;
        int framesToFindFirst = 0;  // still looking for its first control to focus
    };
    std::vector<FocusTarget> Collect(Node* root, Node* last) const;
    const Scope* TopScope(std::vector<FocusTarget>* targets) const;
    void Handle(NavKey key, std::vector<FocusTarget>& targets);
    void Move(Vec2 direction, const std::vector<FocusTarget>& targets);
    void Press(const FocusTarget& target);
    void FocusOn(const FocusTarget& target);

    Engine& engine_;
    std::vector<Scope> scopes_;
    Ref<Node> focused_;
    bool keyboard_ = false;
    int ownTapFrame_ = -1;  // the frame whose pointer events are the focus's own presses
};

// Draws the ring around the focused control while the keyboard is in use.
class FocusRing : public EngineSystem {
public:
    Phase phase() const override { return Phase::Late; }
    void Run(Engine& engine) override;

private:
    Ref<Node> ring_;
};

}  // namespace mossle
