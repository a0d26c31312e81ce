#pragma once
// Watering: the one way water becomes hearts, beans and evolution on the plant. The can's pouring, Zez,
// and every reward that gives hearts (a caught bee, cleaned garbage, an acorn, a mission, …) apply their
// units here; the screens hear what happened through WateringListeners and play it.
//
// Rules: one per main scene, its Instance(). Apply is a routine: the can awaits it nested in its pouring
// routine, and Give starts it on this object for a reward. Several may run at once: they meet only at
// their waits and read the plant afresh at every step. The heart maths is the plant growth rule, one unit
// at a time in 32-bit floats (plants/plant_growth_rules.h). A plant that can no longer drink (a full final form)
// takes no unit: what is left of a gift is not given, and the log channel says so. An evolution waits for
// the plant view's animation (showEvolution calls its `done`), no longer than kLongestEvolution; with no
// view listening it does not wait. A reward's units are owed in the saved plant (wateringsOwed) from Give
// until each one is applied, so a game closed while they pour keeps the rest: the next main scene pours
// them a frame after it starts. Listeners run on the main thread, in the order they were added; a
// listener whose screen is gone is skipped.

#include <string>

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/engine.h"
#include "platform/instance_registry.h"
#include "platform/routine.h"
#include "platform/ui/ui_event.h"

namespace mossle {

struct EvolveResult;  // plants/plant_growth_rules.h

// What the screens hear of the watering. Installed on the engine by the first who listens or tells.
struct WateringListeners : EngineService {
    UiEvent<> canLifted;       // the player picked the can up (the hub folds its menu)
    UiEvent<> pouringStarted;  // the can's stream began feeding the plant (countdown stops, cat laughs, plant sways)
    UiEvent<> pouringStopped;  // the can is idle again (countdown restarts, plant at rest)
    UiEvent<> unitTaken;       // a unit reached the plant (heart bar, its effect, the water counter)
    UiEvent<> beanBurst;       // one of a final form's bursts of beans
    UiEvent<> heartUp;         // a growing form gained a whole heart without filling up
    UiEvent<> full;            // the hearts reached the top (the cat laughs long)
    UiEvent<> evolveStarts;    // an evolution begins (Zez rests, the can's stream stops)
    UiEvent<> evolveStalled;   // the content gives the form no next form: the can stops pouring
    // The plant view plays the evolution and calls `done` when its animation ends.
    Action<const EvolveResult&, Action<>> showEvolution;
    UiEvent<> evolved;         // the evolution is over (the stream again if pouring, heart bar, plant redrawn)
    UiEvent<> drinksNoMore;    // the plant can no longer be watered (the drag-up hint)
    UiEvent<> plantLeft;       // the plant was harvested or removed: a new seed (the drag-up hint closes)

    static WateringListeners& Of(Engine& engine);
};

class Watering final : public Behaviour, public SingleInstance<Watering> {
public:
    // An evolution whose animation was cut (its view gone) holds the watering no longer than this.
    static constexpr double kLongestEvolution = 5;

    static Watering& Create(Engine& engine);

    // Applies `units` units of water to the plant without taking them from the stock: hearts, beans,
    // evolution. `from` names the giver in the log when the plant cannot take them all.
    Routine Apply(int units, std::string from = "the can");
    // Starts Apply on this object (a reward): the caller need not wait.
    RoutineHandle Give(int units, std::string from);

    // The waterings `hearts` whole hearts are worth for the outfit worn now.
    static int WateringsForHearts(int hearts);
    // True while the plant can take water.
    static bool PlantDrinks();

    // The can stands over the plant (its stream would feed it); the cat keeps laughing meanwhile.
    bool canOverPlant = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { ReleaseInstance(); }

private:
    // Applies the units; `owed` ones are paid off the saved debt as they land or are turned away.
    Routine Pour(int units, std::string from, bool owed);
    Routine PourOwed(int units);
    Routine Evolve();
    void OnEvolutionShown(int evolution);
    void LogNotTaken(const std::string& from, int units);
    WateringListeners& Listeners() { return WateringListeners::Of(engine()); }

    int evolvesStarted_ = 0, evolvesFinished_ = 0;  // the last evolution shown to the plant view, the last ended
    int owedAtStart_ = 0;  // the waterings an earlier game left owed
};

}  // namespace mossle
