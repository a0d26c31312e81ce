#include "plants/bean_harvested_controller.h"

#include "kit/rewards.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/physics/trigger_area.h"
#include "platform/render/sprite_view.h"
#include "platform/tween/tweens.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr int kBeanOrder = -35;  // over the can, under the hub
}  // namespace

BeanHarvestedController& BeanHarvestedController::Create(Node& parent, const std::string& sprite) {
    Node& node = parent.CreateChild("BeanHarvested");
    node.SetLocalScale(0.42f);
    auto& view = node.AddComponent<SpriteView>();
    view.SetSprite(sprite);
    view.sortingOrder = kBeanOrder;
    auto& area = node.AddComponent<TriggerArea>();
    area.shape = TriggerShape::Circle;
    area.radius = 0.75f;  // a little wider than the bean: a small thing on a phone screen
    area.hitOrder = 1;    // lying in front of the cat, the plant and the can, it takes the tap first
    auto& bean = node.AddComponent<BeanHarvestedController>();
    bean.collider2D = &area;
    return bean;
}

void BeanHarvestedController::Start() {
    Node& bean = node();
    Random& random = engine().random();
    const Vec3 start = bean.position();
    const float landY = random.Range(landingHeightMin, landingHeightMax);
    const float landX = random.Range(landingXMin, landingXMax);
    Node* self = &bean;
    auto getY = [self] { return self->position().y; };
    auto setY = [self](float y) {
        Vec3 at = self->position();
        self->SetPosition({at.x, y, at.z});
    };
    auto fall = Tweens::Sequence(bean);
    fall.Append(Tweens::To(bean, getY, setY, start.y + jumpHeight, 0.4f).SetEase(Ease::OutSine));
    fall.Append(Tweens::To(bean, getY, setY, landY, 0.8f).SetEase(Ease::InSine));
    Tweens::To(
        bean, [self] { return self->position().x; },
        [self](float x) {
            Vec3 at = self->position();
            self->SetPosition({x, at.y, at.z});
        },
        landX, 1.2f)
        .SetEase(Ease::Linear);
    Tweens::LocalRotate(bean, {0, 0, 720}, 1.2f).SetEase(Ease::Linear);
}

void BeanHarvestedController::OnPointerDown(const PointerEventData&) {
    if (collected_) return;
    collected_ = true;
    // The bean is the player's at the tap; its flight shows it reaching the counter.
    Rewards::Give(ItemType::Bean, 1, {node().position(), "a bean"}, {.iconScale = {1, 1, 1}});
    Node::Destroy(&node());
}

}  // namespace mossle
