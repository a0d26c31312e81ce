#pragma once
// The windowed game: opens the window, feeds its events to the game and shows each finished frame.

#include <string>

#include "app/game_session.h"
#include "app/sdl_window.h"

namespace mossle {

// Plays until the window is closed (or, with frames >= 0, for that many frames, then writes the
// screenshot if one is named). Closing the window, SIGINT, SIGTERM, SIGHUP and the loss of the display all
// quit with the quit save. Returns the process exit code: 1 when that last save failed.
int RunDesktop(SessionOptions options, int frames = -1, const std::string& screenshot = {},
               WindowDrawing drawing = WindowDrawing::Auto);

}  // namespace mossle
