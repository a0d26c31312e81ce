#pragma once
// PopupWaterPotController: the water-pot popup of the main screen. It pages through the watering cans
// (the water pots of the state, in their saved order), unlocks a locked one, shows how many plants of
// that can were discovered, and equips one, which starts a new seed.
//
// Rules: everything shown is read from the state and the content at each refresh. Opening shows the
// page of the can in use (the first page when none is). The arrows and swipes turn the pages round
// (right from the last page comes to the first); a swipe to the left acts as the right arrow. Unlock:
// free once the collection holds the can's plantNeeded entries, else the price question in gold fish;
// its confirm (which the notice gives only when the player can pay) takes the gold fish, fires
// onUnlockPaid and unlocks the can that was asked about. Equip: only while the plant is a seed
// (otherwise a warning to harvest it first); the can becomes the one in use, the plant a new seed,
// onWaterPotEquiped fires for the main screen's refreshes, the popup refreshes, onEquiped runs and
// the popup closes. While the tutorial runs (the back-key service's isTutorialRunning) the arrows and
// swipes are off, the equip button shows even for the can in use, and while no can is in use (and the
// plant is a seed, which can take one) the popup has no close button (the back key is off too), so the
// first can is always equipped. Swipes while a notice is over
// the popup turn no page. The close button and the back key close the popup (popup_base.h). Made by
// the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupWaterPotController: txtTitle, btnClose, imgPotFrame (grassIcon,
// grassNotUnlocked, fruitIcon, fruiNotUnlocked), btnLeft, btnRight, pageDots (imgPageDot0...),
// txtWaterPotName, txtCompleteRate, unlockedContainer (txtWaterPotHint, btnEquip with btnEquipLabel,
// equiped with txtEquiped), notUnlockedContainer (imgPieces with txtCollectedPiece and txtMaxPiece,
// txtRequireNPlantToUnlock, btnUnlock with btnUnlockLabel).

#include <string>
#include <vector>

#include "kit/popup_base.h"
#include "platform/ui/ui_event.h"
#include "plants/plant_state.h"

namespace mossle {

class Button;
class Image;
class SwipeDetection;
class Text;
struct PotData;

class PopupWaterPotController final : public ScenePopup<PopupWaterPotController> {
public:
    PopupWaterPotController() { BuildOnFirstShow(); }
    // Builds the popup on the Popups layer of the current scene, hidden; the scene has one, so a
    // second call answers the one already built.
    static PopupWaterPotController* Create(Engine& engine);

    // Run after a can was equiped, before the popup closes (set by the tutorial).
    Action<> onEquiped;
    // Fired after a can was equiped and the plant became a new seed: the main screen refreshes the
    // watering can, its new markers, Zez, the plant view, the background and the heart bar.
    UiEvent<> onWaterPotEquiped;
    // Fired after gold fish were paid for a can: the main screen refreshes its top bar (animated).
    UiEvent<> onUnlockPaid;

    Ref<SwipeDetection> swipeDetection;
    Ref<Image> grassIcon, fruitIcon, grassNotUnlocked, fruiNotUnlocked;
    Ref<Node> notUnlockedContainer, unlockedContainer, equiped;
    Ref<Text> txtCollectedPiece, txtMaxPiece, txtRequireNPlantToUnlock, txtCompleteRate, txtWaterPotName;
    Ref<Button> btnEquip, btnUnlock, btnLeft, btnRight, btnClose;
    int page = 0;  // index into the saved water pots

    void OnUnlockClicked();
    void OnEquipClicked();
    void OnLeftClicked();
    void OnRightClicked();
    void Refresh();
    // Whether the tutorial runs now.
    static bool isTutorialRunning();

protected:
    void Build(UiBuilder& ui) override;
    // Opens on the page of the can in use (the first page when none is).
    void OnOpened() override;

private:
    void BuildPictures(UiBuilder& card);
    void BuildUnlocked(UiBuilder& card);
    void BuildNotUnlocked(UiBuilder& card);
    // The pot on the current page, or none when the state holds no pots.
    PotData* CurrentPot();
    void RefreshPageDots(int count);
    void UnlockForGoldFish(WaterPot pot);
    void OnSwipeLeft();
    void OnSwipeRight();

    Ref<Text> txtTitle_, txtEquiped_, txtWaterPotHint_, txtEquipLabel_, txtUnlockLabel_;
    Ref<Node> pageDots_;
    std::vector<Ref<Image>> dots_;
};

}  // namespace mossle
