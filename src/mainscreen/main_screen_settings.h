#pragma once
// Settings of the main screen, read from content/scenes.json under "MainUIController": the four skies
// behind the window (by day and by night, for the Grass and the Fruit water pot) and what stands in them.

#include <string>

namespace mossle {

struct MainUIControllerSettings {
    std::string bgDay = "shape:gradient,w=110,h=108,top=#9ED4F0,bottom=#FCEBCF";
    std::string bgDayFruit = "shape:gradient,w=110,h=108,top=#F7C6A3,bottom=#FDEFD9";
    std::string bgNight = "shape:gradient,w=110,h=108,top=#1C2350,bottom=#51508A";
    std::string bgNightFruit = "shape:gradient,w=110,h=108,top=#2B1E4A,bottom=#7A4E7E";
    std::string sun = "emoji:☀️";
    std::string moon = "emoji:🌙";

    template <class V>
    void Visit(V& v) {
        v("bgDay", bgDay);
        v("bgDayFruit", bgDayFruit);
        v("bgNight", bgNight);
        v("bgNightFruit", bgNightFruit);
        v("sun", sun);
        v("moon", moon);
    }
};

}  // namespace mossle
