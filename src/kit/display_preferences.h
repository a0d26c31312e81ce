#pragma once
// DisplayPreferences: the player's text size and reduced motion, kept in the preference store
// (preferences.json) beside the window's other choices, never in the save.
//
// Rules: one engine service (Of). Load, at start, reads both and applies the text size to the engine's
// TextScale, so every label of every screen follows; a stored size the game does not offer reads as
// 100 %. Setting either takes effect at once and writes the preferences. Screens ask ReduceMotion before
// a shake, a long flight or a white flash and play the calm form instead. Main thread.

#include <array>

#include "platform/engine.h"

namespace mossle {

class DisplayPreferences final : public EngineService {
public:
    static constexpr std::array<int, 3> kTextSizes{100, 125, 150};
    static constexpr const char* kTextSizeKey = "display.textSizePercent";
    static constexpr const char* kReduceMotionKey = "display.reduceMotion";

    explicit DisplayPreferences(Engine& engine) : engine_(engine) {}
    static DisplayPreferences& Of(Engine& engine);
    // Whether the player of this engine asked for less motion (no by default).
    static bool ReduceMotion(const Engine& engine);

    void Load();
    int textSizePercent() const { return textSizePercent_; }
    bool reduceMotion() const { return reduceMotion_; }
    // A size the game does not offer is ignored.
    void SetTextSizePercent(int percent);
    void SetReduceMotion(bool reduce);

private:
    void Apply();
    void Store();

    Engine& engine_;
    int textSizePercent_ = 100;
    bool reduceMotion_ = false;
};

}  // namespace mossle
