#pragma once
// Why saves cannot be kept, sorted into the causes the player is told about, and the record of which
// of them the player has already heard of.
//
// Rules: the save path reports each failure here with its cause (from any thread: the save queue's
// worker reports its writes). A screen asks TakeUnannounced() on the main thread and shows each cause
// once per game, however many autosaves fail for it afterwards. Nothing here knows about screens, so
// the same record can feed a notice dialog or an automation answer.

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mossle {

enum class SaveProblem {
    TooLarge,        // the text would pass what the game reads back at start
    NotSaveable,     // the state holds a value the save cannot hold (not a finite number, nesting too deep)
    ReadOnly,        // the folder or its disk is read-only
    NoPermission,    // the game may not write in its folder
    DiskFull,
    InTheWay,        // a folder or something else stands where a save file goes
    DiskError,       // any other failure the system reported
    SaveUnreadable,  // the save file may not be read: nothing is written over it
};

// The cause of a failed file operation from its errno (0 when only a message is known: DiskError).
SaveProblem SaveProblemFromErrno(int errorNumber);
// The localization term of the cause's sentence ("Save/Problem...").
const char* SaveProblemTerm(SaveProblem problem);
const char* SaveProblemName(SaveProblem problem);

struct SaveProblemNotice {
    SaveProblem problem;
    std::string detail;  // the failure's own text, for the log and for automation
};

class SaveProblems {
public:
    void Report(SaveProblem problem, std::string detail);
    // The oldest cause the player has not been told of yet; each cause comes out once.
    std::optional<SaveProblemNotice> TakeUnannounced();
    // Every cause reported in this game, oldest first (automation reads them).
    std::vector<SaveProblemNotice> Reported() const;
    // The latest failure, whatever its cause (none before the first).
    std::optional<SaveProblemNotice> Latest() const;

private:
    mutable std::mutex mutex_;
    std::vector<SaveProblemNotice> reported_;  // the first report of each cause
    std::set<SaveProblem> announced_;
    std::optional<SaveProblemNotice> latest_;
};

}  // namespace mossle
