#pragma once
// PopupHouseController: the house popup of the main screen. It pages through the houses of the state
// (in their saved order): a locked house is bought for beans, an unlocked one chosen as the house in use.
//
// Rules: everything shown is read from the state and the content at each refresh. Opening shows the
// page of the house in use, or the first page when that house is not in the list (a damaged save).
// The arrows and swipes turn the pages round (left from the first page comes to the last); a swipe to
// the left acts as the right arrow; no arrow shows past either end. Unlock: when the player can pay
// the house's price in beans, the beans are taken, the house unlocked and the hub told (its bean
// counter counts down); otherwise openCashShop is asked for the missing beans, and the popup refreshes when
// that closes. Equip: the house becomes curremtHouseId, onHouseEquiped fires (the main screen's
// background) and the page shows the equipped mark. The close button and the back key close the popup
// (popup_base.h). Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupHouseController: txtTitle, btnClose, imgHouseFrame (imgWaterPot), btnLeft,
// btnRight, txtHouseName, unlockedContainer (btnEquip with btnEquipLabel, equiped with txtEquiped),
// notUnlockedContainer (btnUnlock holding imgPriceBean and txtPrice).

#include "kit/popup_base.h"
#include "platform/ui/ui_event.h"
#include "records/shared_records.h"

namespace mossle {

class Button;
class Image;
class SwipeDetection;
class Text;
struct HouseData;

class PopupHouseController final : public ScenePopup<PopupHouseController> {
public:
    static PopupHouseController* Create(Engine& engine);

    // Fired after a house was chosen: the main screen refreshes its background.
    UiEvent<> onHouseEquiped;
    // What a price button does when the player cannot pay (the main scene's cash shop); the action runs
    // when it has closed.
    Action<ItemType, Action<>> openCashShop;

    Ref<SwipeDetection> swipeDetection;
    Ref<Image> imgWaterPot;
    Ref<Node> notUnlockedContainer, unlockedContainer, equiped;
    Ref<Text> txtPrice, txtHouseName;
    Ref<Button> btnEquip, btnUnlock, btnLeft, btnRight;
    int page = 0;  // index into the saved houses

    void OnUnlockClicked();
    void OnEquipClicked();
    void OnLeftClicked();
    void OnRightClicked();
    void Refresh();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    HouseData* CurrentHouse();
    void OnSwipeLeft();
    void OnSwipeRight();

    Ref<Text> txtTitle_, txtEquiped_, txtEquipLabel_;
};

}  // namespace mossle
