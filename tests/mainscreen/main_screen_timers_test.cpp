/*
 * Checks what the main screen does as time passes: the sky and music of day and night, the new-day
 * reset, the water and acorn countdowns, the badges and Zez's offers. A test writes the saved
 * state directly, with due times relative to screen.UnbiasedNow(), then advances the game and
 * reads the state and the nodes. Where the hub's periodic checks are under test, the wait is a
 * little longer than their period, about 10 s for the clock and badges and 5 s for Zez's offer,
 * and no Refresh method is called after the change. Elsewhere the hub is told to redraw so that
 * the result can be read at once.
 */
#include <gtest/gtest.h>

#include "bees/bee_state.h"
#include "main_screen_fixture.h"
#include "kit/popup_notice.h"
#include "minigames/minigame_state.h"
#include "oaks/acorn_controller.h"
#include "oaks/random_oak_info.h"
#include "plants/plant_state.h"
#include "platform/audio/audio_system.h"

using namespace mossle;

// Every time is at half past, so both border hours count in full: 06:30 is still night, 07:30 is
// day and 18:30 is night again.
TEST(DayAndNight, NightRunsFrom18To6Inclusive) {
    struct Case {
        int hour;
        DayNight period;
    };
    for (Case c : {Case{0, DayNight::Night}, {6, DayNight::Night}, {7, DayNight::Day}, {17, DayNight::Day},
                   {18, DayNight::Night}, {23, DayNight::Night}}) {
        SCOPED_TRACE(c.hour);
        EXPECT_EQ(MainUIController::DayNightAt(DateTime::FromParts(2026, 6, 1, c.hour, 30).value()), c.period);
    }
}

TEST(DayAndNight, Crossing18CrossFadesToTheNightSkyAndMusicWithinTenSeconds) {
    MainScreen screen;
    screen.state().potDatas.curremtPotId = WaterPot::Grass;
    // Five seconds before the border, so 18:00 passes during the first advance below.
    screen.SetUnbiasedTimeOfDay(17, 59, 55);
    screen.HideAndShowHub();
    // The clock was moved after the screen was built, so sky and music are redrawn here to make
    // sure that the day is really on before the border.
    screen.hub().RefreshBackground();
    screen.hub().RefreshMusic();
    auto& audio = screen.game.engine().Get<AudioSystem>();
    EXPECT_TRUE(audio.IsMusicPlaying("BGMusicDay"));
    EXPECT_TRUE(screen.Visible("sun"));

    // The clock now stands a little past 18:00:05, and one ten-second check has had time to notice
    // the night.
    screen.game.Advance(10.2);
    SpriteView& effect = *screen.hub().backgroundSwitchEffect;
    bool fading = effect.node().activeSelf() && effect.color.a < 1;
    bool done = screen.Visible("moon") && !effect.node().activeSelf();
    // How far the fade has come depends on when the check fell, so a fade under way and a finished
    // one are both accepted. The later checks, 0.6 s on, demand the finished state.
    EXPECT_TRUE(fading || done);
    screen.game.Advance(0.6);
    EXPECT_TRUE(screen.Visible("moon"));
    EXPECT_FALSE(screen.Visible("sun"));
    EXPECT_FALSE(effect.node().activeSelf());
    EXPECT_TRUE(audio.IsMusicPlaying("BGMusicNight"));
    EXPECT_FALSE(audio.IsMusicPlaying("BGMusicDay"));
}

TEST(DayAndNight, NoMusicStartsWithTheMusicVolumeAtZero) {
    MainScreen screen;
    auto& audio = screen.game.engine().Get<AudioSystem>();
    // Silences whatever the screen started while loading, so that IsMusicPlaying can report only
    // what RefreshMusic starts at volume zero.
    audio.StopAllMusic();
    screen.state().musicVolume = 0;
    screen.hub().RefreshMusic();
    EXPECT_FALSE(audio.IsMusicPlaying("BGMusicDay"));
    EXPECT_FALSE(audio.IsMusicPlaying("BGMusicNight"));
}

