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

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "state/saved_record.h"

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

class JsonWriter {
public:
    static constexpr int kMaxDepth = 100;

    explicit JsonWriter(std::string& out) : out_(out) {}

    // Appends the record as one JSON object.
    template <SavedRecord T>
    void Write(T& record) { WriteValue(record); }

    // Called by Visit for each field.
    template <class T>
    void operator()(std::string_view key, T& field) {
        if (!firstInObject_) out_ += ',';
        firstInObject_ = false;
        out_ += '"';
        out_.append(key);  // keys are the game's field names: plain ASCII
        out_ += "\":";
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

    std::string& out_;
    int depth_ = 0;
    bool firstInObject_ = true;
};

template <class T>
void JsonWriter::WriteValue(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out_ += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        out_.append(buf, r.ptr);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendJsonDouble(out_, static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::underlying_type_t<T>>(value));
        out_.append(buf, r.ptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendJsonString(out_, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        out_ += '"';
        out_ += value.ToInvariantString();
        out_ += '"';
    } else if constexpr (kIsSavedOptional<T>) {
        if (value) WriteValue(*value);
        else out_ += "null";
    } else if constexpr (kIsSavedList<T>) {
        Enter();
        out_ += '[';
        int index = 0;
        for (auto&& element : value) {
            if (index) out_ += ',';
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
        out_ += ']';
        --depth_;
    } else {
        static_assert(SavedRecord<T>, "not a saved field type");
        Enter();
        out_ += '{';
        bool outerFirst = firstInObject_;
        firstInObject_ = true;
        value.Visit(*this);
        firstInObject_ = outerFirst;
        out_ += '}';
        --depth_;
    }
}

}  // namespace mossle
