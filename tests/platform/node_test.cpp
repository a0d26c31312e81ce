/*
 * Drives an engine frame by frame to check the node tree: the order of component callbacks,
 * delayed destruction, lookup by path, anchored rects, units, reparenting and scene changes. Small
 * behaviours write to a log or act from inside Update, because creating or destroying nodes during
 * a frame follows different timing from doing so between frames. Most checks then compare the log,
 * the references or the lookups with what the frame should have left.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"

#include "platform/node.h"

using namespace mossle;

namespace {
// Records each callback as "tag:name" in a log owned by the test. The pointer starts null and Say
// then does nothing, because AddComponent can run Awake and OnEnable before the caller is able to
// set it.
struct Life : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Say(const std::string& what) { if (log) log->push_back(tag + ":" + what); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

// Creates a child with a recording component during its first Update and passes its own log on.
// The flag keeps later frames from adding more children.
struct Spawner : Behaviour {
    std::vector<std::string>* log = nullptr;
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        auto& child = node().CreateChild("late").AddComponent<Life>();
        child.log = log;
        child.tag = "late";
    }
};
}  // namespace

TEST(Node, LifeCycleOrderAcrossFrames) {
    std::vector<std::string> log;
    Engine engine;
    Node& n = engine.CreateNode(Layer::World, "cat");
    auto& life = n.AddComponent<Life>();
    life.log = &log;  // Awake and OnEnable already ran; record from here
    life.tag = "cat";
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    // Switching off and on again repeats OnDisable and OnEnable, but the expected log shows no
    // second Start.
    n.SetActive(false);
    n.SetActive(true);
    // Between frames the destruction takes effect at once: no tick follows, yet the log already
    // ends with OnDisable and OnDestroy. The reference n must not be used after this.
    Node::Destroy(&n);
    EXPECT_EQ(log, (std::vector<std::string>{"cat:Start", "cat:Update", "cat:Update", "cat:OnDisable", "cat:OnEnable",
                                             "cat:OnDisable", "cat:OnDestroy"}));
}

TEST(Node, BehaviourAddedDuringUpdateStartsNextFrame) {
    std::vector<std::string> log;  // outlives the engine, whose end still calls OnDestroy
    Engine engine;
    auto& s = engine.CreateNode(Layer::World, "spawner").AddComponent<Spawner>();
    s.log = &log;
    engine.Tick(0.016f);
    EXPECT_TRUE(log.empty());  // created in Update: no Start or Update in the same frame
    engine.Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "late:Update"}));
}

TEST(Node, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadAsNone) {
    Engine engine;
    Node& bee = engine.CreateNode(Layer::World, "bee");
    auto& life = bee.AddComponent<Life>();
    Ref<Node> beeRef(&bee);
    Ref<Life> lifeRef(&life);

    struct Killer : Behaviour {
        Ref<Node> target;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            // Once the target is gone the reference reads as none, so later frames leave the
            // recorded flag as it was.
            if (!target) return;
            Node::Destroy(target.get());
            // Destroy inside Update only marks the node. Until the frame ends the reference still
            // holds and the node can be used, which is why code sharing that frame may need to ask
            // IsDestroying.
            sawAliveAfterDestroy = static_cast<bool>(target) && target->IsDestroying();
        }
    };
    auto& killer = engine.CreateNode(Layer::World, "killer").AddComponent<Killer>();
    killer.target = beeRef;
    engine.Tick(0.016f);  // Start only: Update comes the frame after
    engine.Tick(0.016f);
    EXPECT_TRUE(killer.sawAliveAfterDestroy);
    EXPECT_FALSE(beeRef);
    // The component's reference is cleared along with its node, although only the node was
    // destroyed explicitly.
    EXPECT_FALSE(lifeRef);
    EXPECT_EQ(engine.Find("bee"), nullptr);
}

TEST(Node, FindWalksDescendantsByPath) {
    Engine engine;
    Node& hub = engine.CreateNode(Layer::Canvas, "MainUIController");
    hub.CreateUiChild("TopBar").CreateUiChild("Water").CreateUiChild("txtWater");
    hub.CreateUiChild("Menu");
    // A path may leave out levels: TopBar and Water lie between these two names and are skipped.
    // The layer's root name is accepted in front, as the next check shows.
    EXPECT_EQ(engine.Find("MainUIController/txtWater")->name(), "txtWater");
    EXPECT_EQ(engine.Find("Canvas/MainUIController/TopBar/txtWater")->name(), "txtWater");
    // The names given must still be ancestors. The label lies under TopBar, not under Menu, so
    // nothing is found.
    EXPECT_EQ(engine.Find("MainUIController/Menu/txtWater"), nullptr);
    EXPECT_EQ(engine.Find("txtWater")->Path(), "Canvas/MainUIController/TopBar/Water/txtWater");
}

TEST(Node, RectAnchorsPlaceChildrenInTheParentRect) {
    Engine engine;
    Node& panel = engine.CreateNode(Layer::Canvas, "panel");
    panel.SetSizeDelta({400, 200});
    Node& corner = panel.CreateUiChild("corner", {50, 50});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    // The panel's origin is its centre, so its upper right corner is (200, 100). Anchor and pivot
    // both sit on that corner, and the local position is the pivot's place.
    EXPECT_EQ(corner.localPosition().xy(), Vec2(200, 100));

    Node& fill = panel.CreateUiChild("fill");
    fill.StretchToParent(10, 20, 30, 40);
    // The insets run left, bottom, right, top: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    EXPECT_EQ(fill.RectSize(), Vec2(360, 140));
    Rect r = fill.LocalRect();
    // The local position marks the pivot, and adding the rect's own corner gives the lower-left
    // corner wherever the pivot lies.
    Vec2 ll = fill.localPosition().xy() + Vec2(r.x, r.y);
    EXPECT_EQ(ll, Vec2(-190, -80));  // parent lower-left (-200,-100) plus insets (10,20)
}

TEST(Node, CanvasUnitsLiveInsideTheWorld) {
    Engine engine;
    Node& button = engine.CreateNode(Layer::Canvas, "button");
    button.SetAnchors({0.5f, 1}, {0.5f, 1});
    button.SetAnchoredPosition({0, 0});
    EXPECT_NEAR(button.position().y, 5.0f, 1e-5f);  // top edge of the 10-unit-tall view
    Node& world = engine.CreateNode(Layer::World, "bean");
    world.SetPosition(button.position());
    EXPECT_NEAR(world.position().y, 5.0f, 1e-5f);
}

TEST(Node, SetParentKeepingTheWorldPlace) {
    Engine engine;
    Node& a = engine.CreateNode(Layer::World, "a");
    a.SetLocalPosition({1, 2, 0});
    a.SetLocalScale(2.0f);
    Node& b = engine.CreateNode(Layer::World, "b");
    b.SetLocalPosition({3, 3, 0});
    // With true, the world place is kept and the local values are worked out again: x becomes (3 -
    // 1) / 2 = 1, and a scale of 0.5 cancels the parent's 2.
    b.SetParent(&a, true);
    EXPECT_NEAR(b.position().x, 3, 1e-5f);
    EXPECT_NEAR(b.position().y, 3, 1e-5f);
    EXPECT_NEAR(b.localPosition().x, 1, 1e-5f);
    EXPECT_NEAR(b.localScale().x, 0.5f, 1e-5f);
}

TEST(Node, SceneLoadKeepsOnlyWhatWasKept) {
    Engine engine;
    int builds = 0;
    engine.RegisterScene({0, "SplashScreen", [&](Engine& e) {
                              for (int i = 0; i < 5; ++i) e.CreateNode(Layer::World, "splash" + std::to_string(i));
                              e.CreateNode(Layer::Canvas, "splashLabel");
                              ++builds;
                          }});
    engine.RegisterScene({1, "PlayScreen", [&](Engine& e) { e.CreateNode(Layer::World, "sill"); ++builds; }});
    engine.LoadScene(0);
    Node& service = engine.CreateNode(Layer::World, "service");
    // Without this call the node would go away with the scene when the next one loads.
    engine.DontDestroyOnLoad(service);
    engine.LoadScene("PlayScreen");
    // One build for each load so far; registering a scene does not run its builder.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine.activeSceneName(), "PlayScreen");
    for (const char* gone : {"splash0", "splash1", "splash2", "splash3", "splash4", "splashLabel"})
        EXPECT_EQ(engine.Find(gone), nullptr) << gone;
    EXPECT_NE(engine.Find("service"), nullptr);
    EXPECT_NE(engine.Find("sill"), nullptr);

    // The same from inside a frame, where the load waits for the frame's end.
    engine.CreateNode(Layer::World, "lamp");
    engine.CreateNode(Layer::World, "cushion");
    engine.LoadScene(0);
    engine.Tick(0.1f);
    for (const char* gone : {"sill", "lamp", "cushion"}) EXPECT_EQ(engine.Find(gone), nullptr) << gone;
    EXPECT_NE(engine.Find("splash4"), nullptr);
}

// Engine::Current() is the newest engine still alive, whatever order engines end in.
TEST(Node, CurrentEngineIsTheNewestStillAlive) {
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), second.get());
    first.reset();
    EXPECT_EQ(Engine::Current(), second.get());
    second.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
    auto third = std::make_unique<Engine>();
    auto fourth = std::make_unique<Engine>();
    fourth.reset();
    EXPECT_EQ(Engine::Current(), third.get());
}
