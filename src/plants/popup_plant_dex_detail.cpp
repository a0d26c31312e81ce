/*
 * Shows one collected plant with its texts and its photo or picture, and lets the player take,
 * view, share or delete the photo and read a note. Both popups keep only a plant id and look up
 * content and collection entry when they need them. In the detail, Show stores the id and Refresh
 * fills the parts, asking the image loader for a photo if the entry has one. OnPhoto then finishes
 * the display, so sharing stays off until a valid picture has come. Deleting a photo goes back
 * through Refresh and tells the owner through onChanged.
 */
#include "plants/popup_plant_dex_detail.h"

#include "kit/image_loader.h"
#include "kit/rarity_badge.h"
#include "plants/plant_state.h"
#include "platform/node.h"
#include "platform/services/desktop_gallery.h"
#include "platform/services/link_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/constants.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kDetailSize{980, 1640};
constexpr Vec2 kPhotoSize{620, 620};
constexpr Vec2 kNoteSize{940, 1100};
constexpr Color kPhotoFrame{0.93f, 0.89f, 0.82f, 1};

// Null when there is no content or it does not know the id; callers must check.
const PlantInfo* InfoOf(int id) {
    auto* content = GameInformation::Instance();
    return content ? content->plantInfos.Find(id) : nullptr;
}
}  // namespace

// ---- the note ----------------------------------------------------------------------------------------------

PopupPlantDexNoteController* PopupPlantDexNoteController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupPlantDexNoteController");
}

void PopupPlantDexNoteController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kNoteSize, "txtName", &txtName);
    BuildCloseButton(card);
    // The note is one big button: a tap on it opens the link to read more.
    auto area = card.Button("btnNote", Bind(this, &PopupPlantDexNoteController::OnNoteClicked), "", {820, 860},
                            ButtonLook(ui_look::kCream))
                    .At({0, -40});
    auto note = card.In(area).Text("txtNote", "", 50, ui_look::kInk, TextAnchor::UpperLeft).Stretch(40, 40, 40, 40);
    // The text fills most of the button and would otherwise catch the taps meant for it.
    note->raycastTarget = false;
    txtNote = &note->ShrinkToFit(26);
}

void PopupPlantDexNoteController::Show(int id) {
    // Kept for OnNoteClicked, which looks up the plant's source again when the note is tapped.
    plantId = id;
    Open();
    const PlantInfo* info = InfoOf(id);
    if (!info) return;
    if (txtName) txtName->text = info->plantName() + " " + Term("UI/note");
    if (txtNote) {
        txtNote->text = info->note();
        // The coloured addition tells the player that there is more to read, so it is left out for
        // a plant without a source.
        if (info->source) txtNote->text += "<size=60><color=blue> + " + Term("UI/info") + "</color></size>";
    }
}

// Gives the source back only if it is a web address that LinkOpener also allows; anything else
// gives none, and the tap does nothing. Calling rfind from position 0 tests the beginning of the
// text, so an address further inside does not count. The test is case-sensitive.
std::optional<std::string> PopupPlantDexNoteController::LinkOf(const std::optional<std::string>& source) {
    if (!source) return std::nullopt;
    const std::string& url = *source;
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || !LinkOpener::IsAllowedUrl(url)) return std::nullopt;
    return url;
}

void PopupPlantDexNoteController::OnNoteClicked() {
    const PlantInfo* info = InfoOf(plantId);
    if (!info) return;
    std::optional<std::string> link = LinkOf(info->source);
    if (!link) return;
    if (auto* opener = engine().TryGet<LinkOpener>()) opener->OpenURL(*link);
}

// ---- the detail --------------------------------------------------------------------------------------------

PopupPlantDexDetailController* PopupPlantDexDetailController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupPlantDexDetailController");
}

