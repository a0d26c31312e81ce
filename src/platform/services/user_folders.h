#pragma once
// The desktop's own folders of the player (Pictures, Documents), as user-dirs.dirs names them.
//
// Rules: user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config) is read as plain text through FileSystem
// (bounded, never blocking); no shell expands it: only a leading $HOME is replaced, and any other value
// that is not an absolute path is ignored. A folder the file does not name is ~/NAME. Without any home
// folder the caller's fallback is used, never a shared one such as /tmp.

#include <string>

namespace mossle {

class FileSystem;

// The folder that `key` (such as "XDG_PICTURES_DIR") names in the user-dirs.dirs text, else home/fallbackName.
std::string UserFolderFrom(const std::string& userDirsText, const std::string& home, const std::string& key,
                           const std::string& fallbackName);
// The same read from this desktop; `withoutHome` when there is no home folder at all.
std::string FindUserFolder(const FileSystem& files, const std::string& key, const std::string& fallbackName,
                           const std::string& withoutHome);

}  // namespace mossle
