// The player and the scripts hear of saves that cannot be kept; the driver answers every line and
// never takes the player's folder by mistake.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <sstream>

#include "app/automation_driver.h"
#include "app/data_folder_lock.h"
#include "harness/faulty_file_system.h"
#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "platform/services/localization.h"
#include "state/application_manager.h"
#include "state/data_manager.h"

using namespace mossle;

namespace {

constexpr const char* kNotice = "SaveNoticeOverlay/SaveProblemNotice";

bool NoticeShown(TestGame& game) {
    auto notice = game.Find(kNotice);
    return notice && notice->visible;
}

std::string Translate(TestGame& game, const std::string& term) { return game.engine().Get<Localization>().Translate(term); }

// Plays on, then lets the save worker finish and one more frame show what it reported.
void Play(TestGame& game, double seconds) {
    game.Advance(seconds);
    DataManager::WaitForSaves();
    game.Frames(1);
}

nlohmann::json Ask(AutomationDriver& driver, const std::string& line) { return nlohmann::json::parse(driver.Answer(line)); }

}  // namespace

// A folder that becomes read-only, then a disk that fills: each cause is told once, in the game's
// words, however many autosaves fail for it; the notice closes with its button.
TEST(SaveNotice, EachCauseOfFailingSavesIsToldOnce) {
    TestGame::Options options;
    options.faultyFiles = true;
    TestGame game(options);
    EXPECT_FALSE(NoticeShown(game));
    game.faulty().FailAlways(FileStep::OpenTemp, FileFault::ReadOnly);
    Play(game, 61);  // the first autosave fails
    ASSERT_TRUE(NoticeShown(game));
    EXPECT_EQ(game.Find(std::string(kNotice) + "/Card/txtNoticeTitle")->text, "Progress cannot be kept");
    EXPECT_EQ(game.Find(std::string(kNotice) + "/Card/txtNoticeReason")->text, Translate(game, "Save/ProblemReadOnly"));
    EXPECT_TRUE(game.Tap(std::string(kNotice) + "/Card/btnNoticeOk"));
    EXPECT_FALSE(NoticeShown(game));
    Play(game, 121);  // two more autosaves fail for the same cause: no second notice
    EXPECT_TRUE(game.engine().log().Contains("Read-only file system"));
    EXPECT_FALSE(NoticeShown(game));

    game.faulty().FailAlways(FileStep::WriteTemp, FileFault::NoSpace);
    Play(game, 61);
    ASSERT_TRUE(NoticeShown(game));
    EXPECT_EQ(game.Find(std::string(kNotice) + "/Card/txtNoticeReason")->text, Translate(game, "Save/ProblemDiskFull"));
}

