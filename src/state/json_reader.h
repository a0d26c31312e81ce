#pragma once
// The save file's reader: maps a parsed JSON value onto saved records through their Visit.
//
// Rules: a record is filled field by field from a freshly constructed object, so a key that is absent
// keeps the constructor's value and a key no field has is skipped. Numbers: a number written with ".",
// "e" or "E" is a double, otherwise a whole number; a double goes to a float by rounding to nearest, a
// whole number goes to float, double and 64-bit fields by conversion and to an enumeration as its value;
// a number past the float (or double) range is read as the largest one of its sign.
// Date-times are read in the invariant forms. null empties an optional field and leaves any other text,
// list or record at its constructor value. Anything else that does not fit the field (null for a number,
// bool, date-time or enumeration, a fraction for a whole number, a whole number out of range, a text where a
// number belongs...) throws SaveFormatError naming the key path, and the whole load fails.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/date_time.h"
#include "platform/utf8.h"
#include "records/saved_record.h"

namespace mossle {

class SaveFormatError : public std::exception {
public:
    explicit SaveFormatError(std::string reason) : reason_(std::move(reason)) { Rebuild(); }
    void Within(std::string_view part);
    const std::string& path() const { return path_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    void Rebuild() { message_ = path_.empty() ? reason_ : path_ + ": " + reason_; }
    std::string reason_, path_, message_;
};

class JsonReader {
public:
    // Fills `record` from `object`, which must be a JSON object.
    template <SavedRecord T>
    static void Read(const nlohmann::json& object, T& record) {
        if (!object.is_object()) throw SaveFormatError("expected an object, found " + Kind(object));
        JsonReader reader(object);
        record.Visit(reader);
    }

    template <class T>
    void operator()(std::string_view key, T& field) {
        auto it = object_.find(key);
        if (it == object_.end()) return;
        try {
            ReadValue(*it, field);
        } catch (SaveFormatError& e) {
            e.Within(key);
            throw;
        }
    }

    static std::string Kind(const nlohmann::json& j);

private:
    explicit JsonReader(const nlohmann::json& object) : object_(object) {}

    template <class T>
    static void ReadValue(const nlohmann::json& j, T& field);
    template <class T>
    static T WholeNumber(const nlohmann::json& j);
    static double AnyNumber(const nlohmann::json& j);
    [[noreturn]] static void Mismatch(const char* expected, const nlohmann::json& j) {
        throw SaveFormatError(std::string("expected ") + expected + ", found " + Kind(j));
    }

    const nlohmann::json& object_;
};

template <class T>
T JsonReader::WholeNumber(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) throw SaveFormatError("whole number out of range");
        return static_cast<T>(u);
    }
    if (j.is_number_integer()) {
        int64_t i = j.get<int64_t>();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
            throw SaveFormatError("whole number out of range");
        return static_cast<T>(i);
    }
    if (j.is_number_float()) {
        // Digits past what 64 bits hold reach here as a double: a whole number, only too large.
        double d = j.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) >= 9.2e18) throw SaveFormatError("whole number out of range");
        throw SaveFormatError("expected a whole number, found a fraction");
    }
    Mismatch("a whole number", j);
}

inline double JsonReader::AnyNumber(const nlohmann::json& j) {
    if (j.is_number_float()) return j.get<double>();
    if (j.is_number_unsigned()) return static_cast<double>(j.get<uint64_t>());
    if (j.is_number_integer()) return static_cast<double>(j.get<int64_t>());
    Mismatch("a number", j);
}

template <class T>
void JsonReader::ReadValue(const nlohmann::json& j, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Mismatch("true or false", j);
        field = j.get<bool>();
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t>) {
        field = WholeNumber<T>(j);
    } else if constexpr (std::is_same_v<T, float>) {
        // Past the float range the value stops at the largest float: an infinity would fail every save.
        double d = std::clamp(AnyNumber(j), -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX));
        field = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, double>) {
        field = std::clamp(AnyNumber(j), -DBL_MAX, DBL_MAX);
    } else if constexpr (std::is_enum_v<T>) {
        field = static_cast<T>(WholeNumber<std::underlying_type_t<T>>(j));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) return;
        if (!j.is_string()) Mismatch("a text", j);
        field = j.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (!j.is_string()) Mismatch("a date-time text", j);
        auto parsed = DateTime::ParseInvariant(j.get_ref<const std::string&>());
        if (!parsed)
            throw SaveFormatError("not a date-time: \"" + std::string(Utf8Prefix(j.get_ref<const std::string&>(), 40)) + "\"");
        field = *parsed;
    } else if constexpr (kIsSavedOptional<T>) {
        if (j.is_null()) {
            field.reset();
            return;
        }
        field.emplace();
        ReadValue(j, *field);
    } else if constexpr (kIsSavedList<T>) {
        if (j.is_null()) return;
        if (!j.is_array()) Mismatch("a list", j);
        field.clear();
        field.reserve(j.size());
        size_t index = 0;
        for (const auto& element : j) {
            typename T::value_type value{};
            try {
                ReadValue(element, value);
            } catch (SaveFormatError& e) {
                e.Within("[" + std::to_string(index) + "]");
                throw;
            }
            field.push_back(std::move(value));
            ++index;
        }
    } else {
        static_assert(SavedRecord<T>, "not a saved field type");
        if (j.is_null()) return;
        if (!j.is_object()) Mismatch("an object", j);
        JsonReader reader(j);
        field.Visit(reader);
    }
}

}  // namespace mossle
