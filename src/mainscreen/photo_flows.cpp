/*
 * Runs three photo flows: a picture of the cat, of a newly grown plant, and one asked for from the
 * plant dex. Each hides parts of the scene, opens the framing popup and hands it two callbacks,
 * one that stores the path and sets photoTaken_, and one for the closing that reads that flag to
 * choose the next step. They share done_, photoTaken_ and the ids, so one flow has to end before
 * another begins. The caller's callback waits in done_ and is emptied before it is run, so it can
 * start a new flow and isn't called twice. Connect supplies the popup with its hold on the cat,
 * the bees and Zez.
 */
#include "mainscreen/photo_flows.h"

#include "album/photo_storage_state.h"
#include "album/popup_album_rurad_detail.h"
#include "album/popup_take_screenshot.h"
#include "bees/bee_spawner_controller.h"
#include "bees/zez_controller.h"
#include "kit/display_preferences.h"
#include "kit/image_loader.h"
#include "kit/item_flights.h"
#include "kit/popup_notice.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "plants/plant_controller.h"
#include "plants/plant_state.h"
#include "plants/popup_plant_dex.h"
#include "plants/popup_plant_dex_detail.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/particles.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"
#include "records/running_game.h"
#include "rurad/rurad_controller.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr float kPlantFrame = 750;

std::string Term(const std::string& term) { return RunningGame::Translate(term); }

// Returns a pointer into the stored collection, so use it at once and don't keep it across changes
// to that collection. It is null for a plant that isn't collected.
PlantCollectedData* EntryOf(int id) {
    for (PlantCollectedData& entry : DataManager::Instance().plantData.plantCollectedDatas)
        if (entry.id == id) return &entry;
    return nullptr;
}

// Replaces the first {0} alone; a text without one, such as a translation that dropped it, comes
// back unchanged.
std::string Replace(std::string text, const std::string& label) {
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, label);
    return text;
}

// The framing popup's path callback, bound to its flow.
std::function<void(const std::string&)> PathTo(Action<const std::string&> action) {
    return [action](const std::string& path) { action(path); };
}
}  // namespace

// Gives an empty string when the game information is absent or the id is unknown. The rarity text
// is appended with no space between, so any separator has to come from RarityLabelInSentence.
std::string PhotoFlowController::PlantLabel(int plantId) {
    auto* content = GameInformation::Instance();
    const PlantInfo* info = content ? content->plantInfos.Find(plantId) : nullptr;
    return info ? info->plantName() + content->RarityLabelInSentence(info->rarity) : "";
}

// Copies the cat, bees and Zez references as they are now, so set those fields before calling
// this. Each hook tests its reference again on every call, because the object may be gone by then.
// Hooks for the cat and the bees are left empty when those are absent, whereas Zez's are set
// regardless and then answer false or do nothing.
void PhotoFlowController::Connect() {
    if (!popupTakeScreenShot) return;
    PhotoSceneHooks hooks;
    Ref<RuradController> theCat = cat;
    Ref<BeeSpawnerController> theBees = bees;
    Ref<ZezController> theZez = zez;
    if (theCat) {
        hooks.setCatMood = [theCat](int mood) {
            if (theCat) theCat->ChangeToState(static_cast<RuradState>(mood), false, true);
        };
        hooks.catMood = [theCat] { return theCat ? static_cast<int>(theCat->state()) : 0; };
    }
    if (theBees) {
        hooks.beesHidden = [theBees] { return theBees && theBees->isHidingAllBee; };
        hooks.setBeesHidden = [theBees](bool hidden) {
            if (!theBees) return;
            if (hidden) theBees->HideAllBeeRenderer();
            else theBees->ShowAllBeeRenderner();
        };
    }
    hooks.zezActive = [theZez] { return theZez && theZez->state == ZezState::Active; };
    hooks.zezVisible = [theZez] { return theZez && theZez->isVisible; };
    hooks.setZezVisible = [theZez](bool visible) {
        if (theZez) theZez->SetVisible(visible);
    };
    hooks.callZez = [theZez] {
        if (theZez) theZez->Called();
    };
    hooks.hideTouchEffect = [] {
        auto* driver = GamePlayScreenManager::Instance();
        if (driver && driver->currentEffect) driver->currentEffect->node().SetActive(false);
    };
    popupTakeScreenShot->sceneHooks = std::move(hooks);
}

