/*
 * Checks how the words of a command line become start options. ParseOptions takes the arguments
 * without the program's name and returns the options together with an error, which is empty when
 * the line is good; the first test reads the values back, the second compares the errors word for
 * word.
 */
#include <gtest/gtest.h>

#include "app/options.h"

using namespace mossle;

TEST(Options, ReadsEveryFlag) {
    auto p = ParseOptions({"--headless", "--frames", "10", "--screenshot", "x.png", "--data-dir", "/tmp/m", "--lang",
                           "fr", "--seed", "7", "--window", "360x640", "--dev", "--drawing", "cpu"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 10);
    EXPECT_EQ(p.options.screenshot, "x.png");
    EXPECT_EQ(p.options.dataDir, "/tmp/m");
    EXPECT_EQ(p.options.lang, "fr");
    EXPECT_EQ(p.options.seed, 7u);
    EXPECT_EQ(p.options.windowWidth, 360);
    EXPECT_EQ(p.options.windowHeight, 640);
    EXPECT_TRUE(p.options.dev);
    EXPECT_EQ(p.options.drawing, "cpu");
    EXPECT_EQ(ParseOptions({}).options.drawing, "auto");
}

TEST(Options, BadLinesSayWhatIsWrong) {
    struct Case { std::vector<std::string> args; const char* error; };
    // The empty folder case gives --headless beside --drive, so that the rule tying those two is
    // met and the folder's error is the one reported.
    Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames"},
        {{"--window", "540"}, "--window needs WIDTHxHEIGHT, e.g. 540x960"},
        {{"--drive"}, "--drive needs --headless"},
        {{"--fly"}, "unknown option --fly"},
        // An unset variable in a script: never the player's own folder.
        {{"--headless", "--drive", "--data-dir", ""}, "--data-dir needs a folder (an empty one is not a folder)"},
        {{"--lang", ""}, "--lang needs a language code: en, fr or es"},
        {{"--drawing", "vulkan"}, "--drawing needs auto, gpu or cpu"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(ParseOptions(c.args).error, c.error);
    }
}
