// The acorn detail popup: the countdown and the open-now price, opening for beans and for a video, the
// reward and its doubling, the temporary acorn, throwing away, closing, and the clock moving under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "events/mission_state.h"
#include "fashion/fashion_state.h"
#include "kit/display_preferences.h"
#include "kit/watering.h"
#include "oaks/acorn_detail_test_support.h"
#include "plants/plant_state.h"
#include "platform/services/rewarded_video_service.h"
#include "state/constants.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// A missing node, or a node without a Text, gives a default Color instead of a null dereference,
// so the test goes on and the comparison decides.
Color ColorOf(AcornDetailScreen& s, const std::string& part) {
    Node* node = s.game().session().Find(AcornPath(part));
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->color : Color{};
}

// Replaces the whole mission list with a single open-acorn mission, which is why the progress
// reader below can take index 0. The target of 5 lies above the one opening a test makes, so the
// mission is still running when it is read.
void CountOpenAcornMissions(AcornDetailScreen& s) {
    MissionDetail mission;
    mission.type = MissionType::OpenAcorn;
    mission.valueTarget = 5;
    s.state().missionData->missions = std::vector<MissionDetail>{mission};
}
// Needs CountOpenAcornMissions first: it reads entry 0 without checking its type or that the list
// holds anything.
int OpenAcornMissionProgress(AcornDetailScreen& s) { return (*s.state().missionData->missions)[0].currentValue; }
}  // namespace

// The cases sit on the edges of both rules. 90 s is one started step and costs 2, 95 s has started
// a second and costs 4. 3725 s is 41 full steps and a started one, 42 × 2 = 84. From 3600 s the
// countdown changes to hours and minutes and drops the seconds, while 3599 s still shows 59:59.
TEST(PopupAcornDetail, ShowsTheTimeLeftAndThePriceToOpenNow) {
    struct Case {
        int secondsLeft;
        const char* countdown;
        const char* price;  // priceOpenPer90Second 2: one step per started 90 s
    };
    for (Case c : {Case{95, "01:35", "4"}, Case{90, "01:30", "2"}, Case{1, "00:01", "2"}, Case{125, "02:05", "4"},
                   Case{3725, "1H:02M", "84"}, Case{3600, "1H:00M", "80"}, Case{3599, "59:59", "80"}}) {
        SCOPED_TRACE(c.secondsLeft);
        // A new screen for each case, so that no acorn, popup or beans carry over from the one
        // before.
        AcornDetailScreen s;
        s.PutAcorn(0, AcornStatus::Hatching, c.secondsLeft);
        s.TapSlot(0);
        EXPECT_EQ(s.TextOf("txtCountdown"), c.countdown);
        EXPECT_EQ(s.TextOf("txtSpeedUpDiamond"), c.price);
    }
}

// 95 s left costs 4 beans, so the two amounts are one short and exactly enough. Holding just the
// price must count as able to pay.
TEST(PopupAcornDetail, ThePriceIsWhiteWhenThePlayerCanPayAndOrangeWhenNot) {
    for (int beans : {3, 4}) {
        SCOPED_TRACE(beans);
        AcornDetailScreen s;
        s.PutAcorn(0, AcornStatus::Hatching, 95);
        s.state().bean = beans;
        s.TapSlot(0);
        EXPECT_EQ(ColorOf(s, "txtSpeedUpDiamond"), beans >= 4 ? Color::White() : Constants::notEnoughMoneyTextColor);
    }
}

