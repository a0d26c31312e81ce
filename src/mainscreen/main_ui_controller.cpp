// The hub's refresh operations, its menu and badges, and its popup buttons.
#include "mainscreen/main_ui_controller.h"

#include <cmath>
#include <string>

#include "bees/bee_state.h"
#include "bees/zez_listeners.h"
#include "bees/zez_controller.h"
#include "events/daily_gift_state.h"
#include "events/mission_state.h"
#include "fashion/fashion_state.h"
#include "mainscreen/game_play_screen_manager.h"
#include "events/mission_state.h"
#include "kit/hub_listeners.h"
#include "kit/item_flights.h"
#include "kit/progress_bar_controller.h"
#include "kit/watering.h"
#include "minigames/minigame_state.h"
#include "oaks/random_oak_draw.h"
#include "oaks/random_oak_info.h"
#include "plants/plant_state.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/node.h"
#include "platform/render/render_system.h"
#include "platform/services/clocks.h"
#include "platform/services/localization.h"
#include "platform/tween/tweens.h"
#include "plants/plant_controller.h"
#include "records/running_game.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {

// Each fade lasts three steps, so neighbours in a staggered row overlap: with starts at 0, 0.1 and
// 0.2 s, the third begins before the first ends at 0.3 s.
constexpr float kFade = 0.3f;
constexpr float kStep = 0.1f;
// Used twice: for the wait before the open menu listens for a release, and for the wait between
// that release and the closing animation.
constexpr float kReleaseCheckDelay = 0.2f;

// Reads a counter's text as a number; 0 when it is not one.
int ShownNumber(const Text& label) {
    // stoi stops at the first character that is not a digit, so "12/30" would read as 12.
    // Comparing the used length with the whole text makes it 0 instead. Empty and out-of-range
    // texts throw, and end as 0 too.
    try {
        size_t used = 0;
        int value = std::stoi(label.text, &used);
        return used == label.text.size() ? value : 0;
    } catch (...) {
        return 0;
    }
}

// Fading changes only alpha, and a badge faded to 0 stays active, so clicks have to be switched
// off separately through these two flags.
void SetClickable(CanvasGroup& group, bool clickable) {
    group.interactable = clickable;
    group.blocksRaycasts = clickable;
}

}  // namespace

// ---- the menu's buttons ---------------------------------------------------------------------------------

const std::vector<MainUIController::MenuEntry>& MainUIController::MenuEntries() {
    // One table drives the menu's order, its titles and its handlers. The order of the rows is the
    // display order, and a name plus "Title" is the title's node: "btnMission" leads to
    // "btnMissionTitle".
    static const std::vector<MenuEntry> entries = {
        {PopupKind::Mission, "btnMission", "emoji:📜", "UI/menuMission", &MainUIController::OnMissionClicked},
        {PopupKind::DailyGift, "btnDailyGift", "emoji:🎁", "UI/menuDailyGift", &MainUIController::OnDailyGiftClicked},
        {PopupKind::RandomOak, "btnRandomOak", "emoji:🌳", "UI/menuRandomOak", &MainUIController::OnRandomOakClicked},
        {PopupKind::MiniGame, "btnMiniGame", "emoji:🎮", "UI/menuMiniGame", &MainUIController::OnMiniGameClicked},
        {PopupKind::Gacha, "btnGacha", "emoji:🎰", "UI/menuGacha", &MainUIController::OnGachaClicked},
        {PopupKind::Pot, "btnPot", "emoji:🎩", "UI/menuPot", &MainUIController::OnPotClicked},
        {PopupKind::Plant, "btnPlant", "emoji:📗", "UI/menuPlant", &MainUIController::OnPlantClicked},
        {PopupKind::BeeHive, "btnBeeHive", "emoji:🍯", "UI/menuBeeHive", &MainUIController::OnBeeHiveClicked},
        {PopupKind::Bee, "btnBee", "emoji:🐝", "UI/menuBee", &MainUIController::OnBeeClicked},
        {PopupKind::Rurad, "btnRurad", "emoji:🐱", "UI/menuRurad", &MainUIController::OnRuradClicked},
        {PopupKind::Album, "btnAlbum", "emoji:🖼️", "UI/menuAlbum", &MainUIController::OnAlbumClicked},
        {PopupKind::TakeScreenShot, "btnTakeScreenShot", "emoji:📷", "UI/menuTakeScreenShot",
         &MainUIController::OnTakeScreenShotClicked},
        {PopupKind::House, "btnHouse", "emoji:🏠", "UI/menuHouse", &MainUIController::OnHouseClicked},
        {PopupKind::WaterPot, "btnWaterPot", "emoji:💦", "UI/menuWaterPot", &MainUIController::OnWaterPotClicked},
        {PopupKind::Setting, "btnSetting", "emoji:⚙️", "UI/menuSetting", &MainUIController::OnSettingClicked},
    };
    return entries;
}

