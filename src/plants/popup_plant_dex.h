#pragma once
// PopupPlantDexController: the plant dex, one book per water pot. Each page is a grid of cells, one per
// final form of that pot in content order: a form never reached shows locked, a reached one its photo
// (or its picture when it has none), with a pin of its rarity and a badge while it is new. A reached
// form's cell opens its detail (PopupPlantDexDetailController); the arrows and sideways swipes turn the
// pages, wrapping at both ends. Opening a book goes to the first page with a new plant.
//
// Rules: everything shown is read from the collection and the content at each refresh; the book writes
// only isNew (cleared when the detail is opened). Photos come from the photo store, each cell asking for
// its own and withdrawing the request when it shows another form. Closing the book runs `onBookClosed`
// (the hub refreshes its new-plant badge) before its on-closed action. Main thread.
//
// Parts, by name under PopupPlantDexController: txtTitle, imgWaterPot, cell0..cell8 (imgIcon,
// imgIconOriginal, notUnlocked, imgPin, imgNew), txtPage, btnLeft, btnRight, txtPlantCollected, btnClose.

#include <string>
#include <vector>

#include "kit/popup_base.h"
#include "platform/render/texture.h"
#include "records/shared_records.h"

namespace mossle {

class RarityBadge;

class Button;
class Image;
class PopupPlantDexDetailController;
class SwipeDetection;
class Text;
struct PlantCollectedData;
struct PlantInfo;

// One cell of a page.
class PopupPlantDexCellController final : public Behaviour {
public:
    Ref<Image> imgIcon, notUnlocked, imgPin, imgIconOriginal, imgNew;
    Ref<RarityBadge> rarityBadge;  // on the pin: the rarity by letter and shape too
    std::string commonPin, rarePin, epicPin, legendaryPin;
    std::optional<std::string> loadingUrl;  // the photo asked for and not yet shown
    int plantId = 0;

    // Shows `info` with its collection entry (none: locked).
    void SetData(const PlantCollectedData* data, const PlantInfo& info);
    void OnDestroy() override { WithdrawRequest(); }

private:
    void WithdrawRequest();
    void OnPhoto(const Sprite& picture);
};

class PopupPlantDexController final : public ScenePopup<PopupPlantDexController> {
public:
    PopupPlantDexController() { BuildOnFirstShow(); }
    static PopupPlantDexController* Create(Engine& engine);

    Ref<Text> txtTitle, txtPage, txtPlantCollected;
    Ref<Image> imgWaterPot;
    std::string sprGrassPot = "emoji:🌿", sprFruitPot = "emoji:🍎";
    std::vector<Ref<PopupPlantDexCellController>> cellControllers;
    Ref<PopupPlantDexDetailController> detailController;
    Ref<SwipeDetection> swipeDetection;
    Ref<Button> btnLeft, btnRight;

    std::vector<const PlantInfo*> plantInfos;
    int page = 0;
    WaterPot waterPot = WaterPot::None;
    Action<> onBookClosed;  // before the on-closed action, whichever way the book closes

    using PopupBaseController::Show;
    // Opens the book of a water pot; `closed` runs once it has closed.
    void Show(WaterPot pot, Action<> closed = {});
    void Refresh();
    void OnLeftClicked();
    void OnRightClicked();
    void OnCellClicked(int index);
    void Close() override;

    int pageCount() const;
    // The cells of a page; the content's page size.
    int pageSize() const { return static_cast<int>(cellControllers.size()); }

protected:
    void Build(UiBuilder& ui) override;

private:
    void GoToPageWithNewPlant();
    bool PageHasNewPlant(int pageIndex) const;
    PlantCollectedData* EntryOf(int plantId) const;
};

}  // namespace mossle
