/*
 * Runs one game world: it owns the layer roots, drives the frame, loads scenes and carries out
 * deferred destroys. Node::Destroy requests end up in two queues of checked handles, which
 * ProcessDestroys drains at the end of Tick, or at once outside a frame when nothing holds them.
 * Scene loading uses the same queues, so old nodes get their OnDisable and OnDestroy before the
 * new builder runs. The inFrame_ flag and the hold count together decide whether work happens now
 * or waits.
 */
#include "platform/engine.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/routine.h"

namespace mossle {

namespace {
// Live engines, oldest first; the current one is the newest. Tests make and drop engines in any order.
std::vector<Engine*>& LiveEngines() {
    // Built on first use, so an engine constructed during static initialization still finds a
    // working list.
    static std::vector<Engine*> engines;
    return engines;
}
// Same order as the Layer enum, since the constructor casts the index to Layer.
constexpr const char* kLayerNames[kLayerCount] = {"World", "Canvas", "Popups", "Effects", "Overlay"};
}  // namespace

Engine::Engine(uint64_t seed)
    : random_(seed),
      routines_(std::make_unique<RoutineScheduler>([this](const std::string& message) { log_.Error(message); })) {
    for (int i = 0; i < kLayerCount; ++i) {
        auto root = std::unique_ptr<Node>(new Node(*this, kLayerNames[i], nullptr));
        root->activeInHierarchy_ = true;
        if (static_cast<Layer>(i) != Layer::World) {
            // Screen layers are canvases: 1152 x 2048 units that fill the 10-unit-tall view.
            root->EnableRect({kCanvasWidth, kCanvasHeight});
            // The factor is 10 / 2048, about 0.00488, so a canvas 1152 units wide covers 5.625
            // world units: the width of a 9:16 view that is 10 tall.
            root->SetLocalScale(kCanvasToWorld);
        }
        layers_.push_back(std::move(root));
    }
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    // Tell behaviours the world ends while the services they may use still exist. Destroys asked for
    // from OnDestroy wait (as inside a frame) and are moot once the tree goes.
    inFrame_ = true;
    // The hooks run in a separate pass before anything is freed, so an OnDestroy can still reach
    // nodes of other layers.
    for (auto& l : layers_) {
        for (auto& child : l->children_) CallOnDestroyRecursive(*child);
    }
    for (auto& l : layers_) l->children_.clear();
    behaviours_.clear();
    layers_.clear();
    // Holds plain pointers to objects that services_ owns, so it is emptied first.
    systems_.clear();
    services_.clear();
    std::erase(LiveEngines(), this);
}

Engine* Engine::Current() { return LiveEngines().empty() ? nullptr : LiveEngines().back(); }

Node& Engine::CreateNode(Layer l, std::string name) {
    Node& root = layer(l);
    return l == Layer::World ? root.CreateChild(std::move(name)) : root.CreateUiChild(std::move(name));
}

// Visits a node before its children. The walk iterates the live child lists, so the visitor must
// not add or remove nodes in a list being walked.
void Engine::WalkNodes(const std::function<void(Node&)>& visit) const {
    std::function<void(Node&)> walk = [&](Node& n) {
        visit(n);
        for (auto& c : n.children()) walk(*c);
    };
    for (auto& l : layers_) walk(*l);
}

// Tries the first name as a layer, then the whole path inside the layers in order. For
// "Canvas/Panel/Button" the slash is at 6, so "Panel/Button" is looked up under Canvas; if that
// fails, the full path is still tried below.
Node* Engine::Find(std::string_view path) const {
    for (auto& l : layers_) {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        if (l->name() == first) {
            if (slash == std::string_view::npos) return l.get();
            if (Node* n = l->Find(path.substr(slash + 1))) return n;
        }
    }
    for (auto& l : layers_)
        if (Node* n = l->Find(path)) return n;
    return nullptr;
}

void Engine::DontDestroyOnLoad(Node& node) {
    // Scene loads keep or drop whole top-level nodes, so the climb stops just below the layer
    // root. For Canvas/A/B, passing B keeps A and everything under it.
    Node* top = &node;
    while (top->parent() && top->parent()->parent()) top = top->parent();
    persistent_.emplace_back(top);
}

void Engine::RegisterScene(SceneInfo scene) {
    // A scene registered again under the same build index replaces the earlier one.
    std::erase_if(scenes_, [&](auto& s) { return s.buildIndex == scene.buildIndex; });
    scenes_.push_back(std::move(scene));
    std::sort(scenes_.begin(), scenes_.end(), [](auto& a, auto& b) { return a.buildIndex < b.buildIndex; });
}

void Engine::LoadScene(int buildIndex) {
    if (inFrame_) {
        // A later request in the same frame overwrites this one, so the last scene asked for is
        // loaded.
        pendingScene_ = buildIndex;
        return;
    }
    DoLoadScene(buildIndex);
}

void Engine::LoadScene(const std::string& name) {
    for (auto& s : scenes_)
        if (s.name == name) return LoadScene(s.buildIndex);
    log_.Error("LoadScene: no scene named " + name);
}

std::string Engine::activeSceneName() const {
    for (auto& s : scenes_)
        if (s.buildIndex == activeScene_) return s.name;
    return {};
}

// An unknown index is logged and leaves the current scene untouched. While the old nodes are
// destroyed, activeScene_ still names the old scene; the builder already sees the new one.
void Engine::DoLoadScene(int index) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.buildIndex == index; });
    if (it == scenes_.end()) {
        log_.Error("LoadScene: no scene at build index " + std::to_string(index));
        return;
    }
    std::erase_if(persistent_, [](auto& r) { return !r; });
    // Queue every doomed node first: destroying at once would change the lists being walked.
    HoldDestroys();
    for (auto& l : layers_) {
        for (auto& child : l->children_) {
            bool keep = std::any_of(persistent_.begin(), persistent_.end(), [&](auto& r) { return r.get() == child.get(); });
            if (!keep) Node::Destroy(child.get());
        }
    }
    ReleaseDestroys();
    // ReleaseDestroys does nothing while an outer hold is open. This call drains the queues
    // regardless, so the builder starts without the old nodes.
    ProcessDestroys();
    activeScene_ = index;
    auto build = it->build;  // the builder may register scenes
    if (build) build(*this);
}

