#include "platform/services/log_sinks.h"

#include <filesystem>
#include <system_error>

namespace mossle {

Logger::Sink MakeStderrLogSink() {
    auto mutex = std::make_shared<std::mutex>();
    return [mutex](LogLevel, const std::string& line) {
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
    file_ = std::fopen(path_.c_str(), "ae");  // close-on-exec: programs the game starts get no log handle
    if (!file_) {
        failed_ = true;
        std::fprintf(stderr, "[error] cannot open the log file %s\n", path_.c_str());
        return false;
    }
    auto size = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : static_cast<size_t>(size);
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
