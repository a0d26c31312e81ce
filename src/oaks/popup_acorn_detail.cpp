/*
 * Shows one acorn, either a saved slot or a temporary copy, and lets the player wait, pay beans,
 * watch a video, throw it away or open it. Show and ShowTemporary choose the acorn, the base popup
 * opens, and Refresh then picks the visible part from the acorn's status and runs the countdown.
 * Beans and videos set the status to hatched and join the normal path through OnButtonOpenClick,
 * whose clip ends in OnAnimOpenFinished, where the reward is drawn and the slot emptied. opening_
 * marks the time the clip runs, and shownCount_ tells one showing from the next for late video
 * results.
 */
#include "oaks/popup_acorn_detail.h"

#include <algorithm>
#include <limits>

#include "events/mission_state.h"
#include "kit/block_interaction_mask.h"
#include "kit/countdown.h"
#include "kit/hub_listeners.h"
#include "kit/popup_notice.h"
#include "kit/popup_odds.h"
#include "kit/press_back_key.h"
#include "kit/rewards.h"
#include "kit/time_texts.h"
#include "kit/video_ad_manager.h"
#include "oaks/clock_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/services/clocks.h"
#include "platform/text_format.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/enum_info.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/constants.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{980, 1320};
constexpr Color kVideoColor{0.42f, 0.66f, 0.86f, 1};
constexpr Color kThrowColor{0.8f, 0.6f, 0.55f, 1};
constexpr Color kStageColor{0.93f, 0.97f, 0.88f, 1};
constexpr Color kGlowColor{1.0f, 0.9f, 0.55f, 0.8f};
constexpr Color kPillColor{0.97f, 0.9f, 0.8f, 1};
constexpr Color kPriceChipColor{0.3f, 0.55f, 0.3f, 0.55f};
constexpr Color kInfo2Color{0.55f, 0.45f, 0.4f, 1};
constexpr Color kReadyColor{0.35f, 0.6f, 0.32f, 1};
constexpr Vec2 kWideButton{700, 150};
constexpr float kStageY = 190;
constexpr float kActionsY = -390;  // centre of the hatching and hatched parts
// Tops of the buttons in the hatching part: below the countdown, or in its place when it is hidden.
constexpr float kFirstButtonTop = -270;
constexpr float kFirstButtonTopNoCountdown = -80;
constexpr float kButtonGap = 30;

// A reference to the live record, so changes made through it or through its slot pointers are
// changes to the game's state. It needs an existing DataManager, which data() checks before it
// comes here.
AcornStoreData& Store() { return DataManager::Instance().acornStoreData; }
// Null while there is no GameInformation; ShowTimeLeft then shows a price of 0.
const AcornInfos* Kinds() {
    auto* content = GameInformation::Instance();
    return content ? &content->acornInfos : nullptr;
}
}  // namespace

// Repeated calls give back the one popup already built, so its layout and clips are set up once.
PopupAcornDetailController* PopupAcornDetailController::Create(Engine& engine) {
    if (auto* built = Instance()) return built;
    return MakeHidden(engine, "PopupAcornDetailController");
}

// Builds a text key from the enum's name, so Common gives "Acorn/CommonOak". Renaming an entry in
// EnumInfo<AcornType> changes the key that the title and the odds table look up.
std::string PopupAcornDetailController::OakNameTerm(AcornType type) {
    return "Acorn/" + std::string(EnumName(type)) + "Oak";
}

// ---- the authored layout -----------------------------------------------------------------------------------

void PopupAcornDetailController::Build(UiBuilder& ui) {
    // The texts start empty because Refresh fills them at each showing. The hatching and hatched
    // parts are built over the same area, and Refresh shows at most one of them.
    UiBuilder card = BuildCard(ui, kCardSize, "txtInfo1", &txtInfo1);
    btnClose = BuildCloseButton(card);
    auto info2 = card.Text("txtInfo2", "", 50, kInfo2Color).Size({860, 80}).Anchor({0.5f, 1}).At({0, -110});
    txtInfo2 = &BestFit(*info2, 26);
    BuildAcorn(card);
    BuildHatching(card);
    BuildHatched(card);
}

