/*
 * Answers each file step with 0 or an errno value, and meanwhile tracks which paths hold data that
 * is not yet synced. A path is marked when its temporary file is opened and cleared once its sync
 * has gone by; if it is renamed while still marked, the mark moves to the target. A power cut
 * damages just the marked files, and after it each step gets EIO.
 */
#include "harness/faulty_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace mossle {

const char* FileFaultName(FileFault fault) {
    switch (fault) {
        case FileFault::NoSpace: return "disk full";
        case FileFault::IoError: return "I/O error";
        case FileFault::ShortWrites: return "short writes";
        case FileFault::PowerCutZeroed: return "power cut, unsynced data zeroed";
        case FileFault::PowerCutTruncated: return "power cut, unsynced data truncated";
        case FileFault::ReadOnly: return "read-only";
        case FileFault::NoAccess: return "no rights";
    }
    return "?";
}

void FaultyFileSystem::FailAt(FileStep step, FileFault fault, int occurrence) {
    armed_ = true;
    step_ = step;
    fault_ = fault;
    remaining_ = occurrence;
    always_ = false;
}

void FaultyFileSystem::FailAlways(FileStep step, FileFault fault) {
    FailAt(step, fault);
    // Must follow FailAt, which clears this flag.
    always_ = true;
}

int FaultyFileSystem::BeforeRead(const std::string& path) const { return denied_.contains(path) ? EACCES : 0; }

int FaultyFileSystem::BeforeStep(FileStep step, const std::string& path) {
    if (poweredOff_) return EIO;
    // Reaching this step means the one before it completed: settle what it made durable.
    if (lastPassed_) {
        // A cut striking at RenameOverFile therefore finds a synced temporary file unmarked and
        // leaves it whole, while a cut at SyncTemp itself still damages it.
        if (lastStep_ == FileStep::SyncTemp) unsynced_.erase(lastPath_);
        if (lastStep_ == FileStep::RenameOverFile && unsynced_.erase(openedPath_)) unsynced_.insert(lastPath_);
    }
    lastStep_ = step;
    lastPath_ = path;
    lastPassed_ = false;
    if (step == FileStep::OpenTemp) {
        openedPath_ = path;
        unsynced_.insert(path);
    }

    // The countdown comes last in the test so that other steps do not use it up: with occurrence
    // 2, the first matching step lowers it to 1 and passes, the second reaches 0 and strikes.
    if (armed_ && fault_ != FileFault::ShortWrites && step == step_ && (always_ || --remaining_ == 0)) {
        armed_ = always_;
        struck_ = true;
        switch (fault_) {
            case FileFault::ReadOnly: return EROFS;
            case FileFault::NoAccess: return EACCES;
            case FileFault::NoSpace: return ENOSPC;
            case FileFault::IoError: return EIO;
            case FileFault::PowerCutZeroed:
            case FileFault::PowerCutTruncated: CutPower(); return EIO;
            case FileFault::ShortWrites: break;
        }
    }
    lastPassed_ = true;
    return 0;
}

size_t FaultyFileSystem::WriteChunkLimit(size_t wanted) {
    // This fault stays armed, so 20 bytes offered again after each partial write go out as 7, 7
    // and 6.
    if (armed_ && fault_ == FileFault::ShortWrites) {
        struck_ = true;
        return wanted < 7 ? wanted : 7;
    }
    return wanted;
}

void FaultyFileSystem::CutPower() {
    poweredOff_ = true;
    for (const std::string& path : unsynced_) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) continue;
        if (fault_ == FileFault::PowerCutTruncated) {
            [[maybe_unused]] int rc = ::truncate(path.c_str(), st.st_size / 2);
            continue;
        }
        // Opened without O_TRUNC, so the zeros replace the content and the file keeps its length.
        int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) continue;
        std::vector<char> zeros(static_cast<size_t>(st.st_size), 0);
        [[maybe_unused]] ssize_t n = ::write(fd, zeros.data(), zeros.size());
        ::close(fd);
    }
}

}  // namespace mossle
