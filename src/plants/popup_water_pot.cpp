/*
 * Shows the water pots one page at a time and lets the player unlock and equip them. `page` is an
 * index into the saved unlockedPots list, which also holds pots still locked, told apart by
 * isUnlocked. OnOpened chooses the first page, arrows and strokes move it, and each change goes
 * through Refresh, which redraws the popup from the state. A locked pot opens free once enough
 * plants are collected, or for goldfish after a notice is confirmed. Equipping changes the pot in
 * use, resets the plant, informs the listeners and closes the popup. While the tutorial runs,
 * paging is blocked and some buttons are hidden.
 */
#include "plants/popup_water_pot.h"

#include <algorithm>

#include "kit/popup_notice.h"
#include "kit/press_back_key.h"
#include "kit/swipe_detection.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{960, 1300};
constexpr float kPictureY = 300;
constexpr Vec2 kFrameSize{600, 480};
constexpr Vec2 kPictureSize{360, 360};
constexpr Vec2 kArrowSize{120, 180};
// An arrow 120 wide centred at 390 covers 330 to 450, which keeps it clear of the frame's edge at
// 300 and the card's edge at 480.
constexpr float kArrowX = 390;
constexpr Vec2 kContainerSize{860, 400};
// The containers cover -590 to -190, below the complete-rate line, which ends at -172, and above
// the card's bottom at -650. Both use this place, since Refresh shows at most one of them.
constexpr float kContainerY = -390;
constexpr Vec2 kActionButtonSize{520, 150};
constexpr float kActionButtonY = -110;  // in its container
constexpr float kDotSpacing = 56;
constexpr Color kFrameColor{0.92f, 0.96f, 1.0f, 1};
constexpr Color kGlowColor{1.0f, 0.97f, 0.82f, 0.9f};
constexpr Color kEquipedColor{0.85f, 0.94f, 0.84f, 1};
constexpr Color kLeafInk{0.22f, 0.5f, 0.3f, 1};
constexpr Color kPillColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kUnlockColor{0.96f, 0.7f, 0.36f, 1};
constexpr Color kDotOn = ui_look::kLeaf;
constexpr Color kDotOff{0.8f, 0.78f, 0.74f, 1};



Text& Bold(Text& text) {
    text.fontStyle = FontStyle::Bold;
    return text;
}

DataManager& State() { return DataManager::Instance(); }

// Falls back to the plant emoji when the content is not there, does not know the pot, or gives it
// an empty icon, so a picture always has something to load.
std::string PotIcon(WaterPot pot) {
    auto* content = GameInformation::Instance();
    const WaterPotInfo* info = content ? content->FindPotInfo(pot) : nullptr;
    return info && !info->icon.empty() ? info->icon : "emoji:🪴";
}

// Final forms of the pot's family: how many there are, and how many the collection holds.
struct Discovered {
    int found = 0;
    int total = 0;
};
Discovered DiscoveredOf(WaterPot pot, const PlantData& plant) {
    Discovered d;
    auto* content = GameInformation::Instance();
    if (!content) return d;
    for (const PlantInfo& form : content->plantInfos.plantInfos) {
        // Only final forms of this pot's family count, so a collected plant of the other family
        // changes neither number. With three such forms and two of them collected the result is 2
        // of 3.
        if (!form.isFinalForm() || !form.HasWaterPot(pot)) continue;
        ++d.total;
        bool collected = std::any_of(plant.plantCollectedDatas.begin(), plant.plantCollectedDatas.end(),
                                     [&](const PlantCollectedData& entry) { return entry.id == form.id; });
        // Adds 0 or 1 per form, so a form listed twice in the collection still counts once.
        d.found += collected;
    }
    return d;
}

// A seed is a form grown from nothing; a form the content lacks is not one (it may still be harvested).
bool PlantIsSeed(const PlantData& plant) {
    // A plant whose form is missing answers false: equipping then asks for a harvest, and the
    // tutorial does not hold the popup open.
    const PlantInfo* form = plant.info();
    return form && !form->previousEvolutionForm;
}
}  // namespace

PopupWaterPotController* PopupWaterPotController::Create(Engine& engine) { return MakeHidden(engine, "PopupWaterPotController"); }