TEST(NewDay, TheFirstClockCheckResetsTheGamesAndTheFreeDraws) {
    MainScreen screen;
    DataManager& state = screen.state();
    // Yesterday's date makes the next clock check see a new day. The values below are set to
    // differ from their reset values, so each expectation proves a change.
    state.today = screen.UnbiasedNow().Date().AddDays(-1);
    state.numberOfRandomOakFree = 0;
    state.miniGameData->countMiniGame2Played = 2;
    state.miniGameData->lastPlayedGame2Date = screen.UnbiasedNow();
    screen.game.Advance(10.1);
    EXPECT_EQ(state.today, screen.UnbiasedNow().Date());
    EXPECT_EQ(state.numberOfRandomOakFree, 3);
    EXPECT_EQ(state.miniGameData->countMiniGame2Played, 0);
    EXPECT_EQ(state.miniGameData->lastPlayedGame2Date, DateTime::MinValue());
    // Spends two draws by hand. A second reset would bring the count back to 3, so 1 shows that
    // the check does nothing more on the same day.
    state.numberOfRandomOakFree = 1;
    screen.game.Advance(10.1);
    EXPECT_EQ(state.numberOfRandomOakFree, 1) << "once per day";
}

TEST(WaterCountdown, ShowsTheSecondsPartOfTheTimeLeft) {
    struct Case {
        int secondsAway;
        const char* shown;
    };
    // The text is the remainder after whole minutes, padded to two digits: 75 - 60 gives 15, 89 -
    // 60 gives 29 and 7 gives 07. Exactly 60 leaves no seconds and the text is empty.
    for (Case c : {Case{75, "15"}, {60, ""}, {7, "07"}, {89, "29"}}) {
        SCOPED_TRACE(c.secondsAway);
        MainScreen screen;
        WaterData& water = screen.state().waterData;
        water.water = 0;
        water.timeToRegainWater = screen.UnbiasedNow().AddSeconds(c.secondsAway);
        screen.hub().StartCountDownEnergy();
        EXPECT_EQ(screen.Text("MainUIController/txtWaterCountdown"), c.shown);
        EXPECT_EQ(screen.Text("MainUIController/txtWater"), "0/" + std::to_string(water.maxWater()));
    }
}

TEST(WaterCountdown, ARefillThatIsDueComesAndAFullStockShowsNoCountdown) {
    MainScreen screen;
    WaterData& water = screen.state().waterData;
    // One unit short, so a single refill reaches the maximum and must also end the countdown.
    water.water = water.maxWater() - 1;
    water.timeToRegainWater = screen.UnbiasedNow().AddSeconds(2.5);
    screen.hub().StartCountDownEnergy();
    // Part seconds are dropped: 2.5 s left reads 02.
    EXPECT_EQ(screen.Text("MainUIController/txtWaterCountdown"), "02");
    screen.game.Advance(3.2);
    EXPECT_EQ(water.water, water.maxWater());
    EXPECT_EQ(screen.Text("MainUIController/txtWaterCountdown"), "");
    screen.hub().StopCountDownEnergy();
    // Empty water with 30 s to go would show a number if the countdown still ran, so the empty
    // text proves that StopCountDownEnergy holds.
    water.water = 0;
    water.timeToRegainWater = screen.UnbiasedNow().AddSeconds(30);
    screen.game.Advance(1.5);
    EXPECT_EQ(screen.Text("MainUIController/txtWaterCountdown"), "") << "stopped while pouring";
}

// Both clocks stepping back an hour while the game runs (a daylight-saving fall-back) leave the next
// unit an hour and a bit away: the countdown restarts it one interval from now, as the refill rule does,
// instead of holding the water for an hour.
TEST(WaterCountdown, ClocksSteppedBackAnHourRestartTheRefill) {
    MainScreen screen;
    WaterData& water = screen.state().waterData;
    const int interval = water.timeFor1Water();
    // Twenty units short leaves room for the nine refills expected below, so the maximum cannot
    // cut the count.
    water.water = water.maxWater() - 20;
    const int start = water.water;
    water.timeToRegainWater = screen.UnbiasedNow().AddSeconds(30);
    screen.hub().StartCountDownEnergy();
    screen.game.Advance(1);
    // After one second 29 s are left; stepping back 3600 s turns that into 3629 s. Both clocks
    // move together, so comparing one with the other reveals nothing.
    screen.game.session().ShiftUnbiasedClock(-3600);
    screen.game.session().ShiftDeviceClock(-3600);
    // Counting from the restart, units fall due at 1, 2 and so on up to 9 intervals. The tenth is
    // still about 5 s away, hence start + 9.
    screen.game.Advance(10 * interval - 5);
    EXPECT_EQ(water.water, start + 9);
    // The next unit may be at most one interval ahead, which fails if any of the stepped-back hour
    // is still in the due time.
    EXPECT_LE(water.timeToRegainWater, screen.UnbiasedNow().AddSeconds(interval));
}

