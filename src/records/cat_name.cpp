/*
 * Cleans a typed name in one pass over its code points, holding each space back until a character
 * worth keeping follows.
 */
#include "records/cat_name.h"

#include <cstdint>

#include "platform/utf8.h"

namespace mossle {

namespace {
// U+FFFD counts as a control because DecodeUtf8 returns it for malformed bytes.
bool IsControl(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || cp == 0xFFFD;
}
}  // namespace

std::string CleanCatName(std::string_view typed) {
    std::string name;
    int kept = 0;
    bool pendingSpace = false;
    bool inTag = false;
    for (size_t i = 0; i < typed.size() && kept < kMaxCatNameLength;) {
        const uint32_t cp = DecodeUtf8(typed, i);
        if (inTag) {
            inTag = cp != '>';
            continue;
        }
        if (cp == '<') {
            inTag = true;
            continue;
        }
        if (cp == '>' || IsControl(cp)) continue;
        if (cp == ' ' || cp == 0xA0 || cp == 0x3000) {
            // Spaces before the first kept character leave nothing pending, which trims the start.
            pendingSpace = !name.empty();
            continue;
        }
        if (pendingSpace) {
            // With 15 kept, the space would be the 16th and leave no room for this character.
            if (kept + 1 >= kMaxCatNameLength) break;  // a space is never the last character kept
            name += ' ';
            ++kept;
            pendingSpace = false;
        }
        AppendUtf8(name, cp);
        ++kept;
    }
    return name.empty() ? std::string(kEmptyCatName) : name;
}

}  // namespace mossle
