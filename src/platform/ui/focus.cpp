/*
 * Drives a keyboard focus over the controls on screen, using the same tap path as a finger. Each
 * frame Focus::Run reads the navigation keys, walks the node tree for controls, keeps those a tap
 * would reach, sorts them in reading order and passes each key to Handle, which moves the focus,
 * changes a slider or feeds a tap to Input. Open scopes form a stack that limits the search to the
 * newest one with a reachable control. FocusRing::Run then reads the focused bounds and places a
 * ring around them, or hides it once a real pointer has taken over.
 */
#include "platform/ui/focus.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/camera.h"
#include "platform/input/event_system.h"
#include "platform/input/input.h"
#include "platform/input/raycast.h"
#include "platform/node.h"
#include "platform/physics/trigger_area.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"

namespace mossle {

namespace {

// A scope that shows no control of its own this long after opening (a hint over the screen) stops
// being looked at for its first control.
constexpr int kFramesToFindFirst = 60;
// The ring stands this far (canvas units) outside the control, and is this colour.
constexpr float kRingMargin = 14;
constexpr Color kRingColor{1.0f, 0.78f, 0.22f, 1};
constexpr Color kRingEdge{0.24f, 0.16f, 0.11f, 0.85f};

// Without a camera in the engine a default one does the conversion; FocusRing::Run falls back the
// same way, so the way to the screen and the way back match.
Vec2 ToScreen(const Engine& engine, Vec2 world) {
    if (auto* cam = engine.TryGet<Camera>()) return cam->WorldToScreenPoint(world);
    return Camera().WorldToScreenPoint(world);
}

// Takes the smallest upright box around the four points, which may come in any order because a
// turned node has no fixed lowest corner. Corners (0,10), (10,0), (20,10) and (10,20) give {0, 0,
// 20, 20}, whose centre is (10,10).
Rect ScreenRectOf(const Engine& engine, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    Vec2 p[4] = {ToScreen(engine, a), ToScreen(engine, b), ToScreen(engine, c), ToScreen(engine, d)};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect ScreenRectOfNode(const Engine& engine, const Node& node) {
    Vec2 c[4];
    node.WorldCorners(c);
    return ScreenRectOf(engine, c[0], c[1], c[2], c[3]);
}

Rect ScreenRectOfArea(const Engine& engine, const TriggerArea& area) {
    Rect b = area.World().bounds;
    return ScreenRectOf(engine, {b.x, b.y}, {b.x, b.y + b.h}, {b.x + b.w, b.y + b.h}, {b.x + b.w, b.y});
}

// A node counts as under itself. A null node or a null root gives false.
bool IsUnder(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->parent())
        if (n == root) return true;
    return false;
}

// Whether a tap at the control's centre would reach its handler; in a list, whether a tap on the
// middle of the list would reach the list (a cell scrolled out of view is brought back into it).
bool Reachable(const Engine& engine, const FocusTarget& t) {
    if (t.list) {
        Node* view = t.list->viewport ? t.list->viewport.get() : &t.list->node();
        std::vector<RaycastHit> hits = raycast::All(engine, ScreenRectOfNode(engine, *view).Center());
        // Only the first hit counts, so something covering the middle of the list takes all its
        // cells out of the targets at once.
        return !hits.empty() && IsUnder(hits.front().node, view);
    }
    std::vector<RaycastHit> hits = raycast::All(engine, t.screen.Center());
    // Handlers are compared rather than nodes, so a hit on another node still counts if its taps
    // go to this control.
    return !hits.empty() && EventSystem::FindHandler(hits.front().node, false) == t.handler;
}

// Goes depth first, parents before children. An inactive or dying node cuts off everything below
// it. The list is passed by value, so a scroll view found here applies to this subtree and not to
// its siblings.
void Walk(const Engine& engine, Node& node, ScrollView* list, std::vector<FocusTarget>& out) {
    if (!node.activeInHierarchy() || node.IsDestroying()) return;
    if (auto* scroll = node.GetComponent<ScrollView>(); scroll && scroll->content && scroll->isActiveAndEnabled()) list = scroll;
    // Only nodes below the content are cells of the list. A control beside the content, such as a
    // scrollbar, stands on its own and must be reachable at its own centre.
    const bool inList = list && list->content && node.IsChildOf(list->content.get());
    for (auto& c : node.components()) {
        Behaviour* b = c.get();
        if (b->IsDestroying()) continue;
        if (auto* widget = dynamic_cast<Selectable*>(b)) {
            if (widget->IsInteractable() && node.hasRect())
                out.push_back({&node, widget, ScreenRectOfNode(engine, node), inList ? list : nullptr});
        } else if (auto* area = dynamic_cast<TriggerArea*>(b); area && area->enabled()) {
            Behaviour* handler = EventSystem::FindHandler(&node, false);
            // Several areas can lead to one handler; the first found stands for it, so the focus
            // does not stop twice on the same thing.
            bool known = std::any_of(out.begin(), out.end(), [&](const FocusTarget& t) { return t.handler == handler; });
            if (handler && !known) out.push_back({&node, handler, ScreenRectOfArea(engine, *area)});
        }
    }
    for (int i = 0; i < node.childCount(); ++i) Walk(engine, *node.GetChild(i), list, out);
}

// Rows from the top down, each from left to right: two controls share a row when their centres are
// closer in height than half the smaller of them.
void SortRows(std::vector<FocusTarget>& targets) {
    // Screen y grows upwards, so the larger centre comes first. Stable sorting keeps the order of
    // the walk for controls at equal height.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const FocusTarget& a, const FocusTarget& b) { return a.screen.Center().y > b.screen.Center().y; });
    size_t rowStart = 0;
    // Runs one step past the last target so that the final row is closed and sorted too; newRow is
    // already true there, so targets[i] is not read. An empty list skips the loop.
    for (size_t i = 1; i <= targets.size(); ++i) {
        bool newRow = i == targets.size();
        if (!newRow) {
            const Rect& first = targets[rowStart].screen;
            const Rect& here = targets[i].screen;
            // Compares with the first control of the row, not the previous one, so a slowly
            // falling line of controls cannot drift into one row. With heights 40 and 60 the limit
            // is 20: centres at 300 and 285 share a row, 300 and 280 do not.
            newRow = std::fabs(first.Center().y - here.Center().y) >= 0.5f * std::min(first.h, here.h);
        }
        if (!newRow) continue;
        std::stable_sort(targets.begin() + static_cast<long>(rowStart), targets.begin() + static_cast<long>(i),
                         [](const FocusTarget& a, const FocusTarget& b) { return a.screen.Center().x < b.screen.Center().x; });
        rowStart = i;
    }
}

// The controls of a list stand together where the list is, in their own order.
void SortInReadingOrder(const Engine& engine, std::vector<FocusTarget>& targets) {
    std::vector<FocusTarget> outside;
    std::vector<std::pair<ScrollView*, std::vector<FocusTarget>>> lists;
    for (const FocusTarget& t : targets) {
        if (!t.list) {
            outside.push_back(t);
            continue;
        }
        auto it = std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return l.first == t.list; });
        if (it == lists.end()) {
            Node* view = t.list->viewport ? t.list->viewport.get() : &t.list->node();
            // This entry has no handler and must not leave the function: the second loop puts the
            // sorted cells in its place. A button, a list of two cells and a lower button come out
            // as button, cell, cell, button.
            outside.push_back({view, nullptr, ScreenRectOfNode(engine, *view), t.list});  // stands for the list
            lists.push_back({t.list, {}});
            it = lists.end() - 1;
        }
        it->second.push_back(t);
    }
    SortRows(outside);
    targets.clear();
    for (const FocusTarget& t : outside) {
        if (!t.list) {
            targets.push_back(t);
            continue;
        }
        auto it = std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return l.first == t.list; });
        SortRows(it->second);
        targets.insert(targets.end(), it->second.begin(), it->second.end());
    }
}

