#include "state/json_writer.h"

#include <cmath>

namespace mossle {

void JsonWriteError::Within(std::string_view part) {
    if (path_.empty()) path_ = std::string(part);
    else if (path_[0] == '[') path_ = std::string(part) + path_;
    else path_ = std::string(part) + "." + path_;
    Rebuild();
}

// The invariant general format with 15 significant digits: the value rounded to 15 digits, trailing
// zeros dropped, written plainly when its decimal exponent lies in -5 < e < 15 and as d.dddE+XX otherwise.
void AppendJsonDouble(std::string& out, double value) {
    if (!std::isfinite(value)) throw JsonWriteError("not a finite number");
    char sci[40];
    auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    // sci holds [-]d.ddddddddddddddde(+|-)XX[X]
    const char* p = sci;
    const char* end = r.ptr;
    if (*p == '-') out += *p++;
    char digits[16];
    int count = 0;
    digits[count++] = *p++;
    if (*p == '.') ++p;
    while (p < end && *p != 'e') digits[count++] = *p++;
    ++p;  // 'e'
    int exponent = 0;
    std::from_chars(*p == '+' ? p + 1 : p, end, exponent);
    while (count > 1 && digits[count - 1] == '0') --count;

    if (exponent <= -5 || exponent >= 15) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<size_t>(count - 1));
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        char buf[8];
        auto e = std::to_chars(buf, buf + sizeof buf, magnitude);
        out.append(buf, e.ptr);
        return;
    }
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits, static_cast<size_t>(count));
        return;
    }
    int whole = exponent + 1;
    if (count <= whole) {
        out.append(digits, static_cast<size_t>(count));
        out.append(static_cast<size_t>(whole - count), '0');
        out += ".0";  // neither "." nor "E": the reader must still see a double
    } else {
        out.append(digits, static_cast<size_t>(whole));
        out += '.';
        out.append(digits + whole, static_cast<size_t>(count - whole));
    }
}

namespace {

const char kHex[] = "0123456789ABCDEF";

void AppendUnit(std::string& out, uint32_t unit) {
    char buf[6] = {'\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15], kHex[(unit >> 4) & 15], kHex[unit & 15]};
    out.append(buf, 6);
}

// Decodes one UTF-8 sequence at s[i]; malformed bytes read as U+FFFD, one byte at a time.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int length = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = b0 & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (int k = 1; k < length; ++k) {
        unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(length);
    return cp;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        // Copy the longest run of characters that need no escape in one go.
        size_t run = i;
        while (run < s.size()) {
            unsigned char c = static_cast<unsigned char>(s[run]);
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') break;
            ++run;
        }
        out.append(s.data() + i, run - i);
        i = run;
        if (i >= s.size()) break;
        unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            default: break;
        }
        if (c < 0x80) {
            AppendUnit(out, c);  // other control characters and DEL
            ++i;
            continue;
        }
        uint32_t cp = DecodeUtf8(s, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUnit(out, 0xD800 + (cp >> 10));
            AppendUnit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
    }
    out += '"';
}

}  // namespace mossle
