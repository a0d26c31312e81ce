#pragma once
// PressBackKeyController: the device's back key closes the topmost open popup.
//
// Rules: popups do not listen to the key. A popup that opens registers its close action here
// (RegisterNewCallback), and every way of closing it first removes that same action
// (RemoveCurrentCallback, by Action equality: the same operation on the same object), then hides. When
// the key is released the service runs the most recently registered action, unless the check is off
// (enableCheckBackKey), the tutorial runs, or the 0.2 s pause after the last handled key (real time) is
// not over, or the game waits (the interaction mask is up, or a rewarded video is on screen: the
// popup under it is waiting for that answer). The service never removes the action it ran; the popup's close does. An action that throws
// is logged with the scene's name and dropped, so the next key reaches the popup below; an action whose
// owner is gone (a screen destroyed without closing) is dropped before the key is handled. One service
// per game, created at start-up and kept across scene loads; a second one destroys itself. Main thread.

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/instance_registry.h"

namespace mossle {

class PressBackKeyController final : public Behaviour, public SingleInstance<PressBackKeyController, InstanceScope::Game> {
public:
    static constexpr double kPauseAfterKey = 0.2;  // seconds of real time

    // The service of the running game; none before start-up made it.
    static PressBackKeyController* ins();

    std::vector<Action<>> onKeyBackClicked;  // oldest first
    bool enableCheckBackKey = true;
    bool canPressButtonEscape = true;
    // Whether the tutorial runs now (the key does nothing then). Set by the tutorial; it must be safe to
    // call for the life of the service, so it reads class-wide state, not a screen.
    std::function<bool()> isTutorialRunning;

    void RegisterNewCallback(Action<> onKeyBackClicked);
    // Removes the first registered action equal to callBack.
    void RemoveCurrentCallback(const Action<>& callBack);
    void ClearAllCallback();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool IsWaiting() const;
    Routine PauseAfterKey();
};

}  // namespace mossle
