/*
 * Shows a grid of bee kinds and, on a tap, the details of one owned bee. The cells are built from
 * the content, and Refresh then looks up the first owned bee of each kind and switches the cell
 * between its normal and its locked picture. A tap repeats that lookup, hides the grid and passes
 * the bee's position in the saved list to the detail popup. That position is not an id, so it
 * holds only as long as the list keeps its order.
 */
#include "album/popup_album_bee.h"

#include <algorithm>
#include <string>

#include "bees/bee_state.h"
#include "kit/cell_grid.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr int kColumns = 3;
constexpr Color kCellColor{1.0f, 0.99f, 0.95f, 1};
constexpr Color kLockedColor{0.85f, 0.82f, 0.78f, 1};

// Returns a reference, so the case without content needs an empty list that outlives the call; the
// static one serves for that.
const std::vector<BeeInfo>& Kinds() {
    static const std::vector<BeeInfo> none;
    auto* content = GameInformation::Instance();
    return content ? content->beeInfos.beeInfos : none;
}
}  // namespace

// Compares the bee's kind but returns its place in the list, the form the detail popup expects.
int PopupAlbumBeeController::FirstOwnedBee(int kindId) {
    const auto& bees = DataManager::Instance().beeDatas.beeDatas;
    for (size_t i = 0; i < bees.size(); ++i)
        if (bees[i].infoId == kindId) return static_cast<int>(i);
    return -1;
}

// ---- the section -------------------------------------------------------------------------------------------

PopupAlbumBeeController* PopupAlbumBeeController::Create(Engine& engine) { return MakeHidden(engine, "PopupAlbumBeeController"); }

void PopupAlbumBeeController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, {1040, 1560}, "txtTitle", &txtTitle_);
    BuildCloseButton(card);
    const CellPlaces places(static_cast<int>(Kinds().size()), kColumns, 300, 1240, 24);
    const float size = places.size;
    auto grid = card.Group("cellContainer", places.gridSize()).At({0, -40});
    UiBuilder in = card.In(grid);
    for (int i = 0; i < static_cast<int>(Kinds().size()); ++i) {
        auto button = in.Button("cell" + std::to_string(i), Bind(this, [this, i] { OnCellClicked(i); }), "", {size, size},
                                ButtonLook(kCellColor))
                          .At(places.At(i));
        UiBuilder c = in.In(button);
        Cell cell;
        // Pictures are sized as shares of the cell, 70% here and 60% for the locked one, so they
        // follow whatever size the layout gives.
        auto bee = c.Image("imgBee", Kinds()[static_cast<size_t>(i)].icon1, {size * 0.7f, size * 0.7f});
        bee->raycastTarget = false;
        cell.imgBee = bee;
        // The locked look is the kind's own icon, greyed and tinted, with a padlock at its corner.
        // None of these take pointer hits, so taps reach the button below.
        auto locked = c.Image("notUnlocked", Kinds()[static_cast<size_t>(i)].icon1, {size * 0.6f, size * 0.6f}, kLockedColor);
        locked->grey = true;
        locked->raycastTarget = false;
        c.In(locked).Image("imgLock", "emoji:🔒", {70, 70}).At({45, -45})->raycastTarget = false;
        cell.notUnlocked = locked;
        // Cells are added in content order: cell i stands for kind i, and Refresh and the click
        // handler rely on that match.
        cellControllers.push_back(cell);
    }
    beeDetailController = PopupAlbumBeeDetailController::Create(engine());
}

void PopupAlbumBeeController::Refresh() {
    if (txtTitle_) txtTitle_->text = Term("UI/menuBee");
    const auto& kinds = Kinds();
    // Bounded by both lists, because the cells were made once while the kinds are read again here
    // and might differ in number.
    for (size_t i = 0; i < cellControllers.size() && i < kinds.size(); ++i) {
        Cell& cell = cellControllers[i];
        cell.beeIndex = FirstOwnedBee(kinds[i].id);
        const bool owned = cell.beeIndex >= 0;
        if (cell.imgBee) {
            // The two pictures are switched as opposites, so a cell shows either the bee or the
            // lock.
            cell.imgBee->node().SetActive(owned);
            cell.imgBee->SetSprite(kinds[i].icon1);
        }
        if (cell.notUnlocked) cell.notUnlocked->node().SetActive(!owned);
    }
}

