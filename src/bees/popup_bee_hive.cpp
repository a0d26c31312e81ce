/*
 * Draws the hive from the shared bee state and writes the player's choices straight back to it.
 * Build makes the slots, lockers, buttons and an empty grid; Refresh fills them on opening and
 * again after a change, so the tap handlers edit the state and never touch a cell themselves. List
 * cells carry places in `beeDatas` while the slots hold bee ids, and the two must not be mixed.
 * Unlocking goes through Pay, and the merge and sell popups are handed Refresh as their callback.
 */
#include "bees/popup_bee_hive.h"

#include <algorithm>

#include "bees/bee_hive.h"
#include "bees/popup_bee_hive_merge.h"
#include "bees/popup_bee_hive_sell.h"
#include "kit/cell_grid.h"
#include "kit/hub_listeners.h"
#include "kit/popup_notice.h"
#include "kit/popup_odds.h"
#include "oaks/random_oak_info.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/constants.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1000, 1700};
constexpr Color kLockerColor{0.45f, 0.38f, 0.34f, 0.85f};
constexpr Color kButtonColor{0.98f, 0.87f, 0.62f, 1};

// A reference into the shared state, not a copy: what a handler writes through it is what the next
// Refresh reads.
BeeDatas& Bees() { return DataManager::Instance().beeDatas; }
const BeeRandomOakInfo& Table() { return RunningGame::Content().randomOakInfo.beeRandomOakInfo; }
}  // namespace

// ---- the help note --------------------------------------------------------------------------------

PopupBeeHiveNoteController* PopupBeeHiveNoteController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupBeeHiveNoteController");
}

// The title and the note are set here, once, and are not looked up again on opening.
void PopupBeeHiveNoteController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, {900, 900}, "txtTitle", &title);
    if (title) title->text = Term("UI/note");
    BuildCloseButton(card);
    auto text = card.Text("txtNote", Term("UI/beeHiveNote"), 46).Size({780, 640}).At({0, -30});
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->ShrinkToFit(24);
}

// ---- building -------------------------------------------------------------------------------------

PopupBeeHiveController* PopupBeeHiveController::Create(Engine& engine) {
    // The note, merge and sell popups are made along with the hive, since its buttons only look
    // them up through Instance() and do nothing when one is absent.
    PopupBeeHiveNoteController::Create(engine);
    PopupBeeHiveMergeController::Create(engine);
    PopupBeeHiveSellController::Create(engine);
    return MakeHidden(engine, "PopupBeeHiveController");
}

