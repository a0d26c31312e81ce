#pragma once
// The scrambling of the save file: each 16-bit character of the text combined by exclusive-or with the
// key's character at the same position modulo the key's length. Applying it twice with the same key
// gives the text back.
//
// The save text is ASCII and so is the key, so the scrambled save is ASCII too and one byte per
// character: EncryptDecryptBytes works on those bytes directly. A file holding other bytes is read as
// UTF-8 into 16-bit characters first (malformed bytes become U+FFFD), as a text file would be.

#include <string>
#include <string_view>

namespace mossle {

// The key of the save file unless the setting below overrides it. Save files can only be read with the
// key they were written with, so it never changes between versions.
inline constexpr std::string_view kDefaultEncodePassword = "Mo55leS1ll07";
// The environment variable that overrides the key (for example to read a save sent by a tester).
inline constexpr const char* kEncodePasswordVariable = "MOSSLE_SAVE_KEY";

struct SaveGameSimpleEncoder {
    // Both texts must be present; an empty key leaves the value as it is.
    static std::u16string EncryptDecrypt(std::u16string_view value, std::u16string_view key);
    // The same on a file's bytes: ASCII files byte for byte, others through UTF-8 and back.
    static std::string EncryptDecryptBytes(std::string_view bytes, std::string_view key);
    // The key in use: the environment's override when it is a non-empty ASCII text, else the default.
    static std::string EncodePassword();
};

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace mossle
