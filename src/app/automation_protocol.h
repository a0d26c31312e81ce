#pragma once
// The automation protocol: one command per input line, one JSON object per answer line.
// This file only reads lines into commands; the driver (automation_driver.h) runs them. A line must be
// valid UTF-8: any other is refused with a clear answer before its words are looked at.

#include <optional>
#include <string>
#include <variant>

#include "platform/input/input.h"

namespace mossle::automation {

// The longest `advance`: every frame of it runs, so a day (about five million frames) is the limit.
inline constexpr double kMaxAdvanceSeconds = 86400;
// `frames` and the time of a `drag` run every frame too, so they stop at the same day of frames.
inline constexpr int kMaxFrames = 86400 * 60;
inline constexpr double kMaxDragSeconds = kMaxAdvanceSeconds;

struct Advance { double seconds; };
struct Frames { int count; };
struct Tap { std::string path; };
struct Drag { std::string path; float dx, dy; double seconds; };
struct Pointer { enum class Kind { Down, Move, Up } kind; float x, y; };
struct Back {};
struct TypeText { std::string text; };
struct Key { NavKey key; };
struct Get { std::string path; };
struct Children { std::string path; };
struct State {};
struct Save {};
struct ShiftClock { enum class Which { Device, Unbiased } which; double seconds; };
struct Ads { enum class Mode { Ready, NotReady, Reward, Close } mode; };
struct Screenshot { std::string file; };
struct Log {};
struct Quit {};
struct Background { bool on; };  // the game goes to the background (on) or comes back (off)

using Command = std::variant<Advance, Frames, Tap, Drag, Pointer, Back, TypeText, Key, Get, Children, State, Save,
                             ShiftClock, Ads, Screenshot, Log, Quit, Background>;

struct ParseResult {
    std::optional<Command> command;  // none for a blank line or an error
    std::string error;               // the message for {"ok":false,...}; empty when fine
};

ParseResult ParseLine(const std::string& line);

}  // namespace mossle::automation