int IndexOf(const std::vector<FocusTarget>& targets, const Node* node) {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].node == node) return static_cast<int>(i);
    // A null node also ends here, since every target has a node.
    return -1;
}

}  // namespace

// A null root searches the whole scene, layer by layer. Reachability is tested with a raycast per
// target, so callers collect only when they need the result.
std::vector<FocusTarget> Focus::Collect(Node* root, Node* last) const {
    std::vector<FocusTarget> all;
    if (root) {
        Walk(engine_, *root, nullptr, all);
    } else {
        for (Layer l : {Layer::World, Layer::Canvas, Layer::Popups, Layer::Effects, Layer::Overlay})
            Walk(engine_, engine_.layer(l), nullptr, all);
    }
    std::vector<FocusTarget> targets;
    for (const FocusTarget& t : all)
        if (Reachable(engine_, t)) targets.push_back(t);
    SortInReadingOrder(engine_, targets);
    // Moves the scope's chosen last control to the end and keeps the others in order: A, B, C, D
    // with B as last becomes A, C, D, B.
    if (int i = last ? IndexOf(targets, last) : -1; i >= 0) std::rotate(targets.begin() + i, targets.begin() + i + 1, targets.end());
    return targets;
}

// Looks from the newest scope down and passes over those with nothing reachable, which stay on the
// stack. When none serves, it returns null and the targets are those of the whole scene. The
// result points into scopes_, so it must not be kept across OpenScope or CloseScope.
const Focus::Scope* Focus::TopScope(std::vector<FocusTarget>* targets) const {
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
        if (!it->root || !it->root->activeInHierarchy()) continue;
        *targets = Collect(it->root.get(), it->last.get());
        if (!targets->empty()) return &*it;
    }
    *targets = Collect(nullptr, nullptr);
    return nullptr;
}

