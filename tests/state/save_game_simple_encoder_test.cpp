/*
 * Checks that the save scrambler is a repeating-key XOR that undoes itself, over bytes and over
 * UTF-16 text. The first test covers plain ASCII, where length and key position can be read off
 * byte by byte; the second covers other characters, where bytes and characters no longer line up.
 */
#include <gtest/gtest.h>

#include "state/save_game_simple_encoder.h"

using namespace mossle;

TEST(SaveGameSimpleEncoder, TwiceWithTheSameKeyGivesTheTextBackAtTheSameLength) {
    const std::string key(kDefaultEncodePassword);
    ASSERT_EQ(key.size(), 12u);
    const std::string json = R"({"catName":"Rurad","bean":12,"soundVolume":1.0})";
    std::string scrambled = SaveGameSimpleEncoder::EncryptDecryptBytes(json, key);
    EXPECT_EQ(scrambled.size(), json.size());
    EXPECT_NE(scrambled, json);
    // ASCII xor ASCII leaves the top bit clear, so the scrambled text stays one byte per
    // character.
    for (char c : scrambled) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_EQ(SaveGameSimpleEncoder::EncryptDecryptBytes(scrambled, key), json);
    EXPECT_EQ(SaveGameSimpleEncoder::EncryptDecryptBytes("", key), "");
    // Character i meets key character i mod 12.
    EXPECT_EQ(scrambled[13], static_cast<char>(json[13] ^ key[1]));
}

TEST(SaveGameSimpleEncoder, WorksOnSixteenBitCharacters) {
    std::u16string value = u"caf\u00e9 \U0001F431";
    std::u16string key = u"Mo55leS1ll07";
    std::u16string once = SaveGameSimpleEncoder::EncryptDecrypt(value, key);
    ASSERT_EQ(once.size(), value.size());
    EXPECT_EQ(once[3], static_cast<char16_t>(u'\u00e9' ^ u'5'));
    EXPECT_EQ(SaveGameSimpleEncoder::EncryptDecrypt(once, key), value);
    // A file with other bytes is read as UTF-8, so the key stays aligned on characters, not bytes.
    std::string bytes = "\xc3\xa9" "ab";
    std::string out = SaveGameSimpleEncoder::EncryptDecryptBytes(bytes, "XYZ");
    // The first two bytes form one character, so 'a' meets 'Y'; counted by bytes it would meet
    // 'Z'.
    EXPECT_EQ(Utf8ToUtf16(out), (std::u16string{static_cast<char16_t>(0xE9 ^ 'X'), 'a' ^ 'Y', 'b' ^ 'Z'}));
}
