#include "mainscreen/main_scene.h"

#include <string>
#include <utility>

#include "album/popup_album.h"
#include "album/popup_album_bee.h"
#include "album/popup_album_pot.h"
#include "album/popup_album_rurad_detail.h"
#include "album/popup_take_screenshot.h"
#include "bees/bee_spawner_controller.h"
#include "bees/popup_bee_auto.h"
#include "bees/popup_zez_information.h"
#include "bees/popup_bee_hive.h"
#include "bees/zez_controller.h"
#include "events/mission_list.h"
#include "events/popup_daily_gift.h"
#include "events/popup_gacha.h"
#include "events/popup_redeem_reward.h"
#include "album/popup_sticker_collection.h"
#include "events/popup_mission.h"
#include "fashion/fashion_listeners.h"
#include "fashion/fashion_state.h"
#include "fashion/popup_pots.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "mainscreen/photo_flows.h"
#include "kit/item_flights.h"
#include "kit/popup_odds.h"
#include "kit/rarity_badge.h"
#include "kit/rewards.h"
#include "kit/watering.h"
#include "mainscreen/popup_drag_up_plant.h"
#include "mainscreen/popup_welcome_back.h"
#include "mainscreen/welcome_back.h"
#include "mainscreen/tutorial_controller.h"
#include "minigames/minigames_scene.h"
#include "platform/animator.h"
#include "oaks/popup_acorn_detail.h"
#include "oaks/popup_random_oak.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/particles.h"
#include "platform/physics/trigger_area.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_view.h"
#include "platform/ui/ui_builder.h"
#include "plants/plant_controller.h"
#include "plants/popup_house.h"
#include "plants/popup_plant.h"
#include "plants/popup_plant_dex.h"
#include "plants/popup_plant_dex_detail.h"
#include "plants/popup_water.h"
#include "plants/popup_water_pot.h"
#include "plants/water_pot_controller.h"
#include "rurad/cat_outfit_view.h"
#include "rurad/garbage_controller.h"
#include "rurad/rurad_controller.h"
#include "settings/popup_rate.h"
#include "settings/popup_setting.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {

// Draw orders of the sill, back to front.
enum Order { kSky = -100, kSkySwitch = -99, kSkyDecor = -98, kFrame = -80, kSill = -70,
             kPlant = -60, kPot = -55, kCat = -50, kCatWear = -45, kGarbage = -42, kCan = -40 };

SpriteView& Sprite(Node& parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 scale,
                   int order) {
    Node& node = parent.CreateChild(name);
    node.SetLocalPosition({at.x, at.y, 0});
    node.SetLocalScale({scale.x, scale.y, 1});
    auto& view = node.AddComponent<SpriteView>();
    if (!sprite.empty()) view.SetSprite(sprite);
    view.sortingOrder = order;
    view.raycastTarget = false;
    return view;
}

