/*
 * Holds the reader's parts that need no template: extending an error's key path as the error
 * travels outwards, and wording the kind of a JSON value for its message.
 */
#include "state/json_reader.h"

#include <cmath>

namespace mossle {

// Parts arrive innermost first, so each goes in front: "name", "[3]", "plants" become
// "plants[3].name".
void SaveFormatError::Within(std::string_view part) {
    if (path_.empty()) path_ = std::string(part);
    else if (path_[0] == '[') path_ = std::string(part) + path_;
    else path_ = std::string(part) + "." + path_;
    Rebuild();
}

std::string JsonReader::Kind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "true or false";
        case nlohmann::json::value_t::number_float: {
            // Digits past 64 bits are parsed as a double, but they were written as a whole number.
            const double d = j.get<double>();
            // The size test is needed: 3.0 has a whole value too, but it was written with a point
            // and counts as a fraction.
            return std::fabs(d) >= 9.2e18 && d == std::trunc(d) ? "a whole number" : "a fraction";
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        default: return "something else";
    }
}

}  // namespace mossle
