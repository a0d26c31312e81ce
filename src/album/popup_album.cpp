/*
 * Builds and drives two popups: a menu of album sections and a paged grid of cat photos. The grid
 * reads the saved slot list directly; Refresh maps the current page onto a fixed set of cells, and
 * each cell loads its own picture. Opening something goes in two steps: the popup hides itself for
 * a while, then a callback opens the next one and hands it a way back. What to open is kept
 * between the steps in a member, opening_ for a photo and section_ for a menu entry.
 */
#include "album/popup_album.h"

#include <algorithm>

#include "album/photo_storage_state.h"
#include "album/popup_album_rurad_detail.h"
#include "kit/image_loader.h"
#include "kit/swipe_detection.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr float kCellSize = 290;
// The distance between cell centres, which leaves a gap of 25 between cells 290 wide.
constexpr float kCellStep = 315;
constexpr int kColumns = 3;
constexpr Color kCellColor{1.0f, 0.99f, 0.95f, 1};

std::vector<RuradPhotoSlot>& Slots() { return DataManager::Instance().ruradPhotoStorage.photoSlots; }
// Searches by id because the list may be out of id order after a repair. The pointer leads into
// the vector, so don't keep it while slots are added or the list is replaced.
RuradPhotoSlot* SlotOf(int id) {
    for (RuradPhotoSlot& slot : Slots())
        if (slot.id == id) return &slot;
    return nullptr;
}
}  // namespace

// ---- a cell ------------------------------------------------------------------------------------------------

void PopupAlbumRuradCellController::WithdrawRequest() {
    // loadingUrl is set while a request is out, so without one there is nothing to withdraw. The
    // loader is looked up with TryGet because OnDestroy comes here too and must not depend on a
    // loader still being there.
    if (!loadingUrl) return;
    if (auto* loader = engine().TryGet<ImageLoader>()) loader->DeleteCallBack(loadingUrl, this);
    loadingUrl.reset();
}

// The old request goes first, or a late picture of the previous slot could land in this cell. Both
// containers are then switched off and one is switched on again, and the old sprite is cleared so
// that it doesn't show while the new one loads.
void PopupAlbumRuradCellController::SetData(int slot) {
    WithdrawRequest();
    slotId = slot;
    if (hasPhotoContainer) hasPhotoContainer->SetActive(false);
    if (dontHavePhotoContainer) dontHavePhotoContainer->SetActive(false);
    if (imgIcon) imgIcon->SetSprite(Sprite{});
    const RuradPhotoSlot* data = SlotOf(slot);
    if (!data || !data->imageUrl) {
        if (dontHavePhotoContainer) dontHavePhotoContainer->SetActive(true);
        return;
    }
    if (hasPhotoContainer) hasPhotoContainer->SetActive(true);
    // Set before the call: if the loader answers at once, OnPhoto clears it, and setting it
    // afterwards would mark a finished request as still pending.
    loadingUrl = data->imageUrl;
    ImageLoader::Of(engine()).LoadImage(data->imageUrl, Bind(this, &PopupAlbumRuradCellController::OnPhoto), this);
}

// A picture that failed to load leaves the icon blank; the cell still counts as having a photo.
void PopupAlbumRuradCellController::OnPhoto(const Sprite& picture) {
    loadingUrl.reset();
    if (imgIcon && picture.valid()) imgIcon->SetSprite(picture);
}

// ---- the cat photo section ---------------------------------------------------------------------------------

PopupAlbumRuradController* PopupAlbumRuradController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupAlbumRuradController");
}