std::vector<FocusTarget> Focus::Targets() const {
    std::vector<FocusTarget> targets;
    TopScope(&targets);
    return targets;
}

void Focus::OpenScope(Node& root, Node* last) {
    // Remembers where the focus goes back to on closing. A scope that is already open keeps its
    // earlier value, because the focus may by now be inside the scope itself.
    Ref<Node> returnTo = focused_;
    for (auto it = scopes_.begin(); it != scopes_.end(); ++it)
        if (it->root.get() == &root) {
            returnTo = it->returnTo;  // opened again while open: it comes to the top
            scopes_.erase(it);
            break;
        }
    scopes_.push_back({Ref<Node>(&root), Ref<Node>(last), returnTo, kFramesToFindFirst});
}

void Focus::CloseScope(Node& root) {
    for (auto it = scopes_.begin(); it != scopes_.end(); ++it) {
        if (it->root.get() != &root) continue;
        Ref<Node> returnTo = it->returnTo;
        scopes_.erase(it);
        // The focus goes back only if it is empty or still inside the closing scope; if it has
        // moved elsewhere it stays there.
        if (!focused_ || IsUnder(focused_.get(), &root)) focused_ = returnTo;
        return;
    }
}

// On false, out is left untouched, so the caller must check the result before reading it.
bool Focus::FocusedBounds(Rect* out) const {
    Node* node = focused_.get();
    if (!node || !node->activeInHierarchy() || node->IsDestroying()) return false;
    if (node->hasRect()) {
        *out = ScreenRectOfNode(engine_, *node);
        return true;
    }
    if (auto* area = node->GetComponent<TriggerArea>()) {
        *out = ScreenRectOfArea(engine_, *area);
        return true;
    }
    return false;
}