// The oak on a soft round stage, its second picture in front; the pair is what the acorn's clips move.
void PopupAcornDetailController::BuildAcorn(UiBuilder& card) {
    // The stage and the glow sit on the card, outside the acorn group, so they keep still while
    // the clips scale and turn the oak. Neither takes part in raycasts, so they cannot swallow a
    // tap.
    auto stage = card.Image("imgStage", "shape:circle,d=256,c=#FFFFFF", {560, 560}, kStageColor).At({0, kStageY});
    stage->raycastTarget = false;
    auto glow = card.Image("imgGlow", "shape:glow,d=256", {640, 640}, kGlowColor).At({0, kStageY});
    glow->raycastTarget = false;
    auto acorn = card.Group("acorn", {520, 520}).At({0, kStageY});
    UiBuilder in = card.In(acorn);
    imgOak = in.Image("imgOak", "emoji:🌳", {400, 400}).At({0, 30});
    imgOak1 = in.Image("imgOak1", "emoji:🌰", {190, 190}).At({150, -150});
    for (Image* picture : {imgOak.get(), imgOak1.get()}) {
        picture->preserveAspect = true;
        picture->raycastTarget = false;
    }
    animAcorn = &acorn.node().AddComponent<Animator>();
    // The clips take copies of imgOak and imgOak1 and are added to animAcorn, so this has to
    // follow all three assignments.
    AddAcornClips();
    BuildOddsButton(card, Bind(this, &PopupAcornDetailController::OnOddsClicked)).At({-390, kStageY + 170});
}

// The countdown with its clock, then what can be done meanwhile: open now for beans, open now for a
// video, throw away.
void PopupAcornDetailController::BuildHatching(UiBuilder& card) {
    auto part = card.Group("hatchingInProgressContainer", {kCardSize.x, 620}).At({0, kActionsY});
    hatchingInProgressContainer = part;
    UiBuilder in = card.In(part);

    // The countdown has a group of its own so that Refresh can hide it for a temporary acorn while
    // the buttons in the same part stay.
    auto countdown = in.Group("countdownContainer", {720, 230}).Anchor({0.5f, 1}).At({0, 0});
    countdownContainer = countdown;
    UiBuilder cd = in.In(countdown);
    auto caption = cd.Text("txtHatchingIn", "", 44, kInfo2Color).Size({700, 64}).Anchor({0.5f, 1}).At({0, 0});
    txtHatchingIn_ = &BestFit(*caption, 24);
    auto pill = cd.Panel("imgCountdownBack", kPillColor, {520, 140}, 70, false).Anchor({0.5f, 0}).At({0, 10});
    pill->raycastTarget = false;
    UiBuilder pillIn = cd.In(pill);
    // The clock: a face, a pin and one needle that turns a quarter at each tick.
    auto face = pillIn.Image("clockController", "shape:circle,d=128,c=#FFFFFF", {104, 104}, Color::White())
                    .Anchor({0, 0.5f})
                    .At({22, 0});
    face->raycastTarget = false;
    UiBuilder faceIn = pillIn.In(face);
    auto ring = faceIn.Image("imgClockRing", "shape:ring,d=128,t=12,c=#FFFFFF", {104, 104}, ui_look::kInk);
    ring->raycastTarget = false;
    // ClockController turns this small group rather than the picture inside it, so the hand keeps
    // its authored offset and simply follows. The pin is made after it and so covers the middle of
    // the hand.
    auto needle = faceIn.Group("needle", {10, 10});
    auto hand = faceIn.In(needle).Image("imgNeedle", "shape:panel,w=12,h=48,r=6,c=#FFFFFF", {12, 40},
                                        Color{0.85f, 0.45f, 0.3f, 1});
    hand->raycastTarget = false;
    hand.Anchor({0.5f, 0}).At({0, -4});
    auto pin = faceIn.Image("imgClockPin", "shape:circle,d=32,c=#FFFFFF", {18, 18}, ui_look::kInk);
    pin->raycastTarget = false;
    auto& clock = face.node().AddComponent<ClockController>();
    clock.needle = &needle.node();
    clockController = &clock;
    // The left margin of 140 clears the clock, which takes 22 + 104 = 126.
    auto time = pillIn.Text("txtCountdown", "", 76).Stretch(140, 10, 30, 10);
    time->fontStyle = FontStyle::Bold;
    txtCountdown = &BestFit(*time, 36);

    // Open now for beans, with the price in a chip; the video button takes the same place.
    auto speedUp = in.Button("btnSpeedUp", Bind(this, &PopupAcornDetailController::OnButtonOpenNowClick), " ",
                             kWideButton)
                       .Anchor({0.5f, 1})
                       .At({0, -270});
    btnSpeedUp = speedUp;
    // The label is renamed and squeezed to the left: its right margin of 268 leaves room for the
    // price chip, which takes 220 plus an inset of 22, or 242. Changing the chip's width means
    // changing this margin as well.
    if (Node* label = speedUp.node().FindDescendant("btnSpeedUpLabel")) {
        label->SetName("txtSpeedUpTitle");
        label->StretchToParent(36, 40, 268, 40);
        txtSpeedUpTitle_ = label->GetComponent<Text>();
    }
    UiBuilder speedIn = in.In(speedUp);
    auto chip = speedIn.Panel("imgPriceChip", kPriceChipColor, {220, 100}, 50, false).Anchor({1, 0.5f}).At({-22, 0});
    chip->raycastTarget = false;
    UiBuilder chipIn = speedIn.In(chip);
    auto bean = chipIn.Image("imgSpeedUpBean", "emoji:🫘", {64, 64}).Anchor({0, 0.5f}).At({16, 0});
    bean->preserveAspect = true;
    bean->raycastTarget = false;
    // The left margin of 84 clears the bean, which ends at 16 + 64 = 80.
    auto price = chipIn.Text("txtSpeedUpDiamond", "", 56, Color::White()).Stretch(84, 14, 14, 14);
    price->fontStyle = FontStyle::Bold;
    txtSpeedUpDiamond = &BestFit(*price, 28);

    auto video = in.Button("btnSpeedUpWithVideo", Bind(this, &PopupAcornDetailController::OnButtonOpenNowWithVideoClick),
                           " ", kWideButton, ButtonLook{kVideoColor, "emoji:🎬"})
                     .Anchor({0.5f, 1})
                     .At({0, -270});
    btnSpeedUpWithVideo = video;
    // The authored place is one button height and one gap below the button above: -270 - 150 - 30
    // = -450. PlaceHatchingButtons moves it whenever a hatching acorn is shown.
    auto throwAway = in.Button("btnThrow", Bind(this, &PopupAcornDetailController::OnButtonThrowClick), " ",
                               {440, 120}, ButtonLook{kThrowColor, "emoji:🗑️"})
                         .Anchor({0.5f, 1})
                         .At({0, -450});
    btnThrow = throwAway;
    txtSpeedUpWithVideoTitle_ = LabelOf(*btnSpeedUpWithVideo);
    txtThrowTitle_ = LabelOf(*btnThrow);
    // Button labels stay on one line in every language: their boxes are too short for two.
    for (Button* button : {btnSpeedUp.get(), btnSpeedUpWithVideo.get(), btnThrow.get()})
        for (Text* label : button->node().GetComponentsInChildren<Text>(true)) {
            // The price is also a text inside btnSpeedUp, so the search finds it too; it is left
            // out and keeps its own fitting within the chip.
            if (label == txtSpeedUpDiamond.get()) continue;
            label->horizontalOverflow = HorizontalWrapMode::Overflow;
            // std::min only ever lowers the smallest size, so a label already allowed to shrink
            // below 24 keeps that freedom.
            label->resizeTextMinSize = std::min(label->resizeTextMinSize, 24);
        }
}

