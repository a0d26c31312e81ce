#include "mainscreen/popup_drag_up_plant.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/node.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mossle {

PopupDragUpPlantToRemoveController& PopupDragUpPlantToRemoveController::Create(Engine& engine) {
    Node& node = engine.CreateNode(Layer::Popups, "PopupDragUpPlantToRemoveController");
    auto& hint = node.AddComponent<PopupDragUpPlantToRemoveController>();
    node.SetActive(false);
    return hint;
}

void PopupDragUpPlantToRemoveController::Build(UiBuilder& ui) {
    // No dim backdrop and no taps taken: the plant under the hint is what the player must drag.
    if (Node* backdrop = node().Find("imgBackground")) {
        if (auto* image = backdrop->GetComponent<Image>()) {
            image->color = Color::Clear();
            image->raycastTarget = false;
        }
    }
    // Centred on the plant's column in the strip between the top bar and the bees' highest anchors,
    // left of the menu button: it hides neither the open menu, nor a bee, nor the plant it points at.
    auto body = ui.Panel("panelBody", ui_look::kCream, kBodySize).At(kBodyCentre);
    body->raycastTarget = false;
    UiBuilder in = ui.In(body);
    auto arrow = in.Image("imgArrow", "emoji:👆", {96, 96}).Anchor({0, 0.5f}).At({14, -8});
    arrow->raycastTarget = false;
    Tweens::LocalMove(arrow.node(), {0, 14, 0}, 0.6f).SetRelative().SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    auto text = in.Text("txtHint", Term("UI/dragPlantUpToRemove"), 40).Size({kBodySize.x - 136, kBodySize.y - 16})
                    .Anchor({1, 0.5f})
                    .At({-14, 0});
    text->ShrinkToFit(26, 40);
    txtHint = text;
}

void PopupDragUpPlantToRemoveController::Update() {
    // Any tap closes the hint as the drag does; the tap itself goes on to whatever lies under it.
    auto* input = engine().TryGet<Input>();
    if (isShown() && input && input->pointerDown() && onTapped) onTapped();
}

void PopupDragUpPlantToRemoveController::OnOpened() {
    if (txtHint) txtHint->text = Term("UI/dragPlantUpToRemove");
}

}  // namespace mossle
