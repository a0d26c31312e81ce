#pragma once
// PopupRedeemRewardController: redeem rewards. Each row names a set of stickers and the reward it offers
// now; with every sticker of the set in the book its button pays the reward, takes those stickers out of
// the book (the first slot holding each) and rolls the row's next reward.
//
// Rules: opening makes one row per saved row (rows are kept, never removed) and draws them all. A row
// shows its set's stickers (owned ones whole, missing ones at half opacity), "Sticker: 3/4" (owned of the
// set) and exactly one of its two buttons. The set is checked again at the tap, and every row is drawn
// again after a redeem, so two rows sharing a sticker cannot both be paid with one copy. The reward is
// credited at once through the kit's reward path and shown in the reward dialog. A saved row whose entry
// the content lacks is not shown. The close button and the back key close it (popup_base.h). Made by the
// scene, hidden, on the Popups layer; the gacha machine opens it. Main thread.
//
// Parts, by name under PopupRedeemRewardController: panelBody, txtTitle, btnClose, rowContainer with
// rowN (from 0, the saved row N): cellM (imgIcon), txtStickerQuantity, imgReward, txtRewardQuantity,
// btnGetReward, btnGetRewardDisabled.

#include <vector>

#include "kit/popup_base.h"

namespace mossle {

class Button;
class Image;
class Text;

class PopupRedeemRewardController final : public ScenePopup<PopupRedeemRewardController> {
public:
    static PopupRedeemRewardController* Create(Engine& engine);

    struct Row {
        Ref<Node> root;
        Ref<Text> txtStickerQuantity, txtRewardQuantity;
        Ref<Button> btnGetReward, btnGetRewardDisabled;
        Ref<Image> imgReward;
        std::vector<Ref<Image>> cells;
    };

    Ref<Text> txtTitle;
    Ref<Node> rowContainer;
    std::vector<Row> rowControllers;

    void Refresh();
    void OnGetRewardClicked(int row);

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    void MakeRow(int index);
    void FillRow(int index);
};

}  // namespace mossle
