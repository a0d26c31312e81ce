#pragma once
// PopupAlbumRuradDetailController: one photo at full size, of the cat (an album slot) or of a plant (its
// collection entry). It is the preview after every capture and the page a photo opens in the album and
// the dex. From here the photo is saved to the picture folder, shared (the first share of each plant
// photo pays one gold fish) or deleted.
//
// Rules: the picture of the previous photo is cleared and its request withdrawn before the new one is
// asked for, and save and share stay disabled until the new picture has arrived, so they always take
// the photo shown (a share never pays for another plant's photo). Save and share capture the framed
// area (content) of the rendered frame into a PNG in the cache folder and hand it to the desktop's
// gallery; share pays its reward through the reward path once per plant, when the file is handed over.
// Closing runs onCloseClicked either way (then clears it): the back button and the back key close by
// going back (the opener's on-closed action runs); the close button closes without going back. A photo
// just taken can be discarded only through its discard button (armed by the flow with onDiscard),
// which deletes the file and clears the path. Main thread.
//
// Parts, by name under PopupAlbumRuradDetailController: content (imgPhoto, txtPlantName), btnBack,
// btnClose, bottomBar (btnSave, btnShare, btnDelete, btnDiscard), goldFishReward.

#include <optional>
#include <string>

#include "kit/popup_base.h"
#include "platform/render/texture.h"
#include "platform/routine.h"

namespace mossle {

class Button;
class Image;
class Text;

class PopupAlbumRuradDetailController final : public ScenePopup<PopupAlbumRuradDetailController> {
public:
    static PopupAlbumRuradDetailController* Create(Engine& engine);

    Ref<Node> content, bottomBar, goldFishReward;
    Ref<Image> imgPhoto;
    Ref<Text> txtPlantName;
    Ref<Button> btnBack, btnClose, btnSave, btnShare, btnDelete, btnDiscard;
    float minWidth = 600, maxWidth = 1000;
    std::string sprIconNoticePhotoSave = "emoji:🖼️";

    std::optional<int> slotId;   // a cat photo
    std::optional<int> plantId;  // a plant photo
    std::optional<std::string> imageUrl, loadingUrl;
    Action<> onCloseClicked;     // when it closes, either way; then cleared
    Action<> onDiscard;          // armed by a capture: its discard button deletes the new photo

    using PopupBaseController::Show;
    void ShowSlot(int slot, bool showBackButton, bool showSaveButton, Action<> closed = {});
    void ShowPlant(int plant, bool showBackButton, bool showSaveButton, Action<> closed = {});
    void Show(const std::optional<std::string>& url, const std::string& name, bool showBackButton, bool showSaveButton,
              bool showGoldFishReward, Action<> closed);

    void Close() override;  // going back
    void OnCloseWithoutGoBackClicked();
    void OnDeleteClicked();
    void OnDiscardClicked();
    void OnSaveClicked();
    void OnShareClicked();
    bool pictureShown() const { return pictureShown_; }
    void OnDestroy() override;

protected:
    void Build(UiBuilder& ui) override;

private:
    void WithdrawRequest();
    void OnPhoto(const Sprite& picture);
    void RunCloseAction();
    Routine SaveOrShare(bool share);
    std::optional<std::string> CaptureContent(std::string* error);
    void Finish(const std::string& error);

    bool pictureShown_ = false;
    bool busy_ = false;
};

}  // namespace mossle
