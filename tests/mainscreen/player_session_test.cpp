// A player's afternoon on the main screen: hours of wall clock in which the player comes back every ten
// minutes and, for a quarter of a minute, does what a careless player does (pours, taps whatever button is
// there, catches bees, picks up beans and garbage, stretches the plant, presses back). Seeded, so a
// failure repeats. Nothing may crash or log an error, and the state keeps its invariants throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mainscreen/main_screen_fixture.h"
#include "plants/plant_state.h"
#include "platform/log.h"
#include "platform/physics/trigger_area.h"
#include "platform/random.h"
#include "platform/ui/button.h"
#include "rurad/garbage_state.h"

using namespace mossle;

namespace {

constexpr Vec2 kCanAtRest{2.05f, -0.6f};
constexpr Vec2 kFingerUnderPlant{1.3f, -1.3f};  // the can rides 1.6 above the finger, over the plant

template <class T>
void Collect(Node& node, std::vector<T*>& out) {
    if (!node.activeInHierarchy() || node.IsDestroying()) return;
    if (auto* part = node.GetComponent<T>()) out.push_back(part);
    for (int i = 0; i < node.childCount(); ++i) Collect(*node.GetChild(i), out);
}

template <class T>
std::vector<T*> Shown(Engine& engine, std::initializer_list<Layer> layers) {
    std::vector<T*> found;
    for (Layer layer : layers) Collect(engine.layer(layer), found);
    return found;
}

struct Player {
    MainScreen& screen;
    Random random{2026};

    TestGame& game() { return screen.game; }
    void TapAt(Vec2 world) {
        game().PointerDown(world);
        game().PointerUp(world);
    }

    void Pour() {
        game().PointerDown(kCanAtRest);
        game().PointerMove({1.8f, -0.9f});
        game().PointerMove(kFingerUnderPlant);
        game().Advance(random.Range(0.2f, 3.0f));
        game().PointerUp(kFingerUnderPlant);
    }
    void TapAnyButton() {
        std::vector<Button*> buttons =
            Shown<Button>(game().engine(), {Layer::Overlay, Layer::Popups, Layer::Canvas});
        std::erase_if(buttons, [](Button* b) { return !b->IsInteractable(); });
        if (buttons.empty()) return;
        TapAt(buttons[random.Range(0, static_cast<int>(buttons.size()))]->node().position().xy());
    }
    void TapAnythingInTheWorld() {  // bees, beans, garbage, the cat, the plant
        std::vector<TriggerArea*> areas = Shown<TriggerArea>(game().engine(), {Layer::World});
        if (areas.empty()) return;
        TapAt(areas[random.Range(0, static_cast<int>(areas.size()))]->node().position().xy());
    }
    void StretchThePlant() {
        Vec2 at{0.85f, 0.0f};
        game().PointerDown(at);
        for (int i = 1; i <= 10; ++i) game().PointerMove({at.x, at.y + 0.4f * i});
        game().PointerUp({at.x, at.y + 4});
    }

    // A quarter of a minute of play.
    void Play() {
        for (int step = 0; step < 20; ++step) {
            const int what = random.Range(0, 100);
            if (what < 35) TapAnyButton();
            else if (what < 50) Pour();
            else if (what < 70) TapAnythingInTheWorld();
            else if (what < 75) StretchThePlant();
            else if (what < 85) game().Back();
            game().Advance(random.Range(0.1f, 1.5f));
        }
    }
    // The player is away: the wall clock moves on, as it does while the game waits in the background.
    void BeAway(double seconds) {
        game().session().ShiftDeviceClock(seconds);
        game().session().ShiftUnbiasedClock(seconds);
        game().Frames(2);
    }
};

void ExpectInvariants(DataManager& state, const GarbageInfos& garbage, int visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    EXPECT_GE(state.waterData.water, 0);
    EXPECT_GE(state.bean, 0);
    EXPECT_LE(state.bean, DataManager::kCurrencyCap);
    EXPECT_GE(state.goldFish, 0);
    EXPECT_LE(state.goldFish, DataManager::kCurrencyCap);
    const float heart = state.plantData.heart;
    EXPECT_TRUE(std::isfinite(heart) && heart >= 0);
    EXPECT_TRUE(!state.canWatering() || heart < static_cast<float>(state.MaxHeart())) << "a plant still watered is not full";
    EXPECT_LE(static_cast<int>(state.garbageDatas.size()), garbage.maxGarbage);
    for (const AcornSlotData* slot : state.acornStoreData.slots())
        EXPECT_TRUE(slot->isUnlocked || slot->status == AcornStatus::Empty) << "a locked slot holds no acorn";
}

}  // namespace

TEST(PlayerSession, SixHoursOfCarelessPlayKeepTheStateWholeAndLogNoError) {
    MainScreen screen;
    std::vector<std::string> errors;
    screen.game.engine().log().AddSink([&errors](LogLevel level, const std::string& line) {
        // The save and the load time themselves on the error channel.
        const bool timing = line.find("Save time = ") != std::string::npos || line.find("Load time = ") != std::string::npos;
        if (level == LogLevel::Error && !timing)
            errors.push_back(line);
    });
    const GarbageInfos& garbage = GameInformation::Instance()->garbageInfos;
    Player player{screen};
    constexpr double kVisitEvery = 600;
    for (int visit = 0; visit < 36; ++visit) {
        player.Play();
        ExpectInvariants(screen.state(), garbage, visit);
        player.BeAway(kVisitEvery);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(DataManager::Save()) << "the afternoon's state saves";
}
