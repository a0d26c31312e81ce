/*
 * Takes the save game through its life in temporary folders: first start, restart, damaged files,
 * backup and repair, followed by the rules for items, hearts and stickers on the loaded state. A
 * StateTestGame stands for one run of the game on a folder, and the restart tests open a second
 * one on the same folder after the first has ended. The first DataManager::Instance() call of a
 * run does the loading, so a test that plants a file must write it before that call. Saved files
 * are examined by decoding them back to JSON text.
 */
#include <gtest/gtest.h>

#include "album/sticker_state.h"
#include "bees/bee_state.h"
#include "events/mission_state.h"
#include "fashion/fashion_state.h"
#include "harness/state_test_game.h"
#include "minigames/minigame_state.h"
#include "plants/plant_state.h"
#include "state/data_manager.h"
#include "state/json_reader.h"
#include "state/save_game_simple_encoder.h"

using namespace mossle;
using ordered_json = nlohmann::ordered_json;

namespace {

// The same call encodes and decodes: applied twice with one password it gives back the text, which
// is why PutSave below uses it for the other direction.
std::string Decode(const std::string& fileBytes) {
    return SaveGameSimpleEncoder::EncryptDecryptBytes(fileBytes, kDefaultEncodePassword);
}

// ASSERT_TRUE needs a function that returns void. A failed write ends this helper only, and the
// calling test carries on with the failure recorded.
void PutSave(StateTestGame& game, const std::string& json, const std::string& name = "PlayerInfo.dat") {
    ASSERT_TRUE(game.files().WriteAll(game.files().PersistentDataPath() + "/" + name,
                                      SaveGameSimpleEncoder::EncryptDecryptBytes(json, kDefaultEncodePassword)));
}

// The plain text of a default save, made by a first start in a folder of its own.
std::string DefaultSaveText() {
    // Declared before the game, because locals are destroyed in reverse order and the game has to
    // end while its folder still exists.
    TempFolder folder;
    StateTestGame game(folder.path());
    // Called for its effect: this first access finds no save and writes the default one that the
    // next line reads.
    DataManager::Instance();
    return Decode(game.Read("PlayerInfo.dat"));
}

}  // namespace

TEST(DataManager, FirstStartSavesTheNewStateAndReadsItBack) {
    TempFolder folder;
    StateTestGame game(folder.path());
    DataManager& root = DataManager::Instance();

    // ordered_json keeps the keys as they stand in the file. The plain json type would sort them
    // and hide a change of order.
    ordered_json file = ordered_json::parse(Decode(game.Read("PlayerInfo.dat")));
    std::vector<std::string> keys;
    for (auto& [key, value] : file.items()) keys.push_back(key);
    // Both the set of keys and their order are compared, so a saved field that is added, removed
    // or moved has to be changed here too.
    const std::vector<std::string> expected = {
        "currentLanguageCode", "initTime", "today", "didFinishTutorial", "didShowTutorialDragUpPlantToRemove",
        "didShowRateDialog", "didRefuseUpdate", "isHatDisabled", "catName", "bean", "goldFish", "ticket",
        "houseDatas", "potDatas", "plantData", "waterData", "beeDatas", "acornStoreData", "dailyGiftData",
        "miniGameData", "ruradPhotoStorage", "stickerDatas", "redeemRewardData", "garbageDatas", "fashionPotDatas",
        "fashionHatDatas", "fashionSkinDatas", "fashionTailDatas", "missionData", "numberOfRandomOakFree",
        "numberOfRandomOakByVideo", "lastWatchVideoForRandomOakTime", "isNotificationEnabled", "soundVolume",
        "musicVolume", "musicBeeAutoVolume", "androidLocalNotificationIds"};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(file["currentLanguageCode"].is_null());  // the language is set after loading, not saved yet
    EXPECT_EQ(file["initTime"], "12/23/2026 04:15:00");
    EXPECT_EQ(file["today"], "01/01/0001 00:00:00");
    EXPECT_EQ(file["catName"], "Rurad");
    EXPECT_FALSE(file["fashionPotDatas"].is_null());
    EXPECT_EQ(file["beeDatas"]["zezMusicVolumes"], ordered_json::parse("[1.0,1.0]"));
    const std::string text = Decode(game.Read("PlayerInfo.dat"));
    // Checked in the raw text, because after parsing 1 and 1.0 compare as equal and the difference
    // in writing would go unseen.
    EXPECT_NE(text.find("\"soundVolume\":1.0,\"musicVolume\":1.0,\"musicBeeAutoVolume\":1.0,"), std::string::npos);

    // What is installed came from the file: the quarter second of the clock is gone.
    EXPECT_EQ(root.initTime, StateTestNow().WithoutFraction());
    EXPECT_EQ(root.currentLanguageCode, "fr");
    ASSERT_EQ(root.stickerDatas.size(), 90u);
    // In a new book each slot id equals its position, 0 to 89. kNeverFilled marks an untouched
    // slot, while one that was emptied later holds kRemoved.
    for (int i = 0; i < 90; ++i) {
        EXPECT_EQ(root.stickerDatas[i].slotId, i);
        EXPECT_EQ(root.stickerDatas[i].stickerId, StickerData::kNeverFilled);
    }
    EXPECT_FALSE(game.engine.log().Contains("Error loading file:"));
    // Timings are for whoever reads the log file, not faults.
    EXPECT_TRUE(game.engine.log().Contains("[debug] Load time = "));
    EXPECT_TRUE(game.engine.log().Contains("[debug] Save time = "));
}

