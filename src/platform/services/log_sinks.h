#pragma once
// Where the log's lines go besides the logger's ring: stderr, and a rotating file in the data folder.
//
// Rules: a sink is called from whichever thread logged (the logger does not hold its lock while
// calling), so each sink locks itself. The file sink writes "logs/mossle.log" under the folder it is
// given, appending one line per message and flushing it, so a crash keeps what came before. When the
// file would pass its size limit it is renamed to "mossle.log.1" (replacing the older one) and a fresh
// file begins; at most about twice the limit is ever kept. A file that cannot be opened is reported
// once on stderr and the sink then drops lines: logging never stops the game. The file is opened as the
// save is: a link or a pipe in its place is never written through or waited on, but replaced.

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "platform/log.h"

namespace mossle {

Logger::Sink MakeStderrLogSink();

class RotatingLogFile {
public:
    static constexpr size_t kDefaultLimitBytes = 1 << 20;

    RotatingLogFile(std::string dataFolder, size_t limitBytes = kDefaultLimitBytes);
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile&) = delete;
    RotatingLogFile& operator=(const RotatingLogFile&) = delete;

    void Write(const std::string& line);
    const std::string& path() const { return path_; }

    // A sink that keeps the file alive for as long as the logger keeps the sink.
    static Logger::Sink MakeSink(std::shared_ptr<RotatingLogFile> file);

private:
    bool OpenLocked();
    void RotateLocked();

    std::mutex mutex_;
    std::string path_;
    size_t limit_;
    size_t size_ = 0;
    FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace mossle