// The counters run to their new values, while the water text is written at once, which also ends a
// scramble still heading for the old maximum.
void MainUIController::OnWaterUpgraded() {
    RefreshTopBar(true);
    RefreshWater(false);
}

void MainUIController::OnGoldFishPaid() { RefreshTopBar(true); }

// The marks are refreshed here because the plant mark depends on the can in use. The heart comes
// after the plant view's own refresh, since it tells that view whether the harvest button is
// wanted.
void MainUIController::OnWaterPotEquiped() {
    GamePlayScreenManager* manager = GamePlayScreenManager::Instance();
    if (PlantController* plant = manager ? manager->plantController.get() : nullptr) plant->Refresh();
    if (zezController) zezController->Refresh();
    RefreshNew();
    RefreshBackground();
    RefreshHeart();
}

// A missing opener counts as no popup, so the menu buttons and badges that ask here stay hidden
// instead of failing.
bool MainUIController::HasPopup(PopupKind popup) const {
    auto* opener = engine().TryGet<PopupOpener>();
    return opener && opener->Has(popup);
}

void MainUIController::Open(PopupKind popup, Action<> onClosed) { PopupOpener::Of(engine()).Open(popup, std::move(onClosed)); }

void MainUIController::OnWaterClicked() { Open(PopupKind::Water); }
void MainUIController::OnWaterPotClicked() { Open(PopupKind::WaterPot); }
void MainUIController::OnHouseClicked() { Open(PopupKind::House); }
void MainUIController::OnAlbumClicked() { Open(PopupKind::Album); }
// The four popups that have a badge pass a closing action. What was done inside may have changed
// the badge's condition, so the menu and badges are redrawn without animation.
void MainUIController::OnMissionClicked() { Open(PopupKind::Mission, Bind(this, &MainUIController::OnBadgePopupClosed)); }
void MainUIController::OnDailyGiftClicked() { Open(PopupKind::DailyGift, Bind(this, &MainUIController::OnBadgePopupClosed)); }
void MainUIController::OnRandomOakClicked() { Open(PopupKind::RandomOak, Bind(this, &MainUIController::OnBadgePopupClosed)); }
void MainUIController::OnMiniGameClicked() { Open(PopupKind::MiniGame, Bind(this, &MainUIController::OnBadgePopupClosed)); }
void MainUIController::OnGachaClicked() { Open(PopupKind::Gacha); }
void MainUIController::OnSettingClicked() { Open(PopupKind::Setting); }
void MainUIController::OnBeeClicked() { Open(PopupKind::Bee); }
void MainUIController::OnBeeHiveClicked() { Open(PopupKind::BeeHive); }
void MainUIController::OnPlantClicked() { Open(PopupKind::Plant); }
void MainUIController::OnPotClicked() { Open(PopupKind::Pot); }
void MainUIController::OnRuradClicked() { Open(PopupKind::Rurad); }
void MainUIController::OnTakeScreenShotClicked() { Open(PopupKind::TakeScreenShot); }

// ---- counters -------------------------------------------------------------------------------------------

void MainUIController::RefreshTopBar(bool animated) {
    RefreshGoldFish(animated);
    RefreshBean(animated);
}

void MainUIController::RefreshBean(bool animated) { RefreshCounter(txtBean, DataManager::Instance().bean, animated); }

void MainUIController::RefreshGoldFish(bool animated) {
    RefreshCounter(txtGoldFish, DataManager::Instance().goldFish, animated);
}

