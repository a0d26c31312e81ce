/*
 * Builds a small popup through UiBuilder and checks the node paths, the fields filled with the
 * created parts and the button's link to a member function. The controller sits on a node of the
 * Popups layer; its Build makes a panel under that node, then puts the text and the button inside
 * the panel. A simulated finger taps the button to run the bound method.
 */
#include <gtest/gtest.h>

#include "platform/ui/drop_shadow.h"
#include "platform/ui/ui_builder.h"
#include "ui_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

struct PopupWaterController : Behaviour {
    Ref<Text> txtCurrentMaxWater;
    Ref<Button> btnUpgradeMaxWater;
    int upgrades = 0;
    void OnUpgradeMaxWaterClicked() { ++upgrades; }
    void Build(UiBuilder& ui) {
        auto body = ui.Panel("panelBody", ui_look::kCream, {900, 1100});
        // Parts made through this second builder become children of the panel rather than of the
        // root, which is what puts panelBody into the path checked below.
        UiBuilder inBody = ui.In(body);
        txtCurrentMaxWater = inBody.Text("txtCurrentMaxWater", "20", 56).At({0, 200});
        btnUpgradeMaxWater =
            inBody.Button("btnUpgradeMaxWater", Bind(this, &PopupWaterController::OnUpgradeMaxWaterClicked), "Upgrade");
    }
};

}  // namespace

TEST(UiBuilder, NamesEachPartOnceFillsItsFieldAndBindsItsButton) {
    Finger f;
    Node& root = f.engine.CreateNode(Layer::Popups, "PopupWaterController");
    root.StretchToParent();
    auto& popup = root.AddComponent<PopupWaterController>();
    UiBuilder ui(root);
    popup.Build(ui);

    ASSERT_TRUE(popup.txtCurrentMaxWater);
    EXPECT_EQ(popup.txtCurrentMaxWater->node().Path(), "Popups/PopupWaterController/panelBody/txtCurrentMaxWater");
    EXPECT_EQ(popup.txtCurrentMaxWater->text, "20");
    EXPECT_FALSE(popup.txtCurrentMaxWater->raycastTarget);  // labels never take the finger
    // The panel and the button carry their shadow first, so it draws under them.
    Node& panel = *root.children().front();
    ASSERT_GE(panel.components().size(), 2u);
    EXPECT_NE(dynamic_cast<DropShadow*>(panel.components()[0].get()), nullptr);

    f.Tap(f.ScreenOf(popup.btnUpgradeMaxWater->node()));
    EXPECT_EQ(popup.upgrades, 1);
    // The label sits inside the button's rect and is named after it.
    EXPECT_EQ(popup.btnUpgradeMaxWater->node().children().front()->name(), "btnUpgradeMaxWaterLabel");
}
