// The hub's authored layout: the top bar, the menu with its badges, the acorn slots and Zez's icon, on a
// canvas of 1152 x 2048 units.
#include "bees/zez_controller.h"
#include "mainscreen/main_ui_controller.h"
#include "kit/progress_bar_controller.h"
#include "oaks/acorn_controller.h"
#include "platform/node.h"
#include "platform/tween/tweens.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_builder.h"

namespace mossle {

namespace {

constexpr Color kPill{0.95f, 0.89f, 0.78f, 1};
constexpr Color kHeartPink{0.94f, 0.45f, 0.56f, 1};
constexpr Color kBarTrack{0.9f, 0.82f, 0.78f, 1};
constexpr Color kWaterBlue{0.2f, 0.52f, 0.8f, 1};
constexpr Color kBadgeRed{0.9f, 0.3f, 0.28f, 1};
constexpr Color kMenuCream{1.0f, 0.98f, 0.94f, 1};
constexpr Color kSlotWood{0.8f, 0.64f, 0.47f, 1};
constexpr Color kReadyGreen{0.3f, 0.68f, 0.36f, 1};

// Big rounded parts drawn from a picture of their own size (half resolution) rather than nine-sliced from
// a small one: stretching slices costs far more per pixel than drawing a picture at its size.
template <class T>
void DrawFlat(const Part<T>& part, int radius) {
    // Works from sizeDelta, so call it on a part that has its final fixed size: a part stretched
    // by its anchors would report an offset, not its extent. A pill of 340 x 112 with radius 56
    // becomes a picture of 170 x 56 with radius 28; odd halves are cut down to whole numbers.
    Node& node = part.node();
    Vec2 size = node.sizeDelta();
    std::string sprite = "shape:panel,w=" + std::to_string(static_cast<int>(size.x / 2)) +
                         ",h=" + std::to_string(static_cast<int>(size.y / 2)) + ",r=" + std::to_string(radius / 2);
    // The part's own T may be a Button or another component, so the image is searched for from the
    // node. The search also returns the images of child nodes, and the test skips those: without
    // it an icon or a marker would be overwritten with the panel shape.
    for (Image* image : node.template GetComponentsInChildren<Image>(true)) {
        if (&image->node() != &node) continue;
        image->SetSprite(sprite);
        image->type = ImageType::Simple;
    }
}

// A red dot with "!" or "NEW" in a button's upper right corner.
Part<Image> Marker(UiBuilder& ui, const std::string& name, const std::string& label, Vec2 size) {
    // Hung from the parent's upper right corner and pushed 8 units outward both ways. The disc
    // takes no raycasts, so it doesn't claim taps meant for the button it sits on. The label can
    // be a picture as well, as with the lock on Zez's icon.
    auto dot = ui.Image(name, "shape:circle,d=64", size, kBadgeRed).Anchor({1, 1}).At({8, 8});
    dot->raycastTarget = false;
    // The font follows the dot's height: a dot 56 high gives 30.8, cut to 30. The label stretches
    // over the dot, so a change of size needs no second edit.
    auto text = ui.In(dot).Text(name + "Label", label, static_cast<int>(size.y * 0.55f), Color::White()).Stretch();
    text->fontStyle = FontStyle::Bold;
    return dot;
}

// One counter of the top bar: a pill with its picture and its number.
void Counter(UiBuilder& bar, const std::string& pill, float x, const std::string& icon, Ref<Image>& picture,
             const std::string& textName, Ref<Text>& label, float textWidth) {
    // The three pills sit at x = -372, 0 and 372. At 340 wide that leaves 32 between neighbours,
    // and the 1084 they span together fits the bar's 1112 with 14 to spare on each side. A wider
    // pill needs new positions.
    auto body = bar.Panel(pill, kPill, {340, 112}, 56, false).Anchor({0.5f, 1}).At({x, -40});
    DrawFlat(body, 56);
    UiBuilder in = bar.In(body);
    // The picture's node name is picked from the pill's name, and a pill that is neither bean nor
    // goldfish gets "imgWater". A fourth counter would need a case of its own here to avoid
    // sharing that name.
    picture = in.Image(pill == "pillBean" ? "imgBean" : pill == "pillGoldFish" ? "imgGoldFish" : "imgWater", icon,
                       {96, 96})
                  .Anchor({0, 0.5f})
                  .At({14, 0});
    auto text = in.Text(textName, "0", 54, ui_look::kInk, TextAnchor::MiddleLeft).Size({textWidth, 90}).Anchor({0, 0.5f}).At({116, 0});
    text->fontStyle = FontStyle::Bold;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;  // a number never breaks over two lines
    // A long number first shrinks from 54 toward 30; below that it runs past its box on one line
    // instead of wrapping.
    text->ShrinkToFit(30, 54);
    label = text;
}

}  // namespace

// Creates the hub's parts and stores those that change later in the controller's fields. The order
// of the calls matters, since parts added later are drawn over earlier ones: the wall has to come
// first or it would cover the rest.
void MainUIController::Build(UiBuilder& ui) {
    // The lower wall from the sill down, behind everything of the hub.
    Node& lower = ui.Group("wainscot", {100, 690}).Anchor({0.5f, 0}).node();
    // Anchored to both bottom corners, the wall takes its parent's full width, and a sizeDelta of
    // 0 in x adds nothing to that. The 100 given to the group is therefore only a placeholder,
    // while the height stays a fixed 690.
    lower.SetAnchors({0, 0}, {1, 0});
    lower.SetSizeDelta({0, 690});
    auto& fill = lower.AddComponent<Image>();
    fill.raycastTarget = false;
    wainscot = &fill;
    BuildWainscotPanels(ui.In(lower));
    BuildTopBar(ui);
    BuildBadges(ui);
    BuildAcornSlots(ui);
    BuildMenu(ui);
}

// The lower wall's wood: a rail under the sill and boards running down to the acorn shelf, their joints
// thin grooves from wall to wall (no box on it reads as a slot). They are shades laid over the wall's
// colour, so they follow it from day to night.
void MainUIController::BuildWainscotPanels(UiBuilder wall) {
    constexpr Color kShade{0.25f, 0.15f, 0.08f, 0.07f};
    constexpr Color kGroove{0.25f, 0.15f, 0.08f, 0.1f};
    auto rail = wall.Image("wainscotRail", "shape:rect,w=8,h=8,c=#FFFFFF", {100, 22}).Anchor({0.5f, 1}).At({0, -22});
    // Stretched from wall to wall in the same way as the wall itself, so the 100 in the line above
    // has no effect on the final width.
    rail.node().SetAnchors({0, 1}, {1, 1});
    rail.node().SetSizeDelta({0, 22});
    rail->color = kShade;
    rail->raycastTarget = false;
    // From under the sill's shadow down behind the acorn shelf, one board every 128 units across the canvas.
    constexpr float kTop = 495, kBottom = 100, kBoard = 128;
    // Nine grooves at x = -512 to 512, named 1 to 9. On the 1152 wide canvas this leaves 64 units,
    // half a board, between the outer grooves and the edges.
    for (int i = -4; i <= 4; ++i) {
        auto groove = wall.Image("wainscotGroove" + std::to_string(i + 5), "shape:rect,w=8,h=8,c=#FFFFFF",
                                 {6, kTop - kBottom})
                          .Anchor({0.5f, 0})
                          .At({i * kBoard, (kTop + kBottom) / 2});
        groove->color = kGroove;
        groove->raycastTarget = false;
    }
}

void MainUIController::BuildTopBar(UiBuilder& ui) {
    auto bar = ui.Panel("topBar", ui_look::kCream, {1112, 330}).Anchor({0.5f, 1}).At({0, -16});
    DrawFlat(bar, ui_look::kPanelRadius);
    UiBuilder in = ui.In(bar);
    // Each call fills two fields, the picture and the number, through the references passed in.
    // Water's number gets 132 units where the others get 200, because the clock chip takes 78
    // units and a 12 unit inset at the right end of the same pill.
    Counter(in, "pillBean", -372, "emoji:🫘", imgBean, "txtBean", txtBean, 200);
    Counter(in, "pillGoldFish", 0, "emoji:🐠", imgGoldFish, "txtGoldFish", txtGoldFish, 200);
    Counter(in, "pillWater", 372, "emoji:💧", imgWater, "txtWater", txtWater, 132);
    // The seconds to the next unit of water on a chip of their own, so they never read as part of "80/80".
    UiBuilder water = in.In("pillWater");
    // The pill was made inside Counter and is found again by its name just above, so that name and
    // the one passed to Counter must stay the same, and the lookup must follow the call.
    auto chip = water.Panel("waterClock", kWaterBlue, {78, 66}, 33, false).Anchor({1, 0.5f}).At({-12, 0});
    chip->raycastTarget = false;
    waterClock = &chip.node();
    UiBuilder onChip = water.In(chip);
    auto countdown = onChip.Text("txtWaterCountdown", "", 38, Color::White(), TextAnchor::MiddleCenter).Size({78, 66});
    countdown->fontStyle = FontStyle::Bold;
    countdown->horizontalOverflow = HorizontalWrapMode::Overflow;
    countdown->raycastTarget = false;
    // The chip starts hidden with an empty text. Hiding its node takes the countdown along, since
    // the text is its child.
    chip.node().SetActive(false);
    txtWaterCountdown = countdown;
    // An invisible button stretched over the whole pill, added last so that it lies above the
    // picture, the number and the chip and gets the tap wherever the pill is touched. The look is
    // built in a lambda because the shadow has to be switched off after construction.
    water.Button("btnWater", Bind(this, &MainUIController::OnWaterClicked), "", {340, 112},
                 [] {
                     ButtonLook look(Color::Clear());
                     look.shadow = false;
                     return look;
                 }())
        .Stretch();

    // The heart bar: the plant's hearts toward its next form.
    auto heartRow = in.Group("heartBar", {1040, 120}).Anchor({0.5f, 0}).At({0, 34});
    UiBuilder row = in.In(heartRow);
    // Starts with alpha 0 and is raised only by the "Glow" clip below. It is created before the
    // heart so that it shines from behind it.
    auto glow = row.Image("imgHeartGlow", "shape:glow,d=128", {220, 220}, {1, 0.6f, 0.7f, 0}).Anchor({0, 0.5f}).At({-40, 0});
    glow->raycastTarget = false;
    imgHeart = row.Image("imgHeart", "emoji:💗", {110, 110}).Anchor({0, 0.5f}).At({16, 0});
    auto track = row.Image("heartController", "shape:bar,w=420,h=32", {840, 64}, kBarTrack).Anchor({1, 0.5f}).At({-20, 0});
    UiBuilder inTrack = row.In(track);
    // The slider resizes this image as the value changes, so it is sliced: its round ends keep
    // their shape at any width, where a simple picture would be squashed.
    auto fill = inTrack.Image("Fill", "shape:bar,w=64,h=32", {100, 100}, kHeartPink).Stretch();
    fill->type = ImageType::Sliced;
    fill->raycastTarget = false;
    auto& slider = track.node().AddComponent<Slider>();
    // The slider is a display and must not be dragged. A slider that isn't interactable is tinted
    // with its disabled colour, so that colour is set to white, which leaves the picture as drawn.
    slider.interactable = false;
    slider.fillRect = &fill.node();
    slider.colors.disabledColor = Color::White();
    auto& bar_ = track.node().AddComponent<ProgressBarController>();
    auto hp = inTrack.Text("txtHp", "0/0", 40, Color::White()).Stretch();
    hp->fontStyle = FontStyle::Bold;
    hp->horizontalOverflow = HorizontalWrapMode::Overflow;
    bar_.txtHp = hp;
    bar_.slider = &slider;
    heartController = &bar_;
    // Shares the track with txtHp, both stretched over it. The 60 unit margins keep the translated
    // word off the heart and the bean at the two ends, and a longer word shrinks from 40 toward
    // 24.
    auto full = inTrack.Text("txtFullOnHeartBar", ui.Term("UI/Full"), 40, Color::White()).Stretch(60, 0, 60, 0);
    full->fontStyle = FontStyle::Bold;
    full->horizontalOverflow = HorizontalWrapMode::Overflow;
    full->ShrinkToFit(24, 40);
    txtFullOnHeartBar = full;
    imgBeanOnHeartBar = inTrack.Image("imgBeanOnHeartBar", "emoji:🫘", {84, 84}).Anchor({1, 0.5f}).At({10, 0});

    // "Glow": the heart swells and shines when a heart is gained.
    auto& anim = heartRow.node().AddComponent<Animator>();
    anim.AddTrigger("Glow");
    // The clip runs long after this method has returned, so it holds Refs and does nothing once
    // either image is gone.
    Ref<Node> heartNode(&imgHeart->node());
    Ref<Image> glowImage(glow.get());
    anim.AddState("Idle", AnimationClip(0.1f, true));
    // Two steps, 0.2 s up and 0.3 s down, add up to the clip's 0.5 s; each Join runs the fade
    // alongside the scale appended before it. Change the clip length together with the steps, as
    // the return to "Idle" waits for the whole clip.
    anim.AddState("Glow", AnimationClip(0.5f, false, [heartNode, glowImage](TweenSequence& clip, Node&) {
                      if (!heartNode || !glowImage) return;
                      clip.Append(Tweens::Scale(*heartNode, 1.3f, 0.2f).SetEase(Ease::OutBack));
                      clip.Join(Tweens::Fade(*glowImage, 0.9f, 0.2f));
                      clip.Append(Tweens::Scale(*heartNode, 1.0f, 0.3f));
                      clip.Join(Tweens::Fade(*glowImage, 0, 0.3f));
                  }));
    // Reachable from any state, itself included, so a second heart gained during a running glow
    // starts it again.
    anim.AddAnyStateTransition("Glow").OnTrigger("Glow").AllowSelf();
    anim.AddTransition("Glow", "Idle").AfterExitTime(1);
    heartAnim = &anim;

    // The new-plant photo buttons belong to the photo flow; they wait hidden until a plant is new.
    btnTakePicture = ui.Button("btnTakePicture", Bind(this, &MainUIController::OnTakeScreenShotClicked), "",
                               {150, 150}, ButtonLook(kMenuCream, "emoji:📸"))
                         .Anchor({1, 0})
                         .At({-40, 560});
    btnTakePicture->node().SetActive(false);
    // Also the landing point of PhotoFlowController::FlyPhotoToAlbum, which reads this node's
    // position, so moving the button moves the end of that flight. It stands 170 above the camera
    // button, which leaves 20 between the two.
    btnAlbumPlant = ui.Button("btnAlbumPlant", Bind(this, &MainUIController::OnPlantClicked), "", {150, 150},
                              ButtonLook(kMenuCream, "emoji:📗"))
                        .Anchor({1, 0})
                        .At({-40, 730});
    btnAlbumPlant->node().SetActive(false);
    auto container = ui.Group("imgPlantContainer", {260, 260}).Anchor({0.5f, 0.5f});
    imgPlantContainer = container;
    imgPlant = ui.In(container).Image("imgPlant", "emoji:🌱", {260, 260});
    container->SetActive(false);
}

// Builds the badges from one table: each row gives the node name, the icon, the click handler and
// the address of the field that receives the badge's CanvasGroup. A new badge needs a new row and
// a field to point to.
void MainUIController::BuildBadges(UiBuilder& ui) {
    struct Badge {
        const char* name;
        const char* icon;
        void (MainUIController::*onClick)();
        Ref<CanvasGroup>* field;
    };
    const Badge badges[] = {
        {"btnMissionAvailable", "emoji:📜", &MainUIController::OnMissionClicked, &btnMissionAvailable},
        {"btnDailyGiftAvailable", "emoji:🎁", &MainUIController::OnDailyGiftClicked, &btnDailyGiftAvailable},
        {"btnRandomOakAvailable", "emoji:🌳", &MainUIController::OnRandomOakClicked, &btnRandomOakAvailable},
        {"btnMiniGameAvailable", "emoji:🎮", &MainUIController::OnMiniGameClicked, &btnMiniGameAvailable},
    };
    // The column ends above the cat's garbage field, so a piece at its top corner takes its own tap.
    float y = kBadgeTop;
    // Places are handed out from the top down, although every badge starts hidden: the first sits
    // at kBadgeTop, the fourth three kBadgeStep lower. Adding a row lengthens the column toward
    // the garbage field.
    for (auto& badge : badges) {
        auto button = ui.Button(badge.name, Bind(this, badge.onClick), "", {132, 132}, ButtonLook(kMenuCream, badge.icon))
                          .Anchor({0, 1})
                          .At({kBadgeLeft, y});
        DrawFlat(button, ui_look::kButtonRadius);
        UiBuilder in = ui.In(button);
        Marker(in, std::string(badge.name) + "Dot", "!", {56, 56});
        *badge.field = &button.node().AddComponent<CanvasGroup>();
        button->node().SetActive(false);
        y -= kBadgeStep;
    }
}

void MainUIController::BuildMenu(UiBuilder& ui) {
    btnShowMenu = ui.Button("btnShowMenu", Bind(this, &MainUIController::OnShowMenuClick), "", {150, 150},
                            ButtonLook(ui_look::kLeaf, "emoji:🌼"))
                      .Anchor({1, 1})
                      .At({-36, -390});
    // Lies exactly on btnShowMenu, so one of the two must be hidden at a time. The menu starts
    // closed, hence this one is switched off.
    btnHideMenu = ui.Button("btnHideMenu", Bind(this, &MainUIController::OnHideMenuClick), "✕", {150, 150},
                            ButtonLook({0.85f, 0.55f, 0.5f, 1}))
                      .Anchor({1, 1})
                      .At({-36, -390});
    btnHideMenu->node().SetActive(false);
    // One button per menu entry, left without a position and hidden. The entry's name is the base
    // for the names of its icon and title nodes, so it should be unique.
    for (auto& entry : MenuEntries()) {
        auto button = ui.Button(entry.name, Bind(this, entry.onClick), "", {200, 220}, ButtonLook(kMenuCream, entry.icon))
                          .Anchor({1, 1});
        DrawFlat(button, ui_look::kButtonRadius);
        Node& node = button.node();
        // The button's picture is a child named after the button. It is raised by 26 to make room
        // for the title, which is 64 high at the lower edge.
        if (Node* icon = node.Find(std::string(entry.name) + "Icon")) {
            icon->SetSizeDelta({120, 120});
            icon->SetAnchoredPosition({0, 26});
        }
        UiBuilder in = ui.In(button);
        auto title = in.Text(std::string(entry.name) + "Title", ui.Term(entry.term), 32, ui_look::kInk)
                         .Size({184, 64})
                         .Anchor({0.5f, 0})
                         .At({0, 8});
        title->fontStyle = FontStyle::Bold;
        title->horizontalOverflow = HorizontalWrapMode::Overflow;  // one line under the picture
        title->ShrinkToFit(20, 32);
        // Three entries carry a "!" marker, told apart by the popup they open. Each marker is kept
        // in its own field, which stays unset if the menu has no entry for that popup.
        if (entry.popup == PopupKind::Pot) imgNewFashion = Marker(in, "imgNewFashion", "!", {52, 52});
        if (entry.popup == PopupKind::BeeHive) imgNewBee = Marker(in, "imgNewBee", "!", {52, 52});
        if (entry.popup == PopupKind::Plant) imgNewPlant = Marker(in, "imgNewPlant", "!", {52, 52});
        node.AddComponent<CanvasGroup>();
        node.SetActive(false);
        // Keyed by popup, so two entries that open the same popup would leave just the later one
        // in the map.
        menuButtons_[entry.popup] = button;
    }
    // The loop has given the buttons an anchor but no place, so this follows once all of them are
    // in menuButtons_.
    LayOutMenu();
}

void MainUIController::BuildAcornSlots(UiBuilder& ui) {
    auto shelf = ui.Panel("acornShelf", {0.98f, 0.93f, 0.84f, 1}, {1080, 270}, ui_look::kPanelRadius, false)
                     .Anchor({0.5f, 0})
                     .At({0, 24});
    DrawFlat(shelf, ui_look::kPanelRadius);
    UiBuilder row = ui.In(shelf);
    // The slot centres fall at x = -390, -130, 130 and 390. At 230 wide they are 30 apart, and the
    // outer edges at 505 stay inside the shelf's half width of 540.
    for (int i = 0; i < 4; ++i) {
        std::string name = "AcornController" + std::to_string(i + 1);
        ButtonLook wood(kSlotWood);
        wood.shadow = false;
        auto slot = row.Button(name, {}, "", {230, 230}, wood).At({-390.0f + 260.0f * i, 0});
        DrawFlat(slot, ui_look::kButtonRadius);
        auto& view = slot.node().AddComponent<AcornController>();
        // The button is made with no callback because its handler belongs to a component on the
        // button's own node, which can't exist before the button does.
        slot->onClick.AddListener(Bind(&view, &AcornController::OnClick));
        view.button = slot.get();
        UiBuilder in = row.In(slot);
        // Disc, acorn and countdown share this group so they can be shown or hidden as one. The
        // disc is added first to lie behind the acorn. The lock and the ready mark are children of
        // the slot instead and are not affected by it.
        auto content = in.Group("content", {200, 200});
        view.content = content;
        // A hatched acorn sits on a golden disc and its slot wears a mark: it is ready to open.
        auto glow = in.In(content).Image("imgReadyGlow", "shape:circle,d=128,c=#FFE58A", {190, 190}).At({0, 12});
        glow->raycastTarget = false;
        glow.node().SetActive(false);
        view.readyGlow = glow;
        auto acorn = in.In(content).Image("imgAcorn", "emoji:🌰", {150, 150}).At({0, 12});
        acorn->raycastTarget = false;
        view.imgAcorn = acorn;
        auto countdown = in.In(content).Text("txtCountdown", "", 34, Color::White()).Size({210, 50}).Anchor({0.5f, 0}).At({0, 0});
        countdown->fontStyle = FontStyle::Bold;
        countdown->horizontalOverflow = HorizontalWrapMode::Overflow;
        view.txtCountdown = countdown;
        // Neither the lock nor the content is hidden here, so both are active until the slot's
        // state is applied.
        auto lock = in.Group("notUnlocked", {230, 230});
        in.In(lock).Image("imgLock", "emoji:🔒", {110, 110})->raycastTarget = false;
        view.notUnlocked = lock;
        auto mark = in.Image("imgReadyMark", "shape:circle,d=64", {64, 64}, kReadyGreen).Anchor({1, 1}).At({6, 6});
        mark->raycastTarget = false;
        in.In(mark).Text("imgReadyMarkLabel", "✓", 42, Color::White()).Stretch()->fontStyle = FontStyle::Bold;
        mark.node().SetActive(false);
        view.readyMark = &mark.node();
        // The animator sits on the acorn picture and not on the slot, so its clips leave the lock
        // and the countdown alone. The disc is handed over as well because it is outside the
        // animator's node.
        auto& anim = acorn.node().AddComponent<Animator>();
        AcornController::AddClips(anim, acorn.node(), glow.get());
        view.anim = &anim;
        acornControllers[i] = &view;
    }
    zezUnlockButton = ui.Button("zezUnlockButton", Bind(this, &MainUIController::OnZezUnlockIconClick), "",
                                {150, 150}, ButtonLook({0.86f, 0.84f, 0.8f, 1}, "emoji:🐝"))
                          .Anchor({0, 0})
                          .At({36, 330});
    UiBuilder zezLock(zezUnlockButton->node());
    Marker(zezLock, "imgZezLock", "🔒", {60, 60});
    zezUnlockButton->node().SetActive(false);
    // Shares its place with zezUnlockButton. Both start hidden, and at most one should be shown,
    // or this later one would cover the other.
    zezButton = ui.Button("zezButton", Bind(this, &MainUIController::OnZezIconClick), "", {150, 150},
                          ButtonLook({1.0f, 0.86f, 0.45f, 1}, "emoji:🐝"))
                    .Anchor({0, 0})
                    .At({36, 330});
    zezButton->node().SetActive(false);
}

}  // namespace mossle