void MainUIController::RefreshCounter(const Ref<Text>& label, int value, bool animated) {
    if (!label) return;
    if (!animated) {
        // A count still running would write over the new text on its next step, so it is ended
        // first. Ending it can leave the label half stretched, hence the scale reset.
        Tweens::Kill(label->node());
        label->node().SetLocalScale(1.0f);
        label->text = std::to_string(value);
        return;
    }
    // The start value is read from the label, not stored, so a count that is interrupted carries
    // on from the number on screen. A label that holds no number starts from 0.
    int shown = ShownNumber(*label);
    if (shown == value) return;
    Node& node = label->node();
    Tweens::Kill(node);
    node.SetLocalScale(1.0f);
    // The tween's functions hold their own reference and test it on each step, because the label
    // may be gone before the count ends.
    Ref<Text> text = label;
    // The count is linear over half a second: from 120 to 150 the label shows about 135 after a
    // quarter of a second.
    auto count = Tweens::Number(
        node, [text] { return text ? ShownNumber(*text) : 0; },
        [text](int v) {
            if (text) text->text = std::to_string(v);
        },
        value, 0.5f);
    count.SetEase(Ease::Linear);
    // Two quarters of a second, up to 1.3 and back, match the length of the count. Both tweens
    // belong to the label's node, so one Kill on that node ends them together.
    auto stretch = Tweens::Sequence(node);
    stretch.Append(Tweens::Scale(node, Vec3{1, 1.3f, 1}, 0.25f));
    stretch.Append(Tweens::Scale(node, Vec3{1, 1, 1}, 0.25f));
}

void MainUIController::RefreshWater(bool animated) {
    if (!txtWater) return;
    const WaterData& water = DataManager::Instance().waterData;
    std::string target = std::to_string(water.water) + "/" + std::to_string(water.maxWater());
    Node& node = txtWater->node();
    // Done for both paths: an older scramble holds its own copy of an older target and would
    // otherwise keep writing it.
    Tweens::Kill(node);
    if (!animated) {
        txtWater->text = target;
        return;
    }
    // Scrambled: every character not yet settled shows a random digit, left to right over a second.
    Ref<Text> text = txtWater;
    // The getter and the setter are separate function objects, so the progress lives in shared
    // memory that both reach and that outlasts this call.
    auto progress = std::make_shared<float>(0.0f);
    Tweens::To(
        node, [progress] { return *progress; },
        [text, target, progress, this](float t) {
            *progress = t;
            if (!text) return;
            // For "12/30" at t = 0.5 this is floor(2.5) = 2, so "12" stands and three random
            // digits follow. The slash is hidden behind a digit as well until its turn comes.
            size_t settled = static_cast<size_t>(std::floor(t * static_cast<float>(target.size())));
            std::string shown = target.substr(0, settled);
            for (size_t i = settled; i < target.size(); ++i)
                shown += static_cast<char>('0' + engine().random().Range(0, 10));
            // The end writes the target itself, so rounding in the settled count cannot leave a
            // random digit behind.
            text->text = t >= 1.0f ? target : shown;
        },
        1.0f, 1.0f)
        .SetEase(Ease::Linear);
}

// ---- heart bar ------------------------------------------------------------------------------------------

