#pragma once
// The file system of the desktop build: POSIX calls, with the durable replace the save file needs.
//
// Rules: the data folder is `--data-dir` when given, else $XDG_DATA_HOME/mossle (fallback
// ~/.local/share/mossle); the cache folder is DIR/cache under `--data-dir`, else $XDG_CACHE_HOME/mossle
// (fallback ~/.cache/mossle). Both are created, with their parents, when the file system is built.
// AtomicReplace runs as numbered steps (FileStep); before each one BeforeStep is asked, so a test
// double can fail any step exactly as the system would (an errno) or stop the world there. The class
// keeps no state between calls, so calls from several threads are safe as long as they do not write the
// same paths at the same time.

#include <cstddef>
#include <string>

#include "platform/services/file_system.h"

namespace mossle {

enum class FileStep {
    OpenTemp,       // create or truncate the temporary file
    WriteTemp,      // one write call into it
    SyncTemp,       // fsync of the temporary file
    CloseTemp,
    KeepBackup,     // the current file becomes the backup (hard link, or rename)
    RenameOverFile, // the temporary file takes the file's name
    SyncFolder,     // fsync of the folder, so the rename itself is durable
};

const char* FileStepName(FileStep step);

class PosixFileSystem : public FileSystem {
public:
    // Empty dataDir: the XDG folders. Otherwise dataDir and dataDir/cache.
    explicit PosixFileSystem(std::string dataDir = {});

    // The home folder: $HOME, else the account's entry; empty when neither is an absolute path.
    static std::string HomeFolder();
    // Where the folders are, as the environment says (no folder is created by these).
    static std::string DefaultDataPath();
    static std::string DefaultCachePath();
    // Set when the folders could not be created at construction.
    const std::string& setupError() const { return setupError_; }
    // Creates, writes and removes a small file in the data folder: false (error filled) when nothing
    // can be written there (a read-only folder or disk, no rights, a full disk).
    bool ProbeWritable(std::string* error = nullptr, int* errorNumber = nullptr);

    std::string PersistentDataPath() const override { return dataPath_; }
    std::string TemporaryCachePath() const override { return cachePath_; }

    bool Exists(const std::string& path) const override;
    bool IsFolder(const std::string& path) const override;
    std::optional<std::string> ReadAll(const std::string& path, std::string* error = nullptr,
                                       int* errorNumber = nullptr) const override;
    bool WriteAll(const std::string& path, const std::string& bytes, std::string* error = nullptr) override;
    bool AtomicReplace(const std::string& path, const std::string& tmpPath, const std::string& bytes,
                       const std::string& backupPath = {}, std::string* error = nullptr,
                       int* errorNumber = nullptr) override;
    bool Remove(const std::string& path, std::string* error = nullptr) override;
    bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr) override;
    bool CreateDirectories(const std::string& path, std::string* error = nullptr) override;
    std::vector<std::string> ListFiles(const std::string& folder) const override;
    std::optional<std::string> ResolvedPath(const std::string& path) const override;

protected:
    // Asked before each step of a write; a nonzero errno fails the step as if the system had.
    virtual int BeforeStep(FileStep /*step*/, const std::string& /*path*/) { return 0; }
    // Asked before a file is opened for reading; a nonzero errno fails the open as if the system had.
    virtual int BeforeRead(const std::string& /*path*/) const { return 0; }
    // The most bytes one write call may take; the rest goes in further calls.
    virtual size_t WriteChunkLimit(size_t wanted) { return wanted; }

private:
    // `fresh`: the temporary file of a replace, made anew and synced; otherwise created or truncated.
    bool WriteFile(const std::string& path, const std::string& bytes, bool fresh, std::string* error, int* errorNumber);
    bool KeepBackup(const std::string& path, const std::string& backupPath, std::string* error, int* errorNumber);

    std::string dataPath_;
    std::string cachePath_;
    std::string setupError_;
};

}  // namespace mossle
