#pragma once
// Format: fills a localized pattern's places with values, as the game's texts are written:
//
//   Format(Translate("UI/requirePlantToUnlock"), plantNeeded)      // "Grow {0} plants to unlock"
//   Format("{0}H:{1:00}M", hours, minutes)                          // "2H:05M"
//
// Rules: `{n}` is replaced by the n-th value (from 0), as often as it appears and in any order; `{n:00}`
// writes a number with at least as many digits as zeros (a fraction rounded to whole), `{n:0.0}` with as
// many decimals as zeros after the point. A place whose value is missing, or that is malformed, is left as
// written, so a translator's slip shows on screen instead of crashing or vanishing. `{{` and `}}` write a
// brace. Values are texts, integers or fractions (a fraction without a format is written in its shortest
// exact form: 0.15, 5). Pure function; any thread.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace mossle {

class FormatArg {
public:
    FormatArg(std::string_view text) : value_(std::string(text)) {}  // NOLINT: values convert
    FormatArg(const std::string& text) : value_(text) {}              // NOLINT
    FormatArg(const char* text) : value_(std::string(text ? text : "")) {}  // NOLINT
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    FormatArg(I number) : value_(static_cast<int64_t>(number)) {}  // NOLINT
    FormatArg(float number) : value_(number) {}                  // NOLINT
    FormatArg(double number) : value_(number) {}                 // NOLINT

    // The value written under a format (the part after the colon, empty for none).
    std::string Write(std::string_view format) const;

private:
    std::variant<std::string, int64_t, float, double> value_;
};

std::string FormatWith(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    return FormatWith(pattern, {FormatArg(args)...});
}

}  // namespace mossle
