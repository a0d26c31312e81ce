/*
 * Plays turns of a fish sliding over a bar, with one press of the feed button per turn.
 * FishGoingOnBar picks the fish, starts the slide and places the mark; OnFeedClicked freezes the
 * fish and judges the distance. A miss goes to NextTurn directly, while a hit starts a shower of
 * fish and the last one to vanish brings NextTurn. The slide time is kept in previousTimeFishBar
 * and is shortened by NextTurn, and shower_ tells the callbacks of the current shower from those
 * of an older one.
 */
#include "minigames/popup_minigame2.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/node.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/running_game.h"

namespace mossle {

namespace {
constexpr Color kBarBack{0.55f, 0.75f, 0.9f, 1};
constexpr Color kTarget{1, 0.85f, 0.35f, 0.9f};
constexpr Color kFeed{0.93f, 0.6f, 0.35f, 1};
constexpr Vec2 kFishSize{130, 130};
constexpr Vec2 kFeedSize{540, 150};
constexpr float kHeaven = 520;       // where the falling fish set off
constexpr float kFall = 0.8f;        // seconds of a fall, give or take a tenth
constexpr float kFallJitter = 0.1f;
constexpr float kRest = 0.4f;        // seconds a fallen fish lies before it fades
constexpr float kFade = 0.1f;
}  // namespace

PopupMiniGame2Controller* PopupMiniGame2Controller::Create(Engine& engine, MiniGame2Settings settings) {
    Node& node = CreateScenePopupNode(engine, "PopupMiniGame2Controller");
    auto& popup = node.AddComponent<PopupMiniGame2Controller>();
    popup.settings = std::move(settings);
    popup.SetRules(popup.settings.timeToPlay, popup.settings.requireToPass, popup.settings.iconRuradFaceWhenLose);
    node.SetActive(false);
    return &popup;
}

void PopupMiniGame2Controller::Build(UiBuilder& ui) {
    UiBuilder card = BuildFrame(ui, "UI/miniGame2Title");

    // The cat's bowl, where the shower of fish lands; the template of a falling fish above it.
    auto bowl = card.Image("fishDropDestination", "emoji:🥣", {300, 300}).At({0, -20});
    bowl->raycastTarget = false;
    fishDropDestination = &bowl.node();
    auto heaven = card.Image("imgFishOnHeaven", "emoji:🐟", {110, 110}).At({0, kHeaven});
    heaven->raycastTarget = false;
    heaven.node().SetActive(false);
    imgFishOnHeaven = heaven;
    auto effect = card.Image("effectFishDisappear", "emoji:✨", {200, 200});
    effect->raycastTarget = false;
    effect.node().SetActive(false);
    effectFishDisappear = effect;

    // The bar: the mark where the fish should be fed, and the fish sliding over it.
    auto bar = card.Panel("fishBar", kBarBack, {1040, 180}, 90, false).At({0, -360});
    bar->raycastTarget = false;
    UiBuilder onBar = card.In(bar);
    // The mark is drawn as wide as the hit range, 2 * 70 = 140 units, so what the player sees
    // agrees with the distance test in OnFeedClicked.
    auto target = onBar.Panel("fishDestination", kTarget, {2 * kHitReach, 170}, 40, false);
    target->raycastTarget = false;
    fishDestination = &target.node();
    auto fish = onBar.Image("imgFishOnBar", "emoji:🐟", kFishSize).At(fishStartPosition);
    fish->raycastTarget = false;
    imgFishOnBar = fish;

    auto fail = card.Image("imgFail", "emoji:❌", {150, 150}).At({0, -210});
    fail->raycastTarget = false;
    fail.node().SetActive(false);
    imgFail = fail;

    btnFeed = card.Button("btnFeed", Bind(this, &PopupMiniGame2Controller::OnFeedClicked), Term("UI/feed"), kFeedSize,
                          ButtonLook{kFeed, "emoji:🐟"})
                  .At({0, -590});
    KeepOnOneLine(LabelOf(*btnFeed), kFeedSize.y);
    auto hint = card.Text("txtHint", Term("UI/miniGame2Hint"), 44).Size({900, 120}).At({0, -770});
    hint->ShrinkToFit(26, 44);
}

// Works from timeFishBar, not from the shrinking previousTimeFishBar. With 4 seconds and 10
// percent the mark stays 4 * 0.5 * 0.9 = 1.8 seconds; the floor is half a second.
float PopupMiniGame2Controller::FailMarkSeconds() const {
    const float shrink = 1.0f - static_cast<float>(settings.percentTimeDecreasePerRound) / 100.0f;
    return std::max(static_cast<float>(settings.timeFishBar) * 0.5f * shrink, 0.5f);
}

void PopupMiniGame2Controller::OnStartGame() {
    isRightAnswer = false;
    previousSelectedFishName.clear();
    previousTimeFishBar = static_cast<float>(settings.timeFishBar);
    ++shower_;  // a shower still falling from the last game leads to no turn of this one
    // FishGoingOnBar slides the fish from wherever it stands, so it has to be back at its start
    // first. The opening turn doesn't pass through NextTurn and so gets the full time from the
    // settings.
    if (imgFishOnBar) imgFishOnBar->node().SetAnchoredPosition(fishStartPosition);
    if (btnFeed) btnFeed->interactable = true;
    if (face1) face1->SetActive(true);
    if (face2) face2->SetActive(false);
    FishGoingOnBar();
}

// The slide loops without end and has to be killed here. Falling fish are left to finish;
// OnFallingFishGone looks at isPlaying before it starts another turn.
void PopupMiniGame2Controller::OnStopped() {
    if (btnFeed) btnFeed->interactable = false;
    if (imgFail) imgFail->node().SetActive(false);
    fishTween.Kill();
}

void PopupMiniGame2Controller::FishGoingOnBar() {
    fishTween.Kill();
    // Leaves out the last fish, falling back to the full list when nothing else remains. The
    // chosen name is held back next turn and also gives the falling fish their picture.
    std::vector<std::string> fishes;
    for (const std::string& fish : settings.fishs)
        if (fish != previousSelectedFishName) fishes.push_back(fish);
    if (fishes.empty()) fishes = settings.fishs;
    Random& random = RunningGame::Draws();
    if (!fishes.empty()) {
        previousSelectedFishName = fishes[random.Range(0, static_cast<int>(fishes.size()))];
        if (imgFishOnBar) imgFishOnBar->SetSprite(previousSelectedFishName);
        if (imgFishOnHeaven) imgFishOnHeaven->SetSprite(previousSelectedFishName);
    }
    if (imgFishOnBar) {
        Node& fish = imgFishOnBar->node();
        const float y = fish.anchoredPosition().y;
        // Slides there and back at constant speed between x -462 and 470. At 4 seconds from end to
        // end, 932 units pass at 233 a second, so the 140-unit mark is crossed in about 0.6
        // seconds.
        fishTween = Tweens::AnchorPos(fish, {fishEndPosition.x, y}, previousTimeFishBar)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo);
    }
    if (fishDestination) {
        const float y = fishDestination->anchoredPosition().y;
        // The mark gets a whole x from -150 to 329 and keeps its height. With 70 units of reach
        // the hit range spans at most -220 to 399, well inside the slide.
        fishDestination->SetAnchoredPosition({static_cast<float>(random.Range(kTargetFrom, kTargetTo)), y});
    }
}

