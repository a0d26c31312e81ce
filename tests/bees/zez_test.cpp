// Zez on the main screen, played through the real game: a period bought with a video, his pouring from
// the player's stock, his signs, and his information popup's time, skins and music.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "album/popup_take_screenshot.h"
#include "bees/bee_state.h"
#include "bees/popup_zez_information.h"
#include "bees/zez_controller.h"
#include "harness/label_fit.h"
#include "kit/dialog_test_support.h"
#include "kit/time_texts.h"
#include "platform/audio/audio_system.h"
#include "platform/services/localization.h"
#include "platform/services/virtual_clock.h"
#include "plants/sill_fixture.h"
#include "rurad/rurad_controller.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// Every test starts from a game that has harvested six kinds and finished the tutorial. The
// helpers then bring Zez in by two different ways: WatchTheOffer goes through the popup and its
// video and so starts a real period, while ZezArrives calls the controller directly. Tests that
// need a period without a video call ZezAvailableStart themselves.
struct ZezSill : Sill {
    ZezSill() {
        HarvestedKinds(6);
        state().didFinishTutorial = true;
        // This comes last so that the hub's refresh sees the harvested kinds and the finished
        // tutorial set above.
        hub().RefreshZez();
    }
    ZezController& zez() { return *ZezController::Instance(); }
    BeeDatas& bees() { return state().beeDatas; }
    // Paths are given relative to ZezController, so "body" asks for "ZezController/body".
    bool Shown(const std::string& path) { return Visible("ZezController/" + path); }
    // The offer's video watched to its reward.
    void WatchTheOffer() {
        // The video has to be ready before the offer opens, and the half second lets the popup
        // settle before the tap. A failed ASSERT in this helper ends only the helper, and the
        // calling test runs on.
        ReadyVideo(game);
        ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::ZezOffer));
        game.Advance(0.5);
        ASSERT_TRUE(game.Tap("PopupBeeAutoController/btnWatchAd10Minute"));
        ASSERT_TRUE(Video(game).ScriptReward());
        game.Frames(2);
    }
    // Zez called and arrived.
    void ZezArrives() {
        zez().Called();
        // The extra tenth of a second puts the clock surely past the end of the flight, whatever
        // the frame steps add up to.
        game.Advance(ZezController::kArrivalSeconds + 0.1);
        ASSERT_EQ(zez().state, ZezState::Active);
    }
    AudioSystem& audio() { return game.engine().Get<AudioSystem>(); }
    // The index into these tracks is the one that currentZezMusic and zezMusicVolumes use.
    const std::vector<std::string>& tracks() { return GameInformation::Instance()->soundCollection.zezBGMusics; }
};

}  // namespace

