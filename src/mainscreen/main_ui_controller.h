#pragma once
// MainUIController: the hub of the main screen. It shows the top bar (beans, gold fish, water with its
// refill countdown, the heart bar), the collapsible menu with its badges and new markers, the room's
// backgrounds, the acorn slots and Zez's icon, and it runs the clock-driven routines of the main
// screen while it is visible: day and night, the new day, the badge check, the water countdown, the
// acorn countdowns and Zez's end and offer checks.
//
// Rules: features change the state root, then tell the hub (kit listeners); the hub reads the state
// afresh on each refresh and keeps no copy of it. The routines belong to the hub's behaviour: hiding the
// hub (while a photo is framed) stops them and showing it starts them again. A popup button appears in
// the menu only once its popup exists: the hub opens popups by kind through the kit's PopupOpener, where
// each feature registers its own, so no button is shown that does nothing. Every part is a node named
// after its field, below the hub's node ("MainUIController/txtWater"); the scene parts of the room
// (backgrounds, sun, moon) are named after their fields in the world. Features tell it what changed
// through HubListeners and WateringListeners (kit), and its counters are where the kit's item flights land.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "kit/popup_opener.h"
#include "mainscreen/main_screen_settings.h"
#include "records/shared_records.h"
#include "platform/routine.h"
#include "platform/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/date_time.h"
#include "platform/render/sprite_view.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mossle {

class AcornController;
class ProgressBarController;
class UiBuilder;
class ZezController;

enum class DayNight { Day = 0, Night = 1 };

class MainUIController final : public Behaviour {
public:
    // --- top bar ---
    Ref<Image> imgBean, imgGoldFish, imgWater, imgHeart;
    Ref<Text> txtBean, txtGoldFish, txtWater, txtWaterCountdown;
    Ref<Node> waterClock;  // the chip that holds the countdown, shown while it counts
    Ref<ProgressBarController> heartController;
    Ref<Animator> heartAnim;
    Ref<Text> txtFullOnHeartBar;
    Ref<Image> imgBeanOnHeartBar;

    // --- menu, badges and markers ---
    static constexpr float kBadgeLeft = 36, kBadgeTop = -370, kBadgeStep = 145;  // the badges' column
    Ref<Button> btnShowMenu, btnHideMenu;
    std::vector<Ref<CanvasGroup>> hiddenButtons;  // the menu's buttons now in it, in display order
    Ref<CanvasGroup> btnMissionAvailable, btnDailyGiftAvailable, btnRandomOakAvailable, btnMiniGameAvailable;
    Ref<Image> imgNewFashion, imgNewBee, imgNewPlant;

    // --- photo ---
    Ref<Button> btnTakePicture, btnAlbumPlant;
    Ref<Node> imgPlantContainer;
    Ref<Image> imgPlant;

    // --- the sill ---
    Ref<SpriteView> background, backgroundSwitchEffect;
    Ref<SpriteView> sun, moon;           // in the sky: one by day, the other by night
    Ref<Image> wainscot;                  // the lower wall under the sill, dimmed at night with the room
    MainUIControllerSettings settings;    // bgDay, bgDayFruit, bgNight, bgNightFruit

    // --- timers' parts ---
    std::array<Ref<AcornController>, 4> acornControllers;
    Ref<Button> zezButton, zezUnlockButton;
    Ref<ZezController> zezController;
    SoundHandle currentZezMusicAudioObj;  // the Zez track playing

    // --- run-time ---
    bool isButtonsShowed = false;
    bool needCheckClickToHideButton = false;
    TweenSequence sequence;

    // Builds the hub's screen parts under its node (the authored layout).
    void Build(UiBuilder& ui);

    // --- refresh operations ---
    void RefreshTopBar(bool animated);
    void RefreshBean(bool animated);
    void RefreshGoldFish(bool animated);
    void RefreshWater(bool animated);
    void RefreshHeart();
    void PlayEffectHeartBar();
    void RefreshButtons(bool animated);
    void RefreshNew();
    void RefreshBackground();
    void RefreshMusic();
    void RefreshAcorn();
    void RefreshZez();
    void StartCountDownEnergy();
    void StopCountDownEnergy();

