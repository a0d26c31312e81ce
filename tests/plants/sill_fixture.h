#pragma once
// The main screen with a watering can in hand: the Grass can equipped, water in stock, the day's
// missions counting what the can reports, and the gestures a player makes on the sill.

#include <vector>

#include "events/mission_state.h"
#include "fashion/fashion_state.h"
#include "kit/watering.h"
#include "mainscreen/main_screen_fixture.h"
#include "plants/plant_state.h"
#include "platform/node.h"
#include "plants/bean_harvested_controller.h"
#include "plants/plant_controller.h"
#include "plants/water_pot_controller.h"

namespace mossle {

struct Sill : MainScreen {
    static constexpr Vec2 kCanAtRest{2.05f, -0.6f};
    // The finger that holds the can 1.6 above it over the plant.
    static constexpr Vec2 kFingerUnderPlant{1.3f, -1.3f};

    Sill() { SetUp(); }
    explicit Sill(TestGame::Options options) : MainScreen(std::move(options)) { SetUp(); }

    void SetUp() {
        state().potDatas.curremtPotId = WaterPot::Grass;
        can().Refresh();
        plant().Refresh();
        hub().RefreshHeart();
        std::vector<MissionDetail> missions;
        for (MissionType type : {MissionType::UseWater, MissionType::HeartUp, MissionType::EvolvePlant,
                                 MissionType::HavestPlant})
            missions.push_back(MissionDetail{type, {}, 0, 100000, false, 0});
        state().missionData->missions = missions;
        SetOutfitHeartBonus(0);  // 30 waterings a heart, as the content says
    }

    // The worn outfit's heart bonus, all on the pot.
    void SetOutfitHeartBonus(int bonus) {
        DataManager& s = state();
        if (auto* pot = s.fashionPotDatas->CurrentFashionPot()) pot->heartBonus = bonus;
        if (auto* hat = s.fashionHatDatas->CurrentFashionHat()) hat->heartBonus = 0;
        if (auto* skin = s.fashionSkinDatas->CurrentFashionSkin()) skin->heartBonus = 0;
        if (auto* tail = s.fashionTailDatas->CurrentFashionTail()) tail->heartBonus = 0;
    }

    WaterPotController& can() { return *driver().waterPotController; }
    Watering& watering() { return *Watering::Instance(); }
    PlantController& plant() { return *driver().plantController; }
    int Reported(MissionType type) {
        for (auto& mission : *state().missionData->missions)
            if (mission.type == type) return mission.currentValue;
        return -1;
    }
    // The first final form of the Grass family with the given rarity.
    const PlantInfo& FinalForm(Rarity rarity) {
        for (auto& info : GameInformation::Instance()->plantInfos.plantInfos)
            if (info.isFinalForm() && info.HasWaterPot(WaterPot::Grass) && info.rarity == rarity) return info;
        throw std::runtime_error("no such final form in the content");
    }
    int FirstFormOfLevel(int level) {
        for (auto& info : GameInformation::Instance()->plantInfos.plantInfos)
            if (info.levelEvolution() == level && info.HasWaterPot(WaterPot::Grass)) return info.id;
        return 0;
    }
    void BecomeForm(int id, float heart = 0) {
        state().plantData.plantId = id;
        state().plantData.heart = heart;
        plant().Refresh();
        hub().RefreshHeart();
    }
    // `kinds` Grass plants harvested once each (they set the hearts a form needs).
    void HarvestedKinds(int kinds) {
        for (auto& info : GameInformation::Instance()->plantInfos.plantInfos)
            if (kinds > 0 && info.isFinalForm() && info.HasWaterPot(WaterPot::Grass)) {
                state().plantData.AddPlantCollected(info.id, 1);
                --kinds;
            }
    }
    // Applies n units through the watering, as a reward does, until they have all been applied.
    void AddWater(int units) {
        RoutineHandle running = watering().StartRoutine(watering().Apply(units));
        for (int i = 0; i < 60 * 60 && running.IsRunning(); ++i) game.Frames(1);
    }
    // Picks the can up and holds it over the plant.
    void HoldCanOverPlant() {
        game.PointerDown(kCanAtRest);
        game.PointerMove({1.8f, -0.9f});
        game.PointerMove(kFingerUnderPlant);
        game.Frames(2);
    }
    int BeansOnGround() { return plant().BeansOnGround(); }
    std::vector<Node*> Beans() {
        std::vector<Node*> beans;
        for (auto& child : plant().beanSpawnedPosition->children())
            if (!child->IsDestroying()) beans.push_back(child.get());
        return beans;
    }
};

}  // namespace mossle
