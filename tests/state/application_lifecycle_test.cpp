/*
 * Drives an application from start to quit on a test engine: services built over several frames,
 * pausing and resuming, timed saves, reminders and the developer operations. An ApplicationManager
 * on a node reacts to the engine's ticks, pause and quit calls and works on the one shared
 * DataManager, which the tests change directly. Saves are judged by counting "Save time = " lines
 * in the log and by decoding the save file. The temporary folder plays the disk, so a second game
 * on the same folder is a new start that reads what the first one wrote.
 */
#include <gtest/gtest.h>

#include "bees/bee_state.h"
#include "fashion/fashion_state.h"
#include "harness/state_test_game.h"
#include "oaks/acorn_state.h"
#include "plants/plant_state.h"
#include "platform/node.h"
#include "platform/services/local_notifications.h"
#include "platform/services/preference_store.h"
#include "state/application_manager.h"
#include "state/data_manager.h"
#include "state/game_scenes.h"
#include "state/save_game_simple_encoder.h"

using namespace mossle;

namespace {

// The node owns the manager, so the returned reference is good only as long as that node lives.
ApplicationManager& StartManager(StateTestGame& game) {
    return game.engine.CreateNode(Layer::World, "ApplicationManager").AddComponent<ApplicationManager>();
}

void Play(StateTestGame& game, double seconds, float step = 0.5f) {
    for (double t = 0; t < seconds - 1e-9; t += step) game.engine.Tick(step);
}

// Reads the file and not the live state, so it shows what would survive a restart. The decoded
// result is dereferenced unchecked: a readable save must already exist.
int SavedBean(StateTestGame& game) {
    return DataManager::LoadSaveBytes(game.Read("PlayerInfo.dat"), kDefaultEncodePassword)->bean;
}

}  // namespace

TEST(StartUp, ServicesComeOnePerFrameAndThePlayScreenOpensAfterTheLast) {
    TempFolder folder;
    StateTestGame game(folder.path());
    std::vector<int> createdAtFrame;
    auto record = [&](Engine& e) { createdAtFrame.push_back(e.time().frameCount); };
    bool playScreenBuilt = false;
    // Of the five entries one is empty and one is the manager, which leaves three calls of record
    // to expect. The last argument stands in for building the play screen.
    RegisterGameScenes(game.engine, {{record, {}, record, ApplicationManagerTemplate(), record},
                                     [&](Engine&) { playScreenBuilt = true; }});
    game.engine.LoadScene(kSplashScreenBuildIndex);
    // The limit of eight frames makes a start-up that never finishes fail instead of looping for
    // ever.
    for (int frame = 1; frame <= 8 && !playScreenBuilt; ++frame) {
        game.engine.Tick(1.0f / 60);
        if (playScreenBuilt) {
            // Checked in the very frame the play screen appears, so a screen built before the last
            // service would be caught.
            EXPECT_EQ(createdAtFrame.size(), 3u);
        }
    }
    EXPECT_EQ(createdAtFrame, (std::vector<int>{0, 1, 3}));  // the manager took frame 2; the empty entry none
    EXPECT_TRUE(playScreenBuilt);
    EXPECT_EQ(game.engine.activeSceneName(), "PlayScreen");
    EXPECT_TRUE(AutoLoadSingleTonObjects::isInitialized());
    // The services outlived the splash scene, and the manager loaded the state on its way.
    EXPECT_EQ(ApplicationManager::instance(), game.engine.Find("ApplicationManager")->GetComponent<ApplicationManager>());
    EXPECT_TRUE(DataManager::HasInstance());
    EXPECT_TRUE(game.engine.runInBackground);
}

