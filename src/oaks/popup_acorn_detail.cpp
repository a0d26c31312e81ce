#include "oaks/popup_acorn_detail.h"

#include "platform/engine.h"

namespace mossle {

PopupAcornDetailController* PopupAcornDetailController::Create(Engine&) { return nullptr; }
void PopupAcornDetailController::Show(int) {}
void PopupAcornDetailController::ShowTemporary(const AcornSlotData&) {}

}  // namespace mossle
