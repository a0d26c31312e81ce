#pragma once
// A real file system that fails one chosen step of a write the way a machine can: a full disk, an I/O
// error, writes that take only a few bytes at a time, or a power cut that drops what was not yet synced
// (the unsynced file zeroed or cut short) and stops every later step; or, for good, a read-only disk, a
// full one or a folder without rights, and files the game may not read. Tests use it to check that a
// save never loses the previous one and that the player hears of every save that cannot be kept.

#include <set>
#include <string>

#include "platform/services/posix_file_system.h"

namespace mossle {

enum class FileFault { NoSpace, IoError, ShortWrites, PowerCutZeroed, PowerCutTruncated, ReadOnly, NoAccess };

const char* FileFaultName(FileFault fault);

class FaultyFileSystem : public PosixFileSystem {
public:
    using PosixFileSystem::PosixFileSystem;

    // The fault strikes the `occurrence`-th time `step` is reached (1 = the first). ShortWrites ignores
    // the step: from then on every write call takes at most a few bytes.
    void FailAt(FileStep step, FileFault fault, int occurrence = 1);
    // From now on every time `step` is reached it fails with the fault (NoSpace, IoError, ReadOnly or
    // NoAccess), as a disk or a folder that stays so.
    void FailAlways(FileStep step, FileFault fault);
    // Opening `path` for reading fails with EACCES, as a file of mode 000 or of another user does.
    void DenyReading(const std::string& path) { denied_.insert(path); }
    bool struck() const { return struck_; }

protected:
    int BeforeStep(FileStep step, const std::string& path) override;
    int BeforeRead(const std::string& path) const override;
    size_t WriteChunkLimit(size_t wanted) override;

private:
    void CutPower();

    bool armed_ = false;
    bool struck_ = false;
    bool poweredOff_ = false;
    FileStep step_ = FileStep::OpenTemp;
    FileFault fault_ = FileFault::IoError;
    int remaining_ = 0;
    bool always_ = false;
    std::set<std::string> denied_;

    // What the disk has not made durable yet.
    std::set<std::string> unsynced_;
    FileStep lastStep_ = FileStep::OpenTemp;
    std::string lastPath_;
    std::string openedPath_;
    bool lastPassed_ = false;
};

}  // namespace mossle
