/*
 * Starts programs with posix_spawnp and keeps their process ids in children_ until waitpid reports
 * them gone. Launch and the destructor sweep that list without blocking, while WaitAll runs the
 * same sweep and blocks on each child.
 */
#include "platform/services/process_launcher.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mossle {

SpawnProcessLauncher::SpawnProcessLauncher(std::string outputPath) : outputPath_(std::move(outputPath)) {}

SpawnProcessLauncher::~SpawnProcessLauncher() { Reap(false); }

bool SpawnProcessLauncher::Launch(const std::vector<std::string>& argv, std::string* error) {
    Reap(false);
    if (argv.empty() || argv[0].empty()) {
        if (error) *error = "no program to start";
        return false;
    }
    std::vector<char*> args;
    // posix_spawnp wants char* entries but does not write to them; they borrow the caller's
    // strings, which outlive the call.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    // Actions run in the order added, so stdout already points at outputPath_ when stderr is made
    // a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so rc is described rather than errno.
        if (error) *error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SpawnProcessLauncher::Reap(bool block) {
    std::erase_if(children_, [block](pid_t pid) {
        int status = 0;
        pid_t r;
        do {
            r = waitpid(pid, &status, block ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        // With WNOHANG a child still running gives 0 and stays in the list.
        return r != 0;  // ended (r == pid) or no longer ours (r < 0)
    });
}

void SpawnProcessLauncher::WaitAll() { Reap(true); }

}  // namespace mossle