void PopupAcornDetailController::BuildHatched(UiBuilder& card) {
    auto part = card.Group("hatchedContainer", {kCardSize.x, 620}).At({0, kActionsY});
    hatchedContainer = part;
    UiBuilder in = card.In(part);
    auto ready = in.Text("txtReady", "", 60, kReadyColor).Size({860, 100}).Anchor({0.5f, 1}).At({0, -60});
    ready->fontStyle = FontStyle::Bold;
    txtReady_ = &BestFit(*ready, 30);
    auto open = in.Button("btnOpen", Bind(this, &PopupAcornDetailController::OnButtonOpenClick), " ", {560, 170})
                    .Anchor({0.5f, 1})
                    .At({0, -230});
    btnOpen = open;
    txtOpenTitle_ = LabelOf(*btnOpen);
    for (Text* label : open->node().GetComponentsInChildren<Text>(true)) {
        label->horizontalOverflow = HorizontalWrapMode::Overflow;
        // Raises the open button's label to at least 64. Best fit grows text no further than
        // resizeTextMaxSize, so that limit has to follow the new size.
        label->fontSize = std::max(label->fontSize, 64);
        label->resizeTextMaxSize = label->fontSize;
    }
}

// "Idle": the oak breathes. "Open": the acorn shakes harder and harder, swells and bursts into light; the
// clip's end hands over to OnAnimOpenFinished.
void PopupAcornDetailController::AddAcornClips() {
    Animator& a = *animAcorn;
    // The clip functions hold these copies by value and test them before use, so they rely neither
    // on this function's locals nor on the pictures being set.
    Ref<Image> oak = imgOak, oak1 = imgOak1;
    a.AddTrigger("Idle");
    a.AddTrigger("Open");
    a.AddState("Idle", AnimationClip(2.4f, true, [oak, oak1](TweenSequence& clip, Node& acorn) {
                   // The open clip leaves the acorn swollen to 1.35 and faded out, so the idle
                   // clip first restores scale, angle and opacity. Without this, the next acorn
                   // shown after an opening would be invisible.
                   acorn.SetLocalScale(1.0f);
                   acorn.SetLocalEulerAngles({0, 0, 0});
                   for (const Ref<Image>& picture : {oak, oak1})
                       if (picture) picture->color.a = 1;
                   clip.Append(Tweens::Scale(acorn, 1.04f, 1.2f).SetEase(Ease::InOutSine));
                   clip.Append(Tweens::Scale(acorn, 1.0f, 1.2f).SetEase(Ease::InOutSine));
               }));
    a.AddState("Open", AnimationClip(kOpenSeconds, false,
                                     [oak, oak1](TweenSequence& clip, Node& acorn) {
                                         acorn.SetLocalEulerAngles({0, 0, 0});
                                         // The swing grows by 2.5 degrees a step and changes side
                                         // each time: 4, -6.5, 9, -11.5, 14, -16.5. The six swings
                                         // take 0.6 s, the return to upright 0.06 s and the burst
                                         // 0.3 s, 0.96 s together.
                                         float swing = 4;
                                         for (int i = 0; i < 6; ++i, swing += 2.5f) {
                                             float side = i % 2 == 0 ? swing : -swing;
                                             clip.Append(Tweens::LocalRotate(acorn, {0, 0, side}, 0.1f).SetEase(Ease::InOutSine));
                                         }
                                         clip.Append(Tweens::LocalRotate(acorn, {0, 0, 0}, 0.06f));
                                         clip.Append(Tweens::Scale(acorn, 1.35f, 0.3f).SetEase(Ease::OutBack));
                                         // Join runs the fades alongside the swelling just
                                         // appended, so the acorn grows and vanishes in the same
                                         // 0.3 s.
                                         for (const Ref<Image>& picture : {oak, oak1})
                                             if (picture) clip.Join(Tweens::Fade(*picture, 0, 0.3f).SetEase(Ease::InQuad));
                                     },
                                     {{kOpenSeconds, "OnAnimOpenFinished",
                                       Bind(this, &PopupAcornDetailController::OnAnimOpenFinished)}}));
    a.AddAnyStateTransition("Idle").OnTrigger("Idle");
    a.AddAnyStateTransition("Open").OnTrigger("Open");
}

