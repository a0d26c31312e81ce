/*
 * Checks the mapping between records and JSON text in both directions. A record lists its fields
 * in a Visit template, and JsonWriter and JsonReader each pass themselves in as the visitor, so
 * one list of keys serves both. Fixture holds the kinds of field used here; tests write it, parse
 * text into it, or do one after the other. Failures are exceptions carrying the path of the
 * offending key, which the tests compare along with the wording.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "state/json_reader.h"
#include "state/json_writer.h"

using namespace mossle;

namespace {

// The gap in the values makes it visible that an enum is stored by its number: Happy is written as
// 3, not as its position 1.
enum class Mood { Calm = 0, Happy = 3 };

struct Leaf {
    int id = -1;
    std::string note = "leaf";
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("note", note);
    }
};

// One field of every saved kind, with defaults that differ from what the tests write.
struct Fixture {
    int count = 7;
    int64_t big = 0;
    float volume = 1.0f;
    double ratio = 0.5;
    bool flag = true;
    std::string name = "Rurad";
    DateTime when;
    Mood mood = Mood::Calm;
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::vector<int> ids{1, 2};
    std::optional<Leaf> maybe = Leaf{};
    std::optional<std::string> code;
    template <class V>
    void Visit(V& v) {
        // The order of these calls is the order of the keys in the written text, so moving a line
        // changes the output that the tests compare.
        v("count", count);
        v("big", big);
        v("volume", volume);
        v("ratio", ratio);
        v("flag", flag);
        v("name", name);
        v("when", when);
        v("mood", mood);
        v("leaf", leaf);
        v("leaves", leaves);
        v("ids", ids);
        v("maybe", maybe);
        v("code", code);
    }
};

std::string Double(double d) {
    std::string s;
    AppendJsonDouble(s, d);
    return s;
}

// Starts from a default Fixture, so a field whose key is absent keeps its default. Exceptions pass
// through to the caller.
Fixture Parse(const std::string& text) {
    Fixture f;
    JsonReader::Read(nlohmann::json::parse(text), f);
    return f;
}

}  // namespace

TEST(JsonWriter, NumbersInTheInvariantGeneralFormWithFifteenDigits) {
    // Plain notation runs from 0.0001 up to fifteen digits before the point, and gains ".0" if the
    // number is whole. Outside that range an exponent of at least two digits is used, as in 1E-05
    // and 1E+15, with no ".0". Digits past the fifteenth are rounded away: 2/3 ends in 7.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1, "1.0"},
        {0, "0.0"},
        {-2, "-2.0"},
        {0.5, "0.5"},
        {0.1f, "0.100000001490116"},  // a float is widened before it is written
        {0.3f, "0.300000011920929"},
        {1.1f, "1.10000002384186"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345.0"},
        {999999999999999.0, "999999999999999.0"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {1.5e300, "1.5E+300"},
        {-2.5e-7, "-2.5E-07"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.000123456, "0.000123456"},
        {16777216.0f, "16777216.0"},
        {99999.5, "99999.5"},
        {DBL_MAX, "1.79769313486232E+308"},
        {5e-324, "4.94065645841247E-324"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Double(c.value), c.text);
    }
}

TEST(JsonWriter, TextsArePureAsciiWithEscapes) {
    struct Case {
        const char* utf8;
        const char* json;
    } cases[] = {
        {"Rurad", "\"Rurad\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001F\\u007F\""},
        {"caf\xc3\xa9", "\"caf\\u00E9\""},
        {"\xe2\x82\xac", "\"\\u20AC\""},
        {"\xf0\x9f\x90\xb1", "\"\\uD83D\\uDC31\""},  // the cat emoji: two UTF-16 units
        {"a\xff" "b", "\"a\\uFFFDb\""},              // a stray byte cannot leak into the file
        {"\xf8\x80\x80", "\"\\uFFFD\\uFFFD\\uFFFD\""},  // no lead byte past F4 starts a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string s;
        AppendJsonString(s, c.utf8);
        EXPECT_EQ(s, c.json);
    }
}

TEST(JsonWriter, RecordInFieldOrderWithDatesEnumsAndNull) {
    Fixture f;
    // The 900 milliseconds do not reach the text: dates are written month first, to the whole
    // second.
    f.when = DateTime::FromParts(2026, 12, 31, 23, 59, 5, 900).value();
    f.mood = Mood::Happy;
    f.leaves = {Leaf{3, "a"}};
    std::string out;
    JsonWriter(out).Write(f);
    EXPECT_EQ(out,
              "{\"count\":7,\"big\":0,\"volume\":1.0,\"ratio\":0.5,\"flag\":true,\"name\":\"Rurad\","
              "\"when\":\"12/31/2026 23:59:05\",\"mood\":3,\"leaf\":{\"id\":-1,\"note\":\"leaf\"},"
              "\"leaves\":[{\"id\":3,\"note\":\"a\"}],\"ids\":[1,2],\"maybe\":{\"id\":-1,\"note\":\"leaf\"},"
              "\"code\":null}");
    Fixture min;
    out.clear();
    JsonWriter(out).Write(min);
    EXPECT_NE(out.find("\"when\":\"01/01/0001 00:00:00\""), std::string::npos);
}

namespace {
struct Nest {
    std::vector<Nest> inner;
    template <class V>
    void Visit(V& v) {
        v("inner", inner);
    }
};
Nest Deep(int levels) {  // each level is a record and a list: two nesting levels
    Nest n;
    // Starts at 1 because n is already the innermost level. Its empty list counts too, so Deep(50)
    // nests 50 records and 50 lists, exactly 100, and Deep(51) reaches 102 and must fail.
    for (int i = 1; i < levels; ++i) {
        Nest outer;
        outer.inner.push_back(std::move(n));
        n = std::move(outer);
    }
    return n;
}
}  // namespace

TEST(JsonWriter, NestingDeeperThanOneHundredFailsAndNonFiniteNumbersFail) {
    Nest ok = Deep(50);  // 100 levels
    std::string out;
    EXPECT_NO_THROW(JsonWriter(out).Write(ok));
    Nest deep = Deep(51);
    out.clear();
    EXPECT_THROW(JsonWriter(out).Write(deep), JsonWriteError);

    Fixture f;
    f.leaves.resize(2);
    f.volume = std::numeric_limits<float>::quiet_NaN();
    out.clear();
    try {
        JsonWriter(out).Write(f);
        FAIL() << "a NaN was written";
    } catch (const JsonWriteError& e) {
        // The path names the field being written when the failure came. Volume is visited before
        // leaves, so the two list entries are never reached.
        EXPECT_EQ(e.path(), "volume");
    }
}

TEST(JsonReader, ReadsBackWhatWasWritten) {
    Fixture f;
    f.count = -42;
    f.big = 1LL << 40;
    f.volume = 0.1f;
    f.ratio = 1.0 / 3.0;
    f.flag = false;
    f.name = "Z\xc3\xa9z \xf0\x9f\x90\x9d \"\\\n";
    f.when = DateTime::FromParts(2026, 2, 28, 7, 8, 9).value();
    f.mood = Mood::Happy;
    f.leaves = {Leaf{1, "x"}, Leaf{2, "y"}};
    // The defaults here are {1, 2} for ids and a Leaf for maybe, so a reader that kept defaults or
    // appended to them would be caught.
    f.ids = {};
    f.maybe.reset();
    f.code = "fr";
    std::string out;
    JsonWriter(out).Write(f);
    Fixture back = Parse(out);
    std::string again;
    JsonWriter(again).Write(back);
    // The texts are compared, not the records, since 1/3 is cut to fifteen digits on writing and
    // does not return as the same double. Written again it gives the same digits, so saving
    // repeatedly does not make a value drift.
    EXPECT_EQ(again, out);
    EXPECT_EQ(back.volume, 0.1f);
    EXPECT_EQ(back.name, f.name);
}

TEST(JsonReader, AbsentKeysKeepDefaultsUnknownKeysAreSkippedNullEmptiesOptionals) {
    // Null has three outcomes: it empties an optional, leaves texts, lists and records at their
    // defaults, and fails for numbers, flags, dates and enums, as the cases further down show.
    Fixture f = Parse(R"({"extra":{"deep":[1,2,{"x":null}]},"count":3,"maybe":null,"name":null,"leaves":null,
                          "leaf":null,"code":"es"})");
    EXPECT_EQ(f.count, 3);
    EXPECT_FALSE(f.maybe.has_value());
    EXPECT_EQ(f.name, "Rurad");  // a null text that is not optional keeps its default
    EXPECT_EQ(f.leaf.note, "leaf");
    EXPECT_EQ(f.code, "es");
    EXPECT_EQ(f.ratio, 0.5);
    EXPECT_TRUE(f.flag);
}

TEST(JsonReader, NumberConversions) {
    Fixture f = Parse(R"({"volume":0.1,"ratio":2,"big":5,"mood":3,"count":2147483647})");
    EXPECT_EQ(f.volume, 0.1f);  // nearest float
    EXPECT_EQ(f.ratio, 2.0);
    EXPECT_EQ(f.big, 5);
    EXPECT_EQ(f.mood, Mood::Happy);
    EXPECT_EQ(f.count, 2147483647);
    EXPECT_EQ(Parse(R"({"volume":3})").volume, 3.0f);
    // This is 2^53 + 1, which a double cannot hold, so a reader going through double would return
    // a neighbouring number.
    EXPECT_EQ(Parse(R"({"big":9007199254740993})").big, 9007199254740993LL);
}

TEST(JsonReader, ValuesThatDoNotFitFailTheLoadNamingTheKey) {
    // Paths join nested keys with a point and give list positions in brackets counted from 0, so
    // the second leaf's id is leaves[1].id. The limits are tried just past the edge: 2147483648 is
    // one above the largest int, and 18446744073709551615 fits 64 bits unsigned but not signed.
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"count":1.5})", "count"},
        {R"({"count":1.0})", "count"},  // written with a point: a double, not a whole number
        {R"({"count":"3"})", "count"},
        {R"({"count":2147483648})", "count"},
        {R"({"count":null})", "count"},
        {R"({"big":1e3})", "big"},
        {R"({"big":18446744073709551615})", "big"},
        {R"({"flag":null})", "flag"},
        {R"({"flag":1})", "flag"},
        {R"({"volume":null})", "volume"},
        {R"({"ratio":"x"})", "ratio"},
        {R"({"when":null})", "when"},
        {R"({"when":"31/12/2026 00:00:00"})", "when"},
        {R"({"mood":null})", "mood"},
        {R"({"mood":1.5})", "mood"},
        {R"({"name":5})", "name"},
        {R"({"ids":{}})", "ids"},
        {R"({"ids":[null]})", "ids[0]"},
        {R"({"leaves":[{"id":1},{"id":"two"}]})", "leaves[1].id"},
        {R"({"leaf":[]})", "leaf"},
        {R"({"maybe":{"note":false}})", "maybe.note"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Parse(c.json);
            ADD_FAILURE() << "loaded";
        } catch (const SaveFormatError& e) {
            EXPECT_EQ(e.path(), c.path);
        }
    }
    EXPECT_THROW(Parse("[]"), SaveFormatError);
}

// A number past the float range stops at the largest float (an infinity would fail every later save),
// and the next save writes a value the loader reads back the same.
TEST(JsonReader, FloatsPastTheRangeStopAtTheLargestFloat) {
    // The long number lies halfway between FLT_MAX and 2^128, the first point at which rounding to
    // the nearest float gives infinity.
    for (const char* text : {R"({"volume":1e39})", R"({"volume":-1e300})", R"({"volume":340282356779733661637539395458142568448})"}) {
        SCOPED_TRACE(text);
        Fixture f = Parse(text);
        EXPECT_EQ(std::fabs(f.volume), FLT_MAX);
        std::string again;
        JsonWriter(again).Write(f);
        EXPECT_EQ(Parse(again).volume, f.volume);
    }
}

// Failures name what is wrong in words that fit: a whole number too large for 64 bits is "out of
// range", not "a fraction", and a quoted piece of a bad text is cut between characters.
TEST(JsonReader, FailuresAreWordedForWhatTheyAre) {
    // Returns "loaded" when nothing is thrown, so an unexpected success shows up as a plain text
    // mismatch.
    auto message = [](const std::string& text) {
        try {
            Parse(text);
        } catch (const SaveFormatError& e) {
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    // The JSON parser turns whole numbers beyond 64 bits into doubles, so the reader has to tell
    // them apart from real fractions to word this correctly.
    EXPECT_EQ(message(R"({"count":123456789012345678901234567890})"), "count: whole number out of range");
    EXPECT_EQ(message(R"({"big":-99999999999999999999})"), "big: whole number out of range");
    EXPECT_EQ(message(R"({"count":1.5})"), "count: expected a whole number, found a fraction");
    EXPECT_EQ(message(R"({"flag":123456789012345678901234567890})"), "flag: expected true or false, found a whole number");
    // 39 ASCII bytes, then "é" (two bytes) across the 40-byte cut.
    const std::string when = std::string(39, 'x') + "\xC3\xA9" + "yyyy";
    const std::string cut = message(R"({"when":")" + when + R"("})");
    // A cut after 40 bytes would keep the first half of "é", so the quote stops after the 39
    // letters and the message remains valid UTF-8.
    EXPECT_EQ(cut, "when: not a date-time: \"" + std::string(39, 'x') + "\"");
    EXPECT_TRUE(IsValidUtf8(cut));
}