TEST(PopupAcornDetail, AnAcornInASlotHatchingOffersOnlyToOpenNowForBeans) {
    AcornDetailScreen s;
    // Ten minutes left keeps the acorn hatching for the whole test, and the type shows in the
    // title line checked below.
    s.PutAcorn(0, AcornStatus::Hatching, 600, AcornType::Rare);
    s.TapSlot(0);
    EXPECT_EQ(s.TextOf("txtInfo1"), "Secret Rare Oak");
    EXPECT_EQ(s.TextOf("txtInfo2"), "A treasure is inside!");
    EXPECT_TRUE(s.Visible("countdownContainer"));
    EXPECT_TRUE(s.Visible("btnSpeedUp"));
    // The video and the bin belong to an acorn without a slot; the temporary acorn's test expects
    // the opposite set of buttons.
    EXPECT_FALSE(s.Visible("btnSpeedUpWithVideo"));
    EXPECT_FALSE(s.Visible("btnThrow"));
    EXPECT_FALSE(s.Visible("hatchedContainer"));
}

TEST(PopupAcornDetail, PayingWithTooFewBeansShowsTheShortageAndLeavesTheAcornHatching) {
    AcornDetailScreen s;
    // One bean below the price of 4 that 95 s costs.
    s.state().bean = 3;
    s.PutAcorn(0, AcornStatus::Hatching, 95);
    s.TapSlot(0);
    ASSERT_TRUE(s.game().Tap(AcornPath("btnSpeedUp")));
    s.game().Frames(2);
    EXPECT_EQ(s.state().bean, 3);
    EXPECT_EQ(s.slot(0).status, AcornStatus::Hatching);
    EXPECT_TRUE(Visible(s.game(), "PopupNoticeController"));
    EXPECT_EQ(TextOf(s.game(), "PopupNoticeController/_message"), "You don't have enough beans");
    // A refused payment leaves the popup where it was, and the mask must stay down or the player
    // could not answer the notice.
    EXPECT_TRUE(s.popup->isShown());
    EXPECT_FALSE(s.MaskUp());
}

// Follows the beans through the opening: 100 − 4 at the tap, then + 30 when the reward shows. The
// first half checks what is settled in the tap's own step, the second what comes after the clip.
TEST(PopupAcornDetail, OpeningNowPaysOnceOpensTheAcornAndEmptiesItsSlot) {
    AcornDetailScreen s;
    s.state().bean = 100;
    s.FixReward(ItemType::Bean, 30);
    // The mission has to be in place before the tap, since the opening is what moves its progress.
    CountOpenAcornMissions(s);
    s.PutAcorn(0, AcornStatus::Hatching, 95);
    s.TapSlot(0);
    ASSERT_TRUE(s.game().Tap(AcornPath("btnSpeedUp")));
    // Paid and hatched at once: a game closed during the opening keeps the acorn it paid for.
    EXPECT_EQ(s.state().bean, 96);
    // Read with no frame run since the tap, so payment and status change must happen inside the
    // click handler and not in the routine that plays the clip.
    EXPECT_EQ(s.slot(0).status, AcornStatus::Hatched);
    EXPECT_TRUE(s.MaskUp());
    // Taps during the opening, on any of its buttons, pay and open nothing more.
    s.popup->OnButtonOpenNowClick();
    // The handlers are called directly, past the mask that would stop a real tap, so this tests
    // the popup's own guard against a second start.
    s.popup->OnButtonOpenClick();
    s.popup->OnButtonThrowClick();
    s.game().Frames(1);
    EXPECT_EQ(s.state().bean, 96);

    s.LetTheAcornOpen();
    // The slot is emptied but keeps its unlock, so it can take another acorn.
    EXPECT_EQ(s.slot(0).status, AcornStatus::Empty);
    EXPECT_TRUE(s.slot(0).isUnlocked);
    EXPECT_EQ(s.state().bean, 126);  // the reward, credited as it shows
    // One opening counts once, even with the extra clicks made while it ran.
    EXPECT_EQ(OpenAcornMissionProgress(s), 1);
    EXPECT_FALSE(s.popup->isShown());
    EXPECT_TRUE(Visible(s.game(), "PopupRewardController"));
    EXPECT_EQ(TextOf(s.game(), "PopupRewardController/txtDescription"), "+ 30");
    // The main screen heard of it: the slot shows empty.
    EXPECT_FALSE(Visible(s.game(), "MainUIController/AcornController1/content"));
    // Half a second after the reward shows, the screen takes taps again and the beans fly.
    s.game().Advance(0.6);
    EXPECT_FALSE(s.MaskUp());
    EXPECT_GT(s.FlyingIcons(), 0);
    // The beans were credited when the reward appeared. The flying icons are display only and must
    // not add to the total.
    EXPECT_EQ(s.state().bean, 126);
}