TEST(AcornSlots, TheThirdSlotAsksForTheSecondUnlockPrice) {
    MainScreen screen;
    AcornStoreData& store = screen.state().acornStoreData;
    const auto& prices = GameInformation::Instance()->acornInfos.priceToUnlockSlot;
    // Stops the test before prices[1] is read from a list that is too short.
    ASSERT_GE(prices.size(), 2u);
    EXPECT_EQ(screen.hub().SlotUnlockPrice(), prices[0]);
    // The first slot has no entry in the list, so opening slot 2 moves the asked price from entry
    // 0 to entry 1.
    store.slot2.isUnlocked = true;
    EXPECT_EQ(screen.hub().SlotUnlockPrice(), prices[1]);
}

TEST(AcornSlots, ALockedSlotShowsOnlyItsLockAndAHatchingAcornCountsDownToHatchedAndReady) {
    MainScreen screen;
    AcornStoreData& store = screen.state().acornStoreData;
    store.slot2.status = AcornStatus::Hatched;  // locked: its status does not show
    store.slot1.status = AcornStatus::Hatching;
    store.slot1.acorn = AcornType::Common;
    store.slot1.endTime = screen.UnbiasedNow().AddSeconds(2.5);
    screen.hub().RefreshAcorn();
    screen.game.Frames(1);
    EXPECT_TRUE(screen.Visible("AcornController2/notUnlocked"));
    EXPECT_FALSE(screen.Visible("AcornController2/content"));
    EXPECT_FALSE(screen.Visible("AcornController2/imgReadyMark"));
    EXPECT_TRUE(screen.Visible("AcornController1/imgAcorn"));
    // The part second counts as a whole one here, so just under 2.5 s reads 0:03, while the water
    // countdown would read 02.
    EXPECT_EQ(screen.Text("AcornController1/txtCountdown"), "0:03");
    EXPECT_FALSE(screen.Visible("AcornController1/imgReadyMark"));
    EXPECT_FALSE(screen.Visible("AcornController1/imgReadyGlow"));
    auto* anim = screen.hub().acornControllers[0]->anim.get();
    // The animator needs frames of its own to enter a state, so its name is read only after a
    // short run, here and again after hatching.
    screen.game.Frames(2);
    EXPECT_EQ(anim->currentStateName(), "Hatching");
    // Longer than the 2.5 s that were left. The slot changes to Hatched by its own countdown, with
    // no RefreshAcorn call in between.
    screen.game.Advance(3.5);
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatched);
    screen.game.Frames(2);
    EXPECT_EQ(anim->currentStateName(), "Hatched");
    EXPECT_FALSE(screen.Visible("AcornController1/txtCountdown"));
    // Ready to open: it glows and its slot wears the mark, until it is opened.
    EXPECT_TRUE(screen.Visible("AcornController1/imgReadyMark"));
    EXPECT_TRUE(screen.Visible("AcornController1/imgReadyGlow"));
    // Emptying the slot stands for opening the acorn. The state change does not redraw by itself
    // here, so RefreshAcorn follows.
    store.slot1.ResetData(screen.UnbiasedNow());
    screen.hub().RefreshAcorn();
    screen.game.Frames(1);
    EXPECT_FALSE(screen.Visible("AcornController1/imgReadyMark"));
    EXPECT_FALSE(screen.Visible("AcornController1/imgReadyGlow"));
}

// Framing a photo hides the hub, which stops the slots' countdowns: they count on once it is back.
TEST(AcornSlots, AHatchingAcornCountsOnAfterAPhotoHidTheHub) {
    MainScreen screen;
    AcornStoreData& store = screen.state().acornStoreData;
    store.slot1.status = AcornStatus::Hatching;
    store.slot1.acorn = AcornType::Common;
    store.slot1.endTime = screen.UnbiasedNow().AddSeconds(60.5);
    screen.hub().RefreshAcorn();
    screen.game.Frames(1);
    screen.HideAndShowHub();
    screen.game.Advance(30);
    EXPECT_EQ(screen.Text("AcornController1/txtCountdown"), "0:30");
    // 30 s and 32 s make 62 s, past the 60.5 s set at the start. A countdown that stayed stopped
    // after the hub came back would leave the slot Hatching.
    screen.game.Advance(32);
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatched);
}

TEST(AcornSlots, AnAcornEndingAtThisVeryInstantHatchesOnTheNextFrame) {
    MainScreen screen;
    AcornStoreData& store = screen.state().acornStoreData;
    store.slot1.status = AcornStatus::Hatching;
    store.slot1.endTime = screen.UnbiasedNow();
    screen.hub().RefreshAcorn();  // must not restart its countdown forever within the frame
    // With no time left the refresh still leaves the status alone: hatching is the work of a later
    // frame, not of RefreshAcorn.
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatching);
    screen.game.Frames(2);
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatched);
}

