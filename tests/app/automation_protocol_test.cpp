/*
 * Checks how one line of text becomes a command, with no game running. ParseLine returns a result
 * holding an optional command, a variant that the first test opens with std::get, and an error
 * text. The first test covers lines that parse, and a blank one that yields neither command nor
 * error; the second feeds lines that must give no command and compares the error word for word.
 */
#include <gtest/gtest.h>

#include "app/automation_protocol.h"

using namespace mossle::automation;

TEST(AutomationProtocol, ReadsCommands) {
    // The path has a space in it and no quotes, so the numbers have to be told apart from it: the
    // last three words become dx 0.5, dy -2 and 1.5 seconds.
    auto drag = ParseLine("drag Watering Can/Can 0.5 -2 1.5");
    ASSERT_TRUE(drag.command);
    auto& d = std::get<Drag>(*drag.command);
    EXPECT_EQ(d.path, "Watering Can/Can");
    EXPECT_FLOAT_EQ(d.dx, 0.5f);
    EXPECT_FLOAT_EQ(d.dy, -2);
    EXPECT_DOUBLE_EQ(d.seconds, 1.5);

    auto shortDrag = ParseLine("drag Can 1 2");
    ASSERT_TRUE(shortDrag.command);
    EXPECT_EQ(std::get<Drag>(*shortDrag.command).path, "Can");

    auto clock = ParseLine("clock unbiased +3600");
    ASSERT_TRUE(clock.command);
    EXPECT_EQ(std::get<ShiftClock>(*clock.command).which, ShiftClock::Which::Unbiased);
    EXPECT_DOUBLE_EQ(std::get<ShiftClock>(*clock.command).seconds, 3600);

    auto text = ParseLine("text Minou à l'été");
    ASSERT_TRUE(text.command);
    EXPECT_EQ(std::get<TypeText>(*text.command).text, "Minou à l'été");
    auto spaced = ParseLine("text  two  spaces \r\n");  // typed as written, after the one space
    ASSERT_TRUE(spaced.command);
    EXPECT_EQ(std::get<TypeText>(*spaced.command).text, " two  spaces ");

    for (auto [line, key] : {std::pair{"key shift-tab", mossle::NavKey::Previous}, std::pair{"key space", mossle::NavKey::Press}}) {
        auto k = ParseLine(line);
        ASSERT_TRUE(k.command) << line;
        EXPECT_EQ(std::get<Key>(*k.command).key, key);
    }

    // A blank line gives no command and no error, so a missing command alone does not mean that
    // the line was bad.
    EXPECT_FALSE(ParseLine("   ").command);
    EXPECT_EQ(ParseLine("   ").error, "");
}

TEST(AutomationProtocol, BadLinesGetAClearError) {
    struct Case { const char* line; const char* error; };
    // The limits are a day: 86400 seconds, or 5184000 frames at 60 a second, so 86401 is just one
    // past. The count 2147483647 is the largest 32-bit int and has to meet the frame limit, not
    // the message for a malformed number.
    Case cases[] = {
        {"advance", "advance needs SECONDS (0 or more)"},
        {"advance -1", "advance needs SECONDS (0 or more)"},
        {"advance 1e12", "advance runs at most 86400 seconds at a time; move the clocks with clock"},
        {"frames 2.5", "frames needs a count N (0 or more)"},
        {"tap", "tap needs a PATH"},
        {"drag Can 1", "drag needs PATH DX DY [SECONDS]"},
        {"down 1", "down needs X Y (world units)"},
        {"clock wall +1", "clock needs device|unbiased and a shift in seconds, e.g. clock device +3600"},
        {"ads maybe", "ads needs ready|notready|reward|close"},
        {"dance", "unknown command dance"},
        {"key escape", "key needs one of up, down, left, right, tab, shift-tab, enter, space"},
        {"frames 2147483647", "frames runs at most 5184000 frames (a day) at a time; move the clocks with clock"},
        {"drag Can 1 2 1e9", "drag runs at most 86400 seconds"},
        {"drag Can 1 2 86401", "drag runs at most 86400 seconds"},
        // Bytes that are not UTF-8, in the verb, a path, a file name or typed text.
        {"\xff\xfe", "the line is not valid UTF-8"},
        {"tap\xc3", "the line is not valid UTF-8"},
        {"get Canvas/\xc0\xaf", "the line is not valid UTF-8"},
        {"screenshot /tmp/\xed\xa0\x80.png", "the line is not valid UTF-8"},
        {"text caf\xe9", "the line is not valid UTF-8"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto r = ParseLine(c.line);
        EXPECT_FALSE(r.command);
        EXPECT_EQ(r.error, c.error);
    }
}
