#include "app/showcase_scene.h"

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_view.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace mossle {

namespace {

Image& AddImage(Node& node, Engine& engine, const std::string& sprite, Color color = Color::White()) {
    auto& image = node.AddComponent<Image>();
    image.SetSprite(engine.Get<SpriteLibrary>().Get(sprite));
    image.color = color;
    return image;
}

Text& AddText(Node& node, const std::string& text, int size, Color color, TextAnchor anchor = TextAnchor::MiddleCenter) {
    auto& label = node.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = anchor;
    label.raycastTarget = false;
    return label;
}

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
    void Water() {
        if (drops) drops->Emit(24);
        if (plant) {
            Tweens::Kill(plant.get(), true);
            Tweens::PunchScale(*plant, {0.25f, 0.25f, 0}, 0.5f);
        }
        if (auto* audio = engine().TryGet<AudioSystem>()) audio->PlaySound("watering");
    }
};

}  // namespace

void BuildShowcaseScene(Engine& engine) {
    const Color ink{0.36f, 0.31f, 0.29f, 1};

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
    auto& titleText = AddText(title, "Mossle", 120, ink);
    titleText.fontStyle = FontStyle::Bold;

    Node& card = ui.CreateUiChild("Greetings", {900, 360});
    card.SetAnchors({0.5f, 1}, {0.5f, 1});
    card.SetAnchoredPosition({0, -470});
    AddImage(card, engine, "shape:panel,w=96,h=96,r=36", {1, 1, 1, 0.82f}).type = ImageType::Sliced;
    Node& greeting = card.CreateUiChild("txtGreeting", {820, 320});
    AddText(greeting,
            "Hello, little sprout! 🌱\n<color=#D9725E>Bonjour, petite pousse ! 🌸</color>\n"
            "<color=#5E8FD9>¡Hola, brotecito! 🌼</color>",
            52, ink);

    Node& button = ui.CreateUiChild("btnBurst", {440, 150});
    button.SetAnchors({0.5f, 0}, {0.5f, 0});
    button.SetAnchoredPosition({0, 420});
    auto& buttonImage = AddImage(button, engine, "shape:panel,w=96,h=96,r=40", {0.45f, 0.74f, 0.45f, 1});
    buttonImage.type = ImageType::Sliced;
    auto& press = button.AddComponent<Button>();
    press.targetGraphic = &buttonImage;
    Node& label = button.CreateUiChild("txtBurst", {420, 130});
    AddText(label, "Water 💧", 60, Color::White());

    Node& slider = ui.CreateUiChild("sldVolume", {700, 60});
    slider.SetAnchors({0.5f, 0}, {0.5f, 0});
    slider.SetAnchoredPosition({0, 230});
    AddImage(slider, engine, "shape:bar,w=64,h=24", {0.85f, 0.78f, 0.7f, 1}).type = ImageType::Sliced;
    Node& fill = slider.CreateUiChild("Fill");
    fill.SetPivot({0, 0.5f});
    fill.StretchToParent();
    AddImage(fill, engine, "shape:bar,w=64,h=24", {0.96f, 0.62f, 0.45f, 1}).type = ImageType::Sliced;
    Node& handle = slider.CreateUiChild("Handle", {90, 90});
    AddImage(handle, engine, "emoji:🔔");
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
