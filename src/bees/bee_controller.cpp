/*
 * Builds a bee and moves it through hovering, a flight along a path, or a fall. The outer node
 * carries the movement, while its body child carries the pictures, the flap, the facing and the
 * tap area, so the two kinds of motion add up without disturbing each other. A bee starts with its
 * body hidden and needs SetData for its pictures and Show to be seen. A finished path and a
 * finished fall both end by destroying the node, each after telling its listener.
 */
#include "bees/bee_controller.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/render/sprite_library.h"
#include "platform/tween/tweens.h"
#include "state/game_information.h"

namespace mossle {

namespace {

// Draw orders: in front of the sill, the plant, the cat and the can.
constexpr int kBeeOrder = -30;
// One step in front of the bee's main picture; the sparkles below are one step behind it.
constexpr int kBadgeOrder = -29;
constexpr int kSparkleOrder = -31;

constexpr float kHoverJitter = 0.5f;  // local units, on each axis, around the centre and each hop
constexpr float kPathResolution = 10;

Vec3 Jitter(Random& random) {
    return {random.Range(-kHoverJitter, kHoverJitter), random.Range(-kHoverJitter, kHoverJitter), 0};
}

// A puff of petals and glints where a caught bee vanishes (on the Effects layer, so it shows over the
// wall below the sill).
void MakeVanishPuff(Engine& engine, Vec3 at) {
    // The puff gets a node of its own because the bee's node is destroyed right after this call.
    Node& node = engine.CreateNode(Layer::Effects, "effectDie");
    node.SetPosition({at.x, at.y, 0});
    auto& puff = node.AddComponent<ParticleEmitter>();
    auto& sprites = engine.Get<SpriteLibrary>();
    puff.sprites = {sprites.Get("shape:glow,d=48,c=#FFFFFF"), sprites.Get("shape:star,d=48,c=#FFE27A")};
    puff.MakePuff(12, {0.3f, 0.55f}, {120, 320}, {26, 48}, 0.2f, 200);
}

SpriteView& Picture(Node& parent, const char* name, Vec2 at, float scale, int order) {
    Node& node = parent.CreateChild(name);
    node.SetLocalPosition({at.x, at.y, 0});
    node.SetLocalScale({scale, scale, 1});
    auto& view = node.AddComponent<SpriteView>();
    view.sortingOrder = order;
    // The body's trigger area takes the taps, so the pictures stay out of the way.
    view.raycastTarget = false;
    return view;
}

// The flap: a quick bob with a tilt, looping while the bee is shown.
void BuildFlap(Animator& anim) {
    // Append starts a step and Join runs beside it: two steps of 0.18 s fill the 0.36 s clip.
    anim.AddState("Fly", AnimationClip(0.36f, true, [](TweenSequence& clip, Node& node) {
        clip.Append(Tweens::LocalMove(node, {0, 0.14f, 0}, 0.18f).SetEase(Ease::InOutSine));
        clip.Join(Tweens::LocalRotate(node, {0, 0, 6}, 0.18f).SetEase(Ease::InOutSine));
        clip.Append(Tweens::LocalMove(node, {0, 0, 0}, 0.18f).SetEase(Ease::InOutSine));
        clip.Join(Tweens::LocalRotate(node, {0, 0, -4}, 0.18f).SetEase(Ease::InOutSine));
    }));
}

}  // namespace

// ---- facing ------------------------------------------------------------------------------------------

void AutoRotateYBasedOnMovement::Start() { lastX_ = node().position().x; }

// The pictures face left unless mirrored. Going from x 2.0 to 2.1 turns a scale of 1 into -1, and
// a further step right keeps it at -1, because the sign is set on the absolute value. Moves under
// 0.0001 per frame leave the facing as it was, so a resting bee doesn't flicker.
void AutoRotateYBasedOnMovement::Update() {
    float x = node().position().x;
    float moved = x - lastX_;
    lastX_ = x;
    if (!body || std::fabs(moved) < 1e-4f) return;
    Vec3 scale = body->localScale();
    scale.x = moved > 0 ? -std::fabs(scale.x) : std::fabs(scale.x);
    body->SetLocalScale(scale);
}

// ---- the template ------------------------------------------------------------------------------------

BeeController& BeeController::Create(Node& parent, const std::string& name) {
    Node& node = parent.CreateChild(name);
    auto& bee = node.AddComponent<BeeController>();
    Node& body = node.CreateChild("body");
    bee.body = &body;
    bee.icon1 = &Picture(body, "icon1", {0, 0}, 1.6f, kBeeOrder);
    bee.icon2 = &Picture(body, "icon2", {0.55f, -0.55f}, 0.75f, kBadgeOrder);
    auto& area = body.AddComponent<TriggerArea>();
    area.shape = TriggerShape::Circle;
    area.radius = 0.95f;  // a little larger than the bee: a finger on a moving target
    area.tag = "Bee";
    area.hitOrder = 2;  // flying over the sill and everything on it, a bee takes the tap first
    bee.collider2D = &area;
    auto& anim = body.AddComponent<Animator>();
    BuildFlap(anim);
    bee.anim = &anim;

    auto& turn = node.AddComponent<AutoRotateYBasedOnMovement>();
    turn.body = &body;
    bee.autoRotateYBasedOnMovement = &turn;

    Node& sparkleNode = node.CreateChild("effectSparkle");
    auto& sparkle = sparkleNode.AddComponent<ParticleEmitter>();
    auto& sprites = node.engine().Get<SpriteLibrary>();
    sparkle.sprites = {sprites.Get("shape:star,d=32,c=#FFF3B0"), sprites.Get("shape:glow,d=32,c=#FFFFFF")};
    sparkle.loop = true;
    sparkle.rateOverTime = 10;
    sparkle.startLifetime = {0.5f, 0.9f};
    sparkle.startSpeed = {0.3f, 0.8f};
    sparkle.coneDegrees = 360;
    sparkle.startSize = {0.25f, 0.45f};
    sparkle.endSizeMultiplier = 0.2f;
    // Sparkles stay where they were thrown, so a flying bee leaves a trail instead of carrying
    // them along.
    sparkle.simulationSpace = SimulationSpace::World;
    sparkle.sortingOrder = kSparkleOrder;
    sparkle.raycastTarget = false;
    sparkleNode.SetActive(false);
    bee.effectSparkle = &sparkle;
    bee.effectDie = MakeVanishPuff;

    // Only the body is hidden; the node stays active, so its routines and movement don't depend on
    // Show().
    body.SetActive(false);
    return bee;
}

// ---- looks -------------------------------------------------------------------------------------------

void BeeController::SetData(const BeeSummonedData& record) {
    data = record;
    const GameInformation* content = GameInformation::Instance();
    ShowPictures(content ? content->beeInfos.Find(record.infoId) : nullptr);
}

void BeeController::SetData(const BeeInfo& info) {
    // A bee made from a kind alone has no summoned record, so one left from an earlier call is
    // dropped.
    data.reset();
    ShowPictures(&info);
}

void BeeController::ShowPictures(const BeeInfo* info) {
    // A kind missing from the content is a content fault; the bee still shows as a plain bee.
    icon1->SetSprite(info && !info->icon1.empty() ? info->icon1 : "emoji:🐝");
    // The badge node is switched both ways, so a bee that changes to a kind without a second
    // picture loses the old one.
    icon2->node().SetActive(info && !info->icon2.empty());
    if (info && !info->icon2.empty()) icon2->SetSprite(info->icon2);
}

void BeeController::Show(bool shown) {
    if (body) body->SetActive(shown);
}

// ---- hovering ----------------------------------------------------------------------------------------

void BeeController::MoveAroundPosition(Node& anchor) {
    transformMovedAround = &anchor;
    if (effectSparkle) effectSparkle->node().SetActive(false);
    // The centre lies up to 0.5 from the anchor on each axis and each hop up to 0.5 from the
    // centre, so a hop ends at most 1 unit from the anchor.
    Vec3 centre = anchor.localPosition() + Jitter(node().engine().random());
    // An earlier hover loop would go on pulling the bee to its old centre.
    StopRoutine(hover_);
    hover_ = StartRoutine(Hover(centre), "hover");
}

// Waits 0.7 to 1.3 s, hops for 1 s and rests for the second after it, so a hop begins every 2.7 to
// 3.3 s and is over before the next. Hops are measured from the fixed centre, not from the last
// position, so the bee doesn't drift away.
Routine BeeController::Hover(Vec3 centre) {
    Random& random = node().engine().random();
    node().SetLocalPosition(centre);
    while (true) {
        co_await WaitSeconds(random.Range(0.7f, 1.3f));
        Tweens::LocalMove(node(), centre + Jitter(random), 1.0f).SetEase(Ease::InOutSine);
        co_await WaitSeconds(2.0f);
    }
}

// ---- the path ----------------------------------------------------------------------------------------

void BeeController::MoveWithPaths(std::vector<Vec3> points, float speed, Action<> onFinished) {
    state = kFlying;
    onPathFinished_ = std::move(onFinished);
    // An empty path counts as finished at once: the callback runs before this method returns and
    // the node is destroyed, so the caller must not go on using the bee.
    if (points.empty()) return OnPathFinished();
    node().SetLocalPosition(points.front());
    if (effectSparkle) effectSparkle->node().SetActive(true);
    // Being speed based, the tween reads its third argument as units per second, so a longer path
    // takes longer.
    Tweens::LocalPath(node(), std::move(points), speed, PathType::CatmullRom, static_cast<int>(kPathResolution))
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete(Bind(this, &BeeController::OnPathFinished));
}

void BeeController::OnPathFinished() {
    // The callback is moved out and the member emptied before it runs, so it can't be started
    // twice. The node is destroyed only afterwards, so the callback still finds the bee.
    Action<> finished = std::move(onPathFinished_);
    onPathFinished_ = {};
    finished();
    Node::Destroy(&node());
}

// ---- the tap -----------------------------------------------------------------------------------------

void BeeController::Die() {
    // A second call during the fall does nothing, so onDied fires once for a bee.
    if (state == kFalling) return;
    state = kFalling;
    // A hop or path tween would fight the fall over the same position, and the hover routine would
    // start new hops.
    Tweens::Kill(node());
    StopRoutine(hover_);
    if (autoRotateYBasedOnMovement) autoRotateYBasedOnMovement->SetEnabled(false);
    if (effectSparkle) effectSparkle->node().SetActive(false);
    if (auto* audio = node().engine().TryGet<AudioSystem>())
        if (auto* content = GameInformation::Instance()) audio->PlaySound(content->soundCollection.tapOnEgg);

    Random& random = node().engine().random();
    Vec3 at = node().position();
    Vec3 turned = node().localEulerAngles();
    // Only z changes, which turns the bee upside down and keeps its other angles.
    turned.z = 180;
    auto fall = Tweens::Sequence(*this);
    // The bee rises 1 unit in 0.2 s while it turns, then drops for 0.9 s to a random height
    // between -4 and -3, keeping its x: 1.1 s in all.
    fall.Append(Tweens::Move(node(), {at.x, at.y + 1, at.z}, 0.2f).SetEase(Ease::OutSine));
    fall.Join(Tweens::Rotate(node(), turned, 0.2f).SetEase(Ease::OutSine));
    fall.Append(Tweens::Move(node(), {at.x, random.Range(-4.0f, -3.0f), at.z}, 0.9f).SetEase(Ease::InSine));
    fall.OnComplete(Bind(this, &BeeController::OnFallFinished));
}

void BeeController::OnFallFinished() {
    // Listeners are told first, while the bee is whole, and must not keep the pointer: the node is
    // destroyed below. The puff also needs the position before that.
    onDied(this);
    if (effectDie) effectDie(node().engine(), node().position());
    Node::Destroy(&node());
}

}  // namespace mossle
