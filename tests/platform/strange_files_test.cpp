// Files the game writes or reads besides the save (screenshots, its log, the desktop's folder list)
// are opened as the save is: never through a link, never waiting on a pipe, never read without bound.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/log.h"
#include "platform/services/desktop_gallery.h"
#include "platform/services/log_sinks.h"
#include "platform/services/posix_file_system.h"
#include "platform/services/process_launcher.h"
#include "platform/utf8.h"

using namespace mossle;

namespace {

class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mossle-strange-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Scratch() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What can stand where a file goes: each one made at `path`, with `victim` a file elsewhere.
struct Stranger {
    const char* what;
    std::function<void(const std::string& path, const std::string& victim)> make;
};

const Stranger kStrangers[] = {
    {"a pipe", [](const std::string& path, const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    {"a link to another file",
     [](const std::string& path, const std::string& victim) { ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0); }},
};

}  // namespace

TEST(StrangeFiles, AWriteNeverFollowsALinkNorWaitsOnAPipe) {
    for (const Stranger& s : kStrangers) {
        SCOPED_TRACE(s.what);
        Scratch scratch;
        PosixFileSystem files(scratch.path());
        const std::string victim = scratch.path() + "/letter.txt", path = scratch.path() + "/shot.png";
        std::ofstream(victim) << "dear diary";
        s.make(path, victim);
        std::string error;
        EXPECT_FALSE(files.WriteAll(path, "PNG", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Read(victim), "dear diary");
    }
    Scratch scratch;  // and a plain file is still written over, shorter than before
    PosixFileSystem files(scratch.path());
    ASSERT_TRUE(files.WriteAll(scratch.path() + "/a", "long text"));
    ASSERT_TRUE(files.WriteAll(scratch.path() + "/a", "short"));
    EXPECT_EQ(Read(scratch.path() + "/a"), "short");
}

TEST(StrangeFiles, TheLogFileReplacesALinkOrAPipeInItsPlace) {
    for (const Stranger& s : kStrangers) {
        SCOPED_TRACE(s.what);
        Scratch scratch;
        const std::string victim = scratch.path() + "/letter.txt", log = scratch.path() + "/logs/mossle.log";
        std::ofstream(victim) << "dear diary";
        std::filesystem::create_directories(scratch.path() + "/logs");
        s.make(log, victim);
        {
            RotatingLogFile file(scratch.path());
            file.Write("[log] hello");
        }
        EXPECT_EQ(Read(victim), "dear diary");
        struct stat st {};
        ASSERT_EQ(::lstat(log.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(Read(log), "[log] hello\n");
    }
}

// The desktop's user-dirs.dirs is read only when a picture is first saved, and a pipe or an endless
// device in its place gives the plain Pictures folder at once.
TEST(StrangeFiles, ThePicturesFolderLookupIsBoundedAndNeverBlocks) {
    Scratch scratch;
    PosixFileSystem files(scratch.path());
    const std::string config = scratch.path() + "/config", dirs = config + "/user-dirs.dirs";
    std::filesystem::create_directories(config);
    const char* oldHome = std::getenv("HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedHome = oldHome ? oldHome : "", savedConfig = oldConfig ? oldConfig : "";
    ::setenv("HOME", scratch.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    for (auto make : {std::function<void()>([&] { ASSERT_EQ(::mkfifo(dirs.c_str(), 0644), 0); }),
                      std::function<void()>([&] { ASSERT_EQ(::symlink("/dev/zero", dirs.c_str()), 0); })}) {
        std::filesystem::remove(dirs);
        make();
        EXPECT_EQ(DesktopGallery::FindPicturesFolder(files, "/nowhere"), scratch.path() + "/Pictures");
    }
    std::filesystem::remove(dirs);
    std::ofstream(dirs) << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    int looks = 0;
    struct NoLauncher : ProcessLauncher {
        bool Launch(const std::vector<std::string>&, std::string*) override { return true; }
    } launcher;
    DesktopGallery gallery(files, launcher, std::function<std::string()>([&] {
        ++looks;
        return DesktopGallery::FindPicturesFolder(files, "/nowhere");
    }));
    EXPECT_EQ(looks, 0);  // not at start
    EXPECT_EQ(gallery.picturesFolder(), scratch.path() + "/Bilder");
    EXPECT_EQ(gallery.picturesFolder(), scratch.path() + "/Bilder");
    EXPECT_EQ(looks, 1);
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
    else ::unsetenv("HOME");
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

// Every log line is valid UTF-8, whatever bytes a message carried.
TEST(StrangeFiles, LogLinesAreAlwaysValidUtf8) {
    Logger log;
    std::string seen;
    log.AddSink([&](LogLevel, const std::string& line) { seen = line; });
    log.Error("cannot open \xff\xfe/caf\xc3");
    EXPECT_TRUE(IsValidUtf8(seen));
    EXPECT_EQ(seen, "[error] cannot open \xEF\xBF\xBD\xEF\xBF\xBD/caf\xEF\xBF\xBD");
    EXPECT_TRUE(IsValidUtf8(log.RecentLines().back()));
    EXPECT_EQ(Utf8Prefix("ab\xC3\xA9", 3), "ab");
    EXPECT_EQ(Utf8Prefix("ab\xC3\xA9", 4), "ab\xC3\xA9");
}
