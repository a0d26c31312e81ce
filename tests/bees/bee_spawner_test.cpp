// The flying bees of the main screen, played through the real game: summoned bees hovering and caught,
// the acorn-carrying bee, and hiding them for a photo.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bees/bee_spawner_controller.h"
#include "events/daily_gift_state.h"
#include "events/mission_state.h"
#include "mainscreen/main_screen_fixture.h"
#include "oaks/popup_acorn_detail.h"
#include "harness/temp_folder.h"
#include "plants/plant_state.h"
#include "platform/camera.h"
#include "platform/input/event_system.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "platform/render/render_system.h"

using namespace mossle;

namespace {

// The main screen with the summoning slots empty, so that only the bees a test adds fly.
struct BeeScreen : MainScreen {
    BeeScreen() {
        Quiet(state());
        // Today's gift taken: its badge stays off the sky the acorn bee crosses.
        state().dailyGiftData.lastReceiveRewardDate = UnbiasedNow().Date();
        hub().RefreshButtons(false);
    }

    // Static and handed the root, so a test that builds a plain TestGame can empty its bees too,
    // without a BeeScreen around it.
    static void Quiet(DataManager& root) {
        BeeDatas& bees = root.beeDatas;
        bees.equipedBeeIds = std::vector<int>{0, 0, 0};
        bees.beeSummonedDatas.clear();
        // Both the flag and the time are needed. The flag takes away an acorn bee that is already
        // due, and the far-off time keeps the wait from running out while a test advances the
        // clock.
        bees.isBeeWithOakAvailable = false;
        bees.timeToSummonBeeWithOak = DateTime::MaxValue();
    }

    BeeSpawnerController& spawner() { return *BeeSpawnerController::Instance(); }
    BeeDatas& bees() { return state().beeDatas; }

    // Adds the saved record, not a view. The spawner makes the view as the game runs, so a test
    // advances the game before it looks for "Bee" plus this id.
    void Summoned(int id, std::vector<ItemType> bonusTypes, int slotIndex = 0) {
        bees().beeSummonedDatas.push_back({id, 1, slotIndex, std::move(bonusTypes)});
    }
    static std::string BeePath(int id) { return "BeeSpawnerController/Bee" + std::to_string(id); }
    // A node that is being destroyed counts as gone, so a null result means the bee has left even
    // if its node can still be found by name.
    BeeController* View(const std::string& name) {
        Node* node = game.engine().Find("BeeSpawnerController/" + name);
        return node && !node->IsDestroying() ? node->GetComponent<BeeController>() : nullptr;
    }
    // Narrower than View: a bee can have a view whose body is inactive, as it is after
    // HideAllBeeRenderer, and then View finds it while this returns false.
    bool Shown(const std::string& name) {
        BeeController* view = View(name);
        return view && view->body->activeInHierarchy();
    }
    int ShownBees() {
        int shown = 0;
        for (auto& view : spawner().beeControllers) shown += view && view->body->activeInHierarchy();
        return shown;
    }
    // Needs the mission list to exist, which CatchBeeMission sees to. Progress is summed over the
    // CatchBee missions, so a catch counted in two places would show.
    int CatchBeeProgress() {
        int progress = 0;
        for (auto& mission : *state().missionData->missions)
            if (mission.type == MissionType::CatchBee) progress += mission.currentValue;
        return progress;
    }
    // Today's missions: catch five bees.
    void CatchBeeMission() {
        // A target of five leaves room above one catch. Progress stops at the target, so with a
        // target of one a catch counted twice would still read 1.
        MissionDetail catchFive;
        catchFive.type = MissionType::CatchBee;
        catchFive.valueTarget = 5;
        catchFive.reward = {ItemType::Bean, 10};
        state().missionData->missions = std::vector<MissionDetail>{catchFive};
        // A check made while the test runs finds the clock earlier than this reset time and keeps
        // the list instead of drawing another.
        state().missionData->timeReset = DateTime::MaxValue();
    }
};

}  // namespace

