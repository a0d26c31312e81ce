#pragma once
// The rules of the random oak's draw: which tab, how it is paid, whether the inventory has room, which
// rank each oak gives, and the wait after a video draw.
//
// Rules: an open is one step. OpenOaks rolls every oak and adds every item to the player's stock at
// once, in the same step in which the caller took the payment (or spent the free draw, or stamped the
// video), so an open that is interrupted while its rewards are still being shown has lost nothing: the
// popups only show what the state already holds. Ranks come from the tables of oaks/random_oak_rules
// (the odds view reads the same). A stored video time later than the unbiased clock (the clock was set
// back, the time zone moved) is brought back to now, so the wait never exceeds its configured delay.
// Content, random and time are arguments; the state root is the one handed in. Main thread.

#include <variant>
#include <vector>

#include "bees/bee_state.h"
#include "fashion/fashion_state.h"
#include "oaks/random_oak_info.h"
#include "oaks/random_oak_listeners.h"
#include "oaks/random_oak_rules.h"
#include "platform/date_time.h"
#include "platform/random.h"

namespace mossle {

class DataManager;
struct GameContent;

// The notice a full inventory raises for the tab, or none when `newItemCount` more items fit.
enum class RandomOakFull { None, Bees, Pots, Accessories };
RandomOakFull CheckFull(RandomOakTab tab, int newItemCount, const DataManager& state, const RandomOakInfo& info);

// Rolls `count` oaks of the tab and adds each item to the player's stock, in draw order.
std::vector<RandomOakItem> OpenOaks(RandomOakTab tab, OpenOakType type, int count, DataManager& state,
                                    const GameContent& content, Random& random);

// The wait after a video draw: videoDelays at numberOfRandomOakByVideo, clamped to the table (0 for an
// empty table).
int RandomOakVideoDelay(const DataManager& state, const std::vector<int>& videoDelays);
// Brings a stored video time later than `unbiasedNow` back to now.
void ClampRandomOakVideoTime(DataManager& state, DateTime unbiasedNow);
// Seconds left before a video draw is offered again (after the clamp); 0 or less once it is.
double RandomOakVideoWaitLeft(DataManager& state, const std::vector<int>& videoDelays, DateTime unbiasedNow);

}  // namespace mossle
