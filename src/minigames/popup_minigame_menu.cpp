/*
 * Fills a card with one tappable row per mini-game and keeps each row's wait current. Build makes
 * all the rows once, and LayOutRows then hides those whose entry in games is empty and fits the
 * card to the rest. Opening starts a routine that calls Draw, waits a tick and repeats, and
 * closing stops it. Draw and OnGameClicked both judge a game by the saved MiniGameData, which
 * either of them creates when the state holds none, so a tap does not rely on what was last drawn.
 */
#include "minigames/popup_minigame_menu.h"

#include "kit/time_texts.h"
#include "minigames/minigame_popup.h"
#include "minigames/minigame_state.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/clocks.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
// The height here is only a starting value, since LayOutRows replaces it with one that fits the
// rows shown.
constexpr Vec2 kCardSize{1000, 1380};
constexpr Vec2 kRowSize{860, 330};
constexpr float kRowsTop = 170;  // below the ribbon and the close button
constexpr float kRowGap = 40;
constexpr float kRowsBottom = 70;
constexpr Color kWaitBack{0.36f, 0.31f, 0.29f, 0.85f};
constexpr Color kRowColors[] = {{0.93f, 0.66f, 0.45f, 1}, {0.42f, 0.66f, 0.86f, 1}, {0.45f, 0.74f, 0.45f, 1}};
constexpr const char* kIcons[] = {"emoji:🍣", "emoji:🐟", "emoji:🌿"};
constexpr const char* kTitles[] = {"UI/miniGame1Title", "UI/miniGame2Title", "UI/miniGame3Title"};
// The row tables are indexed by the same i in Build, so each needs kGames entries in the same game
// order.
constexpr const char* kHints[] = {"UI/miniGame1Hint", "UI/miniGame2Hint", "UI/miniGame3Hint"};
}  // namespace

PopupMiniGameMenuController* PopupMiniGameMenuController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupMiniGameMenuController");
}

void PopupMiniGameMenuController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &title);
    if (title) title->text = Term("UI/menuMiniGame");
    BuildCloseButton(card);

    // The handlers take no index, so row i gets its own member function: i = 0 names the button
    // btnMiniGame1 and binds OnGame1Clicked, which passes index 0 on.
    void (PopupMiniGameMenuController::*clicks[])() = {&PopupMiniGameMenuController::OnGame1Clicked,
                                                        &PopupMiniGameMenuController::OnGame2Clicked,
                                                        &PopupMiniGameMenuController::OnGame3Clicked};
    for (int i = 0; i < kGames; ++i) {
        const std::string n = std::to_string(i + 1);
        ButtonLook look{kRowColors[i]};
        look.radius = ui_look::kPanelRadius;
        auto button = card.Button("btnMiniGame" + n, Bind(this, clicks[i]), {}, kRowSize, look).Anchor({0.5f, 1});
        btnMiniGame[i] = button;
        UiBuilder row = card.In(button);
        auto icon = row.Image("imgIcon", kIcons[i], {200, 200}).Anchor({0, 0.5f}).At({40, 0});
        icon->raycastTarget = false;
        auto name = row.Text("txtName", Term(kTitles[i]), 60, Color::White(), TextAnchor::MiddleLeft)
                        .Size({560, 100})
                        .Anchor({0, 0.5f})
                        .At({270, 50});
        name->fontStyle = FontStyle::Bold;
        BestFit(*name, 32);
        auto hint = row.Text("txtHint", Term(kHints[i]), 38, Color::White(), TextAnchor::UpperLeft)
                        .Size({560, 120})
                        .Anchor({0, 0.5f})
                        .At({270, -50});
        hint->ShrinkToFit(24, 38);

        // Over a waiting game: a dark veil with the time left.
        auto wait = row.Panel("txtCountdownMiniGame" + n + "Container", kWaitBack, kRowSize, ui_look::kPanelRadius, false).Stretch();
        // The veil takes no taps. A waiting game is held back by the button's interactable flag,
        // set in Draw, and by the check in OnGameClicked.
        wait->raycastTarget = false;
        txtCountdownMiniGameContainer[i] = &wait.node();
        UiBuilder inWait = row.In(wait);
        auto hourglass = inWait.Image("imgWait", "emoji:⏳", {110, 110}).At({-170, 0});
        hourglass->raycastTarget = false;
        auto time = inWait.Text("txtCountdownTimeMiniGame" + n, "", 84, Color::White()).Size({400, 120}).At({60, 0});
        time->fontStyle = FontStyle::Bold;
        txtCountdownTimeMiniGame[i] = time;
        // Hidden until Draw finds the game waiting.
        wait.node().SetActive(false);
    }
    LayOutRows();
}