TEST(Zez, AVideoAtNoonBringsHimToPourAsTheCanDoesUntilTenPastAndTheOfferWaitsUntilTwentyPast) {
    ZezSill sill;
    // A fixed noon lets the end of the period and the next offer be checked as times of day
    // further down.
    sill.SetUnbiasedTimeOfDay(12, 0, 0);
    DataManager& state = sill.state();
    const int stock = state.waterData.water;
    // The timed pouring below takes about ten units in each 1.5 s, so the stock must be well above
    // that or he would run dry during the measurement.
    ASSERT_GT(stock, 20);
    sill.WatchTheOffer();
    EXPECT_TRUE(sill.bees().zezAvailable);
    // The finish is a fixed moment 600 s after the reward, and the two frames run since then have
    // already used a little of it, hence the tolerance.
    EXPECT_NEAR((sill.bees().timeZezFinish - sill.UnbiasedNow()).TotalSeconds(), 600, 0.05);
    LetAnimationsEnd(sill.game);
    EXPECT_FALSE(sill.Visible("PopupBeeAutoController")) << "the offer closes once the video rewards";

    // He flies in and pours at once, a unit every 0.15 s, through the same rules as the can.
    sill.game.Advance(ZezController::kArrivalSeconds + 0.5 + 0.1);
    EXPECT_EQ(sill.zez().state, ZezState::Active);
    EXPECT_TRUE(sill.Shown("body/wateringEffect"));
    // The count starts once he is already pouring, so the delay before his first unit does not
    // enter the rate measured next.
    const int before = state.waterData.water;
    EXPECT_LT(before, stock);
    sill.game.Advance(1.5);
    const int poured = before - state.waterData.water;
    // At 0.15 s a unit, 1.5 s gives 10 units. One more or less is allowed, because the window may
    // open or close anywhere between two units.
    EXPECT_GE(poured, 9);
    EXPECT_LE(poured, 11);
    // The mission is compared with the stock from before the video, so the units poured before the
    // measured window must have been reported too.
    EXPECT_EQ(sill.Reported(MissionType::UseWater), stock - state.waterData.water);
    EXPECT_GT(state.plantData.heart, 0) << "hearts rose";
    sill.game.Advance(1.5);
    EXPECT_EQ(sill.driver().ruradController->state(), RuradState::Laugh) << "the cat laughs while Zez pours";

    // At 12:10 his time ends: he leaves, and the offer may come again at 12:20, not before.
    sill.SetUnbiasedTimeOfDay(12, 9, 58);
    // This reaches 12:09:59, still inside the period. The next step reaches about 12:10:01.6, past
    // a finish that lies roughly half a second after 12:10 because the popup was open that long
    // before the reward.
    sill.game.Advance(1);
    EXPECT_TRUE(sill.bees().zezAvailable);
    sill.game.Advance(2.6);
    EXPECT_FALSE(sill.bees().zezAvailable);
    EXPECT_EQ(sill.zez().state, ZezState::AnimatingToRest);
    sill.game.Advance(ZezController::kRestSeconds);
    EXPECT_EQ(sill.zez().state, ZezState::Rest);
    EXPECT_FALSE(sill.Shown("body"));
    const DateTime offer = sill.bees().timeToShowBeeAutoPopup;
    // The bounds are 44400 and 44402 s after midnight. The two seconds of room take in the time
    // that passed between setting the clock to noon and the video's reward.
    EXPECT_GE(offer, sill.UnbiasedNow().Date().AddSeconds(12 * 3600 + 20 * 60));
    EXPECT_LE(offer, sill.UnbiasedNow().Date().AddSeconds(12 * 3600 + 20 * 60 + 2));
}

TEST(Zez, AFullFinalPlantShowsTheFullSignForAWhileAndTakesNoWater) {
    ZezSill sill;
    const PlantInfo& final = sill.FinalForm(Rarity::Common);
    sill.BecomeForm(final.id, 0);
    // The hearts are set after the plant has taken its final form, so that the maximum is read for
    // that form. Being full on a final form is what makes canWatering false, which the next line
    // confirms before Zez is called.
    sill.state().plantData.heart = static_cast<float>(sill.state().plantData.MaxHeart(WaterPot::Grass));
    ASSERT_FALSE(sill.state().canWatering());
    const int stock = sill.state().waterData.water;
    sill.ZezArrives();
    EXPECT_TRUE(sill.Shown("maxHeartEffect"));
    EXPECT_FALSE(sill.Shown("body/wateringEffect"));
    sill.game.Advance(1.5);
    sill.zez().ZezOnTap();  // tapped again: the sign's hide is armed anew
    sill.game.Advance(1.5);
    // Three seconds have passed since he arrived but only 1.5 s since the tap. The sign takes less
    // than 2.3 s to hide, so a hide still armed by the arrival would already have removed it.
    EXPECT_TRUE(sill.Shown("maxHeartEffect"));
    // This makes 2.3 s since the tap, when the newly armed hide must have come.
    sill.game.Advance(0.8);
    EXPECT_FALSE(sill.Shown("maxHeartEffect"));
    EXPECT_EQ(sill.state().waterData.water, stock);
}

