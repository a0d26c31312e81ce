#include "state/data_manager.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "album/photo_storage_state.h"
#include "album/sticker_state.h"
#include "bees/bee_state.h"
#include "events/daily_gift_state.h"
#include "events/mission_state.h"
#include "events/redeem_state.h"
#include "fashion/fashion_state.h"
#include "minigames/minigame_state.h"
#include "oaks/acorn_state.h"
#include "plants/plant_state.h"
#include "rurad/garbage_state.h"
#include "platform/services/clocks.h"
#include "platform/services/file_system.h"
#include "platform/services/localization.h"
#include "platform/stopwatch.h"
#include "plants/plant_growth_rules.h"
#include "state/game_information.h"
#include "state/json_reader.h"
#include "state/json_writer.h"
#include "state/save_game_simple_encoder.h"

namespace mossle {

struct DataManager::Records {
    HouseDatas houseDatas;
    PotDatas potDatas;
    PlantData plantData;
    WaterData waterData;
    BeeDatas beeDatas;
    AcornStoreData acornStoreData;
    DailyGiftData dailyGiftData;
    std::optional<MiniGameData> miniGameData = MiniGameData{};
    RuradPhotoStorage ruradPhotoStorage;
    std::vector<StickerData> stickerDatas;
    RedeemRewardData redeemRewardData;
    std::vector<GarbageData> garbageDatas;
    std::optional<FashionPotDatas> fashionPotDatas;
    std::optional<FashionHatDatas> fashionHatDatas;
    std::optional<FashionSkinDatas> fashionSkinDatas;
    std::optional<FashionTailDatas> fashionTailDatas;
    std::optional<MissionData> missionData = MissionData{};
};

DataManager::DataManager()
    : records_(std::make_unique<Records>()),
      houseDatas(records_->houseDatas),
      potDatas(records_->potDatas),
      plantData(records_->plantData),
      waterData(records_->waterData),
      beeDatas(records_->beeDatas),
      acornStoreData(records_->acornStoreData),
      dailyGiftData(records_->dailyGiftData),
      miniGameData(records_->miniGameData),
      ruradPhotoStorage(records_->ruradPhotoStorage),
      stickerDatas(records_->stickerDatas),
      redeemRewardData(records_->redeemRewardData),
      garbageDatas(records_->garbageDatas),
      fashionPotDatas(records_->fashionPotDatas),
      fashionHatDatas(records_->fashionHatDatas),
      fashionSkinDatas(records_->fashionSkinDatas),
      fashionTailDatas(records_->fashionTailDatas),
      missionData(records_->missionData) {}

DataManager::~DataManager() = default;

int DataManager::MaxHeart() const { return plantData.MaxHeart(potDatas.curremtPotId); }
bool DataManager::canWatering() const { return plantData.canWatering(potDatas.curremtPotId); }

namespace {

Engine& CurrentEngine() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("DataManager used with no game running");
    return *engine;
}

DataManagerHost& Host() { return DataManagerHost::Of(CurrentEngine()); }

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7f", s);
    return buf;
}

DateTime Now() { return CurrentEngine().Get<DeviceClock>().Now(); }

// Zez's tracks in the content (none when the game runs without its configuration).
int ZezTrackCount() {
    const GameInformation* content = GameInformation::Instance();
    return content ? static_cast<int>(content->soundCollection.zezBGMusics.size()) : 0;
}

// Moves an unreadable file out of the way so that nothing ever writes over it.
void KeepAside(FileSystem& fs, Logger& log, const std::string& path) {
    DateTime now = Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    std::string error;
    if (auto aside = mossle::KeepAside(fs, path, stamp, &error)) log.Error("Kept the unreadable file as " + *aside);
    else log.Error("Could not keep the unreadable file aside: " + error);
}

bool Denied(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM; }

