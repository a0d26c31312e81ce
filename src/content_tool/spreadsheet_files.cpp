/*
 * Reads one named sheet of an .xlsx or .ods archive into a CellGrid. Both readers open the
 * archive, load its entries through LoadXml, find the sheet by its exact name and hand the cells
 * to a GridBuilder, which keeps the size within bounds. The .xlsx path goes through several
 * entries: workbook, relations, shared texts and worksheet. The .ods path finds everything in
 * content.xml but has to unfold repeated cells and rows. An unknown sheet name is answered with
 * the names the file has.
 */
#include "content_tool/spreadsheet_files.h"

#include <algorithm>
#include <cctype>

#include "content_tool/safe_xml.h"
#include "content_tool/zip_archive.h"

namespace mossle::content_tool {

namespace {

// Places cells into a grid, counting every cell and row against kMaxCells (a repeated cell counts
// once per repeat), so a sheet that claims a million columns is refused instead of filled.
class GridBuilder {
public:
    // Grows the grid just far enough for the position and fills the gap with default cells.
    // Placing at row 2, column 3 of an empty grid counts 3 rows and 4 cells, so `used_` becomes 7.
    // Writing to a place that exists already counts nothing more. After a false the grid must be
    // given up, since it may already be over the limit.
    bool Place(size_t row, size_t column, Cell cell, std::string* error) {
        // Bounds a single step before any resize, so one far-off position cannot ask for a huge
        // block of memory ahead of the check at the end.
        if (row >= 1048576 || column >= 16384) return Fail(error);
        if (grid_.rows.size() <= row) {
            used_ += row + 1 - grid_.rows.size();
            grid_.rows.resize(row + 1);
        }
        auto& cells = grid_.rows[row];
        if (cells.size() <= column) {
            used_ += column + 1 - cells.size();
            cells.resize(column + 1);
        }
        cells[column] = std::move(cell);
        return used_ <= kMaxCells || Fail(error);
    }
    // Moves the grid out, so this is the last call on a builder.
    CellGrid Take() {
        grid_.Trim();
        return std::move(grid_);
    }

private:
    // Returns false so that it can end a condition or a return statement directly.
    static bool Fail(std::string* error) {
        if (error) *error = "the sheet holds more than " + std::to_string(kMaxCells) + " cells: refused";
        return false;
    }
    CellGrid grid_;
    size_t used_ = 0;
};

// The size cap is passed on to the archive's Read, and the entry's name goes along to the parser
// for its messages. False means that `error` tells which step failed.
bool LoadXml(const ZipArchive& archive, const std::string& entry, pugi::xml_document& document, std::string* error) {
    auto text = archive.Read(entry, kMaxSourceBytes, error);
    return text && ParseSpreadsheetXml(*text, entry, document, error);
}

// All text below `node` in document order (a shared string may be split into formatted runs).
std::string TextBelow(pugi::xml_node node, std::string_view textElement, std::string_view skipElement) {
    // With "t" and "rPh", an item with the runs "ab" and "c" and a phonetic hint "x" gives "abc".
    // The recursion is bounded because the tree has passed the depth limit.
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = LocalName(child.name());
        if (name == skipElement) continue;
        if (name == textElement) text += child.text().get();
        else text += TextBelow(child, textElement, skipElement);
    }
    return text;
}

// "C14" -> (13, 2) for a cell reference of a sheet's XML.
bool ParseReference(const char* reference, size_t& row, size_t& column) {
    // Letters are digits of base 26 counted from 1: "AA10" gives 1, then 1 * 26 + 1 = 27, so
    // column 26 and row 9. At most 4 letters and 8 digits are read, which keeps the sums small;
    // whatever is left over makes the reference invalid. `row` and `column` are set only on
    // success.
    size_t i = 0, c = 0, r = 0;
    for (; std::isalpha(static_cast<unsigned char>(reference[i])) && i < 4; ++i)
        c = c * 26 + static_cast<size_t>(std::toupper(static_cast<unsigned char>(reference[i])) - 'A' + 1);
    size_t digits = i;
    for (; std::isdigit(static_cast<unsigned char>(reference[i])) && i - digits < 8; ++i) r = r * 10 + static_cast<size_t>(reference[i] - '0');
    if (c == 0 || r == 0 || reference[i] != '\0') return false;
    row = r - 1;
    column = c - 1;
    return true;
}

}  // namespace

