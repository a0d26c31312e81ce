#pragma once
// Runs automation commands on a game session and answers each with one JSON line.

#include <csignal>
#include <iosfwd>
#include <string>

#include "app/automation_protocol.h"

namespace mossle {

class GameSession;

class AutomationDriver {
public:
    explicit AutomationDriver(GameSession& session) : session_(session) {}

    // Answers one input line; an empty string for a blank line (no answer is written).
    std::string Answer(const std::string& line);
    // Reads lines until `quit`, the end of input or an output nobody reads any more; the game then
    // quits with its save. Returns the process exit code: 1 when that last save failed. With `stop`,
    // the run also ends once *stop is set (by a signal handler, whose signal interrupts the wait for input).
    int Run(std::istream& in, std::ostream& out, const volatile sig_atomic_t* stop = nullptr);
    bool quitRequested() const { return quit_; }

private:
    std::string Execute(const automation::Command& command);

    GameSession& session_;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace mossle