// A temporary acorn sits in no slot. It still uses the in-progress container, with the countdown
// and the bean button inside it hidden.
TEST(PopupAcornDetail, ATemporaryAcornShowsNoCountdownButOffersTheVideoAndTheBin) {
    AcornDetailScreen s;
    s.ShowTemporary(AcornType::Golden);
    EXPECT_EQ(s.TextOf("txtInfo1"), "Secret Golden Oak");
    EXPECT_EQ(s.TextOf("txtInfo2"), "No free slot to hatch it");
    EXPECT_TRUE(s.Visible("hatchingInProgressContainer"));
    EXPECT_FALSE(s.Visible("countdownContainer"));
    EXPECT_FALSE(s.Visible("btnSpeedUp"));
    EXPECT_TRUE(s.Visible("btnSpeedUpWithVideo"));
    EXPECT_TRUE(s.Visible("btnThrow"));
}

TEST(PopupAcornDetail, ThrowingATemporaryAcornChangesNoSlotAndTellsTheOpener) {
    AcornDetailScreen s;
    // Slot 0 holds an unrelated acorn as a control: a throw that wrote to a slot by mistake would
    // show there.
    s.PutAcorn(0, AcornStatus::Hatching, 600);
    // A copy and not a reference, because a reference would follow a change and the comparison
    // below could not fail.
    const AcornSlotData before = s.slot(0);
    s.ShowTemporary();
    ASSERT_TRUE(s.game().Tap(AcornPath("btnThrow")));
    LetAnimationsEnd(s.game());
    EXPECT_FALSE(s.popup->isShown());
    // Throwing is one of the two actions that report to the opener, and it must do so exactly
    // once.
    EXPECT_EQ(s.StatusChanges(), 1);
    EXPECT_EQ(s.slot(0).status, before.status);
    EXPECT_EQ(s.slot(0).endTime, before.endTime);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(s.slot(i).status, AcornStatus::Empty) << i;
    EXPECT_EQ(s.popup->data()->status, AcornStatus::Empty);  // its own copy, now gone
}

// The counter follows the tap on the button and not a video watched to its end, so it reads 1
// although nothing played.
TEST(PopupAcornDetail, TheVideoCounterGrowsEvenWhenNoVideoIsReady) {
    AcornDetailScreen s;
    s.ShowTemporary();
    ASSERT_TRUE(s.game().Tap(AcornPath("btnSpeedUpWithVideo")));
    s.game().Frames(2);
    EXPECT_EQ(s.store().countWatchVideoToOpenAcorn, 1);
    EXPECT_EQ(TextOf(s.game(), "PopupNoticeController/_message"), "The video is not ready yet!");
    // The acorn is left as it was, so the player can try again once a video is ready.
    EXPECT_EQ(s.popup->data()->status, AcornStatus::Hatching);
    EXPECT_FALSE(s.MaskUp());
}