bool PopupWaterPotController::isTutorialRunning() {
    // Both the back-key controller and its hook may be absent, and either case counts as no
    // tutorial.
    auto* back = PressBackKeyController::ins();
    return back && back->isTutorialRunning && back->isTutorialRunning();
}

// ---- the authored layout -----------------------------------------------------------------------------------

void PopupWaterPotController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle_);
    btnClose = BuildCloseButton(card);

    // Strokes anywhere over the card turn the pages.
    auto& swipe = card.parent().AddComponent<SwipeDetection>();
    swipe.OnSwipeLeft = Bind(this, &PopupWaterPotController::OnSwipeLeft);
    swipe.OnSwipeRight = Bind(this, &PopupWaterPotController::OnSwipeRight);
    swipeDetection = &swipe;

    BuildPictures(card);

    txtWaterPotName = &Bold(*card.Text("txtWaterPotName", "", 60).At({0, -60}).Size({820, 90})).ShrinkToFit(30);
    txtCompleteRate = &card.Text("txtCompleteRate", "", 46).At({0, -140}).Size({820, 64})->ShrinkToFit(24);

    BuildUnlocked(card);
    BuildNotUnlocked(card);
}

void PopupWaterPotController::BuildPictures(UiBuilder& card) {
    auto frame = card.Panel("imgPotFrame", kFrameColor, kFrameSize, 40, false).At({0, kPictureY});
    UiBuilder in = card.In(frame);
    in.Image("imgGlow", "shape:glow,d=256", {460, 460}, kGlowColor);
    // The four pictures lie on the same spot in the frame, and Refresh makes at most one active.
    // The locked ones use the same icon in grey, with a lock in the corner.
    auto picture = [&](const char* name, WaterPot pot, bool locked) {
        auto image = in.Image(name, PotIcon(pot), kPictureSize);
        image->grey = locked;
        if (locked) in.In(image).Image("imgLock", "emoji:🔒", {130, 130}).Anchor({1, 0}).At({0, 0});
        return Ref<Image>(image.get());
    };
    grassIcon = picture("grassIcon", WaterPot::Grass, false);
    grassNotUnlocked = picture("grassNotUnlocked", WaterPot::Grass, true);
    fruitIcon = picture("fruitIcon", WaterPot::Fruit, false);
    fruiNotUnlocked = picture("fruiNotUnlocked", WaterPot::Fruit, true);

    btnLeft = card.Button("btnLeft", Bind(this, &PopupWaterPotController::OnLeftClicked), "◀", kArrowSize)
                  .At({-kArrowX, kPictureY});
    btnRight = card.Button("btnRight", Bind(this, &PopupWaterPotController::OnRightClicked), "▶", kArrowSize)
                   .At({kArrowX, kPictureY});
    // Starts empty; RefreshPageDots adds the dots once it knows how many pots there are.
    pageDots_ = card.Group("pageDots", {400, 40}).At({0, 20});
}

void PopupWaterPotController::BuildUnlocked(UiBuilder& card) {
    auto container = card.Group("unlockedContainer", kContainerSize).At({0, kContainerY});
    unlockedContainer = container;
    UiBuilder in = card.In(container);
    auto hint = in.Text("txtWaterPotHint", "", 44).At({0, 110}).Size({780, 140});
    hint->horizontalOverflow = HorizontalWrapMode::Wrap;
    txtWaterPotHint_ = &hint->ShrinkToFit(24);

    btnEquip = in.Button("btnEquip", Bind(this, &PopupWaterPotController::OnEquipClicked), " ", kActionButtonSize)
                   .At({0, kActionButtonY});
    txtEquipLabel_ = LabelOf(*btnEquip);
    KeepOnOneLine(txtEquipLabel_.get(), kActionButtonSize.y);
    // The mark has the same place and size as the equip button, because Refresh swaps one for the
    // other.
    auto mark = in.Panel("equiped", kEquipedColor, kActionButtonSize, ui_look::kButtonRadius, false).At({0, kActionButtonY});
    equiped = &mark.node();
    txtEquiped_ = &Bold(*in.In(mark).Text("txtEquiped", "", 56, kLeafInk).Stretch(20, 20, 20, 20)).ShrinkToFit(24);
    KeepOnOneLine(txtEquiped_.get(), kActionButtonSize.y);
}

