/*
 * Shows one photo at full size, taken from an album slot or a collected plant, and lets the player
 * save, share, delete or discard it. ShowSlot and ShowPlant record which of the two it is and meet
 * in Show, which resets the page and requests the picture; OnPhoto then unlocks save and share.
 * Those two run as a routine that captures the paper from the screen, writes it to a file and
 * passes it to the gallery. While it runs, busy_ turns away closing, deleting and a second
 * capture.
 */
#include "album/popup_album_rurad_detail.h"

#include <algorithm>

#include "album/photo_storage_state.h"
#include "kit/block_interaction_mask.h"
#include "kit/image_loader.h"
#include "kit/popup_notice.h"
#include "kit/rewards.h"
#include "plants/plant_state.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render/render_system.h"
#include "platform/services/clocks.h"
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
constexpr Vec2 kContentSize{1040, 1400};
constexpr Color kPaper{1, 0.99f, 0.96f, 1};

// The pointer leads into the saved list, so use it at once and look it up again later rather than
// keeping it.
RuradPhotoSlot* SlotOf(int id) {
    for (RuradPhotoSlot& slot : DataManager::Instance().ruradPhotoStorage.photoSlots)
        if (slot.id == id) return &slot;
    return nullptr;
}

PlantCollectedData* EntryOf(int id) {
    for (PlantCollectedData& entry : DataManager::Instance().plantData.plantCollectedDatas)
        if (entry.id == id) return &entry;
    return nullptr;
}
}  // namespace

PopupAlbumRuradDetailController* PopupAlbumRuradDetailController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupAlbumRuradDetailController");
}

void PopupAlbumRuradDetailController::Build(UiBuilder& ui) {
    auto paper = ui.Panel("content", kPaper, kContentSize, 24).At({0, 120});
    content = &paper.node();
    UiBuilder in = ui.In(paper);
    // A square of the smallest width until OnPhoto knows the picture's real proportions.
    auto photo = in.Image("imgPhoto", "", {minWidth, minWidth});
    photo->preserveAspect = true;
    photo.At({0, 60});
    imgPhoto = photo;
    auto name = in.Text("txtPlantName", "", 60).Anchor({0.5f, 0}).At({0, 40}).Size({900, 100});
    name->fontStyle = FontStyle::Bold;
    txtPlantName = &name->ShrinkToFit(30);

    btnBack = ui.Button("btnBack", Bind(this, &PopupAlbumRuradDetailController::OnCloseClicked), "", {130, 130},
                        ButtonLook(ui_look::kLeaf, "emoji:⬅️"))
                  .Anchor({0, 1})
                  .At({40, -60});
    btnClose = ui.Button("btnClose", Bind(this, &PopupAlbumRuradDetailController::OnCloseWithoutGoBackClicked), "",
                         {130, 130}, ButtonLook(ui_look::kRose, "emoji:✖️"))
                   .Anchor({1, 1})
                   .At({-40, -60});
    auto bar = ui.Group("bottomBar", {1100, 170}).Anchor({0.5f, 0}).At({0, 60});
    bottomBar = &bar.node();
    UiBuilder row = ui.In(bar);
    // Save and delete share the place at x -360, because Show turns on one of them and hides the
    // other.
    const struct {
        const char* name;
        const char* term;
        const char* icon;
        Color color;
        void (PopupAlbumRuradDetailController::*click)();
        Ref<Button>* field;
        float x;
    } buttons[] = {  // save or delete, share, and the discard of a photo just taken
        {"btnSave", "UI/save", "emoji:💾", ui_look::kLeaf, &PopupAlbumRuradDetailController::OnSaveClicked, &btnSave, -360},
        {"btnDelete", "UI/delete", "emoji:🗑️", ui_look::kRose, &PopupAlbumRuradDetailController::OnDeleteClicked,
         &btnDelete, -360},
        {"btnShare", "UI/share", "emoji:📤", Color{0.45f, 0.66f, 0.86f, 1}, &PopupAlbumRuradDetailController::OnShareClicked,
         &btnShare, 0},
        {"btnDiscard", "UI/discard", "emoji:🗑️", ui_look::kRose, &PopupAlbumRuradDetailController::OnDiscardClicked,
         &btnDiscard, 360},
    };
    for (const auto& b : buttons) {
        auto button = row.Button(b.name, Bind(this, b.click), ui.Term(b.term), {320, 140}, ButtonLook(b.color, b.icon))
                          .At({b.x, 0});
        if (Text* label = LabelOf(*button)) {
            KeepOnOneLine(label, 140);
            BestFit(*label, 20);
        }
        *b.field = button;
    }
    // Hangs on the share button, so it must come after the loop that fills btnShare.
    auto badge = row.In(btnShare->node()).Image("goldFishReward", "shape:circle,d=64,c=#FFF3B0", {100, 100}).Anchor({1, 1}).At({20, 20});
    row.In(badge).Image("imgGoldFish", "emoji:🐠", {64, 64});
    row.In(badge).Text("txtReward", "+1", 34).Anchor({0.5f, 0}).At({0, -24}).Size({100, 40});
    // Lets a tap on the badge through to the share button beneath.
    badge->raycastTarget = false;
    goldFishReward = &badge.node();
}