void Engine::SendApplicationPause(bool paused) {
    // A handler may destroy behaviours at once when called outside a frame, which changes
    // behaviours_. The copied handles survive that and turn null for the dead.
    std::vector<Ref<Behaviour>> snapshot(behaviours_.begin(), behaviours_.end());
    for (auto& r : snapshot)
        if (Behaviour* b = r.get(); b && !b->destroying_ && b->node_->activeInHierarchy()) b->OnApplicationPause(paused);
}

void Engine::SendApplicationQuit() {
    if (quitSent_) return;
    quitSent_ = true;
    std::vector<Ref<Behaviour>> snapshot(behaviours_.begin(), behaviours_.end());
    // Unlike pause, quit also reaches behaviours on inactive nodes.
    for (auto& r : snapshot)
        if (Behaviour* b = r.get(); b && !b->destroying_) b->OnApplicationQuit();
}

void Engine::RegisterBehaviour(Behaviour* b) { behaviours_.push_back(b); }

void Engine::QueueDestroy(Node* node) {
    // Queued as a checked handle, so a node queued twice, or freed along with its parent, is
    // skipped when its turn comes.
    destroyQueue_.emplace_back(node);
    if (!inFrame_ && destroyHolds_ == 0) ProcessDestroys();
}

void Engine::QueueDestroy(Behaviour* b) {
    componentDestroyQueue_.emplace_back(b);
    if (!inFrame_ && destroyHolds_ == 0) ProcessDestroys();
}

void Engine::ReleaseDestroys() {
    if (--destroyHolds_ == 0 && !inFrame_) ProcessDestroys();
}

void Engine::NotifyDeactivated(Node& node) {
    for (EngineSystem* s : systems_) s->OnNodeDeactivated(node);
}

bool Engine::Animating() const {
    for (const EngineSystem* s : systems_)
        if (s->Animating()) return true;
    return false;
}

void Engine::RunSystems(Phase p) {
    // By index, without a copy: a frame runs seven phases and must not allocate for them. A system added
    // during a phase runs from the next phase of its kind on.
    const size_t count = systems_.size();
    for (size_t i = 0; i < count && i < systems_.size(); ++i)
        if (systems_[i]->phase() == p) systems_[i]->Run(*this);
}

