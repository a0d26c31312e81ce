#include "platform/services/log_sinks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace mossle {

Logger::Sink MakeStderrLogSink() {
    auto mutex = std::make_shared<std::mutex>();
    return [mutex](LogLevel level, const std::string& line) {
        if (level == LogLevel::Debug) return;  // timings belong in the file
        std::lock_guard lock(*mutex);
        std::fprintf(stderr, "%s\n", line.c_str());
    };
}

RotatingLogFile::RotatingLogFile(std::string dataFolder, size_t limitBytes)
    : path_(std::move(dataFolder) + "/logs/mossle.log"), limit_(limitBytes < 64 ? 64 : limitBytes) {}

RotatingLogFile::~RotatingLogFile() {
    if (file_) std::fclose(file_);
}

bool RotatingLogFile::OpenLocked() {
    if (file_) return true;
    if (failed_) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    // As the save is opened: never through a link (lines would go wherever it points), never blocked
    // by a pipe; something else in the log's place is removed (it is the game's own folder) and a
    // fresh file made. Close-on-exec: programs the game starts get no log handle.
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
        fd = ::open(path_.c_str(), flags, 0644);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            size_ = static_cast<size_t>(st.st_size);
            break;
        }
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (attempt == 0 && ::unlink(path_.c_str()) != 0) break;  // a folder, or no rights: give up
    }
    if (fd >= 0) file_ = ::fdopen(fd, "a");
    if (!file_) {
        if (fd >= 0) ::close(fd);
        failed_ = true;
        std::fprintf(stderr, "[error] cannot open the log file %s\n", path_.c_str());
        return false;
    }
    return true;
}

void RotatingLogFile::RotateLocked() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    if (ec) std::filesystem::remove(path_, ec);  // never grow without bound
    size_ = 0;
}

void RotatingLogFile::Write(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (!OpenLocked()) return;
    if (size_ > 0 && size_ + line.size() + 1 > limit_) {
        RotateLocked();
        if (!OpenLocked()) return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    size_ += line.size() + 1;
}

Logger::Sink RotatingLogFile::MakeSink(std::shared_ptr<RotatingLogFile> file) {
    return [file = std::move(file)](LogLevel, const std::string& line) { file->Write(line); };
}

}  // namespace mossle
