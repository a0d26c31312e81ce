/*
 * Runs the popup where the player opens oaks for bees, pots or accessories, paying with beans,
 * gold fish, a video or a free draw. A tap passes the room check, then the payment or the video,
 * and ends in OpenOak, which draws and grants the items before it plays the clip. The clip's end
 * event starts a routine that shows the rewards one dialog after another. busy_ is true from the
 * draw until the last dialog closes and holds off a second opening or a change of tab; hiding the
 * popup midway clears it. Refresh redraws tabs, prices and the video button from the game state.
 */
#include "oaks/popup_random_oak.h"

#include <cmath>

#include "events/mission_state.h"
#include "kit/block_interaction_mask.h"
#include "kit/hub_listeners.h"
#include "kit/popup_notice.h"
#include "kit/popup_odds.h"
#include "kit/popup_opener.h"
#include "kit/time_texts.h"
#include "kit/video_ad_manager.h"
#include "oaks/popup_random_oak_collections.h"
#include "oaks/popup_random_oak_rarity.h"
#include "oaks/popup_random_oak_reward.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/constants.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1000, 1560};
constexpr Vec2 kPriceButtonSize{300, 130};
// Sides of the square tabs. Their centres are 260 apart, so an active tab and an inactive
// neighbour keep 260 - 105 - 85 = 70 between them; a larger active size eats into that gap.
constexpr float kTabActive = 210;
constexpr float kTabInActive = 170;
constexpr Color kTabColor{0.98f, 0.87f, 0.62f, 1};
constexpr Color kBorder{1.0f, 0.84f, 0.2f, 1};
constexpr Color kPriceLook{1.0f, 0.93f, 0.76f, 1};
constexpr Color kVideoLook{0.55f, 0.78f, 0.95f, 1};

const RandomOakInfo& OakInfo() { return RunningGame::Content().randomOakInfo; }

// The name is appended to "UI/" for the popup's title and the odds heading, so these strings are
// parts of text terms and must change together with them.
const char* TabName(RandomOakTab tab) {
    switch (tab) {
        case RandomOakTab::Bee: return "Bee";
        case RandomOakTab::Pot: return "Pot";
        case RandomOakTab::Accessory: return "Accessory";
    }
    // Reached by a value outside the three cases, which is then treated as the bee tab.
    return "Bee";
}
}  // namespace

// ---- a tab ----------------------------------------------------------------------------------------

void PopupRandomOakTabController::SetState(State state) {
    // Disabled differs from InActive only in the button: both hide the border and use the smaller
    // size.
    if (button) button->interactable = state != State::Disabled;
    if (yellowBorder) yellowBorder->node().SetActive(state == State::Active);
    if (!layoutElement) return;
    const float size = state == State::Active ? activeSize : inActiveSize;
    Node& node = *layoutElement;
    // A size change still running on this node is ended first. Otherwise quick taps on two tabs
    // would leave two tweens writing the same size.
    Tweens::Kill(&node);
    Tweens::To(node, [&node] { return node.sizeDelta(); }, [&node](Vec2 v) { node.SetSizeDelta(v); }, Vec2{size, size}, 0.2f)
        .SetUpdate(true);
}

// The tab does not change its own look here. The popup's SelectTab decides and sets the state of
// all tabs through Refresh, so two tabs cannot both be active.
void PopupRandomOakTabController::OnClicked() {
    if (onClicked) onClicked();
}

// ---- building -------------------------------------------------------------------------------------

PopupRandomOakController* PopupRandomOakController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupRandomOakController");
}

