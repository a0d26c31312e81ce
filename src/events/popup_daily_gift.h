#pragma once
// PopupDailyGiftController: the daily gift of the main screen. Each new day of the unbiased clock on
// which it opens moves the streak through the authored cycle of days (daily_gift_state.h); the player
// uses one of the closed gift buttons and receives one of the day's rewards at random, may watch a
// video for one more pick, and on the cycle's last day takes a fashion item once.
//
// Rules:
// - Opening moves the day (DailyGiftData::OpenOn on the unbiased clock's date) and draws: "Day 3/7",
//   the indicators of the days reached, the day's reward cells (a given one hidden), the gift buttons
//   (a used one hidden; the others usable while a pick is due), the received text in place of the
//   buttons once nothing is due, and the last-day button with its glow while its item is due.
// - A pick gives the reward of a cell not given today, uniformly, whatever the button: credited at
//   once through the kit's reward path and shown in the reward dialog. When that dialog closes: after
//   the extra pick, or with no video ready, the popup closes; otherwise it asks whether to watch a video
//   for an extra reward, and a watched video makes the remaining buttons usable again (also after a
//   restart). Cancelling only redraws.
// - The last-day button rolls a new pot, hat, skin or tail of rank S, A or B, uniformly among the
//   families and ranks the content can roll, adds it and shows it in the random oak's reward popup (the
//   hub redraws its new marks); the button is spent only once an item was added.
// - Closing (its button, the back key) runs the opener's closed action: the hub redraws its badges.
// Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupDailyGiftController: panelBody, txtTitle, btnClose, txtDay, dayIndicators
// (dayIndicator0..n-1), rewards (rewardCell0..5, each imgReward and txtQuantity), btnReceiveContainer
// (btnReceive0..2), txtReceivedReward, lastDayReward (btnLastDayRewardLabel), lastDayEffect, btnOdds.

#include <optional>
#include <vector>

#include "events/daily_gift_state.h"
#include "kit/popup_base.h"
#include "oaks/random_oak_listeners.h"

namespace mossle {

class Button;
class DataManager;
class Image;
class Text;
struct GameContent;

class PopupDailyGiftController final : public ScenePopup<PopupDailyGiftController> {
public:
    static PopupDailyGiftController* Create(Engine& engine);

    struct Cell {
        Ref<Node> root;
        Ref<Image> imgReward;
        Ref<Text> txtQuantity;
        ItemData data;
    };

    Ref<Text> txtTitle, txtDay, txtReceivedReward;
    std::vector<Ref<Image>> dayIndicators;
    std::vector<Cell> rewards;
    Ref<Node> btnReceiveContainer, lastDayEffect;
    std::vector<Ref<Button>> btnReceives;
    Ref<Button> lastDayReward, btnClose;

    void Refresh();
    void OnRewardClickedAtIndex(int index);
    void HandleOnRewardFinish();
    void OnLastDayRewardButtonClicked();
    // The last day's fashion item: a family and rank drawn uniformly among those the content can roll
    // (DailyGiftLastDayChoices), rolled and added to the player's stock; none when nothing can roll.
    static std::optional<RandomOakItem> AddLastDayItem(DataManager& state, const GameContent& content, Random& random);
    // The chance (0..1) of each family and rank the last day's item may be.
    static std::vector<std::pair<DailyGiftLastDayChoice, double>> LastDayOdds(const GameContent& content);
    // What today's gift boxes and the last day's item can give.
    void OnOddsClicked();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    static std::optional<RandomOakItem> RollLastDayItem(DailyGiftLastDayChoice choice, const GameContent& content, Random& random);
    void OnExtraVideoWatched();

    bool extraPick_ = false;  // the pick whose dialog is open was the one a video earned
};

}  // namespace mossle
