// The hub's clock-driven routines: day and night, the new day, the badge check, the water countdown, the
// acorn slots and Zez's icon with the checks that end and offer Zez's time.
#include <string>

#include "bees/bee_state.h"
#include "bees/popup_bee_auto.h"
#include "bees/zez_controller.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "minigames/minigame_state.h"
#include "oaks/acorn_controller.h"
#include "plants/plant_state.h"
#include "platform/audio/audio_system.h"
#include "platform/camera.h"
#include "platform/input/raycast.h"
#include "platform/node.h"
#include "platform/render/sprite_view.h"
#include "platform/render/render_system.h"
#include "kit/time_texts.h"
#include "platform/text_format.h"
#include "platform/tween/tweens.h"
#include "plants/water_pot_controller.h"
#include "rurad/rurad_controller.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
// In seconds. The clock is read at this pace, so a change of day or of sky shows at most about ten
// seconds late.
constexpr double kClockPeriod = 10;
constexpr double kBadgePeriod = 10;
constexpr double kOfferPeriod = 5;
constexpr float kSwitchFade = 0.5f;
constexpr Vec2 kSkySize{4.4f, 4.3f};  // world units behind the window, from its top to the sill

// Whatever the size of the sky's picture, it fills the window.
void FitSky(SpriteView& sky) {
    // The scale is the window's size over the picture's own: a picture 2.2 units wide is stretched
    // by 2 across the 4.4. A picture with no size keeps the old scale, which avoids a division by
    // zero. The two axes scale apart, so the picture's proportions are not kept.
    Vec2 unit = sky.sprite.UnitSize();
    if (unit.x > 0 && unit.y > 0) sky.node().SetLocalScale({kSkySize.x / unit.x, kSkySize.y / unit.y, 1});
}
constexpr Color kDayWall{0.957f, 0.894f, 0.804f, 1};
constexpr Color kNightWall{0.6f, 0.56f, 0.66f, 1};
constexpr Color kDayWainscot{0.9f, 0.8f, 0.68f, 1};
constexpr Color kNightWainscot{0.55f, 0.5f, 0.58f, 1};
}  // namespace

// The whole of hour 6 still belongs to the night: 6:59 is night, 7:00 is day, 17:59 is day and
// 18:00 is night again.
DayNight MainUIController::DayNightAt(DateTime now) {
    int hour = now.Hour();
    return hour <= 6 || hour >= 18 ? DayNight::Night : DayNight::Day;
}

// ---- showing and hiding ---------------------------------------------------------------------------------

void MainUIController::OnEnable() {
    // Before Start has run there is nothing to resume. Start calls BecomeVisible itself once the
    // first refreshes are done.
    if (!started_) return;
    // A menu animation cut short by the hiding is settled at once.
    RefreshButtons(false);
    BecomeVisible();
}

void MainUIController::BecomeVisible() {
    // Completed missions will refresh the badges here once the missions' rules report them.
    StartCountDownEnergy();
    StopRoutine(clock_);
    clock_ = StartRoutine(ClockRoutine(), "day and night");
    StopRoutine(badges_);
    badges_ = StartRoutine(BadgeRoutine(), "badges");
    DataManager& state = DataManager::Instance();
    if (HarvestedKinds() > 5) state.beeDatas.timeToShowBeeAutoPopup = Now().AddSeconds(3);
    StopRoutine(zezOffer_);
    zezOffer_ = StartRoutine(ZezOfferRoutine(), "Zez offer");
    RefreshZez();
    // The slots' countdowns stopped with the hub while a photo hid it: they start again once the slots
    // are active too (the hub wakes before its children).
    if (started_) Invoke(0, [this] { RefreshAcorn(); });
    // The end watch starts with the hub and comes back with it after a photo.
    if (!zezEndWatch_ && endWatchStarted_) zezEndWatch_ = StartRoutine(ZezEndWatch(), "Zez end watch");
}