void PopupWaterPotController::BuildNotUnlocked(UiBuilder& card) {
    auto container = card.Group("notUnlockedContainer", kContainerSize).At({0, kContainerY});
    notUnlockedContainer = container;
    UiBuilder in = card.In(container);

    // "🌿 4 / 6": the plants collected against the plants the can asks for.
    auto pill = in.Panel("imgPieces", kPillColor, {380, 110}, 55, false).At({0, 140});
    UiBuilder row = in.In(pill);
    row.Image("imgPieceIcon", "emoji:🌿", {80, 80}).Anchor({0, 0.5f}).At({24, 0});
    // The parts are placed edge to edge inside the 380 wide pill: the icon ends at 104, this
    // number covers 110 to 220, the slash 222 to 262 and the maximum 264 to 374. Right and left
    // alignment keep both numbers close to the slash whatever their length.
    txtCollectedPiece = &Bold(*row.Text("txtCollectedPiece", "", 60, ui_look::kInk, TextAnchor::MiddleRight)
                                   .Anchor({0, 0.5f})
                                   .At({110, 0})
                                   .Size({110, 90}));
    row.Text("txtPieceSlash", "/", 60).Anchor({0, 0.5f}).At({222, 0}).Size({40, 90});
    txtMaxPiece = &Bold(*row.Text("txtMaxPiece", "", 60, ui_look::kInk, TextAnchor::MiddleLeft)
                             .Anchor({0, 0.5f})
                             .At({264, 0})
                             .Size({110, 90}));
    txtCollectedPiece->ShrinkToFit(30);
    txtMaxPiece->ShrinkToFit(30);

    auto require = in.Text("txtRequireNPlantToUnlock", "", 44).At({0, 30}).Size({820, 80});
    txtRequireNPlantToUnlock = &require->ShrinkToFit(24);

    btnUnlock = in.Button("btnUnlock", Bind(this, &PopupWaterPotController::OnUnlockClicked), " ", kActionButtonSize,
                          ButtonLook{kUnlockColor, "emoji:🔓"})
                    .At({0, kActionButtonY});
    txtUnlockLabel_ = LabelOf(*btnUnlock);
    KeepOnOneLine(txtUnlockLabel_.get(), kActionButtonSize.y);
}

// ---- showing -------------------------------------------------------------------------------------------

void PopupWaterPotController::OnOpened() {
    const PotDatas& pots = State().potDatas;
    auto inUse = std::find_if(pots.unlockedPots.begin(), pots.unlockedPots.end(),
                              [&](const PotData& p) { return p.potId == pots.curremtPotId; });
    // Opens on the pot in use: with Grass then Fruit in the list and Fruit in use, the page is 1.
    // With no pot in use, or one missing from the list, it is 0. The page must be set before
    // Refresh, which draws from it.
    page = pots.curremtPotId != WaterPot::None && inUse != pots.unlockedPots.end()
               ? static_cast<int>(inUse - pots.unlockedPots.begin())
               : 0;
    Refresh();
}

// Gives the pot of the current page, or null for an empty list. The pointer leads into the saved
// list, so writing through it changes the state, and it must not be kept while the list may
// change.
PotData* PopupWaterPotController::CurrentPot() {
    auto& pots = State().potDatas.unlockedPots;
    if (pots.empty()) return nullptr;
    // The clamped value is stored back, so page 5 with two pots becomes 1 and stays 1 for the
    // arrows and dots.
    page = std::clamp(page, 0, static_cast<int>(pots.size()) - 1);
    return &pots[page];
}

