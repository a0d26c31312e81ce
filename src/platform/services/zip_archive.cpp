/*
 * Packs named byte strings into a zip held in memory and reads one back, with every libzip failure
 * turned into text for the caller. A writer opens an archive on a growable memory source, queues
 * entries, and compresses them when Finish closes the archive, after which the same source is read
 * back as the result. A reader keeps the archive's bytes, lists its entries once while opening,
 * and later decompresses them by index from those bytes. Both sides depend on buffers that libzip
 * only points into, so the order of storing, closing and freeing matters.
 */
#include "platform/services/zip_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <list>

namespace mossle {

namespace {

// Copies the message before zip_error_fini, which releases the memory the message may live in. The
// error must not be used again afterwards.
std::string ErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

std::string ArchiveError(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

// Callers may pass null when they don't want the text.
void Fill(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

// ---- writing ----------------------------------------------------------------------------------------

struct ZipWriter::Impl {
    zip_source_t* target = nullptr;  // the memory the archive is written into
    zip_t* archive = nullptr;
    // A list, because its elements never move: libzip keeps raw pointers into these strings, and a
    // growing vector would relocate them, short strings' inline bytes included.
    std::list<std::string> kept;     // entry bytes must live until the archive is closed
    std::string failure;
};

// The constructor can't report a failure, so it stores the text in `failure` and leaves `archive`
// null; Add and Finish then return that text.
ZipWriter::ZipWriter() : impl_(std::make_unique<Impl>()) {
    zip_error_t error;
    zip_error_init(&error);
    impl_->target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!impl_->target) {
        impl_->failure = ErrorText(&error);
        return;
    }
    impl_->archive = zip_open_from_source(impl_->target, ZIP_TRUNCATE, &error);
    if (!impl_->archive) {
        impl_->failure = ErrorText(&error);
        // A failed open does not take over the source, so it is freed here and cleared to keep the
        // destructor from freeing it twice.
        zip_source_free(impl_->target);
        impl_->target = nullptr;
        return;
    }
    zip_error_fini(&error);
    // Opening gave our reference to the archive, which drops it on close or discard. This second
    // reference keeps the buffer alive for Finish and is released by the destructor.
    zip_source_keep(impl_->target);  // its bytes are read back after the archive closes
}

ZipWriter::~ZipWriter() {
    // Discarding drops an archive that was never finished without writing it.
    if (impl_->archive) zip_discard(impl_->archive);
    if (impl_->target) zip_source_free(impl_->target);
}

bool ZipWriter::Add(const std::string& name, std::string bytes, std::string* error) {
    if (!impl_->archive) {
        Fill(error, impl_->failure.empty() ? "the archive is already finished" : impl_->failure);
        return false;
    }
    // The bytes are stored first and the source is built on the stored copy. The 0 passed as the
    // last argument tells libzip not to free them.
    const std::string& data = impl_->kept.emplace_back(std::move(bytes));
    zip_source_t* source = zip_source_buffer(impl_->archive, data.data(), data.size(), 0);
    if (!source) {
        Fill(error, ArchiveError(impl_->archive));
        return false;
    }
    zip_int64_t index = zip_file_add(impl_->archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive owns the source only once zip_file_add succeeds; a refused entry, such as a
        // duplicate name, leaves it to us.
        zip_source_free(source);
        Fill(error, ArchiveError(impl_->archive));
        return false;
    }
    zip_set_file_compression(impl_->archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    // A regular file readable by its owner, so an unpacking tool makes a plain file of it.
    zip_file_set_external_attributes(impl_->archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFREG | 0644) << 16);
    return true;
}

std::optional<std::string> ZipWriter::Finish(std::string* error) {
    if (!impl_->archive) {
        Fill(error, impl_->failure.empty() ? "the archive is already finished" : impl_->failure);
        return std::nullopt;
    }
    // The entries are compressed here, so `kept` has to stay untouched until this returns. On
    // failure the archive stays open and the destructor discards it.
    if (zip_close(impl_->archive) != 0) {
        Fill(error, ArchiveError(impl_->archive));
        return std::nullopt;
    }
    impl_->archive = nullptr;
    impl_->kept.clear();
    zip_source_t* target = impl_->target;
    if (zip_source_open(target) != 0) {
        Fill(error, zip_error_strerror(zip_source_error(target)));
        return std::nullopt;
    }
    std::string out;
    char chunk[64 * 1024];
    zip_int64_t n;
    while ((n = zip_source_read(target, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<size_t>(n));
    // The loop ends with 0 at the end of the data and a negative count on an error. The error text
    // is taken before the source is closed.
    const bool failed = n < 0;
    if (failed) Fill(error, zip_error_strerror(zip_source_error(target)));
    zip_source_close(target);
    if (failed) return std::nullopt;
    return out;
}

// ---- reading ----------------------------------------------------------------------------------------

struct ZipReader::Impl {
    std::string bytes;  // the archive; libzip reads it in place
    zip_t* archive = nullptr;
};

ZipReader::ZipReader() : impl_(std::make_unique<Impl>()) {}

ZipReader::~ZipReader() {
    if (impl_->archive) zip_discard(impl_->archive);
}

std::unique_ptr<ZipReader> ZipReader::Open(std::string bytes, std::string* error) {
    std::unique_ptr<ZipReader> reader(new ZipReader());
    Impl& impl = *reader->impl_;
    // Moved into its final place before libzip gets the pointer; the string must not change while
    // the archive is open.
    impl.bytes = std::move(bytes);
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(impl.bytes.data(), impl.bytes.size(), 0, &zipError);
    if (!source) {
        Fill(error, ErrorText(&zipError));
        return nullptr;
    }
    impl.archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!impl.archive) {
        // Once the open succeeds the archive owns the source, so only this path frees it.
        zip_source_free(source);
        Fill(error, ErrorText(&zipError));
        return nullptr;
    }
    zip_error_fini(&zipError);

    const zip_int64_t count = zip_get_num_entries(impl.archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        const char* name = zip_get_name(impl.archive, index, ZIP_FL_ENC_RAW);
        if (!name || zip_stat_index(impl.archive, index, 0, &stat) != 0) {
            Fill(error, "entry " + std::to_string(i) + ": " + ArchiveError(impl.archive));
            return nullptr;
        }
        ZipEntry entry;
        entry.name = name;
        // libzip flags which fields it could fill in; an unknown size is reported as 0.
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        entry.isFolder = !entry.name.empty() && entry.name.back() == '/';
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(impl.archive, index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            // The Unix mode sits in the upper 16 bits: attributes of 0100644 << 16 give mode
            // 0100644, whose kind is S_IFREG. A kind of 0 means no type was recorded and marks the
            // entry as neither link nor special.
            const mode_t mode = static_cast<mode_t>(attributes >> 16);
            const mode_t kind = mode & S_IFMT;
            entry.isLink = kind == S_IFLNK;
            entry.isSpecial = kind != 0 && kind != S_IFREG && kind != S_IFDIR && kind != S_IFLNK;
            if (kind == S_IFDIR) entry.isFolder = true;
        }
        reader->entries_.push_back(std::move(entry));
    }
    return reader;
}

std::optional<std::string> ZipReader::Read(size_t index, size_t maxBytes, std::string* error) const {
    if (index >= entries_.size()) {
        Fill(error, "no entry " + std::to_string(index));
        return std::nullopt;
    }
    if (entries_[index].encrypted) {
        Fill(error, "the entry is encrypted");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(impl_->archive, index, 0);
    if (!file) {
        Fill(error, ArchiveError(impl_->archive));
        return std::nullopt;
    }
    std::string out;
    char chunk[64 * 1024];
    zip_int64_t n;
    bool tooLong = false;
    // Read what the stream holds, not what the archive declares: a lying size cannot make us take more.
    while ((n = zip_fread(file, chunk, sizeof chunk)) > 0) {
        // Checked before appending, so `out` never exceeds the limit. With maxBytes 100000, a
        // first chunk of 65536 fits and a second full one would make 131072, which stops the read;
        // an entry of exactly maxBytes passes.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            tooLong = true;
            break;
        }
        out.append(chunk, static_cast<size_t>(n));
    }
    // Taken before zip_fclose, which destroys the file that holds the error.
    std::string readError = n < 0 ? zip_error_strerror(zip_file_get_error(file)) : "";
    const int closed = zip_fclose(file);
    if (tooLong) {
        Fill(error, "the entry is longer than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    // Closing can also report an error after a read that ended normally; there is no read text
    // then, so the general message is used.
    if (n < 0 || closed != 0) {
        Fill(error, readError.empty() ? "the entry is damaged" : readError);
        return std::nullopt;
    }
    return out;
}

}  // namespace mossle
