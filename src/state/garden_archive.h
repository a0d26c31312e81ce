#pragma once
// The garden as one file the player can carry: export, import and restore of the save with its photos.
//
// A ".mossle" file is a zip archive holding "manifest.json" (the game's name and the format version),
// "state.json" (the state root as plain JSON, as the `state` verb shows it) and the photos of the data
// folder's "Photo/" under "Photo/NAME". Exports go into the player's Documents folder (XDG_DOCUMENTS_DIR
// from the environment, else from user-dirs.dirs, else ~/Documents; the Pictures folder when that cannot
// be made), named after the day ("Mossle garden 2027-01-03.mossle", a number added rather than writing
// over a file), written through a temporary file and a rename.
//
// Rules: an import checks ALL of the file before anything is replaced: a readable zip whose manifest
// names this game and a format this version reads, a state that parses as the save does, every photo a
// JPEG or PNG that decodes, bounded counts and sizes (entries, each entry, the total, the compression
// ratio), and entry names that are exactly the manifest, the state or one plain file name under
// "Photo/" (no "..", no absolute path, no backslash, no link, no other folder). Names are checked, never
// joined: the files written are named by the checked name alone. Only then is the current garden kept as
// "PreviousGarden.mossle" in the data folder, the photos written (each through a rename), the save
// replaced durably (as every save is, PlayerInfo.bak kept); the state root is loaded again from it, as a
// new start loads it, when the main scene is next built (DataManager::ReloadAtNextScene: the caller
// builds it), and no save is written before. Photo paths in the state that point into another machine's data folder are moved
// to this one's, so the photos show; a garden imported into the folder it came from is byte for byte the
// one exported. Restore puts back the kept garden the same way. A refused file changes nothing. The
// caller builds the main scene again and clears what its screens cache (the photos). Main thread; the engine must hold a
// FileSystem and a DeviceClock (an ImageCodec checks the photos).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mossle {

class DataManager;
class Engine;
class FileSystem;

// Why an export, an import or a restore did not happen; each has a sentence for the player.
enum class GardenProblem {
    None = 0,
    Unreadable,    // the file cannot be read (gone, no rights, far too large)
    NotAnArchive,  // broken or truncated: no zip archive
    Foreign,       // a zip archive, but not a Mossle garden
    Newer,         // made by a newer Mossle
    Damaged,       // a Mossle garden with a damaged part (a bad entry, a state that does not parse)
    TooLarge,      // more entries or bytes than a garden holds
    UnsafePath,    // an entry that is not the manifest, the state or a photo inside Photo/
    BadPhoto,      // a photo that is not a JPEG or PNG that decodes
    CannotWrite,   // the folder or the disk refused the files
    NoBackup,      // nothing to restore
};
const char* GardenProblemTerm(GardenProblem problem);  // the localization term of its sentence

// What a garden holds, for the question before it is replaced.
struct GardenFigures {
    int plants = 0;  // kinds in the plant collection
    int beans = 0;
    int goldFish = 0;
    int bees = 0;    // owned bees
    int photos = 0;  // cat photos in the album
};
GardenFigures FiguresOf(const DataManager& state);

// A file that passed every check, ready to be put in place.
struct CheckedGarden {
    std::unique_ptr<DataManager> root;
    std::vector<std::pair<std::string, std::string>> photos;  // checked file name, bytes
};

struct GardenResult {
    GardenProblem problem = GardenProblem::None;
    std::string path;    // the file written or read
    std::string detail;  // for the log: what exactly was wrong
    bool ok() const { return problem == GardenProblem::None; }
};

class GardenArchive {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kGameName = "Mossle";
    static constexpr const char* kExtension = ".mossle";
    static constexpr const char* kManifestEntry = "manifest.json";
    static constexpr const char* kStateEntry = "state.json";
    static constexpr const char* kPhotoFolder = "Photo";  // in the data folder and in the archive
    static constexpr const char* kPreviousGardenFile = "PreviousGarden.mossle";
    // Bounds no garden comes near: 90 album photos and a photo per plant of the content.
    static constexpr size_t kMaxEntries = 400;
    static constexpr size_t kMaxEntryBytes = size_t{24} << 20;
    static constexpr size_t kMaxTotalBytes = size_t{512} << 20;
    static constexpr uint64_t kMaxRatio = 250;  // of an entry above 1 MiB
    static constexpr size_t kMaxPhotoNameLength = 80;

    explicit GardenArchive(Engine& engine);

    // The folder exports go into and imports are chosen from (created on export).
    std::string Folder() const;
    // The ".mossle" files in Folder(), newest name first.
    std::vector<std::string> FindGardens() const;

    GardenResult Export();
    GardenResult Import(const std::string& path);
    GardenResult RestorePrevious();
    bool HasPrevious() const;
    // The kept garden's figures, when it is there and passes the checks.
    std::optional<GardenFigures> PreviousFigures() const;

    // The archive of the current garden (state and photos); none with `error` filled.
    std::optional<std::string> Pack(std::string* error = nullptr) const;
    // Checks a whole file; a problem (with `detail`) or the garden ready to be put in place.
    GardenProblem Check(const std::string& bytes, CheckedGarden& out, std::string* detail = nullptr) const;
    // Whether `name` may be a photo's file name: one plain part ending in .jpg, .jpeg or .png.
    static bool IsPhotoName(const std::string& name);

private:
    std::string DataFolder() const;
    std::string PhotoFolderPath() const;
    std::string PreviousGardenPath() const;
    GardenResult Apply(CheckedGarden garden, bool reload);
    GardenResult ImportBytes(const std::string& bytes, const std::string& path, bool keepCurrent);

    Engine& engine_;
    FileSystem& files_;
};

}  // namespace mossle
