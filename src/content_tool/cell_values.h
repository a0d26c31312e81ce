#pragma once
// A cell's text as the JSON value of a field, and back. Lists of plain values are written "a;b;c";
// a record, or a list of records, is written as its JSON text.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content_tool/cell_grid.h"
#include "content_tool/record_fields.h"

namespace mossle::content_tool {

using OrderedJson = nlohmann::ordered_json;

// The value of a non-blank cell for a field of `type`; none with `problem` filled ("\"12x\" is not a
// whole number") when it does not fit.
std::optional<OrderedJson> CellToJson(const Cell& cell, const FieldType& type, std::string* problem);

// What a blank cell stands for in a field of `type`: the empty text, list or none; no value for the
// other kinds (the field keeps the record's default).
std::optional<OrderedJson> BlankValue(const FieldType& type);

// The cell text of a value; none with `problem` filled when the value cannot be written in one cell
// and read back the same (a list item holding ';').
std::optional<std::string> JsonToCellText(const OrderedJson& value, const FieldType& type, std::string* problem);

}  // namespace mossle::content_tool