void PopupBeeHiveController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &title);
    if (title) title->text = Term("UI/beeHive");
    BuildCloseButton(card);

    auto slots = card.Group("slots", {900, 240}).Anchor({0.5f, 1}).At({0, -110});
    // One handler per slot, picked by index in the loop below. The lambda copies the pointer,
    // because this array is gone once Build returns.
    void (PopupBeeHiveController::*taps[])() = {&PopupBeeHiveController::OnFirstSelectedCellClicked,
                                                 &PopupBeeHiveController::OnSecondSelectedCellClicked,
                                                 &PopupBeeHiveController::OnThirdSelectedCellClicked};
    for (int i = 0; i < 3; ++i) {
        auto& cell = PopupBeeHiveCellController::Create(slots.node(), Format("equipedBee{0}", i));
        // Centres at -280, 0 and 280; at 220 wide, neighbouring slots keep a gap of 60.
        cell.node().SetAnchoredPosition({-280 + 280.0f * i, 0});
        cell.node().SetSizeDelta({220, 220});
        // Bound once and kept: Refresh gives handlers to the list cells but not to these.
        cell.onClicked = Bind(this, [this, tap = taps[i]](PopupBeeHiveCellController&) { (this->*tap)(); });
        equipedBees[static_cast<size_t>(i)] = &cell;
    }
    // Slot 0 has no entry because it is never locked. Each entry pairs a locker with its slot,
    // currency picture and purchase handler.
    const struct { const char* name; const char* price; const char* icon; int slot; void (PopupBeeHiveController::*buy)(); } lockers[] = {
        {"slot1Locker", "txtSlot1UnlockPrice", "emoji:🫘", 1, &PopupBeeHiveController::OnUnlockSlot1Clicked},
        {"slot2Locker", "txtSlot2UnlockPrice", "emoji:🐠", 2, &PopupBeeHiveController::OnUnlockSlot2Clicked}};
    UiBuilder inSlots = card.In(slots);
    for (auto& l : lockers) {
        // The same place and size as the slot's cell: slot 1 at x 0, slot 2 at 280.
        auto locker = inSlots.Button(l.name, Bind(this, l.buy), "", {220, 220}, ButtonLook(kLockerColor))
                          .At({-280 + 280.0f * l.slot, 0});
        UiBuilder inLocker = inSlots.In(locker);
        // The pictures let taps through, so that the whole locker acts as one button.
        inLocker.Image("imgLock", "emoji:🔒", {90, 90}).At({0, 40})->raycastTarget = false;
        inLocker.Image("imgCurrency", l.icon, {60, 60}).At({-60, -55})->raycastTarget = false;
        auto price = inLocker.Text(l.price, "", 46, Color::White(), TextAnchor::MiddleLeft).At({35, -55}).Size({130, 70});
        price->fontStyle = FontStyle::Bold;
        (l.slot == 1 ? txtSlot1UnlockPrice : txtSlot2UnlockPrice) = &price->ShrinkToFit(22);
        (l.slot == 1 ? slot1Locker : slot2Locker) = &locker.node();
    }

    auto page = card.Text("txtPage", "", 46, ui_look::kInk, TextAnchor::MiddleLeft).Anchor({0, 1}).At({50, -380}).Size({150, 80});
    page->fontStyle = FontStyle::Bold;
    txtPage = &page->ShrinkToFit(24);
    auto merge = card.Button("btnMerge", Bind(this, &PopupBeeHiveController::OnMergeClicked), Term("UI/merge"), {260, 100},
                             ButtonLook(ui_look::kLeaf, "emoji:✨"))
                     .Anchor({1, 1})
                     .At({-440, -370});
    KeepOnOneLine(LabelOf(*merge), 100);
    auto trash = card.Button("btnTrash", Bind(this, &PopupBeeHiveController::OnTrashClicked), Term("UI/Sell"), {260, 100},
                             ButtonLook(ui_look::kRose, "emoji:🫘"))
                     .Anchor({1, 1})
                     .At({-160, -370});
    KeepOnOneLine(LabelOf(*trash), 100);
    card.Button("btnHelp", Bind(this, &PopupBeeHiveController::OnHelpClicked), "?", {100, 100}, ButtonLook(kButtonColor))
        .Anchor({1, 1})
        .At({-40, -370});
    BuildOddsButton(card, Bind(this, &PopupBeeHiveController::OnOddsClicked), false).Anchor({0, 1}).At({205, -375});
    cellContainer = &BuildCellGrid(card, "cellView", {920, 1160}, {0, -490}, {PopupBeeHiveCellController::kSize, PopupBeeHiveCellController::kSize}, 4);
}

// ---- showing --------------------------------------------------------------------------------------