// Follows the sheet's name to a relation id in the workbook, the id to a target in the relations,
// and the target to the worksheet's entry. The shared texts are loaded before the cells, which
// refer to them by index.
std::optional<CellGrid> ReadXlsxSheet(const std::string& path, const std::string& sheet, std::string* error) {
    auto archive = ZipArchive::Open(path, error);
    if (!archive) return std::nullopt;
    pugi::xml_document workbook, relations, strings, worksheet;
    if (!LoadXml(*archive, "xl/workbook.xml", workbook, error) ||
        !LoadXml(*archive, "xl/_rels/workbook.xml.rels", relations, error))
        return std::nullopt;

    std::string relationId;
    std::vector<std::string> names;
    for (pugi::xml_node entry : Child(Child(workbook, "workbook"), "sheets").children()) {
        if (LocalName(entry.name()) != "sheet") continue;
        names.push_back(entry.attribute("name").as_string());
        // The id carries a namespace prefix chosen by the writer, so it is matched by local name;
        // the sheet's own "sheetId" is a different name and does not match.
        if (names.back() == sheet) relationId = Attribute(entry, "id").as_string();
    }
    auto sheetList = [&] {
        std::string list;
        for (auto& name : names) list += (list.empty() ? "" : ", ") + name;
        return list;
    };
    if (relationId.empty()) {
        if (error) *error = "no sheet named \"" + sheet + "\" (the file has: " + sheetList() + ")";
        return std::nullopt;
    }
    // Targets are relative to "xl/" unless they start with '/': both "worksheets/sheet1.xml" and
    // "/xl/worksheets/sheet1.xml" lead to the entry "xl/worksheets/sheet1.xml".
    std::string target;
    for (pugi::xml_node entry : Child(relations, "Relationships").children())
        if (LocalName(entry.name()) == "Relationship" && relationId == entry.attribute("Id").as_string())
            target = entry.attribute("Target").as_string();
    // The target only names an entry of this archive; it is never opened as a path.
    std::string entryName = target.empty() ? "" : target.front() == '/' ? target.substr(1) : "xl/" + target;
    if (entryName.empty() || entryName.find("..") != std::string::npos) {
        if (error) *error = "sheet \"" + sheet + "\" points to no entry of the archive";
        return std::nullopt;
    }

    std::vector<std::string> shared;
    // A workbook without shared texts may lack this entry; `shared` then stays empty and a cell
    // that refers to it is refused below.
    if (archive->Has("xl/sharedStrings.xml")) {
        if (!LoadXml(*archive, "xl/sharedStrings.xml", strings, error)) return std::nullopt;
        // Every `si` adds one text, even an empty one, because a cell names its text by position
        // in this list.
        for (pugi::xml_node item : Child(strings, "sst").children())
            if (LocalName(item.name()) == "si") shared.push_back(TextBelow(item, "t", "rPh"));
    }
    if (!LoadXml(*archive, entryName, worksheet, error)) return std::nullopt;

    GridBuilder builder;
    size_t row = 0;
    bool firstRow = true;
    for (pugi::xml_node rowNode : Child(Child(worksheet, "worksheet"), "sheetData").children()) {
        if (LocalName(rowNode.name()) != "row") continue;
        // A row without a number follows the one before it: no number, r="5", no number gives the
        // rows 0, 4 and 5.
        row = firstRow ? 0 : row + 1;
        firstRow = false;
        if (long number = rowNode.attribute("r").as_llong(0); number > 0) row = static_cast<size_t>(number - 1);
        size_t column = 0;
        bool firstCell = true;
        for (pugi::xml_node cellNode : rowNode.children()) {
            if (LocalName(cellNode.name()) != "c") continue;
            column = firstCell ? 0 : column + 1;
            firstCell = false;
            size_t r = row, c = column;
            if (const char* reference = cellNode.attribute("r").as_string(nullptr)) {
                // `row` is already settled, so a reference that names another row is an error and
                // not a move.
                if (!ParseReference(reference, r, c) || r != row) {
                    if (error) *error = entryName + ": bad cell reference \"" + reference + "\"";
                    return std::nullopt;
                }
                // Keeps the count in step for cells without a reference: after "D2", which is
                // column 3, the next one is column 4.
                column = c;
            }
            Cell cell;
            // A cell without a type is a number.
            std::string type = cellNode.attribute("t").as_string("n");
            pugi::xml_node value = Child(cellNode, "v");
            cell.formula = static_cast<bool>(Child(cellNode, "f"));
            if (type == "inlineStr") {
                cell.kind = Cell::Kind::Text;
                cell.text = TextBelow(Child(cellNode, "is"), "t", "rPh");
            } else if (!value) {
                cell.kind = Cell::Kind::Empty;  // a formula never computed has no value either
            } else if (type == "s") {
                // A value element without text falls back to shared.size(), which the next check
                // refuses like any index past the end.
                size_t index = static_cast<size_t>(value.text().as_ullong(shared.size()));
                if (index >= shared.size()) {
                    if (error) *error = entryName + ": cell " + CellName(r, c) + " names a missing shared text";
                    return std::nullopt;
                }
                cell.kind = Cell::Kind::Text;
                cell.text = shared[index];
            } else if (type == "b") {
                cell.kind = Cell::Kind::Bool;
                cell.text = std::string(value.text().get()) == "1" ? "true" : "false";
            } else if (type == "e") {
                cell.kind = Cell::Kind::Error;
                cell.text = value.text().get();
            } else {
                // Types not handled above, such as "str" for a formula's text result, are kept as
                // text.
                cell.kind = type == "n" ? Cell::Kind::Number : Cell::Kind::Text;
                cell.text = value.text().get();
            }
            // Cells that carry only formatting are not placed and so do not count against the
            // limit. A formula without a value is placed, so that its flag reaches the grid.
            if (!cell.blank() || cell.formula)
                if (!builder.Place(r, c, std::move(cell), error)) return std::nullopt;
        }
    }
    return builder.Take();
}

