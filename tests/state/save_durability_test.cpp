#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "harness/state_test_game.h"
#include "plants/plant_state.h"
#include "state/data_manager.h"

using namespace mossle;

namespace {


// A state fully on disk: a first start, then bean = 111.
std::string WriteOldState(const std::string& folder) {
    StateTestGame game(folder);
    DataManager::Instance().bean = 111;
    DataManager::Save();
    return DataManager::GenerateDataJsonString();
}

std::string NextStartText(const std::string& folder, bool* loadError) {
    StateTestGame game(folder);
    DataManager::Instance();
    *loadError = game.engine.log().Contains("Error loading file:");
    return DataManager::GenerateDataJsonString();
}

}  // namespace

// Each step of the durable replace fails in turn: the next start reads exactly the old or the new state.
TEST(SaveFile, AFailedStepNeverCostsThePreviousSave) {
    const FileStep steps[] = {FileStep::OpenTemp,   FileStep::WriteTemp,      FileStep::SyncTemp,  FileStep::CloseTemp,
                              FileStep::KeepBackup, FileStep::RenameOverFile, FileStep::SyncFolder};
    const FileFault faults[] = {FileFault::NoSpace, FileFault::IoError, FileFault::PowerCutZeroed,
                                FileFault::PowerCutTruncated};
    for (FileStep step : steps) {
        for (FileFault fault : faults) {
            SCOPED_TRACE(std::string(FileStepName(step)) + ", " + FileFaultName(fault));
            TempFolder folder;
            const std::string oldText = WriteOldState(folder.path());
            std::string newText;
            {
                StateTestGame game(folder.path(), /*faulty=*/true);
                DataManager::Instance().bean = 222;
                newText = DataManager::GenerateDataJsonString();
                game.faulty().FailAt(step, fault);
                DataManager::Save();
                EXPECT_TRUE(game.faulty().struck());
                const bool powerCut = fault == FileFault::PowerCutZeroed || fault == FileFault::PowerCutTruncated;
                if (!powerCut && step != FileStep::SyncFolder) {
                    EXPECT_FALSE(DataManager::WaitForSaves());
                    EXPECT_TRUE(game.engine.log().Contains(fault == FileFault::NoSpace ? "No space left" : "Input/output error"));
                    // The next save writes the whole file again.
                    DataManager::Instance().bean = 223;
                    newText = DataManager::GenerateDataJsonString();
                    DataManager::Save();
                    EXPECT_TRUE(DataManager::WaitForSaves());
                }
            }
            bool loadError = false;
            std::string next = NextStartText(folder.path(), &loadError);
            EXPECT_FALSE(loadError);
            EXPECT_TRUE(next == oldText || next == newText) << next.substr(0, 200);
        }
    }
}