// ---- showing -------------------------------------------------------------------------------------------

void PopupAcornDetailController::Open(int slotIndex, Action<> statusChanged) {
    // The callback is stored here and called by CloseAndReport after an opening or a throw. Show
    // and ShowTemporary leave the stored one as it is.
    onStatusChanged = std::move(statusChanged);
    Show(slotIndex);
}

// The index is not checked here: outside 0 to 3, data() gives null and Refresh shows neither the
// hatching nor the hatched part.
void PopupAcornDetailController::Show(int slotIndex) {
    slotIndex_ = slotIndex;
    isTemporaryAcorn = false;
    ShowAcorn();
}

// The acorn is copied, so hatching, opening or throwing it changes only temporary_ and not the
// caller's object. The index of -1 keeps it from pointing at a real slot.
void PopupAcornDetailController::ShowTemporary(const AcornSlotData& acorn) {
    slotIndex_ = -1;
    temporary_ = acorn;
    isTemporaryAcorn = true;
    ShowAcorn();
}

void PopupAcornDetailController::ShowAcorn() {
    // Showing another acorn while the clip still runs must first end that opening, or opening_
    // would stay set and the buttons would ignore taps.
    StopOpening();
    // A video asked for during an earlier showing carries the old number, so OnOpenVideoWatched
    // drops its result instead of opening the acorn now shown.
    ++shownCount_;
    // The qualified name is needed because this class's own Open, with its two parameters, hides
    // the base one.
    PopupBaseController::Open();
}