    // --- buttons ---
    void OnShowMenuClick();
    void OnHideMenuClick();
    void OnWaterClicked();
    void OnWaterPotClicked();
    void OnHouseClicked();
    void OnAlbumClicked();
    void OnMissionClicked();
    void OnDailyGiftClicked();
    void OnRandomOakClicked();
    void OnMiniGameClicked();
    void OnGachaClicked();
    void OnSettingClicked();
    void OnBeeClicked();
    void OnBeeHiveClicked();
    void OnPlantClicked();
    void OnPotClicked();
    void OnRuradClicked();
    void OnTakeScreenShotClicked();
    void OnZezIconClick();
    void OnZezUnlockIconClick();

    // --- what the popups report ---
    void OnWaterUpgraded();      // a water level was bought: the beans and the water counter change
    void OnGoldFishPaid();       // gold fish were paid in a popup
    void OnWaterPotEquiped();    // a new can is in use and the plant is a new seed

    // A popup of the kind is registered with the kit's opener: its menu button and badge are on screen.
    bool HasPopup(PopupKind popup) const;
    // Opens the acorn detail popup for slot (0 to 3); the action runs whenever the slot's status changes.
    using AcornDetailOpener = Action<int, Action<>>;
    void SetAcornDetailOpener(AcornDetailOpener open);

    // --- the clock ---
    static DayNight DayNightAt(DateTime now);
    DateTime Now() const;  // the unbiased clock

    // The gold fish a locked acorn slot costs now: the entry of the unlock prices for the slots open
    // minus one.
    int SlotUnlockPrice() const;

    // --- badge conditions ---
    bool IsMissionAvailable() const;
    bool IsDailyGiftAvailable() const;
    bool IsRandomOakAvailable() const;
    bool IsMiniGameAvailable() const;

    // The translated labels, again after a change of language.
    void RefreshTexts();

    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct MenuEntry {
        PopupKind popup;
        const char* name;
        const char* icon;
        const char* term;
        void (MainUIController::*onClick)();
    };
    static const std::vector<MenuEntry>& MenuEntries();

    void BuildWainscotPanels(UiBuilder wall);
    void BuildTopBar(UiBuilder& ui);
    void BuildMenu(UiBuilder& ui);
    void BuildBadges(UiBuilder& ui);
    void BuildAcornSlots(UiBuilder& ui);
    void LayOutMenu();
    void Open(PopupKind popup, Action<> onClosed = {});
    void OnBadgePopupClosed() { RefreshButtons(false); }  // missions, daily gift, random oak, mini-games
    void OnPopupsChanged() { RefreshButtons(false); }
    void ListenToWatering();
    void LandRewardsOnTheTopBar();
    void OnItemsLanded(ItemType itemType, int count);
    void OnUnitTaken();
    void OnMissionCompleted();
    void RefreshCounter(const Ref<Text>& label, int value, bool animated);
    void ShowBackgroundFor(DayNight period);
    void OnBackgroundSwitched();
    const std::string& BackgroundOf(DayNight period) const;
    bool BadgeConditionHolds(int badge) const;
    std::array<Ref<CanvasGroup>, 4> Badges() const;
    void PlayClick();
    void ArmReleaseCheck() { needCheckClickToHideButton = true; }
    void CollapseAfterRelease() { RefreshButtons(true); }
    void OnAcornClicked(AcornController* slot);
    void OnAcornCountdownFinished(AcornController* slot);
    void ShowWaterLeft(int current, int max, TimeSpan left);
    void BecomeVisible();
    void SwitchBackground(DayNight from, DayNight to);
    void AskToUnlockSlot(int slotIndex);
    void UnlockSlot(int slotIndex, int price);
    bool CanShowNotices() const;
    void CheckNewDay();
    int HarvestedKinds() const;
    bool IsCatCovered() const;

    Routine AfterFirstFrame();
    Routine CountDownEnergy();
    Routine ClockRoutine();
    Routine BadgeRoutine();
    Routine ZezEndWatch();
    Routine ZezOfferRoutine();

    AcornDetailOpener acornDetail_;
    std::map<PopupKind, Ref<Button>> menuButtons_;  // every menu button built, in or out of the menu
    RoutineHandle countDownEnergy_, clock_, badges_, zezEndWatch_, zezOffer_, releaseArm_, collapse_;
    DayNight shownPeriod_ = DayNight::Day;
    bool started_ = false;
    bool endWatchStarted_ = false;
    Color clearColorBefore_{};
    int languageListener_ = 0;
};

}  // namespace mossle