TEST(PopupAcornDetail, AWatchedVideoOpensTheTemporaryAcorn) {
    AcornDetailScreen s;
    s.FixReward(ItemType::Water, 20);
    // The stock at the start is the baseline, so the check holds whatever amount of water a new
    // game gives.
    const int water = s.state().waterData.water;
    s.ShowTemporary();
    // The video must be ready before the tap; otherwise the button just brings up the not-ready
    // notice.
    ReadyVideo(s.game());
    ASSERT_TRUE(s.game().Tap(AcornPath("btnSpeedUpWithVideo")));
    // Already counted here, before the video has paid out.
    EXPECT_EQ(s.store().countWatchVideoToOpenAcorn, 1);
    ASSERT_TRUE(Video(s.game()).ScriptReward());
    s.game().Frames(2);
    EXPECT_TRUE(s.MaskUp());  // opening
    s.LetTheAcornOpen();
    EXPECT_EQ(s.state().waterData.water, water + 20);
    EXPECT_EQ(s.StatusChanges(), 1);
    EXPECT_FALSE(s.popup->isShown());
    // The opening works on the popup's own acorn, so the four slots stay empty throughout.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.slot(i).status, AcornStatus::Empty) << i;
}

TEST(PopupAcornDetail, AVideoClosedEarlyOpensNothing) {
    AcornDetailScreen s;
    s.ShowTemporary();
    ReadyVideo(s.game());
    ASSERT_TRUE(s.game().Tap(AcornPath("btnSpeedUpWithVideo")));
    // Ends the video without a reward, the opposite of ScriptReward above.
    ASSERT_TRUE(Video(s.game()).ScriptClose());
    // Two seconds give an opening started by mistake time to raise the mask or change the status.
    s.game().Advance(2);
    EXPECT_EQ(s.popup->data()->status, AcornStatus::Hatching);
    EXPECT_TRUE(s.popup->isShown());
    EXPECT_FALSE(s.MaskUp());
}

TEST(PopupAcornDetail, WithReducedMotionTheAcornOpensWithoutShaking) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "full motion");
        AcornDetailScreen s;
        // Set before the acorn is opened, so the preference is in force from the first frame of
        // the clip.
        DisplayPreferences::Of(s.game().engine()).SetReduceMotion(reduce);
        // Already hatched with its end ten seconds past, so btnOpen is offered and no beans are
        // involved.
        s.PutAcorn(0, AcornStatus::Hatched, -10);
        s.TapSlot(0);
        ASSERT_TRUE(s.game().Tap(AcornPath("btnOpen")));
        Node& acorn = PopupAcornDetailController::Instance()->animAcorn->node();
        // The largest tilt seen in either direction over 60 frames. A single sample could catch
        // the acorn as it passes through upright and miss the shake.
        float swing = 0;
        for (int frame = 0; frame < 60; ++frame) {
            s.game().Frames(1);
            swing = std::max(swing, std::abs(acorn.localEulerAngles().z));
        }
        // One check for both runs: full motion has to tilt by more than 3 degrees, reduced motion
        // has to stay at or below that.
        EXPECT_EQ(swing > 3, !reduce) << swing;
        s.LetTheAcornOpen();
        EXPECT_TRUE(Visible(s.game(), "PopupRewardController")) << "it opens all the same";
    }
}

// Two conditions must both hold for the offer. Beans without a video fail the first, gold fish
// with a video ready fail the second.
TEST(PopupAcornDetail, TheDoublingIsOfferedOnlyWithAVideoReadyAndNeverForGoldFish) {
    struct Case {
        ItemType reward;
        bool videoReady;
        bool offered;
    };
    for (Case c : {Case{ItemType::Bean, true, true}, Case{ItemType::Bean, false, false},
                   Case{ItemType::GoldFish, true, false}, Case{ItemType::Water, true, true}}) {
        SCOPED_TRACE(std::string(EnumName(c.reward)) + (c.videoReady ? " ready" : " not ready"));
        AcornDetailScreen s;
        s.FixReward(c.reward, 5);
        // Readied before the acorn opens, so the state is settled by the time the reward popup
        // picks its buttons.
        if (c.videoReady) ReadyVideo(s.game());
        s.PutAcorn(0, AcornStatus::Hatched, -10);
        s.TapSlot(0);
        ASSERT_TRUE(s.game().Tap(AcornPath("btnOpen")));
        s.LetTheAcornOpen();
        EXPECT_EQ(Visible(s.game(), "PopupRewardController/btnDoubleReward"), c.offered);
        // The two buttons exclude each other: without the doubling the player gets btnOkay to
        // leave the popup.
        EXPECT_EQ(Visible(s.game(), "PopupRewardController/btnOkay"), !c.offered);
    }
}