void PopupWaterPotController::Refresh() {
    DataManager& state = State();
    const bool tutorial = isTutorialRunning();
    const int count = static_cast<int>(state.potDatas.unlockedPots.size());
    // Must come before page is used below, since this call brings it back into range.
    PotData* pot = CurrentPot();

    if (txtTitle_) txtTitle_->text = Term("UI/waterPotTitle");
    // A pot that is not Grass is shown with the Fruit pictures and name, so a third kind would
    // need its own branch here.
    const bool grass = pot && pot->potId == WaterPot::Grass;
    const bool unlocked = pot && pot->isUnlocked;
    if (grassIcon) grassIcon->node().SetActive(pot && grass && unlocked);
    if (grassNotUnlocked) grassNotUnlocked->node().SetActive(pot && grass && !unlocked);
    if (fruitIcon) fruitIcon->node().SetActive(pot && !grass && unlocked);
    if (fruiNotUnlocked) fruiNotUnlocked->node().SetActive(pot && !grass && !unlocked);
    if (txtWaterPotName) txtWaterPotName->text = pot ? Term(grass ? "UI/waterPotGrass" : "UI/waterPotFruit") : "";

    if (unlockedContainer) unlockedContainer->SetActive(pot && unlocked);
    if (notUnlockedContainer) notUnlockedContainer->SetActive(pot && !unlocked);
    if (pot && unlocked) {
        // During the tutorial even the pot in use keeps its equip button, so the player can still
        // press it.
        const bool inUse = pot->potId == state.potDatas.curremtPotId && !tutorial;
        if (equiped) equiped->SetActive(inUse);
        if (btnEquip) btnEquip->node().SetActive(!inUse);
        if (txtWaterPotHint_) txtWaterPotHint_->text = Term("UI/waterPotHint");
        if (txtEquipLabel_) txtEquipLabel_->text = Term("UI/equip");
        if (txtEquiped_) txtEquiped_->text = "✔ " + Term("UI/equiped");
    } else if (pot) {
        const WaterPotInfo* info = pot->info();
        const int plantNeeded = info ? info->plantNeeded : 0;
        // Counts all entries of the collection, whatever their family, which is the same count
        // OnUnlockClicked compares. The complete rate below is narrower, so the two numbers may
        // differ.
        if (txtCollectedPiece) txtCollectedPiece->text = std::to_string(state.plantData.plantCollectedDatas.size());
        if (txtMaxPiece) txtMaxPiece->text = std::to_string(plantNeeded);
        if (txtRequireNPlantToUnlock) txtRequireNPlantToUnlock->text = Format(Term("UI/requirePlantToUnlock"), plantNeeded);
        if (txtUnlockLabel_) txtUnlockLabel_->text = Term("UI/unlock");
    }

    // The tutorial's first can: closing without equipping would leave no can to water with. A grown plant
    // takes no can (it must be harvested first), so then the popup may be closed.
    const bool mustEquip = tutorial && state.potDatas.curremtPotId == WaterPot::None && PlantIsSeed(state.plantData);
    if (btnClose) btnClose->node().SetActive(!mustEquip);
    // The arrows stop at the ends: of three pages, the first shows only right and the last only
    // left. The click handlers wrap round instead, so a stroke can still go from the first page to
    // the last.
    if (btnLeft) btnLeft->node().SetActive(!tutorial && page > 0);
    if (btnRight) btnRight->node().SetActive(!tutorial && page < count - 1);
    RefreshPageDots(count);

    if (txtCompleteRate) {
        Discovered d = pot ? DiscoveredOf(pot->potId, state.plantData) : Discovered{};
        txtCompleteRate->text = pot ? Term("UI/plantDiscovered") + std::to_string(d.found) + "/" + std::to_string(d.total) : "";
    }
}

void PopupWaterPotController::RefreshPageDots(int count) {
    if (!pageDots_) return;
    // Dots are only added, never removed; when the list gets shorter the spare ones are hidden
    // below and used again later.
    while (static_cast<int>(dots_.size()) < count) {
        UiBuilder in(*pageDots_);
        dots_.push_back(in.Image("imgPageDot" + std::to_string(dots_.size()), "shape:circle,d=64", {30, 30}).get());
    }
    // Centres the row of dots: for 3 pages the first stands at -56 and the others at 0 and 56.
    const float left = -(count - 1) * kDotSpacing * 0.5f;
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i) {
        if (!dots_[i]) continue;
        // A single page needs no dots, so they appear from two pages on.
        dots_[i]->node().SetActive(i < count && count > 1);
        dots_[i]->node().SetAnchoredPosition({left + i * kDotSpacing, 0});
        dots_[i]->color = i == page ? kDotOn : kDotOff;
    }
}

// ---- unlocking -------------------------------------------------------------------------------------------

