#pragma once
// PopupPlantController: the album's plant section, the choice between the two books of the dex (grass
// and fruit). A book opens over the section, which steps aside and comes back when the book is closed.
// Main thread. Parts, by name under PopupPlantController: txtTitle, btnGrassBook, btnFruitBook, btnClose.

#include "kit/popup_base.h"
#include "records/shared_records.h"

namespace mossle {

class PopupPlantDexController;
class Text;

class PopupPlantController final : public ScenePopup<PopupPlantController> {
public:
    static PopupPlantController* Create(Engine& engine);
    Ref<PopupPlantDexController> plantDexController;

    void OnGrassBookClicked() { OpenBook(WaterPot::Grass); }
    void OnFruitBookClicked() { OpenBook(WaterPot::Fruit); }

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    Ref<Text> txtTitle_;
    void OpenBook(WaterPot pot);
    void OnBookClosed() { Show(); }
    void ShowBook();
    WaterPot book_ = WaterPot::Grass;
};

}  // namespace mossle
