// Saves the player can carry: a garden exported, its data folder gone, imported again is the same
// garden; a file that is broken, foreign, newer or reaches outside the photo folder changes nothing.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "album/photo_storage_state.h"
#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "platform/render/texture.h"
#include "platform/services/image_codec.h"
#include "platform/services/zip_archive.h"
#include "state/data_manager.h"
#include "state/game_scenes.h"
#include "state/garden_archive.h"
#include "state/save_game_simple_encoder.h"

namespace mossle {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so a comparison of two missing
// files would pass.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the bytes can be read
    // back on the next line. Existing content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The player's Documents folder for the test: XDG_DOCUMENTS_DIR, as the desktop may set it.
class Documents {
public:
    // The member folder_ is built before this body runs, so its path is already valid. The
    // variable belongs to the whole process, so a test holds one Documents at a time and declares
    // it before the games that look it up.
    Documents() { ::setenv("XDG_DOCUMENTS_DIR", folder_.path().c_str(), 1); }
    ~Documents() { ::unsetenv("XDG_DOCUMENTS_DIR"); }
    const std::string& path() const { return folder_.path(); }

private:
    TempFolder folder_;
};

// Encodes a 24 by 16 picture of one even grey. Every fourth byte is alpha and stays 255, the other
// three take the shade, so different shades give photos that can be told apart by their bytes. The
// encoder's result is used unchecked and must exist.
std::string Photo(TestGame& game, int shade, ImageFormat format = ImageFormat::Jpeg) {
    Texture picture(24, 16);
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : shade);
    return *game.engine().Get<ImageCodec>().Encode(picture, format);
}

// A cat photo in album slot `slot`, as the framing keeps it.
void KeepCatPhoto(TestGame& game, int slot, const std::string& bytes) {
    // The slot number is not checked and must lie within photoSlots.
    RuradPhotoSlot& kept = game.state().ruradPhotoStorage.photoSlots[static_cast<size_t>(slot)];
    // The extension is fixed, so the bytes must be a JPEG; the test that needs a PNG fills its
    // slot by hand. Slot 5, for example, gives Photo/Rurad05.jpg.
    kept.imageUrl = game.dataDir() + "/Photo/" + kept.imageName() + ".jpg";
    WriteFile(*kept.imageUrl, bytes);
}

// The main scene built again, as the garden popup does after a garden is brought in.
void BuildTheMainSceneAgain(TestGame& game) {
    // An import or restore changes the files while the state in memory stays as it was. Tests call
    // this before they look at the new values through state().
    game.engine().LoadScene(kPlayScreenBuildIndex);
    game.Frames(2);
}

// The encoder undoes itself when run again with the same password, so this yields the JSON text
// inside the save file.
std::string SaveText(const std::string& dataDir) {
    return SaveGameSimpleEncoder::EncryptDecryptBytes(ReadFile(dataDir + "/PlayerInfo.dat"), DataManager::encodePassword());
}

// Returns the state text out of an exported archive, or an empty string if no entry has that name.
// The path must lead to an archive that opens, since the reader is used unchecked.
std::string StateEntry(const std::string& archive) {
    auto zip = ZipReader::Open(ReadFile(archive));
    for (size_t i = 0; i < zip->entries().size(); ++i)
        if (zip->entries()[i].name == GardenArchive::kStateEntry) return *zip->Read(i, 1 << 26);
    return {};
}