TEST(Zez, SixCollectedPlantsShowTheIconOnceZezsPopupsExist) {
    MainScreen screen;
    auto& info = screen.AddPopup(PopupKind::ZezInfo, "zezInfo");
    auto& offer = screen.AddPopup(PopupKind::ZezOffer, "zezOffer");
    // Five empty entries, one short of six. RefreshZez goes by the number of entries, so their
    // contents do not matter.
    for (int i = 0; i < 5; ++i) screen.state().plantData.plantCollectedDatas.push_back({});
    screen.hub().RefreshZez();
    EXPECT_FALSE(screen.Visible("MainUIController/zezButton"));
    screen.state().plantData.plantCollectedDatas.push_back({});
    screen.hub().RefreshZez();
    EXPECT_TRUE(screen.Visible("MainUIController/zezButton"));
    EXPECT_FALSE(screen.Visible("MainUIController/zezUnlockButton"));
    ASSERT_TRUE(screen.game.Tap("MainUIController/zezButton"));
    // Zez is not there yet, so the icon leads to the offer and not to his info popup.
    EXPECT_EQ(offer.opened, 1);
    EXPECT_EQ(info.opened, 0);
    // Opening the offer by hand also moves the automatic one to the start of tomorrow, so the
    // player is not asked twice in a day.
    EXPECT_EQ(screen.state().beeDatas.timeToShowBeeAutoPopup, screen.UnbiasedNow().Date().AddDays(1));
}

TEST(Zez, TheEndWatchEndsZezsTimeAndOffersAgainTenMinutesLater) {
    MainScreen screen;
    BeeDatas& bees = screen.state().beeDatas;
    bees.zezAvailable = true;
    bees.timeZezFinish = screen.UnbiasedNow().AddSeconds(2);
    screen.game.Advance(1.0);
    EXPECT_TRUE(bees.zezAvailable);
    // 3.1 s in all, past the 2 s set above; the check at 1.0 s shows that the time does not end
    // early.
    screen.game.Advance(2.1);
    EXPECT_FALSE(bees.zezAvailable);
    double minutes = (bees.timeToShowBeeAutoPopup - screen.UnbiasedNow()).TotalSeconds() / 60;
    // The ten minutes start when the watch ends Zez's time, up to about a second before this
    // reading. The tolerance of 0.05 minutes is 3 s and covers that.
    EXPECT_NEAR(minutes, 10, 0.05);
}

TEST(Zez, TheOfferWaitsFiveSecondsMoreWhileItCannotShow) {
    MainScreen screen;
    auto& offer = screen.AddPopup(PopupKind::ZezOffer, "zezOffer");
    BeeDatas& bees = screen.state().beeDatas;
    bees.timeToShowBeeAutoPopup = screen.UnbiasedNow();
    // The offer is due, but too few plants are harvested, so the check puts its time off into the
    // future. The notice case below waits in another way and leaves the time as it was.
    screen.game.Advance(5.1);
    EXPECT_EQ(offer.opened, 0) << "fewer than six plants harvested";
    EXPECT_GT(bees.timeToShowBeeAutoPopup, screen.UnbiasedNow());

    // Six different ids, 101 to 106, so that they count as six harvested kinds.
    for (int id = 1; id <= 6; ++id) screen.state().plantData.AddPlantCollected(100 + id, 1);
    screen.state().didFinishTutorial = true;
    // A notice over the cat: the offer waits without moving its time.
    PopupNoticeController::instance()->Show("", "Hello", "OK");
    DateTime due = screen.UnbiasedNow();
    bees.timeToShowBeeAutoPopup = due;
    screen.game.Advance(5.1);
    EXPECT_EQ(offer.opened, 0);
    EXPECT_EQ(bees.timeToShowBeeAutoPopup, due);
    // Closing the notice removes the last obstacle. The offer is still due, so the next check
    // opens it without any new request.
    PopupNoticeController::instance()->OnDoneClicked();
    screen.game.Advance(5.1);
    EXPECT_EQ(offer.opened, 1);
    EXPECT_EQ(bees.timeToShowBeeAutoPopup, screen.UnbiasedNow().Date().AddDays(1));
}

