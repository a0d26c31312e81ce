/*
 * Lets the player page through the saved houses, buy one or put one in use. Build creates the
 * parts, and Refresh then sets their texts, pictures and visibility. The handlers share `page` and
 * the saved house list: each changes one of them and calls Refresh, which finds the house through
 * CurrentHouse and redraws from it. Buttons lead straight to their handlers, while swipes pass
 * through wrappers that first check whether the popup may react. House pointers lead into the
 * saved list itself, so a write through them changes the state.
 */
#include "plants/popup_house.h"

#include <algorithm>
#include <string>

#include "kit/hub_listeners.h"
#include "kit/popup_notice.h"
#include "kit/swipe_detection.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "plants/plant_state.h"
#include "state/constants.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{960, 1200};
constexpr float kPictureY = 230;
constexpr Vec2 kFrameSize{600, 520};
constexpr Vec2 kArrowSize{120, 180};
constexpr float kArrowX = 390;
constexpr Vec2 kContainerSize{860, 260};
constexpr float kContainerY = -360;
constexpr Vec2 kActionButtonSize{520, 150};
constexpr Color kFrameColor{0.98f, 0.93f, 0.84f, 1};
constexpr Color kEquipedColor{0.85f, 0.94f, 0.84f, 1};
constexpr Color kLeafInk{0.22f, 0.5f, 0.3f, 1};
constexpr Color kPriceButton{1.0f, 0.97f, 0.88f, 1};

DataManager& State() { return DataManager::Instance(); }

// The houseName terms count from 1 and the house type from 0, so type 0 reads "UI/houseName1".
int HouseNumber(const HouseData& house) { return static_cast<int>(house.houseType) + 1; }
}  // namespace

PopupHouseController* PopupHouseController::Create(Engine& engine) { return MakeHidden(engine, "PopupHouseController"); }

void PopupHouseController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle_);
    BuildCloseButton(card);

    auto& swipe = card.parent().AddComponent<SwipeDetection>();
    swipe.OnSwipeLeft = Bind(this, &PopupHouseController::OnSwipeLeft);
    swipe.OnSwipeRight = Bind(this, &PopupHouseController::OnSwipeRight);
    swipeDetection = &swipe;

    auto frame = card.Panel("imgHouseFrame", kFrameColor, kFrameSize, 40, false).At({0, kPictureY});
    UiBuilder in = card.In(frame);
    in.Image("imgGlow", "shape:glow,d=256", {480, 480}, {1.0f, 0.97f, 0.82f, 0.9f});
    imgWaterPot = in.Image("imgWaterPot", "emoji:🏠", {380, 380});
    btnLeft = card.Button("btnLeft", Bind(this, &PopupHouseController::OnLeftClicked), "◀", kArrowSize)
                  .At({-kArrowX, kPictureY});
    btnRight = card.Button("btnRight", Bind(this, &PopupHouseController::OnRightClicked), "▶", kArrowSize)
                   .At({kArrowX, kPictureY});
    auto name = card.Text("txtHouseName", "", 60).At({0, -130}).Size({820, 90});
    name->fontStyle = FontStyle::Bold;
    txtHouseName = &name->ShrinkToFit(30);

    // The two containers share one place on the card. Refresh turns on at most one of them, and
    // neither when there is no house to show.
    auto unlocked = card.Group("unlockedContainer", kContainerSize).At({0, kContainerY});
    unlockedContainer = unlocked;
    UiBuilder inUnlocked = card.In(unlocked);
    btnEquip = inUnlocked.Button("btnEquip", Bind(this, &PopupHouseController::OnEquipClicked), " ", kActionButtonSize);
    txtEquipLabel_ = LabelOf(*btnEquip);
    KeepOnOneLine(txtEquipLabel_.get(), kActionButtonSize.y);
    // The mark has the size of btnEquip and takes its place: for an unlocked house Refresh shows
    // one or the other, depending on whether the house is in use.
    auto mark = inUnlocked.Panel("equiped", kEquipedColor, kActionButtonSize, ui_look::kButtonRadius, false);
    equiped = &mark.node();
    auto markText = inUnlocked.In(mark).Text("txtEquiped", "", 56, kLeafInk).Stretch(20, 20, 20, 20);
    markText->fontStyle = FontStyle::Bold;
    txtEquiped_ = &markText->ShrinkToFit(24);
    KeepOnOneLine(txtEquiped_.get(), kActionButtonSize.y);

    auto locked = card.Group("notUnlockedContainer", kContainerSize).At({0, kContainerY});
    notUnlockedContainer = locked;
    UiBuilder inLocked = card.In(locked);
    ButtonLook priceLook{kPriceButton};
    priceLook.labelColor = ui_look::kInk;
    // The button's own label stays empty. The bean picture and the price are its children, so
    // Refresh can recolour the price by itself.
    btnUnlock = inLocked.Button("btnUnlock", Bind(this, &PopupHouseController::OnUnlockClicked), "", kActionButtonSize, priceLook);
    UiBuilder inPrice = inLocked.In(btnUnlock->node());
    inPrice.Image("imgPriceBean", "emoji:🫘", {96, 96}).Anchor({0, 0.5f}).At({70, 0});
    auto price = inPrice.Text("txtPrice", "", 64).Anchor({0, 0.5f}).At({180, 0}).Size({300, 110});
    price->fontStyle = FontStyle::Bold;
    price->alignment = TextAnchor::MiddleLeft;
    txtPrice = &price->ShrinkToFit(30);
}

// ---- showing -------------------------------------------------------------------------------------------