// Whatever stands where a save file goes never hangs the start, never crashes it and is never written
// through: a pipe or a file far too large is kept aside and the game starts fresh; a link where the
// temporary file goes is replaced, not followed.
TEST(SaveFile, StrangeFilesInTheFolderAreKeptAsideOrReplacedNeverFollowed) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case unreadable[] = {
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a sparse file of 100 MB", [](const std::string& path) {
             std::ofstream(path).put('x');
             ASSERT_EQ(::truncate(path.c_str(), 100 << 20), 0);
         }},
    };
    for (const Case& c : unreadable) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.make(folder.path() + "/PlayerInfo.dat");
        StateTestGame game(folder.path());
        DataManager::Instance();
        EXPECT_TRUE(game.engine.log().Contains("Error loading file:"));
        bool keptAside = false;
        for (auto& entry : std::filesystem::directory_iterator(folder.path()))
            keptAside = keptAside || entry.path().filename().string().rfind("PlayerInfo.dat.unreadable-", 0) == 0;
        EXPECT_TRUE(keptAside);
        struct stat st {};
        ASSERT_EQ(::stat((folder.path() + "/PlayerInfo.dat").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));  // the fresh state, saved
    }

    TempFolder folder, elsewhere;
    const std::string victim = elsewhere.path() + "/letter.txt";
    std::ofstream(victim) << "dear diary";
    ASSERT_EQ(::symlink(victim.c_str(), (folder.path() + "/PlayerInfo.tmp").c_str()), 0);
    {
        StateTestGame game(folder.path());
        DataManager::Instance().bean = 5;
        EXPECT_TRUE(DataManager::Save());
        EXPECT_EQ(game.Read("PlayerInfo.tmp"), "");  // gone: renamed into place as a real file
    }
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "dear diary");
    struct stat st {};
    ASSERT_EQ(::lstat((folder.path() + "/PlayerInfo.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

// A save whose text cannot be built says so; it is not reported as written.
TEST(SaveFile, ASaveThatCannotBeBuiltReportsFailure) {
    TempFolder folder;
    StateTestGame game(folder.path());
    DataManager::Instance().plantData.heart = NAN;
    EXPECT_FALSE(DataManager::Save());
}

TEST(SaveFile, WritesThatTakeAFewBytesAtATimeStillWriteTheWholeFile) {
    TempFolder folder;
    WriteOldState(folder.path());
    std::string newText;
    {
        StateTestGame game(folder.path(), true);
        DataManager::Instance().bean = 222;
        newText = DataManager::GenerateDataJsonString();
        game.faulty().FailAt(FileStep::WriteTemp, FileFault::ShortWrites);
        DataManager::Save();
        EXPECT_TRUE(game.faulty().struck());
        EXPECT_TRUE(DataManager::WaitForSaves());
    }
    bool loadError = false;
    EXPECT_EQ(NextStartText(folder.path(), &loadError), newText);
    EXPECT_FALSE(loadError);
}

// A game killed at random moments while it saves back to back: every fresh start reads one of the
// states that were fully written, never the default and never a mixture.
TEST(SaveFile, AGameKilledWhileSavingLeavesTheOldOrTheNewState) {
    TempFolder folder;
    {
        StateTestGame game(folder.path());
        DataManager::Instance().bean = 1000;
        DataManager::Save();
    }
    std::mt19937 random(20261223);
    // Up to 200 kills; the time limit only keeps a very slow machine (a sanitizer build under load) from
    // running for minutes, and 40 kills still cover the steps of a save many times over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    int lastBean = 1000, rounds = 0, advanced = 0;
    for (; rounds < 200 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        // The child says when its first save is on disk, so that the kill falls among the saves however
        // slowly a loaded machine (or a sanitizer) starts it.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            try {
                StateTestGame game(folder.path());
                DataManager& root = DataManager::Instance();
                for (bool first = true;; first = false) {
                    root.bean += 1;
                    // A text whose length changes with the state, so a torn file could not pass as whole.
                    root.catName = std::string(static_cast<size_t>(root.bean % 50), 'x');
                    root.plantData.heart = static_cast<float>(root.bean) / 7.0f;
                    DataManager::Save();
                    if (first) {
                        [[maybe_unused]] ssize_t n = ::write(ready[1], "s", 1);
                        ::close(ready[1]);
                    }
                }
            } catch (...) {
            }
            ::_exit(2);
        }
        ::close(ready[1]);
        char said = 0;
        ASSERT_EQ(::read(ready[0], &said, 1), 1) << "the saving game never saved";
        ::close(ready[0]);
        ::usleep(1000 + random() % 25000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving game stopped by itself";

        StateTestGame game(folder.path());
        DataManager& root = DataManager::Instance();
        ASSERT_FALSE(game.engine.log().Contains("Error loading file:")) << "round " << rounds;
        ASSERT_GE(root.bean, lastBean);
        if (root.bean > 1000) {
            ASSERT_EQ(root.catName, std::string(static_cast<size_t>(root.bean % 50), 'x'));
            ASSERT_EQ(root.plantData.heart, static_cast<float>(root.bean) / 7.0f);
        }
        advanced += root.bean > lastBean;
        lastBean = root.bean;
        for (const std::string& name : game.files().ListFiles(folder.path()))
            ASSERT_EQ(name.find("unreadable"), std::string::npos) << name;
    }
    EXPECT_GE(rounds, 40);
    EXPECT_GT(advanced, rounds / 4);
}
