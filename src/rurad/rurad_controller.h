#pragma once
// RuradController: the cat on the sill. For now he sits and breathes; moods, garbage and taps come with
// the cat's own rules.

#include "platform/behaviour.h"
#include "platform/render/sprite_view.h"

namespace mossle {

// The cat's mood.
enum class RuradState { Normal = 0, Smile = 1, Laugh = 2, Cry = 3 };

class RuradController final : public Behaviour {
public:
    Ref<SpriteView> body;

    void Start() override;

    // The only way the mood changes (the watering flows make him laugh, photos hold a chosen mood).
    void ChangeToState(RuradState state, bool stayLong = false, bool forceKeepState = false);
    // Hide or show every garbage view and pause or resume new garbage (around plant photos).
    void HideAllGarbageRenderer();
    void ShowAllGarbageRenderer();
};

}  // namespace mossle
