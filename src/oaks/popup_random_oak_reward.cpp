/*
 * Builds the reward card once and refills it for each item shown. Show resets the previous
 * showing, opens the popup, then picks ShowBee, ShowPot or ShowAccessory by the item's type; these
 * read the authored records and pass the bonuses of pots and accessories to ShowBonuses. Retry and
 * close both go through Leave, which notes the choice in retry_ and starts hiding, and OnHidden
 * then runs the matching action. Because Show clears both actions, a caller has to set them after
 * Show, not before.
 */
#include "oaks/popup_random_oak_reward.h"

#include <algorithm>

#include "kit/rarity_badge.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{900, 1120};
constexpr Vec2 kPictureSize{380, 380};
// The pot, accessory and bee rows all sit at this one height, which works because Show leaves a
// single one of them active.
constexpr float kBonusRowY = -190;
constexpr float kBonusOffset = 140;

const GameContent& Content() { return RunningGame::Content(); }

// Takes the icon of the first Heart item in the records, or an empty string when there is none.
std::string HeartIcon() {
    for (const ItemInfo& item : Content().itemInfos)
        if (item.type == ItemType::Heart) return item.icon;
    return {};
}

std::string GarbageIcon(GarbageType type) {
    const GarbageInfo* garbage = Content().garbageInfos.Find(type);
    return garbage ? garbage->icon : std::string();
}

// Serves hats, skins and tails. Bees and pots take their rank icon from their own random oak
// tables instead, so a new rank needs its icon in each place.
std::string RankIcon(RandomOakRarity rarity) {
    for (const RankInfo& rank : Content().rankInfos)
        if (rank.type == rarity) return rank.icon;
    return {};
}
}  // namespace

// ---- the popup ------------------------------------------------------------------------------------

PopupRandomOakRewardController* PopupRandomOakRewardController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupRandomOakRewardController");
}

void PopupRandomOakRewardController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &title);
    BuildCloseButton(card);
    imgRarity = card.Image("imgRarity", "", {120, 120}).Anchor({0, 1}).At({40, -60});
    auto& badge = RarityBadge::Build(card, "rarityBadge", 90);
    badge.node().SetAnchors({0, 1}, {0, 1});
    badge.node().SetAnchoredPosition({225, -120});
    rarityBadge = &badge;
    // Built before imgIcon, so that the picture of a pot can lie over the cat; keep this order.
    ruradBody = card.Image("ruradBody", "", {330, 330}).At({0, 240});
    imgIcon = card.Image("imgIcon", "", kPictureSize).At({0, 150});
    imgIcon->preserveAspect = true;
    auto name = card.Text("txtName", "", 64, ui_look::kInk).At({0, -80}).Size({780, 100});
    name->fontStyle = FontStyle::Bold;
    txtName = &name->ShrinkToFit(30);

    // Positions inside a group are relative to it, so the two bonus views stand 140 left and right
    // of the row's middle. ShowBonuses moves the heart view again at each showing.
    auto pots = card.Group("potContainer", {780, 130}).At({0, kBonusRowY});
    potContainer = &pots.node();
    UiBuilder inPots = card.In(pots);
    heartReducePot = ImageAndTextView::Build(inPots, "heartReducePot", {-kBonusOffset, 0});
    garbageBonusPot = ImageAndTextView::Build(inPots, "garbageBonusPot", {kBonusOffset, 0});

    auto accessories = card.Group("accessoryContainer", {780, 130}).At({0, kBonusRowY});
    accessoryContainer = &accessories.node();
    UiBuilder inAccessories = card.In(accessories);
    heartReduceAccessory = ImageAndTextView::Build(inAccessories, "heartReduceAccessory", {-kBonusOffset, 0});
    garbageBonusAccessory = ImageAndTextView::Build(inAccessories, "garbageBonusAccessory", {kBonusOffset, 0});

    auto bees = card.Group("beeContainer", {780, 130}).At({0, kBonusRowY});
    beeContainer = &bees.node();
    UiBuilder inBees = card.In(bees);
    // Pictures 90 wide at a step of 110 leave gaps of 20: their x positions are -300, -190, -80
    // and 30, which keeps the right end of the row for the delay text.
    for (int i = 0; i < kBonusPictures; ++i)
        imgBeeRewards.push_back(inBees.Image(Format("imgBeeRewards{0}", i), "", {90, 90}).At({-300 + 110.0f * i, 0}));
    auto delay = inBees.Text("txtTimeDelay", "", 56, ui_look::kInk, TextAnchor::MiddleLeft).At({260, 0}).Size({220, 100});
    delay->fontStyle = FontStyle::Bold;
    txtTimeDelay = &delay->ShrinkToFit(24);

    auto okay = card.Button("btnOkay", Bind(this, &PopupRandomOakRewardController::Close), Term("UI/OKAY"), {340, 140})
                    .Anchor({0.5f, 0})
                    .At({0, 60});
    KeepOnOneLine(LabelOf(*okay), 140);
    auto retryRow = card.Group("buttonContainer", {780, 140}).Anchor({0.5f, 0}).At({0, 60});
    buttonContainer = &retryRow.node();
    UiBuilder inRetry = card.In(retryRow);
    auto retry = inRetry.Button("btnRetry", Bind(this, &PopupRandomOakRewardController::OnRetryClicked),
                                Term("UI/tryAgain"), {340, 140}, ButtonLook(ui_look::kLeaf))
                     .At({190, 0});
    KeepOnOneLine(LabelOf(*retry), 140);
    // The okay button is made on the card and then moved into the retry row, so its position has
    // to be set again relative to that row. Show looks it up by name under buttonContainer and
    // would not find it if it stayed on the card.
    okay.node().SetParent(&retryRow.node());
    okay.At({-190, 0});
}

