#include "app/showcase_scene.h"

#include "app/ui_helpers.h"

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

namespace mossle {

using namespace desktop_ui;

namespace {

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
            Tweens::Kill(plant.get(), true);
            Tweens::PunchScale(*plant, {0.25f, 0.25f, 0}, 0.5f);
        }
        // The pouring sound loops: one voice at a time, and it stops with the drops.
        if (auto* audio = engine().TryGet<AudioSystem>()) {
            audio->StopSound("watering");
            audio->PlaySound("watering");
            StopRoutine(stopPouring);
            stopPouring = Invoke(1.0, [this] {
                if (auto* a = engine().TryGet<AudioSystem>()) a->StopSound("watering");
            });
        }
    }
};

}  // namespace

void BuildShowcaseScene(Engine& engine) {
    // The world: sky, sill, the cat and the plant.
    Node& world = engine.CreateNode(Layer::World, "ShowcaseWorld");
    Node& sky = WorldSprite(engine, world, "Sky", "shape:gradient,w=8,h=64,top=#BFE3F2,bottom=#FBE7C6", {0, 0}, 1);
    sky.SetLocalScale({72, 16, 1});
    Node& sill = WorldSprite(engine, world, "Sill", "shape:rect,w=64,h=64,c=#C89F7A", {0, -3.2f}, 1);
    sill.SetLocalScale({9, 1.0f, 1});
    WorldSprite(engine, world, "Sun", "emoji:☀️", {1.7f, 1.0f}, 1.1f);
    Node& cat = WorldSprite(engine, world, "Cat", "emoji:🐈", {-1.2f, -1.9f}, 1.6f);
    Node& plant = WorldSprite(engine, world, "Plant", "emoji:🪴", {1.1f, -1.75f}, 1.8f);
    // The cat breathes: a yoyo tween on his scale that loops for as long as the scene lives.
    Tweens::Scale(cat, {1.68f, 1.56f, 1}, 1.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    Node& dropsNode = world.CreateChild("Drops");
    dropsNode.SetLocalPosition({1.1f, -0.4f, 0});
    auto& drops = dropsNode.AddComponent<ParticleEmitter>();
    drops.playOnAwake = false;
    drops.sprites = {engine.Get<SpriteLibrary>().Get("shape:drop,d=48,c=#5AB4E8")};
    drops.startLifetime = {0.6f, 1.0f};
    drops.startSpeed = {1.5f, 3.0f};
    drops.coneDegrees = 70;
    drops.gravity = {0, -6};
    drops.startSize = {0.15f, 0.3f};

    // The interface: a title, greetings, a button and a slider.
    Node& ui = engine.CreateNode(Layer::Canvas, "ShowcaseScene");
    ui.StretchToParent();
    Node& title = ui.CreateUiChild("txtTitle", {1000, 160});
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetAnchoredPosition({0, -150});
    auto& titleText = AddLabel(title, "Mossle", 120);
    titleText.fontStyle = FontStyle::Bold;

    Node& card = ui.CreateUiChild("Greetings", {900, 360});
    card.SetAnchors({0.5f, 1}, {0.5f, 1});
    card.SetAnchoredPosition({0, -470});
    AddPanel(card, {1, 1, 1, 0.82f});
    Node& greeting = card.CreateUiChild("txtGreeting", {820, 320});
    AddLabel(greeting,
            "Hello, little sprout! 🌱\n<color=#D9725E>Bonjour, petite pousse ! 🌸</color>\n"
            "<color=#5E8FD9>¡Hola, brotecito! 🌼</color>",
            52);

    Button& press = AddButton(ui, "btnBurst", "Water 💧", {440, 150}, {0.45f, 0.74f, 0.45f, 1});
    press.node().SetAnchors({0.5f, 0}, {0.5f, 0});
    press.node().SetAnchoredPosition({0, 420});

    Node& slider = ui.CreateUiChild("sldVolume", {700, 60});
    slider.SetAnchors({0.5f, 0}, {0.5f, 0});
    slider.SetAnchoredPosition({0, 230});
    AddImage(slider, "shape:bar,w=64,h=24", {0.85f, 0.78f, 0.7f, 1}).type = ImageType::Sliced;
    Node& fill = slider.CreateUiChild("Fill");
    fill.SetPivot({0, 0.5f});
    fill.StretchToParent();
    AddImage(fill, "shape:bar,w=64,h=24", {0.96f, 0.62f, 0.45f, 1}).type = ImageType::Sliced;
    Node& handle = slider.CreateUiChild("Handle", {90, 90});
    AddImage(handle, "emoji:🔔");
    auto& volume = slider.AddComponent<Slider>();
    volume.fillRect = &fill;
    volume.handleRect = &handle;
    volume.SetValueWithoutNotify(engine.TryGet<AudioSystem>() ? engine.Get<AudioSystem>().CategoryVolume("SFX") : 1.0f);
    volume.onValueChanged.AddListener([&engine](float v) {
        if (auto* audio = engine.TryGet<AudioSystem>()) audio->SetCategoryVolume("SFX", v);
    });

    auto& director = ui.AddComponent<ShowcaseDirector>();
    director.plant = &plant;
    director.drops = &drops;
    press.onClick.AddListener([d = Ref<ShowcaseDirector>(&director)] {
        if (d) d->Water();
    });
}

}  // namespace mossle