void MainUIController::RefreshHeart() {
    DataManager& state = DataManager::Instance();
    const PlantData& plant = state.plantData;
    float heart = plant.heart;
    int maxHeart = state.MaxHeart();
    // The heart is a float, so a value within 0.0001 of the maximum counts as full, and so does
    // one above it.
    bool full = std::fabs(heart - static_cast<float>(maxHeart)) < 1e-4f || heart > static_cast<float>(maxHeart);
    // The bar shows the way to the next whole heart: 3.25 gives 0.25. A full heart of 5.0 would
    // give a fraction of 0 and an empty bar, so it is set to 1.
    float progress = full ? 1.0f : heart - std::floor(heart);
    if (heartController) heartController->Set(heart, maxHeart, progress);
    auto* manager = GamePlayScreenManager::Instance();
    PlantController* plantView = manager ? manager->plantController.get() : nullptr;
    const PlantInfo* info = plant.info();
    // A plant without an info record is not growing, so it takes the same path as a final form.
    bool growing = info && !info->isFinalForm();
    Text* number = heartController ? heartController->txtHp.get() : nullptr;
    if (growing) {
        if (number) number->node().SetActive(true);
        if (imgBeanOnHeartBar) imgBeanOnHeartBar->node().SetActive(false);
        if (txtFullOnHeartBar) txtFullOnHeartBar->node().SetActive(false);
        if (plantView) plantView->SetHarvestButtonWanted(false);
        // While the plant grows the rest is skipped, so neither the picture button nor Zez is
        // touched.
        return;
    }
    if (number) number->node().SetActive(false);
    if (imgBeanOnHeartBar) imgBeanOnHeartBar->node().SetActive(true);
    // Past growth, this one answer decides the rest. When no more water is possible, the full
    // label shows and the harvest button is wanted; otherwise both are off.
    bool canWater = state.canWatering();
    if (txtFullOnHeartBar) txtFullOnHeartBar->node().SetActive(!canWater);
    if (plantView) plantView->SetHarvestButtonWanted(!canWater);
    if (!canWater) {
        // This method only hides the picture button. Nothing here shows it again once watering is
        // possible.
        if (btnTakePicture) btnTakePicture->node().SetActive(false);
        if (zezController) zezController->Rest();
    }
}

void MainUIController::PlayEffectHeartBar() {
    if (heartAnim) heartAnim->SetTrigger("Glow");
}

// ---- new markers and the cat's outfit -------------------------------------------------------------------

void MainUIController::RefreshNew() {
    DataManager& state = DataManager::Instance();
    // Generic, because the four fashion families have different item types. A family that is not
    // there has nothing new; the outer records are tested before each call.
    auto anyNew = [](const auto& family) {
        if (!family) return false;
        for (auto& item : *family)
            if (item.isNew) return true;
        return false;
    };
    bool fashion = (state.fashionPotDatas && anyNew(state.fashionPotDatas->fashionPotDatas)) ||
                   (state.fashionHatDatas && anyNew(state.fashionHatDatas->fashionHatDatas)) ||
                   (state.fashionSkinDatas && anyNew(state.fashionSkinDatas->fashionSkinDatas)) ||
                   (state.fashionTailDatas && anyNew(state.fashionTailDatas->fashionTailDatas));
    bool bee = false;
    for (auto& b : state.beeDatas.beeDatas) bee = bee || b.isNew;
    bool plant = false;
    for (auto& entry : state.plantData.plantCollectedDatas) {
        const PlantInfo* info = entry.info();
        // A new plant lights the mark only if it goes with the can in use, so the same collection
        // can give another answer after a change of can.
        plant = plant || (entry.isNew && info && info->HasWaterPot(state.potDatas.curremtPotId));
    }
    if (imgNewFashion) imgNewFashion->node().SetActive(fashion);
    if (imgNewBee) imgNewBee->node().SetActive(bee);
    if (imgNewPlant) imgNewPlant->node().SetActive(plant);
}

// ---- menu and badges ------------------------------------------------------------------------------------

std::array<Ref<CanvasGroup>, 4> MainUIController::Badges() const {
    // The position in this array is the badge number that BadgeConditionHolds switches on, and
    // also the order down the column. Change the two together.
    return {btnMissionAvailable, btnDailyGiftAvailable, btnRandomOakAvailable, btnMiniGameAvailable};
}

bool MainUIController::BadgeConditionHolds(int badge) const {
    // The popup is asked for first, so a badge whose popup is not registered stays dark even when
    // its reward is ready.
    switch (badge) {
        case 0: return HasPopup(PopupKind::Mission) && IsMissionAvailable();
        case 1: return HasPopup(PopupKind::DailyGift) && IsDailyGiftAvailable();
        case 2: return HasPopup(PopupKind::RandomOak) && IsRandomOakAvailable();
        default: return HasPopup(PopupKind::MiniGame) && IsMiniGameAvailable();
    }
}

