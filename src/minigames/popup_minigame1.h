#pragma once
// PopupMiniGame1Controller: the food-picking game. The cat asks for one food; three are offered and the
// player taps the one asked for, before the offer's own short timer runs out. A wrong food costs five
// seconds of the clock; a timed-out offer just brings new pictures. Each offer is shorter than the last
// (never below a second). Enough right answers before the clock runs out win.
//
// Rules: the asked-for food never repeats in two offers in a row and is never among the next offer's
// pictures; the three pictures of an offer differ. Everything counts on the game clock. Shared rules of
// the mini-games: minigame_popup.h. Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupMiniGame1Controller: the shared ones, requireFoodImage, imgRight, imgWrong,
// foodTimeSlider, btnFood1..3 (each holding foodImage1..3).

#include <array>
#include <string>

#include "minigames/minigame_popup.h"
#include "minigames/minigame_settings.h"

namespace mossle {

class PopupMiniGame1Controller final : public MiniGamePopupController {
public:
    static constexpr double kFirstOffer = 0.1;   // seconds before an offer after a start, a timeout or a miss
    static constexpr double kAfterRight = 0.4;   // seconds before the offer after a right answer
    static constexpr double kOfferStep = 0.1;    // the offer timer's step

    PopupMiniGame1Controller() : MiniGamePopupController(1, MissionType::PlayMiniGame1) {}

    static PopupMiniGame1Controller* Create(Engine& engine, MiniGame1Settings settings);

    MiniGame1Settings settings;

    std::array<Ref<Button>, 3> btnFood;
    std::array<Ref<Image>, 3> foodImage;
    Ref<Image> requireFoodImage, imgRight, imgWrong;
    Ref<Slider> foodTimeSlider;

    int selectedFoodIndex = 0;
    bool rightFoodAnswer = false;
    std::string previousSelectedFoodName;
    float previousTimeChoseFood = 0;  // seconds the next offer lasts
    bool isStartingNewRound = false;

    void OnFood1Click() { OnFoodClick(0); }
    void OnFood2Click() { OnFoodClick(1); }
    void OnFood3Click() { OnFoodClick(2); }

    // The food pictures of the offer on screen.
    std::array<std::string, 3> offeredFoods() const { return offered_; }

protected:
    void Build(UiBuilder& ui) override;
    void OnStartGame() override;
    void OnStopped() override;

private:
    void OnFoodClick(int index);
    void CheckAnswer();
    void StartNewRound(double delay);
    Routine NewRound(double delay);
    Routine OfferTimer();
    void ChooseFoods();
    void SetFoodsClickable(bool clickable);

    std::array<std::string, 3> offered_;
    RoutineHandle newRound_, offerTimer_;
};

}  // namespace mossle