// Keeps the canvas width of 1152 and derives the height from the screen's shape: 1080 x 1920 gives
// 1152 * 1920 / 1080 = 2048, which is also the fallback without a camera.
Rect PhotoFlowController::WholeScreen() const {
    auto* camera = engine().TryGet<Camera>();
    const float width = 1152;
    const float height = camera ? width * camera->screenHeight() / camera->screenWidth() : 2048;
    return {0, 0, width, height};
}

// The cat photo passes false and keeps garbage and bees in view. ShowScene must get the same flag
// afterwards, or they would stay hidden.
void PhotoFlowController::HideScene(bool plantPhoto) {
    if (hub) hub->node().SetActive(false);
    if (!plantPhoto) return;
    if (cat) cat->HideAllGarbageRenderer();
    if (bees) bees->HideAllBeeRenderer();
}

void PhotoFlowController::ShowScene(bool plantPhoto) {
    if (plantPhoto) {
        if (cat) cat->ShowAllGarbageRenderer();
        if (bees) bees->ShowAllBeeRenderner();
    }
    if (hub) hub->node().SetActive(true);
}

// ---- the cat photo -----------------------------------------------------------------------------------------

void PhotoFlowController::TakeCatPhoto(Action<> closed) {
    // With no free slot or no popup the flow doesn't start, and closed is passed to the notice or,
    // without one, called directly so that the caller can go on.
    RuradPhotoSlot* slot = DataManager::Instance().ruradPhotoStorage.FindEmptySlot();
    if (!slot || !popupTakeScreenShot) {
        if (auto* notice = PopupNoticeController::instance())
            notice->Show("", Term("UI/Rurad album is full!"), Term("UI/OKAY"), std::move(closed));
        else if (closed)
            closed();
        return;
    }
    done_ = std::move(closed);
    // The slot is remembered by id and looked up again in each later step, so no pointer into the
    // storage is held while the popup is open.
    slotId_ = slot->id;
    photoTaken_ = false;
    // The harvest button isn't covered by HideScene, so its state is noted before it is hidden,
    // and OnCatFramingClosed puts back exactly that state.
    harvestShown_ = plant && plant->btnHarvest && plant->btnHarvest->node().activeSelf();
    if (plant && plant->btnHarvest) plant->btnHarvest->node().SetActive(false);
    HideScene(false);
    popupTakeScreenShot->Show(WholeScreen(), slot->imageName(), false,
                              PathTo(Bind(this, &PhotoFlowController::OnCatPhotoTaken)),
                              Bind(this, &PhotoFlowController::OnCatFramingClosed));
}

void PhotoFlowController::OnCatPhotoTaken(const std::string& path) {
    for (RuradPhotoSlot& slot : DataManager::Instance().ruradPhotoStorage.photoSlots)
        if (slot.id == slotId_) slot.imageUrl = path;
    photoTaken_ = true;
}

void PhotoFlowController::OnCatFramingClosed() {
    ShowScene(false);
    if (plant && plant->btnHarvest) plant->btnHarvest->node().SetActive(harvestShown_);
    // With a photo the detail page opens and the flow ends when that page is closed; otherwise it
    // ends at once.
    if (photoTaken_ && photoDetail) {
        photoDetail->onDiscard = Bind(this, &PhotoFlowController::DiscardCatPhoto);
        photoDetail->ShowSlot(slotId_, false, true);
        photoDetail->onCloseClicked = Bind(this, &PhotoFlowController::OnCatDetailClosed);
        return;
    }
    OnCatDetailClosed();
}

void PhotoFlowController::DiscardCatPhoto() {
    for (RuradPhotoSlot& slot : DataManager::Instance().ruradPhotoStorage.photoSlots)
        if (slot.id == slotId_ && slot.imageUrl) {
            // The file is deleted while its path is still known; clearing the path then leaves the
            // slot without a picture.
            ImageLoader::Of(engine()).DeleteImage(slot.imageUrl);
            slot.imageUrl.reset();
        }
}