void PopupPlantDexDetailController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kDetailSize, "txtName", &txtName);
    BuildCloseButton(card);
    btnBack = card.Button("btnBack", Bind(this, &PopupPlantDexDetailController::OnCloseClicked), "", {120, 120},
                          ButtonLook(ui_look::kLeaf, "emoji:⬅️"))
                  .Anchor({0, 1})
                  .At({30, -30});
    auto rarity = card.Text("txtRarity", "", 56).Anchor({0.5f, 1}).At({0, -140}).Size({400, 80});
    auto& badge = RarityBadge::Build(card, "rarityBadge", 84);
    badge.node().SetAnchors({0.5f, 1}, {0.5f, 1});
    badge.node().SetAnchoredPosition({-250, -180});  // level with the name, whose top is at -140
    rarityBadge = &badge;
    rarity->fontStyle = FontStyle::Bold;
    txtRarity = &rarity->ShrinkToFit(30);

    // The frame is 30 larger than the photo each way, 650 by 650, which leaves a border of 15 on
    // every side.
    auto frame = card.Panel("photoFrame", kPhotoFrame, kPhotoSize + Vec2{30, 30}, 28, false).At({0, 250});
    UiBuilder inFrame = card.In(frame);
    imgPlant = inFrame.Image("imgPlant", "emoji:🌱", {380, 380});
    // Shares the frame with imgPlant. Refresh shows one of the two, and OnPhoto switches back to
    // imgPlant if the photo turns out to be unusable.
    auto photo = inFrame.Image("imgPhotoTaked", "", kPhotoSize);
    photo->preserveAspect = true;
    imgPhotoTaked = photo;
    btnTakePhoto = inFrame.Button("btnTakePhoto", Bind(this, &PopupPlantDexDetailController::OnTakePhotoClicked),
                                  ui.Term("UI/Take Photo"), {480, 120}, ButtonLook(ui_look::kLeaf, "emoji:📸"))
                       .Anchor({0.5f, 0})
                       .At({0, 24});
    if (Text* label = LabelOf(*btnTakePhoto)) {
            KeepOnOneLine(label, 120);
            BestFit(*label, 20);
        }
    btnShowPhoto = inFrame.Button("btnShowPhoto", Bind(this, &PopupPlantDexDetailController::OnShowPhotoClicked), "",
                                  {110, 110}, ButtonLook(ui_look::kCream, "emoji:🔍"))
                       .Anchor({1, 0})
                       .At({-20, 20});

    txtCat = &card.Text("txtCat", "", 46).At({0, -180}).Size({860, 110})->ShrinkToFit(26);
    txtCatVisitInfo = &card.Text("txtCatVisitInfo", "", 42, Color{0.45f, 0.4f, 0.38f, 1}).At({0, -300}).Size({860, 110})
                           ->ShrinkToFit(24);
    auto harvest = card.Text("txtHarvest", "", 48).At({0, -410}).Size({860, 80});
    harvest->fontStyle = FontStyle::Bold;
    txtHarvest = &harvest->ShrinkToFit(26);

    struct Row {
        const char* name;
        const char* term;
        const char* icon;
        Color color;
        void (PopupPlantDexDetailController::*click)();
        // Points to the member that keeps the button, so that one loop can build the buttons and
        // still fill btnNote, btnShare and btnDeletePhoto.
        Ref<Button>* field;
    };
    const Row rows[] = {
        {"btnNote", "UI/note", "emoji:📖", ui_look::kLeaf, &PopupPlantDexDetailController::OnNoteClicked, &btnNote},
        {"btnShare", "UI/share", "emoji:📤", Color{0.45f, 0.66f, 0.86f, 1}, &PopupPlantDexDetailController::OnShareClicked,
         &btnShare},
        {"btnDeletePhoto", "UI/delete", "emoji:🗑️", ui_look::kRose, &PopupPlantDexDetailController::OnDeletePhotoClicked,
         &btnDeletePhoto},
    };
    // The buttons stand at -305, 0 and 305. Each is 295 wide, so 10 stays free between neighbours.
    // A further row would need a new start and step.
    float x = -305;
    for (const Row& row : rows) {
        auto button = card.Button(row.name, Bind(this, row.click), ui.Term(row.term), {295, 120}, ButtonLook(row.color, row.icon))
                          .Anchor({0.5f, 0})
                          .At({x, 60});
        if (Text* label = LabelOf(*button)) {
            KeepOnOneLine(label, 120);
            BestFit(*label, 20);
        }
        *row.field = button;
        x += 305;
    }
    plantNoteController = PopupPlantDexNoteController::Create(engine());
}

// Searches the collection on each call and keeps no pointer, since an entry's address can change
// when the vector grows. Null means the plant is not collected. The entry can be written through
// although the method is const.
PlantCollectedData* PopupPlantDexDetailController::data() const {
    for (PlantCollectedData& entry : DataManager::Instance().plantData.plantCollectedDatas)
        if (entry.id == plantId) return &entry;
    return nullptr;
}

void PopupPlantDexDetailController::Show(int id, bool showButtonBack) {
    // Both fields are set before Refresh, which reads them to choose the plant and to show or hide
    // the back button.
    plantId = id;
    showBack_ = showButtonBack;
    Open();
    Refresh();
}

void PopupPlantDexDetailController::WithdrawRequest() {
    if (!loadingUrl) return;
    // The loader knows the request by its URL and by this object, the same pair that was given to
    // LoadImage. A missing loader is accepted, because OnDestroy comes here as well.
    if (auto* loader = engine().TryGet<ImageLoader>()) loader->DeleteCallBack(loadingUrl, this);
    loadingUrl.reset();
}

void PopupPlantDexDetailController::OnDestroy() {
    // Withdrawn before the base class takes the popup down, so that no photo is delivered to an
    // object that is gone.
    WithdrawRequest();
    ScenePopup<PopupPlantDexDetailController>::OnDestroy();
}

