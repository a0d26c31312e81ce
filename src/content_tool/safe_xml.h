#pragma once
// XML of a spreadsheet archive, parsed by pugixml under the limits of spreadsheet_files.h.

#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace mossle::content_tool {

// Parses `text` (whose name `entry` is used in messages). Refuses a DOCTYPE (pugixml never expands
// entities besides the five predefined ones; refusing the declaration makes that plain) and elements
// nested deeper than kMaxXmlDepth. Whitespace inside text is kept.
bool ParseSpreadsheetXml(const std::string& text, const std::string& entry, pugi::xml_document& document,
                         std::string* error);

// The name without its namespace prefix ("table:table-cell" -> "table-cell"): prefixes are the
// writer's choice, so elements and attributes are matched by local name.
std::string_view LocalName(const char* name);
pugi::xml_node Child(pugi::xml_node node, std::string_view localName);
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view localName);

}  // namespace mossle::content_tool
