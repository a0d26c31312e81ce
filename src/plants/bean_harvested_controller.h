#pragma once
// BeanHarvestedController: one bean sprung from a final form. It jumps out of the plant, tumbles down
// past the sill and lies there until tapped; a tap adds the bean and flies it to the bean counter.
//
// Rules: made by the plant view under its bean spawn point (Create), it starts its flight at once, in
// world units. A tap works at any moment of the flight, from where the bean is. The bean is gone at the
// tap; it is credited then, and the flight to the counter (the main scene driver's) only shows it, as
// every flying reward does. Beans on the ground are not saved: they vanish with the main screen.

#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mossle {

class TriggerArea;

class BeanHarvestedController final : public Behaviour {
public:
    // The flight: up by jumpHeight in 0.4 s, then down to a height drawn from landingHeight in 0.8 s,
    // while it moves sideways to an x drawn from landingX and turns twice, in 1.2 s.
    static constexpr float jumpHeight = 2;
    static constexpr float landingHeightMin = -1.45f, landingHeightMax = -1.2f;  // on the sill's front
    static constexpr float landingXMin = -2, landingXMax = 2;

    TriggerArea* collider2D = nullptr;  // the touch area

    // A bean made from `sprite` under `parent`, at its place.
    static BeanHarvestedController& Create(Node& parent, const std::string& sprite);

    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;

private:
    bool collected_ = false;
};

}  // namespace mossle