void PopupHouseController::OnOpened() {
    // `page` is an index into the list and not a house type, so the house in use has to be
    // searched for. If the types are stored as 2, 0, 1 and type 0 is in use, the popup opens on
    // page 1.
    const HouseDatas& houses = State().houseDatas;
    auto inUse = std::find_if(houses.houses.begin(), houses.houses.end(),
                              [&](const HouseData& h) { return h.houseType == houses.curremtHouseId; });
    // A house in use that the list lacks (a damaged save) opens on the first page.
    page = inUse != houses.houses.end() ? static_cast<int>(inUse - houses.houses.begin()) : 0;
    Refresh();
}

// Gives the house of the current page, or null for an empty list. It also pulls `page` back into
// range, so a page of 5 with three houses becomes 2. The pointer leads into the saved vector and
// holds only until that list changes, so callers fetch it anew each time.
HouseData* PopupHouseController::CurrentHouse() {
    auto& houses = State().houseDatas.houses;
    if (houses.empty()) return nullptr;
    page = std::clamp(page, 0, static_cast<int>(houses.size()) - 1);
    return &houses[page];
}

void PopupHouseController::Refresh() {
    DataManager& state = State();
    const int count = static_cast<int>(state.houseDatas.houses.size());
    // This call comes before any use of `page` below, because it may correct the page that the
    // arrows are worked out from.
    HouseData* house = CurrentHouse();
    const HouseInfo* info = house ? house->info() : nullptr;

    if (txtTitle_) txtTitle_->text = Term("UI/menuHouse");
    if (imgWaterPot) imgWaterPot->SetSprite(info && !info->icon.empty() ? info->icon : "emoji:🏠");
    if (txtHouseName) txtHouseName->text = house ? Term("UI/houseName" + std::to_string(HouseNumber(*house))) : "";
    const bool unlocked = house && house->isUnlocked;
    if (unlockedContainer) unlockedContainer->SetActive(unlocked);
    // Tests the house as well as the flag: without a house `unlocked` is false too, and the buy
    // button would show with nothing to sell.
    if (notUnlockedContainer) notUnlockedContainer->SetActive(house && !unlocked);
    if (unlocked) {
        const bool inUse = house->houseType == state.houseDatas.curremtHouseId;
        if (equiped) equiped->SetActive(inUse);
        if (btnEquip) btnEquip->node().SetActive(!inUse);
        if (txtEquipLabel_) txtEquipLabel_->text = Term("UI/equip");
        if (txtEquiped_) txtEquiped_->text = "✔ " + Term("UI/equiped");
    } else if (house && txtPrice) {
        // A house without content info shows a price of 0, but it cannot be had for nothing:
        // OnUnlockClicked refuses a house whose info is missing.
        const int price = info ? info->price : 0;
        txtPrice->text = std::to_string(price);
        txtPrice->color = state.CanBuyWithPrice(price, ItemType::Bean) ? Constants::normalColor
                                                                       : Constants::notEnoughMoneyTextColor;
    }
    // With four houses, page 0 hides the left arrow and page 3 the right one. A single house hides
    // both, as 0 is neither above 0 nor below 0.
    if (btnLeft) btnLeft->node().SetActive(page > 0);
    if (btnRight) btnRight->node().SetActive(page < count - 1);
}

// ---- buying and choosing -----------------------------------------------------------------------------------

void PopupHouseController::OnUnlockClicked() {
    HouseData* house = CurrentHouse();
    // The isUnlocked test keeps a second click from charging for the same house again. The info
    // test protects the price lookup below.
    if (!isShown() || !house || house->isUnlocked || !house->info()) return;
    DataManager& state = State();
    const int price = house->info()->price;
    if (!state.CanBuyWithPrice(price, ItemType::Bean)) {
        // Closing the shop only refreshes the popup, which updates the colour of the price. The
        // house is not bought by itself; the player has to press the button again.
        if (openCashShop) openCashShop(ItemType::Bean, Bind(this, &PopupHouseController::Refresh));
        return;
    }
    // Payment and unlocking go together, before anything is told of them, so that Refresh and the
    // countersChanged listeners both find the finished purchase in the state.
    state.ConsumeItem(price, ItemType::Bean);
    house->isUnlocked = true;
    Refresh();
    HubListeners::Of(engine()).countersChanged.Invoke(true);
}

void PopupHouseController::OnEquipClicked() {
    HouseData* house = CurrentHouse();
    if (!isShown() || !house || !house->isUnlocked) return;
    // The choice is stored before the event fires, so a listener that reads curremtHouseId gets
    // the new house. The Refresh after it swaps the equip button for the mark.
    State().houseDatas.curremtHouseId = house->houseType;
    onHouseEquiped.Invoke();
    Refresh();
}

// ---- paging --------------------------------------------------------------------------------------------

void PopupHouseController::OnLeftClicked() {
    const int count = static_cast<int>(State().houseDatas.houses.size());
    // With no houses the wrap below would set the page to -1.
    if (count == 0) return;
    // The step from page 0 to the last page, 0 to 3 with four houses, is reached by swiping,
    // because the left arrow is hidden there.
    page = page <= 0 ? count - 1 : page - 1;
    Refresh();
}

void PopupHouseController::OnRightClicked() {
    const int count = static_cast<int>(State().houseDatas.houses.size());
    if (count == 0) return;
    // Wraps the other way: with four houses page 3 goes to 0. The right arrow is hidden on the
    // last page, so this too is reached by swiping.
    page = page >= count - 1 ? 0 : page + 1;
    Refresh();
}

// A swipe does not come from a button of this popup, so it is ignored while the popup is not shown
// or a notice is showing. Otherwise the pages would turn behind the notice.
void PopupHouseController::OnSwipeLeft() {
    if (isShown() && !PopupNoticeController::isShowing()) OnRightClicked();
}

void PopupHouseController::OnSwipeRight() {
    if (isShown() && !PopupNoticeController::isShowing()) OnLeftClicked();
}

}  // namespace mossle