TEST(PopupAcornDetail, TakingTheDoubleRewardCreditsTheQuantityTwice) {
    AcornDetailScreen s;
    // Starting from nothing makes the totals below the reward alone: 30 as it shows, 60 after the
    // doubling.
    s.state().bean = 0;
    s.FixReward(ItemType::Bean, 30);
    ReadyVideo(s.game());
    s.PutAcorn(0, AcornStatus::Hatched, -10);
    s.TapSlot(0);
    ASSERT_TRUE(s.game().Tap(AcornPath("btnOpen")));
    s.LetTheAcornOpen();
    s.game().Advance(0.6);  // the screen takes taps again
    EXPECT_EQ(s.state().bean, 30);
    ASSERT_TRUE(s.game().Tap("PopupRewardController/btnDoubleReward"));
    ASSERT_TRUE(Video(s.game()).ScriptReward());
    s.game().Frames(2);
    // The doubling adds the same 30 again on top of what was already credited; it does not credit
    // 60 anew.
    EXPECT_EQ(s.state().bean, 60);
    s.game().Advance(3);  // the dialog closes by itself, the icons land
    EXPECT_FALSE(Visible(s.game(), "PopupRewardController"));
    EXPECT_EQ(s.state().bean, 60);
    EXPECT_EQ(s.FlyingIcons(), 0);
}

// The popup looks at the clock while it is open and turns the slot to hatched by itself, with no
// tap and no reopening.
TEST(PopupAcornDetail, TheCountdownReachingZeroWhileOpenTurnsThePopupToHatched) {
    AcornDetailScreen s;
    s.PutAcorn(0, AcornStatus::Hatching, 3);
    s.TapSlot(0);
    s.popup->onStatusChanged = s.listener->Say("status changed");
    EXPECT_EQ(s.TextOf("txtCountdown"), "00:03");
    // A little over a second, so that one look at the clock has surely happened: 3 − 1.05 leaves
    // 1.95 s, shown as 1.
    s.game().Advance(1.05);
    EXPECT_EQ(s.TextOf("txtCountdown"), "00:01");  // rounded down after the first look
    EXPECT_FLOAT_EQ(s.popup->clockController->needleAngle(), -90);
    // 1.05 + 2.1 = 3.15 s in all, just past the end.
    s.game().Advance(2.1);
    EXPECT_EQ(s.slot(0).status, AcornStatus::Hatched);
    EXPECT_FALSE(s.Visible("hatchingInProgressContainer"));
    EXPECT_TRUE(s.Visible("hatchedContainer"));
    EXPECT_EQ(s.StatusChanges(), 0);  // only opening or throwing tells the opener
}

TEST(PopupAcornDetail, AnEndPassedAWholeSecondBeforeShowingIsHatchedAtOnce) {
    AcornDetailScreen s;
    // The stored status still says hatching although the end lies in the past, as after time spent
    // away. Showing the popup has to settle it without waiting for a later look.
    s.PutAcorn(0, AcornStatus::Hatching, -1.5);
    s.TapSlot(0);
    EXPECT_EQ(s.slot(0).status, AcornStatus::Hatched);
    EXPECT_TRUE(s.Visible("hatchedContainer"));
}

