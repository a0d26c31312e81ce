#include "platform/sdl/libnotify_poster.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "harness/temp_folder.h"

using namespace mossle;

namespace {

// Judges by the exit status alone, with the output thrown away, which makes it a quiet probe for
// installed tools.
bool Runs(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WaitForFile(const std::string& path) {
    // 100 tries 50 ms apart wait about five seconds before giving up.
    for (int i = 0; i < 100; ++i) {
        if (::access(path.c_str(), F_OK) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A private session bus (no service files, so nothing starts on its own), ended with the test.
class SessionBus {
public:
    explicit SessionBus(const std::string& folder) {
        const std::string config = folder + "/bus.conf", out = folder + "/bus.out";
        std::ofstream(config) << "<busconfig><type>session</type><listen>unix:tmpdir=" << folder
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>\n";
        const std::string start = "dbus-daemon --config-file=" + config + " --fork --print-address=1 --print-pid=1";
        // With --fork the command returns while the daemon runs on. Its output file holds the
        // address on the first line and the process id after it, read below in that order. On
        // failure the address stays empty, which the test checks.
        if (std::system((start + " >" + out + " 2>" + folder + "/bus.err").c_str()) != 0) return;
        std::istringstream lines(ReadFile(out));
        std::getline(lines, address_);
        lines >> pid_;
    }
    ~SessionBus() {
        // The id is still 0 if the daemon never started, and kill with 0 would signal the test's
        // own process group.
        if (pid_ > 0) ::kill(pid_, SIGTERM);
    }
    const std::string& address() const { return address_; }

private:
    std::string address_;
    pid_t pid_ = 0;
};

}  // namespace

TEST(LibnotifyPoster, ShowsThroughTheSessionServiceAndFailsQuietlyWhenNoneAnswers) {
    if (!Runs("command -v dbus-daemon")) GTEST_SKIP() << "dbus-daemon is missing (scripts/setup-deps installs it)";
    std::string python;
    for (const char* candidate : {"/usr/bin/python3", "python3"})
        if (python.empty() && Runs(std::string(candidate) + " -c 'import dbus, gi'")) python = candidate;
    if (python.empty()) GTEST_SKIP() << "python3 with dbus and gi is missing (scripts/setup-deps installs them)";

    TempFolder folder;
    SessionBus bus(folder.path());
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start: " << ReadFile(folder.path() + "/bus.err");
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);

    const std::string shown = folder.path() + "/shown", ready = folder.path() + "/ready",
                      pidFile = folder.path() + "/server.pid";
    const std::string serve = python + " " MOSSLE_TESTS_DIR "/sdl/data/fake_notification_server.py " + shown + " " +
                              ready + " 2>" + folder.path() + "/server.err & echo $! >" + pidFile;
    // The shell puts the service in the background, so success here says only that it was
    // launched; the ready file tells when it can answer.
    ASSERT_EQ(std::system(serve.c_str()), 0);
    ASSERT_TRUE(WaitForFile(ready)) << "the stand-in notification service did not start: "
                                     << ReadFile(folder.path() + "/server.err");
    {
        LibnotifyPoster poster("Mossle");
        EXPECT_TRUE(poster.Post("The water is full", "Your plant is waiting for a drink."));
    }
    EXPECT_EQ(ReadFile(shown), "Mossle|The water is full|Your plant is waiting for a drink.\n");

    // The service goes away: a post answers false and nothing is sent.
    const pid_t server = std::atoi(ReadFile(pidFile).c_str());
    // atoi gives 0 for an empty file, and that must not reach the kill below.
    ASSERT_GT(server, 0);
    ::kill(server, SIGTERM);
    // Signal 0 delivers nothing and only asks whether the process exists, so this waits up to five
    // seconds for it to end.
    for (int i = 0; i < 100 && ::kill(server, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    LibnotifyPoster poster("Mossle");
    EXPECT_FALSE(poster.Post("An acorn has hatched", "Come and open it!"));
    EXPECT_FALSE(poster.Post("again", "not tried"));
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}