void PopupMiniGame2Controller::OnFeedClicked() {
    if (!isPlaying() || !btnFeed || !btnFeed->interactable || !imgFishOnBar || !fishDestination) return;
    if (imgFail) imgFail->node().SetActive(false);
    // Stays locked until NextTurn, so a turn takes one press.
    btnFeed->interactable = false;
    // Judged where the fish stands as the press arrives, before the slide moves on in this frame.
    const Vec2 fish = imgFishOnBar->node().anchoredPosition();
    // The distance runs along x with the edges included: with the mark at 100, a fish at 30 or 170
    // hits and one at 171 misses.
    const bool hit = std::fabs(fish.x - fishDestination->anchoredPosition().x) <= kHitReach;
    fishTween.Kill();
    ChangeFace();
    if (hit) {
        PlayTapOnEgg();
        ShowHitEffect(fish);
        isRightAnswer = true;
        // After a hit the next turn is started by the last falling fish, not from here. The shower
        // is launched before the hit is counted, so it is already under way if this hit ends the
        // game.
        StartShower();
        CountRightAnswer();  // the winning hit ends the game here; the shower still falls
        return;
    }
    isRightAnswer = false;
    // The routine of an earlier miss, if still waiting, would otherwise hide the new mark too
    // early.
    StopRoutine(failMark_);
    failMark_ = StartRoutine(ShowFailMark(), "ShowFailMark");
    PlayPopupClose();
    StartRoutine(NextTurn(), "NextTurn");
}