// Clears plantId so that delete and the sharing reward can't act on a plant shown earlier. An
// unknown or empty slot opens the page without a picture, and the title is the cat's name.
void PopupAlbumRuradDetailController::ShowSlot(int slot, bool showBackButton, bool showSaveButton, Action<> closed) {
    RuradPhotoSlot* data = SlotOf(slot);
    slotId = slot;
    plantId.reset();
    Show(data ? data->imageUrl : std::nullopt, DataManager::Instance().catName, showBackButton, showSaveButton, false,
         std::move(closed));
}

// The counterpart of ShowSlot: clears slotId, and offers the goldfish as long as this plant's
// entry hasn't had its sharing reward.
void PopupAlbumRuradDetailController::ShowPlant(int plant, bool showBackButton, bool showSaveButton, Action<> closed) {
    PlantCollectedData* entry = EntryOf(plant);
    const PlantInfo* info = entry ? entry->info() : nullptr;
    plantId = plant;
    slotId.reset();
    Show(entry ? entry->imageUrl : std::nullopt, info ? info->plantName() : "", showBackButton, showSaveButton,
         entry && !entry->didReceiveRewardForSharing, std::move(closed));
}

void PopupAlbumRuradDetailController::Show(const std::optional<std::string>& url, const std::string& name,
                                           bool showBackButton, bool showSaveButton, bool showGoldFishReward,
                                           Action<> closed) {
    Open(std::move(closed));
    busy_ = false;
    imageUrl = url;
    if (goldFishReward) goldFishReward->SetActive(showGoldFishReward);
    if (btnBack) btnBack->node().SetActive(showBackButton);
    if (txtPlantName) txtPlantName->text = name;
    if (btnSave) btnSave->node().SetActive(showSaveButton);
    if (btnDelete) btnDelete->node().SetActive(!showSaveButton);
    // onDiscard has to be set before the page is shown, as its presence decides here whether the
    // button appears. Closing clears it, so it must be set again for the next photo.
    if (btnDiscard) btnDiscard->node().SetActive(!onDiscard.empty());
    if (bottomBar) bottomBar->SetActive(true);
    // The old picture goes first; save and share wait for the new one.
    WithdrawRequest();
    // Save and share check this flag as well as their buttons' state, so neither can run on a page
    // with no picture.
    pictureShown_ = false;
    if (imgPhoto) imgPhoto->SetSprite(Sprite{});
    for (Button* button : {btnSave.get(), btnShare.get()})
        if (button) button->interactable = false;
    // Without a photo the page stays open with save and share disabled.
    if (!url) return;
    // Set before the call, so that an answer given at once can clear it in OnPhoto.
    loadingUrl = url;
    ImageLoader::Of(engine()).LoadImage(url, Bind(this, &PopupAlbumRuradDetailController::OnPhoto), this);
}

