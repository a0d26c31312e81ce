/*
 * Sorts failed saves into a small set of problems, words each for the player's translations and in
 * plain English, and remembers those reported. Report records a problem, TakeUnannounced hands out
 * a kind not yet announced, and Reported and Latest return copies. These methods lock the same
 * mutex, so one thread may report while another reads.
 */
#include "state/save_problems.h"

#include <algorithm>
#include <cerrno>

namespace mossle {

// Codes not listed, such as EIO, count as DiskError.
SaveProblem SaveProblemFromErrno(int errorNumber) {
    switch (errorNumber) {
        case EROFS: return SaveProblem::ReadOnly;
        case EACCES:
        case EPERM: return SaveProblem::NoPermission;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return SaveProblem::DiskFull;
        case EISDIR:
        case ENOTDIR:
        case EEXIST:
        case ENOTEMPTY:
        case ELOOP: return SaveProblem::InTheWay;
        default: return SaveProblem::DiskError;
    }
}

const char* SaveProblemTerm(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::TooLarge: return "Save/ProblemTooLarge";
        case SaveProblem::NotSaveable: return "Save/ProblemNotSaveable";
        case SaveProblem::ReadOnly: return "Save/ProblemReadOnly";
        case SaveProblem::NoPermission: return "Save/ProblemNoPermission";
        case SaveProblem::DiskFull: return "Save/ProblemDiskFull";
        case SaveProblem::InTheWay: return "Save/ProblemInTheWay";
        case SaveProblem::DiskError: return "Save/ProblemDiskError";
        case SaveProblem::SaveUnreadable: return "Save/ProblemSaveUnreadable";
    }
    // Reached only by a value that matches none of the cases. With no default label, compilers can
    // warn when a new enumerator is not handled.
    return "Save/ProblemDiskError";
}

const char* SaveProblemName(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::TooLarge: return "too large";
        case SaveProblem::NotSaveable: return "not saveable";
        case SaveProblem::ReadOnly: return "read-only";
        case SaveProblem::NoPermission: return "no permission";
        case SaveProblem::DiskFull: return "disk full";
        case SaveProblem::InTheWay: return "in the way";
        case SaveProblem::DiskError: return "disk error";
        case SaveProblem::SaveUnreadable: return "save unreadable";
    }
    return "disk error";
}

void SaveProblems::Report(SaveProblem problem, std::string detail) {
    std::lock_guard lock(mutex_);
    // detail is copied here because it may be moved below. After two DiskFull reports reported_
    // holds one entry with the first detail, while latest_ holds the second.
    latest_ = SaveProblemNotice{problem, detail};
    bool known = std::any_of(reported_.begin(), reported_.end(), [&](auto& n) { return n.problem == problem; });
    if (!known) reported_.push_back({problem, std::move(detail)});
}

std::optional<SaveProblemNotice> SaveProblems::TakeUnannounced() {
    std::lock_guard lock(mutex_);
    for (const SaveProblemNotice& notice : reported_) {
        // insert reports true only when the kind was not in the set, so choosing a notice also
        // marks it. Kinds come out in the order they were first reported.
        if (announced_.insert(notice.problem).second) return notice;
    }
    return std::nullopt;
}

std::vector<SaveProblemNotice> SaveProblems::Reported() const {
    std::lock_guard lock(mutex_);
    // The copy is made before the lock is released, so the caller can walk through it while new
    // reports arrive.
    return reported_;
}

std::optional<SaveProblemNotice> SaveProblems::Latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

}  // namespace mossle
