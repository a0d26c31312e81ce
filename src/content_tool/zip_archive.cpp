/*
 * Reads named entries of a zip archive into memory through libzip, each under a size limit the
 * caller gives. Open either yields an object owning the archive handle or reports why it could
 * not, and the destructor releases that handle. Reading goes by entry name, and failures come back
 * as an empty result with a message.
 */
#include "content_tool/zip_archive.h"

#include <zip.h>

namespace mossle::content_tool {

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::string& path, std::string* error) {
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        // The message belongs to `zipError`, so it is copied before zip_error_fini frees it.
        if (error) *error = "not a readable zip archive (" + std::string(zip_error_strerror(&zipError)) + ")";
        zip_error_fini(&zipError);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive));
}

// Discarding closes the archive without writing anything back.
ZipArchive::~ZipArchive() { zip_discard(archive_); }

bool ZipArchive::Has(const std::string& name) const { return zip_name_locate(archive_, name.c_str(), 0) >= 0; }

std::optional<std::string> ZipArchive::Read(const std::string& name, size_t maxBytes, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = name + ": " + why;
        return std::nullopt;
    };
    zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0) return fail("missing from the archive");
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return fail("unreadable entry");
    auto tooLarge = [&] { return fail("larger than " + std::to_string(maxBytes >> 20) + " MB, refused"); };
    // Turns away an entry by its declared size before anything is unpacked.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > maxBytes) return tooLarge();
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) return fail(std::string("cannot open the entry (") + zip_strerror(archive_) + ")");
    std::string bytes;
    char buffer[65536];
    for (;;) {
        zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            // The text is taken before the close, because the error lives in the open file.
            std::string why = std::string("damaged entry (") + zip_error_strerror(zip_file_get_error(file)) + ")";
            zip_fclose(file);
            return fail(why);
        }
        if (n == 0) break;
        // Counts the bytes really unpacked, as the declared size may be absent or wrong. An entry
        // of exactly `maxBytes` passes.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            zip_fclose(file);
            return tooLarge();
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    zip_fclose(file);
    return bytes;
}

}  // namespace mossle::content_tool