// Rebuilds hiddenButtons from the table, so the list holds just the buttons whose popups exist, in
// display order. The animated refreshes rely on the list left by the last call.
void MainUIController::LayOutMenu() {
    hiddenButtons.clear();
    constexpr int kColumns = 3;
    constexpr Vec2 kFirst{-130, -560};
    // Both steps are negative, so places run leftwards and then down. Index 4 is row 1, column 1:
    // x = -130 - 230 = -360, y = -560 - 232 = -792.
    constexpr Vec2 kSpacing{-230, -232};  // five rows of three hold every button above the acorn shelf
    int index = 0;
    for (auto& entry : MenuEntries()) {
        Ref<Button> button = menuButtons_[entry.popup];
        if (!button) continue;
        bool present = HasPopup(entry.popup);
        if (!present) {
            // An absent button is switched off and does not advance the index, so the next one
            // moves up and no gap is left.
            button->node().SetActive(false);
            continue;
        }
        int row = index / kColumns, column = index % kColumns;
        button->node().SetAnchoredPosition({kFirst.x + kSpacing.x * column, kFirst.y + kSpacing.y * row});
        // The component may be missing, so the list can hold an empty entry. The loops over it
        // test each one.
        hiddenButtons.push_back(button->node().GetComponent<CanvasGroup>());
        ++index;
    }
}

// Draws the state that isButtonsShowed holds, so callers set the flag first. Unanimated, it
// settles every part and tests the badge conditions again; animated, it only fades what the last
// such pass left active.
void MainUIController::RefreshButtons(bool animated) {
    if (!animated) LayOutMenu();  // a popup gone since (its screen destroyed) takes its button with it
    // With no popup registered there is nothing to open, so the button that shows the menu is
    // hidden too.
    if (btnShowMenu) btnShowMenu->node().SetActive(!isButtonsShowed && !hiddenButtons.empty());
    if (btnHideMenu) btnHideMenu->node().SetActive(isButtonsShowed);
    // A sequence cut short must not run its remaining callbacks: those of a closing menu would
    // switch off buttons that the new opening has just shown.
    if (sequence) sequence.Kill();
    sequence = {};
    auto badges = Badges();
    if (!animated) {
        for (auto& button : hiddenButtons) {
            if (!button) continue;
            // A fade that was killed midway may have left the button half transparent.
            button->alpha = 1;
            button->node().SetActive(isButtonsShowed);
        }
        // The lit badges stand one under the other from the top, so a lone badge takes the first place.
        int place = 0;
        for (int k = 0; k < 4; ++k) {
            if (!badges[k]) continue;
            // An open menu hides every badge, so a mission completed meanwhile lights nothing yet.
            bool shown = !isButtonsShowed && BadgeConditionHolds(k);
            badges[k]->node().SetActive(shown);
            // The place advances only for lit badges. With just the second and fourth lit, they
            // stand at y = -370 and -370 - 145 = -515.
            if (shown) badges[k]->node().SetAnchoredPosition({kBadgeLeft, kBadgeTop - kBadgeStep * static_cast<float>(place++)});
            badges[k]->alpha = 1;
            SetClickable(*badges[k], shown);
        }
        return;
    }
    sequence = Tweens::Sequence(*this);
    // Buttons hide as their fades end; the rest of the sequence plays on.
    if (Tween* played = sequence.get()) played->keepThroughNestedDeactivation = true;
    const int n = static_cast<int>(hiddenButtons.size());
    if (isButtonsShowed) {
        double t = 0;
        int shownBadges = 0;
        for (auto& badge : badges) {
            if (!badge) continue;
            // Clicks stop at once, before the fade, so a badge on its way out cannot open its
            // popup.
            SetClickable(*badge, false);
            if (!badge->node().activeSelf()) continue;
            // The badge fades to 0 but stays active, and that is how the closing branch knows
            // which badges to bring back.
            sequence.Insert(shownBadges * kStep, Tweens::Fade(*badge, 0, kFade));
            // The buttons wait for the last badge. With two lit, the fades start at 0 and 0.1 s
            // and t becomes 0.1 + 0.3 = 0.4 s; with none, the buttons start at once.
            t = shownBadges * kStep + kFade;
            ++shownBadges;
        }
        for (int i = 0; i < n; ++i) {
            Ref<CanvasGroup> button = hiddenButtons[i];
            if (!button) continue;
            // All buttons are switched on together at t, at alpha 0, and only their fades are
            // staggered. Without the zero, those later in the row would show in full before their
            // turn.
            sequence.InsertCallback(t, Bind(this, [button] {
                if (!button) return;
                button->alpha = 0;
                button->node().SetActive(true);
            }));
            sequence.Insert(t + i * kStep, Tweens::Fade(*button, 1, kFade));
        }
    } else {
        // Closing runs backwards, so the last button goes first. A button that is already off is
        // skipped, but its time slot stays empty.
        for (int i = n - 1; i >= 0; --i) {
            Ref<CanvasGroup> button = hiddenButtons[i];
            if (!button || !button->node().activeSelf()) continue;
            double start = (n - 1 - i) * kStep;
            sequence.Insert(start, Tweens::Fade(*button, 0, kFade));
            // Switched off only when its own fade is over. Alpha goes back to 1 while the button
            // is out of sight.
            sequence.InsertCallback(start + kFade, Bind(this, [button] {
                if (!button) return;
                button->node().SetActive(false);
                button->alpha = 1;
            }));
        }
        int k = 0;
        for (auto& badge : badges) {
            if (!badge || !badge->node().activeSelf()) continue;
            Ref<CanvasGroup> shown = badge;
            // The badges follow the buttons: with 15 buttons the last fade ends at 1.4 + 0.3 = 1.7
            // s and the first badge starts at 1.5 + 0.3 = 1.8 s.
            double start = (k + n) * kStep + kFade;
            sequence.InsertCallback(start, Bind(this, [shown] {
                if (shown) SetClickable(*shown, true);
            }));
            sequence.Insert(start, Tweens::Fade(*badge, 1, kFade));
            ++k;
        }
    }
    // The handle is dropped at the end, so a later refresh does not try to kill a finished
    // sequence.
    sequence.OnComplete(Bind(this, [this] { sequence = {}; }));
}

