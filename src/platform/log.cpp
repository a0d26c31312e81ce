#include "platform/log.h"

#include "platform/utf8.h"

namespace mossle {

void Logger::Write(LogLevel level, std::string_view message) {
    // Messages carry outside text (file names, damaged values): a malformed byte would break every
    // reader of the log, so it is mended here once for all sinks.
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Debug ? "[debug] " : "[log] ";
    std::string line = std::string(prefix) + ValidUtf8(message);
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(mutex_);
        recent_.push_back(line);
        if (recent_.size() > kRecentCapacity) recent_.pop_front();
        sinks = sinks_;
    }
    for (auto& sink : sinks) sink(level, line);
}

void Logger::AddSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

std::vector<std::string> Logger::RecentLines(size_t max) const {
    std::lock_guard lock(mutex_);
    size_t start = recent_.size() > max ? recent_.size() - max : 0;
    return {recent_.begin() + static_cast<std::ptrdiff_t>(start), recent_.end()};
}

bool Logger::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& line : recent_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace mossle