void MainUIController::OnDisable() {
    if (!started_) return;
    StopCountDownEnergy();
}

int MainUIController::HarvestedKinds() const {
    int kinds = 0;
    // The comparison adds 1 for a kind harvested at least once and 0 for the others, so the result
    // counts kinds and not harvests.
    for (auto& entry : DataManager::Instance().plantData.plantCollectedDatas) kinds += entry.harvest > 0;
    return kinds;
}

// ---- day and night --------------------------------------------------------------------------------------

const std::string& MainUIController::BackgroundOf(DayNight period) const {
    // Only the Fruit pot has skies of its own. Any other value, no pot included, gets the plain
    // pair. The result refers to a string inside the settings and is not a copy.
    bool fruit = DataManager::Instance().potDatas.curremtPotId == WaterPot::Fruit;
    if (period == DayNight::Night) return fruit ? settings.bgNightFruit : settings.bgNight;
    return fruit ? settings.bgDayFruit : settings.bgDay;
}

void MainUIController::ShowBackgroundFor(DayNight period) {
    shownPeriod_ = period;
    if (background) {
        background->SetSprite(BackgroundOf(period));
        // Fitted after the sprite is set, because the scale is worked out from the new picture's
        // size.
        FitSky(*background);
    }
    if (sun) sun->node().SetActive(period == DayNight::Day);
    if (moon) moon->node().SetActive(period == DayNight::Night);
    // The room darkens with the sky: the wall is the colour the frame is cleared to.
    bool night = period == DayNight::Night;
    if (auto* render = engine().TryGet<RenderSystem>()) render->clearColor = night ? kNightWall : kDayWall;
    if (wainscot) wainscot->color = night ? kNightWainscot : kDayWainscot;
}

void MainUIController::RefreshBackground() { ShowBackgroundFor(DayNightAt(Now())); }

// The end of a switch, with or without a fade. It reads the clock again instead of trusting the
// period the fade began with, and changes the music only now, when the old sky is gone.
void MainUIController::OnBackgroundSwitched() {
    RefreshBackground();
    RefreshMusic();
    if (backgroundSwitchEffect) backgroundSwitchEffect->node().SetActive(false);
}

void MainUIController::SwitchBackground(DayNight from, DayNight to) {
    if (!backgroundSwitchEffect) {
        // With no sprite to fade, the switch happens at once, but through the same ending, so the
        // music still follows the sky.
        OnBackgroundSwitched();
        return;
    }
    // The old sky fades out over the new one. With no water pot in use the effect keeps its picture.
    WaterPot pot = DataManager::Instance().potDatas.curremtPotId;
    if (pot == WaterPot::Grass) backgroundSwitchEffect->SetSprite(from == DayNight::Night ? settings.bgNight : settings.bgDay);
    if (pot == WaterPot::Fruit)
        backgroundSwitchEffect->SetSprite(from == DayNight::Night ? settings.bgNightFruit : settings.bgDayFruit);
    FitSky(*backgroundSwitchEffect);
    Node& effect = backgroundSwitchEffect->node();
    // A fade left from an earlier switch would go on changing the colour that is set back to
    // opaque below.
    Tweens::Kill(effect);
    effect.SetActive(true);
    backgroundSwitchEffect->color = Color::White();
    // The new sky is put in place while the effect still covers it at full opacity. The fade then
    // uncovers it over half a second.
    ShowBackgroundFor(to);
    Tweens::Fade(*backgroundSwitchEffect, 0, kSwitchFade).OnComplete(Bind(this, &MainUIController::OnBackgroundSwitched));
}