// If the picture can't be used, the page stays blank and save and share stay disabled.
void PopupAlbumRuradDetailController::OnPhoto(const Sprite& picture) {
    loadingUrl.reset();
    if (!picture.valid() || !imgPhoto) return;
    imgPhoto->SetSprite(picture);
    // Sized by its pixels, within the widths the page has room for, in its own proportions.
    const float w = picture.pixelRect.w, h = picture.pixelRect.h;
    float width = std::clamp(w, minWidth, maxWidth);
    // The height follows from the limited width: a photo of 400 by 300 pixels shown 800 wide
    // becomes 800 * 300 / 400 = 600 high.
    imgPhoto->node().SetSizeDelta({width, width * h / w});
    pictureShown_ = true;
    for (Button* button : {btnSave.get(), btnShare.get()})
        if (button) button->interactable = true;
}

void PopupAlbumRuradDetailController::WithdrawRequest() {
    if (!loadingUrl) return;
    if (auto* loader = engine().TryGet<ImageLoader>()) loader->DeleteCallBack(loadingUrl, this);
    loadingUrl.reset();
}

void PopupAlbumRuradDetailController::OnDestroy() {
    // Withdrawn before the base class tears down, so the loader isn't left with a callback into a
    // destroyed popup.
    WithdrawRequest();
    ScenePopup<PopupAlbumRuradDetailController>::OnDestroy();
}

// ---- closing -----------------------------------------------------------------------------------------------

void PopupAlbumRuradDetailController::RunCloseAction() {
    // The action is moved out and the members are cleared before it runs, so it can't run twice if
    // it leads back into closing. The picture request is dropped too, since its answer would come
    // to a closed page.
    Action<> action = std::move(onCloseClicked);
    onCloseClicked = {};
    onDiscard = {};
    WithdrawRequest();
    if (action) action();
}

void PopupAlbumRuradDetailController::Close() {
    // Turns away a close during a capture, and a second tap while the page is already on its way
    // out.
    if (busy_ || isHiding()) return;
    RunCloseAction();
    PopupBaseController::Close();
}

// Closes like Close, but empties onClosed before the base class can call it, so the popup that
// opened this one is not brought back.
void PopupAlbumRuradDetailController::OnCloseWithoutGoBackClicked() {
    if (busy_ || isHiding()) return;
    RunCloseAction();
    onClosed = {};
    PopupBaseController::Close();
}

// Deletes the file while its path is still known, then clears the path. The slot or plant entry
// itself stays in its list, merely without a photo. Close then goes back, which lets the album
// page redraw the emptied slot.
void PopupAlbumRuradDetailController::OnDeleteClicked() {
    if (busy_ || !isShown()) return;
    if (slotId) {
        if (RuradPhotoSlot* slot = SlotOf(*slotId)) {
            ImageLoader::Of(engine()).DeleteImage(slot->imageUrl);
            slot->imageUrl.reset();
        }
    } else if (plantId) {
        if (PlantCollectedData* entry = EntryOf(*plantId)) {
            ImageLoader::Of(engine()).DeleteImage(entry->imageUrl);
            entry->imageUrl.reset();
        }
    }
    Close();
}

void PopupAlbumRuradDetailController::OnDiscardClicked() {
    if (busy_ || !isShown()) return;
    // Taken out before closing, because RunCloseAction clears onDiscard and the action would be
    // lost. Clearing it first also keeps it from running twice.
    Action<> discard = std::move(onDiscard);
    onDiscard = {};
    if (discard) discard();
    OnCloseWithoutGoBackClicked();
}

// ---- the picture folder ------------------------------------------------------------------------------------

void PopupAlbumRuradDetailController::OnSaveClicked() {
    // The checks come before the routine starts; busy_ is then set inside it and refuses further
    // taps until it ends.
    if (busy_ || !pictureShown_ || !isShown()) return;
    StartRoutine(SaveOrShare(false), "save");
}

void PopupAlbumRuradDetailController::OnShareClicked() {
    if (busy_ || !pictureShown_ || !isShown()) return;
    StartRoutine(SaveOrShare(true), "share");
}