void Focus::Run(Engine& engine) {
    auto* input = engine.TryGet<Input>();
    if (!input) return;
    const int frame = engine.time().frameCount;
    input->BeginFrame(frame);
    // Press feeds a tap that is expected in the following frame; without the ownTapFrame_ test,
    // that tap would count as a finger and hide the ring. Keys are read after this, so a key in
    // the same frame as a touch turns keyboard mode back on.
    if (input->pointerDown() && frame != ownTapFrame_) keyboard_ = false;  // a real finger: the ring goes
    const std::vector<NavKey> keys = input->navKeys();
    if (!keys.empty()) keyboard_ = true;
    if (!keyboard_) return;  // nobody sees the focus: nothing to look for

    // A scope just opened gives its first control the focus, as soon as it shows one.
    bool pending = std::any_of(scopes_.begin(), scopes_.end(), [](const Scope& s) { return s.framesToFindFirst > 0; });
    // Walking the tree and casting rays is costly, so idle frames stop here unless a scope still
    // waits for its first control.
    if (keys.empty() && !pending) return;
    std::vector<FocusTarget> targets;
    const Scope* top = TopScope(&targets);
    for (Scope& s : scopes_) {
        // A scope returned by TopScope has at least one target, so front() exists.
        if (&s == top && s.framesToFindFirst > 0) {
            FocusOn(targets.front());
            s.framesToFindFirst = 0;
        } else if (s.framesToFindFirst > 0 && s.root && s.root->activeInHierarchy()) {
            // Counts down only in frames that get this far, so the wait does not run while
            // keyboard mode is off.
            --s.framesToFindFirst;
        } else if (!s.root || !s.root->activeInHierarchy()) {
            // A hidden or vanished root ends the wait at once; otherwise the scope would stay
            // pending and force a search every frame.
            s.framesToFindFirst = 0;
        }
    }
    // All keys of the frame share one list of targets, but Handle looks up the focus anew for
    // each, so two Next keys move two steps.
    for (NavKey key : keys) Handle(key, targets);
}

void Focus::Handle(NavKey key, std::vector<FocusTarget>& targets) {
    if (targets.empty()) return;
    auto* input = engine_.TryGet<Input>();
    // An input field being edited keeps the keys that type; the others end the edit and move on.
    if (auto* field = input ? dynamic_cast<InputField*>(input->textFocus()) : nullptr) {
        if (key == NavKey::Press || key == NavKey::Left || key == NavKey::Right) return;
        field->DeactivateInputField();
    }
    const int at = IndexOf(targets, focused_.get());
    if (at < 0) {  // nothing focused yet, or what was is no longer a control: the first one
        FocusOn(targets.front());
        return;
    }
    const int n = static_cast<int>(targets.size());
    auto* slider = dynamic_cast<Slider*>(targets[static_cast<size_t>(at)].handler);
    switch (key) {
        case NavKey::Up: Move({0, 1}, targets); break;
        case NavKey::Down: Move({0, -1}, targets); break;
        case NavKey::Left:
        case NavKey::Right:
            if (slider) {
                // A slider from 0 to 5 without whole numbers moves by 0.5 per key.
                float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10.0f;
                slider->SetValue(slider->value() + (key == NavKey::Right ? step : -step));
            } else {
                Move({key == NavKey::Right ? 1.0f : -1.0f, 0}, targets);
            }
            break;
        case NavKey::Next: FocusOn(targets[static_cast<size_t>((at + 1) % n)]); break;
        // Adding n keeps the left side of % from going negative: with four targets, Previous from
        // index 0 gives 3, and Next from 3 gives 0.
        case NavKey::Previous: FocusOn(targets[static_cast<size_t>((at + n - 1) % n)]); break;
        case NavKey::Press:
            // Press taps the centre of a control, wherever a slider's handle stands, so sliders
            // ignore it and change by Left and Right alone.
            if (!slider) Press(targets[static_cast<size_t>(at)]);
            break;
    }
}

