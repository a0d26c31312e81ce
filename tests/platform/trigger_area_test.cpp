#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/physics/trigger_area.h"

using namespace mossle;

namespace {

using Log = std::vector<std::string>;

// Writes each call as the hearing node's name, the event and the other area's tag, so both sides
// of a contact can be told apart.
struct Contacts : Behaviour {
    Log* log = nullptr;
    void OnTriggerEnter2D(TriggerArea& other) override { log->push_back(node().name() + " enter " + other.tag); }
    void OnTriggerExit2D(TriggerArea& other) override { log->push_back(node().name() + " exit " + other.tag); }
};

// One engine and one shared log; tests clear the log to look at just the steps that follow.
struct Sill {
    Engine engine;
    Log log;
    TriggerArea& Area(const char* name, Vec2 at, TriggerShape shape = TriggerShape::Box) {
        Node& n = engine.CreateNode(Layer::World, name);
        n.SetLocalPosition(at);
        auto& area = n.AddComponent<TriggerArea>();
        area.shape = shape;
        // The tag equals the node name, so a log line reads the same from either side.
        area.tag = name;
        n.AddComponent<Contacts>().log = &log;
        return area;
    }
    void Frame() { engine.Tick(1.0f / 60); }
};

}  // namespace

TEST(TriggerArea, MovingInAndOutReportsEnterAndExitOnBothSides) {
    Sill s;
    TriggerArea& can = s.Area("can", {5, 0});
    s.Area("plant", {0, 0}, TriggerShape::Circle);
    s.Frame();
    EXPECT_TRUE(s.log.empty());

    can.node().SetLocalPosition({0.8f, 0});  // box edge at 0.3 inside the circle of radius 0.5
    s.Frame();
    s.Frame();  // staying inside reports nothing new
    EXPECT_EQ(s.log, (Log{"can enter plant", "plant enter can"}));

    s.log.clear();
    can.node().SetLocalPosition({5, 0});
    s.Frame();
    EXPECT_EQ(s.log, (Log{"can exit plant", "plant exit can"}));
}

TEST(TriggerArea, DestroyedWhileOverlappingTellsItsPartner) {
    // The whole node, or only its area while the node stays.
    for (bool wholeNode : {true, false}) {
        SCOPED_TRACE(wholeNode ? "node destroyed" : "area destroyed");
        Sill s;
        TriggerArea& bee = s.Area("bee", {0, 0}, TriggerShape::Circle);
        s.Area("net", {0.5f, 0});
        s.Frame();
        s.log.clear();
        if (wholeNode) Node::Destroy(&bee.node());
        else Behaviour::Destroy(&bee);
        // The second frame would show an exit reported twice.
        s.Frame();
        s.Frame();
        // The bee hears nothing of its own end, even when its node and Contacts live on.
        EXPECT_EQ(s.log, (Log{"net exit bee"}));
    }
}

TEST(TriggerArea, DisabledOrDeactivatedAreaTellsItsPartnerAndMayComeBack) {
    Sill s;
    TriggerArea& bee = s.Area("bee", {0, 0});
    s.Area("net", {0.5f, 0});
    s.Frame();
    s.log.clear();

    bee.SetEnabled(false);
    s.Frame();
    EXPECT_EQ(s.log, (Log{"net exit bee"}));
    bee.SetEnabled(true);
    s.Frame();
    // Coming back counts as a fresh contact, so both sides hear an enter again.
    EXPECT_EQ(s.log, (Log{"net exit bee", "bee enter net", "net enter bee"}));

    s.log.clear();
    bee.node().SetActive(false);
    EXPECT_EQ(s.log, (Log{"net exit bee"}));  // at once, while the area still exists
    s.Frame();
    // The frame after must not repeat the exit already reported.
    EXPECT_EQ(s.log.size(), 1u);
}

