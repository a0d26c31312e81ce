// Welcome back: after an absence, one popup tells what the game's own clocks did meanwhile, in figures
// that are the state's own changes, names a device clock that moved, and waits for other popups.
#include <gtest/gtest.h>

#include "bees/bee_state.h"
#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "kit/popup_opener.h"
#include "mainscreen/popup_welcome_back.h"
#include "mainscreen/welcome_back.h"
#include "oaks/acorn_state.h"
#include "plants/plant_state.h"
#include "platform/engine.h"
#include "platform/services/localization.h"
#include "platform/services/virtual_clock.h"
#include "platform/text_format.h"
#include "state/data_manager.h"

namespace mossle {
namespace {

constexpr double kHour = 3600;

struct Figures {
    int water, bees;
    AcornStatus acorn;
    bool zez;
    DateTime today;
};

Figures FiguresOf(DataManager& state) {
    return {state.waterData.water, static_cast<int>(state.beeDatas.beeSummonedDatas.size()),
            state.acornStoreData.slots()[0]->status, state.beeDatas.zezAvailable, state.today};
}

struct WelcomeGame {
    explicit WelcomeGame(TestGame::Options options = {}) : game(options) {}
    TestGame game;
    VirtualClock& clock() { return *game.session().virtualClock(); }
    bool Visible(const std::string& path) {
        auto found = game.Find(path);
        return found && found->visible;
    }
    std::string Text(const std::string& path) {
        auto found = game.Find(path);
        return found && found->text ? *found->text : std::string();
    }
    std::string Term(const std::string& term) { return game.engine().Get<Localization>().Translate(term); }
    // An empty stock counting down, an acorn an hour from hatching, Zez on for ten minutes.
    void SetTheSill() {
        DataManager& state = game.state();
        state.waterData.water = 0;
        state.waterData.timeToRegainWater = clock().UnbiasedNow().AddSeconds(30);
        AcornSlotData& slot = *state.acornStoreData.slots()[0];
        slot.isUnlocked = true;
        slot.status = AcornStatus::Hatching;
        slot.endTime = clock().UnbiasedNow().AddSeconds(kHour);
        state.beeDatas.ZezAvailableStart(clock().UnbiasedNow().AddSeconds(600));
        game.Advance(2);
    }
    void Away(double unbiasedSeconds, double deviceSeconds) {
        game.engine().SendApplicationPause(true);
        clock().JumpUnbiased(unbiasedSeconds);
        clock().JumpDevice(deviceSeconds);
        game.engine().SendApplicationPause(false);
    }
};

TEST(WelcomeBack, FiveHoursInTheBackgroundTellsTheStatesOwnChangesAndTheClockMovedBack) {
    WelcomeGame g;
    g.SetTheSill();
    const Figures before = FiguresOf(g.game.state());
    ASSERT_EQ(before.acorn, AcornStatus::Hatching);
    ASSERT_TRUE(before.zez);
    // Five hours really passed; the device clock shows only two of them: it was put back three hours.
    g.Away(5 * kHour, 2 * kHour);
    g.game.Advance(12);
    const Figures after = FiguresOf(g.game.state());
    ASSERT_TRUE(g.Visible("PopupWelcomeBackController"));

    const std::string at = "PopupWelcomeBackController/";
    ASSERT_GT(after.water, before.water);
    EXPECT_EQ(g.Text(at + "txtWater"), Format(g.Term("Welcome/water"), after.water - before.water));
    ASSERT_GT(after.bees, before.bees);
    EXPECT_EQ(g.Text(at + "txtBees"), Format(g.Term("Welcome/bees"), after.bees - before.bees));
    ASSERT_EQ(after.acorn, AcornStatus::Hatched);
    EXPECT_EQ(g.Text(at + "txtAcorns"), Format(g.Term("Welcome/acorns"), 1));
    ASSERT_FALSE(after.zez);
    EXPECT_TRUE(g.Visible(at + "txtZez"));
    EXPECT_EQ(g.Visible(at + "txtNewDay"), after.today != before.today);
    EXPECT_EQ(g.Text(at + "txtClock"), "🕰️ Your clock moved back 3 hours: timers kept their place.");
    // It only tells: closing it changes nothing of the state.
    const std::string state = *g.game.session().StateJson();
    g.game.Back();
    g.game.Advance(1);
    EXPECT_FALSE(g.Visible("PopupWelcomeBackController"));
    EXPECT_EQ(FiguresOf(g.game.state()).water, after.water);
    EXPECT_EQ(FiguresOf(g.game.state()).bees, after.bees);
}

TEST(WelcomeBack, AShortAbsenceAJumpInFrontOrNothingNewOpensNothing) {
    struct Case {
        const char* what;
        bool background;
        double seconds;
    };
    for (const Case& c : {Case{"nine minutes away", true, 540}, Case{"a jump while in front", false, 5 * kHour}}) {
        SCOPED_TRACE(c.what);
        WelcomeGame g;
        g.SetTheSill();
        if (c.background) g.Away(c.seconds, c.seconds);
        else g.clock().JumpUnbiased(c.seconds);
        g.game.Advance(12);
        EXPECT_FALSE(g.Visible("PopupWelcomeBackController"));
    }
    // A full stock, no bee in a slot, the acorn bee already there, no acorn, no Zez, the same day, the clock right: nothing to tell.
    WelcomeGame quiet;
    DataManager& state = quiet.game.state();
    state.waterData.water = state.waterData.maxWater();
    state.beeDatas.equipedBeeIds = std::vector<int>{0, 0, 0};  // no bee in a slot
    state.beeDatas.beeSummonedDatas.clear();
    state.beeDatas.isBeeWithOakAvailable = true;  // already waiting when the player left
    quiet.game.Advance(2);
    quiet.Away(900, 900);
    quiet.game.Advance(12);
    EXPECT_FALSE(quiet.Visible("PopupWelcomeBackController"));
    for (const char* line : {"txtWater", "txtBees", "txtAcornBee", "txtAcorns", "txtZez", "txtNewDay", "txtClock"})
        EXPECT_FALSE(quiet.Visible(std::string("PopupWelcomeBackController/") + line)) << line;
}

TEST(WelcomeBack, WaitsForThePopupOpenBeforeItAndNeverOpensOverTheFirstStart) {
    WelcomeGame g;
    g.SetTheSill();
    ASSERT_TRUE(PopupOpener::Of(g.game.engine()).Open(PopupKind::Setting));
    g.game.Advance(1);
    g.Away(2 * kHour, 2 * kHour);
    g.game.Advance(12);
    EXPECT_FALSE(g.Visible("PopupWelcomeBackController"));
    g.game.Back();
    g.game.Advance(1);
    EXPECT_TRUE(g.Visible("PopupWelcomeBackController"));
    EXPECT_FALSE(g.Visible("PopupWelcomeBackController/txtClock"));  // the clock kept time

    // Nor does it open over the first start's story.
    TestGame::Options firstStart;
    firstStart.tutorialDone = false;
    WelcomeGame story(firstStart);
    story.SetTheSill();
    story.Away(2 * kHour, 2 * kHour);
    story.game.Advance(12);
    EXPECT_TRUE(story.Visible("popupFirstLetter"));
    EXPECT_FALSE(story.Visible("PopupWelcomeBackController"));
}

TEST(WelcomeBack, AGameClosedForHoursTellsWhatItsClocksCaughtUpAtTheNextStart) {
    TempFolder data;
    TestGame::Options options;
    options.dataDir = data.path();
    {
        WelcomeGame g(options);
        g.SetTheSill();
    }  // quits: the time it left is kept
    // Five hours later, by both clocks, the game starts again.
    options.boot = false;
    WelcomeGame again(options);
    again.clock().JumpUnbiased(5 * kHour);
    again.clock().JumpDevice(5 * kHour);
    again.game.session().Boot();
    ASSERT_TRUE(again.game.BootToMainScene());
    again.game.Advance(3);
    ASSERT_TRUE(again.Visible("PopupWelcomeBackController"));
    EXPECT_TRUE(again.Visible("PopupWelcomeBackController/txtAcorns"));
    EXPECT_TRUE(again.Visible("PopupWelcomeBackController/txtWater"));
    EXPECT_FALSE(again.Visible("PopupWelcomeBackController/txtClock"));
}

// The card is as tall as its news: every line it shows lies inside it, above the OK button, whether it
// tells one thing or all seven.
TEST(WelcomeBack, TheCardFitsItsLinesAndNoneReachesTheButton) {
    WelcomeGame g;
    PopupWelcomeBackController& popup = *PopupWelcomeBackController::Instance();
    const char* lines[] = {"txtWater", "txtBees", "txtAcornBee", "txtAcorns", "txtZez", "txtNewDay", "txtClock"};
    const std::string root = "PopupWelcomeBackController/";
    auto heightWith = [&](const WelcomeBackNews& news, int expected) {
        popup.Tell(news);
        g.game.Advance(1);
        const auto card = g.game.Find(root + "panelBody");
        const auto ok = g.game.Find(root + "btnOk");
        EXPECT_TRUE(card && ok);
        if (!card || !ok) return 0.0f;
        int shown = 0;
        for (const char* name : lines) {
            const auto line = g.game.Find(root + name);
            if (!line || !line->visible) continue;
            ++shown;
            SCOPED_TRACE(name);
            EXPECT_GE(line->screen.y, ok->screen.y + ok->screen.h) << "the line reaches the OK button";
            EXPECT_LE(line->screen.y + line->screen.h, card->screen.y + card->screen.h);
            EXPECT_GE(ok->screen.y, card->screen.y);
        }
        EXPECT_EQ(shown, expected);
        popup.Close();
        g.game.Advance(1);
        return card->screen.h;
    };
    WelcomeBackNews one;
    one.beesWaiting = 1;
    WelcomeBackNews all;
    all.waterRefilled = 120;
    all.beesWaiting = 15;
    all.acornBee = all.zezVisitEnded = all.newDay = true;
    all.acornsHatched = 4;
    all.clockMovedSeconds = -23 * 3600;
    const float short_ = heightWith(one, 1), tall = heightWith(all, 7);
    EXPECT_LT(short_, tall * 0.6f);
}

TEST(WelcomeBack, SaysHowFarTheClockMovedInWords) {
    WelcomeGame g;
    PopupWelcomeBackController& popup = *PopupWelcomeBackController::Instance();
    struct Case {
        int64_t seconds;
        const char* said;
    };
    for (const Case& c : {Case{-3 * 3600, "3 hours"}, Case{3600, "1 hour"}, Case{-300, "5 minutes"}, Case{60, "1 minute"},
                          Case{2 * 86400 + 3000, "2 days"}, Case{86400 - 600, "1 day"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(popup.Duration(c.seconds), c.said);
    }
}

}  // namespace
}  // namespace mossle
