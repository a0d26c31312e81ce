#include "mainscreen/game_play_screen_manager.h"

#include <algorithm>

#include "mainscreen/main_ui_controller.h"
#include "mainscreen/popup_drag_up_plant.h"
#include "kit/popup_notice.h"
#include "kit/watering.h"
#include "oaks/acorn_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/instance_registry.h"
#include "platform/node.h"
#include "platform/particles.h"
#include "platform/services/link_opener.h"
#include "platform/services/localization.h"
#include "platform/services/store_update_service.h"
#include "platform/render/sprite_library.h"
#include "platform/tween/tweens.h"
#include "plants/plant_controller.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr float kFlightSeconds = 1.0f;
constexpr const char* kFlyingIconName = "ItemFlyEffect";
}  // namespace

void GamePlayScreenManager::Awake() {
    if (!ClaimInstance()) return;
    engine().SetTargetFrameRate(60);
    // A price question confirmed without the money comes here.
    if (auto* notice = PopupNoticeController::instance())
        notice->openCashShopForResource = Bind(this, &GamePlayScreenManager::OpenCashShopForResource);
    StartRoutine(CheckUpdate(), "store update check");
}

void GamePlayScreenManager::OnDestroy() {
    ReleaseInstance();
}

namespace {
std::string Term(Engine& engine, const std::string& term) {
    auto* words = engine.TryGet<Localization>();
    return words ? words->Translate(term) : term;
}
}  // namespace

// ---- the store update ---------------------------------------------------------------------------------

Routine GamePlayScreenManager::CheckUpdate() {
    auto* store = engine().TryGet<StoreUpdateService>();
    if (DataManager::Instance().didRefuseUpdate || !store) co_return;
    // The answer lands in a value of its own: it may come after this screen is gone.
    auto answer = std::make_shared<std::optional<AppUpdateInfo>>();
    store->RequestUpdateInfo([answer](AppUpdateInfo info) { *answer = info; });
    // The wait looks through a plain pointer: the frame keeps the value alive, and a predicate that owned
    // a share of it would be one more owner for the compiler's awaiter temporaries to release.
    const std::optional<AppUpdateInfo>* got = answer.get();
    co_await WaitUntil([got] { return got->has_value(); });
    const AppUpdateInfo& info = **answer;
    if (!info.succeeded || info.availability != UpdateAvailability::UpdateAvailable) co_return;
    if (auto* notice = PopupNoticeController::instance())
        notice->Show("", Term(engine(), "UI/App update description"), Term(engine(), "UI/OK"),
                     Bind(this, &GamePlayScreenManager::OnUpdateClicked));
}

void GamePlayScreenManager::OnUpdateClicked() {
    auto* links = engine().TryGet<LinkOpener>();
    auto* content = GameInformation::Instance();
    if (links && content) links->OpenURL(content->GetRatingURL());
}

// ---- price buttons and the drag-up hint ------------------------------------------------------------------

void GamePlayScreenManager::OpenCashShopForResource(ItemType itemType, Action<> /*onClosed*/) {
    if (itemType != ItemType::Bean) return;
    if (auto* notice = PopupNoticeController::instance())
        notice->Show("", Term(engine(), "UI/You don't have enough bean"), Term(engine(), "UI/OKAY"));
}

void GamePlayScreenManager::ShowPopupDragToRemovePlant() {
    DataManager& state = DataManager::Instance();
    if (state.didShowTutorialDragUpPlantToRemove) return;
    if (popupDragUpPlantToRemove) popupDragUpPlantToRemove->Show();
    state.didShowTutorialDragUpPlantToRemove = true;
    if (plantController) plantController->onDrag = Bind(this, &GamePlayScreenManager::OnFirstPlantDrag);
}

void GamePlayScreenManager::OnFirstPlantDrag() {
    if (plantController) plantController->onDrag = {};
    if (popupDragUpPlantToRemove && popupDragUpPlantToRemove->isShown()) popupDragUpPlantToRemove->OnCloseClicked();
}

void GamePlayScreenManager::Start() {
    WateringListeners::Of(engine()).drinksNoMore.AddListener(Bind(this, &GamePlayScreenManager::ShowPopupDragToRemovePlant));
    if (plantController) plantController->Refresh();
    DataManager::Instance().waterData.ReCaculateWater();
}

