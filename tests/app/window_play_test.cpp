// A new game played to its first evolution through a real window on MOSSLE_TEST_DISPLAY (or DISPLAY), as
// window_input_test opens it, fed the way the desktop loop feeds the game: once with the keyboard alone
// (arrows, Tab, Enter and typed text: no pointer at all), once with taps alone (presses and releases in
// place: no drag, no hold). The story's steps, the cat's name and the first watering all take both.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "app/real_window.h"
#include "app/sdl_window.h"
#include "harness/test_game.h"
#include "platform/camera.h"
#include "platform/input/input.h"
#include "platform/node.h"
#include "platform/ui/focus.h"
#include "plants/plant_state.h"
#include "state/data_manager.h"

using namespace mossle;

namespace {

TestGame::Options NewGame() {
    TestGame::Options options;
    options.tutorialDone = false;
    return options;
}

// A new game (the story not yet told) fed by the real window's event queue.
struct WindowedNewGame {
    SdlWindow& window;
    TestGame game{NewGame()};
    WindowCallbacks callbacks;
    int pointerPresses = 0;

    explicit WindowedNewGame(SdlWindow& w) : window(w) {
        game.engine().Get<Camera>().SetScreenSize(window.viewWidth(), window.viewHeight());
        Input& input = game.engine().Get<Input>();
        callbacks.pointerDown = [this, &input](Vec2 p) { ++pointerPresses; input.FeedPointerDown(p); };
        // Not counted: the X server moves the pointer into a window that opens under it.
        callbacks.pointerMove = [&input](Vec2 p) { input.FeedPointerMove(p); };
        callbacks.pointerUp = [this, &input](Vec2 p) { ++pointerPresses; input.FeedPointerUp(p); };
        callbacks.text = [&input](const std::string& t) { input.FeedText(t); };
        callbacks.editKey = [&input](int key) { key == 8 ? input.FeedBackspace() : input.FeedEnter(); };
        callbacks.navKey = [&input](NavKey key) { input.FeedNavKey(key); };
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    DataManager& state() { return DataManager::Instance(); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            window.PumpEvents(callbacks);
            game.Frames(1);
            window.SetTextInput(game.engine().Get<Input>().textInputWanted());
        }
    }
    void Push(SDL_Event e) {
        SDL_PushEvent(&e);
        Run(0.1);
    }
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(window.handle());
            e.key.keysym.sym = key;
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
        }
        Run(0.1);
    }
    void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(window.handle());
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        Push(e);
    }
    std::string Focused() {
        Node* node = game.engine().Get<Focus>().focused();
        return node ? node->name() : "";
    }
    // Tab until the named control has the focus (at most once round a busy screen).
    bool TabTo(const std::string& name) {
        for (int i = 0; i < 40 && Focused() != name; ++i) Key(SDLK_TAB);
        return Focused() == name;
    }
    // A press and a release in place on the node's centre, through the window.
    void TapOn(const std::string& path) {
        Node* node = game.session().Find(path);
        ASSERT_TRUE(node && node->activeInHierarchy()) << path;
        Vec2 at = game.session().ScreenCentreOf(*node);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window.handle());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = window.viewHeight() - static_cast<int>(at.y);
            SDL_PushEvent(&e);
        }
        Run(0.6);
    }
    // Runs until the seed has evolved (at most `seconds`).
    bool RunUntilEvolved(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10) && state().plantData.plantId == 1; ++i) Run(0.1);
        return state().plantData.plantId != 1;
    }
};

#define OPEN_WINDOW_OR_SKIP(window)                                                              \
    if (!OpenRealWindow(window)) {                                                               \
        if (std::getenv("MOSSLE_REQUIRE_DISPLAY")) FAIL() << "no display to open the window on"; \
        GTEST_SKIP() << "no display";                                                            \
    }

}  // namespace

TEST(WindowPlay, ANewGameToItsFirstEvolutionWithTheKeyboardAlone) {
    [[maybe_unused]] DisplayLibrariesMayLeak displayLibraries;
    SdlWindow window;  // made before the game and gone after it: it ends SDL when it closes
    OPEN_WINDOW_OR_SKIP(window);
    WindowedNewGame w(window);
    w.Run(1);
    ASSERT_TRUE(w.TabTo("btnNext"));  // the letter
    w.Key(SDLK_RETURN);
    w.Run(0.8);
    ASSERT_TRUE(w.TabTo("inputName"));
    w.Key(SDLK_SPACE);  // pressed, the field takes the typing
    w.Run(0.3);
    w.Type("Mochi");
    w.Key(SDLK_TAB);
    ASSERT_EQ(w.Focused(), "btnDone");
    w.Key(SDLK_KP_ENTER);
    w.Run(0.8);
    for (const char* page : {"btnNext", "btnNext"}) {  // the praise, the thirsty plant
        ASSERT_TRUE(w.TabTo(page));
        w.Key(SDLK_RETURN);
        w.Run(0.8);
    }
    ASSERT_TRUE(w.TabTo("btnEquip"));
    w.Key(SDLK_RETURN);
    w.Run(0.8);
    ASSERT_NE(w.state().potDatas.curremtPotId, WaterPot::None);

    ASSERT_TRUE(w.TabTo("WaterPotController"));
    w.Key(SDLK_RETURN);  // the can is chosen
    w.Run(0.5);
    w.Key(SDLK_LEFT);  // the plant is left of the can
    ASSERT_EQ(w.Focused(), "body");
    w.Key(SDLK_RETURN);  // it pours
    EXPECT_TRUE(w.RunUntilEvolved(20));
    EXPECT_EQ(w.state().catName, "Mochi");
    EXPECT_TRUE(w.state().didFinishTutorial);
    EXPECT_EQ(w.pointerPresses, 0) << "no pointer was pressed";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(WindowPlay, ANewGameToItsFirstEvolutionWithTapsAlone) {
    [[maybe_unused]] DisplayLibrariesMayLeak displayLibraries;
    SdlWindow window;
    OPEN_WINDOW_OR_SKIP(window);
    WindowedNewGame w(window);
    w.Run(1);
    w.TapOn("popupFirstLetter/btnNext");
    w.TapOn("PopupTutorialNameController/inputName");
    w.Type("Mochi");
    w.TapOn("PopupTutorialNameController/btnDone");
    w.TapOn("popupGoodName/btnNext");
    w.TapOn("popupPlantThirsty/btnNext");
    w.TapOn("PopupWaterPotController/btnEquip");
    ASSERT_NE(w.state().potDatas.curremtPotId, WaterPot::None);
    const int water = w.state().waterData.water;

    w.TapOn("WaterPotController");  // chosen: it lifts
    EXPECT_TRUE(w.state().didFinishTutorial) << "a tap on the can ends the story as a drag does";
    w.TapOn("PlantController/body");  // it flies over the plant and pours
    EXPECT_TRUE(w.RunUntilEvolved(20));
    EXPECT_LT(w.state().waterData.water, water);
    EXPECT_EQ(w.state().catName, "Mochi");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}