// Turns the paper, as it stands on the screen, into a PNG file and returns its path. On failure it
// returns nothing and leaves the reason in error. SaveOrShare hides the button bar beforehand, so
// call it from there.
std::optional<std::string> PopupAlbumRuradDetailController::CaptureContent(std::string* error) {
    auto* render = engine().TryGet<RenderSystem>();
    auto* camera = engine().TryGet<Camera>();
    auto* codec = engine().TryGet<ImageCodec>();
    auto& files = engine().Get<FileSystem>();
    if (!render || !camera || !codec || !content) {
        *error = "no picture of the screen";
        return std::nullopt;
    }
    Vec2 corners[4];
    content->WorldCorners(corners);
    // Two opposite corners are enough for the rectangle: screen points (100, 200) and (900, 1300)
    // give a region 800 wide and 1100 high.
    Vec2 lo = camera->WorldToScreenPoint(corners[0]), hi = camera->WorldToScreenPoint(corners[2]);
    Texture picture = render->CaptureRegion(Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    if (picture.width <= 0 || picture.height <= 0) {
        *error = "the photo is off the screen";
        return std::nullopt;
    }
    std::optional<std::string> bytes = codec->Encode(picture, ImageFormat::Png, 90, error);
    if (!bytes) return std::nullopt;
    // The name is fixed, so each capture replaces the one before; the gallery must be given the
    // file before another capture begins.
    const std::string path = files.TemporaryCachePath() + "/shared img.png";
    if (!files.WriteAll(path, *bytes, error)) return std::nullopt;
    return path;
}

// Runs the capture in order: hide the bar, block input, wait, unblock, capture, hand over. Every
// way out passes through Finish, which brings the bar back.
Routine PopupAlbumRuradDetailController::SaveOrShare(bool share) {
    busy_ = true;
    if (bottomBar) bottomBar->SetActive(false);
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Show();
    // Gives the screen a moment to be drawn without the bar before the capture.
    co_await WaitRealSeconds(0.01);
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
    std::string error;
    std::optional<std::string> file = CaptureContent(&error);
    auto* gallery = engine().TryGet<DesktopGallery>();
    // A missing file has already set its own reason in CaptureContent, so this one is for a good
    // file with nowhere to go.
    if (file && !gallery) error = "no picture folder";
    std::string saved;
    if (file && gallery) {
        // Named after the moment, as the gallery's own copies are.
        int64_t ticks = 0;
        if (auto* clock = engine().TryGet<DeviceClock>()) ticks = clock->Now().Ticks();
        // Setting the top bit makes the signed number negative: 5 ticks become
        // -9223372036854775803. Without a clock the ticks are 0, and the name is then the same
        // each time.
        const std::string name = "Mossle " + std::to_string(static_cast<int64_t>(static_cast<uint64_t>(ticks) | (uint64_t{1} << 63)));
        saved = share ? gallery->Share(*file, "Mossle", name, "Mossle", &error) : gallery->SaveImage(*file, "Mossle", name, &error);
    }
    busy_ = false;
    // An empty result stands for failure at any step: no file, no gallery, or a gallery that
    // refused.
    if (saved.empty()) {
        Finish(error);
        co_return;
    }
    if (share) {
        // Looked up after the wait, not before, since the list could have changed in between. An
        // album slot has no plant entry and so earns no reward.
        PlantCollectedData* entry = plantId ? EntryOf(*plantId) : nullptr;
        if (goldFishReward && goldFishReward->activeSelf() && entry && !entry->didReceiveRewardForSharing) {
            // The mark is set before the goldfish is given, so a plant earns it once however often
            // its photo is shared.
            entry->didReceiveRewardForSharing = true;
            goldFishReward->SetActive(false);
            Rewards::Give(ItemType::GoldFish, 1, RewardFrom{goldFishReward->position(), "a shared photo"});
        }
    } else if (auto* notice = PopupNoticeController::instance()) {
        notice->Show("", Term("UI/Photo is saved"), Term("UI/OKAY"), {}, sprIconNoticePhotoSave);
    }
    Finish({});
}

// Restores the bar after success and failure alike; an empty error means there is nothing to
// report. Otherwise the reason goes to the log and to a notice.
void PopupAlbumRuradDetailController::Finish(const std::string& error) {
    if (bottomBar) bottomBar->SetActive(true);
    if (error.empty()) return;
    engine().log().Error("Can't take screenshot: " + error);
    if (auto* notice = PopupNoticeController::instance()) notice->Show("", "Can't take screenshot: " + error, Term("UI/OKAY"));
}

}  // namespace mossle