TEST(DataManager, ASecondStartLoadsWhatTheFirstSaved) {
    TempFolder folder;
    {
        // The block ends the first run before the second opens the folder, so the values can reach
        // the second run only through the file.
        StateTestGame game(folder.path());
        DataManager::Instance().bean = 321;
        // The escaped bytes form a single four-byte UTF-8 character, so the name also takes text
        // beyond ASCII through saving and loading.
        DataManager::Instance().catName = "Mochi \xf0\x9f\x90\xb1";
        DataManager::Save();
    }
    StateTestGame game(folder.path());
    EXPECT_EQ(DataManager::Instance().bean, 321);
    EXPECT_EQ(DataManager::Instance().catName, "Mochi \xf0\x9f\x90\xb1");
    EXPECT_EQ(DataManager::Instance().initTime, StateTestNow().WithoutFraction());
}

TEST(DataManager, UnreadableSavesAreKeptAsideAndTheGameStartsFresh) {
    const std::string good = DefaultSaveText();
    // Four ways for a load to fail: bytes that decode to noise, JSON cut off halfway, valid JSON
    // with text where a number belongs, and no bytes at all.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"other key", SaveGameSimpleEncoder::EncryptDecryptBytes(good, "AnotherKey12")},
        {"truncated", SaveGameSimpleEncoder::EncryptDecryptBytes(good.substr(0, good.size() / 2), kDefaultEncodePassword)},
        {"wrong kind", SaveGameSimpleEncoder::EncryptDecryptBytes(R"({"bean":"lots"})", kDefaultEncodePassword)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        StateTestGame game(folder.path());
        // Written before Instance() is first called in this run, since that call is what reads the
        // file.
        ASSERT_TRUE(game.files().WriteAll(folder.path() + "/PlayerInfo.dat", c.bytes));
        DataManager& root = DataManager::Instance();
        EXPECT_EQ(root.bean, 0);
        EXPECT_EQ(root.stickerDatas.size(), 90u);
        EXPECT_TRUE(game.engine.log().Contains("Error loading file:"));
        // The rejected bytes must survive unchanged, under a name that carries the time of the
        // test clock, 2026-12-23 04:15:00. Otherwise the new default save would destroy the
        // player's only copy.
        EXPECT_EQ(game.Read("PlayerInfo.dat.unreadable-20261223-041500"), c.bytes);
        // The new default save is whole and readable.
        EXPECT_NO_THROW(DataManager::LoadSaveBytes(game.Read("PlayerInfo.dat"), kDefaultEncodePassword));
    }
}

TEST(DataManager, AnUnreadableSaveFallsBackOnTheBackup) {
    TempFolder folder;
    {
        StateTestGame game(folder.path());
        // Each save keeps the file before it as the backup. The start writes bean 0, the first
        // Save leaves 10 in the file and 0 in the backup, and the second leaves 20 in the file and
        // 10 in the backup.
        DataManager::Instance().bean = 10;
        DataManager::Save();  // the first start's save becomes the backup
        DataManager::Instance().bean = 20;
        DataManager::Save();  // bean 10 is now the backup
    }
    {
        StateTestGame game(folder.path());
        ASSERT_TRUE(game.files().WriteAll(folder.path() + "/PlayerInfo.dat", "garbage"));
        // It is 10 and not 20, because the backup is one save behind the file that was lost.
        EXPECT_EQ(DataManager::Instance().bean, 10);
        EXPECT_EQ(game.Read("PlayerInfo.dat.unreadable-20261223-041500"), "garbage");
        EXPECT_FALSE(game.files().Exists(folder.path() + "/PlayerInfo.dat"));  // nothing written over it yet
    }
}

