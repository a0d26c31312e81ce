#include "mainscreen/popup_drag_up_plant.h"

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
    auto body = ui.Panel("panelBody", ui_look::kCream, {820, 260}).At({160, 380});
    body->raycastTarget = false;
    UiBuilder in = ui.In(body);
    auto arrow = in.Image("imgArrow", "emoji:👆", {150, 150}).Anchor({0, 0.5f}).At({30, 0});
    arrow->raycastTarget = false;
    Tweens::LocalMove(arrow.node(), {0, 30, 0}, 0.6f).SetRelative().SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    auto text = in.Text("txtHint", Term("UI/dragPlantUpToRemove"), 46).Size({600, 220}).Anchor({1, 0.5f}).At({-28, 0});
    text->ShrinkToFit(28, 46);
    txtHint = text;
}

void PopupDragUpPlantToRemoveController::OnOpened() {
    if (txtHint) txtHint->text = Term("UI/dragPlantUpToRemove");
}

}  // namespace mossle
