/*
 * Picks the lower of the full and idle rates when hidden, unfocused or quiet; a full rate of zero
 * or less counts as 60.
 */
#include "app/idle_frame_policy.h"

#include <algorithm>

namespace mossle {

int IdleFramePolicy::Rate(double now, int fullRate) const {
    if (fullRate <= 0) fullRate = 60;
    if (hidden_ || !focused_ || now - lastActivity_ >= kQuietSeconds) return std::min(fullRate, kIdleRate);
    return fullRate;
}

}  // namespace mossle
