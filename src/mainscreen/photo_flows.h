#pragma once
// PhotoFlowController: the three ways a photo is taken on the main screen. The cat photo goes into the
// first empty album slot and opens as a preview; the new-plant photo (from the plant's photo button or
// the harvest question) and the dex photo of the plant on the sill are kept with the plant's collection
// entry. Each flow hides the hub (and, for plants, the garbage and the bees) while the photo is framed,
// and puts everything back when the framing closes, photo or not.
//
// Rules: one flow at a time; a path arrives only for a photo saved. Closing the framing without a photo
// leaves every imageUrl as it was. The cat photo's preview can discard the new photo (its file deleted,
// the slot emptied) only through its discard button; any close keeps it. Main thread.

#include <optional>
#include <string>

#include "platform/behaviour.h"
#include "platform/callback.h"

namespace mossle {

class BeeSpawnerController;
class MainUIController;
class PlantController;
class PopupAlbumRuradDetailController;
class PopupPlantDexController;
class PopupPlantDexDetailController;
class PopupTakeScreenShotController;
class RuradController;
class ZezController;

class PhotoFlowController final : public Behaviour {
public:
    Ref<MainUIController> hub;
    Ref<PlantController> plant;
    Ref<RuradController> cat;
    Ref<BeeSpawnerController> bees;
    Ref<ZezController> zez;
    Ref<PopupTakeScreenShotController> popupTakeScreenShot;
    Ref<PopupAlbumRuradDetailController> photoDetail;
    Ref<PopupPlantDexController> plantDex;
    Ref<PopupPlantDexDetailController> plantDexDetail;

    // Wires the framing popup to the scene (mood, bees, Zez).
    void Connect();

    // The cat photo; `closed` runs when the flow is over.
    void TakeCatPhoto(Action<> closed);
    // The photo of a plant new to the collection (or found again).
    void ShowPopupTakeScreenShotForNewPlant(int plantId, bool showNotice, Action<> onFinished);
    // The dex's photo of a collected plant: only of the one on the sill.
    void TakeDexPhoto(int plantId, Action<> done);

    // "Rose (Rare)" with the rarity in its colour.
    static std::string PlantLabel(int plantId);

private:
    void HideScene(bool plantPhoto);
    void ShowScene(bool plantPhoto);
    Rect WholeScreen() const;

    void OnCatPhotoTaken(const std::string& path);
    void OnCatFramingClosed();
    void DiscardCatPhoto();
    void OnCatDetailClosed();

    void RunPlantCapture();
    void OnPlantPhotoTaken(const std::string& path);
    void OnPlantFramingClosed();
    void OnPlantPhotoCancelled();
    void ShowPlantPhotoButtonIfWanted();
    void FlyPhotoToAlbum();

    void OnDexDetailHidden();
    void OnDexHidden();
    void OnDexFramingClosed();
    void OnDexFlowDone();

    Action<> done_;
    int slotId_ = -1;
    int plantId_ = 0;
    bool photoTaken_ = false;
    bool harvestShown_ = false;
};

}  // namespace mossle