void PopupRandomOakController::Awake() {
    ScenePopup::Awake();
    // A copy that is not the scene's instance stops here, so the mission kind, the further popups
    // and the reward listener are set up by the one instance.
    if (SingleInstance<PopupRandomOakController>::Instance() != this) return;
    // Opening an oak is a mission kind from now on.
    MissionKindsInPlay::Of(engine()).kinds.Add(MissionType::GachaShop);
    // The popups this one opens.
    PopupRandomOakRarityController::Create(engine());
    PopupRandomOakBeeCollectionController::Create(engine());
    PopupRandomOakPotCollectionController::Create(engine());
    PopupRandomOakAccessoryCollectionController::Create(engine());
    // Lets other parts of the game show an oak item in the same reward dialog without knowing this
    // popup. The closing callback is replaced at each call, so it belongs to the latest dialog
    // asked for.
    if (auto* reward = PopupRandomOakRewardController::Create(engine()))
        RandomOakListeners::Of(engine()).showReward =
            Bind(reward, [reward](RandomOakItem item, bool retry, bool title, Action<> closed) {
                reward->Show(item, retry, title);
                reward->onClosed = std::move(closed);
            });
}

void PopupRandomOakController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    BuildCloseButton(card);

    const struct { Tab tab; const char* name; const char* icon; float x; } tabButtons[] = {
        {Tab::Bee, "tabBee", "emoji:🐝", -260}, {Tab::Pot, "tabPot", "emoji:🪴", 0}, {Tab::Accessory, "tabAccessory", "emoji:🎩", 260}};
    for (auto& t : tabButtons) {
        auto button = card.Button(t.name, {}, "", {kTabInActive, kTabInActive}, ButtonLook(kTabColor, t.icon))
                          .Anchor({0.5f, 1})
                          .At({t.x, -120});
        auto& tab = button.node().AddComponent<PopupRandomOakTabController>();
        tab.button = button;
        tab.layoutElement = &button.node();
        tab.activeSize = kTabActive;
        tab.inActiveSize = kTabInActive;
        tab.yellowBorder = card.In(button).Image("yellowBorder", "shape:ring,d=220,t=12,c=#FFD633", {0, 0}, kBorder).Stretch(-10, -10, -10, -10);
        // The border lies over the button, so it must not take the taps meant for it.
        tab.yellowBorder->raycastTarget = false;
        // Copied out of the loop's entry because the click handler runs long after this local
        // array is gone.
        const Tab which = t.tab;
        tab.onClicked = Bind(this, [this, which] { SelectTab(which); });
        button->onClick.AddListener(Bind(&tab, &PopupRandomOakTabController::OnClicked));
        // Refresh compares a tab's position in this list with the number of the selected Tab
        // value, so the entries above must stay in the order of that enum.
        tabs.push_back(&tab);
    }

    auto help = card.Button("btnHelp", Bind(this, &PopupRandomOakController::OnHelpClicked), "?", {110, 110},
                            ButtonLook(ui_look::kLeaf))
                    .Anchor({0, 1})
                    .At({40, -400});
    (void)help;
    BuildOddsButton(card, Bind(this, &PopupRandomOakController::OnOddsClicked)).At({-415, -520});
    card.Button("btnCollection", Bind(this, &PopupRandomOakController::OnCollectionClicked), "", {130, 130},
                ButtonLook(kTabColor, "emoji:📖"))
        .Anchor({1, 1})
        .At({-40, -390});

    auto oak = card.Group("oak", {520, 520}).At({0, 160});
    UiBuilder inOak = card.In(oak);
    imgOakGlow = inOak.Image("imgOakGlow", "shape:glow,d=300,c=#FFF3B0", {620, 620});
    imgOakGlow->raycastTarget = false;
    inOak.Image("imgOak", "emoji:🌳", {460, 460}).node().AddComponent<Animator>();
    // Found by name, so the string must match the image made on the line above; the result is used
    // at once.
    oakAnimator = oak.node().FindDescendant("imgOak")->GetComponent<Animator>();
    Node* oakPicture = &oakAnimator->node();
    // A slow squash and stretch. The two halves of 1 second fill the clip's 2 seconds and end at
    // scale 1, so the loop starts again without a jump.
    oakAnimator->AddState("Idle", AnimationClip(2.0f, true, [oakPicture](TweenSequence& clip, Node&) {
        clip.Append(Tweens::Scale(*oakPicture, Vec3{1.03f, 0.98f, 1}, 1.0f).SetEase(Ease::InOutSine));
        clip.Append(Tweens::Scale(*oakPicture, Vec3{1, 1, 1}, 1.0f).SetEase(Ease::InOutSine));
    }));
    // Three shakes, a turn back to upright, then a swell and return. The steps add up to 3 × 0.2 +
    // 0.05 + 0.35 + 0.2 = 1.2 s, while the end event fires at kOpenSeconds, which is set
    // separately: look at both when changing the timing. The event is what leads on to the rewards
    // and so to the release of busy_.
    oakAnimator->AddState("Open", AnimationClip(kOpenSeconds, false, [oakPicture](TweenSequence& clip, Node&) {
        for (int i = 0; i < 3; ++i) {
            clip.Append(Tweens::LocalRotate(*oakPicture, {0, 0, 6}, 0.1f));
            clip.Append(Tweens::LocalRotate(*oakPicture, {0, 0, -6}, 0.1f));
        }
        clip.Append(Tweens::LocalRotate(*oakPicture, {0, 0, 0}, 0.05f));
        clip.Append(Tweens::Scale(*oakPicture, Vec3{1.25f, 1.25f, 1}, 0.35f).SetEase(Ease::OutBack));
        clip.Append(Tweens::Scale(*oakPicture, Vec3{1, 1, 1}, 0.2f));
    }, {AnimationEvent(kOpenSeconds, "OnAnimOpenFinished", Bind(this, &PopupRandomOakController::OnAnimOpenFinished))}));

    // The video button: free draws, a video, or the wait.
    auto video = card.Button("btnVideoSpin", Bind(this, &PopupRandomOakController::OnOpenVideoClicked), "", {640, 140},
                             ButtonLook(kVideoLook))
                     .At({0, -250});
    btnVideoSpin = video;
    // The three groups below share one place on the button. RefreshVideoButton switches exactly
    // one of them on, so their contents may overlap here.
    UiBuilder inVideo = card.In(video);
    auto free = inVideo.Group("freeContainer", {600, 130});
    freeContainer = &free.node();
    UiBuilder inFree = inVideo.In(free);
    inFree.Image("imgFree", "emoji:🎁", {90, 90}).At({-120, 0});
    auto freeCount = inFree.Text("txtFreeCount", "", 60, Color::White()).At({40, 0}).Size({260, 110});
    freeCount->fontStyle = FontStyle::Bold;
    txtFreeCount = &freeCount->ShrinkToFit(28);
    auto ready = inVideo.Group("videoSpinReadyContainer", {600, 130});
    videoSpinReadyContainer = &ready.node();
    UiBuilder inReady = inVideo.In(ready);
    inReady.Image("imgVideo", "emoji:🎬", {90, 90}).At({-180, 0});
    auto watch = inReady.Text("txtWatch", Term("UI/watch"), 56, Color::White()).At({50, 0}).Size({380, 110});
    watch->fontStyle = FontStyle::Bold;
    watch->ShrinkToFit(24);
    auto wait = inVideo.Group("videoSpinCountDownContainer", {600, 130});
    videoSpinCountDownContainer = &wait.node();
    UiBuilder inWait = inVideo.In(wait);
    inWait.Image("imgWait", "emoji:⏳", {90, 90}).At({-140, 0});
    auto countdown = inWait.Text("txtVideoSpinCountdown", "", 60, Color::White()).At({50, 0}).Size({320, 110});
    countdown->fontStyle = FontStyle::Bold;
    txtVideoSpinCountdown = &countdown->ShrinkToFit(28);

    BuildPriceButton(card, "btnOpenBean", "txtBeanPrice", "emoji:🫘", {-170, -440}, "x1",
                     &PopupRandomOakController::OnOpenBeanClicked, btnOpenBean, txtBeanPrice);
    BuildPriceButton(card, "btnOpenBeanX10", "txtBeanX10", "emoji:🫘", {170, -440}, "x10",
                     &PopupRandomOakController::OnOpenBeanX10Clicked, btnOpenBeanX10, txtBeanX10);
    BuildPriceButton(card, "btnOpenFish", "txtGoldFishPrice", "emoji:🐠", {-170, -640}, "x1",
                     &PopupRandomOakController::OnOpenFishClicked, btnOpenFish, txtGoldFishPrice);
    BuildPriceButton(card, "btnOpenFishX10", "txtFishX10", "emoji:🐠", {170, -640}, "x10",
                     &PopupRandomOakController::OnOpenFishX10Clicked, btnOpenFishX10, txtFishX10);

    // The flash covers the whole screen, above the card.
    whiteFlash = ui.Image("whiteFlash", "shape:rect,w=16,h=16,c=#FFFFFF", {0, 0}, {1, 1, 1, 0});
    whiteFlash->node().StretchToParent();
    // The flash covers the whole screen while the reward dialog is already up, so it must let taps
    // through.
    whiteFlash->raycastTarget = false;
    whiteFlash->node().SetActive(false);
}