void GamePlayScreenManager::Update() {
    auto* input = engine().TryGet<Input>();
    auto* camera = engine().TryGet<Camera>();
    if (input && camera && input->pointerDown()) MakeSparkle(camera->ScreenToWorldPoint(input->pointerPosition()));
}

// ---- the sparkle under the finger ----------------------------------------------------------------------

void GamePlayScreenManager::MakeSparkle(Vec2 world) {
    Node& node = engine().CreateNode(Layer::Effects, "effectMouseTouch");
    node.SetPosition({world.x, world.y, 0});
    auto& sparkle = node.AddComponent<ParticleEmitter>();
    auto& sprites = engine().Get<SpriteLibrary>();
    sparkle.sprites = {sprites.Get("shape:star,d=48,c=#FFF3B0"), sprites.Get("shape:glow,d=48,c=#FFFFFF")};
    sparkle.MakePuff(8, {0.25f, 0.45f}, {180, 420}, {22, 40}, 0.3f, 180);
    currentEffect = &sparkle;
}

// ---- flying rewards ------------------------------------------------------------------------------------

int GamePlayScreenManager::FlyingIconCount(int quantity) {
    if (quantity <= 10) return std::max(quantity, 0);
    int tripled = static_cast<int>(static_cast<float>(quantity) * 3.0f);
    if (quantity > 1000) tripled = 60;  // three times a huge reward would overflow; it is 60 either way
    return std::clamp(tripled, 40, 60);
}

float GamePlayScreenManager::FlyingIconScale(int count, ItemType itemType) {
    return count <= 2 && itemType != ItemType::Bean ? 1.7f : 1.0f;
}

void GamePlayScreenManager::ShowEffectItemFlying(int quantity, ItemType itemType, Vec3 fromPosition,
                                                 Action<> onFinished, Vec3 overideScale, float /*delay*/) {
    int count = FlyingIconCount(quantity);
    if (count <= 0) {
        // Nothing flies, but the caller still hears that the effect is over and the counter is right.
        onFinished();
        RefreshCounterOf(itemType, count);
        return;
    }
    StartRoutine(FlyItems(count, itemType, fromPosition, std::move(onFinished), overideScale), "flying rewards");
}

Ref<Image> GamePlayScreenManager::CounterPicture(ItemType itemType) const {
    if (!mainUiController) return {};
    switch (itemType) {
        case ItemType::Bean: return mainUiController->imgBean;
        case ItemType::Water: return mainUiController->imgWater;
        case ItemType::Heart: return mainUiController->imgHeart;
        default: return mainUiController->imgGoldFish;
    }
}

Node& GamePlayScreenManager::MakeFlyingIcon(const std::string& sprite, Vec3 at, float scale) {
    Node& node = engine().CreateNode(Layer::Effects, kFlyingIconName);
    node.SetSizeDelta({100, 100});
    node.SetPosition(at);
    node.SetLocalScale(scale);
    auto& view = node.AddComponent<ItemFlyEffectController>();
    auto& picture = node.AddComponent<Image>();
    if (!sprite.empty()) picture.SetSprite(sprite);
    else picture.color = Color::Clear();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    view.icon = &picture;
    return node;
}

std::vector<Vec3> GamePlayScreenManager::PathTo(Vec3 from, Vec3 target, float spread) {
    Random& random = engine().random();
    Vec3 p0 = from + Vec3{random.Range(-spread, spread), random.Range(-spread, spread), 0};
    Vec3 p3 = target + Vec3{random.Range(-0.15f, 0.15f), random.Range(-0.15f, 0.15f), 0};
    Vec3 p1 = p0 + (p3 - p0) * random.Range(0.2f, 0.3f) + Vec3{random.Range(-0.5f, 0.5f), 0, 0};
    Vec3 p2 = p0 + (p3 - p0) * random.Range(0.5f, 0.7f) + Vec3{random.Range(-0.5f, 0.5f), 0, 0};
    return {p0, p1, p2, p3};
}

