#include "mainscreen/game_play_screen_manager.h"

#include <algorithm>

#include "mainscreen/main_ui_controller.h"
#include "mainscreen/popup_drag_up_plant.h"
#include "kit/hub_listeners.h"
#include "kit/item_flights.h"
#include "kit/popup_notice.h"
#include "kit/press_back_key.h"
#include "kit/watering.h"
#include "oaks/acorn_controller.h"
#include "oaks/popup_acorn_detail.h"
#include "plants/plant_state.h"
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

void GamePlayScreenManager::Awake() {
    if (!ClaimInstance()) return;
    engine().SetTargetFrameRate(60);
    HubListeners::Of(engine()).openAcornDetail = Bind(this, &GamePlayScreenManager::OpenAcornDetail);
    // A price question confirmed without the money comes here.
    if (auto* notice = PopupNoticeController::instance())
        notice->openCashShopForResource = Bind(this, &GamePlayScreenManager::OpenCashShopForResource);
    StartRoutine(CheckUpdate(), "store update check");
}

void GamePlayScreenManager::OnDestroy() {
    ReleaseInstance();
}

namespace {
// Without a localization service the key itself is shown, so callers always get some text.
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
    // A failed request ends as quietly as having no update; the player is told only when one is
    // available.
    if (!info.succeeded || info.availability != UpdateAvailability::UpdateAvailable) co_return;
    if (auto* notice = PopupNoticeController::instance())
        notice->Show("", Term(engine(), "UI/App update description"), Term(engine(), "UI/OK"),
                     Bind(this, &GamePlayScreenManager::OnUpdateClicked));
}

// Runs from the notice's button, possibly long after the check, so both lookups are made afresh.
// The update prompt leads to the same address as rating the game.
void GamePlayScreenManager::OnUpdateClicked() {
    auto* links = engine().TryGet<LinkOpener>();
    auto* content = GameInformation::Instance();
    if (links && content) links->OpenURL(content->GetRatingURL());
}

// ---- price buttons and the drag-up hint ------------------------------------------------------------------

void GamePlayScreenManager::OpenCashShopForResource(ItemType itemType, Action<> /*onClosed*/) {
    // Every currency a price can ask for answers a tap the player cannot pay with its own notice.
    const char* message = itemType == ItemType::Bean       ? "UI/You don't have enough bean"
                          : itemType == ItemType::GoldFish ? "UI/You don't have enough gold fish"
                                                           : nullptr;
    if (!message) return;
    if (auto* notice = PopupNoticeController::instance())
        notice->Show("", Term(engine(), message), Term(engine(), "UI/OKAY"));
}

void GamePlayScreenManager::ShowPopupDragToRemovePlant() {
    DataManager& state = DataManager::Instance();
    if (state.didShowTutorialDragUpPlantToRemove) return;
    if (popupDragUpPlantToRemove && !dragUpHintWaits_.IsRunning())
        dragUpHintWaits_ = StartRoutine(OpenDragUpHintOnTop(), "drag-up hint");
    state.didShowTutorialDragUpPlantToRemove = true;
    if (plantController) plantController->onDrag = Bind(this, &GamePlayScreenManager::CloseDragUpHint);
}

Routine GamePlayScreenManager::OpenDragUpHintOnTop() {
    // Every open popup holds a back-key entry: none left means nothing lies over the sill.
    co_await WaitUntil([] {
        auto* back = PressBackKeyController::ins();
        return !back || back->onKeyBackClicked.empty();
    });
    if (!popupDragUpPlantToRemove) co_return;
    // The menu would lie over the plant's column: the hint goes up with it closed, and a tap (on the
    // menu button too) closes the hint.
    if (mainUiController) mainUiController->OnHideMenuClick();
    popupDragUpPlantToRemove->onTapped = Bind(this, &GamePlayScreenManager::CloseDragUpHint);
    popupDragUpPlantToRemove->Open();
}

void GamePlayScreenManager::CloseDragUpHint() {
    StopRoutine(dragUpHintWaits_);
    if (plantController) plantController->onDrag = {};
    if (popupDragUpPlantToRemove && popupDragUpPlantToRemove->isShown()) popupDragUpPlantToRemove->Close();
}

void GamePlayScreenManager::Start() {
    WateringListeners& watering = WateringListeners::Of(engine());
    watering.drinksNoMore.AddListener(Bind(this, &GamePlayScreenManager::ShowPopupDragToRemovePlant));
    // A plant harvested by its button (or removed) takes the hint with it, as the first drag does.
    watering.plantLeft.AddListener(Bind(this, &GamePlayScreenManager::CloseDragUpHint));
    if (plantController) plantController->Refresh();
    DataManager::Instance().waterData.ReCaculateWater();
}

void GamePlayScreenManager::Update() {
    auto* input = engine().TryGet<Input>();
    auto* camera = engine().TryGet<Camera>();
    // The position is not tested against buttons or popups, so a press on them sparkles too.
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
    // The next press overwrites this reference, but the earlier sparkle has its own node and plays
    // on.
    currentEffect = &sparkle;
}

// ---- acorns -------------------------------------------------------------------------------------------

void GamePlayScreenManager::OpenAcornDetail(int slotIndex, std::optional<AcornSlotData> temporary) {
    auto* popup = PopupAcornDetailController::Create(engine());  // the scene's, or one made now
    if (!popup) {
        engine().log().Error("The acorn bee was caught but the main scene has no acorn detail popup");
        return;
    }
    popup->onStatusChanged = mainUiController ? Bind(mainUiController.get(), &MainUIController::RefreshAcorn) : Action<>{};
    if (temporary) popup->ShowTemporary(*temporary);
    else popup->Show(slotIndex);
}

// ---- the acorn to its slot -----------------------------------------------------------------------------

void GamePlayScreenManager::ShowEffectAcornFlying(int slotIndex, AcornType itemType, Vec3 fromPosition,
                                                  Action<> onFinished) {
    auto* content = GameInformation::Instance();
    const AcornInfo* info = content ? content->acornInfos.Find(itemType) : nullptr;
    Ref<AcornController> slot;
    if (mainUiController && slotIndex >= 0 && slotIndex < 4) slot = mainUiController->acornControllers[slotIndex];
    Vec3 target = slot ? slot->node().position() : fromPosition;
    ItemFlights* flights = ItemFlights::Instance();
    if (!flights) {
        onFinished();
        return;
    }
    std::vector<Vec3> path = flights->PathTo(fromPosition, target, 1.0f);
    // The acorn's picture is drawn at oak size in its detail popup (500 units); in flight it is a fifth
    // of that, the size of one flying icon.
    Node& icon = flights->MakeFlyingIcon(info ? info->icon : std::string(), path[0], 1.0f);
    Ref<Node> iconRef(&icon);
    Tweens::Path(icon, {path[1], path[2], path[3]}, ItemFlights::FlightSeconds(engine()), PathType::Linear, 10)
        .SetEase(Ease::InQuad)
        .OnComplete(Bind(this, [iconRef, onFinished] {
            if (iconRef) Node::Destroy(iconRef.get());
            onFinished();
        }));
    if (auto* audio = engine().TryGet<AudioSystem>(); audio && content) audio->PlaySound(content->soundCollection.receiveCoin);
}

}  // namespace mossle