void PhotoFlowController::OnCatDetailClosed() {
    // Moved to a local first: the callback may begin another flow that fills done_, and clearing
    // it afterwards would lose that one.
    Action<> done = std::move(done_);
    done_ = {};
    if (done) done();
}

// ---- the new-plant photo -----------------------------------------------------------------------------------

void PhotoFlowController::ShowPopupTakeScreenShotForNewPlant(int plantId, bool showNotice, Action<> onFinished) {
    done_ = std::move(onFinished);
    plantId_ = plantId;
    if (!showNotice) {
        RunPlantCapture();
        return;
    }
    // Chooses between the wording for a first find and for a repeated one. OKAY leads to
    // RunPlantCapture and Cancel to OnPlantPhotoCancelled, so both answers reach done_.
    const bool isNew = plant && plant->takePictureNewPlant;
    const std::string message = Replace(Term(isNew ? "UI/You found a {0}, take a photo?" : "UI/You found {0} again, take a new photo?"),
                                        PlantLabel(plantId));
    auto* notice = PopupNoticeController::instance();
    if (!notice) {
        RunPlantCapture();
        return;
    }
    notice->Show("", message, Term("UI/OKAY"), Term("UI/Cancel"), Bind(this, &PhotoFlowController::RunPlantCapture),
                 Bind(this, &PhotoFlowController::OnPlantPhotoCancelled));
}

void PhotoFlowController::RunPlantCapture() {
    // Cleared first because an earlier flow may have left it true, and closing the popup without a
    // picture would then look like a success.
    photoTaken_ = false;
    if (!popupTakeScreenShot) {
        OnPlantPhotoCancelled();
        return;
    }
    HideScene(true);
    popupTakeScreenShot->Show(Rect{0, 0, kPlantFrame, kPlantFrame}, "plant" + std::to_string(plantId_), true,
                              PathTo(Bind(this, &PhotoFlowController::OnPlantPhotoTaken)),
                              Bind(this, &PhotoFlowController::OnPlantFramingClosed));
}

void PhotoFlowController::OnPlantPhotoTaken(const std::string& path) {
    // Used by the new-plant and the dex flow alike. For a plant with no entry the path isn't
    // stored, yet the photo still counts as taken.
    if (PlantCollectedData* entry = EntryOf(plantId_)) entry->imageUrl = path;
    photoTaken_ = true;
}

// Shows the button if the current plant is in its final form and canWatering() holds. It never
// hides it.
void PhotoFlowController::ShowPlantPhotoButtonIfWanted() {
    DataManager& state = DataManager::Instance();
    const PlantInfo* info = state.plantData.info();
    if (plant && plant->btnTakePictureNewPlant && info && info->isFinalForm() && state.canWatering())
        plant->btnTakePictureNewPlant->node().SetActive(true);
}

// Unlike the cat flow, this one runs done_ as soon as framing ends, while the detail page may
// still be open. The flight to the album is left to that page's close button.
void PhotoFlowController::OnPlantFramingClosed() {
    ShowScene(true);
    if (photoTaken_ && photoDetail) {
        photoDetail->ShowPlant(plantId_, false, true);
        if (plant && plant->btnTakePictureNewPlant) plant->btnTakePictureNewPlant->node().SetActive(false);
        photoDetail->onCloseClicked = Bind(this, &PhotoFlowController::FlyPhotoToAlbum);
    } else {
        ShowPlantPhotoButtonIfWanted();
    }
    Action<> done = std::move(done_);
    done_ = {};
    if (done) done();
}

