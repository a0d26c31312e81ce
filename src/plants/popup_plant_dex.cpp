/*
 * Shows the plants of one water pot as pages of cells and opens a plant's detail from its cell.
 * Show fills `plantInfos` with the pot's final forms, and `page` with the number of cells picks
 * the slice that Refresh deals out to the cells. Each cell gets the plant's content and its
 * collection entry, and loads the photo by itself through the image loader. Paging and clicks
 * change `page` or an entry and then call Refresh. The cells must exist before pages are counted,
 * since the page size is the number of cells.
 */
#include "plants/popup_plant_dex.h"

#include <algorithm>
#include <optional>

#include "kit/image_loader.h"
#include "kit/rarity_badge.h"
#include "kit/swipe_detection.h"
#include "plants/plant_state.h"
#include "plants/popup_plant_dex_detail.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/constants.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1020, 1560};
constexpr float kCellSize = 270;
// Leaves a gap of 30 between cells that are 270 wide.
constexpr float kCellStep = 300;
constexpr int kColumns = 3;
constexpr Color kCellColor{1.0f, 0.99f, 0.95f, 1};
constexpr Color kLockedColor{0.85f, 0.82f, 0.78f, 1};

// Writes a colour as the description of a round sprite. Each part from 0 to 1 becomes two hex
// digits, cut off and not rounded: 0.5 gives 127, written 7F. The buffer holds the six digits and
// the closing zero.
std::string PinOf(Color c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                  static_cast<int>(c.b * 255));
    return std::string("shape:circle,d=56,c=#") + hex;
}

// Returned by reference, so that clearing isNew on an entry changes the saved collection and not a
// copy.
std::vector<PlantCollectedData>& Collection() { return DataManager::Instance().plantData.plantCollectedDatas; }
}  // namespace

// ---- a cell ----------------------------------------------------------------------------------------------

void PopupPlantDexCellController::WithdrawRequest() {
    if (!loadingUrl) return;
    // OnDestroy comes here too, so a missing loader is accepted. `this` is the same owner that was
    // given to LoadImage.
    if (auto* loader = engine().TryGet<ImageLoader>()) loader->DeleteCallBack(loadingUrl, this);
    loadingUrl.reset();
}

void PopupPlantDexCellController::SetData(const PlantCollectedData* data, const PlantInfo& info) {
    // Must come first, while loadingUrl still names the old request. OnPhoto is not told which
    // plant a picture belongs to, so a late photo of the previous plant would land on the new one.
    WithdrawRequest();
    plantId = info.id;
    // All three pictures go off here, and each way out below turns on one: notUnlocked without an
    // entry, imgIconOriginal without a photo, imgIcon with one. A reused cell therefore keeps
    // nothing of its last plant.
    if (imgIcon) imgIcon->node().SetActive(false);
    if (notUnlocked) notUnlocked->node().SetActive(false);
    if (imgIconOriginal) imgIconOriginal->node().SetActive(false);
    if (imgPin) {
        const int rarity = static_cast<int>(info.rarity);
        // The order must match the rarity values 0 to 3, which serve as the index. A value outside
        // that range leaves the pin as it was.
        const std::string* pins[] = {&commonPin, &rarePin, &epicPin, &legendaryPin};
        if (rarity >= 0 && rarity < 4) imgPin->SetSprite(*pins[rarity]);
    }
    if (rarityBadge) rarityBadge->Show(info.rarity);
    if (!data) {
        if (notUnlocked) {
            notUnlocked->SetSprite(info.icon1);
            notUnlocked->node().SetActive(true);
        }
        if (imgNew) imgNew->node().SetActive(false);
        return;
    }
    if (imgNew) imgNew->node().SetActive(data->isNew);
    if (!data->imageUrl) {
        if (imgIconOriginal) {
            imgIconOriginal->SetSprite(info.icon1);
            imgIconOriginal->node().SetActive(true);
        }
        return;
    }
    if (imgIcon) {
        // Empties the picture, or the photo of the plant shown before would stay visible until the
        // new one arrives.
        imgIcon->SetSprite(Sprite{});
        imgIcon->node().SetActive(true);
    }
    // Set before the request: if the loader answered at once, OnPhoto would clear the field first,
    // and a later assignment would mark a finished request as still pending.
    loadingUrl = data->imageUrl;
    ImageLoader::Of(engine()).LoadImage(data->imageUrl, Bind(this, &PopupPlantDexCellController::OnPhoto), this);
}