void PopupPlantDexDetailController::Refresh() {
    if (btnBack) btnBack->node().SetActive(showBack_);
    // Done before the check below can return, so that a photo still on its way for the previous
    // plant cannot appear under this one.
    WithdrawRequest();
    const PlantInfo* info = InfoOf(plantId);
    const PlantCollectedData* entry = data();
    if (!info || !entry) return;
    const int rarity = static_cast<int>(info->rarity);
    if (txtName) txtName->text = info->plantName();
    if (txtRarity) {
        auto* content = GameInformation::Instance();
        txtRarity->text = content ? content->RarityLabel(info->rarity) : "";
        // The colour table is read only for rarities 0 to 3; another value keeps the colour set
        // before.
        if (rarity >= 0 && rarity < 4) txtRarity->color = Constants::rarityColors[rarity];
    }
    if (rarityBadge) rarityBadge->Show(info->rarity);
    if (txtCat) txtCat->text = Term("Plant/" + info->cat);
    if (txtCatVisitInfo) txtCatVisitInfo->text = Term("Plant/" + info->catVisitInfor);
    if (txtHarvest) txtHarvest->text = Term("UI/Harvest") + ": " + std::to_string(entry->harvest);
    if (imgPlant) imgPlant->SetSprite(info->icon1);

    const bool hasPhoto = entry->imageUrl.has_value();
    if (imgPhotoTaked) {
        // Removes the previous plant's photo at once. The frame stays empty until OnPhoto brings
        // the new one.
        imgPhotoTaked->SetSprite(Sprite{});
        imgPhotoTaked->node().SetActive(hasPhoto);
    }
    if (imgPlant) imgPlant->node().SetActive(!hasPhoto);
    // The photo actions are supplied from outside. A button whose action is not alive is hidden,
    // so the player is not offered something that cannot happen.
    if (btnTakePhoto) btnTakePhoto->node().SetActive(!hasPhoto && takePhoto.IsAlive());
    if (btnShowPhoto) btnShowPhoto->node().SetActive(hasPhoto && showPhoto.IsAlive());
    if (btnShare) btnShare->interactable = false;  // until the picture has arrived
    // Depends on the entry and not on a loaded picture, so a photo that cannot be shown can still
    // be deleted.
    if (btnDeletePhoto) btnDeletePhoto->interactable = hasPhoto;
    if (hasPhoto) {
        // Noted before the request, so that an answer arriving at once is cleared by OnPhoto and
        // does not leave a finished request marked as pending.
        loadingUrl = entry->imageUrl;
        ImageLoader::Of(engine()).LoadImage(entry->imageUrl, Bind(this, &PopupPlantDexDetailController::OnPhoto), this);
    }
}

void PopupPlantDexDetailController::OnPhoto(const Sprite& picture) {
    loadingUrl.reset();
    // The entry keeps its imageUrl here, so the next Refresh tries the photo again. Sharing stays
    // off, as Refresh left it.
    if (!picture.valid()) {
        // A photo that cannot be shown reads as none: the plant's own picture instead.
        if (imgPhotoTaked) imgPhotoTaked->node().SetActive(false);
        if (imgPlant) imgPlant->node().SetActive(true);
        return;
    }
    if (imgPhotoTaked) imgPhotoTaked->SetSprite(picture);
    if (btnShare) btnShare->interactable = true;
}

void PopupPlantDexDetailController::OnTakePhotoClicked() {
    // The outside action gets the plant's id and reports back through OnPhotoTaken.
    if (takePhoto) takePhoto(plantId, Bind(this, &PopupPlantDexDetailController::OnPhotoTaken));
}

void PopupPlantDexDetailController::OnDeletePhotoClicked() {
    PlantCollectedData* entry = data();
    if (!entry) return;
    // The stored image is deleted first, because the URL that names it is cleared on the next
    // line.
    if (entry->imageUrl) ImageLoader::Of(engine()).DeleteImage(entry->imageUrl);
    entry->imageUrl.reset();
    // Shows the plant's own picture again and, if takePhoto is alive, the button for a new photo.
    // onChanged comes last, when the entry has already changed, so the book redraws its cell
    // without the photo.
    Refresh();
    if (onChanged) onChanged();
}

void PopupPlantDexDetailController::OnShareClicked() {
    PlantCollectedData* entry = data();
    if (!entry || !entry->imageUrl) return;
    // The gallery needs a file, so the stored URL is turned into a path. If the loader gives none,
    // or there is no gallery, nothing is shared.
    std::optional<std::string> file = ImageLoader::Of(engine()).ConfinedPath(*entry->imageUrl);
    auto* gallery = engine().TryGet<DesktopGallery>();
    if (!file || !gallery) return;
    std::string error;
    // An empty result means that sharing failed; the reason goes to the log and the popup stays as
    // it is. The shared file is named after the plant, plant12.jpg for id 12.
    if (gallery->Share(*file, "Mossle", "plant" + std::to_string(plantId) + ".jpg", Term("UI/My new Plant!"), &error)
            .empty())
        engine().log().Error("The photo could not be shared: " + error);
}

void PopupPlantDexDetailController::OnNoteClicked() {
    // The note opens for the same id and looks up its own texts, so nothing else has to be passed
    // on.
    if (plantNoteController) plantNoteController->Show(plantId);
}

}  // namespace mossle
