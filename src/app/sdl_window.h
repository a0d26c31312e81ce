#pragma once
// The desktop window: shows the game's finished frame letterboxed at 9:16 and turns SDL's events into
// the game's input and application signals. It knows nothing of the game; the app wires its callbacks.
// With an accelerated renderer it draws each frame's draw list on the GPU at the view's full pixel
// size (vsync paces it); without one it shows the software rasterizer's picture of the same list.

#include <functional>
#include <memory>
#include <string>

#include "platform/input/input.h"
#include "platform/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace mossle {

class SdlDrawListRenderer;

struct WindowCallbacks {
    // Pointer positions are pixels of the game view, origin at its lower-left.
    std::function<void(Vec2)> pointerDown, pointerMove, pointerUp;
    std::function<void()> pointerCancel;             // hidden, minimised or unfocused: the press ends
    std::function<void()> back;                      // Escape released
    std::function<void(const std::string&)> text;    // typed UTF-8
    std::function<void(int key)> editKey;            // 8 backspace, 13 enter
    std::function<void(NavKey key)> navKey;          // arrows, Tab / Shift+Tab, Enter and Space
    std::function<void(bool background)> background; // minimised or hidden / restored
    std::function<void(bool focused)> focus;         // keyboard focus gained / lost
    std::function<void()> quit;                      // the window was closed
    std::function<void(int w, int h)> viewResized;   // the game view's size in pixels changed
    std::function<void(const std::string& path)> fileDropped;  // a file was dropped on the window
};

class SdlWindow {
public:
    // The largest window side, in window coordinates and in drawable pixels, as --window allows: a
    // window made larger (by a resize from outside) is brought back to it, and the view never exceeds
    // it, so no frame is made that the GPU or memory cannot hold.
    static constexpr int kLargestSide = 8192;

    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Open(const std::string& title, int width, int height, std::string* error);
    // Handles every pending event through the callbacks.
    // Handles every waiting event; returns how many there were.
    int PumpEvents(const WindowCallbacks& callbacks);
    // Sleeps until an event arrives or `seconds` pass, leaving the event for PumpEvents.
    void WaitForEvent(double seconds);
    // True when frames go to the GPU as draw lists; otherwise they are shown as pictures.
    bool drawsLists() const { return gpu_ != nullptr; }
    const SdlDrawListRenderer* gpu() const { return gpu_.get(); }
    // Shows a finished frame in the letterboxed view.
    void Present(const Texture& frame);
    // Draws a frame's list in the letterboxed view (needs drawsLists()). With `readBack`, the view's
    // pixels as drawn are copied into it before they are shown.
    void Present(const DrawList& frame, Texture* readBack = nullptr);
    void ToggleFullscreen();
    void SetTextInput(bool on);
    // Size of the 9:16 game view inside the window, in drawable pixels.
    int viewWidth() const { return view_.w > 0 ? static_cast<int>(view_.w) : 540; }
    int viewHeight() const { return view_.h > 0 ? static_cast<int>(view_.h) : 960; }
    SDL_Window* handle() const { return window_; }

private:
    void UpdateView(const WindowCallbacks* callbacks);
    Vec2 ToGameView(int windowX, int windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<SdlDrawListRenderer> gpu_;
    int textureW_ = 0, textureH_ = 0;
    Rect view_{};          // drawable pixels, origin top-left
    float pixelScale_ = 1; // drawable pixels per window coordinate
    bool textInput_ = false;
};

}  // namespace mossle
