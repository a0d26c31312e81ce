#pragma once
// A table of a content file ("content/game_information.json#plantInfos.plantInfos"): its rows' fields
// and its place in the file's JSON, which is kept in the file's own key order.

#include <optional>
#include <string>
#include <vector>

#include "content_tool/cell_values.h"
#include "content_tool/record_fields.h"

namespace mossle::content_tool {

struct ContentTable {
    std::string filePath;     // as given: "content/game_information.json"
    std::string contentDir;   // the folder holding it and the files it is checked with
    std::string fileName;     // "game_information.json"
    std::string tablePath;    // "plantInfos.plantInfos"
    std::vector<Field> fields;
    std::string text;         // the file as read
    OrderedJson document;

    const Field* FindField(const std::string& name) const;
    OrderedJson& Rows();      // the table's list inside `document`
};

// Reads "FILE.json#TABLE". Only the game's content files whose records the tool knows are accepted
// (game_information.json and scenes.json).
std::optional<ContentTable> OpenContentTable(const std::string& target, std::string* error);

// The file's text for `document`, as the content files are written (two-space indents, UTF-8 kept,
// a final line break).
std::string ContentFileText(const OrderedJson& document);

}  // namespace mossle::content_tool
