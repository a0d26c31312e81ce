#pragma once
// The engine: the node tree, the frame loop, scenes and the registry of systems and services.
//
// Rules: one Engine is the whole world of one game (tests make a fresh one each). Engine::Current() is
// the engine most recently constructed and still alive; static accessors of game services read it.
// Tick(dt) runs one frame in this order:
//   systems of phase Input (pointer, back key, event dispatch)
//   Start of behaviours enabled before this frame
//   Update
//   routines
//   systems of phases Tweens, Animators, Triggers, Physics, Late
//   deferred destroys, then a pending scene load
//   systems of phase Render
// Nodes live under ordered top-level layers (World, Canvas, Popups, Effects, Overlay): drawing and
// raycasts follow the layer order, then tree order. Loading a scene destroys every top-level node that
// was not kept with DontDestroyOnLoad and then runs the scene's builder. Systems (tweens, events, audio,
// rendering...) and services (clock, files, localization...) register with Add<T> and are found by type.

#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/log.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/random.h"

namespace mossle {

class Behaviour;
class Engine;
class Node;
class RoutineScheduler;

enum class Layer { World = 0, Canvas, Popups, Effects, Overlay };
inline constexpr int kLayerCount = 5;

// Canvas space: 1152 x 2048 units centred on the world origin, 10 world units tall.
inline constexpr float kCanvasWidth = 1152.0f;
inline constexpr float kCanvasHeight = 2048.0f;
inline constexpr float kOrthographicSize = 5.0f;
inline constexpr float kCanvasToWorld = 2.0f * kOrthographicSize / kCanvasHeight;

struct Time {
    float deltaTime = 0;          // scaled
    float unscaledDeltaTime = 0;
    double time = 0;              // scaled seconds since start
    double realtimeSinceStartup = 0;
    int frameCount = 0;
    float timeScale = 1;
    int targetFrameRate = 60;
};

enum class Phase { Input, Tweens, Animators, Triggers, Physics, Late, Render };

// Anything the engine holds by type: services and systems.
class EngineService {
public:
    virtual ~EngineService() = default;
};

// A service that also runs in the frame and hears about nodes leaving.
class EngineSystem : public EngineService {
public:
    virtual Phase phase() const = 0;
    virtual void Run(Engine& engine) = 0;
    // A node (and its subtree) is about to be deleted, or has left the active hierarchy.
    virtual void OnNodeDestroyed(Node& /*node*/) {}
    virtual void OnNodeDeactivated(Node& /*node*/) {}
    // One behaviour is about to be deleted from a node that stays.
    virtual void OnBehaviourDestroyed(Behaviour& /*behaviour*/) {}
    // Whether the system moves something that will come to rest (a tween with an end, a ball rolling),
    // as opposed to nothing or endless idle loops: a window may draw less often while no system is.
    virtual bool Animating() const { return false; }
};

struct SceneInfo {
    int buildIndex = 0;
    std::string name;
    std::function<void(Engine&)> build;
};

class Engine {
public:
    explicit Engine(uint64_t seed = 12345);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // --- frame ---
    void Tick(float unscaledDt);
    const Time& time() const { return time_; }
    void SetTimeScale(float s) { time_.timeScale = s; }
    void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    RoutineScheduler& routines() { return *routines_; }

    // --- tree ---
    Node& layer(Layer l) const { return *layers_[static_cast<int>(l)]; }
    Node& CreateNode(Layer l, std::string name);
    // Finds by path; the first name is searched among all nodes of all layers.
    Node* Find(std::string_view path) const;
    void DontDestroyOnLoad(Node& node);
    // Every node of every layer, depth first in tree order (the layer roots included).
    template <class F>
    void ForEachNode(F&& f) const {
        WalkNodes(std::function<void(Node&)>(std::ref(f)));
    }

    // --- scenes ---
    void RegisterScene(SceneInfo scene);
    // Loads at the end of the current frame (or at once when called outside a frame).
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    int activeSceneIndex() const { return activeScene_; }
    std::string activeSceneName() const;
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }

    // --- application signals (from the app or the automation driver) ---
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Whether any system moves something beyond endless idle loops (see EngineSystem::Animating).
    bool Animating() const;
    bool runInBackground = false;

    // --- services and systems ---
    template <class T, class... Args>
    T& Add(Args&&... args);
    template <class T>
    T& Set(std::unique_ptr<T> service);
    template <class T>
    T* TryGet() const;
    template <class T>
    T& Get() const;

    Logger& log() { return log_; }
    Random& random() { return random_; }

    // Engine-internal hooks used by Node and Behaviour.
    void RegisterBehaviour(Behaviour* b);
    void QueueDestroy(Node* node);
    void QueueDestroy(Behaviour* b);
    // While held, destroys asked for outside a frame wait for the release (a component's Awake may
    // destroy its own node while it is still being attached).
    void HoldDestroys() { ++destroyHolds_; }
    void ReleaseDestroys();
    void NotifyDeactivated(Node& node);
    bool inFrame() const { return inFrame_; }

private:
    void WalkNodes(const std::function<void(Node&)>& visit) const;
    void RunSystems(Phase p);
    void ProcessDestroys();
    void DestroyNodeNow(Node* node);
    void DestroyComponentNow(Behaviour* b);
    void CallOnDestroyRecursive(Node& node);
    void DoLoadScene(int index);

    Time time_;
    Logger log_;
    Random random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<Node>> layers_;
    std::vector<Behaviour*> behaviours_;  // every live behaviour, in registration order
    std::vector<Ref<Node>> destroyQueue_;
    std::vector<Ref<Behaviour>> componentDestroyQueue_;
    std::vector<SceneInfo> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    int destroyHolds_ = 0;
    std::vector<Ref<Node>> persistent_;

    std::map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineSystem*> systems_;  // in registration order
};

template <class T, class... Args>
T& Engine::Add(Args&&... args) {
    return Set<T>(std::make_unique<T>(std::forward<Args>(args)...));
}

template <class T>
T& Engine::Set(std::unique_ptr<T> service) {
    T& ref = *service;
    auto key = std::type_index(typeid(T));
    if (auto it = services_.find(key); it != services_.end()) {
        if (auto* sys = dynamic_cast<EngineSystem*>(it->second.get())) std::erase(systems_, sys);
    }
    if constexpr (std::is_base_of_v<EngineSystem, T>) systems_.push_back(&ref);
    services_[key] = std::move(service);
    return ref;
}

template <class T>
T* Engine::TryGet() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
T& Engine::Get() const {
    T* t = TryGet<T>();
    if (!t) throw std::runtime_error(std::string("engine service missing: ") + typeid(T).name());
    return *t;
}

}  // namespace mossle
