/*
 * Shows the chance of each rank in the random oak, with one row of items for fish and one for
 * beans. Refresh reads each way's ranks and weights, turns the weights into shares and hands them
 * one by one to Fill, which makes an item the first time its index is used and rewrites it
 * afterwards. HideFrom then switches off the items a shorter table no longer needs. Build must
 * have set the two containers first, for a row without one shows nothing.
 */
#include "oaks/popup_random_oak_rarity.h"

#include "kit/popup_odds.h"
#include "oaks/random_oak_rules.h"
#include "platform/text_format.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{900, 900};
constexpr Vec2 kItemSize{134, 200};
constexpr float kItemStep = 134;  // five ranks fit the 700-wide list
}  // namespace

PopupRandomOakRarityController* PopupRandomOakRarityController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupRandomOakRarityController");
}

void PopupRandomOakRarityController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &title);
    if (title) title->text = Term("UI/rarityChance");
    BuildCloseButton(card);
    // Each entry points at the member that receives its row, so the loop can fill both. The row
    // starts at 160, 20 past the end of the icon (40 + 100), and ends at 860 of the card's 900.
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
    // The items are held by reference, so those Fill adds stay in the members for the next
    // refresh.
    const struct { OpenOakType type; Ref<Node>& container; std::vector<PopupRandomOakRarityItemController>& items; } lists[] = {
        {OpenOakType::Fish, itemFishContainer, itemFishControllers}, {OpenOakType::Bean, itemBeanContainer, itemBeanControllers}};
    for (const auto& list : lists) {
        // The draw's own table, each weight shown as its share (a weight is a percentage only when they add up to 100).
        const std::vector<RandomOakRarityAndWeight> ranks = RandomOakRarityTable(table, list.type);
        std::vector<double> weights;
        for (const RandomOakRarityAndWeight& rank : ranks) weights.push_back(rank.weight);
        const std::vector<int> tenths = OddsTenths(weights);
        size_t shown = 0;
        for (size_t i = 0; i < ranks.size() && list.container; ++i) {
            // Stays empty when no row of the table has this rarity; if several do, the last one's
            // icon is used.
            std::string icon;
            for (const PotRandomInfo& row : table.potRandomInfos)
                if (row.rarity == ranks[i].rarity) icon = row.rarityIcon;
            // The share is split into whole percent and one decimal: 125 tenths are passed as 12
            // and 5.
            Fill(*list.container, list.items, shown++, icon, Format(Term("UI/oddsPercent"), tenths[i] / 10, tenths[i] % 10));
        }
        HideFrom(list.items, shown);
    }
}

void PopupRandomOakRarityController::Fill(Node& container, std::vector<PopupRandomOakRarityItemController>& items,
                                          size_t index, const std::string& icon, const std::string& share) {
    // Refresh counts the index up from 0, so it is at most one past the last item and a single
    // push_back makes it valid.
    if (index >= items.size()) {
        UiBuilder in(container);
        // The fifth item gets x = 20 + 4 * 134 = 556, and its width of 134 takes it to 690 of the
        // row's 700.
        auto root = in.Group("item" + std::to_string(index), kItemSize).Anchor({0, 0.5f}).At({20 + kItemStep * index, 0});
        UiBuilder inItem = in.In(root);
        PopupRandomOakRarityItemController item;
        item.root = &root.node();
        item.imgIcon = inItem.Image("imgIcon", "", {100, 100}).At({0, 40});
        auto rate = inItem.Text("txtAppearRate", "", 44).At({0, -60}).Size({kItemSize.x, 70});
        rate->fontStyle = FontStyle::Bold;
        item.txtAppearRate = &rate->ShrinkToFit(22);
        items.push_back(item);
    }
    // Taken only after the push_back above, which may move the items and would leave an earlier
    // reference dangling.
    PopupRandomOakRarityItemController& item = items[index];
    if (item.root) item.root->SetActive(true);
    if (item.imgIcon) item.imgIcon->SetSprite(icon);
    if (item.txtAppearRate) item.txtAppearRate->text = share;
}

// Hides the spare items instead of removing them, so that Fill can switch them on again when the
// table grows.
void PopupRandomOakRarityController::HideFrom(std::vector<PopupRandomOakRarityItemController>& items, size_t shown) {
    for (size_t i = shown; i < items.size(); ++i)
        if (items[i].root) items[i].root->SetActive(false);
}

}  // namespace mossle
