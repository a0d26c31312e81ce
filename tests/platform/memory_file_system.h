/*
 * Keeps file contents in a map keyed by the exact path text and folders in a separate set, so code
 * that saves and loads can be tested without a disk. The two are independent: a file can be
 * written without its folder existing. Tests may seed or inspect both directly. With the failure
 * switch on, writing, replacing and creating folders return false before anything changes, while
 * reading, removing and renaming carry on.
 */
#pragma once
// A file system in memory for tests: whole files by path, with a switch that makes writes fail.

#include <map>
#include <set>

#include "platform/services/file_system.h"

namespace mossle::test {

class MemoryFileSystem final : public FileSystem {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    bool failWrites = false;

    std::string PersistentDataPath() const override { return "/data"; }
    std::string TemporaryCachePath() const override { return "/cache"; }
    bool Exists(const std::string& path) const override { return files.contains(path) || folders.contains(path); }
    bool IsFolder(const std::string& path) const override { return folders.contains(path); }
    std::optional<std::string> ReadAll(const std::string& path, std::string* error, int* = nullptr) const override {
        auto it = files.find(path);
        if (it == files.end()) {
            if (error) *error = "no such file";
            return std::nullopt;
        }
        return it->second;
    }
    bool WriteAll(const std::string& path, const std::string& bytes, std::string* error) override {
        if (failWrites) return Fail(error);
        files[path] = bytes;
        return true;
    }
    // The old bytes are copied to the backup path before being overwritten, so the backup holds
    // the previous version. A first write, or an empty backup path, makes none. The second path is
    // not used, as nothing is staged here.
    bool AtomicReplace(const std::string& path, const std::string&, const std::string& bytes,
                       const std::string& backupPath, std::string* error, int* = nullptr) override {
        if (failWrites) return Fail(error);
        if (!backupPath.empty() && files.contains(path)) files[backupPath] = files[path];
        files[path] = bytes;
        return true;
    }
    bool Remove(const std::string& path, std::string*) override { return files.erase(path) > 0; }
    // Whatever stood at the target path is replaced.
    bool Rename(const std::string& from, const std::string& to, std::string* error) override {
        auto it = files.find(from);
        if (it == files.end()) return Fail(error);
        files[to] = it->second;
        files.erase(from);
        return true;
    }
    bool CreateDirectories(const std::string& path, std::string* error) override {
        if (failWrites) return Fail(error);
        folders.insert(path);
        return true;
    }
    // Lists direct children only, as bare names in sorted order. For "/data", the path
    // "/data/a.json" gives "a.json", while "/data/x/b" is skipped because of its second slash. The
    // folder is passed without a trailing slash.
    std::vector<std::string> ListFiles(const std::string& folder) const override {
        std::vector<std::string> names;
        for (auto& [p, b] : files)
            if (p.rfind(folder + "/", 0) == 0 && p.find('/', folder.size() + 1) == std::string::npos)
                names.push_back(p.substr(folder.size() + 1));
        return names;
    }

private:
    static bool Fail(std::string* error) {
        if (error) *error = "disk full";
        return false;
    }
};

}  // namespace mossle::test