namespace {

// The text of an ODF paragraph: runs of spaces, tabs and line breaks are elements of their own.
void AppendOdfText(pugi::xml_node node, std::string& text) {
    // "a", a space element with count 3 and "b" give "a   b". Other elements, such as formatted
    // spans, are entered for their text; an annotation is passed over, so a note on the cell does
    // not end up in its value.
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        std::string_view name = LocalName(child.name());
        // The count defaults to 1 and is cut at 1000, so one small element cannot blow up the
        // text.
        if (name == "s") text.append(std::min<size_t>(Attribute(child, "c").as_uint(1), 1000), ' ');
        else if (name == "tab") text += '\t';
        else if (name == "line-break") text += '\n';
        else if (name != "annotation") AppendOdfText(child, text);
    }
}

// Numbers and booleans come from the cell's attributes, not from the text it displays: a cell
// showing 50% with the value 0.5 gives "0.5". A cell without a value type keeps the default kind
// and no text, though its formula flag is still set.
Cell OdsCell(pugi::xml_node node) {
    Cell cell;
    cell.formula = static_cast<bool>(Attribute(node, "formula"));
    std::string type = Attribute(node, "value-type").as_string();
    if (type == "float" || type == "percentage" || type == "currency") {
        cell.kind = Cell::Kind::Number;
        cell.text = Attribute(node, "value").as_string();
    } else if (type == "boolean") {
        cell.kind = Cell::Kind::Bool;
        cell.text = Attribute(node, "boolean-value").as_string();
    } else if (!type.empty()) {  // a text; a date or time as the sheet shows it, the form authors write
        cell.kind = Cell::Kind::Text;
        // A flag rather than a test for empty text, so that an empty first paragraph still gives a
        // leading line break.
        bool first = true;
        for (pugi::xml_node paragraph : node.children()) {
            if (paragraph.type() != pugi::node_element || LocalName(paragraph.name()) != "p") continue;
            if (!first) cell.text += '\n';
            first = false;
            AppendOdfText(paragraph, cell.text);
        }
        // When present, this attribute holds the value itself and replaces what the paragraphs
        // gave.
        if (auto value = Attribute(node, "string-value")) cell.text = value.as_string();
    }
    return cell;
}