// The popup works out the time left from the clock at each look and keeps no count of its own, so
// a jump either way shows within about a second.
TEST(PopupAcornDetail, TheUnbiasedClockMovedBackOrForwardIsFollowedAtTheNextLook) {
    AcornDetailScreen s;
    s.state().bean = 0;
    s.PutAcorn(0, AcornStatus::Hatching, 125);
    s.TapSlot(0);
    s.game().session().ShiftUnbiasedClock(-600);
    s.game().Advance(1.05);
    EXPECT_EQ(s.TextOf("txtCountdown"), "12:03");  // 125 + 600 − 1 s, rounded down
    // The price follows the new time left: 723 s is 8 full steps of 90 s and a started ninth, 9 ×
    // 2 = 18.
    EXPECT_EQ(s.TextOf("txtSpeedUpDiamond"), "18");
    EXPECT_EQ(s.slot(0).status, AcornStatus::Hatching);
    // An hour forward is far more than the 723 s left, so the end is now in the past.
    s.game().session().ShiftUnbiasedClock(3600);
    s.game().Advance(1.05);
    EXPECT_EQ(s.slot(0).status, AcornStatus::Hatched);
    EXPECT_TRUE(s.Visible("hatchedContainer"));
}

TEST(PopupAcornDetail, ClosingKeepsTheAcornAndDoesNotTellTheOpener) {
    AcornDetailScreen s;
    s.PutAcorn(0, AcornStatus::Hatched, -10);
    // Both ways of closing run on the same screen, so the second pass also proves that the acorn
    // can be shown again after the first.
    for (bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        s.TapSlot(0);
        s.popup->onStatusChanged = s.listener->Say("status changed");
        if (byBackKey) s.game().Back();
        else ASSERT_TRUE(s.game().Tap(AcornPath("btnClose")));
        LetAnimationsEnd(s.game());
        EXPECT_FALSE(s.popup->node().activeSelf());
        EXPECT_EQ(s.StatusChanges(), 0);
        EXPECT_EQ(s.slot(0).status, AcornStatus::Hatched);
    }
}

// The back key pressed in mid-opening is dropped. It neither closes this popup nor waits to close
// the reward that follows.
TEST(PopupAcornDetail, TheBackKeyWaitsWhileTheAcornOpens) {
    AcornDetailScreen s;
    s.FixReward(ItemType::Bean, 30);
    s.PutAcorn(0, AcornStatus::Hatched, -10);
    s.TapSlot(0);
    ASSERT_TRUE(s.game().Tap(AcornPath("btnOpen")));
    s.game().Back();
    s.game().Frames(2);
    EXPECT_TRUE(s.popup->isShown());
    s.LetTheAcornOpen();
    EXPECT_EQ(s.slot(0).status, AcornStatus::Empty);
    EXPECT_TRUE(Visible(s.game(), "PopupRewardController"));
}

TEST(PopupAcornDetail, AnOpeningCutShortGivesNothingAndUnblocksTheScreen) {
    AcornDetailScreen s;
    s.FixReward(ItemType::Bean, 30);
    s.state().bean = 100;
    s.PutAcorn(0, AcornStatus::Hatching, 95);
    s.TapSlot(0);
    ASSERT_TRUE(s.game().Tap(AcornPath("btnSpeedUp")));
    s.popup->OnCloseClicked();  // e.g. a scene change closing every popup
    // Waits out the full opening time, so a routine that survived the close would have given its
    // reward by now.
    s.LetTheAcornOpen();
    EXPECT_FALSE(s.MaskUp());
    // The 4 beans stay spent and no 30 are added.
    EXPECT_EQ(s.state().bean, 96);
    EXPECT_EQ(s.slot(0).status, AcornStatus::Hatched);  // what was paid for waits in its slot
    s.TapSlot(0);
    EXPECT_TRUE(s.Visible("hatchedContainer"));
}

TEST(PopupAcornDetail, AnEmptySlotOffersNothing) {
    AcornDetailScreen s;
    // Shown directly on slot 2, which was never given an acorn.
    s.popup->Show(2);
    s.game().Frames(2);
    EXPECT_FALSE(s.Visible("hatchingInProgressContainer"));
    EXPECT_FALSE(s.Visible("hatchedContainer"));
    // The buttons are hidden here, but their handlers must also do nothing when called on an empty
    // slot.
    s.popup->OnButtonOpenClick();
    s.popup->OnButtonThrowClick();
    s.LetTheAcornOpen();
    EXPECT_FALSE(Visible(s.game(), "PopupRewardController"));
}

