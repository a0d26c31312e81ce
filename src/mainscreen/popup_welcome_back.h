#pragma once
// PopupWelcomeBackController: the one popup that tells a returning player what happened while away (see
// mainscreen/welcome_back.h for when it opens and where its figures come from).
//
// Rules: it shows one line per piece of news, in a fixed order, only the lines that happened; it
// grants and changes nothing. The OK button, the close button and the back key close it. Made by the
// main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupWelcomeBackController: txtTitle, btnClose, txtIntro, txtWater, txtBees,
// txtAcornBee, txtAcorns, txtZez, txtNewDay, txtClock, btnOk.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/popup_base.h"
#include "mainscreen/welcome_back.h"

namespace mossle {

class Text;

class PopupWelcomeBackController final : public ScenePopup<PopupWelcomeBackController> {
public:
    static PopupWelcomeBackController* Create(Engine& engine);

    // Opens with this news.
    void Tell(const WelcomeBackNews& news);
    // "3 hours", "45 minutes", "2 days": how far the clock moved, in the current language.
    std::string Duration(int64_t seconds) const;

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void Refresh();

    WelcomeBackNews news_;
    Ref<Text> txtTitle_, txtIntro_;
    Ref<Node> card_, btnOk_;
    struct Line {
        Ref<Text> text;
        std::string (PopupWelcomeBackController::*write)() const;  // empty text: not shown
    };
    std::vector<Line> lines_;
    std::string WaterLine() const;
    std::string BeesLine() const;
    std::string AcornBeeLine() const;
    std::string AcornsLine() const;
    std::string ZezLine() const;
    std::string NewDayLine() const;
    std::string ClockLine() const;
};

}  // namespace mossle
