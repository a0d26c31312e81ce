/*
 * Turns seconds into countdown text: TimeText clamps and splits them, then the style picks the
 * pattern.
 */
#include "kit/time_texts.h"

#include <algorithm>
#include <cmath>

#include "platform/text_format.h"

namespace mossle {

std::string TimeText(TimeStyle style, int64_t seconds) {
    const int64_t t = std::clamp<int64_t>(seconds, 0, kLongestTimeShown);
    // 18729 gives h = 5, m = 312 % 60 = 12 and s = 9.
    const int64_t h = t / 3600, m = t / 60 % 60, s = t % 60;
    switch (style) {
        case TimeStyle::HoursMinutes:
            // Below an hour t / 60 is under 60 and equals m.
            return h > 0 ? Format("{0}H:{1:00}M", h, m) : Format("{0:00}:{1:00}", t / 60, s);
        case TimeStyle::Clock: return h > 0 ? Format("{0}:{1:00}:{2:00}", h, m, s) : Format("{0}:{1:00}", m, s);
        case TimeStyle::FullClock: return Format("{0:00}:{1:00}:{2:00}", h, m, s);
        case TimeStyle::SecondsOfMinute: return s == 0 ? std::string() : Format("{0:00}", s);
        case TimeStyle::PaddedClock:
            return h > 0 ? Format("{0:00}:{1:00}:{2:00}", h, m, s) : Format("{0:00}:{1:00}", m, s);
        case TimeStyle::ShortClock: return h > 0 ? Format("{0}:{1}:{2:00}", h, m, s) : Format("{0}:{1:00}", m, s);
    }
    // Reached only by a value that is none of the listed styles.
    return {};
}

// 0.2 becomes 1, while -3.5 rounds up to -3 and is then raised to 0.
int64_t WholeSecondsLeft(double seconds) { return static_cast<int64_t>(std::max(0.0, std::ceil(seconds))); }

}  // namespace mossle