TEST(StartUp, ASecondManagerDestroysItself) {
    TempFolder folder;
    StateTestGame game(folder.path());
    ApplicationManager& first = StartManager(game);
    game.engine.CreateNode(Layer::World, "Second").AddComponent<ApplicationManager>();
    // The tick lets the second manager run and remove itself. Its whole node must go, not just the
    // component, and the first manager must stay the instance.
    game.engine.Tick(0.1f);
    EXPECT_EQ(game.engine.Find("Second"), nullptr);
    EXPECT_EQ(ApplicationManager::instance(), &first);
}

TEST(Notifications, LeadTimesCloserThanTenMinutesAreDropped) {
    TempFolder folder;
    StateTestGame game(folder.path());
    ApplicationManager& manager = StartManager(game);
    struct Case {
        int64_t first, second;
        size_t recorded;
    } cases[] = {{1000, 1500, 1}, {1000, 1600, 2}, {1600, 1000, 2}, {1000, 1000, 1}, {1000, 1599, 1}};
    // Only the distance between the two times counts, in either order. Gaps of 0, 500 and 599
    // seconds leave one entry, while 600 is just enough for two, also when the earlier time comes
    // second.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        manager.scheduledTimeLefts.clear();
        manager.ScheduleNotification("t", "d", c.first);
        manager.ScheduleNotification("t", "d", c.second);
        EXPECT_EQ(manager.scheduledTimeLefts.size(), c.recorded);
    }
    DataManager::Instance().androidLocalNotificationIds = {4, 5};
    // Scheduling starts over: the lead times left by the loop and the ids kept in the state must
    // both be gone afterwards.
    manager.ScheduleNotifications();
    EXPECT_TRUE(manager.scheduledTimeLefts.empty());
    EXPECT_TRUE(DataManager::Instance().androidLocalNotificationIds.empty());
}

namespace {

// Notes the title of each reminder and reports it as posted. The list belongs to the test and is
// held by reference, so it must still exist whenever Post is called.
class TitlePoster final : public NotificationPoster {
public:
    explicit TitlePoster(std::vector<std::string>& shown) : shown_(shown) {}
    bool Post(const std::string& title, const std::string&) override {
        shown_.push_back(title);
        return true;
    }

private:
    std::vector<std::string>& shown_;
};

}  // namespace

TEST(Notifications, TheBackgroundRemindsOfFullWaterAndHatchedAcornsWhenTheSwitchIsOn) {
    TempFolder folder;
    StateTestGame game(folder.path(), false, /*shippedContent=*/true);
    std::vector<std::string> shown;
    double now = 0;
    // The reminders take their time from this variable, so the test decides when one comes due and
    // the length of a Tick does not matter.
    auto& notifications = game.engine.Add<LocalNotifications>(std::make_unique<TitlePoster>(shown), &game.engine.log(),
                                                              [&now] { return now; });
    ApplicationManager& manager = StartManager(game);
    DataManager& state = DataManager::Instance();
    const int perUnit = state.waterData.timeFor1Water();
    state.waterData.water = state.waterData.maxWater() - 3;
    state.waterData.timeToRegainWater = StateTestNow().AddSeconds(perUnit / 2);
    AcornSlotData& slot = *state.acornStoreData.slots()[0];
    slot.isUnlocked = true;
    slot.status = AcornStatus::Hatching;
    slot.endTime = StateTestNow().AddSeconds(5000);
    // Three units are missing: the first arrives after half a unit's time and the other two take a
    // full one each. With 100 seconds a unit that is 50 + 200 = 250. The half is divided in
    // integers here as above, so the two agree exactly.
    const int64_t waterLead = perUnit / 2 + 2 * perUnit;

    game.engine.SendApplicationPause(true);
    ASSERT_EQ(notifications.scheduled().size(), 2u);
    EXPECT_EQ(notifications.scheduled()[0].title, "Notification/WaterFullTitle");
    EXPECT_EQ(notifications.scheduled()[0].secondsFromNow, waterLead);
    EXPECT_EQ(notifications.scheduled()[1].title, "Notification/AcornHatchedTitle");
    EXPECT_EQ(notifications.scheduled()[1].secondsFromNow, 5000);
    // Shown as each comes due while the game stays in the background.
    now = double(waterLead);
    game.engine.Tick(0.1f);
    // The acorn must still be waiting, since its 5000 seconds are not over yet.
    EXPECT_EQ(shown, std::vector<std::string>{"Notification/WaterFullTitle"});

    game.engine.SendApplicationPause(false);  // back: the acorn's reminder is cancelled
    EXPECT_TRUE(notifications.scheduled().empty());
    // This is past the acorn's 5000 seconds, so a reminder that had survived the return would be
    // shown by the next tick.
    now = 6000;
    game.engine.Tick(0.1f);
    EXPECT_EQ(shown.size(), 1u);

    state.isNotificationEnabled = false;  // the player's switch off: nothing is scheduled
    game.engine.SendApplicationPause(true);
    EXPECT_TRUE(notifications.scheduled().empty());
    EXPECT_TRUE(manager.scheduledTimeLefts.empty());
}

