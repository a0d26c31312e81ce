/*
 * Draws the sticker book as a fixed grid of cells that is refilled for each page, and acts on one
 * selected slot. Build makes the cells and wires the buttons and swipes to the handlers; the
 * handlers that turn the page, select or delete change page, selectedSlotId or the book and then
 * call Refresh, which redraws the cells from them. Each cell remembers the slot Refresh gave it,
 * and a tap finds its sticker through that number. Sharing leaves the book alone and writes the
 * selected picture to a JPEG.
 */
#include "album/popup_sticker_collection.h"

#include <algorithm>

#include "album/sticker_state.h"
#include "kit/swipe_detection.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/render/sprite_library.h"
#include "platform/services/desktop_gallery.h"
#include "platform/services/file_system.h"
#include "platform/services/image_codec.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1000, 1600};
constexpr Vec2 kCellSize{260, 240};
constexpr Color kCellBack{0.96f, 0.9f, 0.8f, 1};
constexpr Color kArrow{0.98f, 0.72f, 0.3f, 1};
constexpr Color kDelete{0.86f, 0.56f, 0.52f, 1};
constexpr Color kShare{0.45f, 0.74f, 0.45f, 1};
constexpr const char* kSharedFile = "sharedimg.jpg";

// Returns the live list in the game data by reference, so a change made through it changes the
// player's book, not a copy.
std::vector<StickerData>& Book() { return DataManager::Instance().stickerDatas; }
// At least 1, since the page count divides by it; without a GameInformation instance the size is
// 10.
int PageSize() {
    auto* content = GameInformation::Instance();
    return std::max(content ? content->sceneSettings().popupStickerCollectionController.pageSize : 10, 1);
}
// The sticker's picture when the slot holds a kind the content has.
const StickerInfo* StickerIn(const StickerData& slot) { return slot.holdsSticker() ? slot.info() : nullptr; }
}  // namespace

PopupStickerCollectionController* PopupStickerCollectionController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupStickerCollectionController");
}

void PopupStickerCollectionController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    btnClose = BuildCloseButton(card);
    auto grid = card.Group("cells", {900, 1180}).At({0, 80});
    const int size = PageSize();
    const int columns = 3;
    // Rounds up so a part-filled last row still counts: 10 cells in 3 columns give (10 + 2) / 3 =
    // 4 rows.
    const int rows = (size + columns - 1) / columns;
    for (int i = 0; i < size; ++i) {
        const int column = i % columns, row = i / columns;
        const float x = (static_cast<float>(column) - 1) * 290.0f;
        // Centres the rows on the grid with row 0 on top: 4 rows sit at 397.5, 132.5, -132.5 and
        // -397.5.
        const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * 265.0f;
        ButtonLook look(kCellBack);
        look.shadow = false;
        // The handler captures the cell's index, not a slot, because the slot behind a cell
        // changes with the page.
        auto cell = card.In(grid).Button("cell" + std::to_string(i), Bind(this, [this, i] { OnCellClicked(i); }), "",
                                        kCellSize, look)
                        .At({x, y});
        UiBuilder in = card.In(cell);
        Cell view;
        view.root = &cell.node();
        view.sellected = in.Image("sellected", "shape:panel,w=260,h=240,r=28,c=#F6A94C", kCellSize);
        // The frame and the icon lie inside the button, so they must let taps through to it.
        view.sellected->raycastTarget = false;
        view.imgIcon = in.Image("imgIcon", "emoji:⭐", {180, 180});
        view.imgIcon->raycastTarget = false;
        cellControllers.push_back(view);
    }
    auto pageText = card.Text("txtPage", "", 48).Size({240, 90}).Anchor({0.5f, 0}).At({0, 170});
    pageText->fontStyle = FontStyle::Bold;
    txtPage = pageText;
    btnLeft = card.Button("btnLeft", Bind(this, &PopupStickerCollectionController::OnLeftClicked), "", {120, 110},
                          ButtonLook(kArrow, "emoji:◀️"))
                  .Anchor({0.5f, 0})
                  .At({-220, 160});
    btnRight = card.Button("btnRight", Bind(this, &PopupStickerCollectionController::OnRightClicked), "", {120, 110},
                           ButtonLook(kArrow, "emoji:▶️"))
                   .Anchor({0.5f, 0})
                   .At({220, 160});
    btnDelete = card.Button("btnDelete", Bind(this, &PopupStickerCollectionController::OnDeleteClicked), "", {160, 120},
                            ButtonLook(kDelete, "emoji:🗑️"))
                    .Anchor({0.5f, 0})
                    .At({-140, 30});
    btnShare = card.Button("btnShare", Bind(this, &PopupStickerCollectionController::OnShareClicked), "", {160, 120},
                           ButtonLook(kShare, "emoji:📤"))
                   .Anchor({0.5f, 0})
                   .At({140, 30});
    auto& swipes = card.parent().AddComponent<SwipeDetection>();
    swipes.OnSwipeLeft = Bind(this, &PopupStickerCollectionController::OnRightClicked);
    swipes.OnSwipeRight = Bind(this, &PopupStickerCollectionController::OnLeftClicked);
    swipeDetection = &swipes;
}

void PopupStickerCollectionController::OnOpened() {
    selectedSlotId = -1;
    page = 0;
    Refresh();
}

// An empty book still counts as one page, which keeps the clamp in Refresh and the wrap in the
// arrow handlers in range. With 10 per page, 80 slots give 79 / 10 + 1 = 8 pages and 81 give 9.
int PopupStickerCollectionController::Pages() const {
    const int slots = static_cast<int>(Book().size());
    return slots > 0 ? (slots - 1) / PageSize() + 1 : 1;
}

