/*
 * Builds the bee cell shared by the hive and its sub-popups and fills it from a BeeData. Each
 * Create makes a button node through MakeCell, has BuildParts add the common parts and then adds
 * its own. A tap runs from the button to OnClicked and on to `onClicked`, which the owner sets
 * after creation. SetData and SetEmpty are virtual so that the merge result can swap its question
 * mark along with the bee.
 */
#include "bees/popup_bee_hive_cell.h"

#include <algorithm>

#include "kit/rarity_badge.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

namespace {
constexpr Color kCellColor{0.99f, 0.9f, 0.6f, 1};

// Pictures let taps through to the cell's button beneath them and keep their proportions inside
// the given size.
Image& Picture(UiBuilder& in, const std::string& name, Vec2 size, Vec2 at) {
    auto picture = in.Image(name, "", size).At(at);
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    return *picture;
}

// Cell must derive from PopupBeeHiveCellController, whose OnClicked is bound below.
template <class Cell>
Cell& MakeCell(Node& container, const std::string& name) {
    UiBuilder in(container);
    // Made with an empty handler because the component to call does not exist yet; the listener is
    // added once it does.
    auto button = in.Button(name, {}, "", {PopupBeeHiveCellController::kSize, PopupBeeHiveCellController::kSize},
                            ButtonLook(kCellColor));
    auto& cell = button.node().template AddComponent<Cell>();
    button->onClick.AddListener(Bind(&cell, &PopupBeeHiveCellController::OnClicked));
    return cell;
}
}  // namespace

void PopupBeeHiveCellController::BuildParts(Node& cell) {
    UiBuilder outer(cell);
    // All that describes the bee hangs under this group, so one switch hides it. The new mark sits
    // outside it and has to be switched separately.
    auto info = outer.Group("objBeeInfo", {kSize, kSize});
    objBeeInfo = &info.node();
    UiBuilder in = outer.In(info);
    imgBee = &Picture(in, "imgBee", {120, 120}, {0, 24});
    imgRarity = &Picture(in, "imgRarity", {52, 52}, {-64, 64});
    auto& badge = RarityBadge::Build(in, "rarityBadge", 40);
    badge.node().SetAnchoredPosition({-20, 64});
    rarityBadge = &badge;
    auto delay = in.Text("txtTimeDelay", "", 34, ui_look::kInk).At({50, 66}).Size({90, 50});
    delay->fontStyle = FontStyle::Bold;
    txtTimeDelay = &delay->ShrinkToFit(18);
    // Centred at x -66, -22, 22 and 66.
    for (int i = 0; i < kBonusPictures; ++i)
        imgBeeRewards.push_back(&Picture(in, Format("imgBeeRewards{0}", i), {40, 40}, {-66 + 44.0f * i, -70}));
    imgNew = &Picture(outer, "imgNew", {52, 52}, {66, -20});
    imgNew->SetSprite("emoji:🆕");
    imgNew->node().SetActive(false);
}

PopupBeeHiveCellController& PopupBeeHiveCellController::Create(Node& container, const std::string& name) {
    auto& cell = MakeCell<PopupBeeHiveCellController>(container, name);
    cell.BuildParts(cell.node());
    return cell;
}

void PopupBeeHiveCellController::SetData(const BeeData& bee) {
    beeData = bee;
    const GameContent& content = RunningGame::Content();
    if (objBeeInfo) objBeeInfo->SetActive(true);
    const BeeInfo* kind = bee.info(content.beeInfos);
    if (imgBee) imgBee->SetSprite(kind ? kind->icon1 : std::string());
    std::string rank;
    // The first rank entry of the bee's rarity wins; without a match `rank` stays empty.
    for (const RankInfo& info : content.rankInfos)
        if (info.type == bee.rarity) {
            rank = info.icon;
            break;
        }
    if (imgRarity) imgRarity->SetSprite(rank);
    if (rarityBadge) rarityBadge->Show(bee.rarity);
    if (txtTimeDelay) txtTimeDelay->text = Format("{0}s", bee.timeDelay);
    if (imgNew) imgNew->node().SetActive(bee.isNew);
    // All are switched off first, because cells are reused: after a bee with four bonuses, one
    // with two would otherwise keep two old pictures.
    for (auto& picture : imgBeeRewards)
        if (picture) picture->node().SetActive(false);
    // More bonus types than pictures: as many as fit are shown.
    const size_t shown = std::min(bee.bonusTypes.size(), imgBeeRewards.size());
    for (size_t i = 0; i < shown; ++i) {
        if (!imgBeeRewards[i]) continue;
        imgBeeRewards[i]->node().SetActive(true);
        // Only the icon is wanted, so the amount is 0.
        const ItemInfo* item = ItemData(bee.bonusTypes[i], 0).info();
        imgBeeRewards[i]->SetSprite(item ? item->icon : std::string());
    }
}

void PopupBeeHiveCellController::SetEmpty() {
    beeData.reset();
    // Back to -1, which the owners' tap handlers take as no bee and ignore.
    index = -1;
    if (objBeeInfo) objBeeInfo->SetActive(false);
    if (imgNew) imgNew->node().SetActive(false);
}

void PopupBeeHiveCellController::OnClicked() {
    // An owner may leave this unset, as the merge popup does for its result cell; the tap then
    // does nothing.
    if (onClicked) onClicked(*this);
}

PopupBeeHiveSellCellController& PopupBeeHiveSellCellController::Create(Node& container, const std::string& name) {
    auto& cell = MakeCell<PopupBeeHiveSellCellController>(container, name);
    cell.BuildParts(cell.node());
    // Rooted at the cell itself, so the selection mark is not hidden together with the bee part.
    UiBuilder in(cell.node());
    cell.selected = &Picture(in, "selected", {64, 64}, {66, 66});
    cell.selected->SetSprite("emoji:☑️");
    cell.selected->node().SetActive(false);
    return cell;
}

// Changes the mark alone; the cell keeps no record of being selected.
void PopupBeeHiveSellCellController::SetSelected(bool isSelected) {
    if (selected) selected->node().SetActive(isSelected);
}

PopupBeeHiveMergeNewBeeController& PopupBeeHiveMergeNewBeeController::Create(Node& container, const std::string& name) {
    auto& cell = MakeCell<PopupBeeHiveMergeNewBeeController>(container, name);
    cell.BuildParts(cell.node());
    UiBuilder in(cell.node());
    cell.questionMark = &Picture(in, "questionMark", {120, 120}, {0, 0});
    cell.questionMark->SetSprite("emoji:❓");
    return cell;
}

void PopupBeeHiveMergeNewBeeController::SetData(const BeeData& bee) {
    // The base call comes first because it sets the new mark from the bee; the next line then
    // hides it whatever the bee says.
    PopupBeeHiveCellController::SetData(bee);
    if (imgNew) imgNew->node().SetActive(false);
    if (questionMark) questionMark->node().SetActive(false);
}

void PopupBeeHiveMergeNewBeeController::SetEmpty() {
    PopupBeeHiveCellController::SetEmpty();
    if (questionMark) questionMark->node().SetActive(true);
}

}  // namespace mossle