// The new photo, a copy of the page's picture, flies to the plant album button, turning and shrinking.
void PhotoFlowController::FlyPhotoToAlbum() {
    // Comes before the tests below, so the hub's marks are refreshed even when there is no picture
    // to fly or no button to fly to.
    if (hub) hub->RefreshNew();
    Image* picture = photoDetail ? photoDetail->imgPhoto.get() : nullptr;
    if (!picture || !picture->sprite.valid() || !hub || !hub->btnAlbumPlant) return;
    // The copy lives on the effects layer, so its flight doesn't depend on the detail page staying
    // open.
    UiBuilder effects(engine().layer(Layer::Effects));
    auto copy = effects.Image("newPhotoFlight", "", picture->node().sizeDelta());
    copy->SetSprite(picture->sprite);
    copy->preserveAspect = true;
    copy->raycastTarget = false;
    Node& node = copy.node();
    node.SetPosition(picture->node().position());
    node.SetLocalScale(1.0f);
    const Vec3 target = hub->btnAlbumPlant->node().position();
    // With reduced motion the photo flies as briefly as a reward, and does not spin.
    const float seconds = ItemFlights::FlightSeconds(engine());
    Tweens::Move(node, target, seconds).SetDelay(0.1f);
    if (!DisplayPreferences::ReduceMotion(engine())) Tweens::Rotate(node, Vec3{0, 0, 360}, seconds).SetDelay(0.1f);
    // All tweens share one delay and duration, so the copy can be destroyed when the shrinking
    // ends without cutting the move short.
    Tweens::Scale(node, 0.1f, seconds).SetDelay(0.1f).OnComplete(Bind(&node, [&node] { Node::Destroy(&node); }));
}

// Nothing was hidden on this path, so there is no scene to bring back; the button lets the player
// take the photo later.
void PhotoFlowController::OnPlantPhotoCancelled() {
    ShowPlantPhotoButtonIfWanted();
    Action<> done = std::move(done_);
    done_ = {};
    if (done) done();
}

// ---- the dex photo -----------------------------------------------------------------------------------------

void PhotoFlowController::TakeDexPhoto(int plantId, Action<> done) {
    // The camera can picture only the plant now growing, so a request for another one ends with a
    // notice.
    if (plantId != DataManager::Instance().plantData.plantId) {
        if (auto* notice = PopupNoticeController::instance())
            notice->Show("", Term("UI/Your plant is not a") + " " + PlantLabel(plantId), Term("UI/OKAY"), {},
                         notice->sprSad);
        return;
    }
    if (!popupTakeScreenShot || !plantDexDetail) return;
    plantId_ = plantId;
    done_ = std::move(done);
    photoTaken_ = false;
    // The pages leave one after another, first the detail and then the dex, each step waiting for
    // the last one's callback, so framing starts with both out of the way. The flow's fields are
    // set before the chain begins.
    plantDexDetail->HideTemporary(Bind(this, &PhotoFlowController::OnDexDetailHidden));
}

void PhotoFlowController::OnDexDetailHidden() {
    if (plantDex && plantDex->isShown()) plantDex->HideTemporary(Bind(this, &PhotoFlowController::OnDexHidden));
    else OnDexHidden();
}

void PhotoFlowController::OnDexHidden() {
    HideScene(true);
    popupTakeScreenShot->Show(Rect{0, 0, kPlantFrame, kPlantFrame}, "plant" + std::to_string(plantId_), true,
                              PathTo(Bind(this, &PhotoFlowController::OnPlantPhotoTaken)),
                              Bind(this, &PhotoFlowController::OnDexFramingClosed));
}

void PhotoFlowController::OnDexFramingClosed() {
    // The scene stays hidden while the photo page is open; OnDexFlowDone brings it back on either
    // path.
    if (photoTaken_ && photoDetail) {
        photoDetail->ShowPlant(plantId_, false, true);
        photoDetail->onCloseClicked = Bind(this, &PhotoFlowController::OnDexFlowDone);
        return;
    }
    OnDexFlowDone();
}

void PhotoFlowController::OnDexFlowDone() {
    // Undoes the hiding in reverse: scene, dex, then detail page. The dex is refreshed so that it
    // can pick up the new picture, and done_ runs after all of them are back.
    ShowScene(true);
    if (plantDex) {
        plantDex->Show();
        plantDex->Refresh();
    }
    if (plantDexDetail) plantDexDetail->Show();
    Action<> done = std::move(done_);
    done_ = {};
    if (done) done();
}

}  // namespace mossle
