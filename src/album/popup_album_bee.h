#pragma once
// PopupAlbumBeeController: the album's bee section, one cell per bee kind of the content in content order:
// a kind the player owns shows its picture, the others stay locked. PopupAlbumBeeDetailController: the
// first owned bee of a kind (in the bee list's order): its name, level, experience and water bonus.
//
// Rules: read afresh from the bees and the content at each refresh; the section steps aside for the
// detail and comes back when it is closed by going back. A starting bee (kind 0) or a bee at its kind's
// last level reads "Max" for its level and experience. Main thread.
//
// Parts, by name: PopupAlbumBeeController (txtTitle, cell0.. with imgBee and notUnlocked, btnClose);
// PopupAlbumBeeDetailController (txtName, imgIcon, imgIcon2, txtLevel, txtExp, txtWaterBonus, btnClose).

#include <vector>

#include "kit/popup_base.h"

namespace mossle {

class Image;
class Text;
struct BeeData;

class PopupAlbumBeeDetailController final : public ScenePopup<PopupAlbumBeeDetailController> {
public:
    static PopupAlbumBeeDetailController* Create(Engine& engine);
    Ref<Text> txtName, txtLevel, txtWaterBonus, txtExp;
    Ref<Image> imgIcon, imgIcon2;
    int beeIndex = -1;  // in the bee list

    using PopupBaseController::Show;
    void Show(int index, Action<> closed);

protected:
    void Build(UiBuilder& ui) override;
};

class PopupAlbumBeeController final : public ScenePopup<PopupAlbumBeeController> {
public:
    PopupAlbumBeeController() { BuildOnFirstShow(); }
    static PopupAlbumBeeController* Create(Engine& engine);

    struct Cell {
        Ref<Image> imgBee, notUnlocked;
        int beeIndex = -1;  // the first owned bee of the kind, or none
    };
    Ref<PopupAlbumBeeDetailController> beeDetailController;
    std::vector<Cell> cellControllers;

    void Refresh();
    void OnCellClicked(int index);
    // The first owned bee of a kind, in the bee list's order; -1 for none.
    static int FirstOwnedBee(int kindId);

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    void OpenDetail();
    void OnDetailClosed() { Show(); }
    Ref<Text> txtTitle_;
    int opening_ = -1;
};

}  // namespace mossle