TEST(DataManager, OldOrOddFilesAreRepairedAtStart) {
    // Begins with a whole default save and damages single parts, leaving valid JSON, so the load
    // has to succeed and repair them instead of setting the file aside.
    ordered_json file = ordered_json::parse(DefaultSaveText());
    file["someFutureKey"] = {{"x", 1}};
    file["missionData"] = nullptr;
    file["miniGameData"] = nullptr;
    file["fashionHatDatas"] = nullptr;
    file["fashionPotDatas"]["fashionPotDatas"] = nullptr;
    file["fashionTailDatas"]["fashionTailDatas"] = ordered_json::array();
    file["beeDatas"]["equipedBeeIds"] = nullptr;
    file["beeDatas"]["zezMusicVolumes"] = ordered_json::array();
    // Of these three entries only the one with id 5 may remain; both with id 0 have to go.
    file["plantData"]["plantCollectedDatas"] = ordered_json::parse(R"([{"id":0},{"id":5},{"id":0}])");
    file.erase("catName");

    TempFolder folder;
    StateTestGame game(folder.path());
    PutSave(game, file.dump());
    DataManager& root = DataManager::Instance();
    EXPECT_FALSE(game.engine.log().Contains("Error loading file:"));
    EXPECT_TRUE(root.missionData.has_value());
    EXPECT_TRUE(root.miniGameData.has_value());
    ASSERT_TRUE(root.fashionHatDatas.has_value());
    EXPECT_EQ(root.fashionHatDatas->currentFashionHat, FashionHatDatas::kNoHat);
    // The null pot list and the empty tail list are repaired alike, each to a single entry,
    // whereas the hat above comes back as none worn.
    EXPECT_EQ(root.fashionPotDatas->items().size(), 1u);
    EXPECT_EQ(root.fashionTailDatas->items().size(), 1u);
    EXPECT_TRUE(root.beeDatas.equipedBeeIds.has_value());
    EXPECT_EQ(root.beeDatas.zezMusicVolumes, (std::vector<float>{1.0f, 1.0f}));
    // The exact clock, quarter second included, shows that this start sets the times itself: a
    // time read from the file would have lost its fraction.
    EXPECT_EQ(root.beeDatas.timeToSummonBee1, StateTestNow());
    EXPECT_EQ(root.beeDatas.timeToSummonBeeWithOak, StateTestNow().AddSeconds(60));
    ASSERT_EQ(root.plantData.plantCollectedDatas.size(), 1u);
    EXPECT_EQ(root.plantData.plantCollectedDatas[0].id, 5);
    EXPECT_EQ(root.catName, "Rurad");

    DataManager::Save();
    std::string saved = Decode(game.Read("PlayerInfo.dat"));
    // The unknown key doesn't stop the load, but it isn't carried along either and is gone after
    // the next save.
    EXPECT_EQ(saved.find("someFutureKey"), std::string::npos);
    EXPECT_EQ(saved, DataManager::GenerateDataJsonString());
}

// Only an edited save holds hearts below 0: the form would drink for ever (1e30 below never comes back),
// so it starts again at 0 and the next watering counts.
TEST(DataManager, HeartsBelowZeroStartTheFormAtZero) {
    for (double heart : {-1e30, -3.5}) {
        SCOPED_TRACE(heart);
        ordered_json file = ordered_json::parse(DefaultSaveText());
        file["plantData"]["heart"] = heart;
        TempFolder folder;
        StateTestGame game(folder.path());
        PutSave(game, file.dump());
        EXPECT_EQ(DataManager::Instance().plantData.heart, 0.0f);
    }
}

TEST(DataManager, CurrenciesCapsAndPrices) {
    TempFolder folder;
    StateTestGame game(folder.path());
    DataManager& root = DataManager::Instance();

    // 99989 + 20 would be 100009, so the sum is cut to 99999. Gold fish have the same cap, but
    // tickets may pass it: 99999 + 5 gives 100004.
    root.bean = 99989;
    root.AddItem(ItemType::Bean, 20);
    EXPECT_EQ(root.bean, 99999);
    root.goldFish = 5;
    root.AddItem(ItemData(ItemType::GoldFish, 200000));
    EXPECT_EQ(root.goldFish, 99999);
    root.ticket = 99999;
    root.AddItem(ItemType::Ticket, 5);
    EXPECT_EQ(root.ticket, 100004);
    root.AddItem(ItemType::Ticket, std::numeric_limits<int>::max());
    EXPECT_EQ(root.ticket, std::numeric_limits<int>::max());  // stops instead of turning negative
    int water = root.waterData.water;
    root.AddItem(ItemType::Water, 500);
    EXPECT_EQ(root.waterData.water, water + 500);
    // Nothing is checked after these two kinds; it is enough that the calls return.
    root.AddItem(ItemType::Star, 5);
    root.AddItem(ItemType::None, 5);

    // At this point there are 99999 beans and 99999 gold fish. A price equal to the balance is
    // accepted and one more is refused. Tickets, water and hearts are refused as currencies even
    // at price 0, however many tickets there are.
    struct Case {
        ItemType currency;
        int price;
        bool canBuy;
    } cases[] = {
        {ItemType::Bean, 99999, true}, {ItemType::Bean, 100000, false}, {ItemType::GoldFish, 99999, true},
        {ItemType::GoldFish, 100000, false}, {ItemType::Ticket, 1, false}, {ItemType::Ticket, 0, false},
        {ItemType::Water, 0, false}, {ItemType::Heart, 0, false},
    };
    for (const Case& c : cases) {
        // Joins kind and price into one number for the trace. The factor is larger than the
        // highest price, 100000, so the two can't run into each other.
        SCOPED_TRACE(static_cast<int>(c.currency) * 1000000 + c.price);
        EXPECT_EQ(root.CanBuyWithPrice(c.price, c.currency), c.canBuy);
    }

    root.ConsumeItem(100, ItemType::Ticket);
    root.ConsumeItem(100000, ItemType::Bean);  // no lower bound: callers check first
    root.ConsumeItem(9, ItemType::GoldFish);
    root.ConsumeItem(9, ItemType::Water);
    EXPECT_EQ(root.ticket, std::numeric_limits<int>::max() - 100);
    // 99999 - 100000 gives -1, which shows that the price was taken without a check.
    EXPECT_EQ(root.bean, -1);
    EXPECT_EQ(root.goldFish, 99990);
}

