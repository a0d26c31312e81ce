/*
 * Checks the rule that a type derived from SingleInstance has one current object, reachable
 * through a static Instance(). An object takes the place in Awake or, if it has not awoken yet,
 * when Instance() finds it in the scene; it gives the place back in OnDestroy. A second object
 * loses and destroys its own node. Scope decides whether a scene change ends the instance or keeps
 * it.
 */
#include "platform/instance_registry.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/node.h"

using namespace mossle;

namespace {

// A popup of one scene and a service of the whole game, written the way the game's own are.
class PopupProbe final : public Behaviour, public SingleInstance<PopupProbe> {
public:
    // A failed claim means that this node is on its way out, so the set-up after it must not run.
    void Awake() override {
        if (!ClaimInstance()) return;
        ++awoken;
    }
    // The loser of a claim runs this too, and must not free the place that the first one holds;
    // the tests check Instance() after the second is gone.
    void OnDestroy() override { ReleaseInstance(); }
    int awoken = 0;
    int becameInstance = 0;

private:
    void OnBecameInstance() override { ++becameInstance; }
};

class ServiceProbe final : public Behaviour, public SingleInstance<ServiceProbe, InstanceScope::Game> {
public:
    void Awake() override { ClaimInstance(); }
    void OnDestroy() override { ReleaseInstance(); }
};

struct Scenes {
    Engine engine;
    Scenes() {
        engine.RegisterScene({0, "First", [](Engine&) {}});
        engine.RegisterScene({1, "Second", [](Engine&) {}});
        engine.LoadScene(0);
    }
};

}  // namespace

TEST(SingleInstance, TheFirstTakesThePlaceAndASecondDestroysItsOwnNode) {
    Scenes game;
    auto& first = game.engine.CreateNode(Layer::Popups, "PopupProbe").AddComponent<PopupProbe>();
    // Outside a frame the second one's node goes as soon as it is attached.
    Ref<Node> secondNode = &game.engine.CreateNode(Layer::Popups, "PopupProbe");
    // The reference returned here would dangle, as the component dies with its node inside the
    // call. The Ref turns null instead and can be tested.
    secondNode->AddComponent<PopupProbe>();
    EXPECT_FALSE(secondNode);
    EXPECT_EQ(PopupProbe::Instance(), &first);
    EXPECT_TRUE(first.isInstance());
    EXPECT_EQ(first.awoken, 1);
    EXPECT_EQ(first.becameInstance, 1);

    // Inside a frame it goes at the frame's end, and never takes the place meanwhile.
    struct Spawner final : Behaviour {
        Ref<PopupProbe> spawned;
        void Update() override {
            // The Ref is null again after the frame, so another tick would spawn another popup;
            // the test stops after one.
            if (spawned) return;
            spawned = &engine().CreateNode(Layer::Popups, "PopupProbe").AddComponent<PopupProbe>();
            seenDuringFrame = PopupProbe::Instance();
            spawnedIsInstance = spawned->isInstance();
        }
        PopupProbe* seenDuringFrame = nullptr;
        // Starts as true so that the false expected later proves that Update ran.
        bool spawnedIsInstance = true;
    };
    auto& spawner = game.engine.CreateNode(Layer::World, "Spawner").AddComponent<Spawner>();
    game.engine.Tick(1 / 60.0f);  // Start
    game.engine.Tick(1 / 60.0f);  // Update spawns
    EXPECT_EQ(spawner.seenDuringFrame, &first);
    EXPECT_FALSE(spawner.spawnedIsInstance);
    EXPECT_FALSE(spawner.spawned);
    EXPECT_EQ(PopupProbe::Instance(), &first);
}

TEST(SingleInstance, APopupGoesWithItsSceneAndAServiceIsKept) {
    Scenes game;
    game.engine.CreateNode(Layer::Popups, "PopupProbe").AddComponent<PopupProbe>();
    auto& service = game.engine.CreateNode(Layer::World, "ServiceProbe").AddComponent<ServiceProbe>();
    game.engine.LoadScene(1);
    // The popup's OnDestroy has run by the time LoadScene returns, so the place is free before the
    // new scene's objects appear.
    EXPECT_EQ(PopupProbe::Instance(), nullptr);
    EXPECT_EQ(ServiceProbe::Instance(), &service);
    // The next scene's popup takes the place its predecessor freed.
    auto& next = game.engine.CreateNode(Layer::Popups, "PopupProbe").AddComponent<PopupProbe>();
    EXPECT_EQ(PopupProbe::Instance(), &next);
    EXPECT_EQ(next.awoken, 1);
}

TEST(SingleInstance, OneNeverAwokenIsFoundInTheSceneAndSetUpOnce) {
    Scenes game;
    Node& hidden = game.engine.CreateNode(Layer::Popups, "PopupProbe");
    hidden.SetActive(false);
    auto& probe = hidden.AddComponent<PopupProbe>();
    EXPECT_FALSE(probe.isInstance());
    // The node is inactive, so Awake has not run and nobody has claimed the place. The first call
    // finds the popup and sets it up; the second must not do so again.
    EXPECT_EQ(PopupProbe::Instance(), &probe);
    EXPECT_EQ(PopupProbe::Instance(), &probe);
    EXPECT_EQ(probe.becameInstance, 1);
    // Awaking later keeps it the instance: no second set-up, no self-destroy.
    hidden.SetActive(true);
    // Activating runs Awake, whose claim succeeds because the object already holds the place. That
    // is why awoken rises to 1 while the set-up count stays.
    EXPECT_EQ(probe.becameInstance, 1);
    EXPECT_EQ(probe.awoken, 1);
    EXPECT_FALSE(probe.IsDestroying());
}

TEST(SingleInstance, NoneWithoutAGameOrAfterTheInstanceIsDestroyed) {
    // No engine exists at this point, so the lookup has no scene to search and must return null,
    // also when earlier tests have left the static place behind.
    EXPECT_EQ(PopupProbe::Instance(), nullptr);
    Scenes game;
    EXPECT_EQ(PopupProbe::Instance(), nullptr);
    Node& node = game.engine.CreateNode(Layer::Popups, "PopupProbe");
    node.AddComponent<PopupProbe>();
    Node::Destroy(&node);
    game.engine.Tick(1 / 60.0f);
    EXPECT_EQ(PopupProbe::Instance(), nullptr);
}
