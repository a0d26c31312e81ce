/*
 * Runs a loop of timed offers made of two routines that hand over to one another. StartNewRound
 * launches NewRound, which waits, picks the foods, starts OfferTimer and unlocks the buttons; a
 * tap or a timeout leads back to StartNewRound. The flag isStartingNewRound keeps a second round
 * from being queued during the wait, and an answer locks the buttons until the next pictures are
 * in place. The length of the next offer is kept in previousTimeChoseFood, which shrinks from
 * offer to offer.
 */
#include "minigames/popup_minigame1.h"

#include <algorithm>
#include <vector>

#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "records/running_game.h"

namespace mossle {

namespace {
constexpr Color kBubble{1, 1, 1, 1};
constexpr Color kOfferFill{0.93f, 0.66f, 0.45f, 1};
constexpr Color kFoodButton{0.98f, 0.88f, 0.72f, 1};
constexpr Vec2 kFoodSize{300, 300};
}  // namespace

PopupMiniGame1Controller* PopupMiniGame1Controller::Create(Engine& engine, MiniGame1Settings settings) {
    Node& node = CreateScenePopupNode(engine, "PopupMiniGame1Controller");
    auto& popup = node.AddComponent<PopupMiniGame1Controller>();
    popup.settings = std::move(settings);
    // Reads from popup.settings because the parameter was moved from in the line above.
    popup.SetRules(popup.settings.timeToPlay, popup.settings.requireToPass, popup.settings.iconRuradFaceWhenLose);
    node.SetActive(false);
    return &popup;
}

void PopupMiniGame1Controller::Build(UiBuilder& ui) {
    UiBuilder card = BuildFrame(ui, "UI/miniGame1Title");

    // What the cat asks for, in a bubble under him, with the mark of the last answer at its corner.
    auto bubble = card.Panel("imgBubble", kBubble, {440, 380}, 80).At({0, 300});
    bubble->raycastTarget = false;
    UiBuilder inBubble = card.In(bubble);
    requireFoodImage = inBubble.Image("requireFoodImage", "emoji:🍣", {260, 260});
    imgRight = card.Image("imgRight", "emoji:✅", {140, 140}).At({250, 430});
    imgWrong = card.Image("imgWrong", "emoji:❌", {140, 140}).At({250, 430});
    for (Image* mark : {imgRight.get(), imgWrong.get()}) {
        mark->raycastTarget = false;
        mark->node().SetActive(false);
    }
    foodTimeSlider = BuildBar(card, "foodTimeSlider", {760, 44}, kOfferFill);
    foodTimeSlider->node().SetAnchoredPosition({0, 60});

    void (PopupMiniGame1Controller::*clicks[])() = {&PopupMiniGame1Controller::OnFood1Click,
                                                     &PopupMiniGame1Controller::OnFood2Click,
                                                     &PopupMiniGame1Controller::OnFood3Click};
    // Index i ties button, picture and handler together, and i - 1 centres the row: x is -340, 0
    // and 340.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        ButtonLook look{kFoodButton};
        look.radius = ui_look::kPanelRadius;
        auto button = card.Button("btnFood" + n, Bind(this, clicks[i]), {}, kFoodSize, look).At({(i - 1) * 340.0f, -260});
        btnFood[i] = button;
        auto picture = card.In(button).Image("foodImage" + n, "emoji:🍣", {230, 230});
        picture->raycastTarget = false;
        foodImage[i] = picture;
    }
    auto hint = card.Text("txtHint", Term("UI/miniGame1Hint"), 44).Size({900, 120}).At({0, -600});
    hint->ShrinkToFit(26, 44);
}

void PopupMiniGame1Controller::OnStartGame() {
    if (foodTimeSlider) {
        foodTimeSlider->maxValue = static_cast<float>(settings.timeChooseFood);
        foodTimeSlider->SetValueWithoutNotify(static_cast<float>(settings.timeChooseFood));
    }
    // Drops what the last game left behind: the food held back from the next offer and the
    // shortened offer time.
    previousSelectedFoodName.clear();
    previousTimeChoseFood = static_cast<float>(settings.timeChooseFood);
    rightFoodAnswer = false;
    if (imgRight) imgRight->node().SetActive(false);
    if (imgWrong) imgWrong->node().SetActive(false);
    // A flag left set by a round cut off in its wait would make StartNewRound below return without
    // doing anything.
    isStartingNewRound = false;
    if (face1) face1->SetActive(true);
    if (face2) face2->SetActive(false);
    SetFoodsClickable(false);
    StartNewRound(kFirstOffer);
}

void PopupMiniGame1Controller::OnStopped() {
    isStartingNewRound = false;
    SetFoodsClickable(false);
}

