/*
 * Converts spreadsheet cells to JSON values as the field's type demands, and JSON values back to
 * cell text. CellToJson recurses through optionals and the items of a;b;c lists; records and lists
 * of nested values are written as JSON, which JsonFits checks, calling CellToJson again for the
 * plain values inside. BlankValue gives the value for a blank cell by type. Failures return
 * nullopt or false, with the reason in problem unless it is null.
 */
#include "content_tool/cell_values.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/date_time.h"

namespace mossle::content_tool {

namespace {

using Kind = FieldType::Kind;

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Items that are records, lists or optionals cannot be split at semicolons, so such lists are
// written as JSON. A list type must have its element set, as it is dereferenced here.
bool IsJsonValued(const FieldType& type) {
    return type.kind == Kind::Record || (type.kind == Kind::List && (type.element->kind == Kind::Record ||
                                                                     type.element->kind == Kind::List ||
                                                                     type.element->kind == Kind::Optional));
}

std::optional<OrderedJson> Fail(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

// A JSON value written in a cell, checked against the field through the content reader's own rules.
bool JsonFits(const OrderedJson& value, const FieldType& type, std::string* problem) {
    switch (type.kind) {
        case Kind::Record: {
            std::vector<ContentProblem> problems;
            // The ordered value goes through its text to become the plain nlohmann::json handed to
            // readRecord. Of the problems found, the first is reported.
            type.readRecord(nlohmann::json::parse(value.dump()), problems);
            if (problems.empty()) return true;
            if (problem) *problem = (problems[0].path.empty() ? "" : problems[0].path + ": ") + problems[0].message;
            return false;
        }
        case Kind::List:
            // The comma expression fills problem if there is one and then returns false in either
            // case.
            if (!value.is_array()) return (problem && (*problem = "expected a JSON list", true)), false;
            for (auto& item : value)
                if (!JsonFits(item, *type.element, problem)) return false;
            return true;
        case Kind::Optional: return value.is_null() || JsonFits(value, *type.element, problem);
        default: {
            if (value.is_array() || value.is_object() || value.is_null())
                return (problem && (*problem = "expected a plain value in the JSON", true)), false;
            // A plain value is put into a cell so that it meets the same rules as one typed in the
            // sheet. The converted result is dropped: the JSON keeps the value as written, so 12.0
            // for a whole number stays 12.0.
            Cell cell;
            cell.kind = value.is_string() ? Cell::Kind::Text : Cell::Kind::Number;
            cell.text = value.is_string() ? value.get<std::string>() : value.dump();
            if (value.is_boolean()) cell.kind = Cell::Kind::Bool;
            return CellToJson(cell, type, problem).has_value();
        }
    }
}

}  // namespace

std::optional<OrderedJson> CellToJson(const Cell& cell, const FieldType& type, std::string* problem) {
    // Text keeps its outer spaces; the other types are read from trimmed text.
    const std::string text = type.kind == Kind::Text ? cell.text : Trimmed(cell.text);
    switch (type.kind) {
        case Kind::Bool:
            if (text == "true" || text == "TRUE" || text == "True") return OrderedJson(true);
            if (text == "false" || text == "FALSE" || text == "False") return OrderedJson(false);
            return Fail(problem, Quoted(text) + " is not true or false");
        case Kind::Int: {
            // strtoll reports overflow through errno and does not clear it on success, so an old
            // error would spoil the test below.
            errno = 0;
            char* end = nullptr;
            long long value = std::strtoll(text.c_str(), &end, 10);
            bool whole = !text.empty() && *end == '\0' && errno == 0;
            if (!whole && cell.kind == Cell::Kind::Number) {  // a number cell may hold 12 as "12.0" or "1.2E1"
                double number = std::strtod(text.c_str(), &end);
                // For "1.2E1" strtoll stops at the point, and strtod then gives 12. Below 9e15 a
                // double holds whole numbers exactly, so the cast loses nothing. A Text cell with
                // the same characters is refused.
                if (*end == '\0' && std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9e15) {
                    value = static_cast<long long>(number);
                    whole = true;
                }
            }
            if (!whole) return Fail(problem, Quoted(text) + " is not a whole number");
            // 3000000000 passes for a wide field and is out of range for a 32-bit one.
            if (!type.wide && (value < INT32_MIN || value > INT32_MAX)) return Fail(problem, Quoted(text) + " is out of range");
            return OrderedJson(static_cast<int64_t>(value));
        }
        case Kind::Float: {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            // strtod also accepts "0x10", "nan" and "inf", hence the search for their letters;
            // "1e999" overflows to infinity and is refused by isfinite.
            if (text.empty() || *end != '\0' || !std::isfinite(value) ||
                text.find_first_of("xXnNiI") != std::string::npos)  // no hexadecimal, nan or inf
                return Fail(problem, Quoted(text) + " is not a number");
            // A whole number written without a point stays a whole number in the file.
            if (value == std::floor(value) && std::fabs(value) < 9e15 && text.find_first_of(".eE") == std::string::npos)
                return OrderedJson(static_cast<int64_t>(value));
            // Reached by 2.5, and also by "5.0" and "5e0", which stay floating though their value
            // is whole.
            return OrderedJson(value);
        }
        case Kind::Text: return OrderedJson(text);
        case Kind::DateTime:
            // The parse is a check alone; the trimmed text itself is what gets stored.
            if (!DateTime::ParseInvariant(text)) return Fail(problem, Quoted(text) + " is not a date-time \"MM/dd/yyyy HH:mm:ss\"");
            return OrderedJson(text);
        case Kind::Enum: {
            // Names are matched first, letter case included. A number is accepted next if it is
            // one of the enum's values, and it stays a number in the JSON instead of becoming the
            // name.
            for (size_t i = 0; i < type.enumNames.size(); ++i)
                if (type.enumNames[i] == text) return OrderedJson(text);
            char* end = nullptr;
            long long number = std::strtoll(text.c_str(), &end, 10);
            if (!text.empty() && *end == '\0')
                for (long long value : type.enumValues)
                    if (value == number) return OrderedJson(static_cast<int64_t>(number));
            std::string names;
            for (auto& name : type.enumNames) names += (names.empty() ? "" : ", ") + name;
            return Fail(problem, Quoted(text) + " is not one of " + names);
        }
        // Passes the cell itself, not the trimmed text, so an optional Text keeps its spaces.
        case Kind::Optional: return CellToJson(cell, *type.element, problem);
        case Kind::List:
        case Kind::Record: break;
    }
    if (IsJsonValued(type)) {
        // With exceptions turned off, malformed text comes back as a discarded value, tested next.
        OrderedJson value = OrderedJson::parse(text, nullptr, false);
        if (value.is_discarded()) return Fail(problem, Quoted(text) + " is not JSON (this field holds " +
                                                           (type.kind == Kind::Record ? "a record" : "a list of records") + ")");
        if (!JsonFits(value, type, problem)) return std::nullopt;
        return value;
    }
    OrderedJson list = OrderedJson::array();
    // Splits at semicolons and trims: "a; b" gives "a" and "b". Empty text, "a;" and "a;;b" fail
    // for an empty item, so a blank cell has to go to BlankValue to become an empty list.
    for (size_t start = 0;;) {
        size_t end = text.find(';', start);
        Cell item;
        // Items count as Text, so "12.0" is refused in a list of whole numbers although a Number
        // cell holding it is accepted.
        item.kind = Cell::Kind::Text;
        item.text = Trimmed(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (item.text.empty()) return Fail(problem, Quoted(text) + " has an empty item (lists are written a;b;c)");
        std::string why;
        auto value = CellToJson(item, *type.element, &why);
        // Items are numbered from 1: with one item stored, the failing one is "item 2".
        if (!value) return Fail(problem, "item " + std::to_string(list.size() + 1) + ": " + why);
        list.push_back(std::move(*value));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return list;
}

// An optional gives null whatever its element, so a blank optional Text is null and not "". For
// types without a blank value, nullopt leaves the decision to the caller.
std::optional<OrderedJson> BlankValue(const FieldType& type) {
    switch (type.kind) {
        case Kind::Text: return OrderedJson("");
        case Kind::List: return OrderedJson::array();
        case Kind::Optional: return OrderedJson(nullptr);
        default: return std::nullopt;
    }
}

std::optional<std::string> JsonToCellText(const OrderedJson& value, const FieldType& type, std::string* problem) {
    // Null and an empty list both become a blank cell; on the way back the field's type tells them
    // apart through BlankValue.
    if (value.is_null() || (value.is_array() && value.empty())) return std::string();
    // Strings leave before any dump, which would put them in JSON quotes.
    if (value.is_string()) return value.get<std::string>();
    if (IsJsonValued(type) || value.is_object()) return value.dump(-1, ' ', false);
    if (value.is_array()) {
        std::string text;
        for (auto& item : value) {
            std::string part = item.is_string() ? item.get<std::string>() : item.dump(-1, ' ', false);
            // Refuses items that the split in CellToJson would not give back: "a;b" would return
            // as two items, " a" would lose its space, and an empty one is an error there.
            if (part.empty() || part.find(';') != std::string::npos || part != Trimmed(part)) {
                if (problem) *problem = "the item \"" + part + "\" cannot be written in a list a;b;c";
                return std::nullopt;
            }
            text += (text.empty() ? "" : ";") + part;
        }
        return text;
    }
    return value.dump(-1, ' ', false);
}

}  // namespace mossle::content_tool