TEST(DataManager, HeartsCountTheOutfitAsFewerWateringsAndNoHatCountsNothing) {
    TempFolder folder;
    StateTestGame game(folder.path());
    DataManager& root = DataManager::Instance();
    root.fashionPotDatas->CurrentFashionPot()->heartBonus = 3;
    root.fashionSkinDatas->CurrentFashionSkin()->heartBonus = 1;
    root.fashionTailDatas->CurrentFashionTail()->heartBonus = 1;
    ASSERT_EQ(root.fashionHatDatas->CurrentFashionHat(), nullptr);

    root.plantData.heart = 0;
    root.AddItem(ItemType::Heart, 7);  // 30 - (3 + 0 + 1 + 1) waterings a heart
    // The comparison is exact, so the expected value multiplies by the rounded 1/25 instead of
    // dividing 7 by 25, which could differ in the last bit. Seven waterings make about 0.28 of a
    // heart.
    EXPECT_EQ(root.plantData.heart, 7.0f * (1.0f / 25.0f));

    FashionHatData hat;
    hat.heartBonus = 5;
    root.fashionHatDatas->currentFashionHat = root.fashionHatDatas->AddNewFashionHat(hat).autoGeneratedId;
    root.plantData.heart = 0;
    root.AddItem(ItemType::Heart, 1);
    EXPECT_EQ(root.plantData.heart, 1.0f / 20.0f);
}

TEST(DataManager, StickersFillTheFirstEmptySlotUntilTheBookIsFull) {
    TempFolder folder;
    StateTestGame game(folder.path());
    DataManager& root = DataManager::Instance();
    root.stickerDatas[0].stickerId = 3;
    root.stickerDatas[1].stickerId = StickerData::kRemoved;  // a deleted or redeemed slot takes the next one
    root.AddSticker(4);
    EXPECT_EQ(root.stickerDatas[1].stickerId, 4);
    // Slots 0 and 1 are taken by now, so 88 more stickers fill slots 2 to 89 exactly.
    for (int i = 0; i < 88; ++i) root.AddSticker(7);
    EXPECT_EQ(root.stickerDatas[89].stickerId, 7);
    EXPECT_FALSE(root.HasFreeStickerSlot());
    // Comparing the whole state as text shows that a refused sticker changes no other saved field
    // either.
    std::string before = DataManager::GenerateDataJsonString();
    root.AddSticker(9);
    EXPECT_EQ(DataManager::GenerateDataJsonString(), before) << "a full book takes none";
    // A gap in the middle makes the full book usable again, and the next sticker has to land in
    // exactly that slot.
    root.stickerDatas[40].stickerId = StickerData::kRemoved;
    EXPECT_TRUE(root.HasFreeStickerSlot());
    root.AddSticker(9);
    EXPECT_EQ(root.stickerDatas[40].stickerId, 9);
}

TEST(DataManager, TheMiniGameFlagIsPerGameAndNotSaved) {
    TempFolder folder;
    {
        StateTestGame game(folder.path());
        EXPECT_FALSE(DataManager::isPlayingMiniGame());
        // The function returns a reference, so the flag is set through the same call that reads
        // it.
        DataManager::isPlayingMiniGame() = true;
        EXPECT_EQ(DataManager::GenerateDataJsonString().find("isPlayingMiniGame"), std::string::npos);
    }
    // A new run on the same folder, in the same test process: the flag must be false again
    // although the first run left it true.
    StateTestGame game(folder.path());
    EXPECT_FALSE(DataManager::isPlayingMiniGame());
}
