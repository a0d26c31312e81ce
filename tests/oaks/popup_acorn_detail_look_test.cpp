// Every label of the acorn detail popup fits its place in English, French and Spanish, in each of its
// forms (hatching in a slot with the longest countdown and price, without a slot, hatched), and every
// term it shows exists in each language.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "oaks/acorn_detail_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Every label shown under `root` keeps to one line inside its rect.
void ExpectLabelsFit(Node& root) {
    int labels = 0;
    for (Text* text : root.GetComponentsInChildren<Text>()) {
        if (text->text.empty() || !text->node().activeInHierarchy()) continue;
        ++labels;
        SCOPED_TRACE(text->node().Path() + " \"" + text->text + "\"");
        Vec2 box = text->node().RectSize();
        EXPECT_EQ(text->lineCount(), 1);
        EXPECT_LE(text->preferredWidth(), box.x + 2);
        EXPECT_LE(text->preferredHeight(), box.y + 2);
    }
    EXPECT_GE(labels, 4);
}
}  // namespace

TEST(PopupAcornDetailLook, EveryLabelFitsInEachLanguageInEachForm) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        AcornDetailScreen s(lang);
        s.state().bean = 99999;
        // The longest countdown and the dearest price an authored acorn can show.
        s.PutAcorn(0, AcornStatus::Hatching, 4 * 3600, AcornType::Golden);
        s.TapSlot(0);
        EXPECT_EQ(s.TextOf("txtCountdown"), "4H:00M");
        ExpectLabelsFit(s.popup->node());

        s.popup->OnCloseClicked();
        LetAnimationsEnd(s.game());
        s.ShowTemporary(AcornType::Common);
        ExpectLabelsFit(s.popup->node());

        s.popup->OnCloseClicked();
        LetAnimationsEnd(s.game());
        s.PutAcorn(0, AcornStatus::Hatched, -10, AcornType::Rare);
        s.TapSlot(0);
        EXPECT_TRUE(s.Visible("hatchedContainer"));
        ExpectLabelsFit(s.popup->node());
    }
}

TEST(PopupAcornDetailLook, EveryTermItShowsExistsInEveryLanguage) {
    std::ifstream in(std::string(MOSSLE_CONTENT_DIR) + "/localization.json");
    nlohmann::json words = nlohmann::json::parse(in);
    for (const std::string& term : PopupAcornDetailController::Terms()) {
        SCOPED_TRACE(term);
        ASSERT_TRUE(words["terms"].contains(term));
        for (const char* lang : {"en", "fr", "es"}) {
            SCOPED_TRACE(lang);
            ASSERT_TRUE(words["terms"][term].contains(lang));
            EXPECT_FALSE(words["terms"][term][lang].get<std::string>().empty());
        }
    }
}
