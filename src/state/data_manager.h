#pragma once
// DataManager: the single root of everything the game remembers between runs, and its save file.
//
// Rules: one root per game, reached through DataManager::Instance(), which loads (or builds) and repairs
// it on first use; it hangs off the current Engine, so each test builds a fresh game. Features read and
// change the root in memory on the main thread; only the life cycle writes it to disk. Every save builds
// the whole text on the calling thread (a consistent snapshot) and hands it to one save queue whose
// worker replaces the file durably: temporary file, fsync, the current save kept as "PlayerInfo.bak",
// rename, fsync of the folder. A text the loader would refuse (past the read limit, or not finite) is
// never written: the last readable files stay. Loading tries the save, then the backup; a file that was
// read and found broken (and a folder standing where a save file goes) is kept aside under a
// timestamped name, and the game starts from the default state only when neither loads. A save file
// the game may not read is left where it is and no save is written over it for the whole game. Every
// failed save is reported by cause to the host's SaveProblems, for the player's notice. The engine must
// hold a FileSystem and a DeviceClock; a Localization is used when present.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"
#include "platform/engine.h"
#include "state/save_problems.h"
#include "state/save_queue.h"
#include "records/cat_name.h"
#include "records/shared_records.h"

namespace mossle {

// The feature records the root holds: a file that reads one includes its header (plants/plant_state.h
// for the plant, the pots, the houses and the water), so an edit of a record rebuilds only its users.
struct HouseDatas;
struct PotDatas;
struct PlantData;
struct WaterData;
struct WaterInfo;
struct BeeDatas;
struct AcornStoreData;
struct DailyGiftData;
struct MiniGameData;
struct RuradPhotoStorage;
struct StickerData;
struct RedeemRewardData;
struct GarbageData;
struct FashionPotDatas;
struct FashionHatDatas;
struct FashionSkinDatas;
struct FashionTailDatas;
struct MissionData;

class DataManager {
    // The feature records live in one block the root owns (data_manager.cpp); the fields below are
    // names for its parts, so the save file and every reader keep the same keys and shapes.
    struct Records;
    std::unique_ptr<Records> records_;

public:
    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    std::optional<std::string> currentLanguageCode;
    DateTime initTime;
    DateTime today;
    bool didFinishTutorial = false;
    bool didShowTutorialDragUpPlantToRemove = false;
    bool didShowRateDialog = false;
    bool didRefuseUpdate = false;
    bool isHatDisabled = false;
    std::string catName = std::string(kDefaultCatName);
    int bean = 0;
    int goldFish = 0;
    int ticket = 0;
    HouseDatas& houseDatas;
    PotDatas& potDatas;
    PlantData& plantData;
    WaterData& waterData;
    BeeDatas& beeDatas;
    AcornStoreData& acornStoreData;
    DailyGiftData& dailyGiftData;
    std::optional<MiniGameData>& miniGameData;  // a record from the start
    RuradPhotoStorage& ruradPhotoStorage;
    std::vector<StickerData>& stickerDatas;
    RedeemRewardData& redeemRewardData;
    std::vector<GarbageData>& garbageDatas;
    // Null in a new record; built by ResetToDefault and repaired by Init.
    std::optional<FashionPotDatas>& fashionPotDatas;
    std::optional<FashionHatDatas>& fashionHatDatas;
    std::optional<FashionSkinDatas>& fashionSkinDatas;
    std::optional<FashionTailDatas>& fashionTailDatas;
    std::optional<MissionData>& missionData;  // a record from the start
    int numberOfRandomOakFree = 0;
    int numberOfRandomOakByVideo = 0;
    DateTime lastWatchVideoForRandomOakTime;
    bool isNotificationEnabled = true;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
    float musicBeeAutoVolume = 1.0f;
    std::vector<int> androidLocalNotificationIds;

    template <class V>
    void Visit(V& v) {
        v("currentLanguageCode", currentLanguageCode);
        v("initTime", initTime);
        v("today", today);
        v("didFinishTutorial", didFinishTutorial);
        v("didShowTutorialDragUpPlantToRemove", didShowTutorialDragUpPlantToRemove);
        v("didShowRateDialog", didShowRateDialog);
        v("didRefuseUpdate", didRefuseUpdate);
        v("isHatDisabled", isHatDisabled);
        v("catName", catName);
        v("bean", bean);
        v("goldFish", goldFish);
        v("ticket", ticket);
        v("houseDatas", houseDatas);
        v("potDatas", potDatas);
        v("plantData", plantData);
        v("waterData", waterData);
        v("beeDatas", beeDatas);
        v("acornStoreData", acornStoreData);
        v("dailyGiftData", dailyGiftData);
        v("miniGameData", miniGameData);
        v("ruradPhotoStorage", ruradPhotoStorage);
        v("stickerDatas", stickerDatas);
        v("redeemRewardData", redeemRewardData);
        v("garbageDatas", garbageDatas);
        v("fashionPotDatas", fashionPotDatas);
        v("fashionHatDatas", fashionHatDatas);
        v("fashionSkinDatas", fashionSkinDatas);
        v("fashionTailDatas", fashionTailDatas);
        v("missionData", missionData);
        v("numberOfRandomOakFree", numberOfRandomOakFree);
        v("numberOfRandomOakByVideo", numberOfRandomOakByVideo);
        v("lastWatchVideoForRandomOakTime", lastWatchVideoForRandomOakTime);
        v("isNotificationEnabled", isNotificationEnabled);
        v("soundVolume", soundVolume);
        v("musicVolume", musicVolume);
        v("musicBeeAutoVolume", musicBeeAutoVolume);
        v("androidLocalNotificationIds", androidLocalNotificationIds);
    }

