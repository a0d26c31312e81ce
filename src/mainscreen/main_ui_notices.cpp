// The hub's questions and messages: buying a locked acorn slot and the note on Zez's locked icon.
#include "mainscreen/main_ui_controller.h"
#include "kit/popup_notice.h"
#include "oaks/acorn_controller.h"
#include "platform/services/localization.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
// Without a Localization service the term itself is returned, so a notice still has a text to
// show.
std::string Term(Engine& engine, const std::string& term) {
    auto* words = engine.TryGet<Localization>();
    return words ? words->Translate(term) : term;
}
}  // namespace

bool MainUIController::CanShowNotices() const { return PopupNoticeController::instance() != nullptr; }

void MainUIController::AskToUnlockSlot(int slotIndex) {
    auto* notice = PopupNoticeController::instance();
    if (!notice) return;
    // The price is read once and captured, so the amount paid is the amount the question showed,
    // even if SlotUnlockPrice() has changed by the time of the answer.
    int price = SlotUnlockPrice();
    notice->Show("", Term(engine(), "UI/Unlock this slot?"), price, ItemType::GoldFish, Term(engine(), "UI/Cancel"),
                 Bind(this, [this, slotIndex, price] { UnlockSlot(slotIndex, price); }));
}

void MainUIController::UnlockSlot(int slotIndex, int price) {
    DataManager& state = DataManager::Instance();
    // Checked again when the answer arrives, as the goldfish may have been spent since the
    // question. The index test comes first because it guards the array access below.
    if (slotIndex < 0 || slotIndex > 3 || !state.CanBuyWithPrice(price, ItemType::GoldFish)) return;
    AcornSlotData& slot = *state.acornStoreData.slots()[slotIndex];
    if (slot.isUnlocked) return;  // asked twice: it is paid once
    state.ConsumeItem(price, ItemType::GoldFish);
    slot.isUnlocked = true;
    // The refreshes follow the payment and the unlocking, so that the hub draws the new state.
    RefreshGoldFish(true);
    RefreshBean(true);
    RefreshAcorn();
}

void MainUIController::OnZezUnlockIconClick() {
    if (auto* notice = PopupNoticeController::instance())
        notice->Show("", Term(engine(), "UI/collect6TreeToUnlock"), Term(engine(), "UI/OKAY"));
}

}  // namespace mossle