TEST(TriggerArea, CanvasAndWorldAreasMeetInWorldSpace) {
    Sill s;
    // A 100-unit canvas box at the canvas centre reaches 0.244 world units out from (0,0).
    Node& slot = s.engine.CreateNode(Layer::Canvas, "slot");
    auto& slotArea = slot.AddComponent<TriggerArea>();
    slotArea.size = {100, 100};
    slotArea.tag = "slot";
    TriggerArea& acorn = s.Area("acorn", {0.5f, 0}, TriggerShape::Circle);
    // The circle's left edge is at 0.5 - 0.3 = 0.2, just inside the slot's 0.244. The slot has no
    // Contacts, so the acorn's side alone is logged.
    acorn.radius = 0.3f;
    s.Frame();
    EXPECT_EQ(s.log, (Log{"acorn enter slot"}));
    EXPECT_TRUE(slotArea.ContainsWorldPoint({0.2f, 0.2f}));
    EXPECT_FALSE(slotArea.ContainsWorldPoint({0.3f, 0}));
}

// The first area's enter handler hides its own node before the second has heard the enter: the
// second hears neither, so every exit it gets matches an enter.
TEST(TriggerArea, APartnerHearsNoExitWithoutItsEnter) {
    struct Shy : Behaviour {
        void OnTriggerEnter2D(TriggerArea&) override { node().SetActive(false); }
    };
    Sill s;
    s.Area("drop", {0, 0}).node().AddComponent<Shy>();
    s.Area("plant", {0.2f, 0});
    s.Frame();
    s.Frame();
    // The second frame gives a late exit the chance to appear; neither side logs one.
    EXPECT_EQ(s.log, (Log{"drop enter plant"}));
}

TEST(TriggerArea, HandlerDestroyingItsPartnerDoesNotBreakTheFrame) {
    // Destroys the other node in the middle of reporting. The two fish are 0.4 apart and so
    // overlap each other as well as the cat, which leaves further contacts involving nodes already
    // marked for destruction.
    struct Eater : Behaviour {
        void OnTriggerEnter2D(TriggerArea& other) override { Node::Destroy(&other.node()); }
    };
    Sill s;
    s.Area("cat", {0, 0}).node().AddComponent<Eater>();
    s.Area("fish", {0.2f, 0});
    s.Area("fish2", {-0.2f, 0});
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.engine.Find("fish"), nullptr);
    EXPECT_EQ(s.engine.Find("fish2"), nullptr);
    // The cat must keep no link to areas that are gone.
    EXPECT_TRUE(TriggerSystem::Of(s.engine).PartnersOf(*s.engine.Find("cat")->GetComponent<TriggerArea>()).empty());
}

// A heap of tap-only areas (no behaviour hears triggers) is never paired within itself, while an area
// that listens still hears each one it overlaps, in the order the areas were made; a listener added
// later to one of the heap hears its overlaps from the next frame.
TEST(TriggerArea, OnlyPairsThatSomeoneHearsAreKept) {
    static_assert(!HandlesTriggers<TriggerArea>());
    static_assert(HandlesTriggers<Contacts>());
    struct Inherits : Contacts {};
    static_assert(HandlesTriggers<Inherits>());

    Sill s;
    std::vector<TriggerArea*> heap;
    for (int i = 0; i < 20; ++i) {
        Node& bean = s.engine.CreateNode(Layer::World, "bean" + std::to_string(i));
        bean.SetLocalPosition({0.01f * static_cast<float>(i), 0});
        heap.push_back(&bean.AddComponent<TriggerArea>());
        heap.back()->shape = TriggerShape::Circle;
        heap.back()->tag = bean.name();
    }
    heap[19]->node().SetLocalPosition({9, 0});  // away from the can
    s.Area("can", {0.5f, 0});
    s.Frame();
    ASSERT_EQ(s.log.size(), 19u);
    EXPECT_EQ(s.log.front(), "can enter bean0");
    EXPECT_EQ(s.log.back(), "can enter bean18");
    auto& triggers = TriggerSystem::Of(s.engine);
    EXPECT_EQ(triggers.PartnersOf(*heap[3]).size(), 1u);

    heap[4]->node().AddComponent<Contacts>().log = &s.log;
    s.log.clear();
    s.Frame();
    EXPECT_EQ(triggers.PartnersOf(*heap[4]).size(), 19u);  // the can and every other bean of the heap
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "bean4 enter bean0"), 1);
}