void PopupPlantDexCellController::OnPhoto(const Sprite& picture) {
    loadingUrl.reset();
    if (!imgIcon) return;
    if (picture.valid()) {
        imgIcon->SetSprite(picture);
        return;
    }
    // A photo that cannot be shown leaves the plant's own picture, as if it had none.
    imgIcon->node().SetActive(false);
    if (imgIconOriginal) {
        // SetData gives imgIconOriginal no sprite when there is a photo, so the plant is looked up
        // again by the id the cell kept.
        if (const PlantInfo* info = GameInformation::Instance() ? GameInformation::Instance()->plantInfos.Find(plantId) : nullptr)
            imgIconOriginal->SetSprite(info->icon1);
        imgIconOriginal->node().SetActive(true);
    }
}

// ---- the book --------------------------------------------------------------------------------------------

PopupPlantDexController* PopupPlantDexController::Create(Engine& engine) {
    // The detail is there from the start (the photo flows take it), the book is built when first shown.
    PopupPlantDexDetailController::Create(engine);
    return MakeHidden(engine, "PopupPlantDexController");
}

void PopupPlantDexController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    BuildCloseButton(card);
    imgWaterPot = card.Image("imgWaterPot", sprGrassPot, {130, 130}).Anchor({0, 1}).At({40, -40});
    txtPlantCollected = &card.Text("txtPlantCollected", "", 50).Anchor({0.5f, 1}).At({0, -150}).Size({700, 80})
                             ->ShrinkToFit(28);

    int cells = 9;
    // The content decides the page size, with nine cells when there is no content. At least one
    // cell is made, so a page size of 0 cannot leave the book without cells.
    if (auto* content = GameInformation::Instance()) cells = std::max(1, content->sceneSettings().popupPlantDexController.pageSize);
    auto grid = card.Group("cellContainer", {kColumns * kCellStep, 3 * kCellStep}).At({0, 20});
    UiBuilder in = card.In(grid);
    // Rounds up, so a row that is not full still counts: seven cells make (7 + 2) / 3 = 3 rows.
    const int rows = (cells + kColumns - 1) / kColumns;
    for (int i = 0; i < cells; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        // Centres the grid on the container, first row on top. With nine cells, cell 0 stands at
        // (-300, 300), and cell 5, in column 2 of row 1, at (300, 0).
        const Vec2 at{(col - (kColumns - 1) / 2.0f) * kCellStep, ((rows - 1) / 2.0f - row) * kCellStep};
        // `i` is the place on the page and not a plant. The same button serves a different plant
        // on every page, and OnCellClicked works out which.
        auto button = in.Button("cell" + std::to_string(i), Bind(this, [this, i] { OnCellClicked(i); }), "",
                                {kCellSize, kCellSize}, ButtonLook(kCellColor))
                          .At(at);
        UiBuilder c = in.In(button);
        auto& cell = button.node().AddComponent<PopupPlantDexCellController>();
        cell.commonPin = PinOf(Constants::commonColor);
        cell.rarePin = PinOf(Constants::rareColor);
        cell.epicPin = PinOf(Constants::epicColor);
        cell.legendaryPin = PinOf(Constants::legendaryColor);
        cell.imgIconOriginal = c.Image("imgIconOriginal", "emoji:🌱", {190, 190});
        auto photo = c.Image("imgIcon", "", {kCellSize - 30, kCellSize - 30});
        photo->preserveAspect = true;
        cell.imgIcon = photo;
        auto locked = c.Image("notUnlocked", "emoji:🌱", {170, 170}, kLockedColor);
        locked->grey = true;
        cell.notUnlocked = locked;
        c.In(locked).Image("imgLock", "emoji:🔒", {80, 80}).At({50, -50});
        cell.imgPin = c.Image("imgPin", cell.commonPin, {56, 56}).Anchor({0, 1}).At({14, -14});
        auto& badge = RarityBadge::Build(c, "rarityBadge", 62);
        badge.node().SetAnchors({0, 1}, {0, 1});
        // The middle of the pin, which starts at (14, -14) and is 56 wide, so half of that, 28, is
        // added in each direction.
        badge.node().SetAnchoredPosition({14 + 28, -14 - 28});
        cell.rarityBadge = &badge;
        cell.imgNew = c.Image("imgNew", "emoji:🆕", {80, 80}).Anchor({1, 1}).At({-8, -8});
        // These pictures lie over the button and must not catch the taps meant for it.
        for (Image* picture : {cell.imgIconOriginal.get(), cell.imgIcon.get(), cell.notUnlocked.get(), cell.imgPin.get(),
                               cell.imgNew.get()})
            picture->raycastTarget = false;
        cellControllers.push_back(&cell);
    }

    btnLeft = card.Button("btnLeft", Bind(this, &PopupPlantDexController::OnLeftClicked), "", {130, 130},
                          ButtonLook(ui_look::kLeaf, "emoji:◀️"))
                  .Anchor({0, 0})
                  .At({60, 60});
    btnRight = card.Button("btnRight", Bind(this, &PopupPlantDexController::OnRightClicked), "", {130, 130},
                           ButtonLook(ui_look::kLeaf, "emoji:▶️"))
                   .Anchor({1, 0})
                   .At({-60, 60});
    txtPage = &card.Text("txtPage", "", 52).Anchor({0.5f, 0}).At({0, 90}).Size({560, 90})->ShrinkToFit(28);

    auto& swipe = card.parent().AddComponent<SwipeDetection>();
    // Swiping left brings the next page, as the right arrow does, so the handlers are crossed
    // over.
    swipe.OnSwipeLeft = Bind(this, &PopupPlantDexController::OnRightClicked);
    swipe.OnSwipeRight = Bind(this, &PopupPlantDexController::OnLeftClicked);
    swipeDetection = &swipe;

    detailController = PopupPlantDexDetailController::Create(engine());
    // The detail can delete a photo, and the cell behind it has to stop showing it.
    if (detailController) detailController->onChanged = Bind(this, &PopupPlantDexController::Refresh);
}

