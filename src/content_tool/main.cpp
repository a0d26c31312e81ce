// mossle-content: the authors' tool that imports content tables from spreadsheets and exports them.
// It is not part of the game, so the game binary links neither libcurl, libzip nor an XML library.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "content_tool/cell_grid.h"
#include "content_tool/content_table.h"
#include "content_tool/https_fetch.h"
#include "content_tool/spreadsheet_files.h"
#include "content_tool/table_import.h"
#include "platform/services/posix_file_system.h"

namespace mossle::content_tool {
namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  mossle-content import SOURCE --sheet NAME [--range A1:H40] --key FIELD --into content/FILE.json#TABLE\n"
    "                        [--replace] [--dry-run] [--timeout SECONDS] [--trust-ca FILE.pem]\n"
    "      SOURCE: a .ods, .xlsx, .csv or .tsv file, or the https:// address of a sheet's CSV export\n"
    "      (a token for it is read from MOSSLE_SHEET_TOKEN, never from the command line)\n"
    "  mossle-content export content/FILE.json#TABLE --to OUT.csv|OUT.tsv\n";

// Exit code 2 marks a wrong command line; a command that fails in its work returns 1.
int Usage(const std::string& problem) {
    std::cerr << "mossle-content: " << problem << "\n" << kUsage;
    return 2;
}

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Only `text` is lowered, so `end` has to be given in lower case: "A.XLSX" ends with ".xlsx", but
// nothing ends with ".XLSX".
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && Lower(text.substr(text.size() - end.size())) == end;
}

// The size is looked up before opening, so an oversized file is refused without reading it.
// `error` is written without a null test and must point to a string.
std::optional<std::string> ReadSmallFile(const std::string& path, std::string* error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return (*error = path + ": no such file"), std::nullopt;
    if (static_cast<size_t>(st.st_size) > kMaxSourceBytes)
        return (*error = path + ": larger than " + std::to_string(kMaxSourceBytes >> 20) + " MB, refused"), std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return (*error = path + ": unreadable"), std::nullopt;
    return text.str();
}

// The form of `source` picks the reader: "://" anywhere means an address, otherwise the file's
// ending decides. The sheet's name matters only to the .xlsx and .ods readers, as the other forms
// hold a single table.
std::optional<CellGrid> ReadSource(const std::string& source, const std::string& sheet, const FetchOptions& fetch,
                                   std::string* error) {
    if (source.find("://") != std::string::npos) {
        auto body = FetchCsv(source, fetch, error);
        if (!body) return std::nullopt;
        return ParseDelimited(*body, ',', error);
    }
    if (EndsWith(source, ".xlsx")) return ReadXlsxSheet(source, sheet, error);
    if (EndsWith(source, ".ods")) return ReadOdsSheet(source, sheet, error);
    bool tsv = EndsWith(source, ".tsv");
    if (!tsv && !EndsWith(source, ".csv")) return (*error = source + ": expected a .ods, .xlsx, .csv or .tsv file"), std::nullopt;
    auto text = ReadSmallFile(source, error);
    if (!text) return std::nullopt;
    auto grid = ParseDelimited(*text, tsv ? '\t' : ',', error);
    // The parser is handed only the text, so the file's name is put in front of its message here.
    if (!grid) *error = source + ": " + *error;
    return grid;
}

// The durable replace of the save file: a fresh temporary file, synced, renamed over the file, the
// folder synced; on any failure the old file stays.
bool WriteDurably(const std::string& path, const std::string& text, std::string* error) {
    // The file system makes its data and cache folders when built; here they are a scratch folder.
    std::error_code failed;
    // mkdtemp writes the final name over the six X's in place, so `scratch` names the real folder
    // afterwards.
    std::string scratch = (std::filesystem::temp_directory_path(failed) / "mossle-content-XXXXXX").string();
    if (failed || !::mkdtemp(scratch.data())) return (*error = "cannot make a scratch folder"), false;
    bool ok;
    {
        // The inner block ends the life of `files` before its scratch folder is removed. The
        // temporary file is named after the target and so lies in the same folder, since a rename
        // cannot cross file systems.
        PosixFileSystem files(scratch);
        ok = files.AtomicReplace(path, path + ".import-tmp", text, {}, error);
    }
    std::error_code ignored;
    // A scratch folder that cannot be removed does not turn a finished write into a failure.
    std::filesystem::remove_all(scratch, ignored);
    return ok;
}

// A command line sorted by Parse. Option names keep their leading dashes as keys, and a repeated
// option keeps its last value.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::vector<std::string> flags;
};

// Sorts the arguments after the command, hence the start at 2. `valued` lists the options that
// take the next argument as their value, `flags` those that stand alone. An unknown "--" argument
// is an error, while one with a single dash counts as positional.
std::optional<Arguments> Parse(int argc, char** argv, const std::vector<std::string>& valued,
                               const std::vector<std::string>& flags, std::string* error) {
    Arguments args;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            args.positional.push_back(arg);
        } else if (std::find(valued.begin(), valued.end(), arg) != valued.end()) {
            if (i + 1 >= argc) return (*error = arg + " needs a value"), std::nullopt;
            // The next argument is taken whatever it looks like, so "--sheet --replace" names a
            // sheet "--replace" and sets no flag.
            args.options[arg] = argv[++i];
        } else if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            args.flags.push_back(arg);
        } else {
            return (*error = "unknown option " + arg), std::nullopt;
        }
    }
    return args;
}