void MainUIController::RefreshMusic() {
    auto* audio = engine().TryGet<AudioSystem>();
    auto* content = GameInformation::Instance();
    if (!audio || !content) return;
    DataManager& state = DataManager::Instance();
    const SoundCollection& sounds = content->soundCollection;
    // At volume zero the day and night tracks are left as they are: none is started and none is
    // stopped here.
    if (state.musicVolume > 0) {
        bool night = DayNightAt(Now()) == DayNight::Night;
        const std::string& clip = night ? sounds.BGMusicNight : sounds.BGMusicDay;
        const std::string& other = night ? sounds.BGMusicDay : sounds.BGMusicNight;
        // A track already playing is left alone, so the frequent refreshes do not restart it from
        // the beginning.
        if (!audio->IsMusicPlaying(clip)) {
            audio->StopMusic(other);
            audio->PlayMusic(clip);
        }
    }
    // Zez's tracks: only the selected one plays, while Zez's music is on, at its own volume.
    const BeeDatas& bees = state.beeDatas;
    for (size_t i = 0; i < sounds.zezBGMusics.size(); ++i) {
        const std::string& track = sounds.zezBGMusics[i];
        if (bees.zezMusicOn && static_cast<int>(i) == bees.currentZezMusic) {
            // The handle of a track already playing is reused, and only a silent one is started.
            // Either way the volume is applied again, so a refresh also picks up a changed volume.
            // A track with no entry in the volume list keeps the volume it has.
            SoundHandle playing = audio->IsMusicPlaying(track) ? audio->Music(track)
                                                               : audio->PlayMusic(track, AudioSystem::kMusicBeeAuto);
            if (bees.zezMusicVolumes && i < bees.zezMusicVolumes->size()) playing.SetVolume((*bees.zezMusicVolumes)[i]);
            currentZezMusicAudioObj = playing;
        } else {
            // Reached for tracks not selected, and for all of them when Zez's music is off.
            audio->StopMusic(track);
        }
    }
}

void MainUIController::CheckNewDay() {
    DataManager& state = DataManager::Instance();
    DateTime today = Now().Date();
    // Only the date is compared, and any difference counts, also a date earlier than the stored
    // one. Storing the new date first makes the reset below happen once per date.
    if (today == state.today) return;
    state.today = today;
    if (state.miniGameData) {
        MiniGameData& games = *state.miniGameData;
        games.lastPlayedGame1Date = games.lastPlayedGame2Date = games.lastPlayedGame3Date = DateTime::MinValue();
        games.countMiniGame1Played = games.countMiniGame2Played = games.countMiniGame3Played = 0;
    }
    // Set to three and not raised by three, so what was left over from the day before does not
    // pile up.
    state.numberOfRandomOakFree = 3;
}

// The new day is checked before the first wait, so a date that changed while the game was closed
// is handled at once. The period is compared with the last one seen: a look at 17:59:55 finds day,
// the next at 18:00:05 finds night and starts the switch.
Routine MainUIController::ClockRoutine() {
    DayNight last = DayNightAt(Now());
    while (true) {
        CheckNewDay();
        DayNight now = DayNightAt(Now());
        if (now != last) {
            DayNight old = last;
            last = now;
            SwitchBackground(old, now);
        }
        co_await WaitSeconds(kClockPeriod);
    }
}

Routine MainUIController::BadgeRoutine() {
    while (true) {
        co_await WaitSeconds(kBadgePeriod);
        // With the menu open the badges are meant to be out of sight, so they are not looked at
        // until it closes.
        if (isButtonsShowed) continue;
        // The numbers 2 and 3 are places in the order of Badges(). The routine reacts only to a
        // badge that is due but hidden. It does not look for one that is shown and no longer due.
        bool oakMissing = BadgeConditionHolds(2) && btnRandomOakAvailable && !btnRandomOakAvailable->node().activeSelf();
        bool gameMissing = BadgeConditionHolds(3) && btnMiniGameAvailable && !btnMiniGameAvailable->node().activeSelf();
        if (oakMissing || gameMissing) RefreshButtons(false);
    }
}

// ---- water countdown ------------------------------------------------------------------------------------

void MainUIController::StartCountDownEnergy() {
    StopRoutine(countDownEnergy_);
    countDownEnergy_ = StartRoutine(CountDownEnergy(), "water countdown");
}

