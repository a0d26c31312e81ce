/*
 * Checks which text a table loaded from JSON shows for a term, which language is picked at the
 * start, and what is left after a failed load. A lookup tries the current language, then English,
 * then gives back the term itself, and notes the term as missing when the current language had no
 * text. Those notes build up over lookups and language changes until they are cleared.
 */
#include <gtest/gtest.h>

#include "platform/services/table_localization.h"

using namespace mossle;

namespace {
// The empty French "UI/Mail" counts as missing, just like an absent key. "UI/OnlyFrench" has no
// English to fall back on.
const char* kTable = R"({
  "languages": {"en": "English", "fr": "Français", "es": "Español"},
  "terms": {
    "UI/OKAY": {"en": "OK", "fr": "D'accord", "es": "Aceptar"},
    "UI/Mail": {"en": "Mail", "fr": ""},
    "UI/OnlyFrench": {"fr": "Seulement"}
  }
})";
}

TEST(TableLocalization, FallsBackToEnglishThenToTheTerm) {
    TableLocalization loc;
    ASSERT_TRUE(loc.LoadFromJson(kTable));
    EXPECT_EQ(loc.LanguageCodes(), (std::vector<std::string>{"en", "fr", "es"}));  // the file's order
    int changes = 0;
    Object owner;  // the texts that refresh
    loc.AddLanguageChangedListener(Bind(&owner, [&] { ++changes; }));
    ASSERT_TRUE(loc.SetLanguage("fr"));
    EXPECT_EQ(changes, 1);
    struct Case { const char* term; const char* shown; };
    for (auto c : {Case{"UI/OKAY", "D'accord"}, Case{"UI/Mail", "Mail"}, Case{"UI/OnlyFrench", "Seulement"},
                   Case{"UI/Unknown", "UI/Unknown"}}) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(loc.Translate(c.term), c.shown);
    }
    // What fell back is noted as missing in that language: the English one, and the unknown term.
    EXPECT_EQ(loc.missingTerms(), (std::set<std::string>{"UI/Mail", "UI/Unknown"}));
    // Without this, "UI/Unknown", noted under French, would still be in the set compared below.
    loc.ClearMissingTerms();
    ASSERT_TRUE(loc.SetLanguage("es"));
    EXPECT_EQ(loc.Translate("UI/Mail"), "Mail");
    EXPECT_EQ(loc.Translate("UI/OnlyFrench"), "UI/OnlyFrench");
    EXPECT_EQ(loc.Translate("UI/OKAY"), "Aceptar");
    EXPECT_EQ(loc.missingTerms(), (std::set<std::string>{"UI/Mail", "UI/OnlyFrench"}));
    EXPECT_FALSE(loc.SetLanguage("de"));
    EXPECT_EQ(loc.CurrentLanguageCode(), "es");
    EXPECT_EQ(loc.LanguageName("fr"), "Français");
}

TEST(TableLocalization, PicksTheStartingLanguageFromTheFlagThenTheLastChoiceThenLang) {
    std::vector<std::string> have{"en", "fr", "es"};
    struct Case { const char* flag; const char* chosen; const char* env; const char* expected; };
    // A candidate that is not in the list is passed over, not final: flag "de" fails, no last
    // choice is given, so "es_ES" is cut to "es" and matches. With no match left, English is used.
    for (auto c : {Case{"es", "fr", "fr_FR.UTF-8", "es"}, Case{"", "", "fr_FR.UTF-8", "fr"}, Case{"de", "", "es_ES", "es"},
                   Case{"", "", "C", "en"}, Case{"", "", "", "en"}, Case{"", "", "de_DE.UTF-8", "en"},
                   Case{"", "", "fr", "fr"}, Case{"", "es", "fr_FR.UTF-8", "es"}, Case{"", "de", "fr_FR", "fr"}}) {
        SCOPED_TRACE(std::string(c.flag) + " / " + c.chosen + " / " + c.env);
        EXPECT_EQ(TableLocalization::PickInitialLanguage(c.flag, c.chosen, c.env, have), c.expected);
    }
}

TEST(TableLocalization, AMalformedTableLeavesEnglishWithTermsShownAsThemselves) {
    // In turn: not JSON, no languages, no English among them, and a term using the undeclared
    // language "de". One such term rejects the whole table.
    for (std::string bad : {"nope", R"({"terms": {}})", R"({"languages": {"fr": "Français"}, "terms": {}})",
                            R"({"languages": {"en": "English"}, "terms": {"UI/OKAY": {"de": "OK"}}})"}) {
        SCOPED_TRACE(bad);
        TableLocalization loc;
        std::string error;
        EXPECT_FALSE(loc.LoadFromJson(bad, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(loc.LanguageCodes(), std::vector<std::string>{"en"});
        EXPECT_EQ(loc.Translate("UI/OKAY"), "UI/OKAY");
    }
}