void PopupPlantDexController::Show(WaterPot pot, Action<> closed) {
    page = 0;
    waterPot = pot;
    plantInfos.clear();
    if (auto* content = GameInformation::Instance())
        for (const PlantInfo& info : content->plantInfos.plantInfos)
            if (info.HasWaterPot(pot) && info.isFinalForm()) plantInfos.push_back(&info);
    // Comes before the page search because the first opening builds the cells. Until then
    // pageSize() is 0 and no page could be searched.
    Open(std::move(closed));
    GoToPageWithNewPlant();
    Refresh();
}

int PopupPlantDexController::pageCount() const {
    const int n = std::max(1, pageSize());
    // Taking one off first keeps a full page from adding an empty one. With nine cells, 9 plants
    // give 8 / 9 + 1 = 1 page and 10 plants give 9 / 9 + 1 = 2.
    return (static_cast<int>(plantInfos.size()) - 1) / n + 1;  // an empty book has one page
}

// Null means the plant is not in the collection, which the cells show as locked. A found entry
// points into the collection and may be written through, even from this const method.
PlantCollectedData* PopupPlantDexController::EntryOf(int plantId) const {
    for (PlantCollectedData& entry : Collection())
        if (entry.id == plantId) return &entry;
    return nullptr;
}

bool PopupPlantDexController::PageHasNewPlant(int pageIndex) const {
    const int n = pageSize();
    // The end is cut to the list for a last page that is not full: with nine cells and 12 plants,
    // page 1 covers 9 to 11.
    for (int i = pageIndex * n; i < std::min<int>((pageIndex + 1) * n, static_cast<int>(plantInfos.size())); ++i)
        if (const PlantCollectedData* entry = EntryOf(plantInfos[static_cast<size_t>(i)]->id); entry && entry->isNew)
            return true;
    return false;
}

