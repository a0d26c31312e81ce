#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "harness/state_test_game.h"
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int lastBean = 1000, rounds = 0, advanced = 0;
    for (; rounds < 300 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                StateTestGame game(folder.path());
                DataManager& root = DataManager::Instance();
                for (;;) {
                    root.bean += 1;
                    // A text whose length changes with the state, so a torn file could not pass as whole.
                    root.catName = std::string(static_cast<size_t>(root.bean % 50), 'x');
                    root.plantData.heart = static_cast<float>(root.bean) / 7.0f;
                    DataManager::Save();
                }
            } catch (...) {
            }
            ::_exit(2);
        }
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
    EXPECT_GE(rounds, 100);
    EXPECT_GT(advanced, rounds / 4);
}