// The sky, the room's wall around the window, the frame and the sill.
void BuildRoom(Node& scene, MainUIController& hub) {
    const MainUIControllerSettings& look = hub.settings;
    // The sky fills the window (the hub fits its picture there); the room's wall around it is the colour
    // the frame is cleared to, so the wall costs no drawing at all.
    hub.background = &Sprite(scene, "background", look.bgDay, {0, 0.85f}, {1, 1}, kSky);
    auto& effect = Sprite(scene, "backgroundSwitchEffect", look.bgDay, {0, 0.85f}, {1, 1}, kSkySwitch);
    effect.node().SetActive(false);
    hub.backgroundSwitchEffect = &effect;
    hub.sun = &Sprite(scene, "sun", look.sun, {1.15f, 2.05f}, {1.1f, 1.1f}, kSkyDecor);
    hub.moon = &Sprite(scene, "moon", look.moon, {1.15f, 2.05f}, {0.95f, 0.95f}, kSkyDecor);
    // A few stars come out with the moon.
    for (Vec2 at : {Vec2{-2.2f, -0.2f}, Vec2{-1.5f, 0.45f}, Vec2{-3.0f, 0.7f}, Vec2{0.3f, -1.5f}})
        Sprite(hub.moon->node(), "star", "shape:star,d=40,c=#FFF6C8", at, {0.9f, 0.9f}, kSkyDecor);
    Sprite(scene, "cloud", "emoji:☁️", {-1.1f, 2.35f}, {0.9f, 0.6f}, kSkyDecor).color = {1, 1, 1, 0.9f};

    // The frame is four bars rather than one outlined picture, whose empty middle would cost as much to
    // draw as a full one.
    const std::string wood = "#9A6B47";
    Sprite(scene, "windowFrameTop", "shape:panel,w=460,h=26,r=8,c=" + wood, {0, 3.07f}, {1, 1}, kFrame);
    Sprite(scene, "windowFrameBottom", "shape:rect,w=460,h=26,c=" + wood, {0, -1.37f}, {1, 1}, kFrame);
    Sprite(scene, "windowFrameLeft", "shape:panel,w=26,h=460,r=8,c=" + wood, {-2.17f, 0.85f}, {1, 1}, kFrame);
    Sprite(scene, "windowFrameRight", "shape:panel,w=26,h=460,r=8,c=" + wood, {2.17f, 0.85f}, {1, 1}, kFrame);
    Sprite(scene, "windowBarV", "shape:rect,w=14,h=420,c=#9A6B47", {0, 0.85f}, {1, 1}, kFrame);
    Sprite(scene, "windowBarH", "shape:rect,w=440,h=14,c=#9A6B47", {0, 1.25f}, {1, 1}, kFrame);
    Sprite(scene, "sill", "shape:panel,w=580,h=46,r=12,c=#B98358", {0, -1.3f}, {1, 1}, kSill);
    Sprite(scene, "sillShadow", "shape:rect,w=540,h=18,c=#8E6242", {0, -1.58f}, {1, 1}, kSill);
}

// The plant in its pot: one pot view per fashion pot kind, only the worn one shown. The body stands on
// the pot's rim, so a stretch pulls the plant up out of its pot.
void BuildPlant(Engine& engine, GamePlayScreenManager& driver,
                std::vector<Ref<SpriteView>>& fashionPots) {
    Node& node = engine.CreateNode(Layer::World, "PlantController");
    node.SetLocalPosition({0.85f, -1.08f, 0});
    Node& body = node.CreateChild("body");
    body.SetLocalPosition({0, 0.7f, 0});
    auto& plant = node.AddComponent<PlantController>();
    plant.body = &body;
    const Vec2 form{0, 0.78f}, size{1.5f, 1.5f};
    for (auto [glow, name] : {std::pair{&plant.iconGlow1, "iconGlow1"}, std::pair{&plant.iconGlow2, "iconGlow2"}}) {
        SpriteView& view = Sprite(body, name, "emoji:🌱", form, size * 1.12f, kPlant - 1);
        view.color = {1, 0.96f, 0.6f, 0};
        *glow = &view;
    }
    plant.icon1 = &Sprite(body, "icon1", "emoji:🌱", form, size, kPlant);
    plant.icon2 = &Sprite(body, "icon2", "emoji:🌱", form, size, kPlant);
    // The plant's area: the finger drags the plant through it, and the can pours when it meets it.
    auto& area = body.AddComponent<TriggerArea>();
    area.size = {1.5f, 2.2f};
    area.offset = {0, 0.4f};
    area.tag = "PlantWatering";
    // Hearts rise from a point that climbs with the form's level (in a smaller frame, as our forms are
    // all of one size).
    Node& points = body.CreateChild("heartUpPoints");
    points.SetLocalScale(0.6f);
    plant.heartUpEffect = &points.CreateChild("heartUpEffect");
    Node& newPlant = body.CreateChild("newPlantEffect");
    newPlant.SetLocalPosition({form.x, form.y, 0});
    newPlant.SetLocalScale(1.25f);
    Sprite(newPlant, "glow", "shape:glow,d=300,c=#FFF3B0", {0, 0}, {1, 1}, kPlant - 2);
    newPlant.SetActive(false);
    plant.newPlantEffect = &newPlant;
    Node& evolve = body.CreateChild("evolveEffect");
    evolve.SetLocalPosition({form.x, form.y, 0});
    auto& sparkle = evolve.AddComponent<ParticleEmitter>();
    if (auto* sprites = engine.TryGet<SpriteLibrary>())
        sparkle.sprites = {sprites->Get("shape:star,d=48,c=#FFF3B0"), sprites->Get("shape:glow,d=48,c=#FFFFFF")};
    sparkle.bursts = {{0, 24}};
    sparkle.rateOverTime = 30;
    sparkle.duration = 0.8f;
    sparkle.startLifetime = {0.6f, 1.1f};
    sparkle.startSpeed = {1.2f, 2.6f};
    sparkle.coneDegrees = 360;
    sparkle.startSize = {0.12f, 0.3f};
    sparkle.endSizeMultiplier = 0.2f;
    sparkle.rotationSpeed = {-180, 180};
    sparkle.sortingOrder = kCan + 2;
    sparkle.raycastTarget = false;
    sparkle.playOnAwake = false;
    evolve.SetActive(false);
    plant.evolveEffect = &sparkle;
    plant.beanSpawnedPosition = &node.CreateChild("beanSpawnedPosition");
    plant.beanSpawnedPosition->SetLocalPosition({0, 1.4f, 0});
    // The animator comes last: it is authored from the parts above when it wakes.
    plant.anim = &node.AddComponent<Animator>();
    Node& pots = node.CreateChild("pots");
    pots.SetLocalPosition({0, 0.58f, 0});
    if (auto* content = GameInformation::Instance())
        for (auto& kind : content->fashionPotInfos)
            fashionPots.push_back(&Sprite(pots, "pot" + std::to_string(kind.id), kind.icon, {0, 0}, {1.15f, 1.15f}, kPot));
    driver.plantController = &plant;
}

