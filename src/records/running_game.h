#pragma once
// What a record asks of the game that is running: now, words, randomness, the authored content and the
// error log. Records ask here and nowhere else: never the engine, the state root or a screen.
//
// Rule: every answer comes from the current engine (Engine::Current()) and the service it holds; when no
// game runs, or the game lacks that service, the answer is the neutral one, never a crash:
//   DeviceNow()    the DeviceClock; else DateTime::MinValue()
//   UnbiasedNow()  the UnbiasedClock; else the device answer
//   Translate(t)   the Localization; else the term itself
//   Content()      the content the game's GameInformation published; else an empty GameContent
//   Draws()        the engine's generator; else one of the default seed, one per thread
//   LogError(m)    the engine's error channel; else nowhere
// Main thread only. Operations that tests drive take these as arguments; the overloads without them ask
// here.

#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "platform/random.h"

namespace mossle {

class Engine;
struct GameContent;

struct RunningGame {
    static DateTime DeviceNow();
    static DateTime UnbiasedNow();
    static std::string Translate(const std::string& term);
    static const GameContent& Content();
    static Random& Draws();
    static void LogError(std::string_view message);

    // Makes `content` the answer of Content() in `engine` until it is withdrawn (none withdraws).
    static void PublishContent(Engine& engine, const GameContent* content);
};

}  // namespace mossle