void PopupWaterPotController::OnUnlockClicked() {
    PotData* pot = CurrentPot();
    if (!isShown() || !pot || pot->isUnlocked) return;
    const WaterPotInfo* info = pot->info();
    if (!info) return;  // a can the content no longer has: nothing to unlock it with
    const int collected = static_cast<int>(State().plantData.plantCollectedDatas.size());
    // With 6 plants needed, 6 collected unlock the pot free of charge and 4 lead to the price
    // question. The free way does not fire onUnlockPaid, as nothing was spent.
    if (collected >= info->plantNeeded) {
        pot->isUnlocked = true;
        Refresh();
        return;
    }
    auto* notice = PopupNoticeController::instance();
    if (!notice) return;
    // The confirm runs later, so only the id is kept: by then `pot` may no longer point at the
    // same entry.
    const WaterPot asked = pot->potId;
    notice->Show("", Term("UI/unlockWaterPotNow"), info->price, ItemType::GoldFish, Term("UI/close"),
                 Bind(this, [this, asked] { UnlockForGoldFish(asked); }));
}

// The confirm of the price question, for the can it asked about (whatever page shows by then).
void PopupWaterPotController::UnlockForGoldFish(WaterPot asked) {
    DataManager& state = State();
    auto& pots = state.potDatas.unlockedPots;
    auto pot = std::find_if(pots.begin(), pots.end(), [&](const PotData& p) { return p.potId == asked; });
    // The checks are made again because the state may have changed between the question and its
    // answer.
    if (pot == pots.end() || pot->isUnlocked || !pot->info()) return;  // never paid twice
    const int price = pot->info()->price;
    // The price is read again as well, and a player who cannot pay it leaves with goldfish and pot
    // unchanged.
    if (!state.CanBuyWithPrice(price, ItemType::GoldFish)) return;
    state.ConsumeItem(price, ItemType::GoldFish);
    pot->isUnlocked = true;
    // Fires after the goldfish are taken and the pot is open, so listeners read the finished
    // purchase.
    onUnlockPaid.Invoke();
    Refresh();
}

// ---- equipping -------------------------------------------------------------------------------------------

void PopupWaterPotController::OnEquipClicked() {
    PotData* pot = CurrentPot();
    // On its way out after an equip the popup takes nothing more: a second call must not reset again.
    if (!isShown() || !pot || !pot->isUnlocked) return;
    DataManager& state = State();
    // A plant past its seed stops here with a notice, before the pot in use changes or the plant
    // is reset.
    if (!PlantIsSeed(state.plantData)) {
        if (auto* notice = PopupNoticeController::instance())
            notice->Show(Term("UI/warning"), Term("UI/harvestCurrentPlant"), Term("UI/OKAY"), {}, notice->sprCute);
        return;
    }
    // The pot and the plant change first, so onWaterPotEquiped and onEquiped both find the new
    // state. Close comes last, because after it the isShown test above turns further calls away.
    state.potDatas.curremtPotId = pot->potId;
    state.plantData.Reset();
    onWaterPotEquiped.Invoke();
    Refresh();
    if (onEquiped) onEquiped();
    Close();
}

// ---- paging --------------------------------------------------------------------------------------------

void PopupWaterPotController::OnLeftClicked() {
    const int count = static_cast<int>(State().potDatas.unlockedPots.size());
    // An empty list must leave here, or the step below would set page to -1.
    if (isTutorialRunning() || count == 0) return;
    // Wraps backwards: from page 0 of 3 it goes to page 2.
    page = page <= 0 ? count - 1 : page - 1;
    Refresh();
}

void PopupWaterPotController::OnRightClicked() {
    const int count = static_cast<int>(State().potDatas.unlockedPots.size());
    if (isTutorialRunning() || count == 0) return;
    // Wraps forwards: from page 2 of 3 it goes to page 0, as does a page beyond the end.
    page = page >= count - 1 ? 0 : page + 1;
    Refresh();
}

// A notice over the popup takes the finger: a stroke over it turns no page underneath.
void PopupWaterPotController::OnSwipeLeft() {
    // A stroke to the left moves forward, like the right arrow. Going through the click handler
    // keeps the tutorial block and the wrapping in one place.
    if (isShown() && !PopupNoticeController::isShowing()) OnRightClicked();
}

void PopupWaterPotController::OnSwipeRight() {
    // The mirror case: a stroke to the right moves back a page.
    if (isShown() && !PopupNoticeController::isShowing()) OnLeftClicked();
}

}  // namespace mossle