void MainUIController::PlayClick() {
    auto* audio = engine().TryGet<AudioSystem>();
    auto* content = GameInformation::Instance();
    if (audio && content) audio->PlaySound(content->soundCollection.buttonClick);
}

void MainUIController::OnShowMenuClick() {
    PlayClick();
    isButtonsShowed = true;
    StopRoutine(releaseArm_);
    // The check is armed late so that a pointer release just after opening, such as the end of the
    // opening click, does not close the menu again.
    releaseArm_ = Invoke(kReleaseCheckDelay, [this] { ArmReleaseCheck(); });
    RefreshButtons(true);
}

void MainUIController::OnHideMenuClick() {
    // No click here: picking up the watering can closes the menu too.
    isButtonsShowed = false;
    needCheckClickToHideButton = false;
    // An arming still pending would set the flag while the menu is closed, and the next opening
    // would then listen for a release without its wait.
    StopRoutine(releaseArm_);
    RefreshButtons(true);
}

void MainUIController::Update() {
    auto* input = engine().TryGet<Input>();
    // Any release closes the open menu, whether it falls on a button or beside it.
    if (!input || !needCheckClickToHideButton || !isButtonsShowed || !input->pointerUp()) return;
    isButtonsShowed = false;
    needCheckClickToHideButton = false;
    StopRoutine(collapse_);
    // The flag changes now, but the buttons stay active for another 0.2 s. The delayed call draws
    // whatever the flag says by then, so a menu reopened in between is drawn open.
    collapse_ = Invoke(kReleaseCheckDelay, [this] { CollapseAfterRelease(); });
}

// ---- badge conditions -----------------------------------------------------------------------------------

DateTime MainUIController::Now() const {
    auto* clock = engine().TryGet<UnbiasedClock>();
    // Without the clock service this is a default DateTime, and the badge conditions are judged by
    // that value.
    return clock ? clock->Now() : DateTime();
}

bool MainUIController::IsMissionAvailable() const {
    const DataManager& state = DataManager::Instance();
    return state.missionData && state.missionData->HasMissionToClaim();
}

bool MainUIController::IsDailyGiftAvailable() const {
    // Only the calendar dates are compared, and for difference, not order: a gift taken at 23:59
    // is available again a minute later.
    return Now().Date() != DataManager::Instance().dailyGiftData.lastReceiveRewardDate;
}

