#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "album/sticker_state.h"
#include "harness/state_test_game.h"
#include "state/data_manager.h"
#include "state/save_game_simple_encoder.h"

using namespace mossle;

namespace {
std::string SuiteFolder() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/data/test_parsing";
}
}  // namespace

// Every document of the JSON parsing suite, scrambled and put in place as the save file: the game always
// starts; documents that are not an object give the default state with the file kept aside.
TEST(SaveFile, EveryDocumentOfTheJsonSuiteStartsTheGame) {
    TempFolder scratch;
    PosixFileSystem reader(scratch.path());
    std::vector<std::string> names = reader.ListFiles(SuiteFolder());
    std::erase_if(names, [](const std::string& n) { return !n.ends_with(".json"); });
    ASSERT_GT(names.size(), 300u);
    int objects = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string text = reader.ReadAll(SuiteFolder() + "/" + name).value();
        std::string scrambled = SaveGameSimpleEncoder::EncryptDecryptBytes(text, kDefaultEncodePassword);
        // What the loader will see once it unscrambles the file.
        std::string seen = SaveGameSimpleEncoder::EncryptDecryptBytes(scrambled, kDefaultEncodePassword);
        bool isObject = nlohmann::json::accept(seen) && nlohmann::json::parse(seen).is_object();
        objects += isObject;

        TempFolder folder;
        StateTestGame game(folder.path());
        ASSERT_TRUE(game.files().WriteAll(folder.path() + "/PlayerInfo.dat", scrambled));
        DataManager& root = DataManager::Instance();
        EXPECT_EQ(game.engine.log().Contains("Error loading file:"), !isObject);
        if (isObject) {
            EXPECT_EQ(root.initTime, DateTime{});  // loaded as it stands (and repaired): no default state was built
        } else {
            EXPECT_EQ(root.stickerDatas.size(), 90u);
            EXPECT_EQ(game.Read("PlayerInfo.dat.unreadable-20261223-041500"), scrambled);
        }
    }
    EXPECT_GT(objects, 10);
}