// The plant's two buttons sit on the hub's canvas over the plant: harvesting a full plant and its photo.
void BuildPlantButtons(UiBuilder& ui, PlantController& plant) {
    constexpr float kCanvasPerWorld = 204.8f;  // the canvas is 2048 units over the world's 10
    plant.btnHarvest = ui.Button("btnHarvest", Bind(&plant, &PlantController::OnHarvestClicked),
                                 ui.Term("UI/Harvest"), {360, 120}, ButtonLook(ui_look::kLeaf, "emoji:🧺"))
                           .At({1.25f * kCanvasPerWorld, -2.15f * kCanvasPerWorld});  // under the sill, clear of
    // the bees' sky, the garbage at the cat's feet and the beans on the sill: each of them takes its own tap.
    plant.btnHarvest->node().SetActive(false);
    plant.btnTakePictureNewPlant =
        ui.Button("btnTakePictureNewPlant", Bind(&plant, &PlantController::OnTakePictureClicked), "", {130, 130},
                  ButtonLook(ui_look::kCream, "emoji:📸"))
            .At({-0.05f * kCanvasPerWorld, -2.15f * kCanvasPerWorld});  // under the sill beside the
    // harvest button: over the sky it hid the bees, and beans fall on the sill.
    plant.btnTakePictureNewPlant->node().SetActive(false);
    // The name of a plant new to the collection, over it while it grows in.
    auto badge = ui.Panel("newPlantNameBadge", ui_look::kCream, {640, 110}, 40)
                     .At({0.85f * kCanvasPerWorld, 1.45f * kCanvasPerWorld});
    auto name = ui.In(badge).Text("txtNewPlantName", "", 48).Stretch(56, 8, 24, 8);
    name->fontStyle = FontStyle::Bold;
    plant.txtNewPlantName = &name->ShrinkToFit(24);
    UiBuilder inBadge = ui.In(badge);
    auto& rarity = RarityBadge::Build(inBadge, "rarityBadge", 84);  // on the panel's left end
    rarity.node().SetAnchors({0, 0.5f}, {0, 0.5f});
    rarity.node().SetAnchoredPosition({6, 0});
    plant.newPlantRarityBadge = &rarity;
    badge->raycastTarget = false;
    plant.newPlantNameBadge = &badge.node();
    badge.node().SetActive(false);
}