TEST(BeeSpawner, ATappedBeeFallsAndGivesOneBonusHoweverOftenItIsTapped) {
    BeeScreen screen;
    screen.Summoned(901, {ItemType::Bean});
    screen.game.Advance(2);
    ASSERT_TRUE(screen.Shown("Bee901"));
    // Read after the bee has appeared and before the tap, so the difference at the end is what the
    // catch paid.
    const int beans = screen.state().bean;
    screen.CatchBeeMission();

    ASSERT_TRUE(screen.game.Tap(BeeScreen::BeePath(901) + "/body/icon1"));
    EXPECT_EQ(screen.View("Bee901")->state, BeeController::kFalling);
    // The record stays while the bee falls; a second tap during the fall does nothing more.
    EXPECT_EQ(screen.bees().beeSummonedDatas.size(), 1u);
    // The result is not asserted, since it does not matter whether this tap hits anything. What
    // counts is that beans and mission progress go up by one in the end, not two.
    screen.game.Tap(BeeScreen::BeePath(901) + "/body/icon1");
    screen.game.Advance(3);

    EXPECT_EQ(screen.View("Bee901"), nullptr);
    EXPECT_TRUE(screen.bees().beeSummonedDatas.empty());
    EXPECT_EQ(screen.state().bean, beans + 1);
    EXPECT_TRUE(screen.spawner().beeControllers.empty());
    // The anchor must be given back with the bee, or it would stay taken for bees that come later.
    EXPECT_TRUE(screen.spawner().usedBeePositions.empty());
    EXPECT_EQ(screen.CatchBeeProgress(), 1);
    EXPECT_EQ(screen.Text("MainUIController/txtBean"), std::to_string(beans + 1));
}

// An edited save with thousands of summoned bees: no more fly than the slots could ever summon, and
// the rest wait in the state, each taking the place of a bee that is caught.
TEST(BeeSpawner, NoMoreBeesFlyThanTheSlotsCanSummon) {
    BeeScreen screen;
    for (int id = 1; id <= 2000; ++id) screen.Summoned(1000 + id, {ItemType::Bean}, id % 3);
    const size_t most = static_cast<size_t>(GameInformation::Instance()->beeInfos.maxBee) * BeeDatas::kSlotCount;
    screen.game.Advance(30);
    EXPECT_EQ(screen.spawner().beeControllers.size(), most);
    ASSERT_TRUE(screen.game.Tap(BeeScreen::BeePath(1001) + "/body/icon1"));
    screen.game.Advance(30);
    EXPECT_EQ(screen.bees().beeSummonedDatas.size(), 1999u);
    EXPECT_EQ(screen.spawner().beeControllers.size(), most);
    EXPECT_NE(screen.View("Bee" + std::to_string(1000 + static_cast<int>(most) + 1)), nullptr) << "the next one flies";
}

// PickBonusTypeAt walks the entries in order, adding up weights, and takes the first whose running
// total reaches r. For bean then water, the bean covers 0 to 1 and the water what lies above 1 up
// to 6. An r right on a boundary belongs to the earlier entry, which is why 1.0 and 1.01 are both
// tried. Bean, heart, heart adds up to 11: the first heart ends at 6, so 10.5 lands in the second.
TEST(BeeSpawner, ABeanEntryWeighsOneAndAnyOtherFive) {
    const std::vector<ItemType> beanWater = {ItemType::Bean, ItemType::Water};
    struct Case {
        std::vector<ItemType> types;
        float r;
        ItemType expected;
    };
    const std::vector<Case> cases = {
        {beanWater, 0.0f, ItemType::Bean},  {beanWater, 1.0f, ItemType::Bean},
        {beanWater, 1.01f, ItemType::Water}, {beanWater, 6.0f, ItemType::Water},
        {{ItemType::Water, ItemType::Bean}, 5.0f, ItemType::Water},
        {{ItemType::Water, ItemType::Bean}, 5.01f, ItemType::Bean},
        // Each entry is its own candidate: a type listed twice has twice the chance.
        {{ItemType::Bean, ItemType::Heart, ItemType::Heart}, 10.5f, ItemType::Heart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(BeeSpawnerController::PickBonusTypeAt(c.types, c.r), c.expected);
    }

    // A seeded run of draws lands near one bean in six.
    Random random(11);
    int beans = 0;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) beans += BeeSpawnerController::PickBonusType(beanWater, random) == ItemType::Bean;
    // The expected count is 1000 with a standard deviation of about 29, so 120 allows some four
    // deviations. The fixed seed makes the result the same on each run.
    EXPECT_NEAR(beans, draws / 6, 120);
}