// Makes one price button and hands back its parts through `button` and `price`. The button's own
// label becomes the price text, which Refresh fills and colours later.
void PopupRandomOakController::BuildPriceButton(UiBuilder& card, const std::string& name, const std::string& priceName,
                                                const std::string& icon, Vec2 at, const std::string& caption,
                                                void (PopupRandomOakController::*onClick)(), Ref<Button>& button,
                                                Ref<Text>& price) {
    auto made = card.Button(name, Bind(this, onClick), " ", kPriceButtonSize, ButtonLook(kPriceLook, icon)).At(at);
    button = made;
    if (Text* label = LabelOf(*made)) {
        label->node().SetName(priceName);
        label->color = Constants::normalColor;
        KeepOnOneLine(label, kPriceButtonSize.y);
        price = label;
    }
    // The caption is 60 high and centred 95 above the button, so its lower edge is at 95 - 30 =
    // 65, exactly half the button's height of 130: it sits right on the button's top edge.
    auto text = card.Text(name + "Caption", caption, 44).At({at.x, at.y + 95}).Size({200, 60});
    text->fontStyle = FontStyle::Bold;
}

// ---- showing --------------------------------------------------------------------------------------

void PopupRandomOakController::OnOpened() {
    // Puts back what an opening cut short by hiding may have left behind: a half-faded flash, the
    // glow, or the oak in the middle of its "Open" clip.
    if (whiteFlash) whiteFlash->node().SetActive(false);
    if (oakAnimator) oakAnimator->Play("Idle");
    if (imgOakGlow) imgOakGlow->node().SetActive(false);
    Refresh();
}

