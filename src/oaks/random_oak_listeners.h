#pragma once
// How other features show an item that an oak, a merge or a gift gave, in the random oak's reward popup,
// without knowing the popup: the main scene installs the opener; with no main scene nothing shows.
//
// Rules: the item is already in the player's stock; the popup only shows it. `onClosed` runs once the
// popup has finished hiding. Actions are bound to their owners. Main thread.

#include <variant>

#include "bees/bee_state.h"
#include "fashion/fashion_state.h"
#include "platform/callback.h"
#include "platform/engine.h"

namespace mossle {

// One item an oak (or a merge, or a gift) gave, as it was added to the player's stock.
using RandomOakItem = std::variant<BeeData, FashionPotData, FashionHatData, FashionSkinData, FashionTailData>;

struct RandomOakListeners : EngineService {
    // Shows the item (retry button, title, action once closed).
    Action<RandomOakItem, bool, bool, Action<>> showReward;

    static RandomOakListeners& Of(Engine& engine) {
        auto* listeners = engine.TryGet<RandomOakListeners>();
        return listeners ? *listeners : engine.Add<RandomOakListeners>();
    }
};

}  // namespace mossle
