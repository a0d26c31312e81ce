/*
 * Exports the player's garden, the state and its photos, as one zip archive, and brings such an
 * archive back. Pack builds the archive from the state in memory and the photo folder. An import
 * runs the bytes through Check, which changes nothing on disk, packs the current garden, and lets
 * Apply write the photos and the save file. If Apply fails, the packed garden is applied in turn
 * to put things back. The new state reaches the running game only when the main scene is next
 * built.
 */
#include "state/garden_archive.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <nlohmann/json.hpp>

#include "album/photo_storage_state.h"
#include "bees/bee_state.h"
#include "plants/plant_state.h"
#include "platform/engine.h"
#include "platform/services/clocks.h"
#include "platform/services/file_system.h"
#include "platform/services/image_codec.h"
#include "platform/services/user_folders.h"
#include "platform/services/zip_archive.h"
#include "state/data_manager.h"
#include "state/save_game_simple_encoder.h"

namespace mossle {

// Gives the text key for each outcome. The return after the switch serves a value outside the
// enumeration; with no default case, compilers can warn when a new problem is added without a key.
const char* GardenProblemTerm(GardenProblem problem) {
    switch (problem) {
        case GardenProblem::None: return "Garden/done";
        case GardenProblem::Unreadable: return "Garden/unreadable";
        case GardenProblem::NotAnArchive: return "Garden/notAnArchive";
        case GardenProblem::Foreign: return "Garden/foreign";
        case GardenProblem::Newer: return "Garden/newer";
        case GardenProblem::Damaged: return "Garden/damaged";
        case GardenProblem::TooLarge: return "Garden/tooLarge";
        case GardenProblem::UnsafePath: return "Garden/unsafePath";
        case GardenProblem::BadPhoto: return "Garden/badPhoto";
        case GardenProblem::CannotWrite: return "Garden/cannotWrite";
        case GardenProblem::NoBackup: return "Garden/noBackup";
    }
    return "Garden/damaged";
}

GardenFigures FiguresOf(const DataManager& state) {
    GardenFigures figures;
    figures.plants = static_cast<int>(state.plantData.plantCollectedDatas.size());
    figures.beans = state.bean;
    figures.goldFish = state.goldFish;
    figures.bees = static_cast<int>(state.beeDatas.beeDatas.size());
    // A slot without an image adds 0 and one with an image adds 1, so three slots of which two are
    // filled count as 2 photos.
    for (const RuradPhotoSlot& slot : state.ruradPhotoStorage.photoSlots) figures.photos += slot.imageUrl.has_value();
    return figures;
}

namespace {

// The detail comes before the path here, the reverse of GardenResult's own order, so that the path
// can be left out.
GardenResult Fail(GardenProblem problem, std::string detail, std::string path = {}) {
    return {problem, std::move(path), std::move(detail)};
}

// Changes A to Z only, whatever the locale, so the bytes of non-ASCII characters in a file name
// stay as they are.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test must come first: with a text shorter than the ending the subtraction would
    // wrap around.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// These two look only at the opening bytes and ask for at least one byte beyond them; Check
// decodes the whole picture afterwards when there is a codec.
bool LooksLikeJpeg(const std::string& bytes) { return bytes.size() > 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0; }
bool LooksLikePng(const std::string& bytes) { return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0; }

// The file name part of a stored photo path (after the last "/"), or empty.
std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A stored photo path whose file came in the archive now names that file in this data folder.
void MovePhotoPath(std::optional<std::string>& path, const std::set<std::string>& names, const std::string& folder) {
    if (!path) return;
    // For example "/old/place/a.jpg" becomes this folder's "a.jpg" if the archive brought an
    // "a.jpg"; a path whose file did not come along is kept unchanged.
    const std::string name = BaseName(*path);
    if (names.count(name)) path = folder + "/" + name;
}

}  // namespace

// The engine must already hold a FileSystem and must outlive this object, which keeps references
// to both.
GardenArchive::GardenArchive(Engine& engine) : engine_(engine), files_(engine.Get<FileSystem>()) {}

std::string GardenArchive::DataFolder() const { return files_.PersistentDataPath(); }
std::string GardenArchive::PhotoFolderPath() const { return DataFolder() + "/" + kPhotoFolder; }
std::string GardenArchive::PreviousGardenPath() const { return DataFolder() + "/" + kPreviousGardenFile; }

std::string GardenArchive::Folder() const {
    // Only an absolute path is taken from the environment; an unset, empty or relative value goes
    // on to the lookup below.
    const char* chosen = std::getenv("XDG_DOCUMENTS_DIR");
    if (chosen && chosen[0] == '/') return chosen;
    // Without any home folder, the game's own data folder: never a shared one such as /tmp.
    return FindUserFolder(files_, "XDG_DOCUMENTS_DIR", "Documents", DataFolder() + "/Documents");
}

std::vector<std::string> GardenArchive::FindGardens() const {
    // The ending is compared in lower case, so a file renamed with a capital extension is found
    // too. Hidden files are left out.
    std::vector<std::string> names;
    for (const std::string& name : files_.ListFiles(Folder()))
        if (EndsWith(Lower(name), kExtension) && name.front() != '.') names.push_back(name);
    // Newest first: by the day in the name, then by the number an export of the same day took.
    auto key = [](const std::string& name) {
        // Splits the name into its stem and number: "G (3)" gives "G" and 3, plain "G" gives "G"
        // and 1. Compared as text, "(9)" would rank above "(10)"; compared as numbers, 10 is the
        // newer.
        std::string stem = name.substr(0, name.size() - std::string(kExtension).size());
        long number = 1;
        if (const auto open = stem.rfind(" ("); open != std::string::npos && stem.back() == ')') {
            char* end = nullptr;
            const long n = std::strtol(stem.c_str() + open + 2, &end, 10);
            // The number must run right up to the closing bracket and be above 1, as Export starts
            // numbering at 2. "G (3x)" or "G (1)" therefore keeps its bracket as part of the stem.
            if (end == stem.c_str() + stem.size() - 1 && n > 1) {
                number = n;
                stem.resize(open);
            }
        }
        // Export writes the day with the year first and zero padding, so comparing stems as text
        // also puts the days in order.
        return std::pair{stem, number};
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) { return key(a) > key(b); });
    return names;
}

