#pragma once
// PopupStickerCollectionController: the sticker book, page by page: the slots of the book with the
// stickers in them, a selected sticker that can be shared or deleted.
//
// Rules:
// - Opening clears the selection and shows the first page. A page holds the scene settings' page size
//   of cells; the book has (slots − 1) / size + 1 pages ("1/9"); the arrows and swipes (left: the next
//   page) go round from the last page to the first and back. A cell past the last slot is hidden.
// - A cell shows its slot's sticker when the slot holds one (a sticker id above 0 of a kind the content
//   has; any other slot shows empty). A tap on a cell with a sticker selects it (its frame shows, also
//   after turning pages); a tap on an empty one does nothing.
// - Delete empties the selected slot (the book takes a sticker there again); share writes the sticker's
//   picture as "sharedimg.jpg" into the cache folder and hands it to the share sheet, with the subject
//   "I've got a new sticker". Both do nothing with no sticker selected.
// - The close button and the back key close it (popup_base.h). Made by the scene, hidden, on the Popups
//   layer; the gacha machine opens it. Main thread.
//
// Parts, by name under PopupStickerCollectionController: panelBody, txtTitle, btnClose, txtPage,
// btnLeft, btnRight, btnDelete, btnShare, cells (cell0..n-1, each imgIcon and sellected).

#include <string>
#include <vector>

#include "kit/popup_base.h"

namespace mossle {

class Button;
class Image;
class SwipeDetection;
class Text;

class PopupStickerCollectionController final : public ScenePopup<PopupStickerCollectionController> {
public:
    PopupStickerCollectionController() { BuildOnFirstShow(); }
    static PopupStickerCollectionController* Create(Engine& engine);

    struct Cell {
        Ref<Node> root;
        Ref<Image> imgIcon, sellected;
        int slot = -1;  // the book's slot shown, -1 when hidden
    };

    Ref<Text> txtTitle, txtPage;
    Ref<Button> btnLeft, btnRight, btnDelete, btnShare, btnClose;
    Ref<SwipeDetection> swipeDetection;
    std::vector<Cell> cellControllers;
    int selectedSlotId = -1;
    int page = 0;

    void Refresh();
    void OnCellClicked(int cell);
    void OnDeleteClicked();
    void OnShareClicked();
    void OnLeftClicked();
    void OnRightClicked();
    int Pages() const;
    // The path the last share wrote, empty when it wrote none.
    const std::string& lastSharedFile() const { return lastShared_; }

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    bool SelectedHoldsSticker() const;
    std::string lastShared_;
};

}  // namespace mossle
