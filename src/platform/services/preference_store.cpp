/*
 * Keeps typed values by key in one map that a mutex guards, and moves them to and from a JSON file
 * with one table per kind. Load() parses and checks the whole file into a local map and swaps it
 * in at the end, so one bad entry rejects the file rather than leaving a partial store. Save()
 * goes the other way: it copies the map under the lock, turns the copy into text, and then writes
 * that text directly or hands it to the workers. The getters and setters touch only the map, so a
 * change reaches the disk at the next Save().
 */
#include "platform/services/preference_store.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/services/file_system.h"

namespace mossle {

namespace {
// The file keeps each kind in its own table so a float never reads back as an int.
constexpr const char* kInts = "int";
constexpr const char* kFloats = "float";
constexpr const char* kStrings = "string";

// Local wall-clock time as yyyyMMdd-HHmmss, the stamp of a file kept aside.
std::string Stamp() {
    // localtime_r fills the caller's own struct, where localtime would share one buffer between
    // threads. The text is 15 characters plus the terminating null, so 32 bytes are ample.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
}  // namespace

PreferenceStore::PreferenceStore(FileSystem& files, Logger& log) : files_(files), log_(log) {}

std::string PreferenceStore::FilePath() const { return files_.PersistentDataPath() + "/" + kFileName; }

// Replaces everything in memory, including values set before the call. File reading and parsing
// happen before the lock is taken, so other threads can go on using the old values meanwhile.
void PreferenceStore::Load() {
    std::map<std::string, Value> loaded;
    std::string path = FilePath();
    if (files_.Exists(path)) {
        std::string error;
        auto bytes = files_.ReadAll(path, &error);
        if (!bytes) {
            log_.Error("preferences: cannot read " + path + ": " + error + "; starting empty");
            KeepUnreadableAside(path);
        } else {
            try {
                auto doc = nlohmann::json::parse(*bytes);
                if (!doc.is_object()) throw std::runtime_error("not an object");
                // A missing table is an empty one; a table of the wrong shape is damage.
                auto table = [&](const char* name) {
                    // The contains() test matters: operator[] on a missing name would insert a
                    // null, which the next check would take for damage.
                    nlohmann::json t = doc.contains(name) ? doc[name] : nlohmann::json::object();
                    if (!t.is_object()) throw std::runtime_error(std::string(name) + " is not a table");
                    return t;
                };
                const auto ints = table(kInts), floats = table(kFloats), strings = table(kStrings);
                for (auto& [k, v] : ints.items()) {
                    // Checked before converting: an out-of-range number must not become any int at all.
                    // An unsigned number past the int64 range reads as a negative one: checked as unsigned.
                    const bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX
                                                                : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
                    // 2147483648 fails the range test. 1.5 passes it, as the conversion cuts it to
                    // 1, and is caught by the integer test. A text or a null makes get() itself
                    // throw, which ends in the same catch.
                    if (!v.is_number_integer() || !inRange)
                        throw std::runtime_error("int/" + k + " is not an int");
                    loaded[k] = v.get<int>();
                }
                for (auto& [k, v] : floats.items()) {
                    // The limit is checked as a double, before narrowing: 1e39 is a finite double
                    // but does not fit a float. A whole number such as 5 is accepted here.
                    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::abs(v.get<double>()) > FLT_MAX)
                        throw std::runtime_error("float/" + k + " is not a float");
                    loaded[k] = v.get<float>();
                }
                // get() throws on a value that is not a string, so no separate check is needed.
                // The tables are read in the order int, float, string; a key found in several
                // keeps its last value and kind.
                for (auto& [k, v] : strings.items()) loaded[k] = v.get<std::string>();
            } catch (const std::exception& e) {
                log_.Error("preferences: damaged file " + path + " (" + e.what() + "); starting empty");
                // Entries read before the bad one are dropped too, so the store starts empty
                // instead of half filled.
                loaded.clear();
                KeepUnreadableAside(path);
            }
        }
    }
    // The lock covers only the swap, so a reader sees the old map or the new one, not a mixture.
    std::lock_guard lock(mutex_);
    values_ = std::move(loaded);
}

void PreferenceStore::KeepUnreadableAside(const std::string& path) {
    std::string error;
    if (auto aside = KeepAside(files_, path, Stamp(), &error)) log_.Error("preferences: kept the file as " + *aside);
    else log_.Error("preferences: could not keep the file aside: " + error);
}

bool PreferenceStore::Save() {
    nlohmann::json doc = {{kInts, nlohmann::json::object()},
                          {kFloats, nlohmann::json::object()},
                          {kStrings, nlohmann::json::object()}};
    {
        // Held only while copying into doc; the text and the disk write come after it, so a slow
        // disk does not hold up getters and setters.
        std::lock_guard lock(mutex_);
        for (auto& [k, v] : values_) {
            if (auto* i = std::get_if<int>(&v)) doc[kInts][k] = *i;
            else if (auto* f = std::get_if<float>(&v)) doc[kFloats][k] = *f;
            else doc[kStrings][k] = std::get<std::string>(v);
        }
    }
    std::string path = FilePath();
    std::string error;
    // Invalid UTF-8 in a string value is replaced rather than failing the whole file.
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    // Owns its path and text and refers only to the file system and the log, not to the store's
    // map. It can therefore run on a worker while values_ changes, and still writes the values as
    // they were when Save() was called.
    auto write = [&files = files_, &log = log_, path, text = std::move(text)] {
        std::string error;
        if (files.AtomicReplace(path, path + ".tmp", text, {}, &error)) return true;
        log.Error("preferences: cannot save " + path + ": " + error);
        return false;
    };
    if (!workers_) return write();
    // The result of write() is dropped here, so a failed queued write shows only in the log. Just
    // the newest task is kept: with one worker running them in order, waiting for it covers the
    // earlier ones.
    lastWrite_ = workers_->Run([write] { write(); });
    return true;
}

void PreferenceStore::Flush() {
    // No task is valid until a write has been queued, so without workers this returns at once.
    if (lastWrite_.valid()) lastWrite_.Wait();
}

// Kinds are not converted into each other: after SetInt("a", 3), GetFloat("a", 1) gives 1, just as
// for an absent key.
template <class T>
T PreferenceStore::Get(const std::string& key, T fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const { return Get<int>(key, fallback); }
float PreferenceStore::GetFloat(const std::string& key, float fallback) const { return Get<float>(key, fallback); }
std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    return Get<std::string>(key, fallback);
}

// Setting a key that holds another kind replaces both the value and its kind.
void PreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}
// A refused value leaves whatever the key held before.
void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {  // JSON cannot hold it, and it would spoil the whole file on reload
        log_.Error("preferences: ignoring a non-finite value for " + key);
        return;
    }
    std::lock_guard lock(mutex_);
    values_[key] = value;
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}
void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}
void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

}  // namespace mossle