// Rounding up means the end must lie at least a full second back: 0.4 s past gives 0 and the acorn
// stays hatching, 1 s past gives -1 and it becomes hatched. In the first case the countdown
// started by Refresh finishes the job.
void PopupAcornDetailController::OnOpened() {
    // An end that passed a whole second ago is over, whatever the slot views have looked at since.
    if (AcornSlotData* acorn = data();
        acorn && acorn->status == AcornStatus::Hatching && acorn->SecondsToHatch(UnbiasedNow(), AcornSlotData::Rounding::Up) < 0)
        acorn->status = AcornStatus::Hatched;
    if (animAcorn) animAcorn->Play("Idle");
    Refresh();
}

// The popup's methods reach their acorn through here, asking again at each step instead of keeping
// a pointer between calls. The result points at the temporary copy or into the saved record, so
// writes take effect there; null means there is no acorn to act on.
AcornSlotData* PopupAcornDetailController::data() {
    if (isTemporaryAcorn) return &temporary_;
    if (slotIndex_ < 0 || slotIndex_ > 3 || !DataManager::HasInstance()) return nullptr;
    return Store().slots()[slotIndex_];
}

DateTime PopupAcornDetailController::UnbiasedNow() const {
    auto* clock = engine().TryGet<UnbiasedClock>();
    return clock ? clock->Now() : DateTime();
}

// Redraws everything from the acorn's present state, so it can be called again at any time, as it
// is after the cash shop and at the end of a countdown.
void PopupAcornDetailController::Refresh() {
    if (countdownContainer) countdownContainer->SetActive(!isTemporaryAcorn);
    AcornSlotData* acorn = data();
    if (!acorn || acorn->status == AcornStatus::Empty) {
        engine().log().Info("Something Error Here!");
        // Nothing to open or throw: no button offers it.
        StopCountdown();
        if (hatchingInProgressContainer) hatchingInProgressContainer->SetActive(false);
        if (hatchedContainer) hatchedContainer->SetActive(false);
        return;
    }
    if (txtInfo1) txtInfo1->text = Term("UI/secret") + Term(OakNameTerm(acorn->acorn));
    // This one value decides between the two ways out: an acorn in an open slot can be hurried
    // with beans, while one without a slot can only be opened by video or thrown away.
    const bool inOpenSlot = !isTemporaryAcorn && acorn->isUnlocked;
    if (txtInfo2) txtInfo2->text = Term(inOpenSlot ? "UI/treasureInside" : "UI/dontHaveSlot");
    // A type without an authored kind leaves the pictures as they were.
    if (const AcornInfo* kind = acorn->info()) {
        if (imgOak) imgOak->SetSprite(kind->icon);
        if (imgOak1) imgOak1->SetSprite(kind->icon1);
    }
    // Every text is set here, so a language chosen since the popup was built shows at once.
    for (auto [label, term] : {std::pair{txtHatchingIn_.get(), "Acorn/HatchingIn"}, std::pair{txtReady_.get(), "Acorn/Ready"},
                               std::pair{txtSpeedUpTitle_.get(), "Acorn/OpenNow"},
                               std::pair{txtSpeedUpWithVideoTitle_.get(), "Acorn/OpenNow"},
                               std::pair{txtThrowTitle_.get(), "Acorn/Throw"}, std::pair{txtOpenTitle_.get(), "Acorn/Open"}})
        if (label) label->text = Term(term);

    // Both parts are hidden first, so a change from hatching to hatched cannot leave the old part
    // showing under the new one.
    if (hatchingInProgressContainer) hatchingInProgressContainer->SetActive(false);
    if (hatchedContainer) hatchedContainer->SetActive(false);
    switch (acorn->status) {
        case AcornStatus::Hatching:
            if (hatchingInProgressContainer) hatchingInProgressContainer->SetActive(true);
            if (btnSpeedUp) btnSpeedUp->node().SetActive(inOpenSlot);
            if (btnThrow) btnThrow->node().SetActive(!inOpenSlot);
            if (btnSpeedUpWithVideo) btnSpeedUpWithVideo->node().SetActive(!inOpenSlot);
            // Has to follow the three SetActive calls, since only active buttons are given a
            // place.
            PlaceHatchingButtons();
            // A FinishHatching still waiting for its next frame would otherwise refresh again and
            // restart the countdown begun here.
            StopRoutine(finishing_);
            // The first tick only shows the time; counting from 0 again keeps the needle still for
            // it.
            ticks_ = 0;
            // The time left is read from the end time and the clock through a callback, so the
            // countdown follows the real end instead of subtracting ticks from a starting value.
            CountdownTimer::On(*this).Begin([this] { return SecondsToHatch(); },
                                            Bind(this, &PopupAcornDetailController::ShowTick),
                                            Bind(this, &PopupAcornDetailController::OnCountdownEnded),
                                            [this] { return IsHatching(); });
            break;
        case AcornStatus::Hatched:
            StopCountdown();
            if (hatchedContainer) hatchedContainer->SetActive(true);
            break;
        // Neither part is shown for an acorn that has not begun to hatch.
        case AcornStatus::NewAcorn:
        case AcornStatus::Empty: StopCountdown(); break;
    }
}