// `quit` and the end of input report a last save that failed: the answer says so and the exit status
// is 1. A good last save answers ok and exits 0.
TEST(DriverExit, QuitReportsAFailedLastSave) {
    {
        TestGame::Options options;
        options.faultyFiles = true;
        TestGame game(options);
        game.faulty().FailAlways(FileStep::WriteTemp, FileFault::NoSpace);
        AutomationDriver driver(game.session());
        auto answer = Ask(driver, "quit");
        EXPECT_EQ(answer["ok"], false);
        EXPECT_NE(answer["error"].get<std::string>().find("disk full"), std::string::npos) << answer.dump();
    }
    {
        TestGame::Options options;
        options.faultyFiles = true;
        TestGame game(options);
        game.faulty().FailAlways(FileStep::OpenTemp, FileFault::ReadOnly);
        AutomationDriver driver(game.session());
        std::istringstream in("frames 1\n");
        std::ostringstream out;
        EXPECT_EQ(driver.Run(in, out), 1);
    }
    TestGame game;
    AutomationDriver driver(game.session());
    std::istringstream in("frames 1\nquit\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out), 0);
    EXPECT_NE(out.str().find(R"({"ok":true})"), std::string::npos);
}

// An output nobody reads any more (`... | head -1`) ends the run as the end of input does: with the
// quit save, not a death by SIGPIPE.
TEST(DriverExit, AClosedOutputEndsTheRunWithTheQuitSave) {
    TestGame game;
    AutomationDriver driver(game.session());
    std::istringstream in("frames 1\nframes 1\nframes 1\n");
    std::ostream closed(nullptr);  // every write fails
    auto saves = [&] {
        int n = 0;
        for (auto& line : game.engine().log().RecentLines(500)) n += line.find("Save time = ") != std::string::npos;
        return n;
    };
    const int before = saves();
    const auto framesBefore = game.engine().time().frameCount;
    EXPECT_EQ(driver.Run(in, closed), 0);
    EXPECT_TRUE(game.session().quit());
    EXPECT_EQ(saves(), before + 1);  // the quit save, and no frames after the pipe closed
    EXPECT_EQ(game.engine().time().frameCount, framesBefore + 1);  // only the first line ran
}

// Every line gets a JSON answer, whatever its bytes; paths with empty parts name no node.
TEST(DriverLines, EveryLineGetsAnAnswer) {
    TestGame game;
    AutomationDriver driver(game.session());
    for (const char* line : {"\xff", "tap \xc3(", "get Canvas/\xff", "screenshot /tmp/\xfe.png", "\xe2\x82"}) {
        SCOPED_TRACE(line);
        auto answer = Ask(driver, line);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_EQ(answer["error"], "the line is not valid UTF-8");
    }
    for (const char* path : {"/", "Canvas/", "/Canvas", "Canvas//ShowcaseScene"}) {
        SCOPED_TRACE(path);
        auto answer = Ask(driver, std::string("get ") + path);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_EQ(answer["error"], std::string("get: no node at ") + path);
    }
    EXPECT_EQ(Ask(driver, "get Canvas")["ok"], true);
    // A screenshot to a pipe fails at once instead of waiting for a reader.
    TempFolder folder;
    const std::string fifo = folder.path() + "/shot.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    auto shot = Ask(driver, "screenshot " + fifo);
    EXPECT_EQ(shot["ok"], false);
}

// A start is refused where nothing can be written, and where the save may not be read; both say why.
TEST(StartCheck, AStartIsRefusedWhereNothingCanBeKept) {
    struct Case {
        const char* what;
        void (*arm)(FaultyFileSystem& files);
        const char* says;
    };
    const Case cases[] = {
        {"read-only", [](FaultyFileSystem& f) { f.FailAlways(FileStep::OpenTemp, FileFault::ReadOnly); },
         "nothing could be saved"},
        {"no rights", [](FaultyFileSystem& f) { f.FailAlways(FileStep::OpenTemp, FileFault::NoAccess); },
         "nothing could be saved"},
        {"disk full", [](FaultyFileSystem& f) { f.FailAlways(FileStep::WriteTemp, FileFault::NoSpace); },
         "nothing could be saved"},
        {"save unreadable", [](FaultyFileSystem& f) { f.DenyReading(f.PersistentDataPath() + "/PlayerInfo.dat"); },
         "will not start a new game over it"},
        {"backup unreadable", [](FaultyFileSystem& f) { f.DenyReading(f.PersistentDataPath() + "/PlayerInfo.bak"); },
         "will not start a new game over it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        FaultyFileSystem files(folder.path());
        ASSERT_TRUE(files.WriteAll(folder.path() + "/PlayerInfo.dat", "x"));
        ASSERT_TRUE(files.WriteAll(folder.path() + "/PlayerInfo.bak", "x"));
        std::string error;
        EXPECT_TRUE(CheckDataFolder(files, &error)) << error;
        c.arm(files);
        EXPECT_FALSE(CheckDataFolder(files, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// The developer panel's time scale neither reaches infinity nor sticks at zero.
TEST(DeveloperTimeScale, StaysUsable) {
    TestGame game;
    ApplicationManager* manager = ApplicationManager::instance();
    ASSERT_TRUE(manager);
    for (int i = 0; i < 200; ++i) manager->DoubleTimeScale();
    EXPECT_EQ(game.engine().time().timeScale, ApplicationManager::kMaxTimeScale);
    for (int i = 0; i < 400; ++i) manager->ReduceTimeScaleByHalf();
    EXPECT_EQ(game.engine().time().timeScale, ApplicationManager::kMinTimeScale);
    manager->DoubleTimeScale();
    EXPECT_GT(game.engine().time().timeScale, ApplicationManager::kMinTimeScale);
}

// An unknown language says so before falling back.
TEST(StartLanguage, AnUnknownLanguageIsNamed) {
    TestGame::Options options;
    options.lang = "zz";
    TestGame game(options);
    EXPECT_TRUE(game.engine().log().Contains("There is no language \"zz\" (the game has en, fr, es)"));
    EXPECT_EQ(game.engine().Get<Localization>().CurrentLanguageCode(), "en");
}