void MainUIController::StopCountDownEnergy() {
    StopRoutine(countDownEnergy_);
    if (txtWaterCountdown) txtWaterCountdown->text.clear();
    if (waterClock) waterClock->SetActive(false);
}

void MainUIController::ShowWaterLeft(int current, int max, TimeSpan left) {
    if (txtWater && !Tweens::IsTweening(txtWater->node()))
        txtWater->text = std::to_string(current) + "/" + std::to_string(max);
    if (!txtWaterCountdown) return;
    txtWaterCountdown->text = TimeText(TimeStyle::SecondsOfMinute, left.Seconds());
    if (waterClock) waterClock->SetActive(!txtWaterCountdown->text.empty());
}

Routine MainUIController::CountDownEnergy() {
    while (true) {
        WaterData& water = DataManager::Instance().waterData;
        int max = water.maxWater();
        int current = water.water;
        DateTime now = Now();
        // A refill further off than one interval (the clocks stepped back) is recalculated, which
        // restarts it, rather than counted down for as long as the clocks went back.
        if (current < max && water.NextUnitWithinAnInterval(now)) {
            ShowWaterLeft(current, max, water.timeToRegainWater - now);
            co_await WaitSeconds(1);
        } else if (current < max) {
            water.ReCaculateWater(now);
            co_await NextFrame();
        } else {
            ShowWaterLeft(current, max, TimeSpan{});
            co_await WaitSeconds(1);
        }
    }
}

// ---- acorn slots ----------------------------------------------------------------------------------------

void MainUIController::RefreshAcorn() {
    if (!node().activeInHierarchy()) return;  // hidden for a photo: redrawn when it is shown again
    AcornStoreData& store = DataManager::Instance().acornStoreData;
    store.ReCalculateHatchTime();
    store.RefreshWatchVideoToOpenAcornTime();
    for (int i = 0; i < 4; ++i) {
        Ref<AcornController> slot = acornControllers[i];
        if (!slot) continue;
        slot->onFinishCountdown = Bind(this, &MainUIController::OnAcornCountdownFinished);
        slot->onClick = Bind(this, &MainUIController::OnAcornClicked);
        slot->SetData(i);
        // A locked slot is bought through the notice, an acorn opens in its detail popup; an empty slot
        // takes the tap and does nothing.
        const AcornSlotData* data = slot->data();
        bool acts = data && (data->isUnlocked ? data->status == AcornStatus::Empty || acornDetail_.IsAlive()
                                              : CanShowNotices());
        if (slot->button) slot->button->interactable = acts;
    }
}

void MainUIController::OnAcornCountdownFinished(AcornController*) {
    DataManager::Instance().acornStoreData.ReCalculateHatchTime();
    // All four slots are redrawn, whichever one finished.
    RefreshAcorn();
}

int MainUIController::SlotUnlockPrice() const {
    const AcornStoreData& store = DataManager::Instance().acornStoreData;
    int unlocked = 0;
    for (auto* slot : store.slots()) unlocked += slot->isUnlocked;
    auto* content = GameInformation::Instance();
    if (!content) return 0;
    const auto& prices = content->acornInfos.priceToUnlockSlot;
    // The price depends on how many slots are open and not on which one was tapped. With three
    // prices, one open slot gives the first price and four open slots give index 3, held to the
    // last price. Without content, prices or an open slot the result is 0.
    int index = unlocked - 1;
    if (prices.empty() || index < 0) return 0;
    return prices[std::min(index, static_cast<int>(prices.size()) - 1)];
}

void MainUIController::OnAcornClicked(AcornController* slot) {
    AcornSlotData* data = slot ? slot->data() : nullptr;
    if (!data) return;
    if (!data->isUnlocked) {
        AskToUnlockSlot(slot->slotIndex());
        return;
    }
    if (data->status == AcornStatus::Empty) return;
    // Called through a copy, so the action stays whole if SetAcornDetailOpener replaces the field
    // during the call.
    AcornDetailOpener open = acornDetail_;
    open(slot->slotIndex(), Bind(this, &MainUIController::RefreshAcorn));
}