// The buttons shown stack from below the countdown, or from its place when a temporary acorn hides it.
void PopupAcornDetailController::PlaceHatchingButtons() {
    // A temporary acorn shows two buttons: the video one at -80 and, 150 high with a gap of 30,
    // the throw one at -80 - 180 = -260. In an open slot the bean button stands alone at -270.
    float top = isTemporaryAcorn ? kFirstButtonTopNoCountdown : kFirstButtonTop;
    for (Button* button : {btnSpeedUp.get(), btnSpeedUpWithVideo.get(), btnThrow.get()}) {
        if (!button || !button->node().activeSelf()) continue;
        button->node().SetAnchoredPosition({0, top});
        top -= button->node().sizeDelta().y + kButtonGap;
    }
}

// Ends both the timer and a FinishHatching waiting for its frame, so neither can redraw the popup
// after it has closed or moved on.
void PopupAcornDetailController::StopCountdown() {
    CountdownTimer::On(*this).Stop();
    StopRoutine(finishing_);
}

// The countdown reached 0, or the slot's own countdown got there first.
void PopupAcornDetailController::OnCountdownEnded() {
    AcornSlotData* acorn = data();
    if (!acorn) return;
    // Once the status has changed elsewhere there is nothing left to finish, and a redraw is
    // enough.
    if (acorn->status != AcornStatus::Hatching) {
        Refresh();
        return;
    }
    finishing_ = StartRoutine(FinishHatching(), "acorn detail hatched");
}

Routine PopupAcornDetailController::FinishHatching() {
    // Brings all four slots up to date, but its comparison is strict and it knows nothing of
    // temporary_. The next line therefore marks the shown acorn itself, which covers an end equal
    // to now and an acorn without a slot.
    Store().ReCalculateHatchTime(UnbiasedNow());
    if (AcornSlotData* ended = data(); ended && ended->status != AcornStatus::Empty) ended->status = AcornStatus::Hatched;
    // The status is written before this wait, so an acorn stays hatched even if the routine is
    // stopped before the redraw.
    co_await NextFrame();
    Refresh();
}

// Keeps the fraction and may be negative; ShowTick does the limiting. A missing acorn counts as 0
// seconds left.
double PopupAcornDetailController::SecondsToHatch() {
    AcornSlotData* acorn = data();
    return acorn ? (acorn->endTime - UnbiasedNow()).TotalSeconds() : 0;
}

bool PopupAcornDetailController::IsHatching() {
    AcornSlotData* acorn = data();
    return acorn && acorn->status == AcornStatus::Hatching;
}

// Every tick after the first moves the clock's needle on.
void PopupAcornDetailController::ShowTick(int64_t secondsLeft) {
    // The limits are applied while the value is still 64 bits wide, so the cast cannot wrap and a
    // late tick shows 0 instead of a negative time.
    ShowTimeLeft(static_cast<int>(std::clamp<int64_t>(secondsLeft, 0, std::numeric_limits<int>::max())));
    if (ticks_++ > 0 && clockController) clockController->Tick();
}

void PopupAcornDetailController::ShowTimeLeft(int timeLeft) {
    if (txtCountdown) txtCountdown->text = TimeText(TimeStyle::HoursMinutes, timeLeft);
    const AcornInfos* kinds = Kinds();
    // The price is kept because OnButtonOpenNowClick charges this value, so the player pays what
    // was last on screen. With 95 s left at 2 beans a step, that is 94 / 90 + 1 = 2 steps, or 4
    // beans. It is worked out anew at each tick and falls as the time runs down.
    shownPrice_ = kinds ? kinds->OpenNowPrice(timeLeft) : 0;
    if (txtSpeedUpDiamond) {
        txtSpeedUpDiamond->text = std::to_string(shownPrice_);
        // Checked at each tick too, so the colour follows both the falling price and a changed
        // balance.
        const bool canPay = DataManager::Instance().CanBuyWithPrice(shownPrice_, ItemType::Bean);
        txtSpeedUpDiamond->color = canPay ? Color::White() : Constants::notEnoughMoneyTextColor;
    }
}

