// Every label of the acorn detail popup fits its place in English, French and Spanish, in each of its
// forms (hatching in a slot with the longest countdown and price, without a slot, hatched).
#include <gtest/gtest.h>

#include "harness/label_fit.h"
#include "oaks/acorn_detail_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Every label shown under `root` keeps to one line inside its rect, and there are labels to see.
void ExpectLabelsFit(Node& root) {
    EXPECT_EQ(OverflowingLabels(root, {.mayWrap = [](const Text&) { return false; }}), std::vector<std::string>{});
    int labels = 0;
    for (Text* text : root.GetComponentsInChildren<Text>())
        labels += !text->text.empty() && text->node().activeInHierarchy();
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