bool MainUIController::IsRandomOakAvailable() const {
    auto* content = GameInformation::Instance();
    // Without any delays there is no wait to measure, so the badge stays off.
    if (!content || content->randomOakInfo.videoDelays.empty()) return false;
    // The same wait as the oak's video button, a stored time in the future counting as now.
    return RandomOakVideoWaitLeft(DataManager::Instance(), content->randomOakInfo.videoDelays, Now()) < 0;
}

bool MainUIController::IsMiniGameAvailable() const {
    const DataManager& state = DataManager::Instance();
    if (!state.miniGameData) return false;
    // Read once, so all three games are judged at the same moment.
    DateTime now = Now();
    return state.miniGameData->IsMiniGame1Available(now) || state.miniGameData->IsMiniGame2Available(now) ||
           state.miniGameData->IsMiniGame3Available(now);
}

// ---- start ---------------------------------------------------------------------------------------------

void MainUIController::RefreshTexts() {
    auto* words = engine().TryGet<Localization>();
    // Without the localization service the key itself is shown, for example "UI/Full".
    auto term = [words](const std::string& t) { return words ? words->Translate(t) : t; };
    if (txtFullOnHeartBar) txtFullOnHeartBar->text = term("UI/Full");
    for (auto& entry : MenuEntries()) {
        Ref<Button> button = menuButtons_[entry.popup];
        if (!button) continue;
        if (Node* title = button->node().Find(std::string(entry.name) + "Title"))
            if (auto* text = title->GetComponent<Text>()) text->text = term(entry.term);
    }
}

void MainUIController::OnDestroy() {
    // The saved colour is valid only after Start has run; for a hub destroyed earlier it would be
    // a mere default.
    if (auto* render = engine().TryGet<RenderSystem>(); render && started_) render->clearColor = clearColorBefore_;
    if (auto* words = engine().TryGet<Localization>(); words && languageListener_)
        words->RemoveLanguageChangedListener(languageListener_);
}

void MainUIController::Start() {
    // Saved before the refreshes below, so that OnDestroy can put back the colour found here.
    if (auto* render = engine().TryGet<RenderSystem>()) clearColorBefore_ = render->clearColor;
    if (auto* words = engine().TryGet<Localization>())
        languageListener_ = words->AddLanguageChangedListener(Bind(this, &MainUIController::RefreshTexts));
    // A period of Zez that starts or ends redraws Zez's icon; the bound action is silent once the hub is gone.
    auto* zez = engine().TryGet<ZezListeners>();
    (zez ? *zez : engine().Add<ZezListeners>()).refreshZez = Bind(this, &MainUIController::RefreshZez);
    // A popup registered or gone changes the menu's buttons.
    PopupOpener::Of(engine()).changed = Bind(this, &MainUIController::OnPopupsChanged);
    ListenToWatering();
    // Each listener is tied to a refresh that reads the state again, so a feature must change the
    // state before it reports.
    HubListeners& features = HubListeners::Of(engine());
    features.countersChanged.AddListener(Bind(this, &MainUIController::RefreshTopBar));
    features.heartChanged.AddListener(Bind(this, &MainUIController::RefreshHeart));
    features.newMarksChanged.AddListener(Bind(this, &MainUIController::RefreshNew));
    features.acornsChanged.AddListener(Bind(this, &MainUIController::RefreshAcorn));
    features.zezChanged.AddListener(Bind(this, &MainUIController::RefreshZez));
    features.badgesChanged.AddListener(Bind(this, &MainUIController::OnMissionCompleted));
    LandRewardsOnTheTopBar();
    // A mission completed in play lights the mission badge.
    MissionData::onMissionCompleted(engine()).AddListener(Bind(this, &MainUIController::OnMissionCompleted));
    // The day's missions are drawn before the badges read them (local midnight, as the device shows it).
    DataManager& state = DataManager::Instance();
    // The record may be absent, and the next line uses it without a test.
    if (!state.missionData) state.missionData.emplace();
    state.missionData->CheckAndGenerateMissions(RunningGame::DeviceNow());
    RefreshNew();
    RefreshBackground();
    RefreshMusic();
    RefreshGoldFish(false);
    RefreshBean(false);
    // This first unanimated pass also fills hiddenButtons, which the animated opening and closing
    // need.
    RefreshButtons(false);
    RefreshHeart();
    RefreshWater(false);
    RefreshAcorn();
    RefreshZez();
    // From here on OnDestroy restores the clear colour.
    started_ = true;
    BecomeVisible();
    StartRoutine(AfterFirstFrame(), "hub start, a frame later");
}

