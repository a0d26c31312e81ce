#include "platform/services/user_folders.h"

#include <cstdlib>
#include <sstream>

#include "platform/services/file_system.h"
#include "platform/services/posix_file_system.h"

namespace mossle {

std::string UserFolderFrom(const std::string& userDirsText, const std::string& home, const std::string& key,
                           const std::string& fallbackName) {
    std::string fallback = home + "/" + fallbackName;
    std::istringstream in(userDirsText);
    std::string line;
    std::string found;
    const std::string prefix = key + "=";
    while (std::getline(in, line)) {
        // XDG_PICTURES_DIR="$HOME/Pictures"  (the last line naming it wins, as in a sourced file)
        auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        if (line.compare(start, prefix.size(), prefix) != 0) continue;
        std::string value = line.substr(start + prefix.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        else if (value.empty() || value[0] != '/') continue;  // only absolute paths or $HOME-relative ones
        // "$HOME/" alone means the desktop has no such folder; the game still wants one.
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        found = value == home ? std::string() : value;
    }
    return found.empty() ? fallback : found;
}

std::string FindUserFolder(const FileSystem& files, const std::string& key, const std::string& fallbackName,
                           const std::string& withoutHome) {
    std::string home = PosixFileSystem::HomeFolder();
    if (home.empty()) return withoutHome;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string configHome = config && config[0] == '/' ? config : home + "/.config";
    // Absent, unreadable, a pipe or a device: the desktop names no such folder.
    return UserFolderFrom(files.ReadAll(configHome + "/user-dirs.dirs").value_or(""), home, key, fallbackName);
}

}  // namespace mossle
