#pragma once
// Names and values of the game's enumerations. Content files may write an enumeration as its number (as
// the save file does) or as its member name; the loader and the checks reject anything else, and the
// game builds terms from the names ("UI/" + "Rare", "Mission/" + "UseWater" + "Info").
//
// Each enumeration specialises EnumInfo next to its declaration, listing every member once.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mossle {

template <class E>
struct EnumInfo;  // static constexpr std::pair<E, std::string_view> members[] = {...};

template <class E>
concept NamedEnum = requires { EnumInfo<E>::members; };

template <NamedEnum E>
std::string_view EnumName(E value) {
    for (auto& [member, name] : EnumInfo<E>::members)
        if (member == value) return name;
    return {};
}

template <NamedEnum E>
std::optional<E> EnumFromInt(long long value) {
    for (auto& [member, name] : EnumInfo<E>::members)
        if (static_cast<long long>(member) == value) return member;
    return std::nullopt;
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view text) {
    for (auto& [member, name] : EnumInfo<E>::members)
        if (name == text) return member;
    return std::nullopt;
}

}  // namespace mossle
