/*
 * Buffers device events in two stages: the Feed calls append to queues, and BeginFrame turns the
 * queues into the frame's lists and flags. heldQueued_ and queuedPosition_ describe the state
 * after the last fed event, while held_ and position_ describe the state the game sees, so the two
 * may differ between frames.
 */
#include "platform/input/input.h"

namespace mossle {

void Input::FeedPointerDown(Vec2 screen) {
    // A second press without a release (a lost release event) first ends the old press.
    if (heldQueued_) pointerQueue_.push_back({PointerEventKind::Up, queuedPosition_});
    pointerQueue_.push_back({PointerEventKind::Down, screen});
    heldQueued_ = true;
    queuedPosition_ = screen;
}

void Input::FeedPointerMove(Vec2 screen) {
    pointerQueue_.push_back({PointerEventKind::Move, screen});
    queuedPosition_ = screen;
}

void Input::FeedPointerUp(Vec2 screen) {
    if (!heldQueued_) return;  // a release without a press (e.g. the press fell outside the game view)
    pointerQueue_.push_back({PointerEventKind::Up, screen});
    heldQueued_ = false;
    queuedPosition_ = screen;
}

void Input::FeedPointerCancel() {
    if (!heldQueued_) return;
    // A cancel brings no position of its own, so it takes the last one fed.
    pointerQueue_.push_back({PointerEventKind::Cancel, queuedPosition_});
    heldQueued_ = false;
}

void Input::FeedBack() { ++backQueued_; }
void Input::FeedText(std::string utf8) {
    if (!utf8.empty()) textQueue_.push_back({TextEventKind::Text, std::move(utf8)});
}
void Input::FeedBackspace() { textQueue_.push_back({TextEventKind::Backspace, {}}); }
void Input::FeedEnter() { textQueue_.push_back({TextEventKind::Enter, {}}); }
void Input::FeedNavKey(NavKey key) { navQueue_.push_back(key); }

void Input::BeginFrame(int frame) {
    // A second pass in the same frame would replace this frame's events with the emptied queues.
    if (frame == frame_) return;
    frame_ = frame;
    pointerFrame_ = std::move(pointerQueue_);
    pointerQueue_.clear();
    textFrame_ = std::move(textQueue_);
    textQueue_.clear();
    navFrame_ = std::move(navQueue_);
    navQueue_.clear();
    backCount_ = backQueued_;
    backQueued_ = 0;

    // held_ isn't reset, as a press may span frames. Down and Up in one frame leave down_ and up_
    // true and held_ false.
    down_ = up_ = cancelled_ = false;
    for (const PointerEvent& e : pointerFrame_) {
        if (e.kind == PointerEventKind::Down) { down_ = true; held_ = true; }
        if (e.kind == PointerEventKind::Up) { up_ = true; held_ = false; }
        if (e.kind == PointerEventKind::Cancel) { cancelled_ = true; held_ = false; }
        position_ = e.position;
    }
    typed_.clear();
    for (const TextEvent& e : textFrame_)
        if (e.kind == TextEventKind::Text) typed_ += e.text;
}

Object* Input::TakeTextFocus(Object* owner) {
    Object* previous = textFocus_.get();
    textFocus_ = Ref<Object>(owner);
    // Taking the focus again returns null, so the owner isn't told it lost its own focus.
    return previous == owner ? nullptr : previous;
}

void Input::ReleaseTextFocus(Object* owner) {
    // A late release from a former holder leaves the new holder's focus alone.
    if (textFocus_.get() == owner) textFocus_.reset();
}

}  // namespace mossle
