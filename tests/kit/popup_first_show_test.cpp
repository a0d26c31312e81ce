#include <gtest/gtest.h>

#include "kit/dialog_test_support.h"
#include "platform/node.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// A popup that waits for its first show to build, and counts its builds.
class LatePopup final : public PopupBaseController {
public:
    int builds = 0;
    LatePopup() { BuildOnFirstShow(); }

protected:
    void Build(UiBuilder& ui) override {
        ++builds;
        BuildCard(ui, {700, 500}, "txtTitle", nullptr);
    }
};

LatePopup& MakeLatePopup(TestGame& game, const std::string& name) {
    Node& node = game.engine().CreateNode(Layer::Popups, name);
    auto& popup = node.AddComponent<LatePopup>();
    node.SetActive(false);
    return popup;
}

}  // namespace

// Nothing of it exists until it first opens (or shows); then it is built once and opens, closes and
// opens again like any popup.
TEST(PopupBuiltOnFirstShow, IsBuiltOnceAtItsFirstOpenOrShow) {
    TestGame game;
    auto& opened = MakeLatePopup(game, "PopupOpened");
    auto& shown = MakeLatePopup(game, "PopupShown");
    game.Frames(2);
    EXPECT_EQ(opened.builds, 0);
    EXPECT_FALSE(game.Find("PopupOpened/panelBody"));
    opened.Hide();  // hiding one never shown finishes at once, still unbuilt
    EXPECT_EQ(opened.builds, 0);

    opened.Open();
    shown.Show();
    game.Frames(2);
    EXPECT_EQ(opened.builds, 1);
    EXPECT_EQ(shown.builds, 1);
    EXPECT_TRUE(Visible(game, "PopupOpened/panelBody"));
    EXPECT_TRUE(Visible(game, "PopupShown/imgBackground"));

    game.Back();
    LetAnimationsEnd(game);
    EXPECT_FALSE(Visible(game, "PopupOpened"));
    opened.Open();
    game.Frames(2);
    EXPECT_TRUE(Visible(game, "PopupOpened/panelBody"));
    EXPECT_EQ(opened.builds, 1);
}
