#pragma once
// A real window for the window tests, on the display MOSSLE_TEST_DISPLAY (or DISPLAY) names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/sdl_window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace mossle {

// The display's libraries (D-Bus, the GL driver) keep some allocations until the process ends; they
// are not ours to free, so the leak checker looks away while the window lives. Every other test
// checks the game's own memory.
struct DisplayLibrariesMayLeak {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabler;
#endif
};

// Opens the window on the test display; false when there is none (the test then skips).
inline bool OpenRealWindow(SdlWindow& window, int w = 540, int h = 960, WindowDrawing drawing = WindowDrawing::Auto) {
    const char* display = std::getenv("MOSSLE_TEST_DISPLAY");
    if (!display || !*display) display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    ::setenv("DISPLAY", display, 1);  // each window test runs in a process of its own
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    bool opened = window.Open("Mossle test", w, h, &error, drawing);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_TRUE(opened) << error;
    return opened;
}

}  // namespace mossle