// Reads one save file into a root; on failure logs "Error loading file:" with the reason. `denied` is
// set when the file could not be opened for lack of rights: it was not read, so it is not broken.
std::unique_ptr<DataManager> TryLoadFile(FileSystem& fs, Logger& log, const std::string& path, bool* denied = nullptr) {
    std::string error;
    int errorNumber = 0;
    try {
        auto bytes = fs.ReadAll(path, &error, &errorNumber);
        if (!bytes) {
            if (denied) *denied = Denied(errorNumber);
            throw std::runtime_error(error);
        }
        return DataManager::LoadSaveBytes(*bytes, DataManager::encodePassword());
    } catch (const std::exception& e) {
        log.Error(std::string("Error loading file: ") + e.what());
        return nullptr;
    }
}

// A folder where the temporary file or the backup goes would fail every save: it is kept aside, as a
// folder in the save's own place is.
void KeepFolderAside(FileSystem& fs, Logger& log, const std::string& path) {
    if (!fs.IsFolder(path)) return;
    log.Error("A folder stands where a save file goes: " + path);
    KeepAside(fs, log, path);
}

}  // namespace

// --- host ---

DataManagerHost::DataManagerHost(Engine& engine)
    : encodePassword(SaveGameSimpleEncoder::EncodePassword()),
      queue([this, log = &engine.log()](bool ok, const std::string& error, double seconds) {
          if (!ok) log->Error(error);
          lastSaveOk = ok;
          log->Debug("Save time = " + Seconds(seconds));
      }) {}

DataManagerHost& DataManagerHost::Of(Engine& engine) {
    if (auto* host = engine.TryGet<DataManagerHost>()) return *host;
    return engine.Add<DataManagerHost>(engine);
}

// --- the root ---

DataManager& DataManager::Instance() {
    auto& host = Host();
    if (!host.root) Init();
    return *host.root;
}

bool DataManager::HasInstance() {
    Engine* engine = Engine::Current();
    if (!engine) return false;
    auto* host = engine->TryGet<DataManagerHost>();
    return host && host->root;
}

bool& DataManager::isPlayingMiniGame() { return Host().isPlayingMiniGame; }
const std::string& DataManager::encodePassword() { return Host().encodePassword; }

std::string DataManager::GetApplicationPersistentPath() { return CurrentEngine().Get<FileSystem>().PersistentDataPath(); }
std::string DataManager::SaveFilePath() { return GetApplicationPersistentPath() + "/" + kSaveFileName; }
std::string DataManager::TempFilePath() { return GetApplicationPersistentPath() + "/" + kTempFileName; }
std::string DataManager::BackupFilePath() { return GetApplicationPersistentPath() + "/" + kBackupFileName; }

void DataManager::Init() {
    auto& host = Host();
    if (host.initStarted) return;
    host.initStarted = true;
    Engine& engine = CurrentEngine();

    Load();
    DataManager& root = *host.root;
    if (auto* localization = engine.TryGet<Localization>()) root.currentLanguageCode = localization->CurrentLanguageCode();
    root.RepairAfterLoad();
}