TEST(BeeSpawner, AHeartBeeWhileThePlantCannotBeWateredOnlyRefreshesTheHeartBar) {
    BeeScreen screen;
    // A final form that is full: no watering can help it now.
    const PlantInfo* final = nullptr;
    for (auto& form : GameInformation::Instance()->plantInfos.plantInfos)
        if (form.nextEvolutionForms.empty()) final = &form;
    ASSERT_NE(final, nullptr);
    screen.state().plantData.plantId = final->id;
    // The state is written directly, so nothing redraws the bar. That the full text is hidden now
    // and visible at the end shows that catching the bee did the refresh.
    screen.state().plantData.heart = static_cast<float>(screen.state().MaxHeart());
    ASSERT_FALSE(screen.state().canWatering());
    ASSERT_FALSE(screen.Visible("MainUIController/txtFullOnHeartBar"));  // the bar still shows the seed

    screen.Summoned(902, {ItemType::Heart});
    screen.game.Advance(2);
    // Taken after the two seconds have passed, so that a change in hearts during the wait is not
    // blamed on the bee.
    const float hearts = screen.state().plantData.heart;
    ASSERT_TRUE(screen.game.Tap(BeeScreen::BeePath(902) + "/body/icon1"));
    screen.game.Advance(4);  // the fall, then the heart's flight

    EXPECT_EQ(screen.state().plantData.heart, hearts);
    EXPECT_TRUE(screen.Visible("MainUIController/txtFullOnHeartBar"));
    EXPECT_TRUE(screen.bees().beeSummonedDatas.empty());
}

TEST(BeeSpawner, SavedBeesReappearHalfASecondApartAtTheirOwnAnchorsWhenTheMainScreenIsBuiltAgain) {
    TempFolder folder;
    {
        // The inner block ends the first game before a second opens on the same folder. The save
        // has to happen inside it, while that game's state is still there.
        TestGame::Options options;
        options.dataDir = folder.path();
        TestGame first(options);
        BeeScreen::Quiet(first.state());
        for (int id = 1; id <= 4; ++id)
            first.state().beeDatas.beeSummonedDatas.push_back({id, id, 0, {ItemType::Water}});
        ASSERT_TRUE(DataManager::Save());
    }
    TestGame::Options options;
    options.dataDir = folder.path();
    // A plain TestGame, not a BeeScreen, whose constructor would clear the bees just loaded from
    // the save.
    TestGame game(options);
    auto* spawner = BeeSpawnerController::Instance();
    ASSERT_NE(spawner, nullptr);

    // Step frame by frame and note when each bee is first shown.
    std::vector<double> shownAt;
    double t = 0;
    // Stops after five seconds of game time, so a bee that never appears fails the size check
    // below instead of looping for ever.
    for (int frame = 0; frame < 60 * 5 && shownAt.size() < 4; ++frame) {
        game.Frames(1);
        t += 1.0 / 60;
        // Bees first seen in the same frame get the same time, so two appearing together leave a
        // gap of 0 and fail the half-second check.
        int shown = 0;
        for (auto& view : spawner->beeControllers) shown += view && view->body->activeInHierarchy();
        while (static_cast<int>(shownAt.size()) < shown) shownAt.push_back(t);
    }
    ASSERT_EQ(shownAt.size(), 4u);
    // Times are only noted at frame ends, so a gap can be off by a frame. The tolerance is a frame
    // and a half, 0.025 s.
    for (size_t i = 1; i < shownAt.size(); ++i) EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 0.5, 1.5 / 60);

    std::set<Node*> anchors;
    std::set<int> ids;
    for (auto& view : spawner->beeControllers) {
        // Anchors are compared by node, so two bees sharing one would leave fewer than four in the
        // set.
        anchors.insert(view->transformMovedAround.get());
        ids.insert(view->data->autoGeneratedId);
    }
    EXPECT_EQ(anchors.size(), 4u);
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(spawner->usedBeePositions.size(), 4u);
}