Routine MainUIController::AfterFirstFrame() {
    co_await NextFrame();
    DataManager& state = DataManager::Instance();
    if (auto* audio = engine().TryGet<AudioSystem>()) {
        audio->SetCategoryVolume(AudioSystem::kSfx, state.soundVolume);
        audio->SetCategoryVolume(AudioSystem::kMusic, state.musicVolume);
        audio->SetCategoryVolume(AudioSystem::kMusicBeeAuto, state.musicBeeAutoVolume);
        auto* content = GameInformation::Instance();
        const auto& volumes = state.beeDatas.zezMusicVolumes;
        if (content && volumes) {
            for (auto& track : content->soundCollection.zezBGMusics) {
                SoundHandle playing = audio->Music(track);
                // The selection is an index into the stored volumes. It is checked against both
                // ends because the saved number need not fit the list.
                int selected = state.beeDatas.currentZezMusic;
                if (playing && selected >= 0 && selected < static_cast<int>(volumes->size()))
                    playing.SetVolume((*volumes)[selected]);
            }
        }
    }
    // A watch from an earlier start is stopped first, so the handle stands for a single running
    // routine.
    StopRoutine(zezEndWatch_);
    zezEndWatch_ = StartRoutine(ZezEndWatch(), "Zez end watch");
    endWatchStarted_ = true;
}

}  // namespace mossle

namespace mossle {

void MainUIController::ListenToWatering() {
    WateringListeners& watering = WateringListeners::Of(engine());
    // Lifting the can may find the menu already closed. No menu button is active then, and the
    // animated refresh only fades badges that are already lit.
    watering.canLifted.AddListener(Bind(this, &MainUIController::OnHideMenuClick));
    // The energy countdown is stopped while water is pouring and started again when the pouring
    // stops.
    watering.pouringStarted.AddListener(Bind(this, &MainUIController::StopCountDownEnergy));
    watering.pouringStopped.AddListener(Bind(this, &MainUIController::StartCountDownEnergy));
    watering.unitTaken.AddListener(Bind(this, &MainUIController::OnUnitTaken));
    watering.evolved.AddListener(Bind(this, &MainUIController::RefreshHeart));
}

void MainUIController::LandRewardsOnTheTopBar() {
    ItemFlights* flights = ItemFlights::Instance();
    if (!flights) return;
    flights->SetCounter(ItemType::Bean, imgBean);
    flights->SetCounter(ItemType::Water, imgWater);
    flights->SetCounter(ItemType::Heart, imgHeart);
    // Items with no counter of their own fly to the gold fish icon. OnItemsLanded gives the types
    // it does not name a refresh of both counters.
    flights->SetOtherCounter(imgGoldFish);
    flights->onLanded = Bind(this, &MainUIController::OnItemsLanded);
}

void MainUIController::OnItemsLanded(ItemType itemType, int count) {
    switch (itemType) {
        case ItemType::Bean: RefreshBean(true); break;
        case ItemType::Heart: RefreshHeart(); break;
        // Small amounts are written at once: 5 units change the text directly, 6 start the
        // one-second scramble.
        case ItemType::Water: RefreshWater(count > 5); break;
        case ItemType::GoldFish: RefreshGoldFish(true); break;
        default: RefreshTopBar(true); break;
    }
}

void MainUIController::OnUnitTaken() {
    PlayEffectHeartBar();
    RefreshHeart();
    // Unanimated, because units can follow each other quickly and each call would start the
    // scramble again before it could settle.
    RefreshWater(false);
}

// A mission completed in play, or a mini-game whose cool-down began: the badges are drawn again.
void MainUIController::OnMissionCompleted() { RefreshButtons(false); }

}  // namespace mossle
