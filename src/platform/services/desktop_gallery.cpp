/*
 * Copies a picture file into an album folder under the user's pictures folder, and shares it by
 * opening that folder with xdg-open. Share builds on SaveImage, and both return the path of the
 * copy, or an empty string when a step fails.
 */
#include "platform/services/desktop_gallery.h"

#include "platform/services/file_system.h"
#include "platform/services/posix_file_system.h"
#include "platform/services/process_launcher.h"
#include "platform/services/user_folders.h"

namespace mossle {

DesktopGallery::DesktopGallery(FileSystem& files, ProcessLauncher& launcher, std::string picturesFolder)
    : files_(files), launcher_(launcher), pictures_(std::move(picturesFolder)) {}

// The search is put off until picturesFolder is first called.
DesktopGallery::DesktopGallery(FileSystem& files, ProcessLauncher& launcher, std::function<std::string()> findPicturesFolder)
    : files_(files), launcher_(launcher), findPictures_(std::move(findPicturesFolder)) {}

const std::string& DesktopGallery::picturesFolder() {
    if (findPictures_) {
        pictures_ = findPictures_();
        // Cleared so that the search runs once; later calls return the stored folder.
        findPictures_ = nullptr;
    }
    return pictures_;
}

std::string DesktopGallery::PicturesFolderFrom(const std::string& userDirsText, const std::string& home) {
    return UserFolderFrom(userDirsText, home, "XDG_PICTURES_DIR", "Pictures");
}

std::string DesktopGallery::FindPicturesFolder(const FileSystem& files, const std::string& withoutHome) {
    // Never a shared folder such as /tmp, where anyone could lay traps: without a home, the game's own.
    return FindUserFolder(files, "XDG_PICTURES_DIR", "Pictures", withoutHome);
}

// Makes a name a single path component: "a/b" becomes "a_b" and ".." becomes "_..". Bytes from
// 0x80 up pass through, so UTF-8 names survive.
std::string DesktopGallery::SafePathPart(const std::string& name) {
    std::string out;
    for (unsigned char c : name) out += (c == '/' || c < 0x20 || c == 0x7f) ? '_' : static_cast<char>(c);
    if (out.empty() || out == "." || out == "..") out = "_" + out;
    return out;
}

std::string DesktopGallery::SaveImage(const std::string& sourcePath, const std::string& album,
                                      const std::string& fileName, std::string* error) {
    std::string readError;
    // Read before any folder is made, so an unreadable source leaves no empty album behind.
    auto bytes = files_.ReadAll(sourcePath, &readError);
    if (!bytes) {
        if (error) *error = "cannot read " + sourcePath + ": " + readError;
        return {};
    }
    std::string folder = picturesFolder() + "/" + SafePathPart(album);
    if (!files_.CreateDirectories(folder, error)) return {};
    std::string name = SafePathPart(fileName);
    std::string stem = name, ext = ".png";
    // A leading dot does not start an extension: "card.jpg" splits into "card" and ".jpg", while
    // ".card" becomes ".card.png".
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
        stem = name.substr(0, dot);
        ext = name.substr(dot);
    }
    std::string path = folder + "/" + stem + ext;
    // Existing pictures are kept: if "card.png" is taken, "card (2).png" is tried, then "card
    // (3).png".
    for (int n = 2; files_.Exists(path); ++n) path = folder + "/" + stem + " (" + std::to_string(n) + ")" + ext;
    if (!files_.WriteAll(path, *bytes, error)) return {};
    return path;
}

std::string DesktopGallery::Share(const std::string& sourcePath, const std::string& album, const std::string& fileName,
                                  const std::string& subject, std::string* error) {
    std::string path = SaveImage(sourcePath, album, fileName, error);
    (void)subject;  // a desktop has no share sheet to title
    if (path.empty()) return {};
    std::string folder = path.substr(0, path.rfind('/'));
    // When the launch fails the result is empty, but the saved copy stays on disk.
    if (!launcher_.Launch({"xdg-open", folder}, error)) return {};
    return path;
}

}  // namespace mossle
