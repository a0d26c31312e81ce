#pragma once
// PopupAlbumPotController: the album's pot section, one cell per fashion pot kind of the content in content
// order. A kind ever obtained shows in full colour, the others greyed; the pot worn shows its mark. A tap
// selects a cell (or lets it go); a selected kind owned offers "use it", which puts on the owned pot of
// that kind with the best rank (the first of them in the list), and one never obtained offers the gacha
// machine when the game has one.
//
// Rules: read afresh from the fashion state and the content at each refresh; the worn pot is an item's
// id (currentFashionPot), never a kind's. onEquiped tells the main screen to dress the sill again.
// Main thread. Parts, by name under PopupAlbumPotController: txtTitle, cell0.. (imgPot, equiped,
// selectedContainer, btnEquip, btnGacha), btnClose.

#include <vector>

#include "kit/popup_base.h"

namespace mossle {

class Button;
class Image;
class Text;

class PopupAlbumPotController final : public ScenePopup<PopupAlbumPotController> {
public:
    PopupAlbumPotController() { BuildOnFirstShow(); }
    static PopupAlbumPotController* Create(Engine& engine);

    struct Cell {
        Ref<Image> imgPot;
        Ref<Node> selectedContainer, equiped;
        Ref<Button> btnEquip, btnGacha;
        int kindId = 0;
    };
    std::vector<Cell> cellControllers;
    std::vector<int> selectedIndexs;
    Action<> onEquiped;

    void Refresh();
    void OnCellClicked(int index);
    void OnEquipClicked(int index);
    void OnGachaClicked();
    // The owned pot of a kind with the best rank; 0 when none is owned.
    static int BestOwnedPotOfKind(int kindId);

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override {
        selectedIndexs.clear();
        Refresh();
    }

private:
    void OnGachaClosed() { Show(); }
    Ref<Text> txtTitle_;
};

}  // namespace mossle