void Engine::Tick(float unscaledDt) {
    inFrame_ = true;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDt;
    // With timeScale 0.5 and a step of 0.02 s, deltaTime is 0.01 and time advances by 0.01, while
    // realtimeSinceStartup advances by the full 0.02.
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += unscaledDt;
    routines_->SetClock({time_.time, time_.realtimeSinceStartup, time_.frameCount});

    RunSystems(Phase::Input);

    // Start: behaviours enabled before this frame, in registration order.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // The list size is read on each pass, so behaviours registered by an earlier Start are
        // reached too; startFrame_ decides whether they start now or wait.
        if (!b || b->started_ || b->destroying_ || !b->enabledCalled_ || b->startFrame_ > time_.frameCount) continue;
        b->started_ = true;
        b->Start();
    }
    const size_t count = behaviours_.size();  // behaviours added during Update wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || b->destroying_ || !b->enabledCalled_) continue;
        b->Update();
    }
    routines_->Tick({time_.time, time_.realtimeSinceStartup, time_.frameCount});
    RunSystems(Phase::Tweens);
    RunSystems(Phase::Animators);
    RunSystems(Phase::Triggers);
    RunSystems(Phase::Physics);
    RunSystems(Phase::Late);

    ProcessDestroys();
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        pendingScene_ = -1;
        // Lowered so that destroys and scene loads requested by the builder act at once instead of
        // being queued.
        inFrame_ = false;
        DoLoadScene(index);
        inFrame_ = true;
    }
    inFrame_ = false;
    // Runs after the load, so a new scene is drawn in the same frame.
    RunSystems(Phase::Render);
}

void Engine::CallOnDestroyRecursive(Node& node) {
    for (auto& c : node.components_) {
        Behaviour* b = c.get();
        // Flags are cleared before the hooks are called, so a second pass over the same behaviour
        // does not repeat them. A behaviour that never awoke gets no OnDestroy.
        if (b->enabledCalled_) { b->enabledCalled_ = false; b->OnDisable(); }
        routines_->StopAllOf(b);
        if (b->awoken_) { b->awoken_ = false; b->OnDestroy(); }
    }
    for (auto& child : node.children_) CallOnDestroyRecursive(*child);
}

void Engine::DestroyNodeNow(Node* node) {
    if (!node->parent_) return;  // layer roots live as long as the engine
    CallOnDestroyRecursive(*node);
    // Systems are told about the top node alone, while its subtree is still intact, and must deal
    // with the descendants themselves.
    for (EngineSystem* s : systems_) s->OnNodeDestroyed(*node);
    // Forget the behaviours of the subtree before their memory goes.
    std::vector<Behaviour*> dying;
    std::function<void(Node&)> collect = [&](Node& n) {
        for (auto& c : n.components_) dying.push_back(c.get());
        for (auto& ch : n.children_) collect(*ch);
    };
    collect(*node);
    for (Behaviour*& b : behaviours_)
        if (b && std::find(dying.begin(), dying.end(), b) != dying.end()) b = nullptr;
    Node* parent = node->parent_;
    auto it = std::find_if(parent->children_.begin(), parent->children_.end(), [&](auto& c) { return c.get() == node; });
    if (it != parent->children_.end()) parent->children_.erase(it);
}

void Engine::DestroyComponentNow(Behaviour* b) {
    if (b->enabledCalled_) { b->enabledCalled_ = false; b->OnDisable(); }
    routines_->StopAllOf(b);
    if (b->awoken_) { b->awoken_ = false; b->OnDestroy(); }
    for (EngineSystem* s : systems_) s->OnBehaviourDestroyed(*b);
    std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
    Node* n = b->node_;
    auto it = std::find_if(n->components_.begin(), n->components_.end(), [&](auto& c) { return c.get() == b; });
    if (it != n->components_.end()) n->components_.erase(it);
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken out of the member first, because hooks may queue more while this batch is walked;
        // those wait for the next round of the loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : components)
            if (Behaviour* b = r.get()) DestroyComponentNow(b);
        auto nodes = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : nodes)
            if (Node* n = r.get()) DestroyNodeNow(n);
    }
    std::erase(behaviours_, nullptr);
}

}  // namespace mossle