// The cat on the sill: his body (the worn skin), paws, hat and tail on a rig that his animator moves, the
// bubble by his head that shows his face, the tear he sheds, and the field where his garbage lies (in
// front of him, on the sill and at his feet, clear of the plant's area so every piece takes its tap).
void BuildCat(Engine& engine, GamePlayScreenManager& driver,
              std::vector<Ref<SpriteView>> fashionPots) {
    Node& node = engine.CreateNode(Layer::World, "RuradController");
    node.SetLocalPosition({-1.15f, -0.12f, 0});
    auto& cat = node.AddComponent<RuradController>();
    auto& taps = node.AddComponent<TriggerArea>();
    taps.size = {1.7f, 1.9f};
    taps.tag = "Rurad";

    Node& rig = node.CreateChild("anim");
    cat.anim = &rig.AddComponent<Animator>();
    cat.body = &Sprite(rig, "body", "emoji:🐈", {0, 0}, {1.85f, 1.85f}, kCat);
    auto& outfit = node.AddComponent<CatOutfitView>();
    outfit.hat = &Sprite(cat.body->node(), "hat", "", {-0.2f, 0.5f}, {0.34f, 0.34f}, kCatWear);
    // The worn tail grows from his back, where his own tail starts: it turns about that point as he
    // sways, wags and droops with his moods.
    Node& tailBase = cat.body->node().CreateChild("tailBase");
    tailBase.SetLocalPosition({0.27f, -0.03f, 0});
    cat.tailBase = &tailBase;
    outfit.tail = &Sprite(tailBase, "tail", "", {0.11f, 0.1f}, {0.27f, 0.27f}, kCatWear);
    outfit.pots = std::move(fashionPots);
    cat.outfit = &outfit;
    // What the fashion popup equips shows on the sill at once.
    FashionListeners& fashion = FashionListeners::Of(engine);
    fashion.outfitChanged.AddListener(Bind(&outfit, &CatOutfitView::Refresh));
    fashion.outfitChanged.AddListener(Bind(&cat, &RuradController::RefreshSkin));
    cat.leftHand = &Sprite(rig, "leftHand", "emoji:🐾", {-0.5f, -0.84f}, {0.27f, 0.27f}, kCatWear);
    cat.rightHand = &Sprite(rig, "rightHand", "emoji:🐾", {-0.12f, -0.84f}, {0.27f, 0.27f}, kCatWear);
    cat.tear = &Sprite(rig, "tear", "shape:drop,d=40,c=#7CC6F2", {-0.55f, 0.28f}, {0.5f, 0.5f}, kCatWear);
    cat.tear->node().SetActive(false);

    Node& bubble = rig.CreateChild("faceBubble");
    bubble.SetLocalPosition({0.5f, 1.2f, 0});
    cat.faceBubble = &bubble;
    Sprite(bubble, "bubbleTail", "shape:circle,d=22,c=#FFFDF6", {-0.3f, -0.34f}, {1, 1}, kCatWear);
    Sprite(bubble, "bubble", "shape:circle,d=74,c=#FFFDF6", {0, 0}, {1, 1}, kCatWear);
    cat.face1 = &Sprite(bubble, "face1", "", {0, 0}, {0.55f, 0.55f}, kCatWear + 1);
    cat.face2 = &Sprite(bubble, "face2", "", {0, 0}, {0.55f, 0.55f}, kCatWear + 2);
    cat.face2->node().SetActive(false);

    // The garbage field's centre, in front of his feet; the template stays hidden and is copied per piece.
    Node& field = node.CreateChild("garbageContainer");
    field.SetLocalPosition({0.05f, -0.55f, 0});
    cat.garbageContainer = &field;
    Node& prefab = field.CreateChild("garbagePrefab");
    prefab.SetLocalScale({0.42f, 0.42f, 1});
    auto& piece = prefab.AddComponent<GarbageController>();
    auto& picture = prefab.AddComponent<SpriteView>();
    picture.sortingOrder = kGarbage;
    picture.raycastTarget = false;
    piece.spriteRenderer = &picture;
    auto& pieceTaps = prefab.AddComponent<TriggerArea>();
    pieceTaps.size = {1.1f, 1.1f};
    pieceTaps.tag = "Garbage";
    prefab.SetActive(false);
    cat.garbagePrefab = &piece;
    driver.ruradController = &cat;
}