// The nearest control ahead in the direction, counting a step aside twice as far as one ahead.
void Focus::Move(Vec2 direction, const std::vector<FocusTarget>& targets) {
    const int at = IndexOf(targets, focused_.get());
    if (at < 0) return;
    const Vec2 from = targets[static_cast<size_t>(at)].screen.Center();
    const FocusTarget* best = nullptr;
    float bestScore = 0;
    for (const FocusTarget& t : targets) {
        if (t.node == focused_.get()) continue;
        Vec2 v = t.screen.Center() - from;
        float ahead = v.x * direction.x + v.y * direction.y;
        // Controls level with or behind the current one are no candidates. At the edge nothing is
        // left and the focus stays, unlike Next and Previous, which wrap around.
        if (ahead <= 1.0f) continue;
        float aside = std::fabs(v.x * direction.y - v.y * direction.x);
        // Going right from (0,0), a control at (100,40) scores 100 + 80 = 180 and one at (150,0)
        // scores 150, so the farther but straight one wins. On a tie the earlier in reading order
        // stays.
        float score = ahead + 2.0f * aside;
        if (!best || score < bestScore) best = &t, bestScore = score;
    }
    if (best) FocusOn(*best);
}

void Focus::FocusOn(const FocusTarget& target) {
    if (focused_.get() != target.node) engine_.log().Debug("Keyboard focus: " + target.node->name());
    // Keeps the node, not the target, because targets are measured afresh at each search.
    focused_ = Ref<Node>(target.node);
    if (target.list) target.list->ScrollToChild(*target.node);  // a cell out of view comes into it
}

// The tap goes in through Input at the very point Reachable tested, so the control responds as it
// would to a finger.
void Focus::Press(const FocusTarget& target) {
    auto* input = engine_.TryGet<Input>();
    if (!input) return;
    const Vec2 at = target.screen.Center();
    input->FeedPointerDown(at);
    input->FeedPointerUp(at);
    ownTapFrame_ = engine_.time().frameCount + 1;
}

void FocusRing::Run(Engine& engine) {
    auto* focus = engine.TryGet<Focus>();
    Rect screen;
    // The bounds are asked for last, and screen is read only after this test has passed.
    if (!focus || !focus->ringShown() || !focus->FocusedBounds(&screen)) {
        if (ring_ && ring_->activeSelf()) ring_->SetActive(false);
        return;
    }
    Node& overlay = engine.layer(Layer::Overlay);
    if (!ring_) {
        Node& ring = engine.CreateNode(Layer::Overlay, "FocusRing");
        // Centred anchors and pivot let the midpoint of the bounds serve directly as the ring's
        // position below.
        ring.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        ring.SetPivot({0.5f, 0.5f});
        for (auto [name, color, inset] : {std::tuple{"edge", kRingEdge, -6.0f}, std::tuple{"ring", kRingColor, 0.0f}}) {
            Node& part = ring.CreateUiChild(name);
            part.StretchToParent(inset, inset, inset, inset);
            auto& image = part.AddComponent<Image>();
            image.SetSprite("shape:panel,w=96,h=96,r=30,t=9");
            image.type = ImageType::Sliced;
            image.color = color;
            // The ring covers the focused control. As a raycast target it could be the first hit
            // at the control's centre, and Reachable would then drop that control.
            image.raycastTarget = false;
        }
        ring_ = Ref<Node>(&ring);
    }
    Camera fallback;
    const Camera* cam = engine.TryGet<Camera>();
    if (!cam) cam = &fallback;
    Affine toLocal = overlay.WorldToLocal();
    Vec2 a = toLocal.Apply(cam->ScreenToWorldPoint({screen.x, screen.y}));
    Vec2 b = toLocal.Apply(cam->ScreenToWorldPoint({screen.x + screen.w, screen.y + screen.h}));
    ring_->SetAnchoredPosition((a + b) * 0.5f);
    // Local corners (100,50) and (300,110) give a centre of (200,80) and a size of 228 by 88, with
    // the margin added on both sides. The absolute values keep the size positive if the conversion
    // swaps the corners.
    ring_->SetSizeDelta({std::fabs(b.x - a.x) + 2 * kRingMargin, std::fabs(b.y - a.y) + 2 * kRingMargin});
    if (!ring_->activeSelf()) ring_->SetActive(true);
    // Nodes added to the overlay later would come after the ring, so it is moved to the end again,
    // but only when it is not there already.
    if (overlay.GetChild(overlay.childCount() - 1) != ring_.get()) ring_->SetAsLastSibling();
}

}  // namespace mossle
