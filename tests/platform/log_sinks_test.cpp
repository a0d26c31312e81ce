/*
 * Writes numbered lines through a logger into a size-limited file on the real disk, then reads the
 * current and the previous file back to see which lines survived. A second writer on the same
 * folder shows that reopening keeps what is there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/services/log_sinks.h"

using namespace mossle;

namespace {
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(RotatingLogFile, RotatesToDotOneAtItsLimitAndKeepsTheNewestLines) {
    auto dir = std::filesystem::temp_directory_path() / ("mossle-log-" + std::to_string(getpid()));
    // Files left by an earlier run would count towards the limit and shift the points of rotation.
    std::filesystem::remove_all(dir);
    {
        Logger log;
        log.AddSink(RotatingLogFile::MakeSink(std::make_shared<RotatingLogFile>(dir.string(), 100)));
        for (int i = 0; i < 20; ++i) log.Info("line " + std::to_string(i));  // "[log] line N\n" is 13-14 bytes
    }
    std::string current = Read(dir / "logs" / "mossle.log");
    std::string previous = Read(dir / "logs" / "mossle.log.1");
    EXPECT_LE(current.size(), 100u);
    EXPECT_LE(previous.size(), 100u);
    EXPECT_NE(current.find("[log] line 19\n"), std::string::npos);
    EXPECT_NE(previous.find("[log] line 13\n"), std::string::npos);
    EXPECT_EQ((current + previous).find("[log] line 6\n"), std::string::npos);  // the oldest rotated away

    // A later start appends to the file it finds, counting its size.
    {
        RotatingLogFile again(dir.string(), 100);
        again.Write("after restart");
    }
    EXPECT_NE(Read(dir / "logs" / "mossle.log").find("after restart"), std::string::npos);
    std::filesystem::remove_all(dir);
}