TEST(GardenArchive, ExportDeleteTheDataFolderImportGivesTheSameGardenAndPhotos) {
    Documents documents;
    TempFolder data;
    TestGame::Options options;
    options.dataDir = data.path();
    std::string archive, photo0, photo5;
    {
        // The inner block ends the first game before its data folder is removed, so nothing of it
        // is still running when the second game starts on the same path.
        TestGame game(options);
        game.state().bean = 4321;
        game.state().goldFish = 12;
        photo0 = Photo(game, 40);
        photo5 = Photo(game, 200);
        KeepCatPhoto(game, 0, photo0);
        KeepCatPhoto(game, 5, photo5);
        GardenResult exported = GardenArchive(game.engine()).Export();
        // Stops the test here on failure, since the steps below depend on the archive's path.
        ASSERT_TRUE(exported.ok()) << exported.detail;
        archive = exported.path;
        EXPECT_EQ(fs::path(archive).parent_path(), fs::path(documents.path()));
        EXPECT_EQ(fs::path(archive).extension(), ".mossle");
        EXPECT_NE(fs::path(archive).filename().string().find("Mossle garden "), std::string::npos);
        // The state travels as plain JSON, the very text of the state root.
        EXPECT_EQ(StateEntry(archive), *game.session().StateJson());
    }
    // With the folder emptied, whatever the second game shows later can have come from the archive
    // alone. The archive itself survives because it lies in the documents folder.
    fs::remove_all(data.path());
    fs::create_directories(data.path());

    TestGame fresh(options);
    // Shows that the new game starts without the old beans, so the 4321 found at the end proves
    // the import.
    ASSERT_EQ(fresh.state().bean, 0);
    GardenResult imported = GardenArchive(fresh.engine()).Import(archive);
    ASSERT_TRUE(imported.ok()) << imported.detail;
    EXPECT_EQ(SaveText(data.path()), StateEntry(archive));  // byte for byte
    // Until the main scene is built again no save puts the old garden back over it.
    EXPECT_EQ(fresh.state().bean, 0);
    // Save reports success, yet the comparison two lines down still expects the imported text in
    // the file.
    EXPECT_TRUE(DataManager::Save());
    fresh.Frames(1);
    EXPECT_EQ(SaveText(data.path()), StateEntry(archive));
    BuildTheMainSceneAgain(fresh);
    EXPECT_EQ(ReadFile(data.path() + "/Photo/Rurad00.jpg"), photo0);
    EXPECT_EQ(ReadFile(data.path() + "/Photo/Rurad05.jpg"), photo5);
    // The root was loaded again from the file, as a new start loads it.
    EXPECT_EQ(fresh.state().bean, 4321);
    EXPECT_EQ(fresh.state().ruradPhotoStorage.photoSlots[5].imageUrl, data.path() + "/Photo/Rurad05.jpg");
}

TEST(GardenArchive, AGardenFromAnotherMachineShowsItsPhotosHereAndRestoreBringsBackTheOneBefore) {
    Documents documents;
    std::string archive, photo;
    {
        TestGame there;
        there.state().bean = 900;
        photo = Photo(there, 90, ImageFormat::Png);
        RuradPhotoSlot& slot = there.state().ruradPhotoStorage.photoSlots[3];
        // This path lies in the other game's data folder, which is not the folder of the importing
        // game. The import has to point the slot at the local copy, as checked below.
        slot.imageUrl = there.dataDir() + "/Photo/Rurad03.png";
        WriteFile(*slot.imageUrl, photo);
        // The archive goes to the shared documents folder, so it is still there once this game is
        // gone.
        archive = GardenArchive(there.engine()).Export().path;
    }
    TestGame here;
    here.state().bean = 77;
    const std::string mine = Photo(here, 10);
    // Slot 1 here and slot 3 there never overlap, so Rurad01.jpg and Rurad03.png show which of the
    // two gardens is in the photo folder.
    KeepCatPhoto(here, 1, mine);
    GardenArchive gardens(here.engine());
    // No import has happened yet, so there is nothing to go back to.
    EXPECT_FALSE(gardens.HasPrevious());
    ASSERT_TRUE(gardens.Import(archive).ok());
    BuildTheMainSceneAgain(here);
    EXPECT_EQ(here.state().bean, 900);
    EXPECT_EQ(here.state().ruradPhotoStorage.photoSlots[3].imageUrl, here.dataDir() + "/Photo/Rurad03.png");
    EXPECT_EQ(ReadFile(here.dataDir() + "/Photo/Rurad03.png"), photo);
    EXPECT_FALSE(fs::exists(here.dataDir() + "/Photo/Rurad01.jpg"));  // kept in the previous garden instead

    // The garden before the import was kept; the question before restoring tells its figures.
    ASSERT_TRUE(gardens.HasPrevious());
    std::optional<GardenFigures> before = gardens.PreviousFigures();
    ASSERT_TRUE(before);
    // The figures must describe the garden from before the import, 77 beans and the one photo in
    // slot 1, and not the 900 beans now loaded.
    EXPECT_EQ(before->beans, 77);
    EXPECT_EQ(before->photos, 1);
    ASSERT_TRUE(gardens.RestorePrevious().ok());
    BuildTheMainSceneAgain(here);
    EXPECT_EQ(here.state().bean, 77);
    EXPECT_EQ(ReadFile(here.dataDir() + "/Photo/Rurad01.jpg"), mine);
    // Restoring also takes away the photo that came with the imported garden.
    EXPECT_FALSE(fs::exists(here.dataDir() + "/Photo/Rurad03.png"));
}

