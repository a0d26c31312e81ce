/*
 * Lets the player frame a part of the screen and saves it as a photo. Show places the frame and
 * works out the screen's limits in canvas units; after that DragBy moves or resizes it and
 * LayoutMargins fits the four dark panels around it. The tool buttons change the scene through
 * sceneHooks, where a hook may be absent. A click on the camera button sets capturing_, which
 * blocks drags and closing, hides the controls and starts the Capture routine; that one saves the
 * picture, reports the path and closes, or gives the controls back through Fail.
 */
#include "album/popup_take_screenshot.h"

#include <algorithm>
#include <cmath>

#include "kit/block_interaction_mask.h"
#include "kit/image_loader.h"
#include "kit/popup_notice.h"
#include "platform/camera.h"
#include "platform/input/input.h"
#include "platform/node.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace mossle {

namespace {
constexpr Color kMargin{0.08f, 0.06f, 0.05f, 0.55f};
constexpr Color kFrameEdge{1, 1, 1, 0.95f};
constexpr float kEdge = 8;  // the frame's border, drawn just outside the region taken
constexpr Color kToolColor{0.99f, 0.96f, 0.9f, 1};

// Walks up from the handle to the nearest ancestor with the popup on it. Null when there is none,
// and the drag is then ignored.
PopupTakeScreenShotController* OwnerOf(Node& handle) {
    for (Node* n = handle.parent(); n; n = n->parent())
        if (auto* popup = n->GetComponent<PopupTakeScreenShotController>()) return popup;
    return nullptr;
}
}  // namespace

// ---- the corner handles ------------------------------------------------------------------------------------

void PopupTakeScreenShotHandleController::OnDrag(const PointerEventData& e) {
    // Passes on only the movement; DragBy finds out which corner is held from the isSelected
    // flags.
    if (auto* popup = OwnerOf(node())) popup->DragBy(e.screenDelta);
}

void PopupTakeScreenShotHandleController::Update() {
    // Let go on the first frame the finger is off the screen.
    if (!isSelected) return;
    auto* input = engine().TryGet<Input>();
    // A missing input service also releases the handle, so a corner cannot stay held without one.
    if (!input || !input->pointerHeld()) isSelected = false;
}

// ---- building ----------------------------------------------------------------------------------------------

PopupTakeScreenShotController* PopupTakeScreenShotController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupTakeScreenShotController");
}

