/*
 * Turns values into text and sets them into the brace places of a pattern. FormatWith walks the
 * pattern once from left to right, copies plain characters as they come, and hands the part after
 * a place's colon to the value it names. FormatArg::Write then parses that part and chooses by the
 * type it holds: text goes out unchanged, integers are padded as digits, and fractions take a
 * fixed or a shortest form. Values are not scanned for braces after insertion, so a text holding
 * "{0}" is not expanded again.
 */
#include "platform/text_format.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <vector>

namespace mossle {

namespace {

struct NumberFormat {
    int minDigits = 0;  // zeros before the point
    int decimals = 0;   // zeros after it
};

// "00" or "0.00"; anything else is no number format.
bool ParseNumberFormat(std::string_view f, NumberFormat& out) {
    size_t point = f.find('.');
    std::string_view whole = f.substr(0, point);
    std::string_view frac = point == std::string_view::npos ? std::string_view{} : f.substr(point + 1);
    // True for an empty view as well, so the test below checks for emptiness itself: "0." and ".0"
    // are both refused.
    auto zeros = [](std::string_view s) { return s.find_first_not_of('0') == std::string_view::npos; };
    if (whole.empty() || !zeros(whole) || !zeros(frac) || (point != std::string_view::npos && frac.empty()))
        return false;
    // These caps also bound the output, which WriteFixed relies on for its buffer size.
    if (whole.size() > 20 || frac.size() > 15) return false;
    out.minDigits = static_cast<int>(whole.size());
    out.decimals = static_cast<int>(frac.size());
    return true;
}

// The sign does not count as a digit: "-5" with minDigits 2 becomes "-05".
std::string PadWhole(std::string_view digits, int minDigits) {
    bool negative = !digits.empty() && digits[0] == '-';
    std::string_view body = negative ? digits.substr(1) : digits;
    // The subtraction is done in int, so a number longer than minDigits gives a negative count
    // that max turns into 0; in size_t it would wrap to a huge one.
    size_t zeros = static_cast<size_t>(std::max(0, minDigits - static_cast<int>(body.size())));
    std::string out;
    out.reserve(zeros + digits.size());
    if (negative) out.push_back('-');
    out.append(zeros, '0');
    out.append(body);
    return out;
}

std::string WriteFixed(double v, NumberFormat nf) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    // Large enough for any finite double: at most 309 digits before the point, a sign, the point
    // and the 15 decimals ParseNumberFormat allows.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, nf.decimals);
    if (ec != std::errc()) return {};
    std::string s(buf, end);
    // -0.004 with two decimals comes out as "-0.00" and loses its sign; "-0.05" holds another
    // digit and keeps it.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0"
    size_t point = s.find('.');
    std::string whole = s.substr(0, point);
    std::string rest = point == std::string::npos ? "" : s.substr(point);
    return PadWhole(whole, nf.minDigits) + rest;
}

// Kept generic so that a float is written with a float's own shortest digits: 0.15f gives "0.15",
// while widened to double first it would show the digits of its rounding error.
template <class F>
std::string WriteShortest(F v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    char buf[64];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc()) r = std::to_chars(buf, buf + sizeof buf, v);  // too long plain: with an exponent
    return std::string(buf, r.ptr);
}

}  // namespace

// A format that does not parse is ignored, and the number is written as if it had none.
std::string FormatArg::Write(std::string_view format) const {
    NumberFormat nf;
    bool numberFormat = !format.empty() && ParseNumberFormat(format, nf);
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* whole = std::get_if<int64_t>(&value_)) {
        std::string s = std::to_string(*whole);
        if (!numberFormat) return s;
        s = PadWhole(s, nf.minDigits);
        // Zeros are appended as text, so a large integer keeps all its digits instead of passing
        // through a double: 7 under "00.00" gives "07.00".
        if (nf.decimals > 0) {
            s.push_back('.');
            s.append(static_cast<size_t>(nf.decimals), '0');
        }
        return s;
    }
    double v = std::holds_alternative<float>(value_) ? static_cast<double>(std::get<float>(value_)) : std::get<double>(value_);
    if (numberFormat) return WriteFixed(v, nf);
    return std::holds_alternative<float>(value_) ? WriteShortest(std::get<float>(value_)) : WriteShortest(v);
}

std::string FormatWith(std::string_view pattern, std::initializer_list<FormatArg> args) {
    // The pointers refer to the initializer list's elements, which outlive this call.
    std::vector<const FormatArg*> values;
    for (const FormatArg& a : args) values.push_back(&a);
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) {  // an open place to the end: written as it stands
            out.append(pattern.substr(i));
            break;
        }
        // For "{1:00}" inside is "1:00", which splits into index text "1" and format "00"; without
        // a colon the whole of it is the index.
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        size_t colon = inside.find(':');
        std::string_view indexText = inside.substr(0, colon);
        std::string_view format = colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
        size_t index = 0;
        auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // from_chars stops at the first character that is no digit, so the end must be reached
        // too; otherwise "{1x}" would pass as place 1.
        bool valid = !indexText.empty() && ec == std::errc() && end == indexText.data() + indexText.size();
        if (valid && index < values.size()) out += values[index]->Write(format);
        else out.append(pattern.substr(i, close - i + 1));  // missing or malformed: visible as written
        i = close + 1;
    }
    return out;
}

}  // namespace mossle
