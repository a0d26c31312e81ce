#pragma once
// Input: the primary pointer, the back key and typed text, as the game reads them frame by frame.
//
// Rules: whoever owns the device (the SDL app, the automation driver, a test) feeds events with the
// Feed* calls at any time. Fed events queue up and become visible together at the next frame's Input
// phase (BeginFrame), in the order they were fed, so a press and a release fed between two frames still
// make a click. The readers (pointerDown, typedText, ...) describe the current frame only and stay the
// same for the whole frame. Pointer positions are screen pixels of the game view, origin lower-left
// (see camera.h). One behaviour at a time may hold the text focus (an input field being edited); the app
// starts the platform's text input while textInputWanted() is true. A press is cancelled (FeedPointerCancel)
// when the window is hidden, minimised or loses the focus, since its release may never come: the press
// ends there, with no tap. Navigation keys (arrows, Tab, Enter, Space) are fed as NavKeys and read as
// this frame's navKeys(), for the keyboard focus (platform/ui/focus.h).

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/object.h"

namespace mossle {

enum class PointerEventKind { Down, Move, Up, Cancel };
struct PointerEvent {
    PointerEventKind kind;
    Vec2 position;
};

// The keys that move the keyboard focus and press what it is on.
enum class NavKey { Up, Down, Left, Right, Next, Previous, Press };

enum class TextEventKind { Text, Backspace, Enter };
struct TextEvent {
    TextEventKind kind;
    std::string text;  // UTF-8, for Text only
};

class Input : public EngineSystem {
public:
    Phase phase() const override { return Phase::Input; }
    void Run(Engine& engine) override { BeginFrame(engine.time().frameCount); }

    // --- feeding (device side) ---
    void FeedPointerDown(Vec2 screen);
    void FeedPointerMove(Vec2 screen);
    void FeedPointerUp(Vec2 screen);
    void FeedPointerCancel();             // the press held now ends without a release (nothing if none)
    void FeedBack();                      // the back key was released
    void FeedText(std::string utf8);
    void FeedBackspace();
    void FeedEnter();
    void FeedNavKey(NavKey key);

    // Makes the queued events this frame's events. Called once per frame by the Input phase (and by the
    // event system, whichever runs first); further calls in the same frame do nothing.
    void BeginFrame(int frame);

    // --- reading (game side), this frame ---
    bool pointerDown() const { return down_; }   // went down this frame
    bool pointerUp() const { return up_; }       // went up this frame
    bool pointerHeld() const { return held_; }   // down at the end of this frame's events
    bool pointerCancelled() const { return cancelled_; }  // a press was cancelled this frame
    Vec2 pointerPosition() const { return position_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointerFrame_; }
    bool backPressed() const { return backCount_ > 0; }
    int backPressCount() const { return backCount_; }
    // All text typed this frame, and the typed runs and editing keys in the order they came.
    const std::string& typedText() const { return typed_; }
    const std::vector<TextEvent>& textEvents() const { return textFrame_; }
    // The navigation keys pressed this frame, in order.
    const std::vector<NavKey>& navKeys() const { return navFrame_; }

    // --- text focus ---
    // Gives the text focus to `owner`; returns the previous holder (to be told it lost the focus).
    Object* TakeTextFocus(Object* owner);
    void ReleaseTextFocus(Object* owner);
    Object* textFocus() const { return textFocus_.get(); }
    bool textInputWanted() const { return textFocus() != nullptr; }

private:
    std::vector<PointerEvent> pointerQueue_, pointerFrame_;
    std::vector<TextEvent> textQueue_, textFrame_;
    std::vector<NavKey> navQueue_, navFrame_;
    int backQueued_ = 0, backCount_ = 0;
    int frame_ = -1;
    bool down_ = false, up_ = false, held_ = false, heldQueued_ = false, cancelled_ = false;
    Vec2 position_{}, queuedPosition_{};
    std::string typed_;
    Ref<Object> textFocus_;
};

}  // namespace mossle
