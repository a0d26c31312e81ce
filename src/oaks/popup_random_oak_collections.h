#pragma once
// The random oak's collections: every bee kind, pot kind and hat, skin and tail kind of the content,
// those the player has obtained marked, each obtained one opening a detail view. Opened by the random
// oak's collection button for its tab.
//
// Rules: cells are made once per kind and kept between showings (the accessory collection rebuilds its
// cells for the tab at every refresh); each refresh reads the kinds ever obtained (beeCollected and the
// collected lists of the fashion families), so a kind sold away stays obtained. A kind not obtained is
// greyed (a bee's is hidden behind a question mark) and its tap does nothing. The accessory collection
// starts on hats and keeps its tab while closed. Every collection and detail closes with its close
// button or the back key. Made with the random oak, hidden, on the Popups layer. Main thread.
//
// Parts: PopupRandomOakBeeCollectionController/cellContainer/cell0.. (imgBee, notUnlocked);
// PopupRandomOakPotCollectionController/cellContainer/cell0.. (imgPot, imgRarity);
// PopupRandomOakAccessoryCollectionController (tabHat, tabSkin, tabTail)/cellContainer/cell0..
// (imgHat, imgSkin, imgTail); the details PopupRandomOakBeeCollectionDetailController (txtName, imgIcon,
// imgIcon2), PopupRandomOakPotCollectionDetailController (txtName, imgPot) and
// PopupRandomOakAccessoryCollectionDetailController (txtName, imgHat, imgSkin, imgTail).

#include <vector>

#include "kit/popup_base.h"
#include "records/shared_records.h"

namespace mossle {

class Image;
class Text;
class Button;

// ---- details --------------------------------------------------------------------------------------

class PopupRandomOakBeeCollectionDetailController final : public ScenePopup<PopupRandomOakBeeCollectionDetailController> {
public:
    static PopupRandomOakBeeCollectionDetailController* Create(Engine& engine);
    Ref<Text> txtName;
    Ref<Image> imgIcon, imgIcon2;
    int beeInfo = -1;
    void Show(int beeKind);

protected:
    void Build(UiBuilder& ui) override;
};

class PopupRandomOakPotCollectionDetailController final : public ScenePopup<PopupRandomOakPotCollectionDetailController> {
public:
    static PopupRandomOakPotCollectionDetailController* Create(Engine& engine);
    Ref<Text> txtName;
    Ref<Image> imgPot;
    int fashionPotInfo = -1;
    void Show(int potKind);

protected:
    void Build(UiBuilder& ui) override;
};

class PopupRandomOakAccessoryCollectionDetailController final
    : public ScenePopup<PopupRandomOakAccessoryCollectionDetailController> {
public:
    static PopupRandomOakAccessoryCollectionDetailController* Create(Engine& engine);
    Ref<Text> txtName;
    Ref<Image> imgHat, imgSkin, imgTail;
    FashionTabType currentType = FashionTabType::Hat;
    int kind = -1;
    void Show(FashionTabType type, int kindId);

protected:
    void Build(UiBuilder& ui) override;
};

// ---- collections ----------------------------------------------------------------------------------

class PopupRandomOakBeeCollectionController final : public ScenePopup<PopupRandomOakBeeCollectionController> {
public:
    PopupRandomOakBeeCollectionController() { BuildOnFirstShow(); }
    static PopupRandomOakBeeCollectionController* Create(Engine& engine);
    Ref<Node> cellContainer;
    std::vector<Ref<Button>> cellControllers;
    void Refresh();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    void OnCellClicked(size_t index);
};

class PopupRandomOakPotCollectionController final : public ScenePopup<PopupRandomOakPotCollectionController> {
public:
    PopupRandomOakPotCollectionController() { BuildOnFirstShow(); }
    static PopupRandomOakPotCollectionController* Create(Engine& engine);
    Ref<Node> cellContainer;
    std::vector<Ref<Button>> cellControllers;
    void Refresh();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    void OnCellClicked(size_t index);
};

class PopupRandomOakAccessoryCollectionController final : public ScenePopup<PopupRandomOakAccessoryCollectionController> {
public:
    PopupRandomOakAccessoryCollectionController() { BuildOnFirstShow(); }
    static PopupRandomOakAccessoryCollectionController* Create(Engine& engine);
    Ref<Node> cellContainer;
    FashionTabType currentTab = FashionTabType::Hat;
    std::vector<Ref<Button>> cellControllers;
    std::vector<Ref<Button>> tabs;  // hat, skin, tail
    void Refresh();
    void OnTabClicked(FashionTabType tab);

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    void OnCellClicked(int kindId);
};

}  // namespace mossle
