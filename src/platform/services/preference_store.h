#pragma once
// Small player preferences of the engine (ints, floats and strings by key), kept apart from the save.
//
// Rules: values live in memory; Save() writes them all at once to one file in the persistent folder
// through FileSystem::AtomicReplace, so a crash leaves the old or the new file, never half of one.
// Load() runs at start: a missing file is an empty store; a damaged or unreadable one is logged, kept
// aside as preferences.json.unreadable-STAMP (never written over) and also gives an empty store. A key holds one kind of value: reading it as another
// kind gives the default. Reads and writes may come from any thread; the store locks itself. Given
// workers (WriteOn), Save() takes its snapshot at once and writes it on them, in order, so the main
// thread never waits for the disk; Flush() (also run by the destructor) waits for the last write.

#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "platform/engine.h"
#include "platform/services/worker_tasks.h"

namespace mossle {

class FileSystem;
class Logger;
class WorkerTasks;

class PreferenceStore final : public EngineService {
public:
    static constexpr const char* kFileName = "preferences.json";

    // The store keeps references to both; they must outlive it.
    PreferenceStore(FileSystem& files, Logger& log);
    ~PreferenceStore() override { Flush(); }

    void Load();
    // False (and logged) when the file could not be written; with workers, true once queued (a
    // failure is logged when it happens).
    bool Save();
    // Writes from now on go to these workers (one worker keeps them in order); they must outlive the
    // store, or be shut down after its last Flush.
    void WriteOn(WorkerTasks* workers) { workers_ = workers; }
    void Flush();

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    std::string FilePath() const;

private:
    using Value = std::variant<int, float, std::string>;
    template <class T>
    T Get(const std::string& key, T fallback) const;
    void KeepUnreadableAside(const std::string& path);

    FileSystem& files_;
    Logger& log_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    WorkerTasks* workers_ = nullptr;
    WorkerTask lastWrite_;
};

}  // namespace mossle