void PopupBeeHiveController::Refresh() {
    BeeDatas& bees = Bees();
    // Places in `beeDatas`, used below as indexes. They hold only for this state of the list, so
    // they are fetched anew each time.
    const std::vector<int> list = HiveList(bees);
    for (int slot = 0; slot < 3; ++slot) {
        PopupBeeHiveCellController* cell = equipedBees[static_cast<size_t>(slot)].get();
        if (!cell) continue;
        // Id 0 marks an empty slot. An id that no owned bee has also ends up as an empty cell.
        const int id = bees.equipedBeeId(slot);
        const BeeData* bee = id > 0 ? bees.FindOwnedBee(id) : nullptr;
        if (bee) cell->SetData(*bee);
        else cell->SetEmpty();
    }
    // Fits the pool to the list before it is filled: with 5 cells and 7 bees this adds cell5 and
    // cell6; with 3 bees the loop below removes the last two.
    while (cellControllers.size() < list.size() && cellContainer)
        cellControllers.push_back(&PopupBeeHiveCellController::Create(*cellContainer, Format("cell{0}", cellControllers.size())));
    // The node is destroyed before its reference is popped; popping alone would leave the cell
    // standing in the grid.
    while (cellControllers.size() > list.size()) {
        if (cellControllers.back()) Node::Destroy(&cellControllers.back()->node());
        cellControllers.pop_back();
    }
    for (size_t i = 0; i < list.size(); ++i) {
        PopupBeeHiveCellController* cell = cellControllers[i].get();
        if (!cell) continue;
        cell->SetData(bees.beeDatas[static_cast<size_t>(list[i])]);
        // SetData leaves `index` alone, so it is renewed here. A pooled cell may have stood for
        // another bee, and a tap would then place the wrong one.
        cell->index = list[i];
        cell->onClicked = Bind(this, &PopupBeeHiveController::OnCellClicked);
    }
    if (txtPage) txtPage->text = Format("{0}/{1}", bees.beeDatas.size(), Table().maxSlotInInventory);
    DataManager& state = DataManager::Instance();
    if (slot1Locker) slot1Locker->SetActive(!bees.isBeeSlot1Unlocked);
    if (slot2Locker) slot2Locker->SetActive(!bees.isBeeSlot2Unlocked);
    // The colour depends on what the player can afford now, so it is right only as of the latest
    // Refresh. That is why Pay hands Refresh to the shop.
    if (txtSlot1UnlockPrice) {
        txtSlot1UnlockPrice->text = std::to_string(Table().priceUnlockSlot1Bean);
        txtSlot1UnlockPrice->color = state.CanBuyWithPrice(Table().priceUnlockSlot1Bean, ItemType::Bean)
                                         ? Constants::normalColor
                                         : Constants::notEnoughMoneyTextColor;
    }
    if (txtSlot2UnlockPrice) {
        txtSlot2UnlockPrice->text = std::to_string(Table().priceUnlockSlot2Fish);
        txtSlot2UnlockPrice->color = state.CanBuyWithPrice(Table().priceUnlockSlot2Fish, ItemType::GoldFish)
                                         ? Constants::normalColor
                                         : Constants::notEnoughMoneyTextColor;
    }
}

// ---- the player's taps ----------------------------------------------------------------------------

void PopupBeeHiveController::OnCellClicked(PopupBeeHiveCellController& cell) {
    if (!cell.node().activeInHierarchy() || cell.index < 0) return;
    PlaceBee(Bees(), cell.index, RunningGame::DeviceNow());
    Refresh();
}

// Clears only the slot's id; the bee itself stays in `beeDatas`. An empty slot, or a state without
// slot ids, is left as it is.
void PopupBeeHiveController::OnSelectedCellClicked(int slot) {
    BeeDatas& bees = Bees();
    if (bees.equipedBeeId(slot) == 0 || !bees.equipedBeeIds) return;
    // The slot's timer and its uncaught bees stay.
    (*bees.equipedBeeIds)[static_cast<size_t>(slot)] = 0;
    Refresh();
}

// Returns true only after the price has been taken, so callers unlock on true alone. On a shortage
// nothing is spent and the shop gets Refresh, not the purchase, as its callback: the player has to
// tap the locker again.
bool PopupBeeHiveController::Pay(int price, ItemType currency) {
    DataManager& state = DataManager::Instance();
    if (!state.CanBuyWithPrice(price, currency)) {
        auto* notice = PopupNoticeController::instance();
        if (notice && notice->openCashShopForResource)
            notice->openCashShopForResource(currency, Bind(this, &PopupBeeHiveController::Refresh));
        return false;
    }
    state.ConsumeItem(price, currency);
    // Told after the spending, so that the counters can read the new balance.
    HubListeners::Of(engine()).countersChanged.Invoke(false);
    return true;
}

