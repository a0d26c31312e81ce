#include "state/data_manager.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/services/clocks.h"
#include "platform/services/file_system.h"
#include "platform/services/localization.h"
#include "platform/stopwatch.h"
#include "state/game_information.h"
#include "state/json_reader.h"
#include "state/json_writer.h"
#include "state/save_game_simple_encoder.h"

namespace mossle {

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

// Reads one save file into a root; on failure logs "Error loading file:" with the reason.
std::unique_ptr<DataManager> TryLoadFile(FileSystem& fs, Logger& log, const std::string& path) {
    std::string error;
    try {
        auto bytes = fs.ReadAll(path, &error);
        if (!bytes) throw std::runtime_error(error);
        return DataManager::LoadSaveBytes(*bytes, DataManager::encodePassword());
    } catch (const std::exception& e) {
        log.Error(std::string("Error loading file: ") + e.what());
        return nullptr;
    }
}

}  // namespace

// --- host ---

DataManagerHost::DataManagerHost(Engine& engine)
    : encodePassword(SaveGameSimpleEncoder::EncodePassword()),
      queue([log = &engine.log()](bool ok, const std::string& error, double seconds) {
          if (!ok) log->Error(error);
          log->Error("Save time = " + Seconds(seconds));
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
std::string DataManager::SaveFilePath() { return GetApplicationPersistentPath() + "/PlayerInfo.dat"; }
std::string DataManager::TempFilePath() { return GetApplicationPersistentPath() + "/PlayerInfo.tmp"; }
std::string DataManager::BackupFilePath() { return GetApplicationPersistentPath() + "/PlayerInfo.bak"; }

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
    std::erase_if(plantData.plantCollectedDatas, [](const PlantCollectedData& entry) { return entry.id == 0; });
}

std::string DataManager::GenerateDataJsonString() {
    DataManager& root = Instance();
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

// Builds the save text now and queues it; false (logged) when the text could not be built.
bool QueueSave() {
    Engine& engine = CurrentEngine();
    auto& host = Host();
    Stopwatch stopwatch;
    std::string scrambled;
    FileSystem* fs = nullptr;
    std::string path, tmp, backup;
    try {
        fs = &engine.Get<FileSystem>();
        path = DataManager::SaveFilePath();
        tmp = DataManager::TempFilePath();
        backup = DataManager::BackupFilePath();
        scrambled = SaveGameSimpleEncoder::EncryptDecryptBytes(DataManager::GenerateDataJsonString(), host.encodePassword);
    } catch (const std::exception& e) {
        engine.log().Error(e.what());
        engine.log().Error("Save time = " + Seconds(stopwatch.ElapsedSeconds()));
        return false;
    }
    host.queue.Submit(
        std::move(scrambled),
        [fs, path, tmp, backup](const std::string& bytes, std::string& error) {
            return fs->AtomicReplace(path, tmp, bytes, backup, &error);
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

    std::unique_ptr<DataManager> loaded;
    if (fs.Exists(path)) {
        loaded = TryLoadFile(fs, log, path);
        if (!loaded) KeepAside(fs, log, path);
    }
    if (!loaded && fs.Exists(backup)) {
        loaded = TryLoadFile(fs, log, backup);
        if (loaded) log.Info("Loaded the backup save " + backup);
        else KeepAside(fs, log, backup);
    }
    if (!loaded) {
        // First start, or nothing readable: the default state, saved and read back as every start reads it.
        ResetToDefault();
        loaded = TryLoadFile(fs, log, path);
        if (!loaded) {
            if (fs.Exists(path)) KeepAside(fs, log, path);
            ResetToDefault();
        }
    }
    if (loaded) host.root = std::move(loaded);
    log.Error("Load time = " + Seconds(stopwatch.ElapsedSeconds()));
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

void DataManager::AddItem(ItemType itemType, int quantity) {
    switch (itemType) {
        case ItemType::Bean: bean = std::min(SaturatingAdd(bean, quantity), kCurrencyCap); break;
        case ItemType::GoldFish: goldFish = std::min(SaturatingAdd(goldFish, quantity), kCurrencyCap); break;
        case ItemType::Ticket: ticket = SaturatingAdd(ticket, quantity); break;
        case ItemType::Water: waterData.water = SaturatingAdd(waterData.water, quantity); break;
        case ItemType::Heart: {
            const GameInformation* content = GameInformation::Instance();
            int waterFor1Heart = content ? content->waterInfo.numberOfWaterFor1Heart : WaterInfo{}.numberOfWaterFor1Heart;
            int bonus = 0;
            if (fashionPotDatas && fashionHatDatas && fashionSkinDatas && fashionTailDatas)
                bonus = OutfitHeartBonus(*fashionPotDatas, *fashionHatDatas, *fashionSkinDatas, *fashionTailDatas);
            // Single precision, step by step, as the plant's heart sums are everywhere.
            float perUnit = 1.0f / static_cast<float>(waterFor1Heart + bonus);
            plantData.heart += static_cast<float>(quantity) * perUnit;
            break;
        }
        default: break;
    }
}

void DataManager::AddSticker(int id) {
    for (StickerData& slot : stickerDatas) {
        if (slot.stickerId == StickerData::kNeverFilled) {
            slot.stickerId = id;
            return;
        }
    }
}

}  // namespace mossle
