/*
 * Turns parsed JSON into typed records by walking both together, with the kind of each target
 * chosen at compile time. Read handles a single value. For a record it passes a Fields visitor to
 * the record's Visit, which calls Read again for each key found, so nesting in the data becomes
 * recursion here. The path grows with each step down, and problems go to a list owned by the
 * caller, so one pass can gather many of them.
 */
#pragma once
// Reads authored records from JSON through their Visit declaration, reporting every problem with its
// path ("plantInfos.plantInfos[3].waterPots[0]: unknown value 7") instead of stopping at the first.
//
// Rules: a key the record lacks is reported as unknown; a key the file lacks keeps the record's
// default. Enumerations are written as their number or their member name. null is accepted only for
// optional fields. A value of the wrong kind leaves the field at its default.

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/date_time.h"
#include "records/enum_info.h"
#include "state/game_information.h"

namespace mossle {

namespace content_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

struct AnyVisitor {
    template <class T>
    void operator()(const char*, T&) {}
};
template <class T>
concept Visitable = requires(T& t, AnyVisitor& v) { t.Visit(v); };

// Leaves out the dot at the root: "" and "seed" give "seed", while "a[3]" and "b" give "a[3].b".
inline std::string Join(const std::string& base, const std::string& key) {
    return base.empty() ? key : base + "." + key;
}

}  // namespace content_detail

// Keeps only a pointer to the problem list, so the list must outlive the reader. With a null
// pointer, reading works the same but problems are dropped.
class ContentReader {
public:
    ContentReader(std::string file, std::vector<ContentProblem>* problems) : file_(std::move(file)), problems_(problems) {}

    template <class T>
    void Read(const nlohmann::json& j, T& out, const std::string& path) {
        using namespace content_detail;
        // Must come before the general null test, which would otherwise reject the null that
        // clears an optional.
        if constexpr (IsOptional<T>::value) {
            if (j.is_null()) {
                out.reset();
                return;
            }
            typename T::value_type value{};
            // Starts from the value already held, so keys missing from the JSON keep it instead of
            // falling back to the type's own defaults.
            if (out) value = *out;
            Read(j, value, path);
            out = std::move(value);
        } else if (j.is_null()) {
            Problem(path, "null is not allowed here");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) out = j.get<bool>();
            else Problem(path, "expected true or false");
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t>) {
            if (!j.is_number_integer()) return Problem(path, "expected a whole number");
            // An unsigned number above INT64_MAX is capped rather than wrapped to a negative one,
            // so for an int field 18446744073709551615 still fails the range test below.
            int64_t value = j.is_number_unsigned() && j.get<uint64_t>() > INT64_MAX ? INT64_MAX : j.get<int64_t>();
            if (std::is_same_v<T, int> && (value < INT32_MIN || value > INT32_MAX))
                return Problem(path, "number out of range");
            out = static_cast<T>(value);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            // Whole numbers pass too: 3 is read as 3.0.
            if (j.is_number()) out = static_cast<T>(j.get<double>());
            else Problem(path, "expected a number");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string()) out = j.get<std::string>();
            else Problem(path, "expected a text");
        } else if constexpr (std::is_same_v<T, DateTime>) {
            auto parsed = j.is_string() ? DateTime::ParseInvariant(j.get<std::string>()) : std::nullopt;
            if (parsed) out = *parsed;
            else Problem(path, "expected a date-time \"MM/dd/yyyy HH:mm:ss\"");
        } else if constexpr (std::is_enum_v<T>) {
            ReadEnum(j, out, path);
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return Problem(path, "expected a list");
            out.clear();
            // Every element gets its slot up front, so a bad entry stays as a default element and
            // later ones keep the index shown in their path.
            out.resize(j.size());
            for (size_t i = 0; i < j.size(); ++i) Read(j[i], out[i], path + "[" + std::to_string(i) + "]");
        } else if constexpr (Visitable<T>) {
            if (!j.is_object()) return Problem(path, "expected an object");
            Fields fields{*this, j, path, {}};
            out.Visit(fields);
            // Runs after Visit because only then does known hold every key the record declared.
            for (auto& [key, value] : j.items())
                if (!fields.known.count(key)) Problem(Join(path, key), "unknown key");
        } else {
            // The condition depends on T, so it fails the build only when a field of an unhandled
            // type is actually read.
            static_assert(!sizeof(T), "a content field of a kind the reader does not know");
        }
    }

    void Problem(const std::string& path, std::string message) {
        if (problems_) problems_->push_back({file_, path, std::move(message)});
    }

private:
    // Holds references to Read's arguments, so it is valid only during that call.
    struct Fields {
        ContentReader& reader;
        const nlohmann::json& object;
        const std::string& path;
        std::set<std::string> known;

        template <class T>
        void operator()(const char* key, T& field) {
            // Recorded before the lookup, whether or not the file has the key; the unknown-key
            // test needs just the names the record declares.
            known.insert(key);
            auto it = object.find(key);
            if (it != object.end()) reader.Read(*it, field, content_detail::Join(path, key));
        }
    };

    // Writes out only at the end, so each early return leaves it untouched. A number with a
    // fraction part, even 2.0, is not an integer in the JSON library and is reported as the wrong
    // kind.
    template <class E>
    void ReadEnum(const nlohmann::json& j, E& out, const std::string& path) {
        std::optional<E> value;
        if (j.is_number_integer()) {
            value = EnumFromInt<E>(j.get<long long>());
            if (!value) return Problem(path, "unknown value " + std::to_string(j.get<long long>()));
        } else if (j.is_string()) {
            value = EnumFromName<E>(j.get<std::string>());
            if (!value) return Problem(path, "unknown value \"" + j.get<std::string>() + "\"");
        } else {
            return Problem(path, "expected a member name or number");
        }
        out = *value;
    }

    std::string file_;
    std::vector<ContentProblem>* problems_;
};

}  // namespace mossle
