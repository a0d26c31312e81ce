#pragma once
// One sheet of a spreadsheet as a grid of cells, the ranges of it an import reads ("A1:H40") and the
// names of cells in messages ("plants!C14").

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mossle::content_tool {

// Limits on what a source may hold: nothing an author keeps comes near them, and a damaged or hostile
// file is refused before it can take the machine's memory.
constexpr size_t kMaxSourceBytes = size_t{32} << 20;  // a CSV file, a fetched body, one archive entry
constexpr size_t kMaxCells = size_t{1} << 20;          // cells of one sheet, repeated ones counted

struct Cell {
    enum class Kind { Empty, Text, Number, Bool, Error };  // Error: "#DIV/0!" and its kin
    Kind kind = Kind::Empty;
    std::string text;      // the value as the sheet holds it; a formula's last computed value
    bool formula = false;  // the value came from a formula (never evaluated here)
    bool blank() const { return kind == Kind::Empty || (kind == Kind::Text && text.empty()); }
};

struct CellGrid {
    std::vector<std::vector<Cell>> rows;  // rows[0] is the sheet's row 1; rows may be ragged
    size_t columnCount() const;
    // Drops blank cells at the ends of rows and blank rows at the end.
    void Trim();
    const Cell* At(size_t row, size_t column) const;
};

// Zero-based inclusive bounds.
struct CellRange {
    size_t firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
};

std::string ColumnName(size_t column);                       // 0 -> "A", 26 -> "AA"
std::string CellName(size_t row, size_t column);             // (13, 2) -> "C14"
std::string RangeName(const CellRange& range);               // "A1:H40"
std::optional<CellRange> ParseRange(const std::string& text);  // "A1:H40" (or one cell "B2")

// CSV (RFC 4180: quotes, doubled quotes, line breaks inside quotes) or TSV with `separator` '\t'.
// Fails, filling `error`, on a quote left open or text after a closing quote.
std::optional<CellGrid> ParseDelimited(const std::string& text, char separator, std::string* error);
std::string WriteDelimited(const CellGrid& grid, char separator);

}  // namespace mossle::content_tool