void PopupRandomOakController::SelectTab(Tab tab) {
    // Ignored during an opening, so the selected tab stays the one whose oak is being opened until
    // its rewards are closed.
    if (busy_) return;
    selectedTab = tab;
    Refresh();
}

void PopupRandomOakController::Refresh() {
    const RandomOakInfo& info = OakInfo();
    if (txtTitle) txtTitle->text = Term(std::string("UI/") + TabName(selectedTab));
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i])
            tabs[i]->SetState(static_cast<int>(i) == static_cast<int>(selectedTab) ? PopupRandomOakTabController::State::Active
                                                                                  : PopupRandomOakTabController::State::InActive);
    DataManager& state = DataManager::Instance();
    // The colour is only a hint. A price the player cannot pay keeps its button working, because
    // that tap is what leads to the shop in OpenPaid.
    auto price = [&state](Ref<Text>& text, int amount, ItemType currency) {
        if (!text) return;
        text->text = std::to_string(amount);
        text->color = state.CanBuyWithPrice(amount, currency) ? Constants::normalColor : Constants::notEnoughMoneyTextColor;
    };
    price(txtBeanPrice, info.beanPrice, ItemType::Bean);
    price(txtBeanX10, 10 * info.beanPrice, ItemType::Bean);
    price(txtGoldFishPrice, info.goldFishPrice, ItemType::GoldFish);
    price(txtFishX10, 10 * info.goldFishPrice, ItemType::GoldFish);
    RefreshVideoButton();
}