// The games there are, one under the other from the top.
void PopupMiniGameMenuController::LayOutRows() {
    // y is the top of the next row, measured downwards from the card's top edge, and only rows
    // that are shown move it. With three games it goes from -170 by 370 a row to -1280, and the
    // card becomes 1280 - 40 + 70 = 1310 high: the gap after the last row is taken back and the
    // bottom margin added. With one game it ends at -540 and the card is 570 high.
    float y = -kRowsTop;
    for (int i = 0; i < kGames; ++i) {
        if (!btnMiniGame[i]) continue;
        const bool built = static_cast<bool>(games[i]);
        btnMiniGame[i]->node().SetActive(built);
        if (!built) continue;
        btnMiniGame[i]->node().SetAnchoredPosition({0, y});
        y -= kRowSize.y + kRowGap;
    }
    // The card ends below the last game.
    if (Node* body = node().FindDescendant("panelBody")) body->SetSizeDelta({kCardSize.x, -y - kRowGap + kRowsBottom});
}

// The rows are laid out again because games is a public field that may have changed since Build.
// The old routine is stopped first, so that opening twice does not leave two loops drawing.
void PopupMiniGameMenuController::OnOpened() {
    LayOutRows();
    StopRoutine(countDown_);
    countDown_ = StartRoutine(CountDown(), "CountDown");
}

void PopupMiniGameMenuController::Close() {
    StopRoutine(countDown_);
    PopupBaseController::Close();
}

// Without a clock service this gives a default DateTime, which the callers then use as the
// present.
DateTime PopupMiniGameMenuController::Now() const {
    auto* clock = engine().TryGet<UnbiasedClock>();
    return clock ? clock->Now() : DateTime();
}

// Draws before its first wait, so the rows are right as soon as the menu opens. The loop has no
// end of its own and runs until countDown_ is stopped.
Routine PopupMiniGameMenuController::CountDown() {
    while (true) {
        Draw(Now());
        co_await WaitSeconds(kTick);
    }
}

void PopupMiniGameMenuController::Draw(DateTime now) {
    DataManager& state = DataManager::Instance();
    if (!state.miniGameData) state.miniGameData.emplace();
    MiniGameData& played = *state.miniGameData;
    // Has to come before the availability checks below, so that they see the plays as this call
    // leaves them.
    played.ForgetFuturePlays(now);
    for (int i = 0; i < kGames; ++i) {
        // MiniGameData numbers the games from 1, the arrays here from 0.
        const bool available = played.IsAvailable(i + 1, now);
        if (txtCountdownMiniGameContainer[i]) txtCountdownMiniGameContainer[i]->SetActive(!available);
        if (!available && txtCountdownTimeMiniGame[i]) {
            // A wait that ends within this second still reads 1 until the game opens.
            const int64_t left = std::max<int64_t>(1, WholeSecondsLeft(played.SecondsUntilAvailable(i + 1, now)));
            txtCountdownTimeMiniGame[i]->text = TimeText(TimeStyle::PaddedClock, left);
        }
        if (btnMiniGame[i]) btnMiniGame[i]->interactable = available;
    }
}

// index counts from 0. Availability is asked again with the present time because the button's flag
// can be as old as the last tick. A tap on a missing game, or one that comes when the menu is no
// longer shown, does nothing.
void PopupMiniGameMenuController::OnGameClicked(int index) {
    if (index < 0 || index >= kGames || !games[index] || !isShown()) return;
    DataManager& state = DataManager::Instance();
    if (!state.miniGameData) state.miniGameData.emplace();
    if (!state.miniGameData->IsAvailable(index + 1, Now())) return;
    games[index]->Open();
    AutoClose();
}

}  // namespace mossle