TEST(Zez, AnEmptyStockShowsTheOutOfWaterSignAndOnlyAFullStockStartsHimAgain) {
    ZezSill sill;
    WaterData& water = sill.state().waterData;
    // The stock is emptied before he is called, so he finds nothing on arrival and never starts
    // his stream.
    water.water = 0;
    sill.ZezArrives();
    sill.game.Frames(2);
    EXPECT_TRUE(sill.Shown("outOfWaterEffect"));
    EXPECT_FALSE(sill.Shown("body/wateringEffect"));

    water.water = 3;  // refilled a little: the sign goes 2.2 s later and he waits for a full stock
    // The sign is checked on both sides of its 2.2 s: still there after 2.0 s, gone after 2.4 s.
    sill.game.Advance(2.0);
    EXPECT_TRUE(sill.Shown("outOfWaterEffect"));
    sill.game.Advance(0.4);
    EXPECT_FALSE(sill.Shown("outOfWaterEffect"));
    EXPECT_FALSE(sill.Shown("body/wateringEffect"));
    // Three units were there to pour for 2.4 s and none was taken, so a partly filled stock does
    // not start him even after the sign has gone.
    EXPECT_EQ(water.water, 3);

    water.water = water.maxWater();
    sill.game.Frames(2);
    EXPECT_TRUE(sill.Shown("body/wateringEffect"));
    // He pours his first unit after 0.5 s and the others 0.15 s apart, so 1.15 s leaves time for
    // several units.
    sill.game.Advance(0.5 + 0.15 * 4 + 0.05);
    EXPECT_LT(water.water, water.maxWater());
}

TEST(Zez, RestingStopsHisStreamAndACallWhileHeLeavesKeepsHimHere) {
    ZezSill sill;
    sill.ZezArrives();
    ASSERT_TRUE(sill.Shown("body/wateringEffect"));
    sill.zez().Rest();
    // No frame runs between Rest and this check: the stream must stop within the call itself, not
    // on the next update.
    EXPECT_FALSE(sill.Shown("body/wateringEffect"));
    const int stock = sill.state().waterData.water;
    sill.game.Advance(1.0);
    EXPECT_EQ(sill.state().waterData.water, stock) << "no unit after the rest";
    sill.zez().Called();  // before the end of his rest, 2.2 s after it began
    // Counted from Rest, this goes a full second beyond the moment his rest would have ended. If
    // the call had not cancelled that ending, he would be at rest with his body hidden by now.
    sill.game.Advance(ZezController::kRestSeconds);
    EXPECT_EQ(sill.zez().state, ZezState::Active);
    EXPECT_TRUE(sill.Shown("body"));
}

TEST(Zez, SavedTimesFromAClockSetFarAheadLeaveNoMoreThanAPeriodOrADay) {
    ZezSill sill;
    BeeDatas& bees = sill.bees();
    const DateTime now = sill.UnbiasedNow();
    bees.zezAvailable = true;
    // Thirty days is far more than either time can honestly be away: a period lasts 600 s, and the
    // offer waits no later than the next midnight.
    bees.timeZezFinish = now.AddDays(30);
    bees.timeToShowBeeAutoPopup = now.AddDays(30);
    sill.game.Advance(1.1);
    EXPECT_LE(bees.timeZezFinish, sill.UnbiasedNow().AddSeconds(600));
    // The lower bound shows that the finish was cut back to one whole period and not simply
    // dropped. The comparison uses the present clock, which has moved on since now was read.
    EXPECT_GT(bees.timeZezFinish, sill.UnbiasedNow().AddSeconds(590));
    EXPECT_LE(bees.timeToShowBeeAutoPopup, sill.UnbiasedNow().Date().AddDays(1));
}

