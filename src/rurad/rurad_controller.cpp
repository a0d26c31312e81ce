#include "rurad/rurad_controller.h"

#include "platform/node.h"
#include "platform/tween/tweens.h"

namespace mossle {

void RuradController::Start() {
    // He breathes: a slow yoyo on his scale for as long as he sits there.
    if (!body) return;
    Node& cat = body->node();
    Vec3 rest = cat.localScale();
    Tweens::Scale(cat, {rest.x * 1.04f, rest.y * 0.97f, 1}, 1.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace mossle

namespace mossle {

void RuradController::ChangeToState(RuradState, bool, bool) {}
void RuradController::HideAllGarbageRenderer() {}
void RuradController::ShowAllGarbageRenderer() {}

}  // namespace mossle
