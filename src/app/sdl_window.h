#pragma once
// The desktop window: shows the game's finished frame letterboxed at 9:16 and turns SDL's events into
// the game's input and application signals. It knows nothing of the game; the app wires its callbacks.
//
// Each frame's draw list is drawn again only where it changed (FrameChanges); a frame that changed
// nothing is not shown again at all unless the window lost its pixels (exposed, resized). Two ways to
// draw it, chosen when the window opens:
// - on a GPU, at the view's full pixel size (vsync paces it), into a canvas texture kept from frame to
//   frame and copied into the window;
// - with the software rasterizer, into a picture kept from frame to frame, whose changed parts alone
//   go to the window's own pixels. This is the choice where there is no GPU and where the GL driver
//   itself draws on the CPU: our rasterizer costs a third of such a driver's time for a whole frame,
//   and a partial one reaches the screen without any full-screen copy.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_changes.h"
#include "platform/render/texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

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

// How the window draws: on the GPU unless its GL driver draws on the CPU (Auto), on the GPU whatever the
// driver (Gpu: the tests and benches of the GPU path), or always with the software rasterizer (Cpu).
enum class WindowDrawing { Auto, Gpu, Cpu };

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

    bool Open(const std::string& title, int width, int height, std::string* error,
              WindowDrawing drawing = WindowDrawing::Auto);
    // Handles every waiting event through the callbacks; returns how many there were.
    int PumpEvents(const WindowCallbacks& callbacks);
    // Sleeps until an event arrives or `seconds` pass, leaving the event for PumpEvents.
    void WaitForEvent(double seconds);
    // True when frames go to the GPU as draw lists; otherwise the software rasterizer draws them.
    bool drawsLists() const { return gpu_ != nullptr; }
    const SdlDrawListRenderer* gpu() const { return gpu_.get(); }
    // Why the window draws as it does, for the log: the GL renderer's name, or what stood in the way.
    const std::string& drawingReason() const { return drawingReason_; }
    // Draws a frame's list in the letterboxed view. With `readBack`, the view's pixels as drawn are
    // copied into it before they are shown (and the frame is always shown). Returns whether anything
    // was shown: false when the frame is the one on screen already, or the window has no pixels now.
    bool Present(const DrawList& frame, Texture* readBack = nullptr);
    // The next frame is drawn whole, as if nothing had been shown before it.
    void ForgetShownFrame() { changes_.Forget(); }
    // The parts of the last frame drawn again: none for a whole frame (or one not shown).
    const std::vector<PixelRect>& lastRedrawn() const { return lastRedrawn_; }
    void ToggleFullscreen();
    void SetTextInput(bool on);
    // Size of the 9:16 game view inside the window, in drawable pixels.
    int viewWidth() const { return view_.w > 0 ? static_cast<int>(view_.w) : 540; }
    int viewHeight() const { return view_.h > 0 ? static_cast<int>(view_.h) : 960; }
    SDL_Window* handle() const { return window_; }

private:
    void UpdateView(const WindowCallbacks* callbacks);
    // The canvas of the list's size, made when missing or of another size; false when it cannot be.
    bool CanvasFor(int w, int h);
    bool PresentOnGpu(const DrawList& frame, Texture* readBack);
    bool PresentFromPicture(const DrawList& frame, Texture* readBack);
    Vec2 ToGameView(int windowX, int windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawListRenderer> gpu_;
    SDL_Texture* canvas_ = nullptr;  // the last frame drawn on the GPU, kept for partial redraws
    int canvasW_ = 0, canvasH_ = 0;
    bool canvases_ = false;          // the renderer can draw into textures
    FrameChanges changes_;
    std::vector<PixelRect> lastRedrawn_;
    bool mustShow_ = true;           // the window lost its pixels (exposed, resized): show even an unchanged frame
    Texture picture_;                // the software rasterizer's last frame
    SDL_Surface* shownSurface_ = nullptr;  // the window pixels that picture went to last
    std::string drawingReason_;
    Rect view_{};          // drawable pixels, origin top-left
    float pixelScale_ = 1; // drawable pixels per window coordinate
    bool textInput_ = false;
};

}  // namespace mossle
