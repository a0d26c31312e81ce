#pragma once
// The cat's name as the game keeps and shows it, whoever asks for it (the first-start naming, the
// fashion popup's rename): one cleaner for every name the player types.
//
// Rules: malformed UTF-8, control characters and line breaks are dropped; markup ("<color=...>",
// any "<...>" and a stray "<" or ">") is dropped, so a name can never restyle a label; runs of spaces
// become one and the ends are trimmed; at most kMaxCatNameLength characters (code points) are kept.
// A name left empty becomes "none".

#include <string>
#include <string_view>

namespace mossle {

inline constexpr std::string_view kDefaultCatName = "Rurad";  // his name until the player gives one
inline constexpr int kMaxCatNameLength = 16;
inline constexpr std::string_view kEmptyCatName = "none";

std::string CleanCatName(std::string_view typed);

}  // namespace mossle
