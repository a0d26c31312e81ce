/*
 * Turns an entry, a family plus an id, into what a grid cell shows: the item's picture, its rank,
 * its bonuses and the marks of the popup it sits in. BuildParts lays out the shared parts once
 * under a button, a variant's Create adds its mark and hooks up the tap, and SetData later runs
 * Fill and decides the marks. A cell keeps the entry but no pointer to the item, so each Fill
 * looks the item up again and blanks the cell when nothing is found. The free functions read the
 * running game's content and return an empty string when no record matches; the popup's worn
 * panels use them too.
 */
#include "fashion/fashion_cell.h"

#include "kit/rarity_badge.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr Color kCellColor{0.98f, 0.92f, 0.78f, 1};

const GameContent& Content() { return RunningGame::Content(); }

// Folds a missing item into the same null as a missing kind, so callers have one pointer to test.
template <class Item, class Kind>
const Kind* KindOf(const Item* item, const std::vector<Kind>& kinds) {
    return item ? item->info(kinds) : nullptr;
}

Image& Picture(UiBuilder& in, const char* name, Vec2 size, Vec2 at) {
    auto picture = in.Image(name, "", size).At(at);
    // The pictures lie over the cell's button and must not take the tap meant for it.
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    return *picture;
}
}  // namespace

std::string FashionPicture(const FashionEntry& entry, DataManager& state) {
    const GameContent& content = Content();
    const FashionItemData* item = FindFashionItem(entry, state);
    // The family in the entry decides the item's concrete type, which is what makes each
    // static_cast below valid. A new family needs its own case here.
    switch (entry.type) {
        case FashionTabType::Pot:
            if (auto* kind = KindOf(static_cast<const FashionPotData*>(item), content.fashionPotInfos)) return kind->icon;
            break;
        case FashionTabType::Hat:
            if (auto* kind = KindOf(static_cast<const FashionHatData*>(item), content.fashionHatInfos)) return kind->icon;
            break;
        case FashionTabType::Skin:
            if (auto* kind = KindOf(static_cast<const FashionSkinData*>(item), content.fashionSkinInfos)) return kind->happyIcon;
            break;
        case FashionTabType::Tail:
            if (auto* kind = KindOf(static_cast<const FashionTailData*>(item), content.fashionTailInfos)) return kind->icon;
            break;
        // All is a tab and not a family, so it has no picture and ends at the empty string.
        default: break;
    }
    return {};
}

std::string FashionRankIcon(const FashionEntry& entry, DataManager& state) {
    const FashionItemData* item = FindFashionItem(entry, state);
    if (!item) return {};
    if (entry.type == FashionTabType::Pot) {
        const FashionPotInfo* kind = static_cast<const FashionPotData*>(item)->info(Content().fashionPotInfos);
        return kind ? kind->rarityIcon : std::string();
    }
    // The families other than Pot store no rank picture in their kind, so the rank is matched
    // against the rank table and the first match wins.
    for (const RankInfo& rank : Content().rankInfos)
        if (rank.type == item->cellRarity(Content().fashionPotInfos)) return rank.icon;
    return {};
}

std::string FashionRankBackground(RandomOakRarity rarity) {
    for (const RankInfo& rank : Content().rankInfos)
        if (rank.type == rarity) return rank.spriteBG;
    return {};
}

std::string HeartIcon() {
    for (const ItemInfo& item : Content().itemInfos)
        if (item.type == ItemType::Heart) return item.icon;
    return {};
}

std::string GarbageIcon(GarbageType type) {
    const GarbageInfo* garbage = Content().garbageInfos.Find(type);
    return garbage ? garbage->icon : std::string();
}

// ---- the common cell ------------------------------------------------------------------------------

