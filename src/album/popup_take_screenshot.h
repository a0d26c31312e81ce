#pragma once
// PopupTakeScreenShotController: the framing of a photo over the live scene. A frame with the rest of the
// screen darkened; the player moves it by dragging anywhere, resizes it by its corners (when it may
// scale), picks the cat's mood for the picture and shows or hides the bees and Zez; the capture button
// takes the framed region of the rendered frame, saves it as a JPEG through the photo store and hands
// the file's path to the flow that opened the popup.
//
// Rules: the frame stays inside the screen (limX, limY: half the canvas width and height) and is never
// smaller than kMinFrame a side: a corner dragged past the other one stops there, and a move that would
// leave the screen leaves the frame where it was. The capture hides the buttons and handles, waits a
// frame under the interaction mask, then captures; while it is pending the back key and the close do
// nothing, so a late picture never lands after the popup closed. A failed capture or save shows the
// notice with the error and the buttons again; the path callback then is not called. The mood, the
// bees and Zez are the scene's (sceneHooks, set by the main scene): without them the buttons hide.
// Closing shows Zez and the bees again if they were hidden for the photo. The mood chosen is kept for
// the next opening. Main thread.
//
// Parts, by name under PopupTakeScreenShotController: screenShotPanel (with handleTopLeft,
// handleTopRight, handleBottomLeft, handleBottomRight), topPanel, bottomPanel, leftPanel, rightPanel,
// btnScreenShot, btnClose, btnRuradState (imgRuradState), btnBee (beeEnabled, beeDisabled), btnBeeAuto
// (zezEnabled, zezDisabled).

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "kit/popup_base.h"
#include "platform/routine.h"

namespace mossle {

class Button;
class Image;

class PopupTakeScreenShotHandleController final : public Behaviour {
public:
    bool isSelected = false;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { isSelected = true; }
    void OnDrag(const PointerEventData& e) override;
    void Update() override;
};

// What the framing needs of the scene: the cat's mood, the bees and Zez.
struct PhotoSceneHooks {
    std::function<void(int mood)> setCatMood;  // a mood of the cat, in its order (Normal, Smile, Laugh, Cry)
    std::function<int()> catMood;
    std::function<bool()> beesHidden;
    std::function<void(bool hidden)> setBeesHidden;
    std::function<bool()> zezActive;           // Zez is working (his button shows)
    std::function<bool()> zezVisible;
    std::function<void(bool visible)> setZezVisible;
    std::function<void()> callZez;
    std::function<void()> hideTouchEffect;     // the sparkle under the finger stays out of the photo
};

class PopupTakeScreenShotController final : public ScenePopup<PopupTakeScreenShotController> {
public:
    PopupTakeScreenShotController() { BuildOnFirstShow(); }
    static constexpr float kMinFrame = 200;  // canvas units
    static constexpr int kMoodCount = 4;
    static constexpr int kLaugh = 2;

    static PopupTakeScreenShotController* Create(Engine& engine);

    Ref<Node> screenShotPanel, topPanel, bottomPanel, leftPanel, rightPanel;
    Ref<Button> btnScreenShot, btnClose, btnBee, btnBeeAuto, btnRuradState;
    Ref<Image> beeEnabled, beeDisabled, zezEnabled, zezDisabled, imgRuradState;
    std::array<std::string, kMoodCount> ruradSprites{"emoji:😐", "emoji:😊", "emoji:😹", "emoji:😿"};
    std::array<Ref<PopupTakeScreenShotHandleController>, 4> handles;  // top-left, bottom-left, top-right, bottom-right

    float limX = 576, limY = 1024;
    bool canScale = false;
    std::function<void(const std::string& path)> onScreenShotTaked;
    std::string imageName;
    float unitToScreenMultiplier = 100;
    int ruradState = kLaugh;
    PhotoSceneHooks sceneHooks;

    using PopupBaseController::Show;
    // Opens with the frame at `defaultRect` (canvas units: centre x, y and size w, h; the screen's centre
    // is 0, 0). `closed` runs when the popup has closed, photo or not.
    void Show(Rect defaultRect, std::string name, bool scalable, std::function<void(const std::string&)> taken,
              Action<> closed = {});
    void OnTakeScreenShotClicked();
    void OnButtonRuradStateClicked();
    void OnBeeClicked();
    void OnBeeAutoClicked();
    void Close() override;

    // Drags by a screen delta (pixels): resizes with a held handle, else moves the frame.
    void DragBy(Vec2 screenDelta);
    // The frame now: centre and size, canvas units.
    Rect frame() const;
    bool capturePending() const { return capturing_; }
    // The screen region the capture takes (pixels, origin lower-left).
    Rect CaptureRegion() const;

    bool WantsPointer() const override { return true; }
    void OnDrag(const PointerEventData& e) override { DragBy(e.screenDelta); }
    // The cat keeps the mood chosen for as long as the photo is framed (his own timers would move on).
    void Update() override;

protected:
    void Build(UiBuilder& ui) override;

private:
    void LayoutMargins();
    void RefreshToggles();
    void ShowButtons(bool shown);
    Routine Capture();
    void Fail(const std::string& error);
    bool FitsLimits(Vec2 centre, Vec2 size) const;

    bool capturing_ = false;
    bool beesWereHidden_ = false;
};

}  // namespace mossle
