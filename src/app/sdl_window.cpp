#include "app/sdl_window.h"

#include <SDL.h>

#include "app/sdl_draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace mossle {

namespace {

// The keys that move the focus (held arrows and Tab repeat) and press (once per stroke).
std::optional<NavKey> NavKeyOf(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_UP: return NavKey::Up;
        case SDLK_DOWN: return NavKey::Down;
        case SDLK_LEFT: return NavKey::Left;
        case SDLK_RIGHT: return NavKey::Right;
        case SDLK_TAB: return (key.keysym.mod & KMOD_SHIFT) ? NavKey::Previous : NavKey::Next;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            if (key.repeat) return std::nullopt;
            return NavKey::Press;
        default: return std::nullopt;
    }
}

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    gpu_.reset();  // its textures belong to the renderer
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The window outlives the game session and with it every other user of SDL (fonts, sound), so
    // everything SDL started for the process goes now.
    SDL_Quit();
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string* error) {
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // a finger arrives as the primary pointer
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a game nobody can see is no game,
    // unless those drivers were asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
        if (error) *error = "there is no display to open the window on";
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    SDL_SetWindowMaximumSize(window_, kLargestSide, kLargestSide);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    // The GPU draws the frames when there is one that blends premultiplied pixels; SDL's own software
    // renderer is far slower than ours, so without a GPU our rasterizer draws and SDL only shows.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED))
        gpu_ = SdlDrawListRenderer::Create(renderer_);
    SDL_StopTextInput();
    // Making the renderer can rebuild the window, which queues a hide and a show: they are not the
    // player sending the game to the background, so they are dropped before the first frame.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    UpdateView(nullptr);
    return true;
}

void SdlWindow::UpdateView(const WindowCallbacks* callbacks) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > kLargestSide || wh > kLargestSide) {  // resized from outside, past the maximum it asked for
        SDL_SetWindowSize(window_, std::min(ww, kLargestSide), std::min(wh, kLargestSide));
        SDL_GetWindowSize(window_, &ww, &wh);
    }
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    pixelScale_ = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    // Until the window has shrunk (or on a high-density screen), the drawable may still be larger:
    // the view is cut to the largest side, centred, with bars around it.
    // The largest 9:16 rectangle that fits, centred: bars fill the rest.
    float h = static_cast<float>(std::min(dh, kLargestSide)), w = h * 9.0f / 16.0f;
    if (w > static_cast<float>(std::min(dw, kLargestSide))) {
        w = static_cast<float>(std::min(dw, kLargestSide));
        h = w * 16.0f / 9.0f;
    }
    Rect next{std::floor((static_cast<float>(dw) - w) / 2), std::floor((static_cast<float>(dh) - h) / 2), std::floor(w),
              std::floor(h)};
    bool changed = next.w != view_.w || next.h != view_.h;
    view_ = next;
    if (changed && callbacks && callbacks->viewResized) callbacks->viewResized(viewWidth(), viewHeight());
}

Vec2 SdlWindow::ToGameView(int windowX, int windowY) const {
    float px = static_cast<float>(windowX) * pixelScale_ - view_.x;
    float py = static_cast<float>(windowY) * pixelScale_ - view_.y;
    return {px, view_.h - py};
}

void SdlWindow::WaitForEvent(double seconds) {
    int ms = static_cast<int>(seconds * 1000);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

int SdlWindow::PumpEvents(const WindowCallbacks& cb) {
    SDL_Event e;
    int count = 0;
    while (SDL_PollEvent(&e)) {
        ++count;
        switch (e.type) {
            case SDL_QUIT:
                if (cb.quit) cb.quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // The release of a press held now may never reach a hidden window: the press ends
                    // here, cancelled, rather than pour or stretch on while nobody sees it.
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        if (cb.pointerCancel) cb.pointerCancel();
                        if (cb.background) cb.background(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (cb.background) cb.background(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateView(&cb);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        if (cb.quit) cb.quit();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (cb.pointerCancel) cb.pointerCancel();
                        if (cb.focus) cb.focus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (cb.focus) cb.focus(true);
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && cb.pointerDown) cb.pointerDown(ToGameView(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (cb.pointerMove) cb.pointerMove(ToGameView(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && cb.pointerUp) cb.pointerUp(ToGameView(e.button.x, e.button.y));
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                if (e.key.keysym.sym == SDLK_BACKSPACE && cb.editKey) cb.editKey(8);
                if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && cb.editKey) cb.editKey(13);
                if (cb.navKey) {
                    if (std::optional<NavKey> key = NavKeyOf(e.key)) cb.navKey(*key);
                }
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE && cb.back) cb.back();
                break;
            case SDL_TEXTINPUT:
                if (cb.text) cb.text(e.text.text);
                break;
            case SDL_DROPFILE:
                if (e.drop.file) {
                    const std::string path = e.drop.file;
                    SDL_free(e.drop.file);
                    if (cb.fileDropped) cb.fileDropped(path);
                }
                break;
            default: break;
        }
    }
    return count;
}

void SdlWindow::Present(const Texture& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    if (!texture_ || textureW_ != frame.width || textureH_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                     frame.height);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        textureW_ = frame.width;
        textureH_ = frame.height;
    }
    // Texture rows are R,G,B,A bytes, which is what RGBA32 names on every byte order.
    SDL_UpdateTexture(texture_, nullptr, frame.rgba.data(), frame.width * 4);
    SDL_SetRenderDrawColor(renderer_, 18, 16, 22, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dst{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w), static_cast<int>(view_.h)};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::Present(const DrawList& frame, Texture* readBack) {
    if (!gpu_) return;
    SDL_Rect view{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w), static_cast<int>(view_.h)};
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Without bars the frame's own clear colour clears the window: one pass less over every pixel.
    bool fills = frame.clearColor && view.x == 0 && view.y == 0 && view.w == outW && view.h == outH;
    Color bars = fills ? *frame.clearColor : Color{18 / 255.0f, 16 / 255.0f, 22 / 255.0f, 1};
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, byte(bars.r), byte(bars.g), byte(bars.b), 255);
    SDL_RenderClear(renderer_);
    gpu_->Draw(frame, view, !fills);
    if (readBack) {
        SDL_RenderSetViewport(renderer_, nullptr);
        *readBack = Texture(view.w, view.h);
        if (SDL_RenderReadPixels(renderer_, &view, SDL_PIXELFORMAT_RGBA32, readBack->rgba.data(), view.w * 4) != 0)
            *readBack = Texture();
    }
    SDL_RenderPresent(renderer_);
}

void SdlWindow::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::SetTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    if (on) SDL_StartTextInput(); else SDL_StopTextInput();
}

}  // namespace mossle
