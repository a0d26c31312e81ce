#pragma once
// PopupGachaController: the gacha machine. Gold fish buy a ball; each ball colour has its own weighted
// reward types (pot kinds for the collection, bees, stickers of three ranges), and the win is one thing
// from the drawn type's pool (events/gacha_rules.h). The machine also opens the sticker book and the
// redeem rewards.
//
// Rules:
// - The counter shows the player's gold fish, in the not-enough colour below one draw's price. One row
//   per ball shows the ball and the first pictures of what it can still give (as many as the row has
//   cells); its more button opens the ball's popup with all of them.
// - A draw with fewer gold fish than the price does nothing but redraw. With no ball available (every
//   pool empty: all pots collected, every bee at its top level, the sticker book full) it takes nothing
//   and says so. Otherwise the price is taken and the win applied in the same step (a pot kind joins the
//   collection, a bee comes through AddBee, a sticker goes into the book's first empty slot), the day's
//   GachaShop mission counts it, and then the ball rolls out of the machine (the effect popup); when it
//   has gone the win shows: a pot kind or a bee in the random oak's reward popup (as an oak's item,
//   without retry), a sticker in the reward dialog with "Congrats!". A game closed during the roll
//   loses nothing.
// - The close button and the back key close it (popup_base.h). Made by the main scene, hidden, on the
//   Popups layer. Main thread.
//
// Parts, by name under PopupGachaController: panelBody, txtTitle, btnClose, txtTicket, rowContainer with
// rowN (imgBall, imgBg, txtBallName, cellM, btnMore), btnGetOne (btnGetOneLabel), btnStickerCollection,
// btnRedeemReward, btnOdds.

#include <string>
#include <vector>

#include "events/gacha_rules.h"
#include "kit/popup_base.h"
#include "platform/routine.h"

namespace mossle {

class Button;
class Image;
class Rigidbody2D;
class Text;

class PopupGachaController final : public ScenePopup<PopupGachaController> {
public:
    static constexpr int kRowCells = 5;

    static PopupGachaController* Create(Engine& engine);

    struct Row {
        Ref<Node> root;
        Ref<Image> imgBall, imgBg;
        Ref<Text> txtBallName;
        std::vector<Ref<Image>> cells;
    };

    Ref<Text> txtTitle, txtTicket;
    Ref<Node> rowContainer;
    std::vector<Row> rowControllers;
    Ref<Button> btnGetOne, btnStickerCollection, btnRedeemReward, btnClose;

    void Refresh();
    void OnGetOneClicked();
    void OnRowClicked(int row);
    void OnStickerCollectionClicked();
    void OnRedeemRewardClicked();
    // What one ball can give now, and which ball rolls.
    void OnOddsClicked();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    void ShowWin();
    GachaPrize win_;
};

// The ball rolling out of the machine: shown over the gacha, it closes by itself after the roll.
// The ball is a physics body: hidden at first, it appears at the machine's mouth after kBallAfter, is
// pushed once by ballInitialForce (an impulse, world units) and bounces on the tray's floor and walls
// under the physics world's fixed steps, so the same frames give the same roll.
class PopupGachaEffectController final : public ScenePopup<PopupGachaEffectController> {
public:
    static constexpr double kBallAfter = 1.5;
    static constexpr double kCloseAfter = 4.0;
    static PopupGachaEffectController* Create(Engine& engine);
    Ref<Image> imgBall;
    Ref<Node> ball;
    Ref<Rigidbody2D> ballBody;
    Vec2 ballStartPosition{0, -60};  // canvas units in the popup
    Vec2 ballInitialForce{1.1f, 0.9f};
    void ShowBall(const std::string& sprite, Action<> closed);
    void Close() override;

protected:
    void Build(UiBuilder& ui) override;

private:
    Routine Roll();
    RoutineHandle roll_;
};

// Every picture a ball can still give, under "<ball name> Reward".
class PopupGachaBallRewardController final : public ScenePopup<PopupGachaBallRewardController> {
public:
    static PopupGachaBallRewardController* Create(Engine& engine);
    Ref<Text> txtTitle;
    Ref<Node> redBallBG, cellContainer;
    std::vector<Ref<Image>> cellControllers;
    void ShowRewards(const std::vector<std::string>& rewards, const std::string& ballName, bool isRedBall);

protected:
    void Build(UiBuilder& ui) override;
};

}  // namespace mossle