// Picks one of three looks in a fixed order: a free draw wins over the wait, and the wait over the
// video offer. With 2 free draws and 300 s still to wait, the button reads "x2", can be tapped and
// runs no countdown.
void PopupRandomOakController::RefreshVideoButton() {
    DataManager& state = DataManager::Instance();
    const double left = RandomOakVideoWaitLeft(state, OakInfo().videoDelays, RunningGame::UnbiasedNow());
    const bool free = state.numberOfRandomOakFree > 0;
    const bool waiting = !free && left > 0;
    if (freeContainer) freeContainer->SetActive(free);
    if (videoSpinReadyContainer) videoSpinReadyContainer->SetActive(!free && !waiting);
    if (videoSpinCountDownContainer) videoSpinCountDownContainer->SetActive(waiting);
    if (free && txtFreeCount) txtFreeCount->text = Format("x{0}", state.numberOfRandomOakFree);
    if (btnVideoSpin) {
        const VideoAdManager* videos = VideoAdManager::Instance();
        btnVideoSpin->interactable = free || (!waiting && videos && videos->IsRewardedVideoReady());
    }
    // Stopped before a new one may start, since Refresh comes here at every change of tab;
    // otherwise several countdowns would write the same text.
    StopRoutine(countdown_);
    if (waiting) countdown_ = StartRoutine(VideoCountdown(), "random oak video wait");
}

Routine PopupRandomOakController::VideoCountdown() {
    while (true) {
        // Read again from the clock at each pass instead of counted down, so a late wake-up or a
        // pause cannot make the text drift.
        const double left = RandomOakVideoWaitLeft(DataManager::Instance(), OakInfo().videoDelays, RunningGame::UnbiasedNow());
        if (left <= 0) break;
        // The whole seconds still to wait after the one under way: a fresh 900 s wait reads 14:59.
        if (txtVideoSpinCountdown)
            txtVideoSpinCountdown->text = TimeText(TimeStyle::ShortClock, static_cast<int64_t>(std::ceil(left)) - 1);
        co_await WaitRealSeconds(1);
    }
    // Once the wait is over, the choice between a free draw and the video offer is made again in
    // the one place that knows the rule.
    RefreshVideoButton();
}

void PopupRandomOakController::Update() {
    // A video becomes ready (or is used) while the offer shows.
    if (btnVideoSpin && videoSpinReadyContainer && videoSpinReadyContainer->activeSelf()) {
        const VideoAdManager* videos = VideoAdManager::Instance();
        btnVideoSpin->interactable = videos && videos->IsRewardedVideoReady();
    }
}

void PopupRandomOakController::OnDisable() {
    ScenePopup::OnDisable();
    // Cleans up after an opening cut short. OpenOak has already granted the items, so clearing
    // pending_ drops only their dialogs. busy_ must fall here, or CanOpen would refuse the next
    // opening, and the mask must go, or the screen would stay blocked.
    if (!busy_) return;
    busy_ = false;
    pending_.clear();
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
}

// ---- opening --------------------------------------------------------------------------------------

int PopupRandomOakController::PriceOf(OpenOakType type) const {
    // Any type but Fish gets the bean price, Video included, so callers must sort out Video first,
    // as CanPay does.
    return type == OpenOakType::Fish ? OakInfo().goldFishPrice : OakInfo().beanPrice;
}

