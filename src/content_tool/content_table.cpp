/*
 * Opens one table of a content file and gives access to its rows. OpenContentTable splits the
 * target at '#', takes the row fields from the C++ record types, then parses the file and walks
 * the dotted path to make sure it ends at a list. Rows walks the same path again without checks,
 * so it relies on a table that came out of OpenContentTable with `tablePath` and the path's
 * objects in `document` unchanged. ContentFileText turns a document back into file text.
 */
#include "content_tool/content_table.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

// Every record the content file holds, complete, so the walk over the records' fields sees them all
// (the same list game_information.cpp reads them with).
#include "album/sticker_state.h"
#include "bees/bee_state.h"
#include "events/daily_gift_state.h"
#include "events/gacha_info.h"
#include "events/mission_state.h"
#include "events/redeem_state.h"
#include "fashion/fashion_state.h"
#include "oaks/acorn_state.h"
#include "oaks/random_oak_info.h"
#include "plants/plant_state.h"
#include "rurad/garbage_state.h"
#include "state/game_information.h"
#include "state/scene_settings.h"

namespace mossle::content_tool {

// The pointer leads into `fields`, so it holds only while that list is left alone. Null means that
// no field has exactly this name, case included.
const Field* ContentTable::FindField(const std::string& name) const {
    for (auto& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

OrderedJson& ContentTable::Rows() {
    OrderedJson* at = &document;
    for (size_t start = 0;;) {
        size_t dot = tablePath.find('.', start);
        // For "plantInfos.plantInfos" the first dot is at 10, so the first round takes ten
        // characters; the second starts at 11, finds no dot and returns. operator[] adds a null
        // member for a missing key, which is why the path must have been checked before.
        at = &(*at)[tablePath.substr(start, dot == std::string::npos ? std::string::npos : dot - start)];
        if (dot == std::string::npos) return *at;
        start = dot + 1;
    }
}

// dump throws when a string in the document is not valid UTF-8.
std::string ContentFileText(const OrderedJson& document) { return document.dump(2, ' ', false) + "\n"; }

std::optional<ContentTable> OpenContentTable(const std::string& target, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    size_t hash = target.find('#');
    if (hash == std::string::npos || hash + 1 == target.size())
        return fail("expected FILE.json#TABLE, such as content/game_information.json#plantInfos.plantInfos");
    ContentTable table;
    table.filePath = target.substr(0, hash);
    table.tablePath = target.substr(hash + 1);
    size_t slash = table.filePath.rfind('/');
    table.fileName = slash == std::string::npos ? table.filePath : table.filePath.substr(slash + 1);
    // "x.json" gives ".", "/x.json" gives "/" and "content/x.json" gives "content".
    table.contentDir = slash == std::string::npos ? "." : slash == 0 ? "/" : table.filePath.substr(0, slash);

    std::optional<std::vector<Field>> fields;
    // The file's name picks the record type the path is looked up in, so a mistyped table is
    // refused before the disk is touched.
    if (table.fileName == "game_information.json") fields = FindTableFields<GameContent>(table.tablePath);
    else if (table.fileName == "scenes.json") fields = FindTableFields<SceneSettings>(table.tablePath);
    else return fail(table.fileName + ": not a content file of the game (game_information.json or scenes.json)");
    if (!fields) return fail(table.fileName + ": \"" + table.tablePath + "\" is no table of records (name a table by its path from the top of the file, such as plantInfos.plantInfos)");
    table.fields = std::move(*fields);

    struct stat st {};
    if (::stat(table.filePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return fail(table.filePath + ": no such file");
    if (static_cast<size_t>(st.st_size) > kMaxSourceBytes) return fail(table.filePath + ": too large for a content file");
    std::ifstream in(table.filePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return fail(table.filePath + ": unreadable");
    table.text = text.str();
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // below.
    table.document = OrderedJson::parse(table.text, nullptr, false);
    if (table.document.is_discarded() || !table.document.is_object()) return fail(table.filePath + ": not valid JSON");
    OrderedJson* at = &table.document;
    for (size_t start = 0;;) {
        size_t dot = table.tablePath.find('.', start);
        std::string key = table.tablePath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Tested before the step down, since operator[] would add a missing key or throw on a text
        // or a number.
        if (!at->is_object() || !at->contains(key))
            return fail(table.filePath + ": has no \"" + table.tablePath + "\" (add the table, even empty, first)");
        at = &(*at)[key];
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (!at->is_array()) return fail(table.filePath + ": \"" + table.tablePath + "\" is not a list");
    return table;
}

}  // namespace mossle::content_tool
