/*
 * Decodes UTF-8, finds where emoji clusters end and turns markup into styled spans. NextCodePoint
 * moves its index forward by at least one byte whatever it reads, which is what lets the scanning
 * loops finish on malformed text. SplitPieces and SplitCharacters both ask EmojiClusterLength
 * first, so they agree on what one emoji is. ParseRichText works on plain bytes and keeps the open
 * tags in stacks.
 */
#include "platform/ui/rich_text.h"

#include <charconv>

namespace mossle {

// The caller must make sure that i is inside s, because the first byte is read without a check.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    // The high bits of the first byte give the length: 0xE2 >> 4 is 0xE, so three bytes. A
    // continuation byte (0x80 to 0xBF) cannot start a character and gives 0.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) { ++i; return 0xFFFD; }
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        // Only one byte is skipped on a broken sequence, so a valid character right after it is
        // still read.
        if ((b & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        c = (c << 6) | (b & 0x3F);
    }
    i += len;
    return c;
}

bool IsEmojiCodePoint(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B05 && c <= 0x2B55) ||
           (c >= 0x231A && c <= 0x231B) || (c >= 0x23E9 && c <= 0x23FA) || c == 0x2328 || c == 0x3030 ||
           c == 0x303D || c == 0x3297 || c == 0x3299;
}

namespace {

// Code points that attach to the emoji before them: the emoji variation selector, the keycap mark,
// the five skin tones and the tag characters used in some flags.
bool IsClusterExtender(char32_t c) {
    return c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}
bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Length in bytes of the emoji cluster starting at `start`, or 0 when none starts there.
size_t EmojiClusterLength(std::string_view s, size_t start) {
    size_t i = start;
    char32_t first = NextCodePoint(s, i);
    size_t afterFirst = i;
    bool keycapBase = (first >= '0' && first <= '9') || first == '#' || first == '*';
    if (keycapBase) {  // 1️⃣: digit, optional FE0F, then the keycap mark
        size_t j = i;
        char32_t c = j < s.size() ? NextCodePoint(s, j) : 0;
        if (c == 0xFE0F && j < s.size()) c = NextCodePoint(s, j);
        // A digit without the keycap mark gives 0 and stays ordinary text; the full form with FE0F
        // is 1 + 3 + 3 = 7 bytes.
        return c == 0x20E3 ? j - start : 0;
    }
    if (!IsEmojiCodePoint(first)) {
        // Text symbols (©, ®, ↔ …) turn into emoji only with the emoji variation selector.
        if (first < 0x00A9 || i >= s.size()) return 0;
        size_t j = i;
        return NextCodePoint(s, j) == 0xFE0F ? j - start : 0;
    }
    if (i < s.size()) {  // a text-presentation selector keeps the symbol as text
        size_t j = i;
        if (NextCodePoint(s, j) == 0xFE0E) return 0;
    }
    if (IsRegionalIndicator(first)) {  // flags come in pairs
        // Only two are taken per call, so four in a row make two flags. One without a partner is
        // still an emoji by itself.
        size_t j = i;
        if (j < s.size() && IsRegionalIndicator(NextCodePoint(s, j))) return j - start;
        return afterFirst - start;
    }
    // j looks ahead and i moves only over what is accepted. A woman with a skin tone, a joiner and
    // a laptop is 4 + 4 + 3 + 4 = 15 bytes and one cluster.
    while (i < s.size()) {
        size_t j = i;
        char32_t c = NextCodePoint(s, j);
        if (IsClusterExtender(c)) { i = j; continue; }
        if (c == 0x200D && j < s.size()) {  // zero-width joiner: the next pictograph joins the cluster
            size_t k = j;
            if (!IsEmojiCodePoint(NextCodePoint(s, k))) break;  // a stray joiner takes no letter with it
            i = k;
            continue;
        }
        break;
    }
    return i - start;
}


}  // namespace