void PopupMiniGame1Controller::SetFoodsClickable(bool clickable) {
    for (auto& button : btnFood)
        if (button) button->interactable = clickable;
}

// Stops the current offer's timer before queuing the next round, so an answered offer can't time
// out afterwards. Does nothing while a round is already waiting or when the game is not in play.
void PopupMiniGame1Controller::StartNewRound(double delay) {
    if (isStartingNewRound || !isPlaying()) return;
    StopRoutine(offerTimer_);
    StopRoutine(newRound_);
    newRound_ = StartRoutine(NewRound(delay), "NewRound");
}

Routine PopupMiniGame1Controller::NewRound(double delay) {
    isStartingNewRound = true;
    co_await WaitSeconds(delay);
    isStartingNewRound = false;
    // The clock can run out during the wait; the game then ends as lost instead of showing new
    // pictures.
    if (timeLeft <= 0) {
        EndGame(false);
        co_return;
    }
    // The new pictures are set and the old marks hidden before the buttons unlock, so a tap is
    // judged against the offer on screen.
    ChooseFoods();
    if (imgRight) imgRight->node().SetActive(false);
    if (imgWrong) imgWrong->node().SetActive(false);
    offerTimer_ = StartRoutine(OfferTimer(), "OfferTimer");
    SetFoodsClickable(true);
}

Routine PopupMiniGame1Controller::OfferTimer() {
    float left = previousTimeChoseFood;
    if (foodTimeSlider) {
        foodTimeSlider->maxValue = left;
        foodTimeSlider->SetValueWithoutNotify(left);
    }
    // Cuts the length of the next offer; this one runs on the value already copied to left. With 5
    // seconds and 10 percent, offers last 5, 4.5, then 4.05 seconds.
    const float shrink = 1.0f - static_cast<float>(settings.percentTimeDecreasePerRound) / 100.0f;
    previousTimeChoseFood = std::max(previousTimeChoseFood * shrink, 1.0f);
    while (true) {
        co_await WaitSeconds(kOfferStep);
        left -= static_cast<float>(kOfferStep);
        if (foodTimeSlider) foodTimeSlider->SetValueWithoutNotify(left);
        // Tenths summed in single precision land a hair above zero: half a step counts as run out.
        if (left <= static_cast<float>(kOfferStep) / 2) {
            StartNewRound(kFirstOffer);  // a timed-out offer costs nothing
            co_return;
        }
    }
}

// Draws without putting back. With foods A, B, C and D, and A asked for last time, the other three
// are offered in random order and one of them becomes the new request.
void PopupMiniGame1Controller::ChooseFoods() {
    std::vector<std::string> candidates;
    for (const std::string& food : settings.foods)
        if (food != previousSelectedFoodName) candidates.push_back(food);
    // Holding back the last food can leave nothing, as when the settings list a single food; the
    // full list is then used and the food repeats.
    if (candidates.empty()) candidates = settings.foods;
    if (candidates.empty()) return;
    Random& random = RunningGame::Draws();
    for (int i = 0; i < 3; ++i) {
        const int at = random.Range(0, static_cast<int>(candidates.size()));
        offered_[i] = candidates[at];
        // The first two leave the candidates, so the three differ (content has at least four foods).
        if (i < 2 && candidates.size() > 1) candidates.erase(candidates.begin() + at);
        if (foodImage[i]) foodImage[i]->SetSprite(offered_[i]);
    }
    // The slot is drawn after the pictures, so the requested food is on one of the buttons. Its
    // name is stored to be held back next time.
    selectedFoodIndex = random.Range(0, 3);
    previousSelectedFoodName = offered_[selectedFoodIndex];
    if (requireFoodImage) requireFoodImage->SetSprite(previousSelectedFoodName);
}

void PopupMiniGame1Controller::OnFoodClick(int index) {
    // CheckAnswer locks the buttons, so this test also keeps an offer from being answered twice.
    if (!isPlaying() || !btnFood[index] || !btnFood[index]->interactable) return;
    rightFoodAnswer = index == selectedFoodIndex;
    CheckAnswer();
}

void PopupMiniGame1Controller::CheckAnswer() {
    SetFoodsClickable(false);
    if (imgRight) imgRight->node().SetActive(rightFoodAnswer);
    if (imgWrong) imgWrong->node().SetActive(!rightFoodAnswer);
    ChangeFace();
    if (!rightFoodAnswer) {
        LoseTime();
        StartNewRound(kFirstOffer);
        return;
    }
    PlayTapOnEgg();
    if (CountRightAnswer()) return;  // that answer won
    // A right tap can arrive while the round after a timeout is still waiting. Clearing the flag
    // lets StartNewRound replace that round with one that has the longer delay.
    isStartingNewRound = false;
    StartNewRound(kAfterRight);
}

}  // namespace mossle