// Rows of a table, also those inside header-row and row groups.
bool ReadOdsRows(pugi::xml_node parent, size_t& row, GridBuilder& builder, std::string* error) {
    // `row` is the next free row and is shared with the nested calls, so the count runs on when a
    // group ends.
    for (pugi::xml_node node : parent.children()) {
        std::string_view name = LocalName(node.name());
        if (name == "table-header-rows" || name == "table-row-group" || name == "table-rows") {
            if (!ReadOdsRows(node, row, builder, error)) return false;
            continue;
        }
        if (name != "table-row") continue;
        // A missing count and a count of 0 both mean one row.
        size_t rowRepeat = std::max<size_t>(1, Attribute(node, "number-rows-repeated").as_ullong(1));
        // The row is gathered first because a repeated row places the same cells again further
        // down. Blank cells only move `column`, so long blank stretches take no memory.
        std::vector<std::pair<size_t, Cell>> cells;  // column, cell: the row's non-blank cells
        size_t column = 0;
        for (pugi::xml_node cellNode : node.children()) {
            std::string_view cellName = LocalName(cellNode.name());
            // Cells hidden under a merged one still take up their column; skipping them would
            // shift the rest of the row to the left.
            if (cellName != "table-cell" && cellName != "covered-table-cell") continue;
            size_t repeat = std::max<size_t>(1, Attribute(cellNode, "number-columns-repeated").as_ullong(1));
            Cell cell = OdsCell(cellNode);
            if (!cell.blank() || cell.formula) {
                // One more than the limit is enough to trigger the refusal below, whatever count
                // the file claims.
                if (repeat > kMaxCells) repeat = kMaxCells + 1;
                for (size_t k = 0; k < repeat; ++k) {
                    cells.emplace_back(column + k, cell);
                    if (cells.size() > kMaxCells) {
                        if (error) *error = "the sheet holds more than " + std::to_string(kMaxCells) + " cells: refused";
                        return false;
                    }
                }
            }
            // "A" repeated 3 times, a blank repeated twice and then "B" gives A in columns 0 to 2
            // and B in 5. The step is cut at the sheet's width, which keeps the sum from wrapping
            // around; a filled cell beyond that is still refused by Place.
            column += std::min<size_t>(repeat, 16384);
        }
        // A blank row places nothing however often it repeats, so the long blank tail of a sheet
        // costs only the addition below.
        if (!cells.empty()) {
            for (size_t k = 0; k < rowRepeat; ++k)
                for (auto& [c, cell] : cells)
                    if (!builder.Place(row + k, c, cell, error)) return false;
        }
        row += std::min<size_t>(rowRepeat, 1048576);
    }
    return true;
}

}  // namespace

// Stops at the first table with the wanted name. The names gathered on the way are used only when
// none matched, and by then the list is complete.
std::optional<CellGrid> ReadOdsSheet(const std::string& path, const std::string& sheet, std::string* error) {
    auto archive = ZipArchive::Open(path, error);
    if (!archive) return std::nullopt;
    pugi::xml_document content;
    if (!LoadXml(*archive, "content.xml", content, error)) return std::nullopt;
    // If a level is missing this is a null node, the loop below does not run, and the answer is
    // the message about the sheet's name.
    pugi::xml_node spreadsheet = Child(Child(Child(content, "document-content"), "body"), "spreadsheet");
    std::vector<std::string> names;
    for (pugi::xml_node table : spreadsheet.children()) {
        if (LocalName(table.name()) != "table") continue;
        names.push_back(Attribute(table, "name").as_string());
        if (names.back() != sheet) continue;
        GridBuilder builder;
        size_t row = 0;
        if (!ReadOdsRows(table, row, builder, error)) return std::nullopt;
        return builder.Take();
    }
    std::string list;
    for (auto& name : names) list += (list.empty() ? "" : ", ") + name;
    if (error) *error = "no sheet named \"" + sheet + "\" (the file has: " + list + ")";
    return std::nullopt;
}

}  // namespace mossle::content_tool
