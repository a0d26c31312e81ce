#pragma once
// The time texts the game shows for what is left of a wait, in one place so that each looks the same
// wherever it appears.
//
//   TimeText(TimeStyle::HoursMinutes, 7200)  -> "2H:00M"   (below an hour: "59:59")   the acorn detail
//   TimeText(TimeStyle::Clock, 3909)         -> "1:05:09"  (below an hour: "0:42")    the acorn slots
//   TimeText(TimeStyle::FullClock, 18729)    -> "05:12:09"                            the missions' next list
//   TimeText(TimeStyle::SecondsOfMinute, 119) -> "59"      (none at a whole minute)   the water refill
//   TimeText(TimeStyle::PaddedClock, 3725)   -> "01:02:05" (below an hour: "02:05")   the mini-game cool-downs
//   TimeText(TimeStyle::ShortClock, 3725)     -> "1:2:05"  (below an hour: "2:05")    the random oak's video wait
//
// Rules: `seconds` is whole seconds left; less than 0 reads as 0, more than kLongestTimeShown (a wait
// only an edited save holds) as that, so every place shows it alike and it fits. Hours are not folded
// into days.
// WholeSecondsLeft turns a measured wait into the seconds a countdown shows: rounded up, so "0" shows
// only once the wait is over.

#include <cstdint>
#include <string>

namespace mossle {

enum class TimeStyle { HoursMinutes, Clock, FullClock, SecondsOfMinute, PaddedClock, ShortClock };

constexpr int64_t kLongestTimeShown = 99 * 3600 + 59 * 60 + 59;  // "99:59:59"

std::string TimeText(TimeStyle style, int64_t seconds);
int64_t WholeSecondsLeft(double seconds);

}  // namespace mossle