void PopupPlantDexController::GoToPageWithNewPlant() {
    bool anyNew = false;
    for (const PlantCollectedData& entry : Collection())
        if (const PlantInfo* info = entry.info(); entry.isNew && info && info->HasWaterPot(waterPot)) anyNew = true;
    // The search below stops at a page with a new plant or at the last page. Without this return,
    // a book with nothing new would open on its last page and not on its first.
    if (!anyNew) return;
    while (page < pageCount() - 1 && !PageHasNewPlant(page)) ++page;
}

void PopupPlantDexController::Refresh() {
    if (imgWaterPot) imgWaterPot->SetSprite(waterPot == WaterPot::Grass ? sprGrassPot : sprFruitPot);
    if (txtTitle) txtTitle->text = Term("UI/menuPlant");
    if (txtPage) txtPage->text = Term("UI/page") + ": " + std::to_string(page + 1) + "/" + std::to_string(pageCount());
    const int n = pageSize();
    int collected = 0;
    // Counts over this book's plants and not over the collection, which also holds plants of the
    // other pot. The count can thus never exceed the total shown beside it.
    for (const PlantInfo* info : plantInfos)
        if (EntryOf(info->id)) ++collected;
    for (int i = 0; i < n; ++i) {
        PopupPlantDexCellController* cell = cellControllers[static_cast<size_t>(i)].get();
        if (!cell) continue;
        // Cell 2 on page 1 of a nine-cell book shows plant 1 * 9 + 2 = 11. Cells past the end of
        // the list are hidden.
        const size_t at = static_cast<size_t>(page * n + i);
        const bool shown = at < plantInfos.size();
        cell->node().SetActive(shown);
        if (shown) cell->SetData(EntryOf(plantInfos[at]->id), *plantInfos[at]);
    }
    if (txtPlantCollected)
        txtPlantCollected->text =
            Term("UI/plant") + ": " + std::to_string(collected) + "/" + std::to_string(plantInfos.size());
}

void PopupPlantDexController::OnLeftClicked() {
    const int n = std::max(1, pageSize());
    // From the first page to the last: with 12 plants and nine cells, 11 / 9 = 1.
    page = page > 0 ? page - 1 : (static_cast<int>(plantInfos.size()) - 1) / n;
    // An empty book with one cell per page gives -1 / 1 = -1 above, which is brought back to 0.
    if (page < 0) page = 0;
    Refresh();
}

void PopupPlantDexController::OnRightClicked() {
    const int n = std::max(1, pageSize());
    // The index of the last page, rounded up: 12 plants with nine cells give 20 / 9 - 1 = 1. For
    // an empty book it is -1, so the page goes to 0.
    const int last = (static_cast<int>(plantInfos.size()) + n - 1) / n - 1;
    page = page < last ? page + 1 : 0;
    Refresh();
}

void PopupPlantDexController::OnCellClicked(int index) {
    if (!isShown()) return;
    const size_t at = static_cast<size_t>(page * pageSize() + index);
    if (at >= plantInfos.size()) return;
    PlantCollectedData* entry = EntryOf(plantInfos[at]->id);
    // A locked plant has no entry, so its cell does nothing.
    if (!entry) return;
    if (detailController) detailController->Show(entry->id, true);
    // Writes to the saved collection. The Refresh that follows takes the badge off the cell, which
    // is still there behind the detail.
    entry->isNew = false;
    Refresh();
}

void PopupPlantDexController::Close() {
    // Closing again while the popup is already hiding must not run onBookClosed a second time. It
    // runs before the base class closes the popup, and so ahead of the action passed to Show.
    if (!isHiding() && onBookClosed) onBookClosed();
    PopupBaseController::Close();
}

}  // namespace mossle
