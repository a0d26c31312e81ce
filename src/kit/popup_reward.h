#pragma once
// PopupRewardController: the dialog that shows what the player received, and can offer a video to
// double it.
//
//   auto* reward = PopupRewardController::Instance();
//   reward->Show(50, ItemType::Bean, /*showDoubleReward=*/true);
//   reward->onDoubleReward = Bind(this, &PopupAcornController::OnDoubleBeans);   // right after Show
//   reward->onPopupRewardClosed = Bind(this, &PopupAcornController::OnRewardClosed);
//
// Rules: callers set the three callbacks right after Show. Every Show starts with none, and all three
// are cleared whenever the dialog closes, so callbacks set for one reward never fire for the next.
// OK, the close button and the back key run onOkayClicked; when hideOnClickOkay they also close the
// dialog and onPopupRewardClosed runs once it is hidden. The double button is clickable only while a
// rewarded video is ready: it raises the interaction mask and plays the video; the reward takes the mask
// down, makes the button unclickable, runs onDoubleReward and closes the dialog 0.3 s later as OK does.
// A video closed without the reward takes the mask down and leaves the dialog as it was. An answer that
// comes after the dialog moved on to another reward is dropped. Callbacks are Actions bound to their
// owners. One dialog per game, made at start-up, hidden, kept across scene loads; it shows above the
// popups open before it. Main thread.
//
// Parts, by name under PopupRewardController: txtTitle, imgIcon, txtDescription, btnOkay (txtOkay),
// btnDoubleReward, btnClose.

#include <string>

#include "kit/popup_base.h"
#include "platform/routine.h"
#include "records/shared_records.h"
#include "platform/instance_registry.h"

namespace mossle {

class Button;
class Image;
class Text;

class PopupRewardController final : public PopupBaseController, public SingleInstance<PopupRewardController, InstanceScope::Game> {
public:
    static constexpr double kCloseAfterDouble = 0.3;

    // Builds the dialog on the Popups layer, hidden. None when one exists already (this one is gone).
    static PopupRewardController* Create(Engine& engine);
    using SingleInstance::Instance;

    Action<> onPopupRewardClosed;
    Action<> onDoubleReward;
    Action<> onOkayClicked;

    Ref<Image> imgIcon;
    Ref<Text> txtTitle, txtDescription, txtOkay;
    Ref<Button> btnOkay, btnDoubleReward, btnClose;
    bool hideOnClickOkay = true;

    using PopupBaseController::Show;
    // The kind's icon, "Congrats!" over "You've got", an OK that closes.
    void Show(int quantity, ItemType itemType, bool showDoubleReward);
    // `name` is not shown. `icon` is a sprite name.
    void Show(int quantity, const std::string& icon, const std::string& name, const std::string& title,
              const std::string& btnOkayText, bool showDoubleReward, bool hideOnClickOkay);

    void OnOkayClicked();
    // The close button and the back key act as OK.
    void Close() override { OnOkayClicked(); }
    void OnDoubleRewardClicked();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

protected:
    void Build(UiBuilder& ui) override;

private:
    void OnDoubleRewardWatched(int reward);
    void OnDoubleRewardVideoClosed(int reward);
    Routine CloseAfterDouble(int reward);
    void ClearCallbacks();
    bool IsReadyToDouble() const;

    int shownCount_ = 0;       // which reward is on screen
    bool doubled_ = false;     // the doubling video of this reward was watched
    bool waitingVideo_ = false;
    RoutineHandle closeAfterDouble_;
    Ref<Node> rays_;
};

}  // namespace mossle