TEST(ZezInformation, TheTimeTextNamesTheLargestUnitLeft) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Exact limits stay in the smaller unit: 60 is "60s" and 61 the first with minutes, 3600 is
    // "60m00s" and 86400 "24h00m00s". In between, 3909 is 3600 + 5 * 60 + 9, so "01h05m09s". Above
    // a day the rest is dropped, and three days and five seconds read "03d".
    for (auto c : {Case{42, "42s"}, Case{60, "60s"}, Case{61, "01m01s"}, Case{599, "09m59s"}, Case{3600, "60m00s"},
                   Case{3909, "01h05m09s"}, Case{86400, "24h00m00s"}, Case{3 * 86400 + 5, "03d"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeText(TimeStyle::Units, c.seconds), c.text);
    }
    ZezSill sill;
    sill.bees().ZezAvailableStart(sill.UnbiasedNow().AddSeconds(600));
    ASSERT_TRUE(PopupOpener::Of(sill.game.engine()).Open(PopupKind::ZezInfo));
    sill.game.Advance(1.0);
    EXPECT_EQ(sill.Text("PopupBeeAutoInfoController/txtCountDown"), "Time: 09m59s");
    // The fraction is cut off and not rounded up, so 42.5 s reads as 42.
    EXPECT_EQ(PopupBeeAutoInfoController::Instance()->TimeText(42.5), "Time: 42s");
    // His time over, the popup closes by itself.
    sill.game.Advance(600);
    LetAnimationsEnd(sill.game);
    EXPECT_FALSE(sill.Visible("PopupBeeAutoInfoController"));
}

TEST(ZezInformation, TheSkinStepsBackToTheFirstAfterTheLastAndANewPeriodStartsAtTheFirst) {
    ZezSill sill;
    const auto& skins = GameInformation::Instance()->beeInfos.zezSkins;
    ASSERT_GE(skins.size(), 2u);
    sill.bees().ZezAvailableStart(sill.UnbiasedNow().AddSeconds(600));
    ASSERT_TRUE(PopupOpener::Of(sill.game.engine()).Open(PopupKind::ZezInfo));
    sill.game.Advance(0.5);
    // The loop taps once for each skin, starting from skin 0. With three skins the expected values
    // are 1, 2 and then 3 % 3 = 0, so the last tap proves the step back to the first.
    for (size_t i = 1; i <= skins.size(); ++i) {
        ASSERT_TRUE(sill.game.Tap("PopupBeeAutoInfoController/zezSkinImage"));
        EXPECT_EQ(sill.bees().currentZezSkin, static_cast<int>(i % skins.size()));
        EXPECT_TRUE(sill.Shown("body/skin" + std::to_string(i % skins.size())));
    }
    // A skin other than the first is set beforehand, so that the reset to 0 by the new period can
    // be seen.
    sill.bees().currentZezSkin = 1;
    sill.bees().ZezAvailableStart(sill.UnbiasedNow().AddSeconds(600));
    EXPECT_EQ(sill.bees().currentZezSkin, 0);

    // A saved skin the content has not: no picture, and the next tap starts from the first.
    sill.bees().currentZezSkin = 99;
    // The saved skin was changed behind the views, so the popup and Zez are both redrawn by hand
    // before their pictures are checked.
    PopupBeeAutoInfoController::Instance()->Refresh();
    sill.zez().Refresh();
    EXPECT_FALSE(sill.Visible("PopupBeeAutoInfoController/imgZezSkin"));
    for (size_t i = 0; i < skins.size(); ++i) EXPECT_FALSE(sill.Shown("body/skin" + std::to_string(i)));
    ASSERT_TRUE(sill.game.Tap("PopupBeeAutoInfoController/zezSkinImage"));
    EXPECT_EQ(sill.bees().currentZezSkin, 0);
}

