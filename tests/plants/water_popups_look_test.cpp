// Every label of the water popups fits its place in English, French and Spanish, with the widest values
// they can show, and every term they show exists in each language.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "plants/water_popups_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Every label shown under `root` lies inside its rect; all but the can's hint keep to one line.
void ExpectLabelsFit(Node& root) {
    for (Text* text : root.GetComponentsInChildren<Text>()) {
        if (text->text.empty() || !text->node().activeInHierarchy()) continue;
        SCOPED_TRACE(text->node().Path() + " \"" + text->text + "\"");
        Vec2 box = text->node().RectSize();
        EXPECT_LE(text->preferredHeight(), box.y + 2);
        if (text->node().name() != "txtWaterPotHint") {
            EXPECT_EQ(text->lineCount(), 1);
            EXPECT_LE(text->preferredWidth(), box.x + 2);
        }
    }
}
}  // namespace

TEST(WaterPopupsLook, EveryLabelFitsInEachLanguageAtEveryStep) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        WaterPopupsGame g(lang);
        g.state().bean = 99999;
        g.state().waterData.maxWaterLevel = 4;      // "200 >> 250" and the dearest price
        g.state().waterData.refillSpeedLevel = 4;
        g.OpenWater();
        ExpectLabelsFit(g.water->node());
        g.state().waterData.maxWaterLevel = 5;
        g.state().waterData.refillSpeedLevel = 5;
        g.water->Refresh();
        g.game.Frames(1);
        ExpectLabelsFit(g.water->node());

        g.Collect(12);
        g.OpenPot();  // the can not in use yet: its equip button
        ExpectLabelsFit(g.pot->node());
        g.pot->OnRightClicked();  // locked
        g.game.Frames(1);
        ExpectLabelsFit(g.pot->node());
        g.state().potDatas.unlockedPots[1].isUnlocked = true;
        g.state().potDatas.curremtPotId = WaterPot::Fruit;
        g.pot->Refresh();  // in use: the mark
        g.game.Frames(1);
        ExpectLabelsFit(g.pot->node());
    }
}

TEST(WaterPopupsLook, EveryTermTheyShowExistsInEveryLanguage) {
    std::ifstream in(std::string(MOSSLE_CONTENT_DIR) + "/localization.json");
    nlohmann::json words = nlohmann::json::parse(in);
    std::vector<std::string> terms = PopupWaterController::Terms();
    for (auto& term : PopupWaterPotController::Terms()) terms.push_back(term);
    for (const std::string& term : terms) {
        SCOPED_TRACE(term);
        ASSERT_TRUE(words["terms"].contains(term));
        for (const char* lang : {"en", "fr", "es"}) {
            SCOPED_TRACE(lang);
            ASSERT_TRUE(words["terms"][term].contains(lang));
            EXPECT_FALSE(words["terms"][term][lang].get<std::string>().empty());
        }
    }
}
