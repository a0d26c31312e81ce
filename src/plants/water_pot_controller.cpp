#include "plants/water_pot_controller.h"

namespace mossle {

Routine WaterPotController::HandleAddWater(int) { co_return; }

}  // namespace mossle