TEST(PopupAcornDetail, HeartsArePouredAsTheWateringsTheyAreWorthWithTheOutfitWorn) {
    AcornDetailScreen s;
    // The base and the outfit's bonuses are pinned by hand, so the numbers below do not depend on
    // the content tables.
    GameInformation::Instance()->waterInfo.numberOfWaterFor1Heart = 30;
    DataManager& state = s.state();
    state.fashionPotDatas->CurrentFashionPot()->heartBonus = 0;
    state.fashionSkinDatas->CurrentFashionSkin()->heartBonus = 0;
    state.fashionTailDatas->CurrentFashionTail()->heartBonus = 0;
    // The hat is the one piece looked up with a null check, as none may be worn.
    if (auto* hat = state.fashionHatDatas->CurrentFashionHat()) hat->heartBonus = 0;
    EXPECT_EQ(Watering::WateringsForHearts(2), 60);
    state.fashionPotDatas->CurrentFashionPot()->heartBonus = 4;
    state.fashionTailDatas->CurrentFashionTail()->heartBonus = 6;
    EXPECT_EQ(Watering::WateringsForHearts(2), 40);  // 30 − 10 a heart, not 30 + 10
    state.fashionPotDatas->CurrentFashionPot()->heartBonus = 40;
    // The bonuses now sum to 40 + 6 = 46, more than the base of 30. The cost stops at one watering
    // a heart instead of going negative, so 3 hearts take 3.
    EXPECT_EQ(Watering::WateringsForHearts(3), 3);  // never below one a heart
}

// The whole way: an opened acorn's heart is poured into the plant by the can, its stock untouched. The
// new game's seed asks for one heart, so the heart makes it evolve.
TEST(PopupAcornDetail, AnAcornsHeartFillsTheSeedAndItEvolves) {
    AcornDetailScreen s;
    DataManager& state = s.state();
    // These two are preconditions: with another plant, or one asking for more hearts, a single
    // heart would not bring the evolution.
    ASSERT_EQ(state.plantData.plantId, 1);
    ASSERT_EQ(state.MaxHeart(), 1);
    const int water = state.waterData.water;
    s.FixReward(ItemType::Heart, 1);
    s.PutAcorn(0, AcornStatus::Hatched, 0);
    s.TapSlot(0);
    ASSERT_TRUE(s.game().Tap(AcornPath("btnOpen")));
    s.LetTheAcornOpen();
    s.game().Advance(3);  // the evolution's animation
    EXPECT_NE(state.plantData.plantId, 1);
    // The heart was used up by the evolution, and the new plant starts counting from zero.
    EXPECT_EQ(state.plantData.heart, 0.0f);
    EXPECT_EQ(state.waterData.water, water);
}

TEST(PopupAcornDetail, LeavingTheSceneWhileTheAcornOpensOrItsRewardShowsLeavesNoMaskUp) {
    // Two moments with the mask up: half a second into the clip, and 0.2 s after its end, when the
    // reward shows but the half second before taps return is not yet over.
    for (double wait : {0.5, PopupAcornDetailController::kOpenSeconds + 0.2}) {
        SCOPED_TRACE(wait);
        AcornDetailScreen s;
        s.FixReward(ItemType::Bean, 30);
        s.PutAcorn(0, AcornStatus::Hatched, -10);
        s.TapSlot(0);
        ASSERT_TRUE(s.game().Tap(AcornPath("btnOpen")));
        s.game().Advance(wait);
        ASSERT_TRUE(s.MaskUp());
        // Loading the scene breaks the opening off, so the step that normally lowers the mask is
        // never reached and it has to come down another way.
        s.game().engine().LoadScene(kGamePlayScene);
        s.game().Frames(3);
        EXPECT_FALSE(s.MaskUp());
    }
}