// Runs an import in the order arguments, table, source, import, write. The file is replaced only
// in the last step, so a failure before that leaves it as it was.
int Import(int argc, char** argv) {
    std::string error;
    auto args = Parse(argc, argv, {"--sheet", "--range", "--key", "--into", "--timeout", "--trust-ca"},
                      {"--replace", "--dry-run"}, &error);
    if (!args) return Usage(error);
    if (args->positional.size() != 1) return Usage("import takes one SOURCE");
    // --sheet is demanded for CSV sources as well, where the name serves to label messages.
    for (const char* needed : {"--sheet", "--key", "--into"})
        if (!args->options.count(needed)) return Usage(std::string("import needs ") + needed);
    auto has = [&](const char* flag) { return std::find(args->flags.begin(), args->flags.end(), flag) != args->flags.end(); };

    ImportSheet sheet;
    sheet.sheet = args->options["--sheet"];
    sheet.key = args->options["--key"];
    sheet.replace = has("--replace");
    // count is asked first because operator[] on the map would add an empty entry for an option
    // that was not given.
    if (args->options.count("--range")) {
        sheet.range = ParseRange(args->options["--range"]);
        if (!sheet.range) return Usage("--range expects cells such as A1:H40");
    }
    FetchOptions fetch;
    if (const char* token = std::getenv("MOSSLE_SHEET_TOKEN")) fetch.token = token;
    if (args->options.count("--trust-ca")) fetch.trustedCaFile = args->options["--trust-ca"];
    if (args->options.count("--timeout")) {
        fetch.timeoutSeconds = std::atol(args->options["--timeout"].c_str());
        // atol gives 0 for a text without a leading number, so "abc" is refused by the lower
        // bound.
        if (fetch.timeoutSeconds <= 0 || fetch.timeoutSeconds > 600) return Usage("--timeout expects 1 to 600 seconds");
    }

    // The table is opened before the source is read, so a wrong --into costs no download.
    auto table = OpenContentTable(args->options["--into"], &error);
    // The comma operator prints first and then makes 1 the returned value; the same form is used
    // for the other failures of both commands.
    if (!table) return std::cerr << "mossle-content: " << error << "\n", 1;
    auto grid = ReadSource(args->positional[0], sheet.sheet, fetch, &error);
    if (!grid) return std::cerr << "mossle-content: " << sheet.sheet << ": " << error << "\nnothing was written\n", 1;
    grid->Trim();
    sheet.grid = std::move(*grid);

    ImportResult result = ImportTable(*table, sheet);
    // The problems are printed together rather than one per run. This comes before the dry-run
    // branch, so a dry run with problems also returns 1.
    if (!result.problems.empty()) {
        for (auto& problem : result.problems) std::cerr << problem << "\n";
        std::cerr << result.problems.size() << (result.problems.size() == 1 ? " problem" : " problems")
                  << ": nothing was written to " << table->filePath << "\n";
        return 1;
    }
    // Compared as whole text with the file as it was read, so a difference in layout alone counts
    // as a change too.
    bool same = result.text == table->text;
    std::cout << table->filePath << "#" << table->tablePath << ": " << result.Summary() << "\n";
    if (has("--dry-run")) {
        std::cout << LineDiff(table->text, result.text, table->filePath) << "(dry run: nothing was written)\n";
        return 0;
    }
    // With nothing changed the file is not rewritten.
    if (same) return 0;
    if (!WriteDurably(table->filePath, result.text, &error)) return std::cerr << "mossle-content: " << error << "\n", 1;
    return 0;
}

// Writes a table out as CSV or TSV. The ending of OUT and the table are checked and the grid is
// built before OUT is opened, because opening it empties an existing file.
int Export(int argc, char** argv) {
    std::string error;
    auto args = Parse(argc, argv, {"--to"}, {}, &error);
    if (!args) return Usage(error);
    if (args->positional.size() != 1 || !args->options.count("--to")) return Usage("export takes FILE.json#TABLE --to OUT.csv");
    std::string out = args->options["--to"];
    bool tsv = EndsWith(out, ".tsv");
    if (!tsv && !EndsWith(out, ".csv")) return Usage("export writes .csv or .tsv");
    auto table = OpenContentTable(args->positional[0], &error);
    if (!table) return std::cerr << "mossle-content: " << error << "\n", 1;
    auto grid = ExportTable(*table, &error);
    if (!grid) return std::cerr << "mossle-content: " << error << "\n", 1;
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << WriteDelimited(*grid, tsv ? '\t' : ',');
    // The flush pushes buffered text out, so a full disk shows up here and not after success has
    // been reported.
    if (!file.flush()) return std::cerr << "mossle-content: cannot write " << out << "\n", 1;
    // One row is left out of the count. The size is unsigned, so this counts on a grid with at
    // least one row.
    std::cout << out << ": " << grid->rows.size() - 1 << " rows of " << table->tablePath << "\n";
    return 0;
}

}  // namespace
}  // namespace mossle::content_tool

// The exit code is 0 for success, 1 for a failed command and 2 for wrong usage. Help that was
// asked for goes to standard output with 0; a missing or unknown command gets the same text on
// standard error.
int main(int argc, char** argv) {
    using namespace mossle::content_tool;
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "import") return Import(argc, argv);
    if (command == "export") return Export(argc, argv);
    if (command == "--help" || command == "-h") return std::cout << kUsage, 0;
    return Usage(command.empty() ? "no command" : "unknown command " + command);
}