TEST(ZezInformation, MusicOffStopsTheTrackAndAnotherTrackPlaysAtItsOwnVolume) {
    ZezSill sill;
    BeeDatas& bees = sill.bees();
    bees.zezMusicOn = true;
    bees.currentZezMusic = 0;
    (*bees.zezMusicVolumes)[1] = 0.3f;
    // The music choice, track and volume are all set before this refresh, which starts track 0.
    sill.hub().RefreshMusic();
    ASSERT_TRUE(sill.audio().IsMusicPlaying(sill.tracks()[0]));
    // The information popup closes by itself when his time is over, so a period must be running
    // for it to stay open.
    bees.ZezAvailableStart(sill.UnbiasedNow().AddSeconds(600));
    ASSERT_TRUE(PopupOpener::Of(sill.game.engine()).Open(PopupKind::ZezInfo));
    sill.game.Advance(0.5);

    // The sliders are numbered from 1 and the tracks from 0, so the title on slider 2 selects
    // track 1, whose volume was saved as 0.3 above.
    ASSERT_TRUE(sill.game.Tap("PopupBeeAutoInfoController/zezMusicVolumeSlider2/musicTitle"));
    EXPECT_EQ(bees.currentZezMusic, 1);
    EXPECT_FALSE(sill.audio().IsMusicPlaying(sill.tracks()[0]));
    ASSERT_TRUE(sill.audio().IsMusicPlaying(sill.tracks()[1]));
    EXPECT_FLOAT_EQ(sill.audio().Music(sill.tracks()[1]).volume(), 0.3f);
    EXPECT_TRUE(sill.Visible("PopupBeeAutoInfoController/zezMusicVolumeSlider2/tickImage"));
    EXPECT_FALSE(sill.Visible("PopupBeeAutoInfoController/zezMusicVolumeSlider1/tickImage"));

    // The selected track's slider reaches the track playing.
    PopupBeeAutoInfoController::Instance()->OnZezMusicValueChanged(2, 0.6f);
    // The number 2 passed above again means index 1. The new volume must reach both the saved list
    // and the track that is playing.
    EXPECT_FLOAT_EQ((*bees.zezMusicVolumes)[1], 0.6f);
    EXPECT_FLOAT_EQ(sill.audio().Music(sill.tracks()[1]).volume(), 0.6f);

    ASSERT_TRUE(sill.game.Tap("PopupBeeAutoInfoController/musicOnButton"));
    EXPECT_FALSE(bees.zezMusicOn);
    EXPECT_FALSE(sill.audio().IsMusicPlaying(sill.tracks()[1]));
    // Each button shows the present setting and the tap reverses it, so the two change places.
    EXPECT_TRUE(sill.Visible("PopupBeeAutoInfoController/musicOffButton"));
    EXPECT_FALSE(sill.Visible("PopupBeeAutoInfoController/musicOnButton"));
}

TEST(ZezInformation, TheCallButtonSendsHimAwayOrCallsHimAndWaitsWhileHeFlies) {
    ZezSill sill;
    sill.bees().ZezAvailableStart(sill.UnbiasedNow().AddSeconds(600));  // he flies in
    ASSERT_TRUE(PopupOpener::Of(sill.game.engine()).Open(PopupKind::ZezInfo));
    sill.game.Frames(2);
    // Two frames after the period starts he is still on his way, and the button takes no tap until
    // he has arrived.
    EXPECT_FALSE(sill.game.Find("PopupBeeAutoInfoController/callZezButton")->interactable);
    sill.game.Advance(ZezController::kArrivalSeconds);
    EXPECT_TRUE(sill.game.Find("PopupBeeAutoInfoController/callZezButton")->interactable);
    EXPECT_EQ(sill.Text("PopupBeeAutoInfoController/callZezButtonText"), "Call back");
    ASSERT_TRUE(sill.game.Tap("PopupBeeAutoInfoController/callZezButton"));
    EXPECT_EQ(sill.zez().state, ZezState::AnimatingToRest);
    LetAnimationsEnd(sill.game);
    EXPECT_FALSE(sill.Visible("PopupBeeAutoInfoController"));

    // His rest has to finish before the popup is opened again, because the button offers "Call
    // Zez" only once he is away. The period itself still has most of its 600 s left.
    sill.game.Advance(ZezController::kRestSeconds);
    ASSERT_TRUE(PopupOpener::Of(sill.game.engine()).Open(PopupKind::ZezInfo));
    sill.game.Advance(0.5);
    EXPECT_EQ(sill.Text("PopupBeeAutoInfoController/callZezButtonText"), "Call Zez");
    ASSERT_TRUE(sill.game.Tap("PopupBeeAutoInfoController/callZezButton"));
    EXPECT_EQ(sill.zez().state, ZezState::AnimatingToActive);
}