// The watering can at rest right of the plant. Its picture tilts to pour; the stream stays upright under
// the tilted spout, so the drops fall straight down onto the plant.
void BuildCan(Engine& engine, Node& scene, MainUIController& hub, GamePlayScreenManager& driver) {
    const Vec3 rest{2.05f, -0.6f, 0};
    Node& node = engine.CreateNode(Layer::World, "WaterPotController");
    node.SetLocalPosition(rest);
    // The area keeps clear of the plant's at rest, also at the far end of the plant's sway (its box
    // tilted 2.5 degrees is a little wider): a resting can must not pour nor hold back the refill.
    auto& area = node.AddComponent<TriggerArea>();
    area.size = {0.7f, 0.8f};
    area.offset = {0.05f, 0};
    Node& bottom = scene.CreateChild("bottomPosition");
    bottom.SetLocalPosition(rest);
    const WaterPotInfo* pot = DataManager::Instance().potDatas.CurrentWaterPotInfo();
    auto& can = node.AddComponent<WaterPotController>();
    can.imgIcon = &Sprite(node, "imgIcon", pot ? pot->icon : "emoji:🪣", {0, 0}, {0.95f, 0.95f}, kCan);
    can.bottomPosition = &bottom;
    // A tapped can pours from over the plant's right shoulder, its spout above the leaves.
    if (PlantController* plant = driver.plantController.get()) {
        Node& over = scene.CreateChild("pourPosition");
        over.SetPosition(plant->node().position() + Vec3{0.6f, 2.15f, 0});
        can.pourPosition = &over;
        plant->onTapped = Bind(&can, &WaterPotController::OnPlantTapped);
    }
    Node& stream = node.CreateChild("wateringEffect");
    stream.SetLocalPosition({-0.6f, 0.02f, 0});
    auto* sprites = engine.TryGet<SpriteLibrary>();
    auto makeDrops = [&](const char* name, float rate, FloatRange size, FloatRange speed) -> ParticleEmitter& {
        Node& part = stream.CreateChild(name);
        auto& drops = part.AddComponent<ParticleEmitter>();
        if (sprites) drops.sprites = {sprites->Get("shape:circle,d=32,c=#FFFFFF")};
        drops.loop = true;
        drops.duration = 1;
        drops.rateOverTime = rate;
        drops.startLifetime = {0.26f, 0.36f};
        drops.startSpeed = speed;
        drops.directionDegrees = 235;
        drops.coneDegrees = 24;
        drops.gravity = {0, -9};
        drops.startSize = size;
        drops.endSizeMultiplier = 0.7f;
        drops.fadeOut = false;
        drops.simulationSpace = SimulationSpace::World;
        drops.sortingOrder = kCan - 1;
        drops.raycastTarget = false;
        return drops;
    };
    can.wateringEffectRenderer = &makeDrops("drops", 70, {0.1f, 0.16f}, {1.2f, 1.8f});
    can.wateringEffectRenderer2 = &makeDrops("mist", 40, {0.05f, 0.08f}, {0.8f, 2.2f});
    stream.SetActive(false);
    can.wateringEffect = &stream;
    // Pouring pauses while a full-screen flow (framing a photo) hides the hub.
    can.pausedWhile = [shown = Ref<Node>(&hub.node())] { return shown && !shown->activeInHierarchy(); };
    driver.waterPotController = &can;
}

void BuildPhotos(Engine& engine, MainUIController& hub, GamePlayScreenManager& driver);

