#pragma once
// The save file's JSON writer. The format is fixed to the byte, so it is ours rather than a library's:
// keys in Visit order, whole numbers as digits, float and double in the invariant general format with
// at most 15 significant digits and ".0" added when neither "." nor "E" appears, true/false, texts in
// pure ASCII (short escapes, \uXXXX for every other UTF-16 unit below 0x20 or above 0x7E), date-times
// as "MM/dd/yyyy HH:mm:ss", enumerations as their numbers, null for an empty optional.
//
// Rules: a writer appends to one string and is used by one thread at a time (each save builds its own).
// Writing fails with JsonWriteError, naming the key path, when records nest deeper than 100 levels or a
// number is not finite (such a value could not be read back, so the previous save is kept instead).

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "records/saved_record.h"

namespace mossle {

class JsonWriteError : public std::exception {
public:
    explicit JsonWriteError(std::string reason) : reason_(std::move(reason)) { Rebuild(); }
    // Adds the enclosing key ("plantData") or list index ("[3]") in front of the path.
    void Within(std::string_view part);
    const std::string& path() const { return path_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    void Rebuild() { message_ = path_.empty() ? reason_ : path_ + ": " + reason_; }
    std::string reason_, path_, message_;
};

// Text forms shared by the writer and the tests.
void AppendJsonDouble(std::string& out, double value);
void AppendJsonString(std::string& out, std::string_view utf8);
// The same into a buffer with room for at least 32 bytes (doubles) or 6 per byte plus 2 (texts).
char* WriteJsonDouble(char* p, double value);
char* WriteJsonString(char* p, std::string_view utf8);
char* WriteInvariantDateTime(char* p, const DateTime& value);

class JsonWriter {
public:
    static constexpr int kMaxDepth = 100;

    // Appends to `out`. The string is grown in large steps and written through a cursor, which keeps
    // the cost per field to a few stores.
    explicit JsonWriter(std::string& out) : out_(out) {}

    // Appends the record as one JSON object.
    template <SavedRecord T>
    void Write(T& record) {
        size_t used = out_.size();
        out_.resize(used + 16 * 1024);
        base_ = out_.data();
        cur_ = base_ + used;
        end_ = base_ + out_.size();
        struct Trim {
            JsonWriter& w;
            ~Trim() { w.out_.resize(static_cast<size_t>(w.cur_ - w.base_)); }
        } trim{*this};
        WriteValue(record);
    }

    // Called by Visit for each field.
    template <class T>
    void operator()(std::string_view key, T& field) {
        Room(key.size() + 48);
        if (!firstInObject_) *cur_++ = ',';
        firstInObject_ = false;
        *cur_++ = '"';
        std::memcpy(cur_, key.data(), key.size());  // keys are the game's field names: plain ASCII
        cur_ += key.size();
        *cur_++ = '"';
        *cur_++ = ':';
        try {
            WriteValue(field);
        } catch (JsonWriteError& e) {
            e.Within(key);
            throw;
        }
    }

private:
    template <class T>
    void WriteValue(T& value);
    void Enter() {
        if (++depth_ > kMaxDepth) throw JsonWriteError("nesting deeper than 100 levels");
    }
    void Room(size_t n) {
        if (static_cast<size_t>(end_ - cur_) < n) Grow(n);
    }
    void Grow(size_t n) {
        size_t used = static_cast<size_t>(cur_ - base_);
        out_.resize(std::max(out_.size() * 2, used + n + 4096));
        base_ = out_.data();
        cur_ = base_ + used;
        end_ = base_ + out_.size();
    }
    void Literal(std::string_view text) {
        Room(text.size());
        std::memcpy(cur_, text.data(), text.size());
        cur_ += text.size();
    }

    std::string& out_;
    char* base_ = nullptr;
    char* cur_ = nullptr;
    char* end_ = nullptr;
    int depth_ = 0;
    bool firstInObject_ = true;
};

template <class T>
void JsonWriter::WriteValue(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        Literal(value ? "true" : "false");
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        Room(24);
        if constexpr (std::is_enum_v<T>) cur_ = std::to_chars(cur_, end_, static_cast<std::underlying_type_t<T>>(value)).ptr;
        else cur_ = std::to_chars(cur_, end_, value).ptr;
    } else if constexpr (std::is_floating_point_v<T>) {
        Room(32);
        cur_ = WriteJsonDouble(cur_, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        Room(value.size() * 6 + 2);
        cur_ = WriteJsonString(cur_, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        Room(32);
        *cur_++ = '"';
        cur_ = WriteInvariantDateTime(cur_, value);
        *cur_++ = '"';
    } else if constexpr (kIsSavedOptional<T>) {
        if (value) WriteValue(*value);
        else Literal("null");
    } else if constexpr (kIsSavedList<T>) {
        Enter();
        Literal("[");
        int index = 0;
        for (auto&& element : value) {
            if (index) Literal(",");
            try {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool b = element;
                    WriteValue(b);
                } else {
                    WriteValue(element);
                }
            } catch (JsonWriteError& e) {
                e.Within("[" + std::to_string(index) + "]");
                throw;
            }
            ++index;
        }
        Literal("]");
        --depth_;
    } else {
        static_assert(SavedRecord<T>, "not a saved field type");
        Enter();
        Literal("{");
        bool outerFirst = firstInObject_;
        firstInObject_ = true;
        value.Visit(*this);
        firstInObject_ = outerFirst;
        Literal("}");
        --depth_;
    }
}

}  // namespace mossle
