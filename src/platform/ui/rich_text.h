#pragma once
// Rich text: the markup labels may carry, split into spans of one style, and the split of a span into
// plain runs and emoji.
//
//   <color=#RRGGBB>…</color>  <color=#RRGGBBAA>…</color>   colour of the span
//   <size=N>…</size>                                       font size in canvas units
//   <b>…</b>                                               bold
//   a newline (or the two characters \ and n)              line break
// Tags nest; a closing tag ends the innermost open tag of its kind. Anything that is not one of these
// tags, well formed, is shown as written. Emoji (pictographic code points, with their variation
// selectors, skin tones, joiners, keycaps and flag pairs) become runs of their own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace mossle {

struct TextSpan {
    std::string text;              // no line breaks inside
    std::optional<Color> color;    // none: the label's colour
    int size = 0;                  // canvas units
    bool bold = false;
    bool lineBreakAfter = false;
};

std::vector<TextSpan> ParseRichText(std::string_view text, int baseSize, bool baseBold, bool richText);

struct TextPiece {
    enum class Kind { Word, Space, Emoji };
    Kind kind;
    std::string_view text;  // points into the span's text
};

// Splits a span's text into words, single spaces and emoji clusters, in order.
std::vector<TextPiece> SplitPieces(std::string_view text);
// The characters of a text as a player counts them: an emoji cluster (skin tone, joiners, selectors and
// all) is one, every other code point is one. Each is a slice of `text`.
std::vector<std::string_view> SplitCharacters(std::string_view text);

// Decodes one UTF-8 code point at `i` (advancing it); malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i);
bool IsEmojiCodePoint(char32_t c);

}  // namespace mossle