void PopupAlbumRuradController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, {1040, 1560}, "txtTitle", &txtTitle_);
    BuildCloseButton(card);
    int cells = 9;
    // The page size comes from the content and is raised to at least 1; without content the grid
    // has nine cells.
    if (auto* content = GameInformation::Instance()) cells = std::max(1, content->sceneSettings().popupAlbumRuradController.pageSize);
    // Rounds up so that a part-filled row gets its space: 10 cells in 3 columns give (10 + 2) / 3
    // = 4 rows.
    const int rows = (cells + kColumns - 1) / kColumns;
    auto grid = card.Group("cellContainer", {kColumns * kCellStep, rows * kCellStep}).At({0, 60});
    UiBuilder in = card.In(grid);
    for (int i = 0; i < cells; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        // Centres the grid on its group, with the first row at the top. Three columns stand at x
        // -315, 0 and 315; with three rows, row 0 is at y 315 and row 2 at -315.
        const Vec2 at{(col - (kColumns - 1) / 2.0f) * kCellStep, ((rows - 1) / 2.0f - row) * kCellStep};
        auto button = in.Button("cell" + std::to_string(i), Bind(this, [this, i] { OnCellClicked(i); }), "",
                                {kCellSize, kCellSize}, ButtonLook(kCellColor))
                          .At(at);
        UiBuilder c = in.In(button);
        auto& cell = button.node().AddComponent<PopupAlbumRuradCellController>();
        auto has = c.Group("hasPhotoContainer", {kCellSize, kCellSize});
        auto photo = c.In(has).Image("imgIcon", "", {kCellSize - 24, kCellSize - 24});
        photo->preserveAspect = true;
        // The picture takes no pointer hits, so a tap on it reaches the cell's button.
        photo->raycastTarget = false;
        cell.imgIcon = photo;
        cell.hasPhotoContainer = &has.node();
        auto none = c.Group("dontHavePhotoContainer", {kCellSize, kCellSize});
        auto empty = c.In(none).Image("imgEmpty", "emoji:📷", {110, 110}, Color{1, 1, 1, 0.35f});
        empty->raycastTarget = false;
        cell.dontHavePhotoContainer = &none.node();
        cellControllers.push_back(&cell);
    }
    card.Button("btnLeft", Bind(this, &PopupAlbumRuradController::OnLeftClicked), "", {130, 130},
                ButtonLook(ui_look::kLeaf, "emoji:◀️"))
        .Anchor({0, 0})
        .At({60, 60});
    card.Button("btnRight", Bind(this, &PopupAlbumRuradController::OnRightClicked), "", {130, 130},
                ButtonLook(ui_look::kLeaf, "emoji:▶️"))
        .Anchor({1, 0})
        .At({-60, 60});
    txtPage = &card.Text("txtPage", "", 52).Anchor({0.5f, 0}).At({0, 90}).Size({560, 90})->ShrinkToFit(28);
    auto& swipe = card.parent().AddComponent<SwipeDetection>();
    // A swipe to the left pulls the next page in, so it shares the right arrow's handler, and the
    // other way round.
    swipe.OnSwipeLeft = Bind(this, &PopupAlbumRuradController::OnRightClicked);
    swipe.OnSwipeRight = Bind(this, &PopupAlbumRuradController::OnLeftClicked);
    swipeDetection = &swipe;
    detailController = PopupAlbumRuradDetailController::Create(engine());
}

int PopupAlbumRuradController::slotCount() const { return static_cast<int>(Slots().size()); }

// Rounds up: 90 slots on 9 cells give 89 / 9 + 1 = 10 pages. The lower limit of 1 avoids a
// division by zero before the cells are built.
int PopupAlbumRuradController::pageCount() const {
    const int n = std::max(1, static_cast<int>(cellControllers.size()));
    return (slotCount() - 1) / n + 1;
}

void PopupAlbumRuradController::OnOpened() {
    page = 0;
    Refresh();
}

// Cell i of the page shows list position page * n + i. With 90 slots and 12 cells, page 7 starts
// at 84, so its first six cells are shown and the rest hidden. The cell is given the id found at
// that position, not the position itself.
void PopupAlbumRuradController::Refresh() {
    if (txtTitle_) txtTitle_->text = Term("UI/menuRurad");
    if (txtPage) txtPage->text = std::to_string(page + 1) + "/" + std::to_string(pageCount());
    const int n = static_cast<int>(cellControllers.size());
    for (int i = 0; i < n; ++i) {
        PopupAlbumRuradCellController* cell = cellControllers[static_cast<size_t>(i)].get();
        if (!cell) continue;
        const int at = page * n + i;
        const bool shown = at < slotCount();
        cell->node().SetActive(shown);
        if (shown) cell->SetData(Slots()[static_cast<size_t>(at)].id);
    }
}

void PopupAlbumRuradController::OnLeftClicked() {
    const int n = std::max(1, static_cast<int>(cellControllers.size()));
    // Going back from the first page wraps to the last, (90 - 1) / 9 = 9 counted from 0.
    page = page > 0 ? page - 1 : std::max(0, (slotCount() - 1) / n);
    Refresh();
}

