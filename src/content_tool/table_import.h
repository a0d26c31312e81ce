#pragma once
// Importing a range of a sheet into a content table, and exporting a table to a sheet.
//
// Rules: the range's first row names the rows' fields; every further non-blank row is one record,
// matched to the table's rows by the key column. Every problem is listed with its cell
// ("plants!C14: \"12x\" is not a whole number") and nothing is written unless there is none: the
// changed file must pass every check of `mossle --check-content`. Rows whose key the sheet lacks are
// kept (removed with `replace`); a row the sheet matches keeps its key order and the fields the sheet
// has no column for; a value equal to the file's stays as the file writes it. So importing the same
// sheet again leaves the file byte for byte as it is.

#include <optional>
#include <string>
#include <vector>

#include "content_tool/cell_grid.h"
#include "content_tool/content_table.h"

namespace mossle::content_tool {

struct ImportSheet {
    CellGrid grid;
    std::string sheet;                // named in messages
    std::optional<CellRange> range;   // none: the whole sheet
    std::string key;                  // the key column's field name
    bool replace = false;
};

struct ImportResult {
    std::vector<std::string> problems;  // empty: `text` may be written
    std::string text;                   // the file's new text
    int added = 0, changed = 0, removed = 0, unchanged = 0;
    std::string Summary() const;
};

ImportResult ImportTable(ContentTable& table, const ImportSheet& sheet);

// The table as a sheet: one column per field any row has (in the order they first appear), one row
// per record. Fails when a value cannot be written in a cell.
std::optional<CellGrid> ExportTable(ContentTable& table, std::string* error);

// The lines that differ between two texts, as "-" and "+" lines with two lines of context.
std::string LineDiff(const std::string& before, const std::string& after, const std::string& name);

}  // namespace mossle::content_tool