void FashionCellView::BuildParts(Node& cell) {
    UiBuilder in(cell);
    canvasGroup = &cell.AddComponent<CanvasGroup>();
    imgPot = &Picture(in, "imgPot", {130, 130}, {0, 22});
    imgHat = &Picture(in, "imgHat", {130, 130}, {0, 22});
    imgSkin = &Picture(in, "imgSkin", {130, 130}, {0, 22});
    imgTail = &Picture(in, "imgTail", {130, 130}, {0, 22});
    imgRarity = &Picture(in, "imgRarity", {56, 56}, {0, 0});
    // Anchor and pivot both move to the top left corner, so the position reads as an inset from
    // it: 6 right and 6 down.
    imgRarity->node().SetAnchors({0, 1}, {0, 1});
    imgRarity->node().SetPivot({0, 1});
    imgRarity->node().SetAnchoredPosition({6, -6});
    auto& badge = RarityBadge::Build(in, "rarityBadge", 46);
    badge.node().SetAnchors({0, 1}, {0, 1});
    // Across: 6 inset + 56 picture + 4 gap + 23 (half the badge's 46) = 89. Down: 6 + 28 (half the
    // picture) = 34, level with the picture's middle.
    badge.node().SetAnchoredPosition({6 + 56 + 4 + 23, -6 - 28});
    rarityBadge = &badge;
    heartReduceBonus = ImageAndTextView::Build(in, "heartReduceBonus", {-46, -64}, {96, 52});
    garbageBonus = ImageAndTextView::Build(in, "garbageBonus", {48, -64}, {96, 52});
}

bool FashionCellView::Fill(const FashionEntry& shown, DataManager& state) {
    // Stored even when the item turns out to be gone, because tap handlers read the cell's entry
    // to learn what was tapped.
    entry = shown;
    fashionType = shown.type;
    const FashionItemData* item = FindFashionItem(shown, state);
    const struct { Ref<Image>& picture; FashionTabType family; } pictures[] = {
        {imgPot, FashionTabType::Pot}, {imgHat, FashionTabType::Hat}, {imgSkin, FashionTabType::Skin}, {imgTail, FashionTabType::Tail}};
    for (auto& p : pictures) {
        if (!p.picture) continue;
        // The other three pictures are switched off each time, since a reused cell may have shown
        // an item of another family before.
        p.picture->node().SetActive(item && p.family == shown.type);
        if (item && p.family == shown.type) p.picture->SetSprite(FashionPicture(shown, state));
    }
    if (imgRarity) {
        imgRarity->node().SetActive(item != nullptr);
        if (item) imgRarity->SetSprite(FashionRankIcon(shown, state));
    }
    if (rarityBadge) item ? rarityBadge->Show(item->cellRarity(Content().fashionPotInfos)) : rarityBadge->Hide();
    // The bonuses would otherwise keep the numbers of the item shown before. The false result lets
    // SetData hide its marks as well.
    if (!item) {
        heartReduceBonus.Hide();
        garbageBonus.Hide();
        return false;
    }
    int heart = 0, garbage = 0;
    GarbageType garbageType = GarbageType::Caterpillar;
    switch (shown.type) {
        case FashionTabType::Pot: {
            auto* pot = static_cast<const FashionPotData*>(item);
            heart = pot->heartBonus, garbage = pot->garbageBonus, garbageType = pot->garbageBonusType;
            break;
        }
        case FashionTabType::Hat: {
            auto* hat = static_cast<const FashionHatData*>(item);
            heart = hat->heartBonus, garbage = hat->garbageBonus, garbageType = hat->garbageBonusType;
            break;
        }
        case FashionTabType::Skin: {
            auto* skin = static_cast<const FashionSkinData*>(item);
            heart = skin->heartBonus, garbage = skin->garbageBonus, garbageType = skin->garbageBonusType;
            break;
        }
        // Whatever is not a pot, hat or skin is read as a tail, so an entry that finds an item
        // must name one of the four families.
        default: {
            auto* tail = static_cast<const FashionTailData*>(item);
            heart = tail->heartBonus, garbage = tail->garbageBonus, garbageType = tail->garbageBonusType;
            break;
        }
    }
    // The heart bonus is shown even at zero, unlike the garbage bonus: heart 0 and garbage 3 give
    // "+0" and "+3", while heart 2 and garbage 0 give "+2" alone.
    heartReduceBonus.Show(HeartIcon(), Format("+{0}", heart));
    if (garbage > 0) garbageBonus.Show(GarbageIcon(garbageType), Format("+{0}", garbage));
    else garbageBonus.Hide();
    return true;
}

