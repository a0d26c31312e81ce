#pragma once
// PopupMiniGameWinController: the popup a won mini-game shows: the reward's amount and picture, OK, and
// a video that doubles it.
//
// Rules: Show pays the reward at once through the reward path, whose icons fly from the prize to the
// top bar (a game quit while the popup is up, or during its video, keeps it), then shows it. OK and the back key run OnCloseClicked: the game's onCloseClicked (it closes the
// game), then the popup hides behind the interaction mask, which comes down once it has hidden. The
// video button, while a video is ready, plays it with the popup masked (nothing else can be tapped
// meanwhile); the reward pays the amount once more (its icons fly too) and then closes as OK does. Each show pays at most
// twice and closes once: a late video reward, a second OK or a second back press do nothing. One per
// main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupMiniGameWinController: panelBody, txtTitle, imgItemType, txtQuantity, btnOk,
// btnDouble.

#include "kit/popup_base.h"
#include "records/shared_records.h"

namespace mossle {

class Button;
class Image;
class Text;

class PopupMiniGameWinController final : public ScenePopup<PopupMiniGameWinController> {
public:
    static constexpr double kHideDelay = 0.1;

    static PopupMiniGameWinController* Create(Engine& engine);

    Ref<Text> txtTitle, txtQuantity;
    Ref<Image> imgItemType;
    Ref<Button> btnOk, btnDouble;

    int quantity = 0;
    ItemType itemType = ItemType::Bean;
    Action<> onCloseClicked;

    using PopupBaseController::Show;
    void Show(int quantity, ItemType itemType);
    void OnCloseClicked();
    void OnDoubleClicked();
    // The back key; ignored while the doubling video plays.
    void Close() override {
        if (!watching_) OnCloseClicked();
    }

    void Update() override;

protected:
    void Build(UiBuilder& ui) override;

private:
    void Pay();
    void OnDoubleWatched(int shown);
    void OnDoubleVideoClosed(int shown);
    void OnHidden();
    bool CanDouble() const;

    int shown_ = 0;        // which show is on screen: a video's answer for an earlier one is dropped
    bool closing_ = false;
    bool doubled_ = false;
    bool watching_ = false;  // the doubling video plays; the popup is masked
};

}  // namespace mossle