TEST(AcornSlots, AnAcornOpensItsDetailForItsSlotAndItsChangesRefreshTheSlots) {
    MainScreen screen;
    AcornStoreData& store = screen.state().acornStoreData;
    store.slot1.status = AcornStatus::Hatched;
    Node& owner = screen.game.engine().CreateNode(Layer::Popups, "detail");
    // Starts at -1 because 0 is a real answer: the slots are counted from zero, so
    // AcornController1 reports 0.
    int asked = -1;
    Action<> changed;
    screen.hub().SetAcornDetailOpener(Bind(&owner, [&](int slot, Action<> onChanged) {
        asked = slot;
        // Keeps the callback that the detail would call after a change, so the test can play that
        // part itself.
        changed = onChanged;
    }));
    ASSERT_TRUE(screen.game.Tap("MainUIController/AcornController1"));
    EXPECT_EQ(asked, 0);
    store.slot1.ResetData();
    // The test makes no RefreshAcorn call, so the emptied slot can disappear only through this
    // callback.
    changed();
    screen.game.Frames(1);
    EXPECT_FALSE(screen.Visible("AcornController1/content"));
}

TEST(DayAndNight, OnlyTheSelectedZezTrackPlaysWhileZezsMusicIsOnAtItsOwnVolume) {
    MainScreen screen;
    auto& audio = screen.game.engine().Get<AudioSystem>();
    BeeDatas& bees = screen.state().beeDatas;
    const auto& tracks = GameInformation::Instance()->soundCollection.zezBGMusics;
    ASSERT_GE(tracks.size(), 2u);
    bees.zezMusicOn = true;
    // The same index picks the track and its volume: entry 1 of the list plays at entry 1 of the
    // volumes, 0.4, whatever the general music volume is.
    bees.currentZezMusic = 1;
    (*bees.zezMusicVolumes)[1] = 0.4f;
    screen.hub().RefreshMusic();
    EXPECT_FALSE(audio.IsMusicPlaying(tracks[0]));
    ASSERT_TRUE(audio.IsMusicPlaying(tracks[1]));
    EXPECT_FLOAT_EQ(audio.Music(tracks[1]).volume(), 0.4f);
    bees.zezMusicOn = false;
    screen.hub().RefreshMusic();
    EXPECT_FALSE(audio.IsMusicPlaying(tracks[1]));
}

TEST(Badges, TheBadgeCheckShowsARandomOakDrawThatBecameFreeWithinTenSeconds) {
    MainScreen screen;
    screen.AddPopup(PopupKind::RandomOak, "oak");
    DataManager& state = screen.state();
    state.numberOfRandomOakByVideo = 0;
    // A video watched this very moment means that the waiting time has just begun, so no draw is
    // free and the badge must be off.
    state.lastWatchVideoForRandomOakTime = screen.UnbiasedNow();
    screen.hub().RefreshButtons(false);
    EXPECT_FALSE(screen.Visible("MainUIController/btnRandomOakAvailable"));
    int delay = GameInformation::Instance()->randomOakInfo.videoDelays[0];
    // Puts the last video one second further back than the delay asks. Nothing redraws the buttons
    // afterwards, so the badge has to come from the periodic check.
    state.lastWatchVideoForRandomOakTime = screen.UnbiasedNow().AddSeconds(-delay - 1);
    screen.game.Advance(10.1);
    EXPECT_TRUE(screen.Visible("MainUIController/btnRandomOakAvailable"));
}

TEST(Zez, ShowingTheHubWithSixHarvestedKindsOffersZezThreeSecondsLater) {
    MainScreen screen;
    for (int id = 1; id <= 6; ++id) screen.state().plantData.AddPlantCollected(100 + id, 1);
    screen.HideAndShowHub();
    double seconds = (screen.state().beeDatas.timeToShowBeeAutoPopup - screen.UnbiasedNow()).TotalSeconds();
    // The offer time is set as the hub is shown, and the small tolerance allows for the frames
    // that have passed since.
    EXPECT_NEAR(seconds, 3, 0.05);
}

TEST(Zez, APeriodOfZezEndingRedrawsTheIcon) {
    MainScreen screen;
    screen.AddPopup(PopupKind::ZezInfo, "zezInfo");
    screen.AddPopup(PopupKind::ZezOffer, "zezOffer");
    // Entries pushed straight into the list tell nobody, so the icon stays as it was. That makes
    // the redraw after ZezAvailableEnd visible.
    for (int i = 0; i < 6; ++i) screen.state().plantData.plantCollectedDatas.push_back({});
    EXPECT_FALSE(screen.Visible("MainUIController/zezButton")) << "not redrawn yet";
    screen.state().beeDatas.ZezAvailableEnd();
    EXPECT_TRUE(screen.Visible("MainUIController/zezButton"));
}