bool PopupRandomOakController::CanPay(OpenOakType type, int count) const {
    // A video or free draw has no price to pay again, so after one RewardSequence offers no retry.
    if (type == OpenOakType::Video) return false;
    return DataManager::Instance().CanBuyWithPrice(count * PriceOf(type),
                                                   type == OpenOakType::Fish ? ItemType::GoldFish : ItemType::Bean);
}

// The gate before any payment: a tap during an opening or on a hidden popup is dropped silently,
// while a lack of room shows a notice. Callers run it before they take anything, so a refusal
// costs nothing.
bool PopupRandomOakController::CanOpen(int count) {
    if (busy_ || !isShown()) return false;
    const RandomOakFull full = CheckFull(selectedTab, count, DataManager::Instance(), OakInfo());
    if (full == RandomOakFull::None) return true;
    ShowFullNotice(full);
    return false;
}

void PopupRandomOakController::ShowFullNotice(RandomOakFull full) {
    auto* notice = PopupNoticeController::instance();
    if (!notice) return;
    // A full hive gets a plain OK without an action; pots and accessories get a button that leads
    // to selling.
    if (full == RandomOakFull::Bees) {
        notice->Show("", Term("UI/beeHiveFull"), Term("UI/OK"), {}, spriteNoticeCheckFull);
        return;
    }
    notice->Show("", Term(full == RandomOakFull::Pots ? "UI/potFull" : "UI/accessoryFull"), Term("UI/Sell some"),
                 Bind(this, &PopupRandomOakController::OnSellSomeClicked), spriteNoticeCheckFull);
}

// Serves both full pots and full accessories: the same popup opens for either.
void PopupRandomOakController::OnSellSomeClicked() { PopupOpener::Of(engine()).Open(PopupKind::Pot); }

void PopupRandomOakController::OnOpenVideoClicked() {
    if (!CanOpen(1)) return;
    DataManager& state = DataManager::Instance();
    if (state.numberOfRandomOakFree > 0) {
        // Taken before OpenOak, whose Refresh then shows the new count: from 2 free draws the
        // button goes to "x1". The video's wait time is left alone, so a free draw does not start
        // a wait.
        --state.numberOfRandomOakFree;
        OpenOak(OpenOakType::Video, 1);
        return;
    }
    if (auto* videos = VideoAdManager::Instance())
        videos->ShowRewardedVideo(Bind(this, &PopupRandomOakController::OnVideoRewarded));
}

void PopupRandomOakController::OnVideoRewarded() {
    // Time has passed since the tap, so the popup may have been hidden or another opening begun;
    // both are checked again.
    if (busy_ || !isShown()) return;
    // The wait starts at the reward and not at the tap, so asking for a video that does not reward
    // costs no wait. Set before OpenOak so that its Refresh already reads the new time.
    DataManager::Instance().lastWatchVideoForRandomOakTime = RunningGame::UnbiasedNow();
    OpenOak(OpenOakType::Video, 1);
}

// Checks room first, then the balance, and takes the price for the whole count at once: with a
// price of 50, ten oaks cost 500 in one payment.
void PopupRandomOakController::OpenPaid(OpenOakType type, int count) {
    if (!CanOpen(count)) return;
    const ItemType currency = type == OpenOakType::Fish ? ItemType::GoldFish : ItemType::Bean;
    const int price = count * PriceOf(type);
    DataManager& state = DataManager::Instance();
    if (!state.CanBuyWithPrice(price, currency)) {
        auto* notice = PopupNoticeController::instance();
        // On a shortage nothing is taken and no oak is opened. Refresh is handed along so the
        // price colours can follow a purchase; the player has to tap again to open.
        if (notice && notice->openCashShopForResource)
            notice->openCashShopForResource(currency, Bind(this, &PopupRandomOakController::Refresh));
        return;
    }
    // Payment and granting follow each other in the same call with no wait between them, so no
    // frame passes in which the price is gone and the items are not there.
    state.ConsumeItem(price, currency);
    OpenOak(type, count);
    HubListeners::Of(engine()).countersChanged.Invoke(false);
}