void PopupBeeHiveController::OnUnlockSlot1Clicked() {
    // The order of the tests matters: a slot already unlocked stops here before Pay, so it is
    // never charged twice.
    if (Bees().isBeeSlot1Unlocked || !Pay(Table().priceUnlockSlot1Bean, ItemType::Bean)) return;
    Bees().isBeeSlot1Unlocked = true;
    Refresh();
}

void PopupBeeHiveController::OnUnlockSlot2Clicked() {
    // As for slot 1, but paid in GoldFish and with its own flag.
    if (Bees().isBeeSlot2Unlocked || !Pay(Table().priceUnlockSlot2Fish, ItemType::GoldFish)) return;
    Bees().isBeeSlot2Unlocked = true;
    Refresh();
}

void PopupBeeHiveController::OnMergeClicked() {
    // Merging changes the owned list and with it the places the hive's cells hold, hence the
    // Refresh.
    if (auto* merge = PopupBeeHiveMergeController::Instance()) merge->Open(Bind(this, &PopupBeeHiveController::Refresh));
}

void PopupBeeHiveController::OnTrashClicked() {
    if (auto* sell = PopupBeeHiveSellController::Instance()) sell->Open(Bind(this, &PopupBeeHiveController::Refresh));
}

void PopupBeeHiveController::OnHelpClicked() {
    if (auto* note = PopupBeeHiveNoteController::Instance()) note->Open();
}

// Makes one section for each slot whose bee is found, with a row for each entry of its catch odds.
// With no bee in a slot the table is still shown, with its heading and no sections.
void PopupBeeHiveController::OnOddsClicked() {
    auto* odds = PopupOddsController::Instance();
    if (!odds) return;
    const BeeDatas& bees = Bees();
    OddsTable table{Format(Term("UI/oddsOf"), Term("UI/beeHive")), {}};
    // A missing list of slot ids counts as no slots.
    const std::vector<int> slots = bees.equipedBeeIds.value_or(std::vector<int>{});
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const int id = slots[slot];
        // The test for id > 0 keeps an empty slot from matching an owned bee whose own id is 0.
        auto bee = std::find_if(bees.beeDatas.begin(), bees.beeDatas.end(), [id](const BeeData& b) { return id > 0 && b.autoGeneratedId == id; });
        if (bee == bees.beeDatas.end()) continue;
        const BeeInfo* info = bee->info();
        // Slots are numbered from 1 for the player, and skipped ones keep their number: with slots
        // 0 and 2 filled, the sections say 1 and 3.
        OddsSection section{Format(Term("UI/oddsBeeCatch"), static_cast<int>(slot) + 1, info ? Term("Bee/" + info->beeName) : std::string()), {}};
        for (const auto& [type, chance] : BeeCatchOdds(bee->bonusTypes)) {
            // The amount of 1 does not show; the item is made only to look up its name and icon. A
            // type without info falls back to its enum name.
            const ItemInfo* item = ItemData(type, 1).info();
            section.rows.push_back({item ? item->itemName() : std::string(EnumName(type)), item ? item->icon : std::string(), chance});
        }
        table.sections.push_back(std::move(section));
    }
    odds->ShowOdds(std::move(table));
}

void PopupBeeHiveController::ClearNewMarks() {
    // Covers every owned bee, slotted ones too. The marks are cleared on closing rather than on
    // opening, so that they stay visible during the visit.
    for (BeeData& bee : Bees().beeDatas) bee.isNew = false;
    HubListeners::Of(engine()).newMarksChanged.Invoke();
}

void PopupBeeHiveController::Close() {
    // A popup already hidden returns here, so a repeated close neither clears marks nor tells the
    // listeners again.
    if (!isShown()) return;
    ClearNewMarks();
    PopupBaseController::Close();
}

void PopupBeeHiveController::OnCloseWithoutGoBackClicked() {
    ClearNewMarks();
    HideTemporary();
}

}  // namespace mossle
