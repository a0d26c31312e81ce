#include "app/sdl_window.h"

#include <SDL.h>

#include "app/sdl_draw_list_renderer.h"
#include "platform/render/rasterizer.h"

#include <algorithm>
#include <cctype>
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

// The GL driver the window would draw with, by the name it gives itself; empty when no GL context can
// be made. A bare context says it at a fraction of the cost of a whole renderer.
std::string GlRendererName(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    std::string name;
    if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (const unsigned char* text = getString(kGlRenderer)) name = reinterpret_cast<const char*>(text);
    }
    SDL_GL_DeleteContext(context);
    return name;
}

// Whether a GL driver draws on the CPU (Mesa's llvmpipe and softpipe, SwiftShader and the like).
bool DrawsOnTheCpu(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    gpu_.reset();  // its textures belong to the renderer
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The window outlives the game session and with it every other user of SDL (fonts, sound), so
    // everything SDL started for the process goes now.
    SDL_Quit();
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string* error, WindowDrawing drawing) {
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // a finger arrives as the primary pointer
    // Without the GPU, the window's own pixels are written straight (SDL would otherwise show them
    // through a GL texture of the whole window, the very cost the software path avoids).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (drawing != WindowDrawing::Cpu) flags |= SDL_WINDOW_OPENGL;  // made for GL at once, not rebuilt for it
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_ && drawing != WindowDrawing::Cpu) {  // no GL for windows at all: the software path
        drawing = WindowDrawing::Cpu;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (!window_) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    SDL_SetWindowMaximumSize(window_, kLargestSide, kLargestSide);
    if (drawing == WindowDrawing::Cpu) {
        drawingReason_ = "the software rasterizer, as asked";
    } else if (const std::string gl = GlRendererName(window_); drawing == WindowDrawing::Auto && DrawsOnTheCpu(gl)) {
        drawingReason_ = "the software rasterizer: the GL driver (" + gl + ") draws on the CPU";
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // The GPU draws the frames when it blends premultiplied pixels; otherwise our rasterizer does.
        SDL_RendererInfo info{};
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED))
            gpu_ = SdlDrawListRenderer::Create(renderer_);
        if (gpu_) {
            canvases_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
            drawingReason_ = std::string("the GPU (") + info.name + (gl.empty() ? "" : ", " + gl) + ")";
        } else {
            drawingReason_ = std::string("the software rasterizer: no GPU renderer (") + SDL_GetError() + ")";
            if (renderer_) SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_ && !SDL_GetWindowSurface(window_)) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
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
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {  // the pixels the picture goes to
        dw = surface->w;
        dh = surface->h;
    }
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
                        mustShow_ = true;
                        if (cb.background) cb.background(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateView(&cb);
                        mustShow_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:  // uncovered: what the window showed may be gone
                        mustShow_ = true;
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
            case SDL_RENDER_TARGETS_RESET:  // the GPU lost what the canvas held
            case SDL_RENDER_DEVICE_RESET:
                changes_.Forget();
                mustShow_ = true;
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

bool SdlWindow::CanvasFor(int w, int h) {
    if (canvas_ && canvasW_ == w && canvasH_ == h) return true;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    changes_.Forget();
    if (!canvases_ || w <= 0 || h <= 0) return false;
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvas_) return false;
    // Copied pixel for pixel and over nothing: its sampling and blending are set once, here (see
    // SdlDrawListRenderer on why they never change later).
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    canvasW_ = w;
    canvasH_ = h;
    return true;
}

bool SdlWindow::Present(const DrawList& frame, Texture* readBack) {
    lastRedrawn_.clear();
    const bool shown = gpu_ ? PresentOnGpu(frame, readBack) : PresentFromPicture(frame, readBack);
    if (shown) mustShow_ = false;
    return shown;
}