// ---- opening -------------------------------------------------------------------------------------------

void PopupAcornDetailController::OnButtonOpenNowClick() {
    // opening_ turns away a second tap while the clip runs, which would otherwise charge again.
    if (!isShown() || opening_) return;
    AcornSlotData* acorn = data();
    if (!acorn || acorn->status != AcornStatus::Hatching) return;
    DataManager& state = DataManager::Instance();
    const int price = shownPrice_;
    // Too few beans leaves the acorn and the balance alone and leads to the shop, with Refresh
    // handed over as the callback to bring the price colour up to date.
    if (!state.CanBuyWithPrice(price, ItemType::Bean)) {
        if (auto* notice = PopupNoticeController::instance())
            notice->openCashShopForResource(ItemType::Bean, Bind(this, &PopupAcornDetailController::Refresh));
        return;
    }
    state.ConsumeItem(price, ItemType::Bean);
    acorn->status = AcornStatus::Hatched;  // paid for: kept hatched even if the game closes mid-opening
    HubListeners::Of(engine()).countersChanged.Invoke(true);
    // OnButtonOpenClick accepts only a hatched acorn, so the status has to be set before this
    // call.
    OnButtonOpenClick();
}

void PopupAcornDetailController::OnButtonOpenNowWithVideoClick() {
    if (!isShown() || opening_) return;
    AcornSlotData* acorn = data();
    if (!acorn || acorn->status != AcornStatus::Hatching) return;
    // Counted when asked for, as the day's count of acorn videos always has been.
    Store().countWatchVideoToOpenAcorn += 1;
    // The result comes back through a callback, by which time the popup may have closed or be
    // showing another acorn; the number captured here lets OnOpenVideoWatched tell.
    const int shown = shownCount_;
    if (auto* ads = VideoAdManager::Instance())
        ads->ShowRewardedVideo(Bind(this, [this, shown] { OnOpenVideoWatched(shown); }));
}

void PopupAcornDetailController::OnOpenVideoWatched(int shown) {
    if (shown != shownCount_ || !isShown() || opening_) return;  // the popup has moved on
    AcornSlotData* acorn = data();
    // The acorn may have finished hatching during the video; it is then left to the ordinary open
    // button.
    if (!acorn || acorn->status != AcornStatus::Hatching) return;
    acorn->status = AcornStatus::Hatched;
    OnButtonOpenClick();
}

// The way into an opening for all three cases: a tap on a hatched acorn, beans paid and a video
// watched. It gives nothing itself; the reward waits for the end of the clip.
void PopupAcornDetailController::OnButtonOpenClick() {
    if (!isShown() || opening_) return;
    AcornSlotData* acorn = data();
    if (!acorn || acorn->status != AcornStatus::Hatched) return;
    // Set before the clip starts, because OnAnimOpenFinished ignores a call without it, including
    // the direct one made below when there is no animator.
    opening_ = true;
    StopCountdown();
    // Keeps taps out while the clip runs. Every way out has to deal with it: StopOpening and the
    // endings without a reward hide it, while a reward passes it on through the mask option of
    // Rewards::Give.
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Show();
    if (auto* info = GameInformation::Instance()) PlaySoundNamed(info->soundCollection.tapOnEgg);
    if (animAcorn) animAcorn->Play("Open");
    else OnAnimOpenFinished();
}

void PopupAcornDetailController::OnAnimOpenFinished() {
    // If StopOpening has already ended the opening, a late clip event must not pay out.
    if (!opening_) return;
    // Cleared before CloseAndReport, so the StopOpening inside Close finds nothing to do and does
    // not hide the mask just left to the reward.
    opening_ = false;
    AcornSlotData* acorn = data();
    if (acorn && acorn->status != AcornStatus::Empty) GiveReward(*acorn);
    else if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
    CloseAndReport();
}

