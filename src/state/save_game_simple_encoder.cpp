/*
 * Scrambles save text by exclusive-or with a repeating key, and converts between UTF-8 and UTF-16
 * for text that needs it. EncryptDecryptBytes looks at text and key together to pick the route:
 * pure ASCII is combined byte by byte, while a high byte in either sends both through Utf8ToUtf16,
 * EncryptDecrypt and Utf16ToUtf8. EncodePassword supplies the key, and nothing here keeps state
 * between calls.
 */
#include "state/save_game_simple_encoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/utf8.h"

namespace mossle {

std::u16string SaveGameSimpleEncoder::EncryptDecrypt(std::u16string_view value, std::u16string_view key) {
    std::u16string out(value);
    if (key.empty()) return out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] ^ key[i % key.size()]);
    return out;
}

std::string SaveGameSimpleEncoder::EncryptDecryptBytes(std::string_view bytes, std::string_view key) {
    unsigned char high = 0;
    // Gathers the bits set in text and key, so a single test of the top bit finds a byte outside
    // ASCII.
    for (char c : bytes) high |= static_cast<unsigned char>(c);
    for (char c : key) high |= static_cast<unsigned char>(c);
    if (high & 0x80) return Utf16ToUtf8(EncryptDecrypt(Utf8ToUtf16(bytes), Utf8ToUtf16(key)));
    std::string out(bytes);
    // Must stay ahead of the division by m below, which would be zero.
    if (key.empty()) return out;
    // ASCII throughout: one byte per character. The key is laid out repeatedly over a block whose
    // length is a multiple of its own, so each block is one plain exclusive-or the compiler vectorises.
    const size_t m = key.size();
    // A 12-byte key gives 12 * 42 = 504. For a key longer than 512, max keeps the block, and so
    // the loop's step, above zero.
    const size_t block = m * std::max<size_t>(1, 512 / m);
    std::string stream(block, '\0');
    for (size_t j = 0; j < block; ++j) stream[j] = key[j % m];
    char* data = out.data();
    const char* pattern = stream.data();
    for (size_t start = 0; start < out.size(); start += block) {
        const size_t n = std::min(block, out.size() - start);
        for (size_t j = 0; j < n; ++j) data[start + j] = static_cast<char>(data[start + j] ^ pattern[j]);
    }
    return out;
}

std::string SaveGameSimpleEncoder::EncodePassword() {
    if (const char* value = std::getenv(kEncodePasswordVariable)) {
        std::string key = value;
        bool ascii = !key.empty();
        for (char c : key) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) return key;
    }
    return std::string(kDefaultEncodePassword);
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        uint32_t cp = DecodeUtf8(s, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which becomes 0xD83D and 0xDE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace mossle