TEST(GardenArchive, ExportsOfOneDayNeverWriteOverEachOther) {
    Documents documents;
    TestGame game;
    GardenArchive gardens(game.engine());
    // Declarators in one declaration are evaluated from left to right, so the plain name goes to
    // first and the numbered one to second.
    const std::string first = gardens.Export().path, second = gardens.Export().path;
    EXPECT_NE(first, second);
    EXPECT_NE(second.find(" (2).mossle"), std::string::npos);
    const std::string third = gardens.Export().path;
    const std::vector<std::string> listed = gardens.FindGardens();  // newest first
    // An ASSERT, because the lines below index three elements. The list holds bare file names, so
    // the folder is put in front before comparing.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(documents.path() + "/" + listed[0], third);
    EXPECT_EQ(documents.path() + "/" + listed[1], second);
    EXPECT_EQ(documents.path() + "/" + listed[2], first);
    // Exporting sets no garden aside, so after three exports there is still nothing to restore.
    EXPECT_EQ(GardenArchive(game.engine()).RestorePrevious().problem, GardenProblem::NoBackup);
}

// ---- files that are refused ----------------------------------------------------------------------------

struct Entry {
    // The name goes into the archive as written, which lets a case use "..", a leading slash or a
    // backslash.
    std::string name;
    std::string bytes;
    zip_uint32_t unixMode = 0100644;  // a regular file; 0120777 a link
};

