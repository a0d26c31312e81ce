#include "plants/plant_controller.h"

#include "state/data_manager.h"

namespace mossle {

void PlantController::Refresh() {
    DataManager& state = DataManager::Instance();
    const PlantInfo* info = state.plantData.info();
    if (!info) return;
    std::string first = info->icon1;
    std::string second = info->icon2.value_or(info->icon1);
    if (info->id == 1) {
        bool fruit = state.potDatas.curremtPotId == WaterPot::Fruit;
        first = second = fruit ? info->icon2.value_or(info->icon1) : info->icon1;
    }
    if (icon1) icon1->SetSprite(first);
    if (icon2) icon2->SetSprite(second);
}

void PlantController::OnDrag(const PointerEventData&) { onDrag(); }

}  // namespace mossle
