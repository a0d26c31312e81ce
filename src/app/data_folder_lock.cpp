#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/posix_file_system.h"

namespace mossle {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

bool DataFolderLock::Acquire(const std::string& dataDir, std::string* error) {
    const PosixFileSystem files(dataDir);  // the game's own folders, created as the game creates them
    if (!files.setupError().empty()) {
        if (error) *error = "nothing could be saved: " + files.setupError();
        return false;
    }
    const std::string folder = files.PersistentDataPath();
    const std::string path = folder + "/mossle.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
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
    fd_ = fd;
    return true;
}

}  // namespace mossle