void PopupRandomOakController::OpenOak(OpenOakType type, int count) {
    DataManager& state = DataManager::Instance();
    // Type and count are kept as members because RewardSequence needs them later, to decide on the
    // retry and to repeat the same kind of payment.
    openOakType = type;
    numberOfReward = count;
    // Paid above: every item is owned now, whatever happens to the animation.
    pending_ = OpenOaks(selectedTab, type, count, state, RunningGame::Content(), RunningGame::Draws());
    // Counts openings, not items: a x10 opening adds 1.
    if (state.missionData) state.missionData->AddValueToMission(MissionType::GachaShop, 1);
    busy_ = true;
    Refresh();
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Show();
    if (imgOakGlow) imgOakGlow->node().SetActive(true);
    // The clip's end event calls OnAnimOpenFinished. Without an animator it is called directly,
    // since otherwise nothing would show the rewards or clear busy_.
    if (oakAnimator) oakAnimator->Play("Open");
    else OnAnimOpenFinished();
}

void PopupRandomOakController::OnAnimOpenFinished() {
    // An end event that arrives after the popup was hidden finds busy_ false and starts nothing;
    // one that arrives while rewards are showing does not start a second routine.
    if (!busy_ || sequence_.IsRunning()) return;
    sequence_ = StartRoutine(RewardSequence(), "random oak rewards");
}

Routine PopupRandomOakController::RewardSequence() {
    // The mask covers only the clip. It has to go before the first dialog, which waits for the
    // player's tap.
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
    retryAsked_ = false;
    // Moved into the routine's own list, so that clearing pending_ in OnDisable cannot change the
    // list being walked. A moved-from vector has no promised content, hence the clear that
    // follows.
    const std::vector<RandomOakItem> items = std::move(pending_);
    pending_.clear();
    for (const RandomOakItem& item : items) {
        // Judged after the payment, on what is left: with a price of 100 and 150 before the
        // opening, 50 remain and no retry is offered. A x10 opening gets none either.
        const bool canShowRetry = numberOfReward == 1 && CanPay(openOakType, 1);
        rewardClosed_ = false;
        if (whiteFlash) {
            whiteFlash->node().SetActive(true);
            whiteFlash->color = {1, 1, 1, 0};
        }
        auto* reward = PopupRandomOakRewardController::Instance();
        if (reward) {
            reward->Show(item, canShowRetry, true);
            reward->onClosed = Bind(this, [this] { rewardClosed_ = true; });
            // Only notes the wish and ends the wait. The new opening has to come after the loop,
            // because CanOpen refuses while busy_ is true.
            reward->onRetryClicked = Bind(this, [this] {
                retryAsked_ = true;
                rewardClosed_ = true;
            });
        } else {
            // With no dialog there is nobody to close it, so the wait below must pass at once.
            rewardClosed_ = true;
        }
        if (whiteFlash) {
            Image* flash = whiteFlash.get();
            // Not waited for: the dialog opens as the flash begins. The glow and the "Open" pose
            // are removed at full white, where the change cannot be seen.
            Tweens::Sequence(*flash)
                .Append(Tweens::Fade(*flash, 1, kFlashSeconds))
                .AppendCallback(Bind(this, [this] {
                    if (imgOakGlow) imgOakGlow->node().SetActive(false);
                    if (oakAnimator) oakAnimator->Play("Idle");
                }))
                .Append(Tweens::Fade(*flash, 0, kFlashSeconds))
                .AppendCallback(Bind(this, [this] {
                    if (whiteFlash) whiteFlash->node().SetActive(false);
                }));
        }
        // Holds back the next item until the current dialog is closed or a retry is asked, so ten
        // items show as ten dialogs in a row.
        co_await WaitUntil([this] { return rewardClosed_; });
    }
    // Must come before the retry below, whose handler would otherwise be turned away by CanOpen.
    busy_ = false;
    HubListeners::Of(engine()).newMarksChanged.Invoke();
    Refresh();
    if (retryAsked_) {
        // Cleared first, then the retry goes through the same handler as the button, so it meets
        // the same checks for room and price as a fresh tap.
        retryAsked_ = false;
        if (openOakType == OpenOakType::Fish) OnOpenFishClicked();
        else if (openOakType == OpenOakType::Bean) OnOpenBeanClicked();
        else OnOpenVideoClicked();
    }
}