void PopupAlbumBeeController::OnCellClicked(int index) {
    if (!isShown() || index < 0 || index >= static_cast<int>(cellControllers.size())) return;
    // The stored positions may be out of date if the bees changed since the last refresh, so they
    // are worked out again before one is used.
    Refresh();
    const int bee = cellControllers[static_cast<size_t>(index)].beeIndex;
    if (bee < 0 || !beeDetailController) return;
    // Kept in a member because the detail opens later, from the callback that runs after the grid
    // has stepped aside.
    opening_ = bee;
    HideTemporary(Bind(this, &PopupAlbumBeeController::OpenDetail));
}

void PopupAlbumBeeController::OpenDetail() {
    if (beeDetailController) beeDetailController->Show(opening_, Bind(this, &PopupAlbumBeeController::OnDetailClosed));
}

// ---- the detail --------------------------------------------------------------------------------------------

PopupAlbumBeeDetailController* PopupAlbumBeeDetailController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupAlbumBeeDetailController");
}

void PopupAlbumBeeDetailController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, {900, 1100}, "txtName", &txtName);
    BuildCloseButton(card);
    auto frame = card.Panel("imgFrame", Color{1.0f, 0.97f, 0.86f, 1}, {420, 420}, 210, false).At({0, 200});
    imgIcon = card.In(frame).Image("imgIcon", "emoji:🐝", {300, 300});
    imgIcon2 = card.In(frame).Image("imgIcon2", "emoji:🌼", {130, 130}).Anchor({1, 0}).At({-20, 20});
    // Each row makes a caption on the left and a value on the right. The caption's node takes the
    // value's name plus "Title", as in "txtLevelTitle", and the value is stored in the given
    // member for Show to fill.
    const struct {
        const char* name;
        const char* term;
        Ref<Text>* field;
        float y;
    } rows[] = {{"txtLevel", "UI/level", &txtLevel, -120}, {"txtExp", "UI/exp", &txtExp, -230},
                {"txtWaterBonus", "UI/waterBonus", &txtWaterBonus, -340}};
    for (const auto& row : rows) {
        card.Text(std::string(row.name) + "Title", ui.Term(row.term), 48, ui_look::kInk, TextAnchor::MiddleLeft)
            .At({-180, row.y})
            .Size({420, 90})
            ->ShrinkToFit(24);
        auto value = card.Text(row.name, "", 54, ui_look::kInk, TextAnchor::MiddleRight).At({220, row.y}).Size({300, 90});
        value->fontStyle = FontStyle::Bold;
        *row.field = &value->ShrinkToFit(26);
    }
}

// Opens the popup first, then fills it if the position is within the list and the bee's kind is
// known. The bee is read at this moment; later changes to it appear at the next call.
void PopupAlbumBeeDetailController::Show(int index, Action<> closed) {
    beeIndex = index;
    Open(std::move(closed));
    const auto& bees = DataManager::Instance().beeDatas.beeDatas;
    if (index < 0 || index >= static_cast<int>(bees.size())) return;
    const BeeData& bee = bees[static_cast<size_t>(index)];
    const BeeInfo* kind = bee.info();
    if (!kind) return;
    if (txtName) txtName->text = Term("Bee/" + kind->beeName);
    // With a last level of 5, a bee at level 4 shows its numbers and one at level 5 shows "Max" in
    // both rows; kind 0 does so at any level.
    const bool max = bee.infoId == 0 || bee.level >= kind->maxLevel;
    if (txtLevel) txtLevel->text = max ? Term("UI/Max") : std::to_string(bee.level);
    if (txtExp) txtExp->text = max ? Term("UI/Max") : std::to_string(bee.exp);
    // One more than the level, so level 3 shows 4. It stays a number even when the level row reads
    // "Max".
    if (txtWaterBonus) txtWaterBonus->text = std::to_string(bee.level + 1);
    if (imgIcon) imgIcon->SetSprite(kind->icon1);
    if (imgIcon2) imgIcon2->SetSprite(kind->icon2);
}

}  // namespace mossle