void PopupAlbumRuradController::OnRightClicked() {
    const int n = std::max(1, static_cast<int>(cellControllers.size()));
    // The same last page reached by rounding up: (90 + 8) / 9 - 1 = 9. An empty list gives -1, and
    // the page then stays at 0.
    const int last = (slotCount() + n - 1) / n - 1;
    page = page < last ? page + 1 : 0;
    Refresh();
}

// Reads the slot id from the cell, so the tap opens what that cell shows whatever the page. An
// empty slot does nothing.
void PopupAlbumRuradController::OnCellClicked(int index) {
    if (!isShown() || index < 0 || index >= static_cast<int>(cellControllers.size())) return;
    PopupAlbumRuradCellController* cell = cellControllers[static_cast<size_t>(index)].get();
    const RuradPhotoSlot* slot = cell ? SlotOf(cell->slotId) : nullptr;
    if (!slot || !slot->imageUrl || !detailController) return;
    opening_ = slot->id;
    HideTemporary(Bind(this, &PopupAlbumRuradController::OpenPhoto));
}

// Asks for the back button and no save button, which makes the detail offer delete instead.
void PopupAlbumRuradController::OpenPhoto() {
    if (detailController) detailController->ShowSlot(opening_, true, false, Bind(this, &PopupAlbumRuradController::OnPhotoClosed));
}

void PopupAlbumRuradController::OnPhotoClosed() {
    Show();
    Refresh();
}

// ---- the menu ----------------------------------------------------------------------------------------------

PopupAlbumController* PopupAlbumController::Create(Engine& engine) { return MakeHidden(engine, "PopupAlbumController"); }

void PopupAlbumController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, {900, 1320}, "txtTitle", &txtTitle_);
    BuildCloseButton(card);
    // One row per section: the button's name, icon and label, its handler, the member that keeps
    // it and its height, in steps of 250. A new section also needs its line in OnOpened to be
    // hidden when the opener lacks it.
    const struct {
        const char* name;
        const char* icon;
        const char* term;
        void (PopupAlbumController::*click)();
        Ref<Button>* field;
        float y;
    } sections[] = {{"btnAlbumBee", "emoji:🐝", "UI/menuBee", &PopupAlbumController::OnBeeClicked, &btnAlbumBee_, 375},
                    {"btnAlbumPlant", "emoji:📗", "UI/menuPlant", &PopupAlbumController::OnPlantClicked, &btnAlbumPlant_, 125},
                    {"btnAlbumPot", "emoji:🪴", "UI/Pot", &PopupAlbumController::OnPotClicked, &btnAlbumPot_, -125},
                    {"btnAlbumRurad", "emoji:🐱", "UI/menuRurad", &PopupAlbumController::OnRuradClicked, &btnAlbumRurad_, -375}};
    for (const auto& s : sections) {
        auto button = card.Button(s.name, Bind(this, s.click), ui.Term(s.term), {640, 200}, ButtonLook(ui_look::kLeaf, s.icon))
                          .At({0, s.y});
        if (Text* label = LabelOf(*button)) {
            KeepOnOneLine(label, 200);
            BestFit(*label, 20);
        }
        *s.field = button;
    }
}

void PopupAlbumController::OnOpened() {
    if (txtTitle_) txtTitle_->text = Term("UI/menuAlbum");
    // Only the sections that exist.
    PopupOpener& opener = PopupOpener::Of(engine());
    if (btnAlbumBee_) btnAlbumBee_->node().SetActive(opener.Has(PopupKind::Bee));
    if (btnAlbumPlant_) btnAlbumPlant_->node().SetActive(opener.Has(PopupKind::AlbumPlant));
    if (btnAlbumPot_) btnAlbumPot_->node().SetActive(opener.Has(PopupKind::AlbumPot));
    if (btnAlbumRurad_) btnAlbumRurad_->node().SetActive(opener.Has(PopupKind::Rurad));
}

// Asks the opener again before hiding, since a menu that stepped aside for a section that can't
// open would have nothing to bring it back.
void PopupAlbumController::OpenSection(PopupKind kind) {
    if (!isShown() || !PopupOpener::Of(engine()).Has(kind)) return;
    section_ = kind;
    HideTemporary(Bind(this, &PopupAlbumController::ShowSection));
}

void PopupAlbumController::ShowSection() {
    PopupOpener::Of(engine()).Open(section_, Bind(this, &PopupAlbumController::OnSectionClosed));
}

}  // namespace mossle