// Builds the table for the selected tab: one section of rank odds for gold fish and one for beans
// and, for bees, two more about their bonuses.
void PopupRandomOakController::OnOddsClicked() {
    auto* odds = PopupOddsController::Instance();
    if (!odds) return;
    const PotRandomOakInfo& table = RunningGame::Content().randomOakInfo.potRandomOakInfo;
    OddsTable shown{Format(Term("UI/oddsOf"), Term(std::string("UI/") + TabName(selectedTab))), {}};
    const struct { OpenOakType type; const char* heading; const char* shortly; } payments[] = {
        {OpenOakType::Fish, "UI/oddsPaidFish", "UI/oddsPaidFishShort"}, {OpenOakType::Bean, "UI/oddsPaidBean", "UI/oddsPaidBeanShort"}};
    for (const auto& paid : payments) {
        OddsSection section{Term(paid.heading), {}};
        for (const RandomOakRarityAndWeight& rank : RandomOakRankOdds(selectedTab, paid.type, table)) {
            std::string picture;
            // Looks up the rank's icon among the pot rows, whichever tab is selected. A rank
            // without a row keeps an empty picture.
            for (const PotRandomInfo& row : table.potRandomInfos)
                if (row.rarity == rank.rarity) picture = row.rarityIcon;
            section.rows.push_back({Format(Term("UI/oddsRank"), EnumName(rank.rarity)), picture, rank.weight});
        }
        shown.sections.push_back(std::move(section));
    }
    // A bee also keeps or loses one of its rank's bonus types.
    if (selectedTab == Tab::Bee)
        for (const auto& paid : payments) {
            OddsSection section{Format(Term("UI/oddsNewBeeBonus"), Term(paid.shortly)), {}};
            for (const auto& [lost, chance] :
                 RandomOakBeeBonusOdds(paid.type, table, RunningGame::Content().randomOakInfo.beeRandomOakInfo)) {
                const ItemInfo* item = ItemData(lost, 1).info();
                // ItemType::None stands for the outcome in which no bonus is lost, so it gets its
                // own text; other types name the bonus lost, falling back to the enum's name when
                // the item has no info.
                if (lost == ItemType::None) section.rows.push_back({Term("UI/oddsKeepsBonus"), "emoji:🐝", chance});
                else
                    section.rows.push_back({Format(Term("UI/oddsLosesBonus"), item ? item->itemName() : std::string(EnumName(lost))),
                                            item ? item->icon : std::string(), chance});
            }
            shown.sections.push_back(std::move(section));
        }
    odds->ShowOdds(std::move(shown));
}

void PopupRandomOakController::OnHelpClicked() {
    if (auto* rarity = PopupRandomOakRarityController::Instance()) rarity->Open();
}

void PopupRandomOakController::OnCollectionClicked() {
    // The book button follows the selected tab, so a new tab needs its own case here or the button
    // does nothing on it.
    switch (selectedTab) {
        case Tab::Bee:
            if (auto* bees = PopupRandomOakBeeCollectionController::Instance()) bees->Open();
            break;
        case Tab::Pot:
            if (auto* pots = PopupRandomOakPotCollectionController::Instance()) pots->Open();
            break;
        case Tab::Accessory:
            if (auto* accessories = PopupRandomOakAccessoryCollectionController::Instance()) accessories->Open();
            break;
    }
}

}  // namespace mossle