void PopupTakeScreenShotController::Build(UiBuilder& ui) {
    // The scene shows through: no dim backdrop, the margins darken what lies outside the frame. The
    // backdrop still takes the drags, anywhere on the screen.
    if (Node* backdrop = node().FindDescendant("imgBackground"))
        if (auto* picture = backdrop->GetComponent<Image>()) picture->color = Color{0, 0, 0, 0};
    for (auto [field, name] : {std::pair{&topPanel, "topPanel"}, std::pair{&bottomPanel, "bottomPanel"},
                               std::pair{&leftPanel, "leftPanel"}, std::pair{&rightPanel, "rightPanel"}}) {
        // LayoutMargins sets the real size and place. With raycasts off, a drag that starts on a
        // margin reaches the backdrop.
        auto margin = ui.Image(name, "shape:rect,w=8,h=8", {100, 100}, kMargin);
        margin->raycastTarget = false;
        *field = &margin.node();
    }
    auto frame = ui.Group("screenShotPanel", {750, 750});
    screenShotPanel = &frame.node();
    UiBuilder in = ui.In(frame);
    // The border lies outside the frame's rect, so the photo holds none of it.
    const struct {
        const char* name;
        Vec2 anchor;
        Vec2 size;
    } edges[] = {{"edgeTop", {0.5f, 1}, {0, kEdge}}, {"edgeBottom", {0.5f, 0}, {0, kEdge}},
                 {"edgeLeft", {0, 0.5f}, {kEdge, 0}}, {"edgeRight", {1, 0.5f}, {kEdge, 0}}};
    for (const auto& edge : edges) {
        auto bar = in.Image(edge.name, "shape:rect,w=8,h=8", {100, 100}, kFrameEdge);
        bar->raycastTarget = false;
        Node& n = bar.node();
        // The table gives a thickness on one axis only, and that axis tells the bar's direction.
        // The anchors then stretch the bar along its side of the frame, so it follows each resize
        // without further code.
        const bool horizontal = edge.size.y > 0;
        n.SetAnchors(horizontal ? Vec2{0, edge.anchor.y} : Vec2{edge.anchor.x, 0},
                     horizontal ? Vec2{1, edge.anchor.y} : Vec2{edge.anchor.x, 1});
        // The pivot mirrors the anchor, which pushes the bar outward: the top bar has anchor y 1
        // and pivot y 0, so it grows upward from the frame's edge.
        n.SetPivot({edge.anchor.x == 0 ? 1.0f : edge.anchor.x == 1 ? 0.0f : 0.5f,
                    edge.anchor.y == 0 ? 1.0f : edge.anchor.y == 1 ? 0.0f : 0.5f});
        // This is added to the stretched length: a frame 750 wide gets horizontal bars of 750 + 16
        // = 766, which fill the corners beside the vertical ones.
        n.SetSizeDelta(horizontal ? Vec2{2 * kEdge, kEdge} : Vec2{kEdge, 0});
        n.SetAnchoredPosition({0, 0});
    }
    const struct {
        const char* name;
        Vec2 corner;
    } corners[] = {{"handleTopLeft", {0, 1}}, {"handleBottomLeft", {0, 0}}, {"handleTopRight", {1, 1}},
                   {"handleBottomRight", {1, 0}}};
    // DragBy reads the corner out of the index, so the table's order must match it: 0 and 1 are on
    // the left, 0 and 2 at the top.
    for (size_t i = 0; i < 4; ++i) {
        auto handle = in.Image(corners[i].name, "shape:circle,d=64,c=#FFFFFF", {88, 88});
        handle.node().SetAnchors(corners[i].corner, corners[i].corner);
        handle.node().SetPivot({0.5f, 0.5f});
        handle.node().SetAnchoredPosition({0, 0});
        handles[i] = &handle.node().AddComponent<PopupTakeScreenShotHandleController>();
    }

    auto tool = [&](const char* name, void (PopupTakeScreenShotController::*click)(), const char* icon, Vec2 at,
                    Color color) {
        return ui.Button(name, Bind(this, click), "", {150, 150}, ButtonLook(color, icon)).Anchor({0.5f, 0}).At(at);
    };
    btnScreenShot = tool("btnScreenShot", &PopupTakeScreenShotController::OnTakeScreenShotClicked, "emoji:📸",
                         {0, 90}, ui_look::kLeaf);
    btnClose = tool("btnClose", &PopupTakeScreenShotController::OnCloseClicked, "emoji:✖️", {-400, 90}, ui_look::kRose);
    btnRuradState = tool("btnRuradState", &PopupTakeScreenShotController::OnButtonRuradStateClicked, "", {-200, 90},
                         kToolColor);
    imgRuradState = ui.In(btnRuradState->node()).Image("imgRuradState", ruradSprites[static_cast<size_t>(ruradState)], {100, 100});
    imgRuradState->raycastTarget = false;
    btnBee = tool("btnBee", &PopupTakeScreenShotController::OnBeeClicked, "", {200, 90}, kToolColor);
    // Both pictures sit on the same button; RefreshToggles shows one and hides the other.
    beeEnabled = ui.In(btnBee->node()).Image("beeEnabled", "emoji:🐝", {100, 100});
    beeDisabled = ui.In(btnBee->node()).Image("beeDisabled", "emoji:🚫", {100, 100});
    btnBeeAuto = tool("btnBeeAuto", &PopupTakeScreenShotController::OnBeeAutoClicked, "", {400, 90}, kToolColor);
    zezEnabled = ui.In(btnBeeAuto->node()).Image("zezEnabled", "emoji:🎵", {100, 100});
    zezDisabled = ui.In(btnBeeAuto->node()).Image("zezDisabled", "emoji:🔇", {100, 100});
    for (Image* picture : {beeEnabled.get(), beeDisabled.get(), zezEnabled.get(), zezDisabled.get()})
        picture->raycastTarget = false;
}

// ---- opening and laying out --------------------------------------------------------------------------------

