#pragma once
// PopupPlantDexDetailController: one reached plant of the dex: its name, rarity, the cat's texts, how
// often it was harvested and its photo, with the photo's share and delete and the plant's note
// (PopupPlantDexNoteController). PopupPlantDexNoteController: the plant's note and, when it has one, the
// link to read more, opened in the desktop's browser only when it is an http or https address.
//
// Rules: both read the collection entry (by plant id) and the content afresh at each refresh. The photo
// comes from the photo store; the request of the previous plant is withdrawn first, so a late picture of
// another plant never shows here. Deleting the photo deletes its file through the store, clears the
// entry's imageUrl, refreshes the detail and runs onChanged (the book redraws the cell). Share hands the
// photo file to the desktop's share (the gallery folder, opened); with no photo it does nothing. Taking a
// photo belongs to the photo flow (takePhoto); without one the button stays hidden. Main thread.
//
// Parts, by name under PopupPlantDexDetailController: txtName, txtRarity, rarityBadge, imgPhotoTaked, imgPlant,
// btnTakePhoto, btnShowPhoto, txtCat, txtCatVisitInfo, txtHarvest, btnNote, btnShare, btnDeletePhoto, btnBack, btnClose.
// Under PopupPlantDexNoteController: txtName, txtNote, btnClose.

#include <optional>
#include <string>

#include "kit/popup_base.h"
#include "platform/render/texture.h"

namespace mossle {

class RarityBadge;

class Button;
class Image;
class Text;
struct PlantCollectedData;

class PopupPlantDexNoteController final : public ScenePopup<PopupPlantDexNoteController> {
public:
    static PopupPlantDexNoteController* Create(Engine& engine);
    Ref<Text> txtName, txtNote;
    int plantId = 0;

    void Show(int id);
    void OnNoteClicked();
    // The address a note opens: its source when that is an http or https address.
    static std::optional<std::string> LinkOf(const std::optional<std::string>& source);

protected:
    void Build(UiBuilder& ui) override;
};

class PopupPlantDexDetailController final : public ScenePopup<PopupPlantDexDetailController> {
public:
    PopupPlantDexDetailController() { BuildOnFirstShow(); }
    static PopupPlantDexDetailController* Create(Engine& engine);

    Ref<Text> txtName, txtRarity, txtCat, txtHarvest, txtCatVisitInfo;
    Ref<RarityBadge> rarityBadge;  // beside the rarity's name
    Ref<Image> imgPhotoTaked, imgPlant;
    Ref<Button> btnTakePhoto, btnBack, btnNote, btnShare, btnDeletePhoto;
    Ref<PopupPlantDexNoteController> plantNoteController;
    int plantId = 0;
    std::optional<std::string> loadingUrl;

    Action<> onChanged;                 // the photo was deleted: the book redraws
    Action<int, Action<>> takePhoto;    // the photo flow for a plant; its action runs when it is done
    Action<int> showPhoto;              // the photo at full size, with its save and share
    Ref<Button> btnShowPhoto;

    using PopupBaseController::Show;
    void Show(int id, bool showButtonBack);
    void OnShowPhotoClicked() {
        if (showPhoto) showPhoto(plantId);
    }
    void Refresh();
    void OnTakePhotoClicked();
    void OnDeletePhotoClicked();
    void OnShareClicked();
    void OnNoteClicked();
    void OnDestroy() override;

    PlantCollectedData* data() const;

protected:
    void Build(UiBuilder& ui) override;

private:
    void WithdrawRequest();
    void OnPhoto(const Sprite& picture);
    void OnPhotoTaken() { Refresh(); }
    bool showBack_ = true;
};

}  // namespace mossle