void PopupAcornDetailController::GiveReward(AcornSlotData& acorn) {
    const AcornInfo* kind = acorn.info();
    Random& random = engine().random();
    // Missing kinds and kinds without rewards both end as an empty result, which is handled below.
    const std::optional<ItemData> reward = kind ? kind->DrawReward(random) : std::nullopt;
    // The slot is emptied before the reward is given, so the same acorn cannot be opened twice.
    acorn.ResetData(UnbiasedNow());
    // Counted for each acorn opened, even if it held no reward.
    if (auto& missions = DataManager::Instance().missionData) missions->AddValueToMission(MissionType::OpenAcorn, 1);
    if (!reward || !Rewards::Instance()) {
        if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
        return;
    }
    auto* ads = VideoAdManager::Instance();
    // Gold fish are never offered doubled; for other rewards the offer also depends on a video
    // being ready at this moment.
    const bool offerDouble = reward->type != ItemType::GoldFish && ads && ads->IsRewardedVideoReady();
    Rewards::Give(reward->type, reward->quantity, {{}, "an acorn"}, {.dialog = true, .mask = true, .offerDouble = offerDouble});
}

void PopupAcornDetailController::OnOddsClicked() {
    auto* odds = PopupOddsController::Instance();
    const AcornSlotData* acorn = data();
    if (!odds || !acorn) return;
    OddsTable table{Format(Term("UI/oddsOf"), Term(OakNameTerm(acorn->acorn))), {}};
    // Without an authored kind the opening section is left out, but the table of kinds below is
    // still shown.
    if (const AcornInfo* kind = acorn->info()) {
        OddsSection opening{Term("UI/oddsAcornOpening"), {}};
        for (const auto& [item, chance] : kind->RewardOdds()) {
            // An item without its own info falls back to the enum's name and an empty icon, so the
            // row still appears.
            const ItemInfo* info = item.info();
            opening.rows.push_back({Format(Term("UI/oddsAmount"), item.quantity, info ? info->itemName() : std::string(EnumName(item.type))),
                                    info ? info->icon : std::string(), chance});
        }
        table.sections.push_back(std::move(opening));
    }
    const std::vector<AcornInfo>& kinds = RunningGame::Content().acornInfos.acornInfos;
    OddsSection brought{Term("UI/oddsAcornKinds"), {}};
    // Chances line up with kinds by index, which the loop below relies on.
    const std::vector<double> chances = Weightable::Chances(kinds);
    for (size_t i = 0; i < kinds.size(); ++i)
        brought.rows.push_back({Term(OakNameTerm(kinds[i].acornType)), kinds[i].iconOnMainScreen, chances[i]});
    table.sections.push_back(std::move(brought));
    odds->ShowOdds(std::move(table));
}

void PopupAcornDetailController::OnButtonThrowClick() {
    if (!isShown() || opening_) return;
    AcornSlotData* acorn = data();
    // Any acorn present may be thrown away, whatever its stage, and it leaves no reward.
    if (!acorn || acorn->status == AcornStatus::Empty) return;
    StopCountdown();
    // The slot keeps its lock state, so an unlocked one can take a new acorn at once.
    acorn->ResetData(UnbiasedNow());
    CloseAndReport();
}

void PopupAcornDetailController::CloseAndReport() {
    // The popup closes before the callback runs, so the callback may show it again without having
    // that undone here.
    Close();
    // Called through a copy, because the callback may call Open and so replace onStatusChanged
    // while it is still running.
    Action<> changed = onStatusChanged;
    changed();
}

// ---- closing -------------------------------------------------------------------------------------------

void PopupAcornDetailController::Close() {
    if (!isShown()) return;
    StopCountdown();
    // Lifts the mask if the popup is closed during the clip. After a finished opening it does
    // nothing, as opening_ is already false.
    StopOpening();
    PopupBaseController::Close();
}

// Covers the popup being disabled without going through Close, which would otherwise leave the
// input mask up.
void PopupAcornDetailController::OnDisable() { StopOpening(); }

// An opening cut short (the popup closed or shown anew under it) gives nothing and blocks nothing; the
// acorn stays hatched for the next time.
void PopupAcornDetailController::StopOpening() {
    // Only an opening of this popup may hide the mask; without this check, closing it would also
    // take the mask away from whatever else is using it.
    if (!opening_) return;
    opening_ = false;
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
    // Ends the open clip and, through the idle clip's first steps, makes the faded pictures
    // visible again.
    if (animAcorn) animAcorn->Play("Idle");
}

}  // namespace mossle
