// The cat on the main screen: his moods over time, his garbage appearing and being cleaned, taps.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <set>

#include "events/mission_state.h"
#include "fashion/fashion_state.h"
#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "plants/plant_state.h"
#include "platform/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/node.h"
#include "platform/render/sprite_library.h"
#include "kit/watering.h"
#include "plants/water_pot_controller.h"
#include "rurad/cat_outfit_view.h"
#include "rurad/garbage_controller.h"
#include "rurad/rurad_controller.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {
namespace {

constexpr const char* kCatPath = "RuradController";
// Pieces share this path, so repeated taps on it clean them one after another, as the slots test
// does with 21 taps.
constexpr const char* kGarbagePath = "RuradController/garbageContainer/garbage";

// The main screen with the saved garbage given, laid down before the screen is built.
struct CatScreen {
    TestGame game;

    // The game is made unbooted so that the pieces can go into the state before Boot and the main
    // scene see it. An empty list leaves the state's own pieces alone, which is how a second
    // screen over the same dataDir shows what the first one saved.
    explicit CatScreen(std::vector<GarbageData> garbage = {}, std::string dataDir = {})
        : game(TestGame::Options{.boot = false, .dataDir = std::move(dataDir)}) {
        if (!garbage.empty()) game.state().garbageDatas = std::move(garbage);
        game.session().Boot();
        EXPECT_TRUE(game.BootToMainScene());
        game.Frames(2);
    }