    static constexpr int kCurrencyCap = 99999;
    static constexpr int kStickerSlots = 90;

    // --- the root ---
    static DataManager& Instance();
    static bool HasInstance();  // true once a root is installed (never loads)
    // Loads or creates the root and repairs it; runs once per game, from the first Instance().
    static void Init();
    // Writes the current root and waits until it is on disk; false (logged) when the text could not be
    // built or the write failed.
    static bool Save();
    // Takes the snapshot now and lets the save queue's worker write it; returns at once.
    static void SaveInBackground();
    // Waits for every queued save; true when the last write succeeded.
    static bool WaitForSaves();
    // Waits for every queued save; true when the last save asked for (built and written) succeeded.
    static bool LastSaveSucceeded();
    static void ResetToDefault();
    // The save file was replaced (an imported garden): the root is loaded again from it, as a new start
    // loads it, when the main scene is next built, once every screen of the old one is gone (their
    // routines may hold the old root). Until then no save is written, so none puts the old root back.
    static void ReloadAtNextScene();
    // Runs that reload when one was asked for (the main scene's builder calls it first).
    static void ReloadIfAsked();
    static std::string GenerateDataJsonString();
    static std::string GenerateDataJsonString(DataManager& root);  // of a root that is not installed
    // Parses plain JSON text into a new root without installing it. Throws SaveFormatError (or the
    // parser's error) when the text is not a usable root.
    static std::unique_ptr<DataManager> Load(const std::string& text);
    // The file's bytes to a root: unscramble with the key, parse, map. Throws like Load(text).
    static std::unique_ptr<DataManager> LoadSaveBytes(std::string_view bytes, std::string_view key);
    static std::string GetApplicationPersistentPath();
    static std::string SaveFilePath();    // ".../PlayerInfo.dat"
    static std::string TempFilePath();    // ".../PlayerInfo.tmp"
    static std::string BackupFilePath();  // ".../PlayerInfo.bak"
    static constexpr const char* kSaveFileName = "PlayerInfo.dat";
    static constexpr const char* kTempFileName = "PlayerInfo.tmp";
    static constexpr const char* kBackupFileName = "PlayerInfo.bak";
    // True while one of the mini-game popups is open; not saved.
    static bool& isPlayingMiniGame();
    // The scrambling key in use (the setting's value; see save_game_simple_encoder.h).
    static const std::string& encodePassword();

    // --- paying and rewarding ---
    bool CanBuyWithPrice(int price, ItemType currency) const;
    // The plant's rules that depend on the water pot in use, which the state root holds beside it.
    int MaxHeart() const;
    bool canWatering() const;
    void ConsumeItem(int price, ItemType currency);
    void AddItem(const ItemData& itemData) { AddItem(itemData.type, itemData.quantity); }
    void AddItem(ItemType itemType, int quantity);
    // Puts the sticker into the first empty slot of the book (never filled, deleted or redeemed); a full
    // book takes none.
    void AddSticker(int id);
    bool HasFreeStickerSlot() const;

private:
    static void Load();
    // The repairs every start applies to what was loaded (absent records, outdated bees, timers).
    void RepairAfterLoad();
};

// Waterings one heart takes with the outfit the state says is worn (no bonus while its records are
// missing): the plant's WaterFor1Heart with the outfit's heart bonus.
int WaterFor1Heart(const DataManager& state, const WaterInfo& waterInfo);

// The class-wide part of DataManager for one game: the root, the flags, the key and the save queue.
class DataManagerHost : public EngineService {
public:
    explicit DataManagerHost(Engine& engine);
    static DataManagerHost& Of(Engine& engine);

    std::unique_ptr<DataManager> root;
    bool initStarted = false;
    bool reloadAsked = false;  // the save file holds a garden to load at the next main scene
    bool isPlayingMiniGame = false;
    std::string encodePassword;
    // Set when the save file may not be read: nothing is written over it in this game.
    std::string savesRefused;
    std::atomic<bool> lastSaveOk{true};
    SaveProblems problems;  // before the queue, whose worker reports to it
    SaveQueue queue;
};

}  // namespace mossle
