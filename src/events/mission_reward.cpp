/*
 * Builds a rounded chip for one reward and fills it later from an ItemData. Create makes the
 * picture and the text once and stores them in the view; SetData then switches nodes on or off and
 * replaces the sprite and the text, so the same chip can be given another reward.
 */
#include "events/mission_reward.h"

#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Color kChip{1.0f, 0.95f, 0.82f, 1};
constexpr Color kQuantity{0.72f, 0.42f, 0.2f, 1};
}  // namespace

MissionRewardController& MissionRewardController::Create(UiBuilder& ui, const std::string& name, Vec2 size) {
    auto chip = ui.Panel(name, kChip, size, static_cast<int>(size.y / 2), false);
    chip->raycastTarget = false;
    auto& view = chip.node().AddComponent<MissionRewardController>();
    UiBuilder in = ui.In(chip);
    // Sizes follow from the height: at 60 high the icon is 48 square and the text's left inset is
    // 58, the icon's offset of 10 plus its width.
    const float side = size.y - 12;
    view.imgIcon = in.Image("imgIcon", "emoji:🫘", {side, side}).Anchor({0, 0.5f}).At({10, 0});
    view.imgIcon->raycastTarget = false;
    auto quantity = in.Text("txtQuantity", "", static_cast<int>(size.y * 0.58f), kQuantity, TextAnchor::MiddleCenter)
                        .Stretch(side + 10, 4, 12, 4);
    quantity->fontStyle = FontStyle::Bold;
    quantity->ShrinkToFit(18, static_cast<int>(size.y * 0.58f));
    view.txtQuantity = quantity;
    return view;
}

void MissionRewardController::SetData(const ItemData& reward) {
    const bool something = reward.type != ItemType::None && reward.quantity > 0;
    node().SetActive(something);
    if (!something) return;
    auto* info = GameInformation::Instance();
    // Without game information, or for an unknown kind, this is null: the icon is hidden but the
    // quantity is still written.
    const ItemInfo* item = info ? info->FindItemInfo(reward.type) : nullptr;
    if (imgIcon) {
        imgIcon->node().SetActive(item && !item->icon.empty());
        if (item && !item->icon.empty()) imgIcon->SetSprite(item->icon);
    }
    if (txtQuantity) txtQuantity->text = "×" + std::to_string(reward.quantity);
}

}  // namespace mossle
