#pragma once
// PopupRandomOakController: the random oak, the game's draw. On the Bee, Pot or Accessory tab the player
// opens one oak or ten, paying beans or gold fish, or one for free (three a day) or after a video; each
// oak gives one new item of the tab at a rank drawn by weight, shown one after another in the reward
// popup.
//
// Rules: every open first checks that the tab's inventory has room (else a notice says it is full, and
// for pots and accessories offers the fashion popup to sell some), then pays, and in that same step rolls
// and adds every item (oaks/random_oak_draw.h) and counts one open for the missions: the animation and
// the reward popups only show what the state already holds. Without the money the shortage goes to the
// main scene's shop, with a refresh when it closes. The screen is blocked from the tap until the oak's
// "Open" clip ends; then each reward shows under a white flash, with a retry (one more open of the same
// kind) only for a single open that could be paid again now, never for a video; after the last, the hub
// redraws its new marks. The video button shows the free draws left ("x3"), else the
// video offer once the wait after the last video draw is over (usable while a video is ready), else the
// wait's countdown. The selected tab is kept while the popup is closed. Made by the main scene, hidden,
// on the Popups layer. Main thread.
//
// Parts, by name under PopupRandomOakController: txtTitle, btnClose, tabBee, tabPot, tabAccessory, btnHelp,
// btnOdds, btnCollection, oak (imgOakGlow, imgOak), btnVideoSpin (freeContainer/txtFreeCount,
// videoSpinReadyContainer, videoSpinCountDownContainer/txtVideoSpinCountdown), btnOpenBean (txtBeanPrice),
// btnOpenBeanX10 (txtBeanX10), btnOpenFish (txtGoldFishPrice), btnOpenFishX10 (txtFishX10), whiteFlash.

#include <string>
#include <vector>

#include "kit/popup_base.h"
#include "oaks/random_oak_draw.h"
#include "platform/routine.h"

namespace mossle {

class Button;
class Image;
class Text;

// One tab button of the random oak: it grows when active and shows its yellow border.
class PopupRandomOakTabController final : public Behaviour {
public:
    enum class State { Active = 0, InActive = 1, Disabled = 2 };

    Action<> onClicked;
    Ref<Node> layoutElement;
    Ref<Button> button;
    Ref<Image> yellowBorder;
    float activeSize = 80;
    float inActiveSize = 60;

    void SetState(State state);
    void OnClicked();
};

class PopupRandomOakController final : public ScenePopup<PopupRandomOakController> {
public:
    using Tab = RandomOakTab;
    static constexpr float kFlashSeconds = 0.15f;
    static constexpr float kOpenSeconds = 1.2f;

    static PopupRandomOakController* Create(Engine& engine);

    Tab selectedTab = Tab::Bee;
    OpenOakType openOakType = OpenOakType::Bean;
    int numberOfReward = 1;

    Ref<Text> txtTitle, txtBeanPrice, txtGoldFishPrice, txtBeanX10, txtFishX10, txtFreeCount, txtVideoSpinCountdown;
    Ref<Button> btnVideoSpin, btnOpenBean, btnOpenBeanX10, btnOpenFish, btnOpenFishX10;
    Ref<Node> freeContainer, videoSpinReadyContainer, videoSpinCountDownContainer;
    Ref<Animator> oakAnimator;
    Ref<Image> imgOakGlow, whiteFlash;
    std::string spriteNoticeCheckFull = "emoji:🌳";
    std::vector<Ref<PopupRandomOakTabController>> tabs;  // in Tab order

    void Refresh();
    void RefreshVideoButton();

    void OnOpenVideoClicked();
    void OnOpenBeanClicked() { OpenPaid(OpenOakType::Bean, 1); }
    void OnOpenBeanX10Clicked() { OpenPaid(OpenOakType::Bean, 10); }
    void OnOpenFishClicked() { OpenPaid(OpenOakType::Fish, 1); }
    void OnOpenFishX10Clicked() { OpenPaid(OpenOakType::Fish, 10); }
    void OnHelpClicked();
    // The chances of each rank on the selected tab, for both ways of paying.
    void OnOddsClicked();
    void OnCollectionClicked();
    void OnAnimOpenFinished();
    void SelectTab(Tab tab);

    // Opening, or showing rewards: the popup takes no other open meanwhile.
    bool isBusy() const { return busy_; }

    void Awake() override;
    void Update() override;
    // Hidden while an open plays (its routines stop): the screen is unblocked and the popup idle again;
    // the items were owned when paid.
    void OnDisable() override;

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void BuildPriceButton(UiBuilder& card, const std::string& name, const std::string& priceName, const std::string& icon,
                          Vec2 at, const std::string& caption, void (PopupRandomOakController::*onClick)(), Ref<Button>& button,
                          Ref<Text>& price);
    bool CanOpen(int count);
    void OpenPaid(OpenOakType type, int count);
    void OnVideoRewarded();
    // Rolls and adds the oaks just paid for, then starts the oak's animation.
    void OpenOak(OpenOakType type, int count);
    void ShowFullNotice(RandomOakFull full);
    void OnSellSomeClicked();
    Routine RewardSequence();
    Routine VideoCountdown();
    bool CanPay(OpenOakType type, int count) const;
    int PriceOf(OpenOakType type) const;

    std::vector<RandomOakItem> pending_;  // the items of the current open, already owned
    bool busy_ = false;
    bool rewardClosed_ = false;
    bool retryAsked_ = false;
    RoutineHandle countdown_, sequence_;
};

}  // namespace mossle