void PopupTakeScreenShotController::Show(Rect defaultRect, std::string name, bool scalable,
                                         std::function<void(const std::string&)> taken, Action<> closed) {
    imageName = std::move(name);
    canScale = scalable;
    onScreenShotTaked = std::move(taken);
    capturing_ = false;
    // Remembered before the player can use the bee button, so that Close can tell whether the bees
    // were hidden during this session.
    beesWereHidden_ = sceneHooks.beesHidden && sceneHooks.beesHidden();
    // The code below uses screenShotPanel without a null check, so Build must have run by the time
    // Open returns.
    Open(std::move(closed));
    if (auto* camera = engine().TryGet<Camera>()) {
        limY = 1024;
        // limX and limY are half the screen in canvas units: the height is fixed at 2048 and the
        // width follows the aspect ratio. A 1080 x 1920 screen gives 1080 * 1024 / 1920 = 576, so
        // 1152 units across. Without a camera the earlier limits stay.
        limX = static_cast<float>(camera->screenWidth()) * 1024.0f / static_cast<float>(camera->screenHeight());
        unitToScreenMultiplier = camera->unitToScreenMultiplier();
    }
    // The frame as asked, kept inside the screen.
    Vec2 size{std::clamp(defaultRect.w, kMinFrame, 2 * limX), std::clamp(defaultRect.h, kMinFrame, 2 * limY)};
    // x and y of defaultRect are the frame's centre. The size is clamped first because the room
    // left for the centre depends on it: with limX 576, a width of 750 keeps x between -201 and
    // 201, and a full-width frame leaves only 0.
    Vec2 centre{std::clamp(defaultRect.x, -limX + size.x / 2, limX - size.x / 2),
                std::clamp(defaultRect.y, -limY + size.y / 2, limY - size.y / 2)};
    screenShotPanel->SetSizeDelta(size);
    screenShotPanel->SetAnchoredPosition(centre);
    for (auto& handle : handles)
        if (handle) handle->isSelected = false;
    ShowButtons(true);
    LayoutMargins();
    RefreshToggles();
}

// x and y hold the frame's centre, unlike the rect of CaptureRegion, which starts at the low
// corner.
Rect PopupTakeScreenShotController::frame() const {
    if (!screenShotPanel) return {};
    Vec2 c = screenShotPanel->anchoredPosition(), s = screenShotPanel->sizeDelta();
    return {c.x, c.y, s.x, s.y};
}

// The top and bottom panels span the full width and the side panels only the frame's height, so
// the half-transparent panels never overlap and darken twice. In a 1152 x 2048 popup, a 750 x 750
// frame at (0, 100) has its top at 475 and its bottom at -275: the panels are 549 and 749 high,
// and 549 + 750 + 749 = 2048. Call it after each change of the frame.
void PopupTakeScreenShotController::LayoutMargins() {
    const Vec2 popup = node().RectSize();
    const float W = popup.x, H = popup.y;
    const Rect f = frame();
    const float top = f.y + f.h / 2, bottom = f.y - f.h / 2, left = f.x - f.w / 2, right = f.x + f.w / 2;
    auto place = [](Ref<Node>& part, Vec2 size, Vec2 at) {
        if (!part) return;
        part->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        part->SetPivot({0.5f, 0.5f});
        // A frame that reaches past the popup's edge would give a negative margin; at 0 the panel
        // vanishes instead.
        part->SetSizeDelta({std::max(0.0f, size.x), std::max(0.0f, size.y)});
        part->SetAnchoredPosition(at);
    };
    const float topH = H / 2 - top, bottomH = H / 2 + bottom, leftW = W / 2 + left, rightW = W / 2 - right;
    place(topPanel, {W, topH}, {0, H / 2 - topH / 2});
    place(bottomPanel, {W, bottomH}, {0, bottomH / 2 - H / 2});
    place(leftPanel, {leftW, f.h}, {leftW / 2 - W / 2, f.y});
    place(rightPanel, {rightW, f.h}, {W / 2 - rightW / 2, f.y});
}

// Each tool appears only when the scene supplied the hooks it needs, and the handles only when the
// frame may be resized. The capture uses it to clear the controls off the picture, and Fail to
// bring them back.
void PopupTakeScreenShotController::ShowButtons(bool shown) {
    for (Button* button : {btnScreenShot.get(), btnClose.get()})
        if (button) button->node().SetActive(shown);
    if (btnRuradState) btnRuradState->node().SetActive(shown && static_cast<bool>(sceneHooks.setCatMood));
    if (btnBee) btnBee->node().SetActive(shown && sceneHooks.setBeesHidden && sceneHooks.beesHidden);
    if (btnBeeAuto) btnBeeAuto->node().SetActive(shown && sceneHooks.zezActive && sceneHooks.zezActive());
    for (auto& handle : handles)
        if (handle) handle->node().SetActive(shown && canScale);
}

