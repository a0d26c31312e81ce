// Save and load of the largest plausible state, side by side with nlohmann-json and RapidJSON doing the
// same work on the same document. Goals: our save text at least twice as fast as nlohmann's dump and no
// slower than 1.5 times RapidJSON's writer; the main thread's share of a periodic save (the snapshot
// text, scrambled and queued) under 0.5 ms.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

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
#include "state/data_manager.h"
#include "state/json_writer.h"
#include "state/save_game_simple_encoder.h"

using namespace mossle;

namespace {

// The root is built by the lambda on the first call and kept behind a static pointer that is never
// deleted, so all the benchmarks here work on one and the same state. The reference is not const
// because the visitors below take their fields as T&; a benchmark that changed the root would
// change the input of those run after it.
DataManager& LargestState() {
    static DataManager* root = [] {
        auto* r = new DataManager();
        r->currentLanguageCode = "fr";
        r->initTime = DateTime::FromParts(2026, 1, 2, 3, 4, 5).value();
        r->catName = "Rurad le Grand \xf0\x9f\x90\xb1";
        // The remainders spread the values: infoId runs 0 to 11 and rarity 0 to 4, so bee 13 has
        // infoId 1, delay 33 and rarity 3.
        for (int i = 0; i < 99; ++i) {
            BeeData bee;
            bee.infoId = i % 12;
            bee.timeDelay = 20 + i;
            bee.bonusTypes = {ItemType::Heart, ItemType::Water, ItemType::Bean};
            bee.rarity = static_cast<RandomOakRarity>(i % 5);
            r->beeDatas.AddBee(bee);
        }
        r->beeDatas.zezMusicVolumes = std::vector<float>{1.0f, 0.35f, 0.8f};
        // emplace must come before the loops below, which reach into these optionals with ->; an
        // optional left empty would also be saved as a bare null and shrink the document.
        r->fashionPotDatas.emplace().Init();
        r->fashionHatDatas.emplace().Init();
        r->fashionSkinDatas.emplace().Init();
        r->fashionTailDatas.emplace().Init();
        for (int i = 0; i < 98; ++i) {
            FashionPotData pot;
            pot.heartBonus = i % 4;
            r->fashionPotDatas->AddNewFashionPot(pot);
        }
        for (int i = 0; i < 99; ++i) {
            r->fashionHatDatas->AddNewFashionHat(FashionHatData{});
            r->fashionSkinDatas->AddNewFashionSkin(FashionSkinData{});
            r->fashionTailDatas->AddNewFashionTail(FashionTailData{});
        }
        // Init comes first because the loop only fills in slots that already exist, building each
        // path from the slot's own imageName().
        r->ruradPhotoStorage.Init();
        for (auto& slot : r->ruradPhotoStorage.photoSlots)
            slot.imageUrl = "/home/player/.local/share/mossle/Photo/" + slot.imageName() + ".jpg";
        // The second value cycles through 1 to 20: i = 19 gives 20, i = 20 gives 1 again.
        for (int i = 0; i < 90; ++i) r->stickerDatas.push_back(StickerData{i, 1 + i % 20});
        for (int i = 0; i < 60; ++i) {
            PlantCollectedData entry;
            entry.id = 100 + i;
            entry.harvest = i;
            entry.imageUrl = "/home/player/.local/share/mossle/Photo/Plant" + std::to_string(entry.id) + ".jpg";
            r->plantData.plantCollectedDatas.push_back(entry);
        }
        r->plantData.heart = 12.3456789f;
        // Assigning the vector gives the optional list its value before the next line dereferences
        // it. The targets then run from 0 to 110.
        r->missionData->missions = std::vector<MissionDetail>(12);
        for (int i = 0; i < 12; ++i) (*r->missionData->missions)[i].valueTarget = 10 * i;
        for (int i = 0; i < 8; ++i) r->garbageDatas.push_back(GarbageData{});
        return r;
    }();
    return *root;
}

// Makes the save text afresh on each call. The 64 KiB reserved up front spare the string its
// repeated regrowth; a longer text still works, at the price of reallocating.
std::string OurText() {
    std::string text;
    text.reserve(64 * 1024);
    JsonWriter(text).Write(LargestState());
    return text;
}

// The same object graph as an nlohmann value.
struct ToNlohmann {
    // Borrowed, not owned: the object being filled must outlive the visitor.
    nlohmann::json* object;
    template <class T>
    void operator()(std::string_view key, T& field) { (*object)[std::string(key)] = Value(field); }
    // Picks the JSON form by type at compile time and calls itself for the contents of optionals
    // and lists. Whatever matches no earlier branch is taken for a saved object and must have a
    // Visit method, which calls back operator() with each key and field.
    template <class T>
    static nlohmann::json Value(T& v) {
        if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_same_v<T, DateTime>) return v.ToInvariantString();
        else if constexpr (std::is_enum_v<T>) return static_cast<int>(v);
        else if constexpr (std::is_arithmetic_v<T>) return v;
        else if constexpr (kIsSavedOptional<T>) return v ? Value(*v) : nlohmann::json(nullptr);
        else if constexpr (kIsSavedList<T>) {
            nlohmann::json a = nlohmann::json::array();
            for (auto&& e : v) {
                // Value needs an lvalue of the element type, which iterating may not give: a
                // std::vector<bool>, for one, yields proxies.
                typename T::value_type copy = e;
                a.push_back(Value(copy));
            }
            return a;
        } else {
            nlohmann::json o = nlohmann::json::object();
            // A nested object gets a visitor of its own, so its keys land in o and not in the
            // parent.
            ToNlohmann visitor{&o};
            v.Visit(visitor);
            return o;
        }
    }
};

