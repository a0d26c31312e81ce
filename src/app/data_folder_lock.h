#pragma once
// One game per data folder. A second copy of the game started on the same folder would write the same
// save and preference files under the first one's feet, so it is refused before it loads anything.
//
// Rules: the lock is an advisory lock (flock) on DIR/mossle.lock, held for the life of the object; the
// system lets go of it when the process ends in any way, so a crashed game never leaves it stuck.

#include <string>

namespace mossle {

class PosixFileSystem;

// Whether a game can start on the folder: false, with a message for the player, when nothing can be
// written in it (read-only, no rights, a full disk) or when a save file there may not be read.
bool CheckDataFolder(PosixFileSystem& files, std::string* error);

class DataFolderLock {
public:
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Takes the lock of the data folder the game will use (`--data-dir`, or the default one when
    // empty), creating the folder when needed; false, with a message for the player, when the folder
    // cannot be made or written in (nothing could be saved), when a save there cannot be read, or when
    // another game holds it.
    bool Acquire(const std::string& dataDir, std::string* error);

private:
    int fd_ = -1;
};

}  // namespace mossle