    RuradController& cat() { return *GamePlayScreenManager::Instance()->ruradController; }
    DataManager& state() { return game.state(); }
    GarbageInfos& garbageContent() { return GameInformation::Instance()->garbageInfos; }
    int SavedGarbage() { return static_cast<int>(state().garbageDatas.size()); }
    int ShownGarbage() {
        int n = 0;
        // A null view, an inactive one and one on its way out do not count, so this can differ
        // from SavedGarbage while pieces are hidden or wait for a slot.
        for (auto& view : cat().garbageControllers) n += view && view->node().activeInHierarchy() && !view->IsDestroying();
        return n;
    }
    int CleanRuradProgress() {
        // The first CleanRurad mission answers; -1 means the day has none, which keeps it apart
        // from a mission still at 0.
        for (auto& mission : *state().missionData->missions)
            if (mission.type == MissionType::CleanRurad) return mission.currentValue;
        return -1;
    }
    // A CleanRurad mission of the day to count on.
    void GiveCleanRuradMission() {
        MissionDetail mission;
        mission.type = MissionType::CleanRurad;
        mission.valueTarget = 50;
        mission.reward = {ItemType::Bean, 10};
        // Replaces the whole list, so the day's own missions cannot hold a second CleanRurad entry
        // that would be read first.
        state().missionData->missions = {mission};
    }
    // Taps the garbage piece and lets the hearts fly home; returns the most icons seen in flight at once.
    int CleanOnePiece() {
        EXPECT_TRUE(game.Tap(kGarbagePath));
        int most = 0;
        // 180 frames are three seconds. Icons are counted before each frame runs, so those the tap
        // itself creates are seen at frame 0.
        for (int frame = 0; frame < 180; ++frame) {
            int flying = 0;
            for (auto& child : game.engine().layer(Layer::Effects).children())
                flying += child->name() == "ItemFlyEffect" && !child->IsDestroying();
            // The peak is kept rather than a sum, because one icon stays in flight for many frames
            // and would be counted again in each.
            most = std::max(most, flying);
            game.Frames(1);
        }
        return most;
    }
    RecordingAudioBackend& sounds() {
        // The cast is to a reference, so a game running on another backend throws std::bad_cast
        // here instead of handing back a null.
        return dynamic_cast<RecordingAudioBackend&>(game.engine().Get<AudioSystem>().backend());
    }
    std::string AnimatorState() { return cat().anim->currentStateName(); }
};

GarbageData Leaf() { return {GarbageType::Leaf, false}; }
GarbageData Caterpillar(bool flipped = false) { return {GarbageType::Caterpillar, flipped}; }

TEST(Rurad, CleaningTheLastPieceMakesHimLaughThenTurnNormalAndCryAgain) {
    CatScreen screen({Leaf()});
    screen.game.Advance(0.2);
    ASSERT_EQ(screen.cat().state(), RuradState::Cry) << "garbage about him makes him cry 0.1 s after he is normal";
    screen.game.Tap(kGarbagePath);
    EXPECT_EQ(screen.SavedGarbage(), 0);
    EXPECT_EQ(screen.cat().state(), RuradState::Laugh);
    screen.game.Frames(2);
    EXPECT_EQ(screen.AnimatorState(), "Laugh");

    // The two frames above took about 0.03 s, so this stops near 1.23 s, just short of the 1.25 s
    // laugh; the next 0.1 s carries the clock to about 1.33 s.
    screen.game.Advance(1.2);
    EXPECT_EQ(screen.cat().state(), RuradState::Laugh);
    screen.game.Advance(0.1);
    EXPECT_EQ(screen.cat().state(), RuradState::Normal) << "1.25 s after the laugh";
    // He has been normal for about 0.08 s by now: 14.8 s more makes 14.88, still under 15, and the
    // 0.3 s after it makes 15.18.
    screen.game.Advance(14.8);
    EXPECT_EQ(screen.cat().state(), RuradState::Normal);
    screen.game.Advance(0.3);
    EXPECT_EQ(screen.cat().state(), RuradState::Cry) << "with no garbage he cries 15 s after turning normal";
    // He has started crying twice, once at the garbage and once after the 15 s. Either sound may
    // be picked for each, so only the sum is certain.
    EXPECT_EQ(screen.sounds().PlayCount("ruradSad") + screen.sounds().PlayCount("ruradSad2"), 2);

    // Crying, he goes on leaving garbage.
    screen.garbageContent().garbageAppearChanceInPercent = 100;
    // At a chance of 100 the interval alone decides: 31.1 s holds one wait of 30 s but not two,
    // hence exactly one piece.
    screen.game.Advance(31.1);
    EXPECT_EQ(screen.SavedGarbage(), 1);
    EXPECT_EQ(screen.ShownGarbage(), 1);
}

TEST(Rurad, DefaultContentAddsAtMostOnePieceEvery30SecondsAndNeverMoreThanFive) {
    CatScreen screen;
    // The numbers in the loop below rest on these two values, so a change of content stops the
    // test here with a clear cause.
    ASSERT_EQ(screen.garbageContent().timeGarbageAppear, 30);
    ASSERT_EQ(screen.garbageContent().maxGarbage, 5);
    // Far enough back that the first piece passes the gap check whenever it comes: even at second
    // 0 the gap is 1000.
    double lastAppearance = -1000;
    int count = 0;
    // 2400 seconds hold up to 80 waits of 30 s. At 30 % each that is about 24 successes on
    // average, so failing to reach five is very unlikely. Nothing is cleaned, so the count can
    // only rise.
    for (int second = 0; second < 40 * 60; ++second) {
        screen.game.Advance(1);
        int now = screen.SavedGarbage();
        ASSERT_LE(now, 5);
        if (now > count) {
            ASSERT_EQ(now, count + 1) << "one piece at a time";
            // Both values are whole seconds, so the limit of 29.9 lets a gap of 30 pass and fails
            // one of 29.
            EXPECT_GE(second - lastAppearance, 29.9) << "pieces come at least 30 s apart";
            lastAppearance = second;
        }
        count = now;
    }
    EXPECT_EQ(count, 5) << "40 minutes of 30 % chances fill the field";
    EXPECT_EQ(screen.ShownGarbage(), 5);
    // A set drops duplicates, so five entries left mean that no two pieces share a slot.
    std::set<int> slots(screen.cat().usedSlots.begin(), screen.cat().usedSlots.end());
    EXPECT_EQ(slots.size(), 5u);
}

TEST(Rurad, NoGarbageWhileHiddenForAPhotoAndTheTimerResumesWithinASecondOfShowing) {
    CatScreen screen({Caterpillar()});
    screen.garbageContent().garbageAppearChanceInPercent = 100;
    screen.cat().HideAllGarbageRenderer();
    EXPECT_EQ(screen.ShownGarbage(), 0);
    EXPECT_FALSE(screen.game.Find(kGarbagePath)->visible);
    // 300 s would be ten waits at a chance of 100, so a count still at 1 shows that hiding holds
    // back new pieces and not just their pictures.
    screen.game.Advance(300);
    EXPECT_EQ(screen.SavedGarbage(), 1);

    screen.cat().ShowAllGarbageRenderer();
    EXPECT_EQ(screen.ShownGarbage(), 1);
    // One second is far less than a fresh wait of 30 s, so a second piece by now means that
    // showing does not start the wait over.
    screen.game.Advance(1.0);
    EXPECT_EQ(screen.SavedGarbage(), 2);
    EXPECT_EQ(screen.ShownGarbage(), 2);
}

TEST(Rurad, GarbageOfThePotsBonusTypeFliesBonusPlusOneHearts) {
    struct Case {
        GarbageType bonusType;
        int bonus;
        GarbageData piece;
        int hearts;
    };
    // A matching bonus of 2 gives 2 + 1 = 3 hearts; a bonus for the other type leaves the single
    // heart, and so does a matching bonus of 0.
    for (Case c : {Case{GarbageType::Leaf, 2, Leaf(), 3}, Case{GarbageType::Caterpillar, 2, Leaf(), 1},
                   Case{GarbageType::Caterpillar, 0, Caterpillar(), 1}}) {
        // Puts both values in one number for the failure message: the last digit is the bonus, the
        // digits before it the type.
        SCOPED_TRACE(static_cast<int>(c.bonusType) * 10 + c.bonus);
        // A new screen for each case keeps hearts and pot settings of the one before from carrying
        // over.
        CatScreen screen({c.piece});
        FashionPotData* pot = screen.state().fashionPotDatas->CurrentFashionPot();
        pot->garbageBonusType = c.bonusType;
        pot->garbageBonus = c.bonus;
        EXPECT_EQ(screen.CleanOnePiece(), c.hearts);
    }
}

// Only an edited save holds a bonus at the top of the int range: the piece pays the most hearts an int
// holds, instead of wrapping round to nothing.
TEST(Rurad, AGarbageBonusAtTheTopOfTheIntRangeStillPaysHearts) {
    CatScreen screen({Leaf()});
    FashionPotData* pot = screen.state().fashionPotDatas->CurrentFashionPot();
    pot->garbageBonusType = GarbageType::Leaf;
    // One more than this does not fit an int, so a plain bonus + 1 would overflow before any heart
    // is paid.
    pot->garbageBonus = std::numeric_limits<int>::max();
    const float before = screen.state().plantData.heart;
    // CleanOnePiece reports icons in the air at one moment, not all that were launched, so the
    // bound sits below the full 60.
    EXPECT_GT(screen.CleanOnePiece(), 40) << "a reward of 20 or more flies 60 icons";
    screen.game.Advance(3);
    EXPECT_GT(screen.state().plantData.heart, before);
}

TEST(Rurad, CleaningWhileThePlantCannotBeWateredAppliesNothing) {
    CatScreen screen({Leaf()});
    const PlantInfo* finalForm = nullptr;
    for (auto& form : GameInformation::Instance()->plantInfos.plantInfos)
        if (form.isFinalForm()) finalForm = &form;
    ASSERT_NE(finalForm, nullptr);
    // The final form and full hearts together are what rule out watering here; the assertion below
    // proves the setup before the cleaning relies on it.
    screen.state().plantData.plantId = finalForm->id;
    screen.state().plantData.heart = static_cast<float>(screen.state().MaxHeart());
    ASSERT_FALSE(screen.state().canWatering());
    // The hearts were written straight into the state, so the main UI has to be told to catch up
    // before the baseline is taken.
    GamePlayScreenManager::Instance()->mainUiController->RefreshHeart();
    const float before = screen.state().plantData.heart;

    EXPECT_EQ(screen.CleanOnePiece(), 1) << "the hearts still fly";
    // Exact equality on a float is meant: nothing may be added, however little.
    EXPECT_EQ(screen.state().plantData.heart, before);
}

// The can turns the flown hearts into water on the plant; on until it does, the cleaning side is ready.
TEST(Rurad, CleanedHeartsWaterThePlant) {
    CatScreen screen({Leaf()});
    FashionPotData* pot = screen.state().fashionPotDatas->CurrentFashionPot();
    pot->garbageBonusType = GarbageType::Leaf;
    pot->garbageBonus = 2;
    const float before = screen.state().plantData.heart;
    screen.CleanOnePiece();
    // CleanOnePiece has already run three seconds for the flight; these three more give the can
    // time to pour.
    screen.game.Advance(3);
    EXPECT_GT(screen.state().plantData.heart, before) << "three units of water reached the plant";
}

TEST(Rurad, TappingHimOrCleaningGarbageCountsForTheCleanRuradMission) {
    CatScreen screen({Caterpillar(true)});
    screen.GiveCleanRuradMission();
    // Drops whatever sounded while the screen was built, so the count below belongs to the tap
    // alone.
    screen.sounds().ClearEvents();

    // This tap lands on the cat and not on the caterpillar, which stays for the second half of the
    // test; each of the two ways must add one to the mission.
    ASSERT_TRUE(screen.game.Tap(kCatPath));
    EXPECT_EQ(screen.CleanRuradProgress(), 1);
    EXPECT_EQ(screen.cat().state(), RuradState::Laugh);
    EXPECT_EQ(screen.sounds().PlayCount("ruradTap") + screen.sounds().PlayCount("ruradTap2"), 1);
    screen.game.Frames(2);
    EXPECT_EQ(screen.AnimatorState(), "Touch") << "the squash of the tap follows the laugh";
    // The state stays Laugh throughout: the animator plays Touch on top of it and must return to
    // the laugh by itself.
    screen.game.Advance(0.6);
    EXPECT_EQ(screen.AnimatorState(), "Laugh");

    screen.CleanOnePiece();
    EXPECT_EQ(screen.CleanRuradProgress(), 2);
    EXPECT_EQ(screen.SavedGarbage(), 0);
}

TEST(Rurad, SavedGarbageComesBackOnTheNextMainScreenInDistinctSlots) {
    // Declared outside the inner block so that the folder outlives the first game and is still
    // there for the second to load.
    TempFolder folder;
    {
        CatScreen screen({Leaf(), Caterpillar(true), Leaf(), Caterpillar(), Leaf()}, folder.path());
        EXPECT_EQ(screen.ShownGarbage(), 5);
        // One more appears, one is cleaned: what is saved next is what lies about him then.
        screen.garbageContent().garbageAppearChanceInPercent = 100;
        // Five pieces already fill the default limit, so without room for a sixth nothing would
        // appear in the 32 s, which hold one wait of 30 s.
        screen.garbageContent().maxGarbage = 6;
        screen.game.Advance(32);
        ASSERT_EQ(screen.SavedGarbage(), 6);
        screen.game.Tap(kGarbagePath);
        ASSERT_EQ(screen.SavedGarbage(), 5);
        // Saved while six minus one pieces lie about, so the next screen must show five taken from
        // the changed list, not simply the five given at the start.
        ASSERT_TRUE(DataManager::Save());
    }
    CatScreen again({}, folder.path());
    EXPECT_EQ(again.SavedGarbage(), 5);
    EXPECT_EQ(again.ShownGarbage(), 5);
    std::set<int> slots;
    for (auto& view : again.cat().garbageControllers) {
        ASSERT_TRUE(view);
        slots.insert(view->slotIndex);
        // The flip is part of the saved piece, so it has to survive the reload and reach the
        // sprite.
        EXPECT_EQ(view->spriteRenderer->flipX, view->garbageData.isFliped);
    }
    EXPECT_EQ(slots.size(), 5u);
}

// An edited save with more pieces than the field's 18 slots: the pieces that wait take the slots that
// cleaning frees, so every saved piece can be cleaned and he laughs at the end, with no restart.
TEST(Rurad, PiecesBeyondTheSlotsTakeTheSlotsThatCleaningFrees) {
    std::vector<GarbageData> pieces;
    // Odd indices are leaves and even ones caterpillars, flipped at every multiple of 4: 0 is
    // flipped, 1 a leaf, 2 unflipped, 3 a leaf, 4 flipped again.
    for (int i = 0; i < 21; ++i) pieces.push_back(i % 2 ? Leaf() : Caterpillar(i % 4 == 0));
    CatScreen screen(pieces);
    EXPECT_EQ(screen.ShownGarbage(), 18);
    for (int cleaned = 1; cleaned <= 21; ++cleaned) {
        ASSERT_TRUE(screen.game.Tap(kGarbagePath)) << cleaned;
        EXPECT_EQ(screen.SavedGarbage(), 21 - cleaned);
        screen.game.Frames(1);
        // After the first tap 20 are saved and 18 still show, because a waiting piece has moved
        // in. From the fourth tap on, 17 or fewer are left and both counts fall together. The
        // saved count is right at once; the shown one is read a frame later.
        EXPECT_EQ(screen.ShownGarbage(), std::min(18, 21 - cleaned));
    }
    EXPECT_EQ(screen.cat().state(), RuradState::Laugh);
    std::set<int> slots(screen.cat().usedSlots.begin(), screen.cat().usedSlots.end());
    // Slots must be given back as well as taken: one left marked here would be lost to later
    // pieces.
    EXPECT_TRUE(slots.empty());
}

TEST(Rurad, APieceOfAKindTheContentLacksIsDrawnAsTheFirstKindAndCleans) {
    CatScreen screen({GarbageData{static_cast<GarbageType>(7), false}});
    ASSERT_EQ(screen.cat().garbageControllers.size(), 1u);
    const GarbageInfo& first = screen.garbageContent().garbageInfos.front();
    auto& sprites = screen.game.engine().Get<SpriteLibrary>();
    // Textures are compared because the piece has no kind of its own in the content; sharing the
    // first kind's picture shows which one was used instead.
    EXPECT_EQ(screen.cat().garbageControllers[0]->spriteRenderer->sprite.texture, sprites.Get(first.icon).texture);
    ASSERT_TRUE(screen.game.Tap(kGarbagePath));
    EXPECT_EQ(screen.SavedGarbage(), 0);
}

TEST(Rurad, TheLaughWaitsWhileTheCanIsOverThePlant) {
    CatScreen screen;
    Watering& can = *Watering::Instance();
    // Sets the flag by hand instead of dragging the can, so the test alone decides when the can
    // leaves.
    can.canOverPlant = true;
    screen.cat().ChangeToState(RuradState::Laugh, true, false);
    screen.game.Advance(20);
    EXPECT_EQ(screen.cat().state(), RuradState::Laugh);
    can.canOverPlant = false;
    // The 20 s under the can do not count toward the laugh: 2.9 s after it leaves he still laughs,
    // and at 3.1 s he has stopped.
    screen.game.Advance(2.9);
    EXPECT_EQ(screen.cat().state(), RuradState::Laugh);
    screen.game.Advance(0.2);
    EXPECT_EQ(screen.cat().state(), RuradState::Normal) << "3 s after the can left, for a long laugh";
}

TEST(Rurad, HeWearsTheFacesOfHisSkinsEyeColour) {
    CatScreen screen;
    const RuradFaces& faces = screen.cat().faces;
    auto& skins = *screen.state().fashionSkinDatas;
    for (const FashionSkinInfo& kind : GameInformation::Instance()->fashionSkinInfos) {
        SCOPED_TRACE(kind.fashionSkinName);
        // The worn skin's kind is swapped in place, which changes nothing on screen by itself;
        // RefreshSkin has to follow before the moods are checked.
        skins.CurrentFashionSkin()->infoId = kind.id;
        screen.cat().RefreshSkin();
        // Only white eyes have faces of their own here; every other eye colour shares the plain
        // set.
        const bool white = kind.eyeColor == EyeColor::White;
        screen.cat().ChangeToState(RuradState::Smile);
        EXPECT_EQ(screen.cat().body->sprite.name, kind.happyIcon);
        EXPECT_EQ(screen.cat().face1->sprite.name, white ? faces.faceSmileW : faces.faceSmile);
        screen.cat().ChangeToState(RuradState::Cry);
        EXPECT_EQ(screen.cat().body->sprite.name, kind.sadIcon);
        EXPECT_EQ(screen.cat().face2->sprite.name, white ? faces.faceCry2W : faces.faceCry2);
    }
}

// His worn tail grows from his back and goes with his moods: it hangs while he cries and wags, faster with
// a laugh than with a smile; whatever tail he wears shows on it.
TEST(Rurad, HisWornTailGrowsFromHisBackAndGoesWithHisMoods) {
    CatScreen screen;
    RuradController& cat = screen.cat();
    ASSERT_TRUE(cat.tailBase);
    SpriteView& tail = *cat.outfit->tail;
    // The chain is body, tail base, tail: turning the base swings the sprite about the point where
    // it joins his back, and moving the body takes both along.
    EXPECT_EQ(tail.node().parent(), cat.tailBase.get());
    EXPECT_EQ(cat.tailBase->parent(), &cat.body->node()) << "it moves with his body";
    const Vec3 back = cat.tailBase->localPosition();
    EXPECT_GT(back.x, 0.1f) << "behind him: he faces left";
    EXPECT_LT(std::abs(back.x), 0.45f) << "on his back, not beside him";

    // The angles the tail turns through over a second of each mood.
    auto swing = [&](RuradState mood) {
        cat.ChangeToState(mood, true, true);
        float low = 1e9f, high = -1e9f;
        int turns = 0;
        float last = 0, lastStep = 0;
        for (int frame = 0; frame < 60; ++frame) {
            screen.game.Frames(1);
            float z = cat.tailBase->localEulerAngles().z;
            // Brings the angle into the range up to 180, so that a tail hanging at 330 reads as
            // -30 and the lowest and highest values can be compared across zero.
            if (z > 180) z -= 360;
            low = std::min(low, z), high = std::max(high, z);
            const float step = z - last;
            // A turn is a step against the direction of the last one, which makes their product
            // negative. Frame 0 measures its step from 0 and not from a real earlier angle, so
            // counting starts at frame 2.
            if (frame > 1 && step * lastStep < 0) ++turns;
            // A standstill does not overwrite the direction: with steps of +2, 0 and -2 the stored
            // step is still +2 at the end, and the turn is counted once.
            if (std::abs(step) > 1e-4f) lastStep = step;
            last = z;
        }
        return std::tuple{low, high, turns};
    };
    auto [cryLow, cryHigh, cryTurns] = swing(RuradState::Cry);
    // Even the highest angle of the second is below -30, so the tail hangs from the first frame
    // measured and never swings up.
    EXPECT_LT(cryHigh, -30) << "it hangs down";
    auto [smileLow, smileHigh, smileTurns] = swing(RuradState::Smile);
    auto [laughLow, laughHigh, laughTurns] = swing(RuradState::Laugh);
    EXPECT_GT(smileHigh - smileLow, 10);
    EXPECT_GT(laughHigh - laughLow, 15);
    // Both moods are watched for the same 60 frames, so more turns means a quicker wag and not a
    // longer look.
    EXPECT_GT(laughTurns, smileTurns) << "a laugh wags it faster";
    (void)cryLow, (void)cryTurns;

    for (const FashionTailInfo& kind : GameInformation::Instance()->fashionTailInfos) {
        SCOPED_TRACE(kind.fashionTailName);
        auto& tails = *screen.state().fashionTailDatas;
        FashionTailData item;
        item.infoId = kind.id;
        // The worn tail is named by the item's generated id, not by the id of its kind, so each
        // kind is first added as an item and then worn.
        tails.currentFashionTail = tails.AddNewFashionTail(item).autoGeneratedId;
        cat.outfit->RefreshTail();
        EXPECT_EQ(tail.sprite.name, kind.icon);
    }
}

// A skin that is a head alone has no back: the worn tail peeks out from behind it where the skin says,
// and a whole cat's skin puts it back on his back, in front of him.
TEST(Rurad, AHeadAloneWearsItsTailPeekingOutFromBehind) {
    CatScreen screen;
    RuradController& cat = screen.cat();
    SpriteView& tail = *cat.outfit->tail;
    // Place and drawing order are noted before any skin is changed; the checks below hold later
    // skins against these starting values.
    const Vec3 back = cat.tailBase->localPosition();
    const int inFront = tail.sortingOrder;
    EXPECT_GT(inFront, cat.body->sortingOrder);
    auto wear = [&](int infoId) {
        auto& skins = *screen.state().fashionSkinDatas;
        FashionSkinData item;
        item.infoId = infoId;
        skins.currentFashionSkin = skins.AddNewFashionSkin(item).autoGeneratedId;
        cat.RefreshSkin();
    };
    for (const FashionSkinInfo& skin : GameInformation::Instance()->fashionSkinInfos) {
        SCOPED_TRACE(skin.fashionSkinName);
        wear(skin.id);
        // Two numbers are the x and y of the tail base. A skin without them must bring the
        // starting place back, even right after a skin that moved it.
        if (skin.tailBase.size() == 2) {
            EXPECT_FLOAT_EQ(cat.tailBase->localPosition().x, skin.tailBase[0]);
            EXPECT_FLOAT_EQ(cat.tailBase->localPosition().y, skin.tailBase[1]);
        } else {
            EXPECT_EQ(cat.tailBase->localPosition(), back);
        }
        // Compares two truths, so it fails both when a tail that belongs behind is drawn in front
        // and when the reverse happens.
        EXPECT_EQ(tail.sortingOrder < cat.body->sortingOrder, skin.tailBehind);
    }
    const auto& skins = GameInformation::Instance()->fashionSkinInfos;
    // Without one such skin in the content the loop above would pass without ever having tested a
    // tail behind the body.
    EXPECT_TRUE(std::any_of(skins.begin(), skins.end(), [](const FashionSkinInfo& s) { return s.tailBehind; }))
        << "the heads alone (tiger, lion, fox) say where their tail goes";
    wear(skins.front().id);
    EXPECT_EQ(cat.tailBase->localPosition(), back);
    EXPECT_EQ(tail.sortingOrder, inFront);
}

}  // namespace
}  // namespace mossle
