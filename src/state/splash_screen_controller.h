#pragma once
// The splash screen: waits until the start-up object has created every service, then opens the main
// scene ("PlayScreen", build index 1).

#include "platform/behaviour.h"

namespace mossle {

class SplashScreenController final : public Behaviour {
public:
    static constexpr int kPlayScreenBuildIndex = 1;
    void Start() override;

private:
    Routine LoadPlayScreen();
};

}  // namespace mossle
