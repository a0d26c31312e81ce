// Saves that cannot be kept: they never cost the last readable files, and every cause is reported.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "album/photo_storage_state.h"
#include "album/sticker_state.h"
#include "bees/bee_state.h"
#include "events/redeem_state.h"
#include "fashion/fashion_state.h"
#include "harness/state_test_game.h"
#include "oaks/acorn_state.h"
#include "plants/plant_state.h"
#include "state/data_manager.h"
#include "state/save_game_simple_encoder.h"

using namespace mossle;

namespace {

std::string Decode(const std::string& fileBytes) {
    return SaveGameSimpleEncoder::EncryptDecryptBytes(fileBytes, kDefaultEncodePassword);
}

void PutSave(FileSystem& files, const std::string& json, const std::string& name = "PlayerInfo.dat") {
    ASSERT_TRUE(files.WriteAll(files.PersistentDataPath() + "/" + name,
                               SaveGameSimpleEncoder::EncryptDecryptBytes(json, kDefaultEncodePassword)));
}

// A state fully on disk with bean = 111, saved twice so that the backup holds it too.
void WriteOldState(const std::string& folder) {
    StateTestGame game(folder);
    DataManager::Instance().bean = 111;
    ASSERT_TRUE(DataManager::Save());
    ASSERT_TRUE(DataManager::Save());
}

int BeanOfNextStart(const std::string& folder) {
    StateTestGame game(folder);
    return DataManager::Instance().bean;
}

std::vector<SaveProblem> Announced(SaveProblems& problems) {
    std::vector<SaveProblem> out;
    while (auto notice = problems.TakeUnannounced()) out.push_back(notice->problem);
    return out;
}

bool AnyKeptAside(const std::string& folder, const std::string& name) {
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(name + ".unreadable-", 0) == 0) return true;
    return false;
}

}  // namespace

// A state whose text would pass what the next start reads (a long list of floats, 15 digits each) is
// refused like a non-finite number: the save and the backup stay readable and the next start has them.
TEST(SaveProblems, ASaveTooLargeToReadBackKeepsTheLastReadableFiles) {
    TempFolder folder;
    WriteOldState(folder.path());
    const std::string before = StateTestGame(folder.path()).Read("PlayerInfo.bak");
    {
        StateTestGame game(folder.path());
        DataManager& root = DataManager::Instance();
        root.bean = 222;
        root.beeDatas.zezMusicVolumes = std::vector<float>(4'200'000, 0.123456789f);
        EXPECT_FALSE(DataManager::Save());
        EXPECT_FALSE(DataManager::LastSaveSucceeded());
        EXPECT_TRUE(game.engine.log().Contains("more than a start reads back"));
        EXPECT_EQ(Announced(DataManagerHost::Of(game.engine).problems), std::vector{SaveProblem::TooLarge});
        EXPECT_EQ(game.Read("PlayerInfo.bak"), before);
    }
    StateTestGame next(folder.path());
    EXPECT_EQ(DataManager::Instance().bean, 111);
    EXPECT_FALSE(next.engine.log().Contains("Error loading file:"));
}

// A disk or folder that stays read-only, without rights or full: every save fails, each says why, and
// the player is told of each cause once however many saves fail for it.
TEST(SaveProblems, SavesThatFailAllSessionReportTheirCauseOnce) {
    struct Case {
        FileStep step;
        FileFault fault;
        SaveProblem expected;
    };
    const Case cases[] = {
        {FileStep::OpenTemp, FileFault::ReadOnly, SaveProblem::ReadOnly},
        {FileStep::OpenTemp, FileFault::NoAccess, SaveProblem::NoPermission},
        {FileStep::WriteTemp, FileFault::NoSpace, SaveProblem::DiskFull},
        {FileStep::SyncTemp, FileFault::IoError, SaveProblem::DiskError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FileFaultName(c.fault));
        TempFolder folder;
        WriteOldState(folder.path());
        {
            StateTestGame game(folder.path(), /*faulty=*/true);
            DataManager::Instance().bean = 333;
            game.faulty().FailAlways(c.step, c.fault);
            auto& problems = DataManagerHost::Of(game.engine).problems;
            for (int i = 0; i < 3; ++i) {
                DataManager::SaveInBackground();
                EXPECT_FALSE(DataManager::LastSaveSucceeded());
            }
            EXPECT_FALSE(DataManager::Save());
            EXPECT_EQ(Announced(problems), std::vector{c.expected});
            EXPECT_TRUE(Announced(problems).empty());  // once per cause
            ASSERT_TRUE(problems.Latest());
            EXPECT_EQ(problems.Latest()->problem, c.expected);
        }
        EXPECT_EQ(BeanOfNextStart(folder.path()), 111);
    }
}

