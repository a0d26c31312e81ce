#pragma once
// Nodes: the tree of screen objects.
//
// Rules: a parent owns its children; a node owns its components. Nodes are made by CreateChild (never
// by hand) so each belongs to one engine. A node may be created, moved or destroyed at any time, also
// inside Update, callbacks and routines: new components get Start on the next frame and Destroy takes
// effect at the end of the frame (the node keeps working until then, and Refs to it read as none after).
// Activation is self and in-hierarchy like the engines we know: a node is active in the hierarchy when it
// and all its parents are active; components get OnEnable/OnDisable as that changes, and deactivating a
// node stops the routines of its behaviours.
//
// A node with a rect (a UI node) places itself in its parent's rect by anchors, pivot and anchored
// position; its localPosition is derived from those. Other nodes use localPosition directly.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace mossle {

class Behaviour;
class Engine;

struct RectData {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

class Node final : public Object {
public:
    ~Node() override;

    // --- identity and tree ---
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Engine& engine() const { return *engine_; }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;

    Node& CreateChild(std::string name);
    // Creates a child with a rect: a UI node. Size in canvas units.
    Node& CreateUiChild(std::string name, Vec2 size = {100, 100});
    // Moves this node under another parent (same engine). With worldPositionStays the node keeps its
    // place on screen; otherwise it keeps its local values.
    void SetParent(Node* newParent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Node* ancestor) const;

    // Finds a descendant by a path of names joined by '/'; each name after the first is searched among
    // all descendants of the node found before it (depth first, tree order). Returns nullptr if absent.
    Node* Find(std::string_view path);
    // Direct search of descendants (depth first) by exact name.
    Node* FindDescendant(std::string_view name);
    std::string Path() const;  // names from the layer root down, joined by '/'

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- destruction (deferred to the end of the frame) ---
    static void Destroy(Node* node);
    bool IsDestroying() const { return destroying_; }

    // --- transform ---
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    float localRotationZ() const { return localEuler_.z; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    void SetLocalScale(float s) { localScale_ = {s, s, s}; }

    Affine LocalMatrix() const;
    Affine LocalToWorld() const;  // walks up the parents
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 position() const;        // world position (z kept from local)
    void SetPosition(Vec3 world);
    Vec2 lossyScale() const { return LocalToWorld().Scale(); }
    float worldRotationZ() const { return LocalToWorld().RotationDegrees(); }

    // --- rect (UI) ---
    bool hasRect() const { return hasRect_; }
    void EnableRect(Vec2 size);
    RectData& rectData() { return rect_; }
    const RectData& rectData() const { return rect_; }
    Vec2 anchoredPosition() const { return rect_.anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { rect_.anchoredPosition = p; }
    Vec2 sizeDelta() const { return rect_.sizeDelta; }
    void SetSizeDelta(Vec2 s) { rect_.sizeDelta = s; }
    void SetAnchors(Vec2 min, Vec2 max) { rect_.anchorMin = min; rect_.anchorMax = max; }
    void SetPivot(Vec2 p) { rect_.pivot = p; }
    // Stretches to fill the parent rect, with optional insets.
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // The rect's actual size: sizeDelta plus the share of the parent rect between the anchors.
    Vec2 RectSize() const;
    // The rect in local coordinates (around the pivot).
    Rect LocalRect() const;
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vec2 out[4]) const;

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    // Layer order for drawing and raycasts: the index of the top-level layer this node lives under.
    int layerIndex() const;

private:
    friend class Engine;
    friend class Behaviour;
    Node(Engine& engine, std::string name, Node* parent);

    void AttachComponent(std::unique_ptr<Behaviour> component);
    void RefreshActiveInHierarchy(bool parentActive);
    Vec2 AnchorReference() const;  // where the pivot sits for anchoredPosition (0,0), in parent space

    Engine* engine_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;

    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    bool hasRect_ = false;
    RectData rect_{};
};

template <class T>
T* Node::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) {
        auto sub = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

}  // namespace mossle

#include "platform/behaviour.h"

namespace mossle {
template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    static_cast<Behaviour&>(ref).hearsTriggers_ = HandlesTriggers<T>();
    AttachComponent(std::move(component));
    return ref;
}
}  // namespace mossle