// The popups of the hub's menu, each handed to the hub with what it reports back.
void BuildPopups(Engine& engine, MainUIController& hub, GamePlayScreenManager& driver) {
    WaterPotController* can = driver.waterPotController.get();
    if (auto* water = PopupWaterController::Create(engine)) {
        water->onUpgraded.AddListener(Bind(&hub, &MainUIController::OnWaterUpgraded));
        PopupOpener::Of(engine).Register(PopupKind::Water, *water);
    }
    if (auto* pots = PopupWaterPotController::Create(engine)) {
        pots->onUnlockPaid.AddListener(Bind(&hub, &MainUIController::OnGoldFishPaid));
        pots->onWaterPotEquiped.AddListener(Bind(&hub, &MainUIController::OnWaterPotEquiped));
        if (can) pots->onWaterPotEquiped.AddListener(Bind(can, &WaterPotController::Refresh));
        PopupOpener::Of(engine).Register(PopupKind::WaterPot, *pots);
    }
    if (auto* houses = PopupHouseController::Create(engine)) {
        houses->onHouseEquiped.AddListener(Bind(&hub, &MainUIController::RefreshBackground));
        houses->openCashShop = Bind(&driver, &GamePlayScreenManager::OpenCashShopForResource);
        PopupOpener::Of(engine).Register(PopupKind::House, *houses);
    }
    if (auto* settings = PopupSettingController::Create(engine)) {
        settings->onMusicTurnedUp.AddListener(Bind(&hub, &MainUIController::RefreshMusic));
        PopupOpener::Of(engine).Register(PopupKind::Setting, *settings);
        // The harvest flow asks for a rating once.
        if (PopupRateController* rate = settings->popupRateController.get(); rate && driver.plantController)
            driver.plantController->openRateDialog = Bind(rate, [rate] { rate->Open(); });
    }
    if (auto* book = PopupStickerCollectionController::Create(engine))
        PopupOpener::Of(engine).Register(PopupKind::StickerCollection, *book);
    if (auto* redeem = PopupRedeemRewardController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::RedeemReward, *redeem);
    if (auto* gacha = PopupGachaController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::Gacha, *gacha);
    if (auto* gift = PopupDailyGiftController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::DailyGift, *gift);
    if (auto* offer = PopupBeeAutoController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::ZezOffer, *offer);
    if (auto* info = PopupBeeAutoInfoController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::ZezInfo, *info);
    if (auto* missions = PopupMissionController::Create(engine)) {
        PopupOpener::Of(engine).Register(PopupKind::Mission, *missions);
    }
    if (auto* oak = PopupRandomOakController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::RandomOak, *oak);
    if (auto* fashion = PopupPotsController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::Pot, *fashion);
    if (auto* hive = PopupBeeHiveController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::BeeHive, *hive);
    // The plant dex: the hub's plant button opens the book of the water pot in use, the album its section
    // with both books; closing a book redraws the hub's new-plant badge.
    if (auto* dex = PopupPlantDexController::Create(engine)) {
        dex->onBookClosed = Bind(&hub, &MainUIController::RefreshNew);
        PopupOpener::Of(engine).Set(PopupKind::Plant, Bind(dex, [dex](Action<> closed) {
                                        dex->Show(DataManager::Instance().potDatas.curremtPotId, std::move(closed));
                                    }));
        if (auto* books = PopupPlantController::Create(engine)) {
            books->plantDexController = dex;
            PopupOpener::Of(engine).Register(PopupKind::AlbumPlant, *books);
        }
    }
    // The chances of every draw, shown from the feature where the player pays.
    if (auto* odds = PopupOddsController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::Odds, *odds);
    BuildPhotos(engine, hub, driver);
    PopupWelcomeBackController::Create(engine);
}

// The photos: the framing, the photo's page, and the three flows that take them (the cat, a new plant,
// the plant of the dex).
void BuildPhotos(Engine& engine, MainUIController& hub, GamePlayScreenManager& driver) {
    auto* framing = PopupTakeScreenShotController::Create(engine);
    auto* photo = PopupAlbumRuradDetailController::Create(engine);
    if (!framing || !photo) return;
    auto& flows = driver.node().AddComponent<PhotoFlowController>();
    flows.hub = &hub;
    flows.plant = driver.plantController;
    flows.cat = driver.ruradController;
    if (Node* bees = engine.Find("BeeSpawnerController")) flows.bees = bees->GetComponent<BeeSpawnerController>();
    flows.zez = hub.zezController;
    flows.popupTakeScreenShot = framing;
    flows.photoDetail = photo;
    flows.plantDex = PopupPlantDexController::Instance();
    flows.plantDexDetail = PopupPlantDexDetailController::Instance();
    flows.Connect();
    PopupOpener::Of(engine).Set(PopupKind::TakeScreenShot,
                                Bind(&flows, [&flows](Action<> closed) { flows.TakeCatPhoto(std::move(closed)); }));
    if (flows.plant) flows.plant->openPlantPhoto = Bind(&flows, &PhotoFlowController::ShowPopupTakeScreenShotForNewPlant);
    if (auto* detail = flows.plantDexDetail.get()) {
        detail->takePhoto = Bind(&flows, &PhotoFlowController::TakeDexPhoto);
        detail->showPhoto = Bind(photo, [photo](int plantId) { photo->ShowPlant(plantId, false, true); });
    }
    // The album: its menu, the bee, pot and cat photo sections (the hub's bee and cat buttons open them directly).
    if (auto* cats = PopupAlbumRuradController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::Rurad, *cats);
    if (auto* bees = PopupAlbumBeeController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::Bee, *bees);
    if (auto* pots = PopupAlbumPotController::Create(engine)) {
        Ref<RuradController> cat = driver.ruradController;
        pots->onEquiped = Bind(&hub, [&hub, cat] {
            if (cat && cat->outfit) cat->outfit->RefreshPot();
            hub.RefreshHeart();
        });
        PopupOpener::Of(engine).Register(PopupKind::AlbumPot, *pots);
    }
    if (auto* album = PopupAlbumController::Create(engine)) PopupOpener::Of(engine).Register(PopupKind::Album, *album);
}

