// The hub's questions and messages: buying a locked acorn slot and the note on Zez's locked icon.
#include "mainscreen/main_ui_controller.h"

namespace mossle {

// The shared notice dialog is not part of the game yet: the buttons that would ask stay hidden.
bool MainUIController::CanShowNotices() const { return false; }

void MainUIController::AskToUnlockSlot(int /*slotIndex*/) {}

void MainUIController::OnZezUnlockIconClick() {}

}  // namespace mossle
