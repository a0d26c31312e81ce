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
//   TimeText(TimeStyle::Units, 3909)          -> "01h05m09s" (below an hour "09m59s", a minute "42s",
//                                                           over a day only "03d")     Zez's time left
//
// Rules: `seconds` is whole seconds left; less than 0 reads as 0, more than kLongestTimeShown (a wait
// only an edited save holds) as that, so every place shows it alike and it fits. Hours are not folded
// into days, except by Units, which names only the largest unit the wait is over (at exactly an hour:
// "60m00s").
// WholeSecondsLeft turns a measured wait into the seconds a countdown shows: rounded up, so "0" shows
// only once the wait is over.

#include <cstdint>
#include <string>

namespace mossle {

enum class TimeStyle { HoursMinutes, Clock, FullClock, SecondsOfMinute, PaddedClock, ShortClock, Units };

constexpr int64_t kLongestTimeShown = 99 * 3600 + 59 * 60 + 59;  // "99:59:59"

std::string TimeText(TimeStyle style, int64_t seconds);
int64_t WholeSecondsLeft(double seconds);

}  // namespace mossle
