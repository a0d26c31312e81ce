#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/posix_file_system.h"
#include "state/data_manager.h"

namespace mossle {

bool CheckDataFolder(PosixFileSystem& files, std::string* error) {
    std::string problem;
    if (int errorNumber = 0; !files.ProbeWritable(&problem, &errorNumber)) {
        if (error)
            *error = "nothing could be saved: the folder " + files.PersistentDataPath() + " cannot be written in (" +
                     (errorNumber ? std::strerror(errorNumber) : problem) + ")";
        return false;
    }
    // A save the game may not read is not a broken one: a new game over it would lose it for good.
    for (const char* name : {DataManager::kSaveFileName, DataManager::kBackupFileName}) {
        const std::string path = files.PersistentDataPath() + "/" + name;
        int errorNumber = 0;
        if (!files.Exists(path) || files.IsFolder(path) || files.ReadAll(path, &problem, &errorNumber)) continue;
        if (errorNumber == EACCES || errorNumber == EPERM) {
            if (error)
                *error = "the save file " + path + " cannot be read (" + std::strerror(errorNumber) +
                         "); Mossle will not start a new game over it. Give this user the right to read and write "
                         "it, then start the game again.";
            return false;
        }
    }
    return true;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

bool DataFolderLock::Acquire(const std::string& dataDir, std::string* error) {
    PosixFileSystem files(dataDir);  // the game's own folders, created as the game creates them
    if (!files.setupError().empty()) {
        if (error) *error = "nothing could be saved: " + files.setupError();
        return false;
    }
    const std::string folder = files.PersistentDataPath();
    const std::string path = folder + "/mossle.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        int err = errno;
        // Most often the folder itself takes nothing: say that rather than name the lock.
        if (!CheckDataFolder(files, error) || !error) return false;
        *error = "cannot open " + path + ": " + std::strerror(err);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (error)
            *error = err == EWOULDBLOCK ? "Mossle is already running with the data folder " + folder
                                        : "cannot lock " + path + ": " + std::strerror(err);
        return false;
    }
    // Checked under the lock, so that two starts never probe the folder at the same time.
    if (!CheckDataFolder(files, error)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

}  // namespace mossle