void DataManager::RepairAfterLoad() {
    if (!missionData) missionData.emplace();
    if (!fashionPotDatas) fashionPotDatas.emplace().Init();
    if (!fashionHatDatas) fashionHatDatas.emplace().Init();
    if (!fashionSkinDatas) fashionSkinDatas.emplace().Init();
    if (!fashionTailDatas) fashionTailDatas.emplace().Init();
    if (!fashionPotDatas->fashionPotDatas || fashionPotDatas->fashionPotDatas->empty()) fashionPotDatas->Init();
    if (!fashionHatDatas->fashionHatDatas || fashionHatDatas->fashionHatDatas->empty()) fashionHatDatas->Init();
    if (!fashionSkinDatas->fashionSkinDatas || fashionSkinDatas->fashionSkinDatas->empty()) fashionSkinDatas->Init();
    if (!fashionTailDatas->fashionTailDatas || fashionTailDatas->fashionTailDatas->empty()) fashionTailDatas->Init();
    // Outdated or absent bees, Zez's volumes, and the summon timers that restart at every start.
    if (!miniGameData) miniGameData.emplace();
    beeDatas.RepairAfterLoad(ZezTrackCount());
    acornStoreData.RepairAfterLoad();
    // Records read as null (or emptied) come back as a new game's: without them no house, pot, photo
    // slot or redeem row could ever be used again.
    if (houseDatas.houses.empty()) houseDatas.Init();
    if (potDatas.unlockedPots.empty()) potDatas.Init();
    ruradPhotoStorage.RepairAfterLoad();
    if (redeemRewardData.rowDatas.empty() && GameInformation::Instance()) redeemRewardData.Init();
    // Every sticker slot of a new game exists (a list read as null or cut short gets its missing ones).
    std::vector<bool> present(kStickerSlots, false);
    for (const StickerData& sticker : stickerDatas)
        if (sticker.slotId >= 0 && sticker.slotId < kStickerSlots) present[static_cast<size_t>(sticker.slotId)] = true;
    for (int slot = 0; slot < kStickerSlots; ++slot) {
        if (present[static_cast<size_t>(slot)]) continue;
        StickerData sticker;
        sticker.slotId = slot;
        stickerDatas.push_back(sticker);
    }
    std::erase_if(plantData.plantCollectedDatas, [](const PlantCollectedData& entry) { return entry.id == 0; });
    // Hearts below 0 (only an edited save holds them) would leave the form drinking without growing.
    if (plantData.heart < 0) plantData.heart = 0;
}

std::string DataManager::GenerateDataJsonString() { return GenerateDataJsonString(Instance()); }

std::string DataManager::GenerateDataJsonString(DataManager& root) {
    std::string text;
    text.reserve(64 * 1024);
    JsonWriter(text).Write(root);
    return text;
}

std::unique_ptr<DataManager> DataManager::Load(const std::string& text) {
    nlohmann::json parsed = nlohmann::json::parse(text);
    auto root = std::make_unique<DataManager>();
    JsonReader::Read(parsed, *root);
    return root;
}

std::unique_ptr<DataManager> DataManager::LoadSaveBytes(std::string_view bytes, std::string_view key) {
    return Load(SaveGameSimpleEncoder::EncryptDecryptBytes(bytes, key));
}

namespace {

// The text a save could not use: the message for the log and the cause for the player.
struct UnsaveableText : std::runtime_error {
    UnsaveableText(SaveProblem problem, const std::string& message) : std::runtime_error(message), problem(problem) {}
    SaveProblem problem;
};

// Builds the save text now and queues it; false (logged and reported) when it cannot be written.
bool QueueSave() {
    Engine& engine = CurrentEngine();
    auto& host = Host();
    Stopwatch stopwatch;
    std::string scrambled;
    FileSystem* fs = nullptr;
    std::string path, tmp, backup;
    if (host.reloadAsked) {
        // The file already holds the garden about to be loaded; the root in memory is the one it replaced.
        engine.log().Info("Save skipped: a garden brought in is loaded at the next main scene");
        return true;
    }
    try {
        if (!host.savesRefused.empty()) throw UnsaveableText(SaveProblem::SaveUnreadable, host.savesRefused);
        fs = &engine.Get<FileSystem>();
        path = DataManager::SaveFilePath();
        tmp = DataManager::TempFilePath();
        backup = DataManager::BackupFilePath();
        std::string text;
        try {
            text = DataManager::GenerateDataJsonString();
        } catch (const std::exception& e) {
            throw UnsaveableText(SaveProblem::NotSaveable, e.what());
        }
        // The next start reads at most this much: a longer text would cost both files.
        if (text.size() > FileSystem::kMaxReadBytes)
            throw UnsaveableText(SaveProblem::TooLarge, "the save text is " + std::to_string(text.size()) +
                                                            " bytes, more than a start reads back; the last save is kept");
        scrambled = SaveGameSimpleEncoder::EncryptDecryptBytes(text, host.encodePassword);
    } catch (const UnsaveableText& e) {
        engine.log().Error(e.what());
        engine.log().Debug("Save time = " + Seconds(stopwatch.ElapsedSeconds()));
        host.problems.Report(e.problem, e.what());
        host.lastSaveOk = false;
        return false;
    } catch (const std::exception& e) {
        engine.log().Error(e.what());
        engine.log().Debug("Save time = " + Seconds(stopwatch.ElapsedSeconds()));
        host.problems.Report(SaveProblem::DiskError, e.what());
        host.lastSaveOk = false;
        return false;
    }
    host.queue.Submit(
        std::move(scrambled),
        [fs, path, tmp, backup, problems = &host.problems](const std::string& bytes, std::string& error) {
            int errorNumber = 0;
            if (fs->AtomicReplace(path, tmp, bytes, backup, &error, &errorNumber)) return true;
            problems->Report(SaveProblemFromErrno(errorNumber), error);
            return false;
        },
        stopwatch);
    return true;
}

}  // namespace