// Works on a view that may still hold another item, so each part is either set again or hidden
// here. The item is only read during the call: its texts and sprites are copied into the view, and
// no reference to it is kept.
void PopupRandomOakRewardController::Show(const RandomOakItem& item, bool canShowRetry, bool showTitle) {
    onRetryClicked = {};
    onClosed = {};
    // Without this reset, a popup last left by retry would treat a hide that does not pass through
    // Leave as another retry.
    retry_ = false;
    if (auto* info = GameInformation::Instance()) PlaySoundNamed(info->soundCollection.congrats);
    Open(Bind(this, &PopupRandomOakRewardController::OnHidden));
    if (title) {
        title->text = Term("UI/Congrats!");
        // The title's parent is the ribbon behind it, so switching the parent hides both the
        // ribbon and its text.
        if (Node* ribbon = title->node().parent()) ribbon->SetActive(showTitle);
    }
    // The last item may have been of another kind; its row would otherwise stay visible at the
    // same place as the new one.
    for (Node* part : {potContainer.get(), beeContainer.get(), accessoryContainer.get()})
        if (part) part->SetActive(false);
    if (ruradBody) ruradBody->node().SetActive(false);
    // The branches are chosen at compile time, so each one only has to compile for its own item
    // type. The last branch takes whatever is left, which today is the tail; a type added to
    // RandomOakItem needs its own branch before it.
    std::visit(
        [this](const auto& shown) {
            using T = std::decay_t<decltype(shown)>;
            const GameContent& content = Content();
            if constexpr (std::is_same_v<T, BeeData>) ShowBee(shown);
            else if constexpr (std::is_same_v<T, FashionPotData>) ShowPot(shown);
            else if constexpr (std::is_same_v<T, FashionHatData>) {
                const FashionHatInfo* kind = shown.info(content.fashionHatInfos);
                ShowAccessory(shown, kind, kind ? kind->icon : "", kind ? kind->fashionHatName : "");
            } else if constexpr (std::is_same_v<T, FashionSkinData>) {
                // Skins are shown with their happy picture, the same one ShowPot uses for the
                // cat's body, where hats and tails use their plain icon.
                const FashionSkinInfo* kind = shown.info(content.fashionSkinInfos);
                ShowAccessory(shown, kind, kind ? kind->happyIcon : "", kind ? kind->fashionSkinName : "");
            } else {
                const FashionTailInfo* kind = shown.info(content.fashionTailInfos);
                ShowAccessory(shown, kind, kind ? kind->icon : "", kind ? kind->fashionTailName : "");
            }
        },
        item);
    if (buttonContainer) {
        if (Node* retry = buttonContainer->FindDescendant("btnRetry")) retry->SetActive(canShowRetry);
    }
    // With retry on offer the two buttons stand at -190 and 190; without it okay moves to the
    // middle. Both cases are set, since the previous showing may have left the other one.
    if (Node* okay = buttonContainer ? buttonContainer->FindDescendant("btnOkay") : nullptr)
        okay->SetAnchoredPosition({canShowRetry ? -190.0f : 0.0f, 0});
}

// The kind gives picture and name, while rank, bonus types and delay come from the bee itself. A
// missing record leaves an empty sprite or name.
void PopupRandomOakRewardController::ShowBee(const BeeData& bee) {
    const GameContent& content = Content();
    if (beeContainer) beeContainer->SetActive(true);
    const BeeInfo* kind = bee.info(content.beeInfos);
    if (imgIcon) imgIcon->SetSprite(kind ? kind->icon1 : std::string());
    const BeeRandomInfo* rank = content.randomOakInfo.beeRandomOakInfo.Find(bee.rarity);
    if (imgRarity) imgRarity->SetSprite(rank ? rank->rarityIcon : std::string());
    if (rarityBadge) rarityBadge->Show(bee.rarity);
    if (txtName) txtName->text = kind ? Term("Bee/" + kind->beeName) : std::string();
    // All pictures are hidden first: after a bee with four bonuses, one with two would otherwise
    // keep the last two of the earlier bee.
    for (auto& picture : imgBeeRewards)
        if (picture) picture->node().SetActive(false);
    // A bee may hold more bonus types than there are pictures: as many as fit are shown.
    const size_t shown = std::min(bee.bonusTypes.size(), imgBeeRewards.size());
    for (size_t i = 0; i < shown; ++i) {
        if (!imgBeeRewards[i]) continue;
        imgBeeRewards[i]->node().SetActive(true);
        const ItemInfo* info = ItemData(bee.bonusTypes[i], 0).info();
        imgBeeRewards[i]->SetSprite(info ? info->icon : std::string());
    }
    if (txtTimeDelay) txtTimeDelay->text = Format("{0}s", bee.timeDelay);
}

