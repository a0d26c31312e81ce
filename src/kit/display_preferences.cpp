/*
 * Holds the player's two display choices in fields and carries them between the preference store
 * and the engine's text scale. Load fills the fields and applies the scale; each setter drops a
 * call that changes nothing, then updates its field and writes both choices back. With no store on
 * the engine the choices still work, but last only as long as this object.
 */
#include "kit/display_preferences.h"

#include <algorithm>

#include "platform/services/preference_store.h"
#include "platform/ui/text_scale.h"

namespace mossle {

namespace {
bool Offered(int percent) {
    return std::find(DisplayPreferences::kTextSizes.begin(), DisplayPreferences::kTextSizes.end(), percent) !=
           DisplayPreferences::kTextSizes.end();
}
}  // namespace

DisplayPreferences& DisplayPreferences::Of(Engine& engine) {
    if (auto* preferences = engine.TryGet<DisplayPreferences>()) return *preferences;
    return engine.Add<DisplayPreferences>(engine);
}

// Only looks the service up, as a const engine cannot have one added; before Of has run the answer
// is false.
bool DisplayPreferences::ReduceMotion(const Engine& engine) {
    const auto* preferences = engine.TryGet<DisplayPreferences>();
    return preferences && preferences->reduceMotion();
}

void DisplayPreferences::Load() {
    if (auto* store = engine_.TryGet<PreferenceStore>()) {
        const int percent = store->GetInt(kTextSizeKey, 100);
        textSizePercent_ = Offered(percent) ? percent : 100;
        reduceMotion_ = store->GetInt(kReduceMotionKey, 0) != 0;
    }
    // Runs with or without a store, so the scale agrees with the field either way.
    Apply();
}

void DisplayPreferences::SetTextSizePercent(int percent) {
    if (!Offered(percent) || percent == textSizePercent_) return;
    textSizePercent_ = percent;
    Apply();
    Store();
}

void DisplayPreferences::SetReduceMotion(bool reduce) {
    if (reduce == reduceMotion_) return;
    reduceMotion_ = reduce;
    Store();
}

// 125 percent becomes a scale of 1.25.
void DisplayPreferences::Apply() { TextScale::Of(engine_).SetScale(static_cast<float>(textSizePercent_) / 100.0f); }

void DisplayPreferences::Store() {
    auto* store = engine_.TryGet<PreferenceStore>();
    if (!store) return;
    store->SetInt(kTextSizeKey, textSizePercent_);
    store->SetInt(kReduceMotionKey, reduceMotion_ ? 1 : 0);
    store->Save();
}

}  // namespace mossle
