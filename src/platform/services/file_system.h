#pragma once
// Whole-file operations of the game, behind one small interface so that tests can fail or "crash" any
// step (disk full, I/O error, power cut dropping unsynced data) and check what the next start reads.
//
// Rules: every path is a plain filesystem path built by the caller from the folders below; nothing here
// runs a shell or interprets the text of a path. Every call reports failure by its result (never by an
// exception) and fills `error` with a message for the log; where a caller must tell causes apart (no
// rights, a read-only or full disk, a folder in a file's place) `errorNumber` receives the errno. Calls
// may come from the main thread and from workers; an implementation serialises what it must.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace mossle {

class FileSystem : public EngineService {
public:
    // No file the game reads comes near this; a larger one (a damaged or foreign file) is refused
    // rather than read into memory.
    static constexpr size_t kMaxReadBytes = size_t{64} << 20;

    // The folders the game writes into. Both exist once the file system is set up.
    virtual std::string PersistentDataPath() const = 0;  // saves, photos, logs, preferences
    virtual std::string TemporaryCachePath() const = 0;  // share and gallery staging

    virtual bool Exists(const std::string& path) const = 0;
    // True for a folder itself (a link to one is not followed: a link is replaced, not entered).
    virtual bool IsFolder(const std::string& path) const = 0;
    // The whole of a regular file of at most kMaxReadBytes; anything else (a folder, a pipe, a device,
    // a larger file) fails without blocking. A file that may not be opened fails with EACCES or EPERM.
    virtual std::optional<std::string> ReadAll(const std::string& path, std::string* error = nullptr,
                                               int* errorNumber = nullptr) const = 0;
    // Writes (creating or truncating) without syncing. Only a regular file is written: a link in its
    // place is not followed, and a pipe or a device fails at once instead of blocking.
    virtual bool WriteAll(const std::string& path, const std::string& bytes, std::string* error = nullptr) = 0;
    // Writes `bytes` to `tmpPath` (a fresh file: whatever had that name, a link included, is removed
    // first and never written through), flushes and fsyncs it, then renames it over `path` and fsyncs
    // the folder, creating the folder again if it has gone.
    // With a `backupPath`, the current `path` (if any) is first kept as that backup (by a hard link, or a
    // rename when links are not possible), so at every moment either the old or the new content is there.
    // On any failure the old `path` is left untouched and false is returned.
    virtual bool AtomicReplace(const std::string& path, const std::string& tmpPath, const std::string& bytes,
                               const std::string& backupPath = {}, std::string* error = nullptr,
                               int* errorNumber = nullptr) = 0;
    virtual bool Remove(const std::string& path, std::string* error = nullptr) = 0;
    virtual bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr) = 0;
    virtual bool CreateDirectories(const std::string& path, std::string* error = nullptr) = 0;
    virtual std::vector<std::string> ListFiles(const std::string& folder) const = 0;  // names, not paths
    // The absolute path with every link, "." and ".." resolved, of something that exists; none otherwise
    // (and always none where the system cannot tell, so a caller confining paths to a folder refuses).
    virtual std::optional<std::string> ResolvedPath(const std::string& /*path*/) const { return std::nullopt; }
};

// Moves an unreadable file out of the way as `path.unreadable-STAMP` (with -2, -3... when taken), so
// nothing ever writes over what it might still hold. Returns the new path, or none (error filled).
std::optional<std::string> KeepAside(FileSystem& files, const std::string& path, const std::string& stamp,
                                     std::string* error = nullptr);

}  // namespace mossle