void PopupStickerCollectionController::Refresh() {
    const std::vector<StickerData>& book = Book();
    const int size = PageSize();
    // page is a public field, so it is brought back into range here before the slot numbers are
    // derived from it.
    page = std::clamp(page, 0, Pages() - 1);
    if (txtTitle) txtTitle->text = Term("UI/stickerBookTitle");
    if (txtPage) txtPage->text = std::to_string(page + 1) + "/" + std::to_string(Pages());
    for (int i = 0; i < static_cast<int>(cellControllers.size()); ++i) {
        Cell& cell = cellControllers[static_cast<size_t>(i)];
        // With 10 per page, cell 3 of page 2 (the third page) stands for slot 2 * 10 + 3 = 23.
        const int slot = page * size + i;
        const bool shown = slot < static_cast<int>(book.size());
        cell.slot = shown ? slot : -1;
        if (cell.root) cell.root->SetActive(shown);
        if (!shown) continue;
        const StickerInfo* sticker = StickerIn(book[static_cast<size_t>(slot)]);
        if (cell.imgIcon) {
            cell.imgIcon->node().SetActive(sticker != nullptr);
            if (sticker) cell.imgIcon->SetSprite(sticker->icon);
        }
        if (cell.sellected) cell.sellected->node().SetActive(slot == selectedSlotId);
    }
    const bool selected = SelectedHoldsSticker();
    if (btnDelete) btnDelete->interactable = selected;
    if (btnShare) btnShare->interactable = selected;
}

// Looks the slot up in the book on each call, because selectedSlotId may be -1 or may point at a
// slot that was emptied since it was selected.
bool PopupStickerCollectionController::SelectedHoldsSticker() const {
    const std::vector<StickerData>& book = Book();
    return selectedSlotId >= 0 && selectedSlotId < static_cast<int>(book.size()) &&
           StickerIn(book[static_cast<size_t>(selectedSlotId)]) != nullptr;
}

void PopupStickerCollectionController::OnCellClicked(int cell) {
    if (cell < 0 || cell >= static_cast<int>(cellControllers.size())) return;
    const int slot = cellControllers[static_cast<size_t>(cell)].slot;
    // The slot was checked against the book's length by the last Refresh and is not checked again
    // here, so a change of that length needs a Refresh before the next tap.
    if (slot < 0 || !StickerIn(Book()[static_cast<size_t>(slot)])) return;
    selectedSlotId = slot;
    Refresh();
}

void PopupStickerCollectionController::OnDeleteClicked() {
    if (!SelectedHoldsSticker()) return;
    // Marks the slot and keeps the list's length, so the other stickers keep their slot numbers.
    // selectedSlotId stays as well; SelectedHoldsSticker now fails, and Refresh disables both
    // buttons.
    Book()[static_cast<size_t>(selectedSlotId)].stickerId = StickerData::kRemoved;
    Refresh();
}

void PopupStickerCollectionController::OnShareClicked() {
    // Cleared first, so each early return before the file is written leaves lastSharedFile empty.
    lastShared_.clear();
    if (!SelectedHoldsSticker()) return;
    const StickerInfo* sticker = StickerIn(Book()[static_cast<size_t>(selectedSlotId)]);
    auto* sprites = engine().TryGet<SpriteLibrary>();
    auto* codec = engine().TryGet<ImageCodec>();
    auto* files = engine().TryGet<FileSystem>();
    if (!sticker || !sprites || !codec || !files) return;
    Sprite picture = sprites->Get(sticker->icon);
    if (!picture.valid()) return;
    // The sticker's own region of its texture, on white: a JPEG keeps no transparency.
    const int w = static_cast<int>(picture.pixelRect.w), h = static_cast<int>(picture.pixelRect.h);
    Texture image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The sprite may be one region of a larger texture, so the source row steps by the
            // texture's width and the target row by w. In a 256-wide texture with the region at
            // (64, 32), pixel (3, 2) is read from (34 * 256 + 67) * 4 = 35084.
            const size_t from = (static_cast<size_t>(y + static_cast<int>(picture.pixelRect.y)) * picture.texture->width +
                                 static_cast<size_t>(x + static_cast<int>(picture.pixelRect.x))) * 4;
            const size_t to = (static_cast<size_t>(y) * w + x) * 4;
            const float a = picture.texture->rgba[from + 3] / 255.0f;
            // Mixes the colour with white by its alpha: a channel of 200 at alpha 64 gives 50.2 +
            // 191 = 241 after the cast.
            for (int c = 0; c < 3; ++c)
                image.rgba[to + c] = static_cast<uint8_t>(picture.texture->rgba[from + c] * a + 255 * (1 - a));
            image.rgba[to + 3] = 255;
        }
    std::optional<std::string> jpeg = codec->Encode(image, ImageFormat::Jpeg);
    if (!jpeg) return;
    const std::string path = files->TemporaryCachePath() + "/" + kSharedFile;
    std::string error;
    if (!files->WriteAll(path, *jpeg, &error)) {
        engine().log().Error("Sticker share: " + error);
        return;
    }
    // Set once the file is written and before the hand-over, so it names the file even when there
    // is no gallery.
    lastShared_ = path;
    if (auto* gallery = engine().TryGet<DesktopGallery>())
        gallery->Share(path, "Mossle", kSharedFile, Term("UI/stickerShareSubject"), &error);
}

void PopupStickerCollectionController::OnLeftClicked() {
    page = page <= 0 ? Pages() - 1 : page - 1;
    Refresh();
}

void PopupStickerCollectionController::OnRightClicked() {
    page = page >= Pages() - 1 ? 0 : page + 1;
    Refresh();
}

}  // namespace mossle