bool DataManager::Save() { return QueueSave() && WaitForSaves(); }

void DataManager::SaveInBackground() { QueueSave(); }

bool DataManager::WaitForSaves() {
    Engine* engine = Engine::Current();
    auto* host = engine ? engine->TryGet<DataManagerHost>() : nullptr;
    return host ? host->queue.WaitIdle() : true;
}

bool DataManager::LastSaveSucceeded() {
    Engine* engine = Engine::Current();
    auto* host = engine ? engine->TryGet<DataManagerHost>() : nullptr;
    if (!host) return true;
    host->queue.WaitIdle();
    return host->lastSaveOk;
}

void DataManager::ResetToDefault() {
    auto& host = Host();
    host.root = std::make_unique<DataManager>();
    DataManager& root = *host.root;
    root.initTime = Now();
    root.plantData.Init();
    root.potDatas.Init();
    root.houseDatas.Init();
    root.beeDatas.Init(ZezTrackCount());
    root.acornStoreData.Init();
    root.ruradPhotoStorage.Init();
    root.redeemRewardData.Init();
    root.fashionPotDatas.emplace().Init();
    root.fashionHatDatas.emplace().Init();
    root.fashionSkinDatas.emplace().Init();
    root.fashionTailDatas.emplace().Init();
    for (int slot = 0; slot < kStickerSlots; ++slot) {
        StickerData sticker;
        sticker.slotId = slot;
        root.stickerDatas.push_back(sticker);
    }
    Save();
}

void DataManager::ReloadAtNextScene() {
    auto& host = Host();
    host.queue.WaitIdle();
    host.reloadAsked = true;
}

void DataManager::ReloadIfAsked() {
    Engine* engine = Engine::Current();
    auto* host = engine ? engine->TryGet<DataManagerHost>() : nullptr;
    if (!host || !host->reloadAsked) return;
    host->reloadAsked = false;
    host->root.reset();
    host->initStarted = false;
    Init();
}

