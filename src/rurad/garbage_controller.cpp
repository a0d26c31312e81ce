#include "rurad/garbage_controller.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/particles.h"
#include "platform/physics/trigger_area.h"
#include "platform/render/sprite_library.h"
#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

void GarbageController::SetData(const GarbageData& data, int slot) {
    garbageData = data;
    slotIndex = slot;
    if (!spriteRenderer) return;
    spriteRenderer->flipX = data.isFliped;
    const GarbageInfo* info = data.info();
    // A kind the content lacks (an edited or newer save) is drawn as the first kind: an invisible piece
    // would still lie there, make him cry and take taps.
    const std::vector<GarbageInfo>& kinds = RunningGame::Content().garbageInfos.garbageInfos;
    if (!info && !kinds.empty()) info = &kinds.front();
    if (info) spriteRenderer->SetSprite(info->icon);
    else spriteRenderer->SetSprite(Sprite{});
}

GarbageController& GarbageController::CopyUnder(Node& parent, const std::string& name) const {
    const Node& from = node();
    Node& copy = parent.CreateChild(name);
    copy.SetLocalPosition(from.localPosition());
    copy.SetLocalScale(from.localScale());
    auto& view = copy.AddComponent<GarbageController>();
    if (spriteRenderer) {
        auto& picture = copy.AddComponent<SpriteView>();
        picture.sortingOrder = spriteRenderer->sortingOrder;
        picture.raycastTarget = false;
        view.spriteRenderer = &picture;
    }
    if (const TriggerArea* area = from.GetComponent<TriggerArea>()) {
        auto& taps = copy.AddComponent<TriggerArea>();
        taps.shape = area->shape;
        taps.size = area->size;
        taps.radius = area->radius;
        taps.offset = area->offset;
        taps.tag = area->tag;
    }
    return view;
}

void GarbageController::OnPointerClick(const PointerEventData&) {
    if (cleaned_ || IsDestroying()) return;
    cleaned_ = true;
    ShowVanishEffect();
    onClicked(this);
    Node::Destroy(&node());
}

// A puff of dust and two sparkles where the piece lay; it removes itself when its particles are gone.
void GarbageController::ShowVanishEffect() {
    Node& puff = engine().CreateNode(Layer::World, "effectDie");
    puff.SetPosition(node().position());
    auto& effect = puff.AddComponent<ParticleEmitter>();
    auto& sprites = engine().Get<SpriteLibrary>();
    effect.sprites = {sprites.Get("shape:circle,d=48,c=#F4EBDD"), sprites.Get("shape:star,d=48,c=#FFF3B0")};
    effect.MakePuff(10, {0.3f, 0.5f}, {0.8f, 1.8f}, {0.1f, 0.2f}, 0.2f, 180);
    effect.sortingOrder = spriteRenderer ? spriteRenderer->sortingOrder + 1 : 0;
}

}  // namespace mossle