// ---- the fashion popup's cell ---------------------------------------------------------------------

PopupPotsCellController& PopupPotsCellController::Create(Node& container, int index) {
    UiBuilder in(container);
    // The index goes only into the node's name; which item the cell stands for is set later by
    // SetData.
    auto button = in.Button(Format("cell{0}", index), {}, "", {kSize, kSize}, ButtonLook(kCellColor));
    auto& cell = button.node().AddComponent<PopupPotsCellController>();
    cell.BuildParts(button.node());
    UiBuilder inCell = in.In(button);
    cell.equiped = &Picture(inCell, "equiped", {60, 60}, {0, 0});
    cell.equiped->SetSprite("emoji:✅");
    cell.equiped->node().SetAnchors({1, 1}, {1, 1});
    cell.equiped->node().SetPivot({1, 1});
    cell.equiped->node().SetAnchoredPosition({-6, -6});
    // Shares its corner and size with the equiped mark. They can overlap because SetData never
    // shows both at once.
    cell.imgNew = &Picture(inCell, "imgNew", {60, 60}, {0, 0});
    cell.imgNew->SetSprite("emoji:🆕");
    cell.imgNew->node().SetAnchors({1, 1}, {1, 1});
    cell.imgNew->node().SetPivot({1, 1});
    cell.imgNew->node().SetAnchoredPosition({-6, -6});
    // The button is bound to OnClicked, which looks at onClicked at the moment of the tap, so the
    // owner may set or replace its handler long after Create.
    button->onClick.AddListener(Bind(&cell, &PopupPotsCellController::OnClicked));
    return cell;
}

void PopupPotsCellController::SetData(const FashionEntry& shown, bool isEquiped, DataManager& state) {
    const bool present = Fill(shown, state);
    // Fill reports only whether the item exists, so it is looked up again here to read its isNew
    // flag.
    const FashionItemData* item = present ? FindFashionItem(shown, state) : nullptr;
    bool isNew = false;
    if (item) {
        switch (shown.type) {
            case FashionTabType::Pot: isNew = static_cast<const FashionPotData*>(item)->isNew; break;
            case FashionTabType::Hat: isNew = static_cast<const FashionHatData*>(item)->isNew; break;
            case FashionTabType::Skin: isNew = static_cast<const FashionSkinData*>(item)->isNew; break;
            default: isNew = static_cast<const FashionTailData*>(item)->isNew; break;
        }
    }
    if (equiped) equiped->node().SetActive(present && isEquiped);
    // Being worn wins over being new: an item that is both shows only the worn mark.
    if (imgNew) imgNew->node().SetActive(isNew && !isEquiped);
}

void PopupPotsCellController::OnClicked() {
    if (onClicked) onClicked(*this);
}

// ---- the sell popup's cell ------------------------------------------------------------------------

PopupPotsSellCellController& PopupPotsSellCellController::Create(Node& container, int index) {
    UiBuilder in(container);
    auto button = in.Button(Format("cell{0}", index), {}, "", {kSize, kSize}, ButtonLook(kCellColor));
    auto& cell = button.node().AddComponent<PopupPotsSellCellController>();
    cell.BuildParts(button.node());
    UiBuilder inCell = in.In(button);
    cell.selected = &Picture(inCell, "selected", {70, 70}, {0, 0});
    cell.selected->SetSprite("emoji:☑️");
    cell.selected->node().SetAnchors({1, 1}, {1, 1});
    cell.selected->node().SetPivot({1, 1});
    cell.selected->node().SetAnchoredPosition({-4, -4});
    button->onClick.AddListener(Bind(&cell, &PopupPotsSellCellController::OnClicked));
    return cell;
}

void PopupPotsSellCellController::SetData(const FashionEntry& shown, bool isSelected, DataManager& state) {
    const bool present = Fill(shown, state);
    // An item that is gone never shows as selected, whatever the caller passes.
    if (selected) selected->node().SetActive(present && isSelected);
}

void PopupPotsSellCellController::OnClicked() {
    if (onClicked) onClicked(*this);
}

}  // namespace mossle
