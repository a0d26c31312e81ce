#pragma once
// PopupRandomOakRewardController: shows one item the player has just obtained (a bee, a pot, a hat, a
// skin or a tail) with its picture, rank, name and bonuses, and may offer to open another oak.
//
// Rules: the item is already in the player's stock; the popup shows a copy. Every Show plays the
// congrats sound, opens the popup (back key: close), shows the title as asked and the retry button only
// when offered. A pot is shown in front of the cat's body. A bee shows as many bonus pictures as it has
// bonus types, up to the pictures the view holds. Retry and close both hide the popup with the close
// sound; once hidden, the retry runs onRetryClicked, the close onClosed (each only if set; both are
// cleared by the next Show). Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupRandomOakRewardController: txtTitle, imgIcon, imgRarity, rarityBadge, txtName, ruradBody,
// potContainer (heartReducePot, garbageBonusPot), beeContainer (imgBeeRewards0..3, txtTimeDelay),
// accessoryContainer (heartReduceAccessory, garbageBonusAccessory), buttonContainer (btnRetry), btnOkay,
// btnClose. Each bonus view holds an icon ("imgIcon") and a text ("txtValue").

#include <string>
#include <vector>

#include "kit/image_and_text_view.h"
#include "kit/popup_base.h"
#include "oaks/random_oak_listeners.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mossle {

class RarityBadge;

class PopupRandomOakRewardController final : public ScenePopup<PopupRandomOakRewardController> {
public:
    PopupRandomOakRewardController() { BuildOnFirstShow(); }
    static constexpr int kBonusPictures = 4;

    static PopupRandomOakRewardController* Create(Engine& engine);

    Action<> onRetryClicked;
    Action<> onClosed;

    Ref<Text> title, txtName, txtTimeDelay;
    Ref<Image> imgIcon, imgRarity, ruradBody;
    Ref<RarityBadge> rarityBadge;  // beside imgRarity: the rank by letter and shape too
    Ref<Node> potContainer, beeContainer, accessoryContainer, buttonContainer;
    ImageAndTextView heartReducePot, garbageBonusPot, heartReduceAccessory, garbageBonusAccessory;
    std::vector<Ref<Image>> imgBeeRewards;

    using PopupBaseController::Show;
    void Show(const RandomOakItem& item, bool canShowRetry, bool showTitle);
    void Show(const BeeData& bee, bool canShowRetry, bool showTitle) { Show(RandomOakItem(bee), canShowRetry, showTitle); }

    void OnRetryClicked();
    void Close() override;

protected:
    void Build(UiBuilder& ui) override;

private:
    void ShowBee(const BeeData& bee);
    void ShowPot(const FashionPotData& pot);
    template <class Item, class Kind>
    void ShowAccessory(const Item& item, const Kind* kind, const std::string& picture, const std::string& name);
    void ShowBonuses(ImageAndTextView& heart, ImageAndTextView& garbage, int heartBonus, GarbageType type,
                     int garbageBonus);
    void Leave(bool retry);
    void OnHidden();

    bool retry_ = false;
};

}  // namespace mossle