// The flying bees over the window's sky, with their anchors and the acorn bee's path.
void BuildBees(Engine& engine) {
    BeeSpawnerControllerSettings settings;
    if (auto* content = GameInformation::Instance()) settings = content->sceneSettings().beeSpawnerController;
    Node& node = engine.CreateNode(Layer::World, "BeeSpawnerController");
    node.SetLocalScale({settings.scale, settings.scale, 1});
    node.AddComponent<BeeSpawnerController>().Build(settings);
}

// A new game gets its first watering can from the tutorial. A save that finished the tutorial with no can
// in use (made before the tutorial was part of the game) gets the first unlocked one, so no player is left
// without a can to water with.
void EquipFirstCanIfNone() {
    DataManager& state = DataManager::Instance();
    PotDatas& pots = state.potDatas;
    if (!state.didFinishTutorial || pots.curremtPotId != WaterPot::None) return;
    for (const PotData& pot : pots.unlockedPots)
        if (pot.isUnlocked && pot.potId != WaterPot::None) {
            pots.curremtPotId = pot.potId;
            return;
        }
}

}  // namespace

void BuildMainScene(Engine& engine) {
    EquipFirstCanIfNone();
    // Before the hub starts its clocks: the welcome back compares the state as loaded with what they bring.
    WelcomeBackWatch::Create(engine);
    Node& driverNode = engine.CreateNode(Layer::World, "GamePlayScreenManager");
    auto& driver = driverNode.AddComponent<GamePlayScreenManager>();

    Node& hubNode = engine.CreateNode(Layer::Canvas, "MainUIController");
    hubNode.StretchToParent();
    auto& hub = hubNode.AddComponent<MainUIController>();
    if (auto* content = GameInformation::Instance()) hub.settings = content->sceneSettings().mainUIController;
    driver.mainUiController = &hub;

    Node& scene = engine.CreateNode(Layer::World, "MainScene");
    BuildRoom(scene, hub);
    std::vector<Ref<SpriteView>> fashionPots;
    BuildPlant(engine, driver, fashionPots);
    BuildCat(engine, driver, std::move(fashionPots));
    Watering::Create(engine);
    ItemFlights::Create(engine);
    Rewards::Create(engine);
    BuildCan(engine, scene, hub, driver);
    BuildBees(engine);
    hub.zezController = &ZezController::Create(engine);

    UiBuilder ui(hubNode);
    hub.Build(ui);
    BuildPlantButtons(ui, *driver.plantController);
    driver.popupDragUpPlantToRemove = &PopupDragUpPlantToRemoveController::Create(engine);
    BuildPopups(engine, hub, driver);
    BuildMiniGames(engine);
    // A tap on a slot holding an acorn opens its detail; the slots are redrawn when it was opened or thrown.
    if (auto* acornDetail = PopupAcornDetailController::Create(engine))
        hub.SetAcornDetailOpener(Bind(acornDetail, &PopupAcornDetailController::Open));
    if (driver.waterPotController) TutorialController::Create(engine, *driver.waterPotController, driver.ruradController.get());
}

}  // namespace mossle
