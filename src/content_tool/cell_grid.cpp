/*
 * Reads CSV or TSV text into a grid of cells, writes a grid back, and translates between
 * zero-based indices and spreadsheet names such as "C14". ParseDelimited yields rows as long as
 * their lines, so columnCount and At allow for ragged rows, and Trim cuts blank tails. The parsers
 * return nullopt on bad input instead of a partial result.
 */
#include "content_tool/cell_grid.h"

#include <algorithm>
#include <cctype>

namespace mossle::content_tool {

size_t CellGrid::columnCount() const {
    size_t count = 0;
    for (auto& row : rows) count = std::max(count, row.size());
    return count;
}

void CellGrid::Trim() {
    // Cells go first: a row of blank cells becomes empty and can then be dropped by the second
    // loop. A blank row between filled ones stays as an empty row, so the rows below keep their
    // numbers.
    for (auto& row : rows)
        while (!row.empty() && row.back().blank()) row.pop_back();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
}

// Gives nullptr past the end of a short row as well as past the last row. The pointer is into the
// grid and goes stale when its rows change.
const Cell* CellGrid::At(size_t row, size_t column) const {
    if (row >= rows.size() || column >= rows[row].size()) return nullptr;
    return &rows[row][column];
}

std::string ColumnName(size_t column) {
    std::string name;
    // Letters count from 1 with no zero digit, hence the n - 1. Column 27 starts at n = 28: 27 %
    // 26 gives 'B', then n = 1 gives 'A', so "AB".
    for (size_t n = column + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

std::string CellName(size_t row, size_t column) { return ColumnName(column) + std::to_string(row + 1); }

std::string RangeName(const CellRange& range) {
    return CellName(range.firstRow, range.firstColumn) + ":" + CellName(range.lastRow, range.lastColumn);
}

namespace {
// "C14" -> (13, 2); columns up to "XFD" and rows up to 1048576, as spreadsheets have them.
std::optional<std::pair<size_t, size_t>> ParseCell(const std::string& text) {
    size_t i = 0, column = 0, row = 0;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
        // The reverse of ColumnName, in either letter case: "AB" gives 1, then 1 * 26 + 2 = 28,
        // returned as 27.
        column = column * 26 + static_cast<size_t>(std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
        // A fourth letter, like an eighth digit below, ends the parse before the sums can
        // overflow.
        if (++i > 3) return std::nullopt;
    }
    size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        row = row * 10 + static_cast<size_t>(text[i] - '0');
        if (++i - digits > 7) return std::nullopt;
    }
    // Refuses missing letters, missing digits, trailing characters and row 0, which would wrap
    // around in row - 1.
    if (digits == 0 || i == digits || i != text.size() || row == 0 || column > 16384 || row > 1048576)
        return std::nullopt;
    return std::pair{row - 1, column - 1};
}
}  // namespace

std::optional<CellRange> ParseRange(const std::string& text) {
    size_t colon = text.find(':');
    // Without a colon, substr takes the whole text and the one cell serves as both corners.
    // Reversed corners such as "B2:A1" are refused, so first <= last holds in a returned range.
    auto first = ParseCell(text.substr(0, colon));
    auto last = colon == std::string::npos ? first : ParseCell(text.substr(colon + 1));
    if (!first || !last || last->first < first->first || last->second < first->second) return std::nullopt;
    return CellRange{first->first, first->second, last->first, last->second};
}

std::optional<CellGrid> ParseDelimited(const std::string& text, char separator, std::string* error) {
    CellGrid grid;
    std::vector<Cell> row;
    std::string field;
    // quoted means inside quotes now; wasQuoted means the current field had quotes; any means
    // characters were read since the last line break, which decides whether a last row is still
    // due.
    bool quoted = false, wasQuoted = false, any = false;
    size_t line = 1, cells = 0;
    auto endField = [&] {
        Cell cell;
        // A quoted empty field becomes Text and a bare one Empty, though blank() is true for both.
        cell.kind = field.empty() && !wasQuoted ? Cell::Kind::Empty : Cell::Kind::Text;
        cell.text = std::move(field);
        row.push_back(std::move(cell));
        field.clear();
        wasQuoted = false;
        ++cells;
    };
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte-order mark some exports add
    for (size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        any = true;
        if (quoted) {
            // Must be tested before the closing quote: a doubled quote stands for one, so "a""b"
            // inside quotes reads as a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
                if (i + 1 < text.size() && text[i + 1] != separator && text[i + 1] != '\n' && text[i + 1] != '\r') {
                    if (error) *error = "line " + std::to_string(line) + ": text after a closing quote";
                    return std::nullopt;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\n' || c == '\r') {
            // CRLF counts as one break, and a lone CR ends a row too. An empty line yields a row
            // with one Empty cell.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endField();
            grid.rows.push_back(std::move(row));
            row.clear();
            any = false;
            ++line;
        } else {
            field += c;
        }
        if (cells > kMaxCells) {
            if (error) *error = "more than " + std::to_string(kMaxCells) + " cells";
            return std::nullopt;
        }
    }
    if (quoted) {
        if (error) *error = "line " + std::to_string(line) + ": a quote is never closed";
        return std::nullopt;
    }
    // Text ending in a line break adds no extra row, while "a," still gets its second, empty
    // field.
    if (any) {
        endField();
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

std::string WriteDelimited(const CellGrid& grid, char separator) {
    std::string out;
    for (auto& row : grid.rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) out += separator;
            const std::string& text = row[i].text;
            // Spaces at either end are quoted too, so readers that trim bare fields keep them.
            // Cell kinds are not written: a number reads back as Text.
            bool quote = text.find_first_of(std::string("\"\r\n") + separator) != std::string::npos ||
                         (!text.empty() && (text.front() == ' ' || text.back() == ' '));
            if (!quote) {
                out += text;
                continue;
            }
            out += '"';
            for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace mossle::content_tool
