/*
 * Builds a small demo out of engine parts: sprites and a drop emitter under a world node, and a
 * title, a greeting card, a button and a slider under a canvas root. A director behaviour on the
 * canvas root joins the two halves. The button and the slider call it, and it acts on the plant,
 * the emitter and the audio system. The plant and the emitter are therefore built before the
 * director, and the director before the widgets bound to it.
 */
#include "app/showcase_scene.h"

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/particles.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_view.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace mossle {

namespace {

// The sprite string goes to the SpriteLibrary as it is. The scale is the same on both axes, so the
// sky and the sill replace it afterwards with their own width and height.
Node& WorldSprite(Engine& engine, Node& parent, const std::string& name, const std::string& sprite, Vec2 at, float scale) {
    Node& node = parent.CreateChild(name);
    node.SetLocalPosition({at.x, at.y, 0});
    node.SetLocalScale(scale);
    auto& view = node.AddComponent<SpriteView>();
    view.sprite = engine.Get<SpriteLibrary>().Get(sprite);
    return node;
}

// Throws drops over the plant when the button is pressed and makes it bounce.
struct ShowcaseDirector : Behaviour {
    Ref<Node> plant;
    Ref<ParticleEmitter> drops;
    RoutineHandle stopPouring;
    void Water() {
        if (drops) drops->Emit(24);
        if (plant) {
            // The last bounce goes before the new one starts, so quick presses don't pile punches
            // onto one scale.
            Tweens::Kill(plant.get(), true);
            Tweens::PunchScale(*plant, {0.25f, 0.25f, 0}, 0.5f);
        }
        // The pouring sound loops: one voice at a time, and it stops with the drops.
        if (auto* audio = engine().TryGet<AudioSystem>()) {
            audio->StopSound("watering");
            audio->PlaySound("watering");
            // Each press restarts the one-second timer. With presses at 0 and 0.6 s the sound ends
            // at 1.6 s; the first timer, left running, would cut it at 1.0 s.
            StopRoutine(stopPouring);
            stopPouring = Invoke(1.0, [this] {
                if (auto* a = engine().TryGet<AudioSystem>()) a->StopSound("watering");
            });
        }
    }
    void SetVolume(float volume) {
        if (auto* audio = engine().TryGet<AudioSystem>()) audio->SetCategoryVolume("SFX", volume);
    }
};

}  // namespace

void BuildShowcaseScene(Engine& engine) {
    // The world: sky, sill, the cat and the plant.
    Node& world = engine.CreateNode(Layer::World, "ShowcaseWorld");
    Node& sky = WorldSprite(engine, world, "Sky", "shape:gradient,w=8,h=64,top=#BFE3F2,bottom=#FBE7C6", {0, 0}, 1);
    // The 8 by 64 gradient becomes 576 by 1024 in sprite pixels, which is the 9:16 shape of the
    // game view. The sill below is 64 times 9, so also 576 wide.
    sky.SetLocalScale({72, 16, 1});
    Node& sill = WorldSprite(engine, world, "Sill", "shape:rect,w=64,h=64,c=#C89F7A", {0, -3.2f}, 1);
    sill.SetLocalScale({9, 1.0f, 1});
    WorldSprite(engine, world, "Sun", "emoji:☀️", {1.7f, 1.0f}, 1.1f);
    Node& cat = WorldSprite(engine, world, "Cat", "emoji:🐈", {-1.2f, -1.9f}, 1.6f);
    Node& plant = WorldSprite(engine, world, "Plant", "emoji:🪴", {1.1f, -1.75f}, 1.8f);
    // The cat breathes: a yoyo tween on his scale that loops for as long as the scene lives.
    Tweens::Scale(cat, {1.68f, 1.56f, 1}, 1.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    Node& dropsNode = world.CreateChild("Drops");
    // Same x as the plant and 1.35 units above its centre, so the drops fall onto it.
    dropsNode.SetLocalPosition({1.1f, -0.4f, 0});
    auto& drops = dropsNode.AddComponent<ParticleEmitter>();
    // The emitter waits for Water(), which throws 24 drops per press.
    drops.playOnAwake = false;
    drops.sprites = {engine.Get<SpriteLibrary>().Get("shape:drop,d=48,c=#5AB4E8")};
    drops.startLifetime = {0.6f, 1.0f};
    drops.startSpeed = {1.5f, 3.0f};
    drops.coneDegrees = 70;
    drops.gravity = {0, -6};
    drops.startSize = {0.15f, 0.3f};

    // The interface: a title, greetings, a button and a slider.
    Node& root = engine.CreateNode(Layer::Canvas, "ShowcaseScene");
    root.StretchToParent();
    auto& director = root.AddComponent<ShowcaseDirector>();
    director.plant = &plant;
    director.drops = &drops;
    UiBuilder ui(root);
    auto title = ui.Text("txtTitle", "Mossle", 120).Size({1000, 160}).Anchor({0.5f, 1}).At({0, -70});
    title->fontStyle = FontStyle::Bold;

    auto card = ui.Panel("Greetings", {1, 1, 1, 0.82f}, {900, 360}).Anchor({0.5f, 1}).At({0, -290});
    ui.In(card)
        .Text("txtGreeting",
              "Hello, little sprout! 🌱\n<color=#D9725E>Bonjour, petite pousse ! 🌸</color>\n"
              "<color=#5E8FD9>¡Hola, brotecito! 🌼</color>",
              52)
        .Size({820, 320});

    ui.Button("btnBurst", Bind(&director, &ShowcaseDirector::Water), "Water 💧", {440, 150})
        .Anchor({0.5f, 0})
        .At({0, 345});

    auto slider = ui.Image("sldVolume", "shape:bar,w=64,h=24", {700, 60}, {0.85f, 0.78f, 0.7f, 1}).Anchor({0.5f, 0}).At({0, 200});
    slider->type = ImageType::Sliced;
    UiBuilder track = ui.In(slider);
    auto fill = track.Image("Fill", "shape:bar,w=64,h=24", {100, 100}, {0.96f, 0.62f, 0.45f, 1}).Stretch();
    fill->type = ImageType::Sliced;
    // With the pivot on the left edge, a change of width leaves the bar's left end in place.
    fill.node().SetPivot({0, 0.5f});
    auto handle = track.Image("Handle", "emoji:🔔", {90, 90});
    auto& volume = slider.node().AddComponent<Slider>();
    volume.fillRect = &fill.node();
    volume.handleRect = &handle.node();
    // The slider takes over the current volume, or 1 without audio, silently and before its
    // listener is added, so building the scene doesn't write the volume back.
    volume.SetValueWithoutNotify(engine.TryGet<AudioSystem>() ? engine.Get<AudioSystem>().CategoryVolume("SFX") : 1.0f);
    volume.onValueChanged.AddListener(Bind(&director, &ShowcaseDirector::SetVolume));
}

}  // namespace mossle