TEST(BeeSpawner, HiddenBeesCannotBeTappedAndNewOnesWaitUntilTheBeesAreShownAgain) {
    BeeScreen screen;
    screen.Summoned(903, {ItemType::Bean});
    screen.game.Advance(2);
    ASSERT_TRUE(screen.Shown("Bee903"));

    screen.spawner().HideAllBeeRenderer();
    EXPECT_FALSE(screen.Shown("Bee903"));
    // The slot still summons while hidden; its bee gets no view yet.
    screen.bees().equipedBeeIds = std::vector<int>{screen.bees().beeDatas[0].autoGeneratedId, 0, 0};
    // Setting the slot's time to the present makes its bee due at once, within the five seconds
    // that follow.
    screen.bees().timeToSummonBee1 = screen.game.session().virtualClock()->DeviceNow();
    screen.game.Advance(5);
    EXPECT_EQ(screen.bees().beeSummonedDatas.size(), 2u);
    EXPECT_EQ(screen.spawner().beeControllers.size(), 1u);
    EXPECT_EQ(screen.ShownBees(), 0);
    const int beans = screen.state().bean;
    // Presses where the hidden bee is. Its view still exists, so its state can show that the press
    // did not start a fall.
    screen.game.PointerDown(screen.View("Bee903")->node().position().xy());
    screen.game.PointerUp(screen.View("Bee903")->node().position().xy());
    EXPECT_EQ(screen.View("Bee903")->state, BeeController::kFlying);

    // The slots are emptied before the bees return so that no third one is summoned. The two
    // expected are the bee that was hidden and the one summoned meanwhile.
    screen.bees().equipedBeeIds = std::vector<int>{0, 0, 0};
    screen.spawner().ShowAllBeeRenderner();
    screen.game.Advance(3);
    EXPECT_EQ(screen.ShownBees(), 2);
    EXPECT_EQ(screen.state().bean, beans);
}

TEST(BeeSpawner, TheAcornBeeFlownOffWithoutATapIsLostAndTheWaitStartsAgain) {
    BeeScreen screen;
    screen.bees().isBeeWithOakAvailable = true;
    screen.game.Advance(2);
    ASSERT_TRUE(screen.Shown("BeeWithOak"));
    Node* held = screen.View("BeeWithOak")->body->Find("imgAcorn");
    ASSERT_TRUE(held && held->activeInHierarchy()) << "the acorn bee carries its acorn";
    EXPECT_FALSE(screen.View("BeeWithOak")->icon2->node().activeInHierarchy()) << "one acorn: no badge of one beside it";
    EXPECT_EQ(held->GetComponent<SpriteView>()->sprite.name,
              GameInformation::Instance()->acornInfos.Find(AcornType::Common)->iconOnMainScreen);
    // Its trail: sparkles left behind where it flew, not following it.
    ParticleEmitter* trail = screen.View("BeeWithOak")->effectSparkle.get();
    ASSERT_TRUE(trail && trail->node().activeInHierarchy());
    EXPECT_GT(trail->particleCount(), 10);
    auto before = screen.state().acornStoreData.slot1.status;

    screen.game.Advance(120);  // the whole path, slowly
    EXPECT_EQ(screen.View("BeeWithOak"), nullptr);
    EXPECT_FALSE(screen.bees().isBeeWithOakAvailable);
    const int wait = GameInformation::Instance()->beeInfos.timeToSummonBeeWithOak;
    const double left = (screen.bees().timeToSummonBeeWithOak - screen.game.session().virtualClock()->DeviceNow()).TotalSeconds();
    EXPECT_GT(left, wait - 120);
    EXPECT_LE(left, wait);
    EXPECT_EQ(screen.state().acornStoreData.slot1.status, before);
}