TEST(ZezInformation, TheGuideOpensFromTheInformationAndReadsInEveryLanguage) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        TestGame::Options options;
        options.lang = lang;
        // The language is an option given when the game is built, so each language gets a game of
        // its own.
        TestGame game(options);
        game.Frames(2);
        DataManager::Instance().beeDatas.ZezAvailableStart(game.session().virtualClock()->UnbiasedNow().AddSeconds(600));
        ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::ZezInfo));
        game.Advance(0.5);
        ASSERT_TRUE(game.Tap("PopupBeeAutoInfoController/btnGuide"));
        game.Advance(0.5);
        EXPECT_TRUE(Visible(game, "PopupBeeAutoGuideController"));
        // Comparing with an empty list, and not just asking whether it is empty, makes a failure
        // print the labels that do not fit.
        EXPECT_EQ(OverflowingLabels(game.engine().layer(Layer::Popups)), std::vector<std::string>{});
        game.Back();
        LetAnimationsEnd(game);
        EXPECT_FALSE(Visible(game, "PopupBeeAutoGuideController"));
        // Back closes only the guide on top and leaves the information popup under it open.
        EXPECT_TRUE(Visible(game, "PopupBeeAutoInfoController"));
        EXPECT_EQ(game.engine().Get<Localization>().missingTerms(), std::set<std::string>{});
    }
}

TEST(Zez, TheFramingShowsHisButtonWhileHeIsHereAndItHidesHimForThePhotoUntilItCloses) {
    ZezSill sill;
    sill.game.Frames(2);
    auto& framing = *PopupTakeScreenShotController::Instance();
    // A skin counts only if its whole chain of parents is active, so hiding any node above it
    // hides Zez here as well. Empty references are passed over.
    auto skinShown = [&] {
        return std::any_of(sill.zez().skins.begin(), sill.zez().skins.end(),
                           [](const Ref<SpriteView>& skin) { return skin && skin->node().activeInHierarchy(); });
    };
    framing.Show(Rect{0, 0, 750, 750}, "zez", false, [](const std::string&) {});
    sill.game.Advance(0.5);
    EXPECT_FALSE(sill.Visible("PopupTakeScreenShotController/btnBeeAuto")) << "away: no Zez button";
    framing.Close();
    LetAnimationsEnd(sill.game);

    // He is brought in between two openings of the framing, so that the same popup is seen without
    // his button and then with it.
    sill.ZezArrives();
    ASSERT_TRUE(skinShown());
    framing.Show(Rect{0, 0, 750, 750}, "zez", false, [](const std::string&) {});
    sill.game.Advance(0.5);
    ASSERT_TRUE(sill.Visible("PopupTakeScreenShotController/btnBeeAuto"));
    EXPECT_TRUE(sill.Visible("PopupTakeScreenShotController/zezEnabled"));
    ASSERT_TRUE(sill.game.Tap("PopupTakeScreenShotController/btnBeeAuto"));
    EXPECT_FALSE(sill.zez().isVisible);
    EXPECT_FALSE(skinShown());
    EXPECT_TRUE(sill.Visible("PopupTakeScreenShotController/zezDisabled"));
    framing.Close();
    LetAnimationsEnd(sill.game);
    // He was hidden by the button and nothing has turned him on again, so it is the closing itself
    // that restores him.
    EXPECT_TRUE(sill.zez().isVisible) << "closing shows him again";
    EXPECT_TRUE(skinShown());
}
