#pragma once
// The device photo gallery and share sheet of a desktop: a "Mossle" folder in the player's Pictures.
//
// Rules: the Pictures folder is XDG_PICTURES_DIR from user-dirs.dirs ($XDG_CONFIG_HOME, else
// ~/.config), read here as plain text (no shell expands it; only a leading $HOME is replaced), and
// ~/Pictures when the file does not name one. The file is read as the save is (bounded, never blocking
// on a pipe or a device) and only when a picture is first saved, not at every start. Saving copies an image file into Pictures/ALBUM under
// the given name (".png" added when the name has no extension); an existing file is never overwritten,
// the copy is numbered instead. Album and file names are single path parts: "/" and control characters
// become "_", and "." or ".." cannot be a name. Sharing saves the same way and then opens the folder
// with the desktop's file manager (xdg-open through the ProcessLauncher). Files go through FileSystem.

#include <functional>
#include <string>

#include "platform/engine.h"

namespace mossle {

class FileSystem;
class ProcessLauncher;

class DesktopGallery final : public EngineService {
public:
    DesktopGallery(FileSystem& files, ProcessLauncher& launcher, std::string picturesFolder);
    // The Pictures folder is asked of `findPicturesFolder` when first needed.
    DesktopGallery(FileSystem& files, ProcessLauncher& launcher, std::function<std::string()> findPicturesFolder);

    // The Pictures folder from the user-dirs.dirs text (may be empty) and the home folder.
    static std::string PicturesFolderFrom(const std::string& userDirsText, const std::string& home);
    // Reads the home folder, XDG_CONFIG_HOME and user-dirs.dirs of this desktop (through `files`);
    // `withoutHome` when there is no home folder at all.
    static std::string FindPicturesFolder(const FileSystem& files, const std::string& withoutHome);

    // Returns the path written, or empty with `error` filled.
    std::string SaveImage(const std::string& sourcePath, const std::string& album, const std::string& fileName,
                          std::string* error = nullptr);
    // Saves into the album and opens its folder; the subject is for a share sheet and is not shown here.
    std::string Share(const std::string& sourcePath, const std::string& album, const std::string& fileName,
                      const std::string& subject, std::string* error = nullptr);

    const std::string& picturesFolder();
    static std::string SafePathPart(const std::string& name);

private:
    FileSystem& files_;
    ProcessLauncher& launcher_;
    std::function<std::string()> findPictures_;
    std::string pictures_;
};

}  // namespace mossle