void PopupRandomOakRewardController::ShowPot(const FashionPotData& pot) {
    const GameContent& content = Content();
    if (potContainer) potContainer->SetActive(true);
    // The pot stands in front of the cat, as it does on the sill.
    if (ruradBody) {
        ruradBody->node().SetActive(true);
        DataManager& state = DataManager::Instance();
        // The cat wears the skin the player has on now. With no skin list, no current skin or no
        // record for it, the plain cat picture below stands in.
        const FashionSkinData* skin = state.fashionSkinDatas ? state.fashionSkinDatas->CurrentFashionSkin() : nullptr;
        const FashionSkinInfo* kind = skin ? skin->info(content.fashionSkinInfos) : nullptr;
        ruradBody->SetSprite(kind ? kind->happyIcon : std::string("emoji:🐈"));
    }
    const FashionPotInfo* kind = pot.info(content.fashionPotInfos);
    if (imgIcon) imgIcon->SetSprite(kind ? kind->icon : std::string());
    // A pot's rank is read from its kind's record, not from the pot, so an unknown kind leaves
    // this empty and hides the badge. The first table row of that rank gives the icon.
    std::string rarityIcon;
    if (kind)
        for (const PotRandomInfo& row : content.randomOakInfo.potRandomOakInfo.potRandomInfos)
            if (row.rarity == kind->rarity) {
                rarityIcon = row.rarityIcon;
                break;
            }
    if (imgRarity) imgRarity->SetSprite(rarityIcon);
    if (rarityBadge) kind ? rarityBadge->Show(kind->rarity) : rarityBadge->Hide();
    if (txtName) txtName->text = kind ? Term("Fashion/" + kind->fashionPotName) : std::string();
    ShowBonuses(heartReducePot, garbageBonusPot, pot.heartBonus, pot.garbageBonusType, pot.garbageBonus);
}

// Shared by hats, skins and tails, which have the same bonus and rank fields. The caller passes
// picture and name because these have different field names in each kind's record. The body can
// stay in this file as the private template is used only here.
template <class Item, class Kind>
void PopupRandomOakRewardController::ShowAccessory(const Item& item, const Kind* kind, const std::string& picture,
                                                   const std::string& name) {
    if (accessoryContainer) accessoryContainer->SetActive(true);
    if (imgIcon) imgIcon->SetSprite(picture);
    if (imgRarity) imgRarity->SetSprite(RankIcon(item.rarity));
    if (rarityBadge) rarityBadge->Show(item.rarity);
    if (txtName) txtName->text = kind ? Term("Fashion/" + name) : std::string();
    ShowBonuses(heartReduceAccessory, garbageBonusAccessory, item.heartBonus, item.garbageBonusType, item.garbageBonus);
}

// A heart bonus of 3 with a garbage bonus of 2 shows "+3" at x -140 and "+2" at x 140; with a
// garbage bonus of 0 the second view is hidden and "+3" moves to x 0.
void PopupRandomOakRewardController::ShowBonuses(ImageAndTextView& heart, ImageAndTextView& garbage, int heartBonus,
                                                 GarbageType type, int garbageBonus) {
    heart.Show(HeartIcon(), Format("+{0}", heartBonus));
    if (garbageBonus > 0) garbage.Show(GarbageIcon(type), Format("+{0}", garbageBonus));
    else garbage.Hide();
    // A lone heart bonus stands in the middle.
    if (heart.root) heart.root->SetAnchoredPosition({garbageBonus > 0 ? -kBonusOffset : 0.0f, 0});
}

void PopupRandomOakRewardController::OnRetryClicked() { Leave(true); }
void PopupRandomOakRewardController::Close() { Leave(false); }

// Does nothing when the popup is not shown, so a late click cannot change the choice already made.
// retry_ is set before the hide starts because OnHidden reads it at the end.
void PopupRandomOakRewardController::Leave(bool retry) {
    if (!isShown()) return;
    retry_ = retry;
    // The base is named on purpose: a plain Close() would call this class's override, which leads
    // back into Leave.
    PopupBaseController::Close();
}

// Once hidden: the retry or the close action of the reward shown.
void PopupRandomOakRewardController::OnHidden() {
    // The chosen action is moved out and both members are cleared before it runs. The action may
    // call Show again and set new actions, and clearing afterwards would wipe those.
    Action<> next = retry_ ? std::move(onRetryClicked) : std::move(onClosed);
    onRetryClicked = {};
    onClosed = {};
    if (next) next();
}

}  // namespace mossle
