#pragma once
// PopupWaterController: the water popup of the main screen. It shows the water tank (the cap on refilled
// water) and the refill speed at their levels, and sells the next level of each for beans.
//
// Rules: everything shown is read from the water state and the content at each refresh (Show, every
// purchase, and when the shop for missing beans reports closing). A level is bought only when the
// player can pay its price: the beans are taken, the level rises by one, onUpgraded fires (the main
// screen refreshes its top bar with animation and its water counter without) and the popup refreshes.
// Water already in stock is left as it is. Without the beans the shortage goes to the main scene
// driver's shop (the notice's openCashShopForResource), with this popup's refresh as its on-closed
// action; nothing changes until the player pays. At the last level of a list the button is disabled and
// reads as maxed, so no level passes the end of its list; a saved level outside its list (a damaged
// file) counts as the nearest row. The close button and the back key close the popup (the back-key
// convention of popup_base.h). Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupWaterController: txtTitle, btnClose, btnOdds, panelMaxWater (imgMaxWaterIcon,
// txtMaxWaterTitle, txtCurrentMaxWater, txtUpgradeMaxWaterInfo, btnUpgradeMaxWater with
// txtUpgradeMaxWaterPrice and txtUpgradeMaxWaterMaxed), panelRefillSpeed (the same with RefillSpeed).

#include <string>

#include "kit/popup_base.h"
#include "platform/ui/ui_event.h"

namespace mossle {

class Button;
class Image;
class Text;

class PopupWaterController final : public ScenePopup<PopupWaterController> {
public:
    // Builds the popup on the Popups layer of the current scene, hidden; the scene has one, so a
    // second call answers the one already built.
    static PopupWaterController* Create(Engine& engine);

    // Fired after a level was bought: the main screen refreshes its top bar (animated) and its water
    // counter (not animated).
    UiEvent<> onUpgraded;

    Ref<Text> txtCurrentMaxWater, txtCurrentRefillSpeed;
    Ref<Text> txtUpgradeMaxWaterInfo, txtUpgradeRefillSpeedInfo;
    Ref<Text> txtUpgradeMaxWaterPrice, txtUpgradeMaxWaterMaxed;
    Ref<Text> txtUpgradeRefillSpeedPrice, txtUpgradeRefillSpeedMaxed;
    Ref<Button> btnUpgradeMaxWater, btnUpgradeRefillSpeed, btnClose;

    void OnUpgradeMaxWaterClicked();
    void OnUpgradeRefillSpeedClicked();
    // The chance of each form the plant may grow into next.
    void OnOddsClicked();
    void Refresh();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    // The parts of one upgrade row.
    struct Row {
        Ref<Text> title, current, info, price, maxed;
        Ref<Image> priceIcon;
        Ref<Button> button;
    };
    void BuildRow(UiBuilder& card, const std::string& name, const std::string& icon, float y, Row& row,
                  void (PopupWaterController::*onUpgrade)());
    // The current value alone at the last level; else "current >> next" and the next level's price.
    void RefreshRow(Row& row, int current, int next, int price, bool maxed);
    // Pays `price` beans for `nextLevel` of a list whose saved level is `level`, or hands the shortage on.
    void Buy(int& level, int nextLevel, int price);

    Ref<Text> txtTitle_;
    Row maxWater_, refillSpeed_;
};

}  // namespace mossle
