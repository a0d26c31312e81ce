#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "memory_file_system.h"
#include "platform/log.h"
#include "platform/services/preference_store.h"

using namespace mossle;

TEST(PreferenceStore, RoundTripsEachKindThroughTheFile) {
    test::MemoryFileSystem files;
    Logger log;
    PreferenceStore prefs(files, log);
    prefs.SetInt("launches", 3);
    prefs.SetFloat("volume", 0.25f);
    // The quotes and the non-ASCII sign would break the file or come back changed if escaping were
    // wrong.
    prefs.SetString("name", "Rurad \"the\" cat ☀");
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(files.files.contains("/data/preferences.json"));

    PreferenceStore reloaded(files, log);
    reloaded.Load();
    EXPECT_EQ(reloaded.GetInt("launches"), 3);
    EXPECT_FLOAT_EQ(reloaded.GetFloat("volume"), 0.25f);
    EXPECT_EQ(reloaded.GetString("name"), "Rurad \"the\" cat ☀");
    // A key keeps its kind: read as another, it gives the fallback.
    EXPECT_EQ(reloaded.GetInt("volume", -1), -1);
    EXPECT_EQ(reloaded.GetString("launches", "none"), "none");
}

TEST(PreferenceStore, MissingOrDamagedFileGivesAnEmptyStore) {
    // Besides broken syntax and wrong types, the list holds numbers that are valid JSON but do not
    // fit: 99999999999 is beyond a 32-bit int, 1e300 beyond a float, and the last two beyond a
    // signed 64-bit integer.
    for (std::string content : {"", "{not json", "[1,2]", R"({"int": {"a": "text"}})", R"({"float": [1]})",
                                R"({"int": {"a": 1e20}})", R"({"int": {"a": 99999999999}})", R"({"float": {"a": 1e300}})",
                                R"({"int": {"a": 18446744073709551615}})", R"({"int": {"a": 9223372036854775808}})"}) {
        SCOPED_TRACE(content);
        test::MemoryFileSystem files;
        Logger log;
        files.files["/data/preferences.json"] = content;
        PreferenceStore prefs(files, log);
        // A value set before loading shows that Load clears the store even when the file cannot be
        // used.
        prefs.SetInt("stale", 1);
        prefs.Load();
        EXPECT_FALSE(prefs.HasKey("stale"));
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_TRUE(log.Contains("damaged file"));
        // What it held is kept aside, never written over.
        auto aside = std::find_if(files.files.begin(), files.files.end(), [](auto& f) {
            return f.first.rfind("/data/preferences.json.unreadable-", 0) == 0;
        });
        // Only the start of the name is matched, so its ending may vary. The assertion stops the
        // test before a missing entry is dereferenced.
        ASSERT_NE(aside, files.files.end());
        EXPECT_EQ(aside->second, content);
        prefs.SetInt("fresh", 2);  // and the next save writes a good file in its place
        ASSERT_TRUE(prefs.Save());
        PreferenceStore again(files, log);
        again.Load();
        EXPECT_EQ(again.GetInt("fresh"), 2);
    }
    // No file at all is the normal state at a first start, so it must not be logged as an error.
    test::MemoryFileSystem empty;
    Logger log;
    PreferenceStore prefs(empty, log);
    prefs.Load();
    EXPECT_FALSE(log.Contains("[error]"));
}

TEST(PreferenceStore, AFailedSaveIsReportedAndKeepsTheValues) {
    test::MemoryFileSystem files;
    Logger log;
    PreferenceStore prefs(files, log);
    prefs.SetInt("a", 1);
    files.failWrites = true;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("cannot save"));
    // The value stays in memory after the failure, so a later Save can still write it.
    EXPECT_EQ(prefs.GetInt("a"), 1);
}

// Given workers, a save takes its snapshot at once and leaves the disk to them: the caller does not
// wait for the write, and values set afterwards wait for the next save.
TEST(PreferenceStore, WritesOnWorkersFromASnapshot) {
    test::MemoryFileSystem files;
    Logger log;
    WorkerTasks workers(log, 1);
    PreferenceStore prefs(files, log);
    prefs.WriteOn(&workers);
    std::promise<void> gate;
    workers.Run([opened = gate.get_future().share()] { opened.wait(); });  // the worker is busy

    prefs.SetInt("launches", 3);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("launches", 4);
    EXPECT_FALSE(files.files.contains("/data/preferences.json"));
    gate.set_value();
    prefs.Flush();

    PreferenceStore reloaded(files, log);
    reloaded.Load();
    EXPECT_EQ(reloaded.GetInt("launches"), 3);
}
