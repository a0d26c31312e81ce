#pragma once
// Authored settings of the three mini-game popups (read from the scene settings).

#include <string>
#include <vector>

namespace mossle {

// The food-picking game.
struct MiniGame1Settings {
    int timeToPlay = 60;                   // seconds of game clock
    int requireToPass = 10;                // right answers to win
    int timeChooseFood = 3;                // seconds for the first offer
    int percentTimeDecreasePerRound = 10;  // each further offer is this much shorter
    std::vector<std::string> foods;        // a food is known by its picture's name
    std::string iconRuradFaceWhenLose;

    template <class V>
    void Visit(V& v) {
        v("timeToPlay", timeToPlay);
        v("requireToPass", requireToPass);
        v("timeChooseFood", timeChooseFood);
        v("percentTimeDecreasePerRound", percentTimeDecreasePerRound);
        v("foods", foods);
        v("iconRuradFaceWhenLose", iconRuradFaceWhenLose);
    }
};

// The fish-feeding game.
struct MiniGame2Settings {
    int timeToPlay = 60;
    int requireToPass = 8;
    int timeFishBar = 4;  // seconds of the first slide along the bar
    int percentTimeDecreasePerRound = 10;
    std::vector<std::string> fishs;
    std::string iconRuradFaceWhenLose;

    template <class V>
    void Visit(V& v) {
        v("timeToPlay", timeToPlay);
        v("requireToPass", requireToPass);
        v("timeFishBar", timeFishBar);
        v("percentTimeDecreasePerRound", percentTimeDecreasePerRound);
        v("fishs", fishs);
        v("iconRuradFaceWhenLose", iconRuradFaceWhenLose);
    }
};

// The grass-tapping game.
struct MiniGame3Settings {
    int timeToPlay = 60;
    int requireToPass = 20;
    int timeFishBar = 3;  // starting time an item stays on the field
    int percentTimeDecreasePerRound = 10;
    std::vector<std::string> lstGrass;
    std::string iconRuradFaceWhenLose;

    template <class V>
    void Visit(V& v) {
        v("timeToPlay", timeToPlay);
        v("requireToPass", requireToPass);
        v("timeFishBar", timeFishBar);
        v("percentTimeDecreasePerRound", percentTimeDecreasePerRound);
        v("lstGrass", lstGrass);
        v("iconRuradFaceWhenLose", iconRuradFaceWhenLose);
    }
};

}  // namespace mossle