// Builds an archive in memory with libzip, so that a case can choose names, contents and file
// modes freely. The entries must stay alive until zip_close, because libzip is handed pointers to
// their bytes and reads them only then.
std::string Zip(const std::vector<Entry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // Closing the archive gives up its reference to target. This extra one keeps the buffer alive
    // for reading afterwards, and zip_source_free below releases it.
    zip_source_keep(target);
    for (const Entry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        // zip_file_add returns -1 on failure, for instance when the name is already in the
        // archive.
        EXPECT_GE(index, 0) << entry.name;
        // For Unix entries the mode sits in the upper 16 bits of the external attributes: 0120777
        // is 0xA1FF and becomes 0xA1FF0000. This is what marks an entry as a link.
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, entry.unixMode << 16);
    }
    // The archive is written into target here; before this call there is nothing to read back.
    zip_close(archive);
    zip_source_open(target);
    std::string out;
    char chunk[65536];
    // A read gives 0 at the end and a negative number on error, and either one ends the loop.
    zip_int64_t n;
    while ((n = zip_source_read(target, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<size_t>(n));
    zip_source_close(target);
    zip_source_free(target);
    return out;
}

// The accepted manifest. Cases about the manifest change one field of it, the others use it
// unchanged.
const std::string kManifest = R"({"game": "Mossle", "format": 1})";

TEST(GardenArchive, ABrokenForeignNewerOrEscapingFileIsRefusedWithItsReasonAndChangesNothing) {
    Documents documents;
    TestGame game;
    game.state().bean = 55;
    const std::string jpeg = Photo(game, 120);
    KeepCatPhoto(game, 0, jpeg);
    // Puts a real save file on disk, so that the later comparisons are made against actual content
    // and not against an empty string.
    ASSERT_TRUE(DataManager::Save());
    const std::string state = *game.session().StateJson();
    const std::string good = Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/Rurad00.jpg", jpeg}});
    CheckedGarden checked;
    // The untouched archive must pass first. Otherwise the refusals below could come from a fault
    // in the common parts and not from what each case changes.
    ASSERT_EQ(GardenArchive(game.engine()).Check(good, checked), GardenProblem::None);

    std::string flipped = good;  // a byte of the manifest's packed data changed: its checksum fails
    // A local header takes 30 bytes and the name manifest.json 13, so without extra fields the
    // packed data starts at byte 43 and byte 50 falls inside it. XOR with a value other than zero
    // is sure to change the byte.
    flipped[50] = static_cast<char>(flipped[50] ^ 0x5A);
    std::vector<Entry> many = {{"manifest.json", kManifest}, {"state.json", state}};
    // With the manifest and the state this makes 403 entries. The photos are valid JPEGs with
    // distinct names, so their number is the reason for the refusal.
    for (int i = 0; i < 401; ++i) many.push_back({"Photo/p" + std::to_string(i) + ".jpg", jpeg});
    struct Case {
        const char* what;
        std::string bytes;
        GardenProblem problem;
    };
    // Some cases break two rules and so fix which is reported. The foreign zip also holds
    // "../escape.txt" but must count as Foreign, not UnsafePath. The blocks of zeros, 26214400 and
    // 4194304 bytes, are no pictures either, yet must give TooLarge and not BadPhoto; they pack
    // down to very little, so the archive's own size gives no hint of them.
    const std::vector<Case> cases = {
        {"empty file", "", GardenProblem::NotAnArchive},
        {"not a zip", "just some words, nothing zipped", GardenProblem::NotAnArchive},
        {"truncated", good.substr(0, good.size() / 2), GardenProblem::NotAnArchive},
        {"a damaged entry", flipped, GardenProblem::Damaged},
        {"foreign zip", Zip({{"readme.txt", "hello"}, {"../escape.txt", "x"}}), GardenProblem::Foreign},
        {"another game", Zip({{"manifest.json", R"({"game": "Elsewhere", "format": 1})"}, {"state.json", state}}),
         GardenProblem::Foreign},
        {"newer format", Zip({{"manifest.json", R"({"game": "Mossle", "format": 2})"}, {"state.json", state}}),
         GardenProblem::Newer},
        {"no format", Zip({{"manifest.json", R"({"game": "Mossle"})"}, {"state.json", state}}), GardenProblem::Damaged},
        {"no state", Zip({{"manifest.json", kManifest}}), GardenProblem::Damaged},
        {"state is not JSON", Zip({{"manifest.json", kManifest}, {"state.json", "{\"bean\": "}}), GardenProblem::Damaged},
        {"state of the wrong kind", Zip({{"manifest.json", kManifest}, {"state.json", R"({"bean": 1.5})"}}),
         GardenProblem::Damaged},
        {"dot-dot", Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/../PlayerInfo.dat", "x"}}),
         GardenProblem::UnsafePath},
        {"absolute", Zip({{"manifest.json", kManifest}, {"state.json", state}, {"/tmp/Rurad00.jpg", jpeg}}),
         GardenProblem::UnsafePath},
        {"backslash", Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo\\..\\..\\x.jpg", jpeg}}),
         GardenProblem::UnsafePath},
        {"backslash inside", Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/..\\x.jpg", jpeg}}),
         GardenProblem::UnsafePath},
        {"a folder in Photo", Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/a/Rurad00.jpg", jpeg}}),
         GardenProblem::UnsafePath},
        {"outside Photo", Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Rurad00.jpg", jpeg}}),
         GardenProblem::UnsafePath},
        {"hidden name", Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/.x.jpg", jpeg}}),
         GardenProblem::UnsafePath},
        {"a link", Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/Rurad00.jpg", "/etc/passwd", 0120777}}),
         GardenProblem::UnsafePath},
        {"a link for a manifest", Zip({{"manifest.json", "/etc/passwd", 0120777}, {"state.json", state}}),
         GardenProblem::UnsafePath},
        {"not a picture", Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/Rurad00.jpg", "hello"}}),
         GardenProblem::BadPhoto},
        {"a JPEG that does not decode",
         Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/Rurad00.jpg", "\xFF\xD8\xFF\xE0 not really"}}),
         GardenProblem::BadPhoto},
        {"a PNG named .jpg", Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/Rurad00.jpg", Photo(game, 5, ImageFormat::Png)}}),
         GardenProblem::BadPhoto},
        {"too many entries", Zip(many), GardenProblem::TooLarge},
        {"an entry past the size cap",
         Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/big.jpg", std::string(25u << 20, '\0')}}),
         GardenProblem::TooLarge},
        {"an entry that unpacks too far",
         Zip({{"manifest.json", kManifest}, {"state.json", state}, {"Photo/bomb.jpg", std::string(4u << 20, '\0')}}),
         GardenProblem::TooLarge},
    };
    const std::string saveBefore = ReadFile(game.dataDir() + "/PlayerInfo.dat");
    // The cases share one game and one file path, so a change let through by one case would also
    // show in those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = documents.path() + "/case.mossle";
        WriteFile(path, c.bytes);
        GardenResult result = GardenArchive(game.engine()).Import(path);
        EXPECT_EQ(result.problem, c.problem) << result.detail;
        EXPECT_EQ(ReadFile(game.dataDir() + "/PlayerInfo.dat"), saveBefore);
        EXPECT_EQ(ReadFile(game.dataDir() + "/Photo/Rurad00.jpg"), jpeg);
        // A refused import must not have set the current garden aside either, or a later restore
        // would offer it.
        EXPECT_FALSE(fs::exists(game.dataDir() + "/" + GardenArchive::kPreviousGardenFile));
        EXPECT_FALSE(fs::exists(game.dataDir() + "/PlayerInfo.dat.escape"));
        EXPECT_EQ(game.state().bean, 55);
    }
    // A missing file is told apart from an empty one, which gives NotAnArchive above.
    EXPECT_EQ(GardenArchive(game.engine()).Import(documents.path() + "/gone.mossle").problem, GardenProblem::Unreadable);

    // A save the game may not read is not written over by a good garden either.
    const std::string path = documents.path() + "/good.mossle";
    WriteFile(path, good);
    // The archive passed Check earlier, so the refusal of saves is what turns this import into
    // CannotWrite.
    DataManagerHost::Of(game.engine()).savesRefused = "the save file cannot be read for lack of rights";
    EXPECT_EQ(GardenArchive(game.engine()).Import(path).problem, GardenProblem::CannotWrite);
    EXPECT_EQ(ReadFile(game.dataDir() + "/PlayerInfo.dat"), saveBefore);
}

}  // namespace
}  // namespace mossle
