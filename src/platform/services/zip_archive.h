#pragma once
// Zip archives in memory, through libzip: a writer that packs named byte strings into one archive, and
// a reader that lists an archive's entries and reads one at a time within a size limit.
//
// Rules: nothing here touches a file or joins a path; the caller reads and writes the archive's bytes
// (through FileSystem) and decides what an entry's name may be. Names are handed over as stored, byte
// for byte (no code page conversion), so a caller checking them sees exactly what is in the archive.
// A read never takes more than the limit it is given, whatever sizes the archive declares, and a
// damaged entry (a bad checksum, a cut stream) fails the read. Errors are returned as text, never thrown.
// Not thread-safe: one reader or writer per thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mossle {

class ZipWriter {
public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds a regular file entry (deflated). False, with `error` filled, when libzip refuses it.
    bool Add(const std::string& name, std::string bytes, std::string* error = nullptr);
    // The whole archive; none (error filled) when it could not be put together. The writer is spent.
    std::optional<std::string> Finish(std::string* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

struct ZipEntry {
    std::string name;          // raw bytes as stored
    uint64_t size = 0;         // uncompressed size the archive declares
    uint64_t compressedSize = 0;
    bool isFolder = false;     // a name ending in "/"
    bool isLink = false;       // a symbolic link (Unix mode in the external attributes)
    bool isSpecial = false;    // any other kind that is not a regular file (device, pipe...)
    bool encrypted = false;
};

class ZipReader {
public:
    // Opens the archive held in `bytes` (copied); none, with `error` filled, when it is not a zip
    // archive or its central directory is inconsistent.
    static std::unique_ptr<ZipReader> Open(std::string bytes, std::string* error = nullptr);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<ZipEntry>& entries() const { return entries_; }
    // The uncompressed bytes of entry `index`; none (error filled) when it is damaged, encrypted, or
    // would be longer than `maxBytes`.
    std::optional<std::string> Read(size_t index, size_t maxBytes, std::string* error = nullptr) const;

private:
    ZipReader();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<ZipEntry> entries_;
};

}  // namespace mossle