void MainUIController::SetAcornDetailOpener(AcornDetailOpener open) {
    acornDetail_ = std::move(open);
    // Whether a filled slot can be tapped depends on this opener being alive, so the slots are
    // worked out again.
    RefreshAcorn();
}

// ---- Zez ------------------------------------------------------------------------------------------------

void MainUIController::RefreshZez() {
    if (zezController) zezController->Refresh();
    int collected = 0;
    for (auto& entry : DataManager::Instance().plantData.plantCollectedDatas) collected += entry.harvest >= 0;
    bool popups = HasPopup(PopupKind::ZezInfo) && HasPopup(PopupKind::ZezOffer);
    if (zezButton) zezButton->node().SetActive(collected > 5 && popups);
    if (zezUnlockButton) zezUnlockButton->node().SetActive(collected < 6 && CanShowNotices());
}

void MainUIController::OnZezIconClick() {
    BeeDatas& bees = DataManager::Instance().beeDatas;
    bees.RefreshZezData();
    if (bees.zezAvailable) {
        Open(PopupKind::ZezInfo);
        return;
    }
    // Opening the offer, by the icon or by itself, puts its next own showing at tomorrow's start.
    bees.timeToShowBeeAutoPopup = Now().Date().AddDays(1);
    Open(PopupKind::ZezOffer);
}

Routine MainUIController::ZezEndWatch() {
    while (true) {
        BeeDatas& bees = DataManager::Instance().beeDatas;
        DateTime now = Now();
        // Times saved while the clock ran far ahead leave no more than a period of Zez, or than a day's
        // wait for the offer.
        if (auto* content = GameInformation::Instance()) bees.LimitZezTimes(now, content->beeInfos.timeZezAvailable);
        if (bees.zezAvailable && now >= bees.timeZezFinish) {
            if (zezController) zezController->Rest();
            bees.ZezAvailableEnd();
            bees.timeToShowBeeAutoPopup = now.AddMinutes(10);
        }
        co_await WaitSeconds(1);
    }
}

Routine MainUIController::ZezOfferRoutine() {
    while (true) {
        co_await WaitSeconds(kOfferPeriod);
        DataManager& state = DataManager::Instance();
        BeeDatas& bees = state.beeDatas;
        DateTime now = Now();
        if (bees.timeToShowBeeAutoPopup > now) continue;
        GamePlayScreenManager* driver = GamePlayScreenManager::Instance();
        WaterPotController* can = driver ? driver->waterPotController.get() : nullptr;
        bool canResting = !can || can->isResting();
        auto* offer = PopupBeeAutoController::Instance();
        bool offerShown = offer && offer->isShown();
        if (offerShown || bees.zezAvailable || HarvestedKinds() < 6 || !state.didFinishTutorial || !canResting ||
            !HasPopup(PopupKind::ZezOffer)) {
            bees.timeToShowBeeAutoPopup = now.AddSeconds(kOfferPeriod);
            continue;
        }
        if (IsCatCovered()) continue;  // a popup is over the sill: look again in 5 s, not later
        bees.timeToShowBeeAutoPopup = now.Date().AddDays(1);
        Open(PopupKind::ZezOffer);
    }
}

bool MainUIController::IsCatCovered() const {
    auto* driver = GamePlayScreenManager::Instance();
    auto* camera = engine().TryGet<Camera>();
    // Without the driver, the cat or the camera there is no point to test, and the answer is "not
    // covered", so the offer may go ahead.
    if (!driver || !driver->ruradController || !camera) return false;
    Vec2 cat = camera->WorldToScreenPoint(driver->ruradController->node().position().xy());
    // The cat's place in the world is turned into a screen point. Any interface element hit there
    // counts as cover.
    return !raycast::UI(engine(), cat).empty();
}

}  // namespace mossle