TEST(BeeSpawner, TheCaughtAcornBeeGivesAnAcornOrATemporaryOneWhenEverySlotIsBusy) {
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "every open slot busy" : "a free slot");
        BeeScreen screen;
        // The main scene's detail popup, hidden until the catch shows it.
        auto& popup = *PopupAcornDetailController::Create(screen.game.engine());
        ASSERT_FALSE(popup.isShown());
        AcornStoreData& store = screen.state().acornStoreData;
        // Filling slot1 is enough to leave no room: the other three are still Empty at the end,
        // yet the caught acorn does not go into them. The hour left on it keeps it from finishing
        // while the test runs.
        if (busy) {
            store.slot1.status = AcornStatus::Hatching;
            store.slot1.acorn = AcornType::Golden;
            store.slot1.endTime = screen.UnbiasedNow().AddSeconds(3600);
        }
        screen.bees().isBeeWithOakAvailable = true;
        screen.game.Advance(3);
        ASSERT_TRUE(screen.Shown("BeeWithOak"));
        ASSERT_TRUE(screen.game.Tap("BeeSpawnerController/BeeWithOak/body/icon1"));
        screen.game.Advance(3);

        EXPECT_EQ(screen.View("BeeWithOak"), nullptr);
        EXPECT_FALSE(screen.bees().isBeeWithOakAvailable);
        EXPECT_FALSE(screen.spawner().beeWithOakController);
        if (busy) {
            // Nothing stored: the slot keeps its own acorn and the caught one lives in the popup alone.
            EXPECT_EQ(store.slot1.acorn, AcornType::Golden);
            EXPECT_EQ(store.slot1.status, AcornStatus::Hatching);
            for (int i = 1; i < 4; ++i) EXPECT_EQ(store.slots()[i]->status, AcornStatus::Empty);
        } else {
            EXPECT_EQ(store.slot1.status, AcornStatus::Hatching);
            EXPECT_TRUE(screen.Visible("MainUIController/AcornController1/content/imgAcorn"));
        }
        // The popup must report changes to the hub in both cases, so that the hub redraws its
        // acorns when the status changes there.
        EXPECT_TRUE(popup.onStatusChanged == Bind(&screen.hub(), &MainUIController::RefreshAcorn));
        // The popup shows the caught acorn hatching, in the slot or on its own.
        EXPECT_TRUE(popup.isShown());
        EXPECT_EQ(popup.isTemporaryAcorn, busy);
        ASSERT_NE(popup.data(), nullptr);
        EXPECT_EQ(popup.data()->status, AcornStatus::Hatching);
        // Compares addresses, not contents. With a free slot the popup works on the stored acorn
        // itself, so a change made through it reaches the saved state.
        EXPECT_EQ(popup.data() == &store.slot1, !busy) << "a temporary acorn is the popup's own copy";
    }
}

// The hub's buttons take a tap before anything in the world, so none may lie where a bee hovers: a
// finger on a bee, wherever its hover takes it about its anchor, reaches the bee.
TEST(BeeSpawner, NoButtonOfTheHubCoversAHoveringBee) {
    BeeScreen screen;
    BeeSpawnerController& spawner = screen.spawner();
    const Camera& camera = screen.game.engine().Get<Camera>();
    const EventSystem& events = screen.game.engine().Get<EventSystem>();
    // The hover is measured in the spawner's local units, so its scale turns it into a world
    // distance. The nine offsets below are the centre, corners and edge middles of a square
    // reaching this far each way.
    const float reach = 1.0f * spawner.node().localScale().x;  // the hover's centre and its wander
    for (size_t i = 0; i < spawner.beePositions.size(); ++i)
        for (Vec2 off : {Vec2{-reach, -reach}, Vec2{0, -reach}, Vec2{reach, -reach}, Vec2{-reach, 0}, Vec2{0, 0},
                         Vec2{reach, 0}, Vec2{-reach, reach}, Vec2{0, reach}, Vec2{reach, reach}}) {
            const Vec3 anchor = spawner.beePositions[i]->position();
            // Anchors are world positions while IsPointerOverUI takes a screen point, so the
            // offset is added in the world first and the sum is then converted.
            const Vec2 screenPoint = camera.WorldToScreenPoint({anchor.x + off.x, anchor.y + off.y});
            EXPECT_FALSE(events.IsPointerOverUI(screenPoint))
                << "anchor " << i << " at " << anchor.x + off.x << "," << anchor.y + off.y << " lies under the hub";
        }
}

