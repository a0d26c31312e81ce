#pragma once
// Log channels of the engine: "log" for information, "error" for faults. Every line goes to each sink
// (stderr, the rotating log file, tests) and is kept in a short ring of recent lines for the automation
// protocol. Main thread and workers may log; the logger serialises them. Lines are always valid UTF-8:
// malformed bytes in a message become U+FFFD.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace mossle {

// Debug lines (timings) go to the log file and the recent lines, not to the terminal.
enum class LogLevel { Info, Error, Debug };

class Logger {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    void Write(LogLevel level, std::string_view message);

    void AddSink(Sink sink);
    // Recent lines, oldest first, each prefixed "[log] ", "[error] " or "[debug] ".
    std::vector<std::string> RecentLines(size_t max = 100) const;
    // True when any recent line contains the text (tests read the log this way).
    bool Contains(std::string_view text) const;

private:
    mutable std::mutex mutex_;
    std::vector<Sink> sinks_;
    std::deque<std::string> recent_;
    static constexpr size_t kRecentCapacity = 500;
};

}  // namespace mossle
