/*
 * Turns doubles, texts and date-times into the exact characters of the save file. The Write
 * functions store through the caller's pointer without checking the room and return the position
 * after the last character, so that calls can be chained over one buffer. The Append functions
 * wrap two of them for a std::string. No terminating null is written.
 */
#include "state/json_writer.h"

#include <algorithm>
#include <cmath>

#include "platform/utf8.h"

namespace mossle {

// Called from the innermost level outwards, hence the new part goes in front. A path that starts
// with an index is joined without a dot: "[3]" then "plantData" gives "plantData[3]".
void JsonWriteError::Within(std::string_view part) {
    if (path_.empty()) path_ = std::string(part);
    else if (path_[0] == '[') path_ = std::string(part) + path_;
    else path_ = std::string(part) + "." + path_;
    Rebuild();
}

// The invariant general format with 15 significant digits: the value rounded to 15 digits, trailing
// zeros dropped, written plainly when its decimal exponent lies in -5 < e < 15 and as d.dddE+XX otherwise.
void AppendJsonDouble(std::string& out, double value) {
    // The longest result has 22 characters: sign, digit, point, 14 digits, E, sign and three
    // exponent digits.
    char buf[40];
    out.append(buf, WriteJsonDouble(buf, value));
}

char* WriteJsonDouble(char* o, double value) {
    // Checked before anything is stored, because to_chars would write "inf" or "nan", which the
    // digit parsing below cannot take.
    if (!std::isfinite(value)) throw JsonWriteError("not a finite number");
    char sci[40];
    // One digit before the point and 14 after it make the 15, and to_chars does the rounding: 0.1
    // + 0.2 becomes 3.00000000000000e-01 and ends as 0.3.
    auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    // sci holds [-]d.ddddddddddddddde(+|-)XX[X]
    const char* p = sci;
    const char* end = r.ptr;
    if (*p == '-') *o++ = *p++;
    char digits[16];
    int count = 0;
    digits[count++] = *p++;
    if (*p == '.') ++p;
    while (p < end && *p != 'e') digits[count++] = *p++;
    ++p;  // 'e'
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is skipped.
    std::from_chars(*p == '+' ? p + 1 : p, end, exponent);
    while (count > 1 && digits[count - 1] == '0') --count;

    if (exponent <= -5 || exponent >= 15) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            o = std::copy(digits + 1, digits + count, o);
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits: 0.00001 is written as 1E-05.
        if (magnitude < 10) *o++ = '0';
        return std::to_chars(o, o + 4, magnitude).ptr;
    }
    if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        // 0.00012 has the digits 12 and exponent -4, so three zeros follow the point.
        o = std::fill_n(o, -exponent - 1, '0');
        return std::copy(digits, digits + count, o);
    }
    // Count of digits before the point. 1234.5 has exponent 3, so four of its five digits go
    // there; 100 has the single digit 1 and exponent 2, so two zeros are filled in, giving 100.0.
    int whole = exponent + 1;
    if (count <= whole) {
        o = std::copy(digits, digits + count, o);
        o = std::fill_n(o, whole - count, '0');
        *o++ = '.';  // neither "." nor "E": the reader must still see a double
        *o++ = '0';
    } else {
        o = std::copy(digits, digits + whole, o);
        *o++ = '.';
        o = std::copy(digits + whole, digits + count, o);
    }
    return o;
}

namespace {

const char kHex[] = "0123456789ABCDEF";

char* WriteUnit(char* o, uint32_t unit) {
    *o++ = '\\';
    *o++ = 'u';
    *o++ = kHex[(unit >> 12) & 15];
    *o++ = kHex[(unit >> 8) & 15];
    *o++ = kHex[(unit >> 4) & 15];
    *o++ = kHex[unit & 15];
    return o;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view s) {
    std::string buf(s.size() * 6 + 2, '\0');
    buf.resize(static_cast<size_t>(WriteJsonString(buf.data(), s) - buf.data()));
    out += buf;
}

char* WriteJsonString(char* o, std::string_view s) {
    *o++ = '"';
    size_t i = 0;
    while (i < s.size()) {
        // Copy the longest run of characters that need no escape in one go.
        size_t run = i;
        while (run < s.size()) {
            unsigned char c = static_cast<unsigned char>(s[run]);
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') break;
            ++run;
        }
        o = std::copy(s.data() + i, s.data() + run, o);
        i = run;
        if (i >= s.size()) break;
        unsigned char c = static_cast<unsigned char>(s[i]);
        char shortEscape = 0;
        switch (c) {
            case '"': shortEscape = '"'; break;
            case '\\': shortEscape = '\\'; break;
            case '\b': shortEscape = 'b'; break;
            case '\t': shortEscape = 't'; break;
            case '\n': shortEscape = 'n'; break;
            case '\f': shortEscape = 'f'; break;
            case '\r': shortEscape = 'r'; break;
            default: break;
        }
        if (shortEscape) {
            *o++ = '\\';
            *o++ = shortEscape;
            ++i;
            continue;
        }
        if (c < 0x80) {
            o = WriteUnit(o, c);  // other control characters and DEL
            ++i;
            continue;
        }
        // DecodeUtf8 moves i past the whole character, so this branch has no increment of its own.
        uint32_t cp = DecodeUtf8(s, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            o = WriteUnit(o, 0xD800 + (cp >> 10));
            o = WriteUnit(o, 0xDC00 + (cp & 0x3FF));
        } else {
            o = WriteUnit(o, cp);
        }
    }
    *o++ = '"';
    return o;
}

char* WriteInvariantDateTime(char* o, const DateTime& value) {
    auto two = [&o](int v) {
        *o++ = static_cast<char>('0' + v / 10 % 10);
        *o++ = static_cast<char>('0' + v % 10);
    };
    int year = value.Year();
    two(value.Month());
    *o++ = '/';
    two(value.Day());
    *o++ = '/';
    // The year is padded to four digits by writing it in halves: 987 gives 09 and 87.
    two(year / 100);
    two(year % 100);
    *o++ = ' ';
    two(value.Hour());
    *o++ = ':';
    two(value.Minute());
    *o++ = ':';
    two(value.Second());
    return o;
}

}  // namespace mossle
