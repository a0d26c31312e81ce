#include "kit/block_interaction_mask.h"

#include "platform/node.h"
#include "platform/ui/image.h"

namespace mossle {

BlockInteractionMaskController* BlockInteractionMaskController::Create(Engine& engine) {
    Ref<Node> node = &engine.CreateNode(Layer::Popups, "BlockInteractionMaskController");
    node->StretchToParent();
    // A clear picture is still a raycast target: it is the topmost hit, and it handles nothing.
    node->AddComponent<Image>().color = {0, 0, 0, 0};
    auto& mask = node->AddComponent<BlockInteractionMaskController>();
    if (!node || node->IsDestroying()) return nullptr;  // a second mask: it is gone already, or going
    node->SetActive(false);
    return &mask;
}

BlockInteractionMaskController* BlockInteractionMaskController::instance() {
    return Instance();
}

void BlockInteractionMaskController::Awake() { ClaimInstance(); }

void BlockInteractionMaskController::OnDestroy() { ReleaseInstance(); }

void BlockInteractionMaskController::Show() {
    node().SetAsLastSibling();
    node().SetActive(true);
}

void BlockInteractionMaskController::Hide() { node().SetActive(false); }

bool BlockInteractionMaskController::isShowing() const { return node().activeInHierarchy(); }

}  // namespace mossle