void DataManager::Load() {
    Engine& engine = CurrentEngine();
    auto& host = Host();
    Logger& log = engine.log();
    if (host.root) {
        log.Info("Already loaded");
        return;
    }
    Stopwatch stopwatch;
    FileSystem& fs = engine.Get<FileSystem>();
    const std::string path = SaveFilePath();
    const std::string backup = BackupFilePath();

    KeepFolderAside(fs, log, TempFilePath());
    KeepFolderAside(fs, log, backup);
    std::unique_ptr<DataManager> loaded;
    bool denied = false;
    if (fs.Exists(path)) {
        loaded = TryLoadFile(fs, log, path, &denied);
        if (!loaded && !denied) KeepAside(fs, log, path);
    }
    if (!loaded && !denied && fs.Exists(backup)) {
        loaded = TryLoadFile(fs, log, backup, &denied);
        if (loaded) log.Info("Loaded the backup save " + backup);
        else if (!denied) KeepAside(fs, log, backup);
    }
    if (denied) {
        // Not broken, only out of reach: the player's progress may be in it. The game runs on a new
        // state in memory and writes nothing over the file.
        host.savesRefused = "the save file cannot be read for lack of rights; nothing is written over it";
        log.Error("Save refused: " + host.savesRefused);
        host.problems.Report(SaveProblem::SaveUnreadable, host.savesRefused);
        ResetToDefault();
        loaded = std::move(host.root);
    } else if (!loaded) {
        // First start, or nothing readable: the default state, saved and read back as every start reads it.
        ResetToDefault();
        loaded = TryLoadFile(fs, log, path);
        if (!loaded) {
            if (fs.Exists(path)) KeepAside(fs, log, path);
            ResetToDefault();
        }
    }
    if (loaded) host.root = std::move(loaded);
    log.Debug("Load time = " + Seconds(stopwatch.ElapsedSeconds()));
}

// --- paying and rewarding ---

bool DataManager::CanBuyWithPrice(int price, ItemType currency) const {
    switch (currency) {
        case ItemType::GoldFish: return goldFish >= price;
        case ItemType::Bean: return bean >= price;
        default: return false;
    }
}

namespace {
// Sums that stay inside int: counts that grow without a cap stop at the largest int instead of wrapping.
int SaturatingAdd(int a, int64_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void DataManager::ConsumeItem(int price, ItemType currency) {
    switch (currency) {
        case ItemType::Ticket: ticket = SaturatingAdd(ticket, -static_cast<int64_t>(price)); break;
        case ItemType::GoldFish: goldFish = SaturatingAdd(goldFish, -static_cast<int64_t>(price)); break;
        case ItemType::Bean: bean = SaturatingAdd(bean, -static_cast<int64_t>(price)); break;
        default: break;
    }
}

int WaterFor1Heart(const DataManager& state, const WaterInfo& waterInfo) {
    int bonus = 0;
    if (state.fashionPotDatas && state.fashionHatDatas && state.fashionSkinDatas && state.fashionTailDatas)
        bonus = OutfitHeartBonus(*state.fashionPotDatas, *state.fashionHatDatas, *state.fashionSkinDatas,
                                 *state.fashionTailDatas);
    return WaterFor1Heart(waterInfo.numberOfWaterFor1Heart, bonus);
}

void DataManager::AddItem(ItemType itemType, int quantity) {
    switch (itemType) {
        case ItemType::Bean: bean = std::min(SaturatingAdd(bean, quantity), kCurrencyCap); break;
        case ItemType::GoldFish: goldFish = std::min(SaturatingAdd(goldFish, quantity), kCurrencyCap); break;
        case ItemType::Ticket: ticket = SaturatingAdd(ticket, quantity); break;
        case ItemType::Water: waterData.water = SaturatingAdd(waterData.water, quantity); break;
        case ItemType::Heart: {
            // A heart is worth as many waterings here as when poured: the outfit lowers the count.
            const GameInformation* content = GameInformation::Instance();
            int waterFor1Heart = WaterFor1Heart(*this, content ? content->waterInfo : WaterInfo{});
            plantData.heart += static_cast<float>(quantity) * HeartsPerWater(waterFor1Heart);
            break;
        }
        default: break;
    }
}

// The first empty slot takes the sticker, whether it was never filled or emptied by a delete or a
// redeem: otherwise a book whose slots were all used once would take no sticker ever again.
void DataManager::AddSticker(int id) {
    for (StickerData& slot : stickerDatas) {
        if (!slot.holdsSticker()) {
            slot.stickerId = id;
            return;
        }
    }
}

bool DataManager::HasFreeStickerSlot() const {
    for (const StickerData& slot : stickerDatas)
        if (!slot.holdsSticker()) return true;
    return false;
}

}  // namespace mossle