// The bee and zez pictures are read back from the scene, so this has to run after each toggle. The
// mood goes the other way: ruradState is the source and is pushed to the cat here.
void PopupTakeScreenShotController::RefreshToggles() {
    const bool hidden = sceneHooks.beesHidden && sceneHooks.beesHidden();
    if (beeEnabled) beeEnabled->node().SetActive(!hidden);
    if (beeDisabled) beeDisabled->node().SetActive(hidden);
    const bool zezOn = sceneHooks.zezActive && sceneHooks.zezActive() && sceneHooks.zezVisible && sceneHooks.zezVisible();
    if (zezEnabled) zezEnabled->node().SetActive(zezOn);
    if (zezDisabled) zezDisabled->node().SetActive(!zezOn);
    if (sceneHooks.setCatMood) sceneHooks.setCatMood(ruradState);
    if (imgRuradState) imgRuradState->SetSprite(ruradSprites[static_cast<size_t>(ruradState)]);
}

// ---- the buttons -------------------------------------------------------------------------------------------

void PopupTakeScreenShotController::Update() {
    // The scene may change the cat's mood by itself while the popup is open; the chosen one is
    // then set again. Comparing first avoids a call on each frame.
    if (!isShown() || !sceneHooks.catMood || !sceneHooks.setCatMood) return;
    if (sceneHooks.catMood() != ruradState) sceneHooks.setCatMood(ruradState);
}

void PopupTakeScreenShotController::OnButtonRuradStateClicked() {
    // Wraps to 0 after the last mood, because ruradState is also the index into ruradSprites.
    ruradState = (ruradState + 1) % kMoodCount;
    RefreshToggles();
}

void PopupTakeScreenShotController::OnBeeClicked() {
    if (!sceneHooks.beesHidden || !sceneHooks.setBeesHidden) return;
    sceneHooks.setBeesHidden(!sceneHooks.beesHidden());
    RefreshToggles();
}

void PopupTakeScreenShotController::OnBeeAutoClicked() {
    if (!sceneHooks.zezActive) return;
    // When zez is active the button flips its visibility; otherwise it calls it, if the scene
    // offers that hook.
    if (sceneHooks.zezActive()) {
        if (sceneHooks.setZezVisible && sceneHooks.zezVisible) sceneHooks.setZezVisible(!sceneHooks.zezVisible());
    } else if (sceneHooks.callZez) {
        sceneHooks.callZez();
    }
    RefreshToggles();
}

void PopupTakeScreenShotController::Close() {
    if (capturing_ || isHiding()) return;  // a picture on its way must not land after the popup closed
    if (sceneHooks.setZezVisible) sceneHooks.setZezVisible(true);
    // Brings the bees back only if they were visible when the popup opened. If they were hidden
    // then, they stay as the player last left them.
    if (sceneHooks.setBeesHidden && sceneHooks.beesHidden && sceneHooks.beesHidden() && !beesWereHidden_)
        sceneHooks.setBeesHidden(false);
    PopupBaseController::Close();
}

// ---- the frame ---------------------------------------------------------------------------------------------

bool PopupTakeScreenShotController::FitsLimits(Vec2 centre, Vec2 size) const {
    // The 0.01 absorbs float rounding, so a frame clamped exactly to an edge still counts as
    // inside.
    return centre.x - size.x / 2 >= -limX - 0.01f && centre.x + size.x / 2 <= limX + 0.01f &&
           centre.y - size.y / 2 >= -limY - 0.01f && centre.y + size.y / 2 <= limY + 0.01f;
}

