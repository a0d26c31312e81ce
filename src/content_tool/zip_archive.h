#pragma once
// A read-only zip archive (libzip), whose entries are read by name into memory up to a size cap.

#include <memory>
#include <optional>
#include <string>

struct zip;

namespace mossle::content_tool {

class ZipArchive {
public:
    // Opens `path` with libzip's consistency checks, so a truncated or damaged archive fails here.
    static std::unique_ptr<ZipArchive> Open(const std::string& path, std::string* error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(const std::string& name) const;
    // The whole entry, refused when it holds more than `maxBytes` (checked before reading, and again
    // while reading, since the size in the directory is the archive's own claim).
    std::optional<std::string> Read(const std::string& name, size_t maxBytes, std::string* error) const;

private:
    explicit ZipArchive(zip* archive) : archive_(archive) {}
    zip* archive_;
};

}  // namespace mossle::content_tool
