#pragma once
// Starting a desktop program (xdg-open) for links, mail drafts and folders.
//
// Rules: a program is started from an argument vector with posix_spawnp, never through a shell, so
// no text in an argument is ever interpreted. The child's output goes to /dev/null (or to a file the
// caller names, for tests), it is not waited for, and ended children are reaped on later launches and
// at destruction so none is left a zombie. Main thread only.

#include <string>
#include <vector>

#include <sys/types.h>

namespace mossle {

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // argv[0] is the program, looked up on PATH. False with a message when it could not start.
    virtual bool Launch(const std::vector<std::string>& argv, std::string* error = nullptr) = 0;
};

class SpawnProcessLauncher final : public ProcessLauncher {
public:
    explicit SpawnProcessLauncher(std::string outputPath = "/dev/null");
    ~SpawnProcessLauncher() override;
    bool Launch(const std::vector<std::string>& argv, std::string* error = nullptr) override;
    // Waits for every started child to end (tests).
    void WaitAll();

private:
    void Reap(bool block);
    std::string outputPath_;
    std::vector<pid_t> children_;
};

// Tests: remembers each argument vector and starts nothing.
class RecordingProcessLauncher final : public ProcessLauncher {
public:
    bool Launch(const std::vector<std::string>& argv, std::string* = nullptr) override {
        launches.push_back(argv);
        return true;
    }
    std::vector<std::vector<std::string>> launches;
};

}  // namespace mossle