namespace {
constexpr Color kBarColour{18 / 255.0f, 16 / 255.0f, 22 / 255.0f, 1};
uint8_t ByteOf(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

bool SdlWindow::PresentOnGpu(const DrawList& frame, Texture* readBack) {
    SDL_Rect view{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w), static_cast<int>(view_.h)};
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const bool fills = view.x == 0 && view.y == 0 && view.w == outW && view.h == outH;
    auto clearTo = [&](const Color& c) {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, ByteOf(c.r), ByteOf(c.g), ByteOf(c.b), 255);
        SDL_RenderClear(renderer_);
    };
    if (CanvasFor(frame.width(), frame.height())) {
        const FrameChange change = changes_.Next(frame);
        if (change.none() && !mustShow_ && !readBack) return false;
        if (!change.none()) {
            if (SDL_SetRenderTarget(renderer_, canvas_) == 0) {
                // A list without a clear colour draws over the bars' colour, as it does in the window.
                if (!frame.clearColor && change.whole) clearTo(kBarColour);
                gpu_->Draw(frame, SDL_Rect{0, 0, canvasW_, canvasH_}, true, change.regions);
                lastRedrawn_ = change.regions;
                SDL_SetRenderTarget(renderer_, nullptr);
            } else {
                changes_.Forget();  // the canvas could not be drawn into: what it holds is not this frame
            }
        }
        if (!fills) clearTo(kBarColour);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderCopy(renderer_, canvas_, nullptr, &view);
    } else {
        // Without a canvas every frame is drawn whole, straight into the window.
        const bool ownClear = fills && frame.clearColor;
        clearTo(ownClear ? *frame.clearColor : kBarColour);
        gpu_->Draw(frame, view, !ownClear);
    }
    if (readBack) {
        SDL_RenderSetViewport(renderer_, nullptr);
        *readBack = Texture(view.w, view.h);
        if (SDL_RenderReadPixels(renderer_, &view, SDL_PIXELFORMAT_RGBA32, readBack->rgba.data(), view.w * 4) != 0)
            *readBack = Texture();
    }
    SDL_RenderPresent(renderer_);
    return true;
}

bool SdlWindow::PresentFromPicture(const DrawList& frame, Texture* readBack) {
    if (picture_.width != frame.width() || picture_.height != frame.height()) changes_.Forget();
    const FrameChange change = changes_.Next(frame);
    if (change.whole) Rasterize(frame, picture_);
    else if (!change.none()) RasterizeRegions(frame, picture_, change.regions);
    if (readBack) *readBack = picture_;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // remade by SDL when the window's size changed
    if (!surface) {
        changes_.Forget();  // nothing reached the window: the next frame goes whole
        return false;
    }
    const bool whole = change.whole || mustShow_ || surface != shownSurface_;
    if (!whole && change.none() && !readBack) return false;
    // The picture's part that lies in the view, at the view's place in the window.
    const int viewX = static_cast<int>(view_.x), viewY = static_cast<int>(view_.y);
    const PixelRect inView = PixelRect{0, 0, picture_.width, picture_.height}.Intersect(
        {0, 0, std::min(static_cast<int>(view_.w), surface->w - viewX), std::min(static_cast<int>(view_.h), surface->h - viewY)});
    std::vector<PixelRect> parts;
    if (whole) parts.push_back(inView);
    else
        for (const PixelRect& r : change.regions) parts.push_back(r.Intersect(inView));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        shownSurface_ = nullptr;  // this frame's changes never reached the window: the next goes whole
        return false;
    }
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, ByteOf(kBarColour.r), ByteOf(kBarColour.g), ByteOf(kBarColour.b)));
    std::vector<SDL_Rect> rects;
    for (const PixelRect& part : parts) {
        if (part.empty()) continue;
        auto* to = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(viewY + part.y) * surface->pitch +
                   static_cast<size_t>(viewX + part.x) * surface->format->BytesPerPixel;
        // Texture rows are R,G,B,A bytes, which is what RGBA32 names on every byte order.
        SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_RGBA32, picture_.Pixel(part.x, part.y), picture_.width * 4,
                          surface->format->format, to, surface->pitch);
        rects.push_back({viewX + part.x, viewY + part.y, part.w, part.h});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!whole) lastRedrawn_ = change.regions;
    const int shown = whole ? SDL_UpdateWindowSurface(window_)
                            : (rects.empty() ? 0 : SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())));
    if (shown != 0) {
        shownSurface_ = nullptr;  // the window may not hold the picture now: the next frame goes whole
        return false;
    }
    shownSurface_ = surface;
    return true;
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
