/*
 * Implements whole-file reading, writing and replacing on POSIX calls, and picks the data and
 * cache folders when constructed. Plain writes and replacements share WriteFile, whose fresh mode
 * adds a new file and an fsync; AtomicReplace runs it on a temporary path, then keeps the backup,
 * renames and syncs the folder, in that order. The Before hooks run ahead of the main steps, and a
 * non-zero result from one is handled as that step's errno. Failures go through Fail into the
 * optional outputs.
 */
#include "platform/services/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>

namespace mossle {

namespace {

// Takes the error number by value, so callers pass errno directly and building the message cannot
// change what is reported. Either output may be null.
void Fail(std::string* error, const std::string& what, const std::string& path, int err, int* errorNumber = nullptr) {
    if (error) *error = what + " " + path + ": " + std::strerror(err);
    if (errorNumber) *errorNumber = err;
}

// "saves/a" gives "saves", "/a" gives "/" and a bare "a" gives ".", so the result can always be
// opened as a folder.
std::string ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string PosixFileSystem::HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // With HOME unset or relative, the account database is asked; an empty result tells XdgFolder
    // to fall back to the working directory.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && account->pw_dir[0] == '/')
        return account->pw_dir;
    return {};
}

namespace {

// An XDG variable counts only when it holds an absolute path.
std::string XdgFolder(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    // XDG_DATA_HOME=/data gives /data/mossle; with only HOME=/home/p it is
    // /home/p/.local/share/mossle, and with neither ./mossle-data/.local/share.
    if (value && value[0] == '/') return std::string(value) + "/mossle";
    std::string home = PosixFileSystem::HomeFolder();
    if (!home.empty()) return home + fallbackUnderHome + "/mossle";
    return std::string("./mossle-data") + fallbackUnderHome;
}

}  // namespace

const char* FileStepName(FileStep step) {
    switch (step) {
        case FileStep::OpenTemp: return "open";
        case FileStep::WriteTemp: return "write";
        case FileStep::SyncTemp: return "fsync";
        case FileStep::CloseTemp: return "close";
        case FileStep::KeepBackup: return "backup";
        case FileStep::RenameOverFile: return "rename";
        case FileStep::SyncFolder: return "fsync folder";
    }
    return "?";
}

std::string PosixFileSystem::DefaultDataPath() { return XdgFolder("XDG_DATA_HOME", "/.local/share"); }
std::string PosixFileSystem::DefaultCachePath() { return XdgFolder("XDG_CACHE_HOME", "/.cache"); }

PosixFileSystem::PosixFileSystem(std::string dataDir) {
    // An explicit folder holds the cache too: "/tmp/x//" is trimmed to "/tmp/x" with its cache in
    // "/tmp/x/cache". A lone "/" is not trimmed away.
    if (dataDir.empty()) {
        dataPath_ = DefaultDataPath();
        cachePath_ = DefaultCachePath();
    } else {
        while (dataDir.size() > 1 && dataDir.back() == '/') dataDir.pop_back();
        dataPath_ = dataDir;
        cachePath_ = dataDir + "/cache";
    }
    std::string error;
    // The second call is skipped when the first fails, so setupError_ holds the first failure.
    // Construction itself still completes.
    if (!CreateDirectories(dataPath_, &error) || !CreateDirectories(cachePath_, &error)) setupError_ = error;
}

bool PosixFileSystem::Exists(const std::string& path) const {
    struct stat st {};
    // stat follows links, so a link whose target is gone counts as absent.
    return ::stat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::IsFolder(const std::string& path) const {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::ProbeWritable(std::string* error, int* errorNumber) {
    // A full write of a fresh file, as a save makes one: creating alone can pass on a full disk.
    const std::string probe = dataPath_ + "/.mossle-write-check";
    // Fresh mode also fsyncs, so errors that surface only when data reaches the disk are caught
    // here.
    bool ok = WriteFile(probe, "mossle", true, error, errorNumber);
    ::unlink(probe.c_str());
    return ok;
}

std::optional<std::string> PosixFileSystem::ReadAll(const std::string& path, std::string* error,
                                                    int* errorNumber) const {
    // Non-blocking, so that a pipe or a device put in a file's place cannot hang the game at start.
    int fd = -1;
    // A refusal from the hook is put into errno with fd still -1, so it takes the same path as a
    // failed open.
    if (int err = BeforeRead(path)) errno = err;
    else fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "cannot open", path, errno, errorNumber);
        return std::nullopt;
    }
    // err is copied before close runs, which may itself change errno.
    auto failClosed = [&](const char* what, int err) {
        ::close(fd);
        Fail(error, what, path, err, errorNumber);
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failClosed("cannot read", errno);
    if (!S_ISREG(st.st_mode)) return failClosed("not a file:", EISDIR);
    if (static_cast<uint64_t>(st.st_size) > kMaxReadBytes) return failClosed("too large to be a game file:", EFBIG);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failClosed("cannot read", errno);
        }
        if (n == 0) break;
        // The size from fstat is only a snapshot; a file that grows while being read is stopped
        // here. Exactly kMaxReadBytes still passes, one byte more does not.
        if (bytes.size() + static_cast<size_t>(n) > kMaxReadBytes) return failClosed("too large to be a game file:", EFBIG);
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool PosixFileSystem::WriteFile(const std::string& path, const std::string& bytes, bool fresh, std::string* error,
                                int* errorNumber) {
    auto fail = [&](const char* what, int err) {
        Fail(error, what, path, err, errorNumber);
        return false;
    };
    if (int err = BeforeStep(FileStep::OpenTemp, path)) return fail("cannot create", err);
    // A fresh file (the temporary one of a replace) is made anew: a leftover, a link or another
    // program's file under that name is removed first and never written through.
    if (fresh && ::unlink(path.c_str()) != 0 && errno != ENOENT) return fail("cannot replace", errno);
    // Never through a link, never blocked by a pipe: what is opened is checked to be a regular file
    // before anything in it is cut.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (fresh ? O_EXCL : 0);
    // In fresh mode O_EXCL makes the open fail if something took the name again after the unlink.
    // O_TRUNC is left out because truncation waits for the file type check below.
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0 && errno == ENOENT && fresh) {  // the folder went while the game ran: make it again
        std::string ignored;
        if (CreateDirectories(ParentOf(path), &ignored)) fd = ::open(path.c_str(), flags, 0644);
    }
    if (fd < 0) return fail(errno == ELOOP ? "will not write through the link" : "cannot create", errno);
    auto failClosed = [&](const char* what, int err) {
        ::close(fd);
        return fail(what, err);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failClosed("cannot create", errno);
    if (!S_ISREG(st.st_mode)) return failClosed("not a file:", EISDIR);
    if (!fresh && ::ftruncate(fd, 0) != 0) return failClosed("cannot write", errno);
    size_t done = 0;
    while (done < bytes.size()) {
        if (int err = BeforeStep(FileStep::WriteTemp, path)) return failClosed("cannot write", err);
        // A write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers
        // the remaining 6 from offset 4.
        size_t chunk = WriteChunkLimit(bytes.size() - done);
        ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failClosed("cannot write", errno);
        }
        // A write that takes nothing is treated as a full disk; otherwise the loop could spin
        // forever.
        if (n == 0) return failClosed("cannot write", ENOSPC);
        done += static_cast<size_t>(n);
    }
    if (fresh) {
        // The bytes must be on disk before AtomicReplace renames the file, or a power cut could
        // leave the new name on incomplete content.
        if (int err = BeforeStep(FileStep::SyncTemp, path)) return failClosed("cannot sync", err);
        if (::fsync(fd) != 0) return failClosed("cannot sync", errno);
    }
    if (int err = BeforeStep(FileStep::CloseTemp, path)) return failClosed("cannot close", err);
    // close can report a deferred write error (NFS, quotas): it counts as a failed write.
    if (::close(fd) != 0) return fail("cannot close", errno);
    return true;
}

bool PosixFileSystem::WriteAll(const std::string& path, const std::string& bytes, std::string* error) {
    return WriteFile(path, bytes, false, error, nullptr);
}

bool PosixFileSystem::KeepBackup(const std::string& path, const std::string& backupPath, std::string* error,
                                 int* errorNumber) {
    if (!Exists(path)) return true;  // nothing saved yet: the backup, if any, stays as it is
    if (int err = BeforeStep(FileStep::KeepBackup, backupPath))
        return Fail(error, "cannot keep backup", backupPath, err, errorNumber), false;
    // link refuses an existing target, so the old backup has to go first.
    if (::unlink(backupPath.c_str()) != 0 && errno != ENOENT)
        return Fail(error, "cannot replace backup", backupPath, errno, errorNumber), false;
    // The link gives the current file a second name without copying. The later rename changes only
    // what `path` names, so the old content lives on under the backup name.
    if (::link(path.c_str(), backupPath.c_str()) == 0) return true;
    // Folders without hard links: move the file instead; loading falls back to the backup meanwhile.
    if (::rename(path.c_str(), backupPath.c_str()) == 0) return true;
    return Fail(error, "cannot keep backup", backupPath, errno, errorNumber), false;
}

bool PosixFileSystem::AtomicReplace(const std::string& path, const std::string& tmpPath, const std::string& bytes,
                                    const std::string& backupPath, std::string* error, int* errorNumber) {
    // The current file is not touched until the new content is fully written and synced. Failures
    // up to and including the rename delete the temporary file.
    if (!WriteFile(tmpPath, bytes, true, error, errorNumber)) {
        ::unlink(tmpPath.c_str());
        return false;
    }
    if (!backupPath.empty() && !KeepBackup(path, backupPath, error, errorNumber)) {
        ::unlink(tmpPath.c_str());
        return false;
    }
    if (int err = BeforeStep(FileStep::RenameOverFile, path)) {
        ::unlink(tmpPath.c_str());
        return Fail(error, "cannot rename over", path, err, errorNumber), false;
    }
    // rename swaps the name in one step, but only within one file system, so tmpPath must be on
    // the same one as path.
    if (::rename(tmpPath.c_str(), path.c_str()) != 0) {
        // Saved first, since the unlink may overwrite errno.
        int err = errno;
        ::unlink(tmpPath.c_str());
        return Fail(error, "cannot rename over", path, err, errorNumber), false;
    }
    std::string folder = ParentOf(path);
    if (int err = BeforeStep(FileStep::SyncFolder, folder))
        return Fail(error, "cannot sync folder", folder, err, errorNumber), false;
    // Syncing the file does not cover its directory entry; the folder needs its own fsync for the
    // rename to survive a power cut.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Fail(error, "cannot open folder", folder, errno, errorNumber), false;
    int rc = ::fsync(dir);
    int err = errno;
    ::close(dir);
    // Some file systems refuse fsync on folders; the rename has happened all the same.
    if (rc != 0 && err != EINVAL && err != EROFS) return Fail(error, "cannot sync folder", folder, err, errorNumber), false;
    return true;
}

bool PosixFileSystem::Remove(const std::string& path, std::string* error) {
    // A file already gone counts as removed. unlink does not remove folders, so one here is
    // reported as an error.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return Fail(error, "cannot remove", path, errno), false;
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    return Fail(error, "cannot rename " + from + " to", to, errno), false;
}

bool PosixFileSystem::CreateDirectories(const std::string& path, std::string* error) {
    if (path.empty()) return Fail(error, "cannot create folder", "(empty)", ENOENT), false;
    // Creates each prefix in turn: "/a/b" makes "/a" at i = 2 and "/a/b" at i = 4. Starting at 1
    // keeps a leading slash from yielding an empty part.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i != path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return Fail(error, "cannot create folder", part, errno), false;
    }
    struct stat st {};
    // mkdir's EEXIST is also given for a plain file, so the end result is checked here. A link to
    // a folder is accepted.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Fail(error, "not a folder:", path, ENOTDIR), false;
    return true;
}

std::vector<std::string> PosixFileSystem::ListFiles(const std::string& folder) const {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // Links to regular files are listed too, while folders, pipes and broken links are left
        // out.
        if (::stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> PosixFileSystem::ResolvedPath(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    // Given a null buffer, realpath allocates the result with malloc, so it is copied and then
    // freed here.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

}  // namespace mossle