// The same document through RapidJSON's writer.
struct ToRapid {
    rapidjson::Writer<rapidjson::StringBuffer>* w;
    template <class T>
    void operator()(std::string_view key, T& field) {
        w->Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        Value(field);
    }
    template <class T>
    void Value(T& v) {
        // bool and int64_t are integral too, so they must be tested before the general case:
        // through Int, true would come out as 1 and a large 64-bit value would be cut to an int.
        if constexpr (std::is_same_v<T, bool>) w->Bool(v);
        else if constexpr (std::is_same_v<T, int64_t>) w->Int64(v);
        else if constexpr (std::is_integral_v<T>) w->Int(v);
        else if constexpr (std::is_floating_point_v<T>) w->Double(static_cast<double>(v));
        else if constexpr (std::is_enum_v<T>) w->Int(static_cast<int>(v));
        else if constexpr (std::is_same_v<T, std::string>) w->String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
        else if constexpr (std::is_same_v<T, DateTime>) {
            std::string s = v.ToInvariantString();
            w->String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        } else if constexpr (kIsSavedOptional<T>) {
            // An empty optional still writes null, since the writer needs a value after every key.
            if (v) Value(*v);
            else w->Null();
        } else if constexpr (kIsSavedList<T>) {
            w->StartArray();
            for (auto&& e : v) {
                typename T::value_type copy = e;
                Value(copy);
            }
            w->EndArray();
        } else {
            w->StartObject();
            // The same visitor serves nested objects here, because the output is one stream whose
            // nesting is kept by StartObject and EndObject.
            v.Visit(*this);
            w->EndObject();
        }
    }
};

void OurSave(benchmark::State& state) {
    const std::string key(kDefaultEncodePassword);
    for (auto _ : state) {
        // The same call scrambles and unscrambles, which is why OurLoad can make its input with
        // it.
        std::string bytes = SaveGameSimpleEncoder::EncryptDecryptBytes(OurText(), key);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(OurText().size());
}
BENCHMARK(OurSave)->Name("save/ours_text_and_scramble");

void OurText(benchmark::State& state) {
    // The call without an argument goes to the text builder above, not back to this benchmark.
    for (auto _ : state) benchmark::DoNotOptimize(OurText());
}
BENCHMARK(OurText)->Name("save/ours_text_only");

void NlohmannDump(benchmark::State& state) {
    // The tree is built before the loop, so only dump is timed; our writer and RapidJSON's walk
    // the object graph in every iteration.
    nlohmann::json value = ToNlohmann::Value(LargestState());
    for (auto _ : state) benchmark::DoNotOptimize(value.dump());
}
BENCHMARK(NlohmannDump)->Name("save/nlohmann_dump");

void RapidWrite(benchmark::State& state) {
    for (auto _ : state) {
        // A new buffer each time, so that its growth is counted and no earlier text is left in it.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        ToRapid visitor{&writer};
        visitor.Value(LargestState());
        benchmark::DoNotOptimize(buffer.GetString());
    }
}
BENCHMARK(RapidWrite)->Name("save/rapidjson_writer");

void OurLoad(benchmark::State& state) {
    const std::string key(kDefaultEncodePassword);
    // Text and scrambling are prepared once, outside the timed loop.
    const std::string file = SaveGameSimpleEncoder::EncryptDecryptBytes(OurText(), key);
    for (auto _ : state) benchmark::DoNotOptimize(DataManager::LoadSaveBytes(file, key));
}
BENCHMARK(OurLoad)->Name("load/ours_unscramble_parse_map");

void NlohmannParse(benchmark::State& state) {
    const std::string text = OurText();
    // Stops at the parsed tree: unlike OurLoad, it neither unscrambles nor maps onto a
    // DataManager.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(NlohmannParse)->Name("load/nlohmann_parse");

void RapidParse(benchmark::State& state) {
    const std::string text = OurText();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
}
BENCHMARK(RapidParse)->Name("load/rapidjson_parse");

// The main thread's share of a periodic save: the snapshot text, scrambled, handed to the queue.
void PeriodicSaveMainThread(benchmark::State& state) {
    const std::string key(kDefaultEncodePassword);
    SaveQueue queue(nullptr);
    // Reports success without writing anything, which keeps the disk out of the figures.
    auto discard = [](const std::string&, std::string&) { return true; };
    for (auto _ : state) queue.Submit(SaveGameSimpleEncoder::EncryptDecryptBytes(OurText(), key), discard);
    // Waits after the timed loop, so the queue's remaining work is finished before the benchmark
    // returns but is not measured.
    queue.WaitIdle();
}
BENCHMARK(PeriodicSaveMainThread)->Name("save/periodic_main_thread_share")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