std::vector<TextPiece> SplitPieces(std::string_view text) {
    std::vector<TextPiece> out;
    size_t i = 0, wordStart = std::string_view::npos;
    // npos means that no word is open, so calling this twice in a row adds nothing. Each space is
    // its own piece: two spaces between words give two.
    auto endWord = [&](size_t at) {
        if (wordStart != std::string_view::npos) out.push_back({TextPiece::Kind::Word, text.substr(wordStart, at - wordStart)});
        wordStart = std::string_view::npos;
    };
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            endWord(i);
            out.push_back({TextPiece::Kind::Space, text.substr(i, 1)});
            ++i;
            continue;
        }
        if (size_t n = EmojiClusterLength(text, i)) {
            endWord(i);
            out.push_back({TextPiece::Kind::Emoji, text.substr(i, n)});
            i += n;
            continue;
        }
        if (wordStart == std::string_view::npos) wordStart = i;
        NextCodePoint(text, i);
    }
    endWord(text.size());
    return out;
}

std::vector<std::string_view> SplitCharacters(std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        size_t start = i;
        // The slices follow each other without gaps, so joined in order they give the text back
        // unchanged.
        if (size_t n = EmojiClusterLength(text, i)) i += n;
        else NextCodePoint(text, i);
        out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Looking at single bytes works for UTF-8 here, as the ASCII characters of the markup never occur
// inside a longer sequence.
std::vector<TextSpan> ParseRichText(std::string_view text, int baseSize, bool baseBold, bool richText) {
    std::vector<TextSpan> spans;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int boldDepth = 0;
    std::string current;
    // Colour, size and bold are tracked apart, so closing one leaves the others as they are, even
    // when tags overlap rather than nest.
    auto style = [&] {
        TextSpan s;
        if (!colors.empty()) s.color = colors.back();
        s.size = sizes.empty() ? baseSize : sizes.back();
        s.bold = baseBold || boldDepth > 0;
        return s;
    };
    TextSpan pending = style();
    auto flush = [&](bool lineBreak) {
        // A line break makes a span even without text, which keeps blank lines: "a", two newlines
        // and "b" give "a", an empty span and "b". An empty piece without a break is dropped.
        if (!current.empty() || lineBreak) {
            pending.text = std::move(current);
            pending.lineBreakAfter = lineBreak;
            spans.push_back(std::move(pending));
            // A string that was moved from holds an unspecified value, so it is emptied before it
            // is used again.
            current.clear();
        }
        pending = style();
    };
    // A tag changes the style: what came before it is a span of the old style.
    auto changeStyle = [&](auto&& change) {
        if (!current.empty()) flush(false);
        change();
        pending = style();
    };

    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '\n') { flush(true); ++i; continue; }
        if (ch == '\r') { ++i; continue; }
        // A written \n (as localisation files carry it) breaks the line in rich text only: plain text,
        // such as what a player typed, shows it as written.
        if (richText && ch == '\\' && i + 1 < text.size() && text[i + 1] == 'n') { flush(true); i += 2; continue; }
        if (richText && ch == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                int n = 0;
                if (tag == "b") {
                    changeStyle([&] { ++boldDepth; });
                } else if (tag == "/b" && boldDepth > 0) {
                    changeStyle([&] { --boldDepth; });
                } else if (tag.substr(0, 6) == "color=" && Color::FromHex(std::string(tag.substr(6)).c_str(), c) &&
                           tag.size() > 6 && tag[6] == '#') {
                    changeStyle([&] { colors.push_back(c); });
                } else if (tag == "/color" && !colors.empty()) {
                    changeStyle([&] { colors.pop_back(); });
                } else if (tag.substr(0, 5) == "size=") {
                    auto digits = tag.substr(5);
                    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
                    // The number must fill the rest of the tag and lie between 1 and 1000;
                    // size=12px or size=0 is shown as written.
                    handled = ec == std::errc() && end == digits.data() + digits.size() && n > 0 && n <= 1000;
                    if (handled) changeStyle([&] { sizes.push_back(n); });
                } else if (tag == "/size" && !sizes.empty()) {
                    changeStyle([&] { sizes.pop_back(); });
                } else {
                    handled = false;
                }
                // When the tag is not handled, only its < becomes text and the scan goes on behind
                // it. In <x<b> the part <x is shown and the <b> still turns bold on.
                if (handled) { i = close + 1; continue; }
            }
        }
        current.push_back(ch);
        ++i;
    }
    flush(false);
    return spans;
}

}  // namespace mossle
