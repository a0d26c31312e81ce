#pragma once
// A real file system that fails one chosen step of a write the way a machine can: a full disk, an I/O
// error, writes that take only a few bytes at a time, or a power cut that drops what was not yet synced
// (the unsynced file zeroed or cut short) and stops every later step. Tests use it to check that a save
// never loses the previous one.

#include <set>
#include <string>

#include "platform/services/posix_file_system.h"

namespace mossle {

enum class FileFault { NoSpace, IoError, ShortWrites, PowerCutZeroed, PowerCutTruncated };

const char* FileFaultName(FileFault fault);

class FaultyFileSystem : public PosixFileSystem {
public:
    using PosixFileSystem::PosixFileSystem;

    // The fault strikes the `occurrence`-th time `step` is reached (1 = the first). ShortWrites ignores
    // the step: from then on every write call takes at most a few bytes.
    void FailAt(FileStep step, FileFault fault, int occurrence = 1);
    bool struck() const { return struck_; }

protected:
    int BeforeStep(FileStep step, const std::string& path) override;
    size_t WriteChunkLimit(size_t wanted) override;

private:
    void CutPower();

    bool armed_ = false;
    bool struck_ = false;
    bool poweredOff_ = false;
    FileStep step_ = FileStep::OpenTemp;
    FileFault fault_ = FileFault::IoError;
    int remaining_ = 0;

    // What the disk has not made durable yet.
    std::set<std::string> unsynced_;
    FileStep lastStep_ = FileStep::OpenTemp;
    std::string lastPath_;
    std::string openedPath_;
    bool lastPassed_ = false;
};

}  // namespace mossle
