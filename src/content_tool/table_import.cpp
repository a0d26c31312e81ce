/*
 * Merges a sheet of cells into a table of JSON records, turns such a table back into cells, and
 * shows how two texts differ. An import runs in stages: the header row picks the columns, the rows
 * below become typed values, these are merged with the table's records by key, and the resulting
 * text goes through the content checks. Problems pile up in the result, and a nonempty list stops
 * the work before the merge. The table's document holds the new rows only while the text is
 * rendered, then gets its old rows back; the caller receives the text in the result.
 */
#include "content_tool/table_import.h"

#include <algorithm>
#include <sstream>

#include "state/content_check.h"

namespace mossle::content_tool {

namespace {

struct Column {
    size_t index = 0;  // in the grid
    // Never null once in the column list, as unknown names are turned away before a Column is
    // made.
    const Field* field = nullptr;
};

// Where each row of the new table came from, so a check's problem can name its cell.
struct RowSource {
    // Empty for a record kept from the table, which has no cell to point at.
    std::optional<size_t> gridRow;
};

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Zero and false are not blank: only null, "" and [] count as no value.
bool IsBlankValue(const OrderedJson& value) {
    return value.is_null() || (value.is_string() && value.get<std::string>().empty()) || (value.is_array() && value.empty());
}

// Strings are shown bare, since dump() would put them in quotes.
std::string Shown(const OrderedJson& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

std::string ImportResult::Summary() const {
    return std::to_string(added) + " added, " + std::to_string(changed) + " changed, " + std::to_string(removed) +
           " removed, " + std::to_string(unchanged) + " unchanged";
}

// A bad heading or cell is recorded and reading goes on, but an empty sheet, a range outside it or
// a missing key column ends the import at once. The counts and the text are filled only after the
// rows were read without a problem.
ImportResult ImportTable(ContentTable& table, const ImportSheet& sheet) {
    ImportResult result;
    auto& problems = result.problems;
    auto at = [&](size_t row, size_t column) { return sheet.sheet + "!" + CellName(row, column); };
    const CellGrid& grid = sheet.grid;
    if (grid.rows.empty()) {
        problems.push_back(sheet.sheet + ": the sheet is empty");
        return result;
    }
    // Ranges count from zero and include their last row and column, hence the two subtractions.
    CellRange whole{0, 0, grid.rows.size() - 1, grid.columnCount() - 1};
    CellRange range = sheet.range.value_or(whole);
    if (range.firstRow > whole.lastRow || range.firstColumn > whole.lastColumn) {
        problems.push_back(sheet.sheet + "!" + RangeName(range) + ": the range lies outside the sheet, which holds " +
                           RangeName(whole));
        return result;
    }
    // A range may reach past the data: one of 500 rows on a sheet of 20 ends at the sheet's last
    // row.
    range.lastRow = std::min(range.lastRow, whole.lastRow);
    range.lastColumn = std::min(range.lastColumn, whole.lastColumn);

    // The header: one known field per column.
    std::vector<Column> columns;
    std::optional<size_t> keyColumn;
    for (size_t c = range.firstColumn; c <= range.lastColumn; ++c) {
        const Cell* cell = grid.At(range.firstRow, c);
        std::string name = cell ? Trim(cell->text) : "";
        if (name.empty()) {
            // A column without a name is skipped if it is blank all the way down. Otherwise its
            // first value is reported, and the break keeps a long column from filling the list.
            for (size_t r = range.firstRow + 1; r <= range.lastRow; ++r)
                if (const Cell* below = grid.At(r, c); below && !below->blank()) {
                    problems.push_back(at(r, c) + ": a value under no field name (" + at(range.firstRow, c) + " is blank)");
                    break;
                }
            continue;
        }
        const Field* field = table.FindField(name);
        if (!field) {
            std::string known;
            for (auto& f : table.fields) known += (known.empty() ? "" : ", ") + f.name;
            problems.push_back(at(range.firstRow, c) + ": unknown column \"" + name + "\" (the fields are " + known + ")");
            continue;
        }
        auto same = std::find_if(columns.begin(), columns.end(), [&](const Column& k) { return k.field == field; });
        if (same != columns.end()) {
            problems.push_back(at(range.firstRow, c) + ": a second column \"" + name + "\" (the first is " +
                               ColumnName(same->index) + ")");
            continue;
        }
        // This is the position in `columns`, not in the grid, so it must be taken before the push.
        // With a skipped blank column A and the key in B, it is 0.
        if (name == sheet.key) keyColumn = columns.size();
        columns.push_back({c, field});
    }
    if (!keyColumn) {
        problems.push_back(sheet.sheet + "!" + RangeName(range) + ": no key column \"" + sheet.key + "\" in the first row");
        return result;
    }

    // The rows, typed by their fields.
    struct SheetRow {
        size_t gridRow;
        OrderedJson key;
        // Runs parallel to `columns`, so one index serves both.
        std::vector<std::optional<OrderedJson>> values;  // per column; none: blank
    };
    std::vector<SheetRow> rows;
    for (size_t r = range.firstRow + 1; r <= range.lastRow; ++r) {
        // A formula counts even when its cell is blank, so a row holding nothing but an uncomputed
        // formula is reported below and not passed over as empty.
        bool any = false;
        for (auto& column : columns)
            if (const Cell* cell = grid.At(r, column.index); cell && (!cell->blank() || cell->formula)) any = true;
        if (!any) continue;
        SheetRow row{r, nullptr, {}};
        bool ok = true;
        for (auto& column : columns) {
            const Cell* cell = grid.At(r, column.index);
            std::optional<OrderedJson> value;
            if (cell && cell->kind == Cell::Kind::Error) {
                problems.push_back(at(r, column.index) + ": the cell holds the error " + cell->text);
                ok = false;
            } else if (cell && cell->formula && cell->blank() && cell->kind == Cell::Kind::Empty) {
                problems.push_back(at(r, column.index) + ": a formula with no computed value (save the sheet once it is computed)");
                ok = false;
            } else if (cell && !cell->blank()) {
                std::string why;
                value = CellToJson(*cell, column.field->type, &why);
                if (!value) {
                    problems.push_back(at(r, column.index) + ": " + why);
                    ok = false;
                }
            }
            // Pushed for failed cells too, or the values after them would slip one column to the
            // left.
            row.values.push_back(std::move(value));
        }
        // A missing key is reported only if no cell of the row failed; otherwise the row already
        // has a problem, perhaps in the key cell itself, and is dropped quietly.
        auto& key = row.values[*keyColumn];
        if (!key && ok) {
            problems.push_back(at(r, columns[*keyColumn].index) + ": no key (" + sheet.key + ")");
            continue;
        }
        if (!key) continue;
        row.key = *key;
        // Compares typed keys with the rows accepted so far, so a row dropped for a bad cell does
        // not take part. Keys are thereby unique in `rows`, which the matching below relies on.
        for (auto& other : rows)
            if (other.key == row.key) {
                problems.push_back(at(r, columns[*keyColumn].index) + ": the key " + Shown(row.key) +
                                   " is used twice (also in row " + std::to_string(other.gridRow + 1) + ")");
                ok = false;
                break;
            }
        if (ok) rows.push_back(std::move(row));
    }
    // Nothing is merged from a partly read sheet; a row left out for an error would otherwise look
    // like one the sheet lacks, and be removed under `replace`.
    if (!problems.empty()) return result;
    if (rows.empty()) {
        problems.push_back(sheet.sheet + "!" + RangeName(range) + ": no record below the field names");
        return result;
    }

    // The new table: the file's rows in their order, matched rows updated in place, new rows after them.
    OrderedJson& oldRows = table.Rows();
    OrderedJson newRows = OrderedJson::array();
    // Grows in step with `newRows`: entry i tells where new record i came from, so each push to
    // one needs a push to the other.
    std::vector<RowSource> sources;
    std::vector<bool> used(rows.size(), false);
    // Each sheet row is matched at most once. If two records in the table share a key, the first
    // takes the row and the second is treated as having no match.
    auto findSheetRow = [&](const OrderedJson& record) -> std::optional<size_t> {
        if (!record.is_object() || !record.contains(sheet.key)) return std::nullopt;
        for (size_t i = 0; i < rows.size(); ++i)
            if (!used[i] && rows[i].key == record[sheet.key]) return i;
        return std::nullopt;
    };
    auto merged = [&](OrderedJson record, const SheetRow& row) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::string& name = columns[c].field->name;
            auto& value = row.values[c];
            bool has = record.contains(name);
            if (value) {
                // JSON numbers compare by value, 1 being equal to 1.0, so assigning only on a
                // difference keeps the file's own spelling. Assigning to an existing name also
                // keeps its place in the record.
                if (!has || record[name] != *value) record[name] = *value;
            } else if (has && !IsBlankValue(record[name])) {
                if (auto blank = BlankValue(columns[c].field->type)) record[name] = *blank;
                else record.erase(name);
            }
        }
        return record;
    };
    // Blank cells leave their field out, and the fields stand in the sheet's column order.
    auto fresh = [&](const SheetRow& row) {
        OrderedJson record = OrderedJson::object();
        for (size_t c = 0; c < columns.size(); ++c)
            if (row.values[c]) record[columns[c].field->name] = *row.values[c];
        return record;
    };
    // New rows join this list as well. Without `replace` it holds nothing else, as matched records
    // then go straight into `newRows` at their old place.
    std::vector<std::pair<size_t, OrderedJson>> matched;  // sheet row, new record: for --replace's order
    for (auto& old : oldRows) {
        auto index = findSheetRow(old);
        if (!index) {
            if (sheet.replace) ++result.removed;
            else {
                newRows.push_back(old);
                sources.push_back({});
            }
            continue;
        }
        used[*index] = true;
        OrderedJson record = merged(old, rows[*index]);
        ++(record == old ? result.unchanged : result.changed);
        if (sheet.replace) matched.emplace_back(*index, std::move(record));
        else {
            newRows.push_back(std::move(record));
            sources.push_back({rows[*index].gridRow});
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (used[i]) continue;
        ++result.added;
        matched.emplace_back(i, fresh(rows[i]));
    }
    // Puts updated and new records together in sheet order. The row indices are distinct, so an
    // unstable sort gives one fixed result.
    if (sheet.replace) std::sort(matched.begin(), matched.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [index, record] : matched) {
        newRows.push_back(std::move(record));
        sources.push_back({rows[index].gridRow});
    }

    // The text is rendered from the whole document, so the new rows are put in place for the call
    // and the old ones restored right after. The caller's table is thus the same whether or not
    // the checks below pass.
    OrderedJson oldTable = oldRows;
    oldRows = newRows;
    result.text = ContentFileText(table.document);
    oldRows = oldTable;
    // An import that changes nothing skips the checks, so problems already in the file are not
    // raised by it.
    if (result.text == table.text) return result;

    // The whole changed file must pass the content checks; a problem inside the table names its cell.
    const std::string prefix = table.tablePath + "[";
    for (auto& problem : CheckContent(table.contentDir, {{table.fileName, result.text}})) {
        if (problem.file == table.fileName && problem.path == table.tablePath) {
            problems.push_back(sheet.sheet + ": " + problem.message + " (" + table.tablePath + ")");
            continue;
        }
        // Splits the path after the table's name. With the table at "plants", "plants[3].cost[1]"
        // gives index 3, rest ".cost[1]" and field "cost"; as the rest is longer than the field,
        // "(cost[1])" is added after the cell's name.
        if (problem.file == table.fileName && problem.path.rfind(prefix, 0) == 0) {
            size_t close = problem.path.find(']', prefix.size());
            size_t index = std::stoul(problem.path.substr(prefix.size(), close - prefix.size()));
            std::string rest = problem.path.substr(close + 1);
            // When no "." or "[" follows the field name, the search returns npos, and substr then
            // simply takes everything to the end.
            std::string field = rest.empty() ? "" : rest.substr(1, rest.find_first_of(".[", 1) - 1);
            if (index < sources.size() && sources[index].gridRow) {
                size_t r = *sources[index].gridRow;
                auto column = std::find_if(columns.begin(), columns.end(), [&](auto& k) { return k.field->name == field; });
                // A field the sheet has no column for, or a problem with the record as a whole,
                // can only be pinned to its row.
                std::string where = column != columns.end()
                                        ? at(r, column->index) + (rest.size() > field.size() + 1 ? " (" + rest.substr(1) + ")" : "")
                                        : sheet.sheet + "!row " + std::to_string(r + 1) + (rest.empty() ? "" : " (" + rest.substr(1) + ")");
                problems.push_back(where + ": " + problem.message);
                continue;
            }
        }
        // Reached for problems in other places and for records kept from the table, which keep the
        // path the check gave them.
        problems.push_back(problem.ToString());
    }
    return result;
}

// Works in two passes, because the full set of columns is known only after every record has been
// seen. Unlike the import, it stops at the first problem.
std::optional<CellGrid> ExportTable(ContentTable& table, std::string* error) {
    std::vector<const Field*> fields;
    for (auto& record : table.Rows()) {
        if (!record.is_object()) {
            if (error) *error = table.tablePath + ": a row that is not an object";
            return std::nullopt;
        }
        for (auto& [name, value] : record.items()) {
            const Field* field = table.FindField(name);
            if (!field) {
                if (error) *error = table.tablePath + ": unknown field \"" + name + "\"";
                return std::nullopt;
            }
            if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
        }
    }
    CellGrid grid;
    auto& header = grid.rows.emplace_back();
    for (auto* field : fields) header.push_back({Cell::Kind::Text, field->name, false});
    size_t index = 0;
    for (auto& record : table.Rows()) {
        auto& row = grid.rows.emplace_back();
        for (auto* field : fields) {
            Cell cell;
            // A field the record lacks leaves a default cell, so every row is as wide as the
            // header.
            if (record.contains(field->name)) {
                std::string why;
                auto text = JsonToCellText(record[field->name], field->type, &why);
                if (!text) {
                    if (error) *error = table.tablePath + "[" + std::to_string(index) + "]." + field->name + ": " + why;
                    return std::nullopt;
                }
                cell.kind = Cell::Kind::Text;
                cell.text = std::move(*text);
            }
            row.push_back(std::move(cell));
        }
        ++index;
    }
    return grid;
}

namespace {
// A newline at the very end adds no empty line, so texts that differ only there give the same
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

std::string LineDiff(const std::string& before, const std::string& after, const std::string& name) {
    auto a = Lines(before), b = Lines(after);
    size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
    size_t suffix = 0;
    // The suffix may not run into the prefix. Going from one line "x" to two, the prefix takes the
    // first and the suffix stays 0, leaving one added line; counted twice, it would make `n` wrap
    // below zero.
    while (suffix < a.size() - prefix && suffix < b.size() - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    const size_t n = a.size() - prefix - suffix, m = b.size() - prefix - suffix;
    if (n == 0 && m == 0) return "";
    struct Op {
        char kind;  // ' ', '-', '+'
        size_t line;  // in `before` for ' ' and '-', in `after` for '+'
    };
    std::vector<Op> ops;
    for (size_t i = 0; i < prefix; ++i) ops.push_back({' ', i});
    // Longest common subsequence of the differing middle; past a size it is shown as replaced whole.
    if (n * m <= size_t{16} << 20) {
        std::vector<std::vector<unsigned>> lcs(n + 1, std::vector<unsigned>(m + 1, 0));
        // lcs[i][j] is the longest match between the lines from i and from j onward. It needs its
        // neighbours below and to the right, so it is filled from the end; the extra row and
        // column stay 0.
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                lcs[i][j] = a[prefix + i] == b[prefix + j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        size_t i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && a[prefix + i] == b[prefix + j]) {
                ops.push_back({' ', prefix + i++});
                ++j;
            } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
                ops.push_back({'-', prefix + i++});
            } else {
                ops.push_back({'+', prefix + j++});
            }
        }
    } else {
        for (size_t i = 0; i < n; ++i) ops.push_back({'-', prefix + i});
        for (size_t j = 0; j < m; ++j) ops.push_back({'+', prefix + j});
    }
    for (size_t i = a.size() - suffix; i < a.size(); ++i) ops.push_back({' ', i});

