// The mini-games and their win popup, in each language and at each text size, keep every label in its place and every button's
// label on one line; only the hints under the games may wrap.
#include <gtest/gtest.h>

#include "harness/label_fit.h"
#include "kit/display_preferences.h"
#include "minigames/minigame_fixture.h"
#include "minigames/popup_minigame3.h"

using namespace mossle;
using namespace mossle::testing;

TEST(MiniGameLook, EveryGameAndTheWinFitInEachLanguage) {
    LabelFit fit;
    fit.mayWrap = [](const Text& text) { return text.node().name() == "txtHint"; };
    for (int textSize : DisplayPreferences::kTextSizes)
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(std::string(lang) + " at " + std::to_string(textSize) + " %");
        TestGame::Options options;
        options.lang = lang;
        MiniGames games(options);
        DisplayPreferences::Of(games.game.engine()).SetTextSizePercent(textSize);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            games.Play(n);
            EXPECT_EQ(OverflowingLabels(games.game.engine().layer(Layer::Popups), fit), std::vector<std::string>{});
            if (n < 3) {
                games.game.Back();
                games.game.Advance(0.5);
            }
        }
        games.Popup<PopupMiniGame3Controller>("PopupMiniGame3Controller").EndGame(true);
        games.game.Advance(0.5);
        ASSERT_TRUE(games.win().isShown());
        EXPECT_EQ(OverflowingLabels(games.win().node(), fit), std::vector<std::string>{});
    }
}
