/*
 * Runs CleanCatName over a table of typed names and compares each result with the text it should
 * keep, from blank input to broken UTF-8.
 */
#include "records/cat_name.h"

#include <gtest/gtest.h>

namespace mossle {

TEST(CatName, TypedNamesAreKeptAsPlainTrimmedText) {
    struct Case {
        // An unclosed tag takes the rest of the name with it, so "a<b" keeps only "a", while a
        // lone ">" is dropped by itself.
        const char* typed;
        const char* kept;
    } cases[] = {
        {"", "none"},
        {"   \t ", "none"},
        {"<color=#FF0000></color>", "none"},
        {"  Mochi ", "Mochi"},
        {"Tom    Cat", "Tom Cat"},
        {"<color=#FF0000>Red</color>", "Red"},
        {"<size=200>Big", "Big"},
        {"a<b", "a"},
        {"a>b", "ab"},
        {"Li\nne\tBreak\x7f", "LineBreak"},
        {"Zoë 🐱", "Zoë 🐱"},
        {"bad\xff\xfe byte", "bad byte"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},   // 16 characters
        {"éééééééééééééééééé", "éééééééééééééééé"},           // characters, not bytes
        {"abcdefghijklmno pqr", "abcdefghijklmno"},           // no trailing space at the cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CleanCatName(c.typed), c.kept);
    }
}

}  // namespace mossle