    const size_t context = 2;
    std::string out = "--- " + name + "\n+++ " + name + " (imported)\n";
    for (size_t k = 0; k < ops.size();) {
        if (ops[k].kind == ' ') {
            ++k;
            continue;
        }
        // Hunks cannot overlap: the previous one ended two lines after its last change, and at
        // least five unchanged lines lie between the two.
        size_t from = k >= context ? k - context : 0;
        size_t to = k;  // past the last change of this hunk
        while (to < ops.size()) {
            size_t next = to;
            while (next < ops.size() && ops[next].kind != ' ') ++next;
            size_t gap = next;
            while (gap < ops.size() && ops[gap].kind == ' ') ++gap;
            to = next;
            // Changes with up to four unchanged lines between them share a hunk, since their
            // context would touch. With five, the hunk closes and the middle line is not shown.
            if (gap == ops.size() || gap - next > 2 * context) break;
            to = gap;
        }
        size_t end = std::min(ops.size(), to + context);
        // Counts in the old text, unless the hunk opens with an added line, which has a number
        // only in the new one.
        size_t firstLine = ops[from].line + 1;
        out += "@@ line " + std::to_string(firstLine) + " @@\n";
        for (size_t i = from; i < end; ++i)
            out += std::string(1, ops[i].kind) + (ops[i].kind == '+' ? b[ops[i].line] : a[ops[i].line]) + "\n";
        k = end;
    }
    return out;
}

}  // namespace mossle::content_tool