void PopupTakeScreenShotController::DragBy(Vec2 screenDelta) {
    // The frame must stay where it is between the click and the picture, hence the check of
    // capturing_.
    if (!screenShotPanel || capturing_ || !isShown()) return;
    // Dividing by k turns pixels into world units, and dividing by the popup's scale turns those
    // into canvas units: 50 pixels with k = 100 and a scale of 0.01 are 50 / 100 / 0.01 = 50
    // units. A zero scale counts as 1.
    const Vec2 scale = node().lossyScale();
    const float k = unitToScreenMultiplier > 0 ? unitToScreenMultiplier : 100;
    // Screen pixels to canvas units.
    const Vec2 c{screenDelta.x / k / (scale.x != 0 ? scale.x : 1), screenDelta.y / k / (scale.y != 0 ? scale.y : 1)};
    const Vec2 before = screenShotPanel->anchoredPosition();
    Vec2 size = screenShotPanel->sizeDelta();
    Vec2 centre = before;
    // Stays -1 when no corner is held or the frame may not be resized; the drag then moves the
    // whole frame.
    int held = -1;
    if (canScale)
        for (int i = 0; i < 4; ++i)
            if (handles[static_cast<size_t>(i)] && handles[static_cast<size_t>(i)]->isSelected) {
                held = i;
                break;
            }
    if (held >= 0) {
        // Top-left, bottom-left, top-right, bottom-right: the opposite corner stays put.
        const float sx = held >= 2 ? 1.0f : -1.0f, sy = (held == 0 || held == 2) ? 1.0f : -1.0f;
        // The signs make an outward drag grow the frame from any corner. Pulling the top-right
        // corner of a 750 x 750 frame by (40, 40) gives 790 x 790 and moves the centre by (20,
        // 20), so the left edge stays at 20 - 395 = -375 from the old centre.
        Vec2 wanted{size.x + sx * c.x, size.y + sy * c.y};
        Vec2 clamped{std::clamp(wanted.x, kMinFrame, 2 * limX), std::clamp(wanted.y, kMinFrame, 2 * limY)};
        // What the size took of the drag moves the centre by half, so the far corner does not move.
        centre = before + Vec2{sx * (clamped.x - size.x) / 2, sy * (clamped.y - size.y) / 2};
        size = clamped;
        if (!FitsLimits(centre, size)) {
            // Grown against an edge: pushed back inside rather than left hanging over it.
            centre.x = std::clamp(centre.x, -limX + size.x / 2, limX - size.x / 2);
            centre.y = std::clamp(centre.y, -limY + size.y / 2, limY - size.y / 2);
        }
    } else {
        centre = before + c;
        // A step that crosses a limit on either axis is dropped whole, so the frame keeps its last
        // valid place and its size.
        if (!FitsLimits(centre, size)) centre = before;
    }
    screenShotPanel->SetSizeDelta(size);
    screenShotPanel->SetAnchoredPosition(centre);
    LayoutMargins();
}

// ---- the capture -------------------------------------------------------------------------------------------

Rect PopupTakeScreenShotController::CaptureRegion() const {
    auto* camera = engine().TryGet<Camera>();
    if (!screenShotPanel || !camera) return {};
    Vec2 corners[4];
    screenShotPanel->WorldCorners(corners);
    Vec2 lo = camera->WorldToScreenPoint(corners[0]), hi = camera->WorldToScreenPoint(corners[2]);
    // Rounds the two corners rather than the size, so both edges land on whole pixels: 100.4 to
    // 850.6 becomes 100 to 851, a width of 751.
    lo = {std::round(lo.x), std::round(lo.y)};
    hi = {std::round(hi.x), std::round(hi.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void PopupTakeScreenShotController::OnTakeScreenShotClicked() {
    if (capturing_ || !isShown()) return;
    // Set before anything else, so a second click, a drag or a close during the wait has no
    // effect.
    capturing_ = true;
    ShowButtons(false);
    if (sceneHooks.hideTouchEffect) sceneHooks.hideTouchEffect();
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Show();
    StartRoutine(Capture(), "capture");
}

Routine PopupTakeScreenShotController::Capture() {
    // Waits a frame after the click, so the buttons, handles and touch effect hidden there have
    // time to leave the rendered picture.
    co_await NextFrame();
    std::string error;
    std::optional<std::string> path;
    auto* render = engine().TryGet<RenderSystem>();
    // Comes ahead of the check for a renderer, so input is unblocked on the failure path as well.
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
    if (!render) {
        error = "no picture of the screen";
    } else {
        // The mask is down again before the picture, so the photo shows the scene as the player framed it.
        Texture picture = render->CaptureRegion(CaptureRegion());
        if (picture.width <= 0 || picture.height <= 0) error = "the frame is off the screen";
        else path = ImageLoader::Of(engine()).SaveImage(picture, imageName, ImageLoader::kPhotoFolder, true, &error);
    }
    // Has to be cleared before Close, which returns at once while it is set, and before Fail,
    // after which the player may click again.
    capturing_ = false;
    if (!path) {
        Fail(error);
        co_return;
    }
    engine().log().Info("Taked Screen Shot: " + *path);
    // Calls a copy, so the callback may open this popup again and replace onScreenShotTaked
    // without destroying the function that is running.
    auto taken = onScreenShotTaked;
    if (taken) taken(*path);
    Close();
}

// Expects capturing_ to be cleared already, since the buttons it shows ignore clicks otherwise.
// The error goes to the log even when there is no notice popup to show it.
void PopupTakeScreenShotController::Fail(const std::string& error) {
    engine().log().Error("Can't take screenshot: " + error);
    ShowButtons(true);  // the player may try again or close
    if (auto* notice = PopupNoticeController::instance())
        notice->Show("", "Can't take screenshot: " + error, Term("UI/OKAY"));
}

}  // namespace mossle