TEST(Lifecycle, GoingToTheBackgroundTwiceSavesOnce) {
    TempFolder folder;
    StateTestGame game(folder.path());
    ApplicationManager& manager = StartManager(game);
    auto& prefs = game.engine.Add<PreferenceStore>(game.files(), game.engine.log());
    // Neither Save nor Flush is called here, so getting this key into the file is left to the
    // pause.
    prefs.SetInt("flushes", 1);
    // Starting up may already have logged saves, so later counts are compared with this one and
    // not with zero.
    const int savesAtStart = game.CountLog("Save time = ");
    manager.scheduledTimeLefts = {3600};

    DataManager::Instance().bean = 42;
    game.engine.SendApplicationPause(true);
    EXPECT_EQ(SavedBean(game), 42);  // on disk before the call returns
    DataManager::Instance().bean = 43;
    // The game is already paused, so this call must do nothing: the 43 beans stay unsaved until
    // the game has come back and is paused again, which makes the second save.
    game.engine.SendApplicationPause(true);
    EXPECT_EQ(game.CountLog("Save time = "), savesAtStart + 1);
    EXPECT_NE(game.Read(PreferenceStore::kFileName).find("flushes"), std::string::npos);  // flushed with the save
    EXPECT_TRUE(manager.paused);
    EXPECT_TRUE(manager.scheduledTimeLefts.empty());

    // Coming back must clear the stored ids, just as going away cleared the lead times.
    DataManager::Instance().androidLocalNotificationIds = {9};
    game.engine.SendApplicationPause(false);
    EXPECT_FALSE(manager.paused);
    EXPECT_TRUE(DataManager::Instance().androidLocalNotificationIds.empty());
    game.engine.SendApplicationPause(true);
    EXPECT_EQ(game.CountLog("Save time = "), savesAtStart + 2);
    EXPECT_EQ(SavedBean(game), 43);
}

TEST(Lifecycle, QuittingBeforeTheFirstMinuteSavesAtQuitOnly) {
    TempFolder folder;
    StateTestGame game(folder.path());
    StartManager(game);
    const int savesAtStart = game.CountLog("Save time = ");
    DataManager::Instance().bean = 7;
    // Ten seconds stay short of the one-minute save, which leaves quitting as the only reason to
    // write. The file is read straight afterwards, so that save has to be finished when the call
    // returns.
    Play(game, 10);
    EXPECT_EQ(game.CountLog("Save time = "), savesAtStart);
    game.engine.SendApplicationQuit();
    EXPECT_EQ(game.CountLog("Save time = "), savesAtStart + 1);
    EXPECT_EQ(SavedBean(game), 7);
}

