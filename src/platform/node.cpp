/*
 * Keeps ownership, activation and placement consistent while nodes are created, moved, switched
 * and destroyed. Ownership passes by unique_ptr between child lists, and the stored in-hierarchy
 * flag is recomputed from the top down when a node's parent or own switch changes. Component
 * callbacks run on attachment and on activation changes; both paths share the awoken and enabled
 * flags, so neither repeats the other's call. World placement is not stored but composed from
 * local matrices up the parent chain, and a rect under a rect parent derives even its local
 * position from its anchors.
 */
#include "platform/node.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/routine.h"

namespace mossle {

Node::Node(Engine& engine, std::string name, Node* parent) : engine_(&engine), name_(std::move(name)), parent_(parent) {}

Node::~Node() {
    // Children first, then components, so that a component never outlives the nodes under it.
    children_.clear();
    components_.clear();
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

Node& Node::CreateChild(std::string name) {
    // The constructor is private, so std::make_unique could not call it.
    auto child = std::unique_ptr<Node>(new Node(*engine_, std::move(name), this));
    Node& ref = *child;
    children_.push_back(std::move(child));
    // Set directly, without RefreshActiveInHierarchy(), because a new node has no components or
    // children to notify.
    ref.activeInHierarchy_ = activeInHierarchy_ && ref.activeSelf_;
    return ref;
}

Node& Node::CreateUiChild(std::string name, Vec2 size) {
    Node& child = CreateChild(std::move(name));
    child.EnableRect(size);
    child.rect_.anchoredPosition = {};  // a new part sits on its anchor, whatever the parent's pivot
    return child;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    // Moving a node under itself or its own descendant would close an ownership loop cut off from
    // the tree, so such calls do nothing.
    if (!newParent || newParent == parent_ || newParent == this || newParent->IsChildOf(this)) return;
    // Taken before the move, while the old parent chain still defines the place on screen.
    Affine world = LocalToWorld();
    Vec3 keepZ = localPosition_;
    auto it = std::find_if(parent_->children_.begin(), parent_->children_.end(),
                           [this](auto& c) { return c.get() == this; });
    // The pointer leaves its slot before the erase; erasing a slot that still owned the node would
    // delete it.
    std::unique_ptr<Node> self = std::move(*it);
    parent_->children_.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (worldPositionStays) {
        Affine local = newParent->LocalToWorld().Inverse() * world;
        Vec2 s = local.Scale();
        // Scale() returns lengths and so loses a mirroring, which a negative determinant reveals.
        // The flip goes to y because RotationDegrees() reads the x axis: a scale of (-1, 1)
        // becomes a rotation of 180 with scale (1, -1), which is the same matrix.
        float det = local.a * local.d - local.b * local.c;
        if (det < 0) s.y = -s.y;
        localEuler_.z = local.RotationDegrees();
        localScale_ = {s.x, s.y, localScale_.z};
        // For a rect under a rect parent this stores an anchored offset, measured against the new
        // parent, so parent_ must already be set.
        SetLocalPosition({local.tx, local.ty, keepZ.z});
    }
    // Comes last because it may run OnEnable() or OnDisable(), which then find the node already in
    // its new place.
    RefreshActiveInHierarchy(newParent->activeInHierarchy_);
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = GetSiblingIndex();
    // Clamping is what lets SetAsLastSibling() pass a huge index: among 4 siblings it becomes 3.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The target counts places after the removal, so the node ends exactly there: moving index 0
    // to 2 in A B C D gives B C A D.
    siblings.insert(siblings.begin() + to, std::move(self));
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Node* Node::FindDescendant(std::string_view name) {
    for (auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (Node* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

// Empty parts are skipped, so "/a//b/" reads as "a/b" and an empty path returns this node. There
// is no backtracking: if the first "a" found has no "b" below it, the result is nullptr even when
// another "a" has one.
Node* Node::Find(std::string_view path) {
    Node* current = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        if (!part.empty()) {
            current = current->FindDescendant(part);
            if (!current) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return current;
}

std::string Node::Path() const {
    if (!parent_) return name_;
    std::string up = parent_->Path();
    return up + "/" + name_;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// An unchanged node ends the walk, since its descendants depend only on its state and their own
// switches.
void Node::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Snapshots: callbacks may add components or children; those are handled by their own creation.
    std::vector<Behaviour*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    if (now) {
        for (Behaviour* b : comps) {
            // A callback may deactivate this node again; that nested call has already disabled
            // what was enabled, so the remaining components stay untouched.
            if (!activeInHierarchy_) break;
            // Awake() runs once per behaviour, even for a disabled one; OnEnable() also needs
            // enabled_.
            if (!b->awoken_) { b->awoken_ = true; b->Awake(); }
            if (activeInHierarchy_ && b->enabled_ && !b->enabledCalled_) {
                b->enabledCalled_ = true;
                // Inside frame 10 this gives 11, between frames 10, so a component enabled during
                // a frame starts on the next one.
                b->startFrame_ = engine_->time().frameCount + (engine_->inFrame() ? 1 : 0);
                b->OnEnable();
            }
        }
    } else {
        for (Behaviour* b : comps) {
            // The flag is cleared before the call, so a nested deactivation does not run
            // OnDisable() twice.
            if (b->enabledCalled_) { b->enabledCalled_ = false; b->OnDisable(); }
            engine_->routines().StopAllOf(b);
        }
        engine_->NotifyDeactivated(*this);
    }
    std::vector<Node*> kids;
    for (auto& c : children_) kids.push_back(c.get());
    // Callbacks may have moved a child away or switched this node again, hence the parent check
    // and the use of the current flag instead of the earlier result.
    for (Node* child : kids)
        if (child->parent_ == this) child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void Node::Destroy(Node* node) {
    if (!node || node->destroying_) return;
    // The mark keeps a node from being queued twice when Destroy() is called on it again.
    node->destroying_ = true;
    node->engine_->QueueDestroy(node);
}

// --- transform -------------------------------------------------------------------------------------

Vec2 Node::AnchorReference() const {
    // The parent's local origin is its pivot: a parent 200 wide with pivot x 0.5 spans -100 to
    // 100, so both anchors at x 0.25 give -100 + 0.25 * 200 = -50.
    Rect pr = parent_->LocalRect();
    Vec2 anchor = Vec2::Lerp(rect_.anchorMin, rect_.anchorMax, 0.5f);
    // Along a stretched axis the pivot sits between the anchors by the pivot's share.
    if (rect_.anchorMin.x != rect_.anchorMax.x) anchor.x = mathf::Lerp(rect_.anchorMin.x, rect_.anchorMax.x, rect_.pivot.x);
    if (rect_.anchorMin.y != rect_.anchorMax.y) anchor.y = mathf::Lerp(rect_.anchorMin.y, rect_.anchorMax.y, rect_.pivot.y);
    return {pr.x + anchor.x * pr.w, pr.y + anchor.y * pr.h};
}

Vec3 Node::localPosition() const {
    if (hasRect_ && parent_ && parent_->hasRect_) {
        Vec2 p = AnchorReference() + rect_.anchoredPosition;
        return {p.x, p.y, localPosition_.z};
    }
    return localPosition_;
}

void Node::SetLocalPosition(Vec3 p) {
    if (hasRect_ && parent_ && parent_->hasRect_) {
        rect_.anchoredPosition = p.xy() - AnchorReference();
        localPosition_.z = p.z;
        return;
    }
    localPosition_ = p;
}

Affine Node::LocalMatrix() const {
    Vec3 p = localPosition();
    return Affine::TRS(p.xy(), localEuler_.z, {localScale_.x, localScale_.y});
}

Affine Node::LocalToWorld() const {
    Affine m = LocalMatrix();
    // Parents multiply from the left because the right-hand transform applies first.
    for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
    return m;
}

Vec3 Node::position() const {
    Vec2 p = LocalToWorld().Apply({0, 0});
    return {p.x, p.y, localPosition_.z};
}

void Node::SetPosition(Vec3 world) {
    Vec2 local = parent_ ? parent_->LocalToWorld().Inverse().Apply(world.xy()) : world.xy();
    SetLocalPosition({local.x, local.y, world.z});
}

void Node::EnableRect(Vec2 size) {
    Vec3 keep = localPosition_;
    hasRect_ = true;
    rect_.sizeDelta = size;
    // Solves for the offset that keeps the node in place: at local x 0, under a parent 200 wide
    // with pivot x 0 and centred anchors, the reference is 100 and the offset -100.
    if (parent_ && parent_->hasRect_) rect_.anchoredPosition = keep.xy() - AnchorReference();
}

void Node::StretchToParent(float left, float bottom, float right, float top) {
    rect_.anchorMin = {0, 0};
    rect_.anchorMax = {1, 1};
    rect_.sizeDelta = {-(left + right), -(bottom + top)};
    // The offset makes up for unequal insets. With left 10, right 30 and pivot x 0.5 in a parent
    // 200 wide, the size is 160 and the offset -10, so the rect spans 10 to 170 from the parent's
    // left edge.
    rect_.anchoredPosition = {left - rect_.pivot.x * (left + right), bottom - rect_.pivot.y * (bottom + top)};
}

Vec2 Node::RectSize() const {
    if (!hasRect_) return {0, 0};
    Vec2 size = rect_.sizeDelta;
    if (parent_ && parent_->hasRect_) {
        Vec2 ps = parent_->RectSize();
        size.x += (rect_.anchorMax.x - rect_.anchorMin.x) * ps.x;
        size.y += (rect_.anchorMax.y - rect_.anchorMin.y) * ps.y;
    }
    return size;
}

Rect Node::LocalRect() const {
    Vec2 s = RectSize();
    return {-rect_.pivot.x * s.x, -rect_.pivot.y * s.y, s.x, s.y};
}

void Node::WorldCorners(Vec2 out[4]) const {
    Rect r = LocalRect();
    Affine m = LocalToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}

// --- components ------------------------------------------------------------------------------------

void Node::AttachComponent(std::unique_ptr<Behaviour> component) {
    Behaviour* b = component.get();
    b->node_ = this;
    components_.push_back(std::move(component));
    engine_->RegisterBehaviour(b);
    engine_->HoldDestroys();
    // On an inactive node both callbacks wait for RefreshActiveInHierarchy().
    if (activeInHierarchy_) {
        b->awoken_ = true;
        b->Awake();
        // Awake() may have deactivated or destroyed the node, disabled the component or already
        // caused its OnEnable(), so the conditions are tested afresh.
        if (activeInHierarchy_ && b->enabled_ && !b->enabledCalled_ && !b->destroying_) {
            b->enabledCalled_ = true;
            b->startFrame_ = engine_->time().frameCount + (engine_->inFrame() ? 1 : 0);
            b->OnEnable();
        }
    }
    engine_->ReleaseDestroys();
}

int Node::layerIndex() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Layers are recognised by address; a root that matches none of them reports 0.
    for (int i = 0; i < kLayerCount; ++i)
        if (&engine_->layer(static_cast<Layer>(i)) == n) return i;
    return 0;
}

}  // namespace mossle