Routine GamePlayScreenManager::FlyItems(int count, ItemType itemType, Vec3 fromPosition, Action<> onFinished,
                                        Vec3 overideScale) {
    const ItemInfo* info = GameInformation::Instance() ? GameInformation::Instance()->FindItemInfo(itemType) : nullptr;
    std::string sprite = info ? info->icon : std::string();
    bool overridden = overideScale.x != 0 || overideScale.y != 0 || overideScale.z != 0;
    float scale = overridden ? overideScale.x : FlyingIconScale(count, itemType);
    float spread = std::min(static_cast<float>(count - 1) * 0.1f, 1.0f) * (overridden ? overideScale.x : 1.0f);
    for (int i = 0; i < count; ++i) {
        Ref<Image> target = CounterPicture(itemType);
        Vec3 targetPosition = target ? target->node().position() : fromPosition;
        std::vector<Vec3> path = PathTo(fromPosition, targetPosition, spread);
        Node& icon = MakeFlyingIcon(sprite, path[0], scale);
        if (overridden) icon.SetLocalScale(overideScale);
        Ref<Node> iconRef(&icon);
        bool last = i == count - 1;
        auto flight = Tweens::Path(icon, {path[1], path[2], path[3]}, kFlightSeconds, PathType::Linear, 10)
                          .SetEase(Ease::InQuad);
        flight.OnComplete(Bind(this, [this, iconRef, target, last, itemType, count, onFinished] {
            OnIconArrived(iconRef.get(), target);
            if (!last) return;
            onFinished();
            RefreshCounterOf(itemType, count);
        }));
        PlayReceiveSound(itemType);
        co_await NextFrame();
    }
}

void GamePlayScreenManager::OnIconArrived(Node* icon, Ref<Image> target) {
    if (target) {
        Node& picture = target->node();
        Tweens::Kill(picture);
        picture.SetLocalScale(1.3f);
        Tweens::Scale(picture, 1.0f, 0.1f);
    }
    if (icon) Node::Destroy(icon);
}

void GamePlayScreenManager::RefreshCounterOf(ItemType itemType, int count) {
    if (!mainUiController) return;
    switch (itemType) {
        case ItemType::Bean: mainUiController->RefreshBean(true); break;
        case ItemType::Heart: mainUiController->RefreshHeart(); break;
        case ItemType::Water: mainUiController->RefreshWater(count > 5); break;
        case ItemType::GoldFish: mainUiController->RefreshGoldFish(true); break;
        default: mainUiController->RefreshTopBar(true); break;
    }
}

void GamePlayScreenManager::PlayReceiveSound(ItemType itemType) {
    auto* audio = engine().TryGet<AudioSystem>();
    auto* content = GameInformation::Instance();
    if (!audio || !content) return;
    const SoundCollection& sounds = content->soundCollection;
    audio->PlaySound(itemType == ItemType::Bean       ? sounds.receiveCoin
                     : itemType == ItemType::GoldFish ? sounds.receiveGem
                                                      : sounds.petReceiveStar);
}

void GamePlayScreenManager::ShowEffectAcornFlying(int slotIndex, AcornType itemType, Vec3 fromPosition,
                                                  Action<> onFinished) {
    auto* content = GameInformation::Instance();
    const AcornInfo* info = content ? content->acornInfos.Find(itemType) : nullptr;
    Ref<AcornController> slot;
    if (mainUiController && slotIndex >= 0 && slotIndex < 4) slot = mainUiController->acornControllers[slotIndex];
    Vec3 target = slot ? slot->node().position() : fromPosition;
    std::vector<Vec3> path = PathTo(fromPosition, target, 1.0f);
    // The acorn's picture is drawn at oak size in its detail popup (500 units); in flight it is a fifth
    // of that, the size of one flying icon.
    Node& icon = MakeFlyingIcon(info ? info->icon : std::string(), path[0], 1.0f);
    Ref<Node> iconRef(&icon);
    Tweens::Path(icon, {path[1], path[2], path[3]}, kFlightSeconds, PathType::Linear, 10)
        .SetEase(Ease::InQuad)
        .OnComplete(Bind(this, [iconRef, onFinished] {
            if (iconRef) Node::Destroy(iconRef.get());
            onFinished();
        }));
    if (auto* audio = engine().TryGet<AudioSystem>(); audio && content) audio->PlaySound(content->soundCollection.receiveCoin);
}

}  // namespace mossle