// The one rule for photo names, used when packing, when checking an archive and when removing old
// photos. Loosening it widens what an import may write into the photo folder and also what it may
// delete there.
bool GardenArchive::IsPhotoName(const std::string& name) {
    // The empty name must be turned away here, before its first character is read.
    if (name.empty() || name.size() > kMaxPhotoNameLength) return false;
    // Starting with a letter or digit rules out hidden files and names such as "-a.jpg".
    if (!((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return false;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.' || c == ' ';
        if (!plain) return false;  // "/", "\\", ":", control bytes, anything outside plain ASCII
    }
    // Two dots in a row are refused anywhere, so even "a..jpg" fails.
    if (name.find("..") != std::string::npos) return false;
    const std::string lower = Lower(name);
    // The ending must come last, so a leftover "a.jpg.tmp" from Apply is no photo name and is
    // neither packed nor removed.
    return EndsWith(lower, ".jpg") || EndsWith(lower, ".jpeg") || EndsWith(lower, ".png");
}

// ---- packing --------------------------------------------------------------------------------------------

std::optional<std::string> GardenArchive::Pack(std::string* error) const {
    // The state comes from memory and not from the save file, so changes not yet saved are
    // included. Nothing is written to disk here; the caller gets the archive's bytes.
    ZipWriter zip;
    nlohmann::json manifest = {{"game", kGameName}, {"format", kFormatVersion}, {"version", MOSSLE_VERSION}};
    // The time of export is extra information: without a clock the manifest simply lacks it, and
    // Check does not ask for it.
    if (auto* clock = engine_.TryGet<DeviceClock>()) {
        const DateTime now = clock->Now();
        char when[32];
        std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                      now.Minute(), now.Second());
        manifest["exported"] = when;
    }
    std::string state;
    // Building the text can throw; that becomes a nullopt with a message, as with the other
    // failures of this method.
    try {
        state = DataManager::GenerateDataJsonString();
    } catch (const std::exception& e) {
        if (error) *error = std::string("the state cannot be written: ") + e.what();
        return std::nullopt;
    }
    if (!zip.Add(kManifestEntry, manifest.dump(2) + "\n", error) || !zip.Add(kStateEntry, std::move(state), error))
        return std::nullopt;
    // Only the photos that are files of the photo folder itself (a link leading out of it is left behind).
    const std::string folder = PhotoFolderPath();
    // Both the folder and each photo are resolved before they are compared, so the data folder may
    // itself be reached through a link. The added "/" keeps "/d/photos-old/a.jpg" from passing as
    // part of "/d/photos". If the folder does not resolve, no photo is packed.
    const std::optional<std::string> resolvedFolder = files_.ResolvedPath(folder);
    for (const std::string& name : files_.ListFiles(folder)) {
        if (!IsPhotoName(name)) continue;
        const std::string path = folder + "/" + name;
        const std::optional<std::string> resolved = files_.ResolvedPath(path);
        if (!resolvedFolder || !resolved || resolved->rfind(*resolvedFolder + "/", 0) != 0) continue;
        std::string readError;
        std::optional<std::string> bytes = files_.ReadAll(path, &readError);
        // One unreadable photo is logged and left out, while a failure of the zip writer ends the
        // whole pack.
        if (!bytes) {
            engine_.log().Error("Garden export: photo " + path + " left out: " + readError);
            continue;
        }
        if (!zip.Add(std::string(kPhotoFolder) + "/" + name, std::move(*bytes), error)) return std::nullopt;
    }
    return zip.Finish(error);
}

GardenResult GardenArchive::Export() {
    std::string error;
    // The archive is complete in memory before any folder is touched, so a failed pack leaves
    // nothing behind.
    std::optional<std::string> bytes = Pack(&error);
    if (!bytes) return Fail(GardenProblem::CannotWrite, error);
    std::string folder = Folder();
    if (!files_.CreateDirectories(folder, &error)) {
        // The Documents folder cannot be made: the Pictures folder, as the gallery uses.
        engine_.log().Error("Garden export: " + folder + ": " + error);
        folder = FindUserFolder(files_, "XDG_PICTURES_DIR", "Pictures", DataFolder() + "/Pictures");
        if (!files_.CreateDirectories(folder, &error)) return Fail(GardenProblem::CannotWrite, error, folder);
    }
    // Unlike Pack, this needs the clock, since the file name carries the day.
    DateTime today = engine_.Get<DeviceClock>().Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d", today.Year(), today.Month(), today.Day());
    const std::string stem = folder + "/Mossle garden " + stamp;
    std::string path = stem + kExtension;
    // The first export of a day has no number, the second gets " (2)", the third " (3)". A name in
    // use is skipped, so an earlier export is not replaced.
    for (int n = 2; files_.Exists(path); ++n) path = stem + " (" + std::to_string(n) + ")" + kExtension;
    // The temporary file lies in the same folder, so the final rename stays within one file
    // system. Its name ends in ".tmp", so FindGardens does not list a half-written export.
    const std::string tmp = folder + "/." + BaseName(path) + ".tmp";
    if (!files_.AtomicReplace(path, tmp, *bytes, {}, &error)) return Fail(GardenProblem::CannotWrite, error, path);
    engine_.log().Info("Garden exported to " + path);
    return {GardenProblem::None, path, {}};
}

// ---- checking -------------------------------------------------------------------------------------------

GardenProblem GardenArchive::Check(const std::string& bytes, CheckedGarden& out, std::string* detail) const {
    // The result in out may be used only when None is returned: the state is stored there before
    // the photos are looked at, so a bad photo leaves it partly filled.
    auto fail = [detail](GardenProblem problem, std::string why) {
        if (detail) *detail = std::move(why);
        return problem;
    };
    std::string error;
    // libzip takes an empty file for an empty archive; for the player it is a file cut short.
    if (bytes.empty()) return fail(GardenProblem::NotAnArchive, "an empty file");
    std::unique_ptr<ZipReader> zip = ZipReader::Open(bytes, &error);
    if (!zip) return fail(GardenProblem::NotAnArchive, "not a zip archive: " + error);
    const std::vector<ZipEntry>& entries = zip->entries();
    if (entries.size() > kMaxEntries)
        return fail(GardenProblem::TooLarge, std::to_string(entries.size()) + " entries");

    // A zip archive of something else altogether says so, whatever it holds.
    if (std::none_of(entries.begin(), entries.end(), [](const ZipEntry& e) { return e.name == kManifestEntry; }))
        return fail(GardenProblem::Foreign, "no manifest");

    // Every name first: the manifest, the state, the photo folder and plain photo names inside it.
    std::optional<size_t> manifestAt, stateAt;
    // Holds the entry's index and the bare photo name. Contents are read only after every entry
    // has passed the checks on name and declared size.
    std::vector<std::pair<size_t, std::string>> photoAt;
    std::set<std::string> seen;
    uint64_t declared = 0;
    const std::string photoPrefix = std::string(kPhotoFolder) + "/";
    for (size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& entry = entries[i];
        // With two entries of one name, the later would silently take the place of the earlier, so
        // the archive is refused instead.
        if (!seen.insert(entry.name).second) return fail(GardenProblem::Damaged, "two entries named " + entry.name);
        if (entry.isLink || entry.isSpecial) return fail(GardenProblem::UnsafePath, "not a plain file: " + entry.name);
        if (entry.encrypted) return fail(GardenProblem::Damaged, "encrypted: " + entry.name);
        // Only these exact names and plain photos directly in the photo folder are let in; a
        // deeper path fails because IsPhotoName refuses "/". The folder's own entry holds no data
        // and skips the size checks.
        if (entry.name == kManifestEntry) manifestAt = i;
        else if (entry.name == kStateEntry) stateAt = i;
        else if (entry.isFolder && entry.name == photoPrefix) continue;
        else if (!entry.isFolder && entry.name.rfind(photoPrefix, 0) == 0 && IsPhotoName(entry.name.substr(photoPrefix.size())))
            photoAt.emplace_back(i, entry.name.substr(photoPrefix.size()));
        else return fail(GardenProblem::UnsafePath, "an entry outside the photo folder: " + entry.name);
        if (entry.size > kMaxEntryBytes) return fail(GardenProblem::TooLarge, entry.name + " is " + std::to_string(entry.size) + " bytes");
        // The ratio counts only above 1 MiB (1 shifted by 20 is 1,048,576 bytes), so a small, very
        // repetitive text is not refused. Taking at least 1 as the compressed size avoids a
        // division by zero.
        if (entry.size > (uint64_t{1} << 20) && entry.size / std::max<uint64_t>(entry.compressedSize, 1) > kMaxRatio)
            return fail(GardenProblem::TooLarge, entry.name + " unpacks more than " + std::to_string(kMaxRatio) + " times");
        declared += entry.size;
    }
    if (declared > kMaxTotalBytes) return fail(GardenProblem::TooLarge, "the entries hold " + std::to_string(declared) + " bytes");

    // The actual bytes are counted too: a size the archive declares may lie.
    size_t total = 0;
    auto read = [&](size_t index, size_t cap) -> std::optional<std::string> {
        // Each read may take its own cap or what is left of the total, whichever is smaller: with
        // a total of 100, 70 already read and a cap of 50, it asks for at most 30.
        std::optional<std::string> data = zip->Read(index, std::min(cap, kMaxTotalBytes - total), &error);
        if (data) total += data->size();
        return data;
    };
    // The test for a missing manifest above makes this dereference valid. The manifest may take up
    // to 65,536 bytes (64 shifted by 10).
    std::optional<std::string> manifestText = read(*manifestAt, size_t{64} << 10);
    if (!manifestText) return fail(GardenProblem::Damaged, "manifest: " + error);
    // Text that is not JSON gives a discarded value, which is no object and so counts as foreign
    // below, without a throw.
    nlohmann::json manifest = nlohmann::json::parse(*manifestText, nullptr, false);
    if (!manifest.is_object() || !manifest.contains("game") || manifest["game"] != kGameName)
        return fail(GardenProblem::Foreign, "the manifest names no Mossle garden");
    // The format is looked at only once the game's name matched, so another program's archive is
    // called foreign and not damaged.
    if (!manifest.contains("format") || !manifest["format"].is_number_integer())
        return fail(GardenProblem::Damaged, "the manifest has no format version");
    const int64_t format = manifest["format"].get<int64_t>();
    // A higher format than this build writes is reported as newer. Formats from 1 up to the
    // current one go on; 0 and negative numbers count as damaged.
    if (format > kFormatVersion) return fail(GardenProblem::Newer, "format " + std::to_string(format));
    if (format < 1) return fail(GardenProblem::Damaged, "format " + std::to_string(format));

    if (!stateAt) return fail(GardenProblem::Damaged, "no state");
    // The file system's read limit applies as well, because the state ends up in a save file that
    // has to be read back.
    std::optional<std::string> state = read(*stateAt, std::min(kMaxEntryBytes, FileSystem::kMaxReadBytes));
    // The word "longer" in the reader's message is what tells an oversized entry from a broken
    // one. Rewording that message would turn TooLarge into Damaged, here and for the photos below.
    if (!state) return fail(error.find("longer") != std::string::npos ? GardenProblem::TooLarge : GardenProblem::Damaged,
                            "state: " + error);
    try {
        // Load builds a separate root without installing it, so the running game is untouched
        // whatever the archive holds.
        out.root = DataManager::Load(*state);
    } catch (const std::exception& e) {
        return fail(GardenProblem::Damaged, std::string("the state does not load: ") + e.what());
    }

    // The codec is optional: without one, photos are judged by their opening bytes alone.
    const ImageCodec* codec = engine_.TryGet<ImageCodec>();
    out.photos.clear();
    for (const auto& [index, name] : photoAt) {
        std::optional<std::string> photo = read(index, kMaxEntryBytes);
        if (!photo) return fail(error.find("longer") != std::string::npos ? GardenProblem::TooLarge : GardenProblem::Damaged,
                                name + ": " + error);
        const std::string lower = Lower(name);
        // IsPhotoName lets in .jpg, .jpeg and .png only, so whatever is not a PNG here must be a
        // JPEG.
        const bool png = EndsWith(lower, ".png");
        if (!(png ? LooksLikePng(*photo) : LooksLikeJpeg(*photo))) return fail(GardenProblem::BadPhoto, name + " is no " + (png ? "PNG" : "JPEG"));
        if (codec) {
            std::string decodeError;
            // The decoded picture serves only as proof that it opens and has a size; the original
            // bytes are what is kept.
            std::optional<Texture> picture = codec->Decode(*photo, &decodeError);
            if (!picture || picture->width <= 0 || picture->height <= 0)
                return fail(GardenProblem::BadPhoto, name + " does not decode: " + decodeError);
        }
        out.photos.emplace_back(name, std::move(*photo));
    }
    return GardenProblem::None;
}

// ---- putting a garden in place -----------------------------------------------------------------------------

GardenResult GardenArchive::Apply(CheckedGarden garden, bool reload) {
    // Writes the photos first, then the save file that names them, and removes the old garden's
    // photos last. Should a photo fail to be written, the save file has not been touched. The
    // garden is taken by value because its photo paths are rewritten.
    std::string error;
    const std::string folder = PhotoFolderPath();
    std::set<std::string> names;
    for (const auto& photo : garden.photos) names.insert(photo.first);
    // The state's photos name this data folder's files.
    for (RuradPhotoSlot& slot : garden.root->ruradPhotoStorage.photoSlots) MovePhotoPath(slot.imageUrl, names, folder);
    for (PlantCollectedData& plant : garden.root->plantData.plantCollectedDatas) MovePhotoPath(plant.imageUrl, names, folder);
    std::string text;
    try {
        // The text is built before the first write, so a state that cannot be written leaves the
        // disk as it was.
        text = DataManager::GenerateDataJsonString(*garden.root);
    } catch (const std::exception& e) {
        return Fail(GardenProblem::Damaged, std::string("the state cannot be written: ") + e.what());
    }

    if (!garden.photos.empty() && !files_.CreateDirectories(folder, &error)) return Fail(GardenProblem::CannotWrite, error);
    for (const auto& [name, bytes] : garden.photos)
        if (!files_.AtomicReplace(folder + "/" + name, folder + "/" + name + ".tmp", bytes, {}, &error))
            return Fail(GardenProblem::CannotWrite, error);
    // No save still on its way may land after this one.
    DataManager::WaitForSaves();
    // The text is scrambled with the same key as an ordinary save, so the usual loading reads it,
    // and the save it replaces is kept as the backup file.
    int errorNumber = 0;
    if (!files_.AtomicReplace(DataManager::SaveFilePath(), DataManager::TempFilePath(),
                              SaveGameSimpleEncoder::EncryptDecryptBytes(text, DataManager::encodePassword()),
                              DataManager::BackupFilePath(), &error, &errorNumber))
        return Fail(GardenProblem::CannotWrite, error);
    // The old garden's other photos are in the kept garden; this one does not show them.
    for (const std::string& name : files_.ListFiles(folder))
        if (IsPhotoName(name) && !names.count(name) && !files_.Remove(folder + "/" + name, &error))
            engine_.log().Error("Garden import: " + error);
    // This only asks for the reload; the root in memory stays until the main scene is built again.
    // An old photo that could not be removed is just logged, as the new save file is already in
    // place.
    if (reload) DataManager::ReloadAtNextScene();
    return {};
}

// The common path of Import and RestorePrevious. Everything that can refuse the garden comes
// before Apply, so up to that point the save file and the photos are unchanged.
GardenResult GardenArchive::ImportBytes(const std::string& bytes, const std::string& path, bool keepCurrent) {
    // A save file the game may not read is never written over, not even by a garden brought in.
    if (const std::string& refused = DataManagerHost::Of(engine_).savesRefused; !refused.empty())
        return Fail(GardenProblem::CannotWrite, refused, path);
    CheckedGarden garden;
    std::string detail;
    if (GardenProblem problem = Check(bytes, garden, &detail); problem != GardenProblem::None) {
        engine_.log().Error("Garden " + path + " refused: " + detail);
        return Fail(problem, detail, path);
    }
    // The garden as it is now: kept for a later restore (on an import), and put back should writing fail.
    std::string error;
    // This must come before Apply, which may overwrite or remove the photos being packed.
    std::optional<std::string> current = Pack(&error);
    if (!current) {
        engine_.log().Error("Garden import: the current garden cannot be packed: " + error);
        return Fail(GardenProblem::CannotWrite, error, path);
    }
    // If the current garden cannot be kept, the import stops here instead of going on without a
    // way back.
    if (keepCurrent) {
        if (!files_.AtomicReplace(PreviousGardenPath(), PreviousGardenPath() + ".tmp", *current, {}, &error)) {
            engine_.log().Error("Garden import: the current garden cannot be kept: " + error);
            return Fail(GardenProblem::CannotWrite, error, path);
        }
    }
    GardenResult result = Apply(std::move(garden), true);
    if (!result.ok()) {
        engine_.log().Error("Garden import of " + path + " failed: " + result.detail);
        // What was written so far gives way to the garden as it was.
        CheckedGarden before;
        // The root in memory is that garden already: nothing to load again.
        if (Check(*current, before) == GardenProblem::None) Apply(std::move(before), false);
        // The caller gets the first failure, with the path of the archive, however the putting
        // back went.
        result.path = path;
        return result;
    }
    engine_.log().Info("Garden imported from " + path);
    result.path = path;
    return result;
}

GardenResult GardenArchive::Import(const std::string& path) {
    std::string error;
    std::optional<std::string> bytes = files_.ReadAll(path, &error);
    if (!bytes) return Fail(GardenProblem::Unreadable, error, path);
    return ImportBytes(*bytes, path, true);
}

bool GardenArchive::HasPrevious() const { return files_.Exists(PreviousGardenPath()); }

// Runs the full check, photos included, so it costs about as much as checking an import. An
// unreadable or refused file gives nullopt, and the root is valid once Check returned None.
std::optional<GardenFigures> GardenArchive::PreviousFigures() const {
    std::optional<std::string> bytes = files_.ReadAll(PreviousGardenPath());
    CheckedGarden garden;
    if (!bytes || Check(*bytes, garden) != GardenProblem::None) return std::nullopt;
    return FiguresOf(*garden.root);
}

GardenResult GardenArchive::RestorePrevious() {
    // Tested first, so that having no kept garden is reported as NoBackup and not as an unreadable
    // file.
    if (!HasPrevious()) return Fail(GardenProblem::NoBackup, "no kept garden");
    std::string error;
    std::optional<std::string> bytes = files_.ReadAll(PreviousGardenPath(), &error);
    if (!bytes) return Fail(GardenProblem::Unreadable, error, PreviousGardenPath());
    // Passing false leaves the kept file as it is, so the same garden can be restored again; the
    // garden being replaced is not kept on disk as a previous one.
    return ImportBytes(*bytes, PreviousGardenPath(), false);
}

}  // namespace mossle
