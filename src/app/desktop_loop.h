#pragma once
// The windowed game: opens the window, feeds its events to the game and shows each finished frame.

#include <string>

#include "app/game_session.h"

namespace mossle {

// Plays until the window is closed (or, with frames >= 0, for that many frames, then writes the
// screenshot if one is named). Returns the process exit code.
int RunDesktop(SessionOptions options, int frames = -1, const std::string& screenshot = {});

}  // namespace mossle