// A new game lights the gift, oak and mini-games badges down the left of the window. The acorn bee's
// whole flight (either drop of its path) and every hovering bee keep clear of them, so a tap on a bee
// never lands on a badge and no bee hides behind one.
TEST(BeeSpawner, TheAcornBeeAndTheBeesAnchorsKeepClearOfTheLitBadges) {
    for (uint64_t seed : {7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(seed);
        TestGame::Options options;
        options.seed = seed;
        MainScreen screen(options);
        std::vector<Rect> badges;  // screen pixels, origin lower-left
        for (const char* badge : {"btnMissionAvailable", "btnDailyGiftAvailable", "btnRandomOakAvailable", "btnMiniGameAvailable"})
            if (auto found = screen.game.Find(std::string("MainUIController/") + badge); found && found->visible)
                badges.push_back(found->screen);
        ASSERT_GE(badges.size(), 3u) << "a new game lights its badges";

        const float pixelsPerUnit = screen.game.engine().Get<RenderSystem>().WorldToPixels().a;
        // A round of `radius` world units at world `at` against every badge.
        auto clear = [&](Vec2 at, float radius) {
            const Vec2 camera = screen.game.engine().Get<Camera>().WorldToScreenPoint(at);
            const float r = radius * pixelsPerUnit;
            for (const Rect& b : badges) {
                const float dx = std::max({b.x - camera.x, 0.0f, camera.x - (b.x + b.w)});
                const float dy = std::max({b.y - camera.y, 0.0f, camera.y - (b.y + b.h)});
                if (dx * dx + dy * dy < r * r) return false;
            }
            return true;
        };

        BeeSpawnerController& spawner = *BeeSpawnerController::Instance();
        const float spawnerScale = spawner.node().LocalToWorld().Scale().x;
        // A hovering bee strays up to its reach from its anchor; its picture is 1.6 units across.
        if (seed == 7)
            for (auto& anchor : spawner.beePositions) {
                SCOPED_TRACE(anchor->name());
                const Vec2 at = anchor->position().xy();
                const float reach = BeeSpawnerControllerSettings::kHoverReach * spawnerScale;
                bool free = true;
                for (float dx : {-reach, 0.0f, reach})
                    for (float dy : {-reach, 0.0f, reach}) free = free && clear({at.x + dx, at.y + dy}, 0.8f * spawnerScale);
                EXPECT_TRUE(free);
            }

        screen.state().beeDatas.isBeeWithOakAvailable = true;
        screen.game.Advance(1.1);
        Node* bee = screen.game.engine().Find("BeeSpawnerController/BeeWithOak/body");
        ASSERT_TRUE(bee);
        const float tapRadius = 0.95f * bee->LocalToWorld().Scale().x;
        int frames = 0, touching = 0;
        while (screen.game.engine().Find("BeeSpawnerController/BeeWithOak/body") && frames < 60 * 90) {
            const Vec2 at = bee->position().xy();
            Node* acorn = bee->Find("imgAcorn");
            touching += !clear(at, tapRadius) || (acorn && !clear(acorn->position().xy(), 0.3f * spawnerScale * 1.25f));
            screen.game.Frames(5);
            frames += 5;
        }
        EXPECT_GT(frames, 60 * 10) << "it flew its path";
        EXPECT_EQ(touching, 0) << "frames (of five) in which the acorn bee overlaps a badge";
    }
}
