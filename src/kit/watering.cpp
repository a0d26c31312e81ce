#include "kit/watering.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "events/mission_state.h"
#include "platform/node.h"
#include "plants/plant_growth_rules.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {

constexpr double kBeanBurstPause = 0.25;
constexpr int kBeanBursts = 5;

void ReportMission(MissionType type) {
    DataManager& state = DataManager::Instance();
    if (state.missionData) state.missionData->AddValueToMission(type, 1);
}

}  // namespace

WateringListeners& WateringListeners::Of(Engine& engine) {
    auto* listeners = engine.TryGet<WateringListeners>();
    return listeners ? *listeners : engine.Add<WateringListeners>();
}

Watering& Watering::Create(Engine& engine) {
    return engine.CreateNode(Layer::World, "Watering").AddComponent<Watering>();
}

void Watering::Awake() {
    ClaimInstance();
    int& owed = DataManager::Instance().plantData.wateringsOwed;
    owed = std::max(owed, 0);  // an edited save owes nothing below zero
    owedAtStart_ = owed;
}

void Watering::Start() {
    if (owedAtStart_ > 0) StartRoutine(PourOwed(owedAtStart_), "watering owed");
    owedAtStart_ = 0;
}

Routine Watering::PourOwed(int units) {
    co_await NextFrame();  // the screens listen by then
    co_await Pour(units, "a reward left pouring", true);
}

int Watering::WateringsForHearts(int hearts) {
    const GameInformation* content = GameInformation::Instance();
    const int waterFor1Heart = WaterFor1Heart(DataManager::Instance(), content ? content->waterInfo : WaterInfo{});
    return mossle::WateringsForHearts(hearts, waterFor1Heart);
}

bool Watering::PlantDrinks() { return DataManager::Instance().canWatering(); }

RoutineHandle Watering::Give(int units, std::string from) {
    if (units <= 0) return {};
    if (!PlantDrinks()) {
        LogNotTaken(from, units);
        return {};
    }
    int& owed = DataManager::Instance().plantData.wateringsOwed;
    owed = static_cast<int>(std::min<int64_t>(std::numeric_limits<int>::max(), int64_t{owed} + units));
    return StartRoutine(Pour(units, std::move(from), true), "watering");
}

void Watering::LogNotTaken(const std::string& from, int units) {
    engine().log().Info("Watering: the plant drinks no more; " + std::to_string(units) + " unit(s) from " + from +
                        " not taken, its hearts stay at the top");
}

Routine Watering::Apply(int units, std::string from) { return Pour(units, std::move(from), false); }

Routine Watering::Pour(int units, std::string from, bool owed) {
    DataManager& state = DataManager::Instance();
    int unpaid = owed ? units : 0;
    // Paid off the debt with the unit itself, or when the rest is turned away: a save in between
    // holds either the unit's hearts or its debt, never both, never neither.
    auto payOff = [&state, &unpaid](int n) {
        n = std::min(n, unpaid);
        unpaid -= n;
        state.plantData.wateringsOwed = std::max(0, state.plantData.wateringsOwed - n);
    };
    auto* content = GameInformation::Instance();
    if (!content) co_return;
    const float h = HeartsPerWater(WaterFor1Heart(state, content->waterInfo));
    for (int i = 0; i < units; ++i) {
        // A plant that can no longer drink takes nothing: a reward may arrive on a full final form, or
        // another watering may have filled it while this one waited.
        if (!state.canWatering()) {
            LogNotTaken(from, units - i);
            break;
        }
        const AddWaterResult unit = AddWaterUnit(state.plantData, state.potDatas.curremtPotId, h);
        payOff(1);
        Listeners().unitTaken.Invoke();
        if (unit.springBeans) {
            for (int burst = 0; burst < kBeanBursts; ++burst) {
                Listeners().beanBurst.Invoke();
                co_await WaitSeconds(kBeanBurstPause);
            }
        }
        if (unit.full) {
            Listeners().full.Invoke();
            if (unit.evolves) {
                ReportMission(MissionType::EvolvePlant);
                co_await Evolve();
                continue;
            }
        } else if (unit.heartUp) {
            ReportMission(MissionType::HeartUp);
            Listeners().heartUp.Invoke();
        }
        // A plant filled now takes no more: the next pass says what is left untaken, if anything.
    }
    payOff(unpaid);  // what the plant could not take is not owed any more
    if (!state.canWatering()) Listeners().drinksNoMore.Invoke();
}

Routine Watering::Evolve() {
    Listeners().evolveStarts.Invoke();
    DataManager& state = DataManager::Instance();
    auto* content = GameInformation::Instance();
    if (!content) co_return;
    const EvolveResult evolved =
        mossle::EvolvePlant(state.plantData, state.potDatas.curremtPotId, content->plantInfos, engine().random());
    if (!evolved.form) {  // no next form in the content: nothing changed; stop rather than spend the water
        Listeners().evolveStalled.Invoke();
        co_return;
    }
    if (Action<const EvolveResult&, Action<>> show = Listeners().showEvolution) {
        const int mine = ++evolvesStarted_;
        show(evolved, Bind(this, [this, mine] { OnEvolutionShown(mine); }));
        const double giveUp = engine().time().time + kLongestEvolution;
        Engine* game = &engine();
        co_await WaitUntil([this, mine, game, giveUp] { return evolvesFinished_ >= mine || game->time().time >= giveUp; });
    }
    Listeners().evolved.Invoke();
}

void Watering::OnEvolutionShown(int evolution) { evolvesFinished_ = std::max(evolvesFinished_, evolution); }

}  // namespace mossle