// A folder standing where the temporary file or the backup goes would fail every save: the next start
// keeps it aside, as a folder in the save's own place, and saves work again.
TEST(SaveProblems, AFolderInThePlaceOfTheTemporaryFileOrTheBackupIsKeptAside) {
    for (const char* name : {"PlayerInfo.tmp", "PlayerInfo.bak"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        WriteOldState(folder.path());
        const std::string blocker = folder.path() + "/" + name;
        std::filesystem::remove(blocker);
        std::filesystem::create_directories(blocker + "/inside");
        {
            StateTestGame game(folder.path());
            DataManager::Instance().bean = 444;
            EXPECT_TRUE(DataManager::Save());
            EXPECT_TRUE(game.engine.log().Contains("A folder stands where a save file goes"));
        }
        EXPECT_TRUE(AnyKeptAside(folder.path(), name));
        EXPECT_EQ(BeanOfNextStart(folder.path()), 444);
    }
}

// A folder that appears in the way while the game runs is reported as such.
TEST(SaveProblems, AFolderInTheWayDuringTheGameIsNamedAsTheCause) {
    TempFolder folder;
    StateTestGame game(folder.path());
    DataManager::Instance();
    std::filesystem::create_directories(folder.path() + "/PlayerInfo.tmp/inside");
    EXPECT_FALSE(DataManager::Save());
    EXPECT_EQ(Announced(DataManagerHost::Of(game.engine).problems), std::vector{SaveProblem::InTheWay});
}

// A save the game may not open was never read, so it is not broken: it stays where it is, untouched,
// no save is written over it and the player is told.
TEST(SaveProblems, ASaveTheGameMayNotReadIsLeftAloneAndNeverWrittenOver) {
    TempFolder folder;
    WriteOldState(folder.path());
    const std::string before = StateTestGame(folder.path()).Read("PlayerInfo.dat");
    {
        StateTestGame game(folder.path(), /*faulty=*/true);
        game.faulty().DenyReading(folder.path() + "/PlayerInfo.dat");
        DataManager& root = DataManager::Instance();
        EXPECT_EQ(root.bean, 0);  // the game runs, on a state in memory only
        EXPECT_FALSE(AnyKeptAside(folder.path(), "PlayerInfo.dat"));
        root.bean = 555;
        EXPECT_FALSE(DataManager::Save());
        EXPECT_EQ(Announced(DataManagerHost::Of(game.engine).problems), std::vector{SaveProblem::SaveUnreadable});
    }
    EXPECT_EQ(StateTestGame(folder.path()).Read("PlayerInfo.dat"), before);
    EXPECT_EQ(BeanOfNextStart(folder.path()), 111);
}

// The same with real rights, where the tests run as a user the system holds to them.
TEST(SaveProblems, ASaveOfModeZeroIsLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files of mode 000";
    TempFolder folder;
    WriteOldState(folder.path());
    ASSERT_EQ(::chmod((folder.path() + "/PlayerInfo.dat").c_str(), 0), 0);
    {
        StateTestGame game(folder.path());
        DataManager::Instance().bean = 666;
        EXPECT_FALSE(DataManager::Save());
        EXPECT_FALSE(AnyKeptAside(folder.path(), "PlayerInfo.dat"));
    }
    ASSERT_EQ(::chmod((folder.path() + "/PlayerInfo.dat").c_str(), 0644), 0);
    EXPECT_EQ(BeanOfNextStart(folder.path()), 111);
}

// Whatever a damaged save leaves out or nulls, what loads is playable: records a repair can tell are
// unusable start as a new game's.
TEST(SaveProblems, DamagedRecordsLoadAsANewGamesRecords) {
    std::string fresh;
    {
        TempFolder folder;
        StateTestGame game(folder.path(), /*faulty=*/false, /*shippedContent=*/true);
        DataManager::Instance();
        fresh = Decode(game.Read("PlayerInfo.dat"));
    }
    struct Case {
        const char* what;
        void (*damage)(nlohmann::ordered_json& save);
    };
    const Case cases[] = {
        {"no acornStoreData", [](nlohmann::ordered_json& s) { s.erase("acornStoreData"); }},
        {"stickerDatas null", [](nlohmann::ordered_json& s) { s["stickerDatas"] = nullptr; }},
        {"stickerDatas cut short", [](nlohmann::ordered_json& s) { auto& list = s["stickerDatas"]; list.erase(list.begin() + 10, list.end()); }},
        {"beeDatas null", [](nlohmann::ordered_json& s) { s["beeDatas"] = nullptr; }},
        {"volume past the float range", [](nlohmann::ordered_json& s) { s["musicVolume"] = 1e39; }},
        {"houses, pots, photos and redeem rows null", [](nlohmann::ordered_json& s) {
             for (const char* key : {"houseDatas", "potDatas", "ruradPhotoStorage", "redeemRewardData"}) s[key] = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto save = nlohmann::ordered_json::parse(fresh);
        c.damage(save);
        TempFolder folder;
        StateTestGame game(folder.path(), /*faulty=*/false, /*shippedContent=*/true);
        PutSave(game.files(), save.dump());
        DataManager& root = DataManager::Instance();
        EXPECT_FALSE(game.engine.log().Contains("Error loading file:"));
        EXPECT_TRUE(root.acornStoreData.slot1.isUnlocked);
        ASSERT_EQ(root.stickerDatas.size(), 90u);
        for (int slot = 0; slot < 90; ++slot) EXPECT_EQ(root.stickerDatas[static_cast<size_t>(slot)].slotId, slot);
        ASSERT_EQ(root.beeDatas.beeDatas.size(), 1u);
        EXPECT_EQ(root.beeDatas.equipedBeeId(0), root.beeDatas.beeDatas[0].autoGeneratedId);
        EXPECT_FALSE(root.houseDatas.houses.empty());
        EXPECT_FALSE(root.potDatas.unlockedPots.empty());
        EXPECT_EQ(root.ruradPhotoStorage.photoSlots.size(), 90u);
        EXPECT_EQ(root.redeemRewardData.rowDatas.size(), GameInformation::Instance()->redeemRewardInfo.rowInfos.size());
        EXPECT_FALSE(root.redeemRewardData.rowDatas.empty());
        EXPECT_TRUE(DataManager::Save());  // and it saves again
    }
}

// Id counters at the end of the int range hand out the smallest free positive id, never a negative
// or a repeated one.
TEST(SaveProblems, IdCountersNeverWrapPastTheLargestInt) {
    TempFolder folder;
    StateTestGame game(folder.path());
    DataManager& root = DataManager::Instance();
    BeeDatas& bees = root.beeDatas;
    bees.autoGeneratedIdOfBeeData = INT_MAX - 1;
    const int last = bees.AddBee(BeeData{}).autoGeneratedId;
    const int wrapped = bees.AddBee(BeeData{}).autoGeneratedId;
    const int next = bees.AddBee(BeeData{}).autoGeneratedId;
    EXPECT_EQ(last, INT_MAX);
    EXPECT_GT(wrapped, 0);
    EXPECT_GT(next, 0);
    std::set<int> ids;
    for (const BeeData& bee : bees.beeDatas) EXPECT_TRUE(ids.insert(bee.autoGeneratedId).second) << bee.autoGeneratedId;

    bees.autoGeneratedIdOfBeeData = -7;  // a damaged counter: still no repeat
    EXPECT_TRUE(ids.insert(bees.AddBee(BeeData{}).autoGeneratedId).second);
    EXPECT_GT(*ids.begin(), 0);

    FashionHatDatas& hats = *root.fashionHatDatas;
    hats.autoGeneratedId = INT_MAX;
    std::set<int> hatIds;
    for (const FashionHatData& hat : *hats.fashionHatDatas) hatIds.insert(hat.autoGeneratedId);
    for (int i = 0; i < 3; ++i) {
        const int id = hats.AddNewFashionHat(FashionHatData{}).autoGeneratedId;
        EXPECT_GT(id, 0);
        EXPECT_TRUE(hatIds.insert(id).second) << id;
    }
}
