// Every label of the water popups fits its place in English, French and Spanish, with the widest values
// they can show.
#include <gtest/gtest.h>

#include "harness/label_fit.h"
#include "plants/water_popups_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Every label shown under `root` lies inside its rect; all but the can's hint keep to one line.
void ExpectLabelsFit(Node& root) {
    LabelFit fit{.mayWrap = [](const Text& text) { return text.node().name() == "txtWaterPotHint"; }};
    EXPECT_EQ(OverflowingLabels(root, fit), std::vector<std::string>{});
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
