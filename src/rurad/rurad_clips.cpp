// The cat's animator: one clip per mood and the squash of a tap. Each clip starts from his resting pose
// (a clip cut short by the next mood leaves him wherever it stood), so every mood reads the same whichever
// came before: Normal breathes, Smile hops, Laugh bounces with his paws drumming, Cry slumps and sobs with
// a falling tear, Touch squashes and springs back, then he goes on laughing. His worn tail goes with each:
// it sways as he breathes, wags with a smile and faster with a laugh, hangs down while he cries and flicks
// up at a touch.

#include <initializer_list>

#include "platform/animator.h"
#include "platform/node.h"
#include "platform/tween/tweens.h"
#include "rurad/rurad_controller.h"

namespace mossle {

namespace {

struct Pose {
    Ref<Node> rig, leftHand, rightHand, bubble, face2, tear, tail;
    Vec3 rigAt, leftAt, rightAt, bubbleAt, tearAt;

    void Rest() const {
        if (rig) {
            rig->SetLocalPosition(rigAt);
            rig->SetLocalScale({1, 1, 1});
            rig->SetLocalEulerAngles({0, 0, 0});
        }
        if (leftHand) leftHand->SetLocalPosition(leftAt);
        if (rightHand) rightHand->SetLocalPosition(rightAt);
        if (bubble) {
            bubble->SetLocalPosition(bubbleAt);
            bubble->SetLocalScale({1, 1, 1});
        }
        if (face2) face2->SetActive(false);
        if (tail) tail->SetLocalEulerAngles({0, 0, 0});
        if (tear) {
            tear->SetLocalPosition(tearAt);
            tear->SetActive(false);
        }
    }
};

// A missing view gives an empty Ref, and At then gives the zero vector, so set-up needs no special
// case for absent parts.
Ref<Node> NodeOf(const Ref<SpriteView>& view) { return view ? Ref<Node>(&view->node()) : Ref<Node>(); }
Vec3 At(const Ref<Node>& node) { return node ? node->localPosition() : Vec3{}; }
Vec3 Up(Vec3 at, float dy) { return {at.x, at.y + dy, at.z}; }

// The tail turned to each angle in turn (degrees, up and back being positive), each turn `step` seconds.
// Inserted after the clip's appends: an insertion past the end moves where the next append goes.
void Wag(TweenSequence& clip, const Ref<Node>& tail, std::initializer_list<float> angles, float step) {
    if (!tail) return;
    double at = 0;
    for (float angle : angles) {
        clip.Insert(at, Tweens::LocalRotate(*tail, {0, 0, angle}, step).SetEase(Ease::InOutSine));
        at += step;
    }
}

}  // namespace

void RuradController::SetUpAnimator() {
    if (!anim || animatorSetUp_) return;
    animatorSetUp_ = true;
    Animator& animator = *anim;
    Pose pose;
    pose.rig = &animator.node();
    pose.leftHand = NodeOf(leftHand);
    pose.rightHand = NodeOf(rightHand);
    pose.bubble = faceBubble;
    pose.face2 = NodeOf(face2);
    pose.tear = NodeOf(tear);
    pose.tail = tailBase;
    pose.rigAt = At(pose.rig);
    pose.leftAt = At(pose.leftHand);
    pose.rightAt = At(pose.rightHand);
    pose.bubbleAt = At(pose.bubble);
    pose.tearAt = At(pose.tear);

    for (const char* trigger : {"Normal", "Smile", "Laugh", "Cry", "Touch"}) animator.AddTrigger(trigger);

    animator.AddState("Normal", AnimationClip(2.8f, true, [pose](TweenSequence& clip, Node& rig) {
                          pose.Rest();
                          clip.Append(Tweens::Scale(rig, {1.03f, 0.975f, 1}, 1.4f).SetEase(Ease::InOutSine));
                          clip.Append(Tweens::Scale(rig, {1, 1, 1}, 1.4f).SetEase(Ease::InOutSine));
                          Wag(clip, pose.tail, {8, 0}, 1.4f);
                          if (pose.bubble)
                              clip.Insert(0, Tweens::LocalMove(*pose.bubble, Up(pose.bubbleAt, 0.05f), 1.4f)
                                                 .SetEase(Ease::InOutSine))
                                  .Insert(1.4, Tweens::LocalMove(*pose.bubble, pose.bubbleAt, 1.4f).SetEase(Ease::InOutSine));
                      }));

    animator.AddState("Smile", AnimationClip(1.2f, true, [pose](TweenSequence& clip, Node& rig) {
                          pose.Rest();
                          clip.Append(Tweens::LocalMove(rig, Up(pose.rigAt, 0.08f), 0.25f).SetEase(Ease::OutQuad));
                          clip.Append(Tweens::LocalMove(rig, pose.rigAt, 0.25f).SetEase(Ease::InQuad));
                          clip.Append(Tweens::Scale(rig, {1.04f, 0.96f, 1}, 0.1f));
                          clip.Append(Tweens::Scale(rig, {1, 1, 1}, 0.15f).SetEase(Ease::OutBack));
                          Wag(clip, pose.tail, {14, -6, 14, 0}, 0.3f);
                          if (pose.bubble) clip.Insert(0, Tweens::PunchScale(*pose.bubble, {0.12f, 0.12f, 0}, 0.5f, 4));
                      }));

    animator.AddState("Laugh", AnimationClip(0.6f, true, [pose](TweenSequence& clip, Node& rig) {
                          pose.Rest();
                          clip.Append(Tweens::LocalMove(rig, Up(pose.rigAt, 0.2f), 0.16f).SetEase(Ease::OutQuad));
                          clip.Append(Tweens::LocalMove(rig, pose.rigAt, 0.16f).SetEase(Ease::InQuad));
                          clip.Append(Tweens::Scale(rig, {1.07f, 0.92f, 1}, 0.08f));
                          clip.Append(Tweens::Scale(rig, {1, 1, 1}, 0.2f).SetEase(Ease::OutBack));
                          if (pose.leftHand)
                              clip.Insert(0, Tweens::LocalMove(*pose.leftHand, Up(pose.leftAt, 0.14f), 0.15f))
                                  .Insert(0.15, Tweens::LocalMove(*pose.leftHand, pose.leftAt, 0.15f))
                                  .Insert(0.3, Tweens::LocalMove(*pose.leftHand, Up(pose.leftAt, 0.14f), 0.15f))
                                  .Insert(0.45, Tweens::LocalMove(*pose.leftHand, pose.leftAt, 0.15f));
                          if (pose.rightHand)
                              clip.Insert(0.15, Tweens::LocalMove(*pose.rightHand, Up(pose.rightAt, 0.14f), 0.15f))
                                  .Insert(0.3, Tweens::LocalMove(*pose.rightHand, pose.rightAt, 0.15f));
                          Wag(clip, pose.tail, {20, -10, 20, 0}, 0.15f);
                          if (pose.bubble) clip.Insert(0, Tweens::PunchScale(*pose.bubble, {0.15f, 0.15f, 0}, 0.3f, 3));
                      }));

    // He slumps and sobs: the two cry faces take turns, and a tear runs down and fades.
    Ref<SpriteView> tearView = tear;
    animator.AddState("Cry", AnimationClip(1.6f, true, [pose, tearView, this](TweenSequence& clip, Node& rig) {
                          pose.Rest();
                          rig.SetLocalScale({1.03f, 0.94f, 1});
                          // His tail hangs down.
                          if (pose.tail) pose.tail->SetLocalEulerAngles({0, 0, -40});
                          clip.Append(Tweens::LocalRotate(rig, {0, 0, 3}, 0.8f).SetEase(Ease::InOutSine));
                          clip.Append(Tweens::LocalRotate(rig, {0, 0, 0}, 0.8f).SetEase(Ease::InOutSine));
                          Wag(clip, pose.tail, {-46, -40}, 0.8f);
                          Ref<Node> face2Node = pose.face2;
                          clip.InsertCallback(0.0, Bind(this, [face2Node] { if (face2Node) face2Node->SetActive(false); }));
                          clip.InsertCallback(0.8, Bind(this, [face2Node] { if (face2Node) face2Node->SetActive(true); }));
                          if (pose.tear && tearView) {
                              Ref<Node> tearNode = pose.tear;
                              const Vec3 from = pose.tearAt;
                              clip.InsertCallback(0.1, Bind(this, [tearNode, tearView, from] {
                                  if (!tearNode || !tearView) return;
                                  tearNode->SetLocalPosition(from);
                                  tearView->color.a = 1;
                                  tearNode->SetActive(true);
                              }));
                              clip.Insert(0.1, Tweens::LocalMove(*pose.tear, Up(from, -0.55f), 1.0f).SetEase(Ease::InQuad));
                              clip.Insert(0.6, Tweens::Fade(*tearView, 0, 0.5f));
                          }
                      }));

    animator.AddState("Touch", AnimationClip(0.45f, false, [pose](TweenSequence& clip, Node& rig) {
                          pose.Rest();
                          clip.Append(Tweens::Scale(rig, {1.15f, 0.85f, 1}, 0.08f).SetEase(Ease::OutQuad));
                          clip.Append(Tweens::Scale(rig, {0.94f, 1.08f, 1}, 0.12f).SetEase(Ease::OutQuad));
                          clip.Append(Tweens::Scale(rig, {1, 1, 1}, 0.25f).SetEase(Ease::OutBack));
                          Wag(clip, pose.tail, {25, 0}, 0.2f);
                      }));

    animator.SetDefaultState("Normal");
    for (const char* mood : {"Normal", "Smile", "Laugh", "Cry"}) animator.AddAnyStateTransition(mood).OnTrigger(mood).AllowSelf();
    // A tap comes with a laugh: the squash plays once the laugh has begun, and he laughs on after it.
    animator.AddAnyStateTransition("Touch").OnTrigger("Touch").AllowSelf();
    animator.AddTransition("Touch", "Laugh").AfterExitTime(1);
}

}  // namespace mossle
