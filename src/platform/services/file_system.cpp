/*
 * Probes for an unused name beside the file, counting from 2 after the plain stamp, and then
 * renames, so the content itself is never rewritten.
 */
#include "platform/services/file_system.h"

namespace mossle {

std::optional<std::string> KeepAside(FileSystem& files, const std::string& path, const std::string& stamp,
                                     std::string* error) {
    std::string aside = path + ".unreadable-" + stamp;
    for (int n = 2; files.Exists(aside); ++n) aside = path + ".unreadable-" + stamp + "-" + std::to_string(n);
    if (!files.Rename(path, aside, error)) return std::nullopt;
    return aside;
}

}  // namespace mossle
