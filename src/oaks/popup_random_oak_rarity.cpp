#include "oaks/popup_random_oak_rarity.h"

#include "oaks/random_oak_info.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{900, 900};
constexpr Vec2 kItemSize{150, 200};
constexpr float kItemStep = 160;
}  // namespace

PopupRandomOakRarityController* PopupRandomOakRarityController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupRandomOakRarityController");
}

void PopupRandomOakRarityController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &title);
    if (title) title->text = Term("UI/rarityChance");
    BuildCloseButton(card);
    const struct { const char* name; const char* icon; float y; Ref<Node>* field; } lists[] = {
        {"itemFishContainer", "emoji:🐠", 130, &itemFishContainer}, {"itemBeanContainer", "emoji:🫘", -200, &itemBeanContainer}};
    for (auto& list : lists) {
        card.Image(std::string(list.name) + "Icon", list.icon, {100, 100}).Anchor({0, 0.5f}).At({40, list.y});
        auto row = card.Panel(list.name, {0.95f, 0.9f, 0.8f, 1}, {700, 240}, 30, false).Anchor({0, 0.5f}).At({160, list.y});
        *list.field = &row.node();
    }
}

void PopupRandomOakRarityController::Refresh() {
    const PotRandomOakInfo& table = RunningGame::Content().randomOakInfo.potRandomOakInfo;
    size_t fish = 0, bean = 0;
    for (const PotRandomInfo& row : table.potRandomInfos) {
        if (row.weightFish > 0 && itemFishContainer) Fill(*itemFishContainer, itemFishControllers, fish++, row.rarityIcon, row.weightFish);
        if (row.weightBean > 0 && itemBeanContainer) Fill(*itemBeanContainer, itemBeanControllers, bean++, row.rarityIcon, row.weightBean);
    }
    HideFrom(itemFishControllers, fish);
    HideFrom(itemBeanControllers, bean);
}

void PopupRandomOakRarityController::Fill(Node& container, std::vector<PopupRandomOakRarityItemController>& items,
                                          size_t index, const std::string& icon, int weight) {
    if (index >= items.size()) {
        UiBuilder in(container);
        auto root = in.Group("item" + std::to_string(index), kItemSize).Anchor({0, 0.5f}).At({20 + kItemStep * index, 0});
        UiBuilder inItem = in.In(root);
        PopupRandomOakRarityItemController item;
        item.root = &root.node();
        item.imgIcon = inItem.Image("imgIcon", "", {100, 100}).At({0, 40});
        auto rate = inItem.Text("txtAppearRate", "", 44).At({0, -60}).Size({150, 70});
        rate->fontStyle = FontStyle::Bold;
        item.txtAppearRate = &rate->ShrinkToFit(22);
        items.push_back(item);
    }
    PopupRandomOakRarityItemController& item = items[index];
    if (item.root) item.root->SetActive(true);
    if (item.imgIcon) item.imgIcon->SetSprite(icon);
    if (item.txtAppearRate) item.txtAppearRate->text = std::to_string(weight) + "%";
}

void PopupRandomOakRarityController::HideFrom(std::vector<PopupRandomOakRarityItemController>& items, size_t shown) {
    for (size_t i = shown; i < items.size(); ++i)
        if (items[i].root) items[i].root->SetActive(false);
}

}  // namespace mossle
