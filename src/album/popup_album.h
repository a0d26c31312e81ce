#pragma once
// PopupAlbumController: the album's menu, leading to its sections: the bees ever owned, the plants (the
// dex's two books), the pots and the cat photos. PopupAlbumRuradController: the cat photo section, pages of the album's 90 slots; a
// photo opens at full size (PopupAlbumRuradDetailController) with its save, share and delete.
//
// Rules: a section button shows only when its section exists (the popup opener has it); the menu steps
// aside and comes back when the section is closed by going back. The cat section's cells each ask the
// photo store for their own photo and withdraw the request when they show another slot; pages turn by
// the arrows and sideways swipes and wrap at both ends. Coming back from a photo the page is redrawn (a
// deleted photo leaves its slot empty). Main thread.
//
// Parts, by name: PopupAlbumController (txtTitle, btnAlbumBee, btnAlbumPlant, btnAlbumPot, btnAlbumRurad, btnClose);
// PopupAlbumRuradController (txtTitle, cell0..cell8 with hasPhotoContainer (imgIcon) and
// dontHavePhotoContainer, txtPage, btnLeft, btnRight, btnClose).

#include <optional>
#include <string>
#include <vector>

#include "kit/popup_base.h"
#include "kit/popup_opener.h"
#include "platform/render/texture.h"

namespace mossle {

class Button;
class Image;
class PopupAlbumRuradDetailController;
class SwipeDetection;
class Text;

class PopupAlbumRuradCellController final : public Behaviour {
public:
    Ref<Node> hasPhotoContainer, dontHavePhotoContainer;
    Ref<Image> imgIcon;
    std::optional<std::string> loadingUrl;
    int slotId = -1;

    void SetData(int slot);
    void OnDestroy() override { WithdrawRequest(); }

private:
    void WithdrawRequest();
    void OnPhoto(const Sprite& picture);
};

class PopupAlbumRuradController final : public ScenePopup<PopupAlbumRuradController> {
public:
    PopupAlbumRuradController() { BuildOnFirstShow(); }
    static PopupAlbumRuradController* Create(Engine& engine);

    Ref<PopupAlbumRuradDetailController> detailController;
    Ref<SwipeDetection> swipeDetection;
    Ref<Text> txtPage;
    std::vector<Ref<PopupAlbumRuradCellController>> cellControllers;
    int page = 0;

    void Refresh();
    void OnLeftClicked();
    void OnRightClicked();
    void OnCellClicked(int index);
    int pageCount() const;

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void OpenPhoto();
    void OnPhotoClosed();
    int slotCount() const;
    Ref<Text> txtTitle_;
    int opening_ = -1;
};

class PopupAlbumController final : public ScenePopup<PopupAlbumController> {
public:
    static PopupAlbumController* Create(Engine& engine);

    void OnBeeClicked() { OpenSection(PopupKind::Bee); }
    void OnPlantClicked() { OpenSection(PopupKind::AlbumPlant); }
    void OnPotClicked() { OpenSection(PopupKind::AlbumPot); }
    void OnRuradClicked() { OpenSection(PopupKind::Rurad); }

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void OpenSection(PopupKind kind);
    void ShowSection();
    void OnSectionClosed() { Show(); }
    Ref<Text> txtTitle_;
    Ref<Button> btnAlbumBee_, btnAlbumPlant_, btnAlbumPot_, btnAlbumRurad_;
    PopupKind section_ = PopupKind::Rurad;
};

}  // namespace mossle