// Reached directly after a miss and through the shower after a hit. The game may end during the
// wait, so isPlaying is checked after it.
Routine PopupMiniGame2Controller::NextTurn() {
    co_await WaitSeconds(kNextTurn);
    if (!isPlaying()) co_return;
    if (imgFishOnBar) imgFishOnBar->node().SetAnchoredPosition(fishStartPosition);
    // Shortens the slide before FishGoingOnBar reads it: with 4 seconds and 10 percent the turns
    // take 4, 3.6, then 3.24 seconds, down to a floor of 1.
    const float shrink = 1.0f - static_cast<float>(settings.percentTimeDecreasePerRound) / 100.0f;
    previousTimeFishBar = std::max(previousTimeFishBar * shrink, 1.0f);
    if (btnFeed) btnFeed->interactable = true;
    FishGoingOnBar();
}

Routine PopupMiniGame2Controller::ShowFailMark() {
    if (!imgFail || !node().activeInHierarchy()) co_return;
    imgFail->node().SetActive(true);
    co_await WaitSeconds(FailMarkSeconds());
    if (imgFail) imgFail->node().SetActive(false);
}

void PopupMiniGame2Controller::ShowHitEffect(Vec2 at) {
    if (!effectFishDisappear || !imgFishOnBar) return;
    // At the fish, drawn over the bar: in the card's space.
    Node* card = effectFishDisappear->node().parent();
    Node* bar = imgFishOnBar->node().parent();
    if (!card || !bar) return;
    auto spark = UiBuilder(*card).Image("effectFishDisappearCopy", "emoji:✨", {200, 200});
    spark->raycastTarget = false;
    // The fish's position is relative to the bar, so the bar's own position is added: a fish at x
    // 100 on a bar at (0, -360) puts the spark at (100, -360).
    spark.At({bar->anchoredPosition().x + at.x, bar->anchoredPosition().y + at.y});
    spark.node().SetLocalScale({0.4f, 0.4f, 1});
    Node* node = &spark.node();
    // Growth and fade both take 0.35 seconds, so destroying the copy at the end of the fade
    // doesn't cut the growth short.
    Tweens::Scale(*node, 1.3f, 0.35f).SetEase(Ease::OutQuad);
    Tweens::Fade(*spark, 0, 0.35f).SetEase(Ease::InQuad).OnComplete(Bind(node, [node] { Node::Destroy(node); }));
}

void PopupMiniGame2Controller::StartShower() {
    if (!imgFishOnHeaven || !fishDropDestination) return;
    Node* parent = imgFishOnHeaven->node().parent();
    if (!parent) return;
    // The callbacks below carry this number by value, which is how OnFallingFishGone recognises
    // fish of an older shower.
    const int shower = ++shower_;
    stillFalling_ = kShowerFish;
    Random& random = RunningGame::Draws();
    const Vec2 drop = fishDropDestination->anchoredPosition();
    const Vec2 start = imgFishOnHeaven->node().anchoredPosition();
    for (int i = 0; i < kShowerFish; ++i) {
        // The sideways offset a also raises the landing point, and b adds a small scatter. With
        // the bowl at y -20, a = 165 and b = 10 give -20 + 50 + 10 = 40.
        const int a = random.Range(-330, 330);
        const int b = random.Range(-20, 20);
        auto fish = UiBuilder(*parent).Image("imgFishFalling", previousSelectedFishName, imgFishOnHeaven->node().sizeDelta());
        fish->raycastTarget = false;
        fish.At({drop.x + static_cast<float>(a), start.y});
        // Fish landing far from the middle stop higher, as on the rim of a pile.
        const float landY = drop.y + static_cast<float>(std::abs(a)) / 330.0f * 100.0f + static_cast<float>(b);
        // A fall of 0.7 to 0.9 seconds plus 0.4 of rest and 0.1 of fade gives a fish 1.2 to 1.4
        // seconds in all; the next turn waits for the slowest one.
        const float fall = kFall + random.Range(-kFallJitter, kFallJitter);
        Node* node = &fish.node();
        Image* picture = fish.get();
        auto sequence = Tweens::Sequence(*node);
        sequence.Append(Tweens::AnchorPos(*node, {drop.x + static_cast<float>(a), landY}, fall).SetEase(Ease::Linear));
        sequence.AppendInterval(kRest);
        sequence.Append(Tweens::Fade(*picture, 0, kFade));
        sequence.AppendCallback(Bind(this, [this, node, shower] {
            Node::Destroy(node);
            OnFallingFishGone(shower);
        }));
    }
}

// The number is compared first, so a fish of an older shower doesn't lower the count. With seven
// fish, six calls bring it down to 1 and the seventh to 0, which lets the turn start.
void PopupMiniGame2Controller::OnFallingFishGone(int shower) {
    if (shower != shower_ || --stillFalling_ > 0) return;
    // The shower is over: the next turn, unless that hit won (or the game is over).
    if (isPlaying()) StartRoutine(NextTurn(), "NextTurn");
}

}  // namespace mossle