TEST(Lifecycle, EveryMinuteTheStateIsSavedAsItWasWhenTheSaveBegan) {
    TempFolder folder;
    StateTestGame game(folder.path());
    StartManager(game);
    const int savesAtStart = game.CountLog("Save time = ");
    DataManager::Instance().bean = 60;
    Play(game, 59.5);
    EXPECT_EQ(game.CountLog("Save time = "), savesAtStart);
    // This single tick completes the minute and begins the save. The bean count is changed before
    // waiting for it, so finding 60 in the file proves the save worked on a snapshot.
    Play(game, 0.5);
    DataManager::Instance().bean = 61;  // changes after the snapshot wait for the next save
    // The timed save may still be under way when the tick returns, so the wait has to come before
    // the log is counted and the file is read.
    ASSERT_TRUE(DataManager::WaitForSaves());
    EXPECT_EQ(game.CountLog("Save time = "), savesAtStart + 1);
    EXPECT_EQ(SavedBean(game), 60);
    Play(game, 60);
    DataManager::WaitForSaves();
    EXPECT_EQ(SavedBean(game), 61);
}

TEST(DeveloperPanel, OperationsAreListedAndDoWhatTheySay) {
    TempFolder folder;
    {
        StateTestGame game(folder.path());
        ApplicationManager& manager = StartManager(game);
        auto operations = DeveloperOperations(manager);
        // Returns at the first operation with the given name, so FAIL is reached only when none
        // matches. It leaves just the lambda, and the test goes on.
        auto run = [&](const std::string& name) {
            for (auto& op : operations)
                if (op.name == name) return op.run();
            FAIL() << name << " is missing";
        };
        run("CheatGoldDiamond");
        EXPECT_EQ(DataManager::Instance().bean, 99999999);
        EXPECT_EQ(DataManager::Instance().goldFish, 99999999);
        // The scale goes from 1 to 2 to 4, and halving it once brings it back to 2.
        run("DoubleTimeScale");
        run("DoubleTimeScale");
        EXPECT_EQ(game.engine.time().timeScale, 4.0f);
        run("ReduceTimeScaleByHalf");
        EXPECT_EQ(game.engine.time().timeScale, 2.0f);
        run("DeleteFashionPotData");
        EXPECT_FALSE(DataManager::Instance().fashionPotDatas->fashionPotDatas.has_value());
        // Quitting saves the state with its pot data removed, so the next start has to cope with a
        // save that lacks it.
        game.engine.SendApplicationQuit();
    }
    StateTestGame game(folder.path());
    EXPECT_EQ(DataManager::Instance().fashionPotDatas->items().size(), 1u);  // rebuilt at the next start
    EXPECT_EQ(DataManager::Instance().bean, 99999999);
}

TEST(DeveloperPanel, RandomItemsComeInTensWithTheirRanks) {
    TempFolder folder;
    StateTestGame game(folder.path(), false, /*shippedContent=*/true);
    ApplicationManager& manager = StartManager(game);
    DataManager& root = DataManager::Instance();
    // Sizes are taken first because the starting state may already own some of these items.
    const size_t bees = root.beeDatas.beeDatas.size();
    const size_t skins = root.fashionSkinDatas->items().size();
    const size_t pots = root.fashionPotDatas->items().size();
    manager.Random10Bees();
    manager.Random10Skin();
    manager.Random10Pots();
    manager.Random10Hat();
    manager.Random10Tail();
    EXPECT_EQ(root.beeDatas.beeDatas.size(), bees + 10);
    ASSERT_EQ(root.fashionSkinDatas->items().size(), skins + 10);
    // Starts at the old size, so only the ten new skins are held to the rank limit.
    for (size_t i = skins; i < skins + 10; ++i) EXPECT_LE(root.fashionSkinDatas->items()[i].rarity, RandomOakRarity::B);
    EXPECT_EQ(root.fashionPotDatas->items().size(), pots + 10);
    // These two are absolute counts: ten new items each mean that the garden began with no hat and
    // with one tail.
    EXPECT_EQ(root.fashionHatDatas->items().size(), 10u);
    EXPECT_EQ(root.fashionTailDatas->items().size(), 11u);
}
