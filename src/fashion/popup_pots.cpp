/*
 * Builds and drives the fashion popup: a preview of the dressed cat, four worn panels, the family
 * tabs and a grid of owned items, along with a small help page. Build makes the fixed parts once;
 * Refresh then redraws them from the saved state after a change of tab, item or hat switch.
 * Handlers write the state first and redraw after, and those that change the outfit also raise
 * outfitChanged for the main scene. Refresh sizes the grid at once but fills it a moment later, so
 * list_ and cellControllers must still match when FillCells runs. Both ways of leaving the popup
 * raise newMarksChanged.
 */
#include "fashion/popup_pots.h"

#include "fashion/fashion_listeners.h"
#include "fashion/popup_pots_sell.h"
#include "kit/hub_listeners.h"
#include "kit/rarity_badge.h"
#include "oaks/random_oak_info.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "records/cat_name.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1060, 1820};
constexpr Vec2 kGridSize{980, 700};
constexpr Color kPanelColor{0.95f, 0.9f, 0.8f, 1};
constexpr Color kTabColor{0.98f, 0.87f, 0.62f, 1};
constexpr Color kFieldColor{1, 1, 1, 1};

const GameContent& Content() { return RunningGame::Content(); }
DataManager& State() { return DataManager::Instance(); }

// Gives the family, first creating it with its Init contents when the state has none. Even a plain
// read through here can therefore change the state.
template <class Family>
Family& FamilyOf(std::optional<Family>& family) {
    if (!family) {
        family.emplace();
        family->Init();
    }
    return *family;
}

template <class Items>
bool AnyNew(Items& items) {
    for (auto& item : items)
        if (item.isNew) return true;
    return false;
}

bool AnyNewOf(FashionTabType tab) {
    DataManager& state = State();
    switch (tab) {
        case FashionTabType::Pot: return AnyNew(FamilyOf(state.fashionPotDatas).items());
        case FashionTabType::Hat: return AnyNew(FamilyOf(state.fashionHatDatas).items());
        case FashionTabType::Skin: return AnyNew(FamilyOf(state.fashionSkinDatas).items());
        case FashionTabType::Tail: return AnyNew(FamilyOf(state.fashionTailDatas).items());
        // All has no list of its own, so it asks the four families in turn and stops at the first
        // one with a new item.
        case FashionTabType::All:
            return AnyNewOf(FashionTabType::Pot) || AnyNewOf(FashionTabType::Hat) || AnyNewOf(FashionTabType::Skin) ||
                   AnyNewOf(FashionTabType::Tail);
    }
    return false;
}

// The sprite may be empty: the preview and panel pictures start that way and get their sprite in
// Refresh.
Image& Picture(UiBuilder& in, const std::string& name, const std::string& sprite, Vec2 size, Vec2 at) {
    auto picture = in.Image(name, sprite, size).At(at);
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    return *picture;
}

Text& Bold(Part<Text> text, int smallest) {
    text->fontStyle = FontStyle::Bold;
    return text->ShrinkToFit(smallest);
}
}  // namespace

// ---- the help page --------------------------------------------------------------------------------

PopupPotsNoteController* PopupPotsNoteController::Create(Engine& engine) { return MakeHidden(engine, "PopupPotsNoteController"); }

void PopupPotsNoteController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, {900, 900}, "txtTitle", &title);
    if (title) title->text = Term("UI/note");
    BuildCloseButton(card);
    auto text = card.Text("txtNote", Term("UI/fashionNote"), 46).Size({780, 640}).At({0, -30});
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->ShrinkToFit(24);
}

// ---- building -------------------------------------------------------------------------------------

PopupPotsController* PopupPotsController::Create(Engine& engine) {
    // The help page and the sell popup are made together with this one, because the button
    // handlers reach them through Instance() and do nothing when there is none.
    PopupPotsNoteController::Create(engine);
    PopupPotsSellController::Create(engine);
    return MakeHidden(engine, "PopupPotsController");
}

void PopupPotsController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &title);
    if (title) title->text = Term("UI/fashion");
    BuildCloseButton(card);
    BuildPreview(card);
    BuildPanels(card);
    BuildTabs(card);

    auto count = card.Text("txtFashionItemCount", "", 48, ui_look::kInk, TextAnchor::MiddleLeft).Anchor({0, 1}).At({50, -1010}).Size({300, 80});
    txtFashionItemCount = &Bold(count, 24);
    btnSell = card.Button("btnSell", Bind(this, &PopupPotsController::OnSellClicked), Term("UI/Sell"), {260, 100},
                          ButtonLook(ui_look::kRose, "emoji:🫘"))
                  .Anchor({1, 1})
                  .At({-170, -1000});
    KeepOnOneLine(LabelOf(*btnSell), 100);
    card.Button("btnNote", Bind(this, &PopupPotsController::OnNoteClicked), "?", {100, 100}, ButtonLook(ui_look::kLeaf))
        .Anchor({1, 1})
        .At({-40, -1000});

    auto view = card.Group("cellView", kGridSize).Anchor({0.5f, 1}).At({0, -1080});
    Node& viewport = view.node();
    // Clips the cells that are scrolled outside the 980 by 700 window.
    viewport.AddComponent<RectMask2D>();
    Node& content = viewport.CreateUiChild("cellContainer", {0, 0});
    // Stretched across the viewport's width and hung from its top edge, so the content grows
    // downwards as rows are added and the first row stays at the top.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = {FashionCellView::kSize, FashionCellView::kSize};
    grid.spacing = {26, 26};
    grid.constraint = GridConstraint::FixedColumnCount;
    // Four cells of 200 and three gaps of 26 take 878, which leaves 102 of the 980 width for the
    // padding. A fifth column would need 1104 and would not fit.
    grid.constraintCount = 4;
    grid.padding = {20, 20, 10, 20};
    grid.childAlignment = TextAnchor::UpperCenter;
    // The height follows the number of rows, which gives the scroll view its range: 9 items make 3
    // rows, 3 * 200 + 2 * 26 = 652 before padding.
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    viewport.AddComponent<ScrollView>().content = &content;
    cellContainer = &content;
}

void PopupPotsController::BuildPreview(UiBuilder& card) {
    auto preview = card.Panel("preview", kPanelColor, {420, 460}, 40, false).Anchor({0, 1}).At({50, -110});
    UiBuilder in = card.In(preview);
    // The parts are made from back to front: the tail lies behind the skin, while the hands, face
    // and hat come over it.
    imgEquipedTail = &Picture(in, "imgEquipedTail", "", {110, 110}, {120, 10});
    imgEquipedSkin = &Picture(in, "imgEquipedSkin", "", {300, 300}, {0, 10});
    imgEquipedHandL = &Picture(in, "imgEquipedHandL", "", {70, 70}, {-80, -120});
    imgEquipedHandR = &Picture(in, "imgEquipedHandR", "", {70, 70}, {0, -120});
    face = &Picture(in, "face", "", {90, 90}, {110, 150});
    imgEquipedHat = &Picture(in, "imgEquipedHat", "", {150, 150}, {-40, 150});
    imgEquipedPot = &Picture(in, "imgEquipedPot", "", {120, 120}, {140, -150});

    // The name, its rename button, the hat switch and the totals, right of the preview.
    auto field = card.Panel("renameField", kFieldColor, {420, 110}, 30, false).Anchor({0, 1}).At({500, -120});
    UiBuilder inField = card.In(field);
    auto typed = inField.Text("txtName", "", 52).Stretch(20, 0, 20, 0);
    typed->horizontalOverflow = HorizontalWrapMode::Overflow;
    typed->supportRichText = false;  // a name is shown as typed, never as markup
    auto& input = field.node().AddComponent<InputField>();
    input.textComponent = typed.get();
    input.characterLimit = kMaxCatNameLength;
    input.onEndEdit.AddListener(Bind(this, &PopupPotsController::OnRenameFieldEndEdit));
    // The name starts locked. OnRenameClicked unlocks it for one edit, and the end of that edit
    // locks it again after a short wait.
    input.interactable = false;
    renameField = &input;
    card.Button("btnRename", Bind(this, &PopupPotsController::OnRenameClicked), "", {100, 100}, ButtonLook(kTabColor, "emoji:✏️"))
        .Anchor({0, 1})
        .At({935, -125});

    auto hat = card.Button("btnHat", Bind(this, &PopupPotsController::OnOnOffHatClicked), "", {130, 130}, ButtonLook(kTabColor))
                   .Anchor({0, 1})
                   .At({500, -260});
    UiBuilder inHat = card.In(hat);
    // Both pictures sit on the same spot of the button; RefreshPreview shows one and hides the
    // other according to isHatDisabled.
    hatOn = &Picture(inHat, "hatOn", "emoji:🎩", {90, 90}, {0, 0}).node();
    hatOff = &Picture(inHat, "hatOff", "emoji:🚫", {90, 90}, {0, 0}).node();

    // Each row carries the address of the member that receives its text, so the loop can fill
    // three separate fields. RefreshTotals writes the numbers through those members.
    const struct { const char* name; const char* icon; float y; Ref<Text>* field; } totals[] = {
        {"txtHeartBonus", "emoji:💗", -260, &txtHeartBonus},
        {"txtCaterpieBonus", "emoji:🐛", -350, &txtCaterpieBonus},
        {"txtLeafBonus", "emoji:🍂", -440, &txtLeafBonus}};
    for (auto& total : totals) {
        Picture(card, std::string(total.name) + "Icon", total.icon, {70, 70}, {0, 0}).node().SetAnchors({0, 1}, {0, 1});
        // The icon just made is found again by its name, so the names in the table must stay
        // distinct among the card's parts.
        Node* icon = card.parent().FindDescendant(std::string(total.name) + "Icon");
        icon->SetPivot({0, 1});
        // The icon is 70 high beside a text box of 90, so it starts (90 - 70) / 2 = 10 lower to
        // share the text's middle line.
        icon->SetAnchoredPosition({680, total.y - 10});
        auto text = card.Text(total.name, "", 50, ui_look::kInk, TextAnchor::MiddleLeft).Anchor({0, 1}).At({770, total.y}).Size({220, 90});
        *total.field = &Bold(text, 24);
    }
}

void PopupPotsController::BuildPanels(UiBuilder& card) {
    const struct { FashionTabType type; const char* name; } panels[] = {
        {FashionTabType::Pot, "equipedPot"}, {FashionTabType::Hat, "equipedHat"}, {FashionTabType::Skin, "equipedSkin"},
        {FashionTabType::Tail, "equipedTail"}};
    // The row number is also the index into equipedItemContainers, so the table and that member
    // must keep the same length. The centres fall at -375, -125, 125 and 375, evenly around the
    // card's middle.
    for (int i = 0; i < 4; ++i) {
        PopupPotsEquipedItemContainerController& panel = equipedItemContainers[static_cast<size_t>(i)];
        panel.type = panels[i].type;
        auto root = card.Group(panels[i].name, {220, 250}).Anchor({0.5f, 1}).At({-375 + 250.0f * i, -600});
        UiBuilder in = card.In(root);
        panel.effectSRank = &Picture(in, "effectSRank", "shape:glow,d=300,c=#FFE680", {260, 260}, {0, 20});
        panel.imgRarity = &Picture(in, "imgRarity", "", {190, 190}, {0, 30});
        // The rank background has to fill its whole square, so the aspect that Picture preserves
        // is given up here.
        panel.imgRarity->preserveAspect = false;
        panel.imgItem = &Picture(in, "imgItem", "", {140, 140}, {0, 30});
        auto& badge = RarityBadge::Build(in, "rarityBadge", 56);
        badge.node().SetAnchoredPosition({78, 108});
        panel.rarityBadge = &badge;
        panel.heartReduceBonus = ImageAndTextView::Build(in, "heartReduceBonus", {-55, -100}, {104, 56});
        panel.garbageBonus = ImageAndTextView::Build(in, "garbageBonus", {55, -100}, {104, 56});
    }
}

void PopupPotsController::BuildTabs(UiBuilder& card) {
    const struct { FashionTabType type; const char* name; const char* icon; } tabs[] = {
        {FashionTabType::All, "tabAll", ""}, {FashionTabType::Pot, "tabPot", "emoji:🪴"}, {FashionTabType::Hat, "tabHat", "emoji:🎩"},
        {FashionTabType::Skin, "tabSkin", "emoji:🐈"}, {FashionTabType::Tail, "tabTail", "emoji:➰"}};
    for (int i = 0; i < 5; ++i) {
        PopupPotsTabController tab;
        tab.type = tabs[i].type;
        // The click handler captures this value and not the tab, because tab is a local that is
        // copied into fashionTabs and gone after this pass of the loop.
        const FashionTabType type = tab.type;
        auto button = card.Button(tabs[i].name, Bind(this, [this, type] { OnTabClicked(type); }), "", {180, 120},
                                  ButtonLook(kTabColor))
                          .Anchor({0.5f, 1})
                          .At({-400 + 200.0f * i, -880});
        tab.button = button;
        UiBuilder in = card.In(button);
        tab.imgOff = &Picture(in, "imgOff", "shape:panel,w=180,h=120,r=36,c=#E8D3A8", {180, 120}, {0, 0});
        // Lies exactly over imgOff; Refresh shows one of the two, depending on whether the tab is
        // the current one.
        tab.imgOn = &Picture(in, "imgOn", "shape:panel,w=180,h=120,r=36,c=#FFD24D", {180, 120}, {0, 0});
        tab.imgOn->preserveAspect = tab.imgOff->preserveAspect = false;
        // An empty icon string, as in the All row, selects the written label in place of a
        // picture.
        if (*tabs[i].icon) Picture(in, "imgIcon", tabs[i].icon, {84, 84}, {0, 0});
        else Bold(in.Text("txtAll", Term("UI/All"), 44).Size({160, 100}), 20);
        tab.imgNew = &Picture(in, "imgNew", "emoji:🆕", {54, 54}, {0, 0});
        tab.imgNew->node().SetAnchors({1, 1}, {1, 1});
        // With the pivot at 0.7 on the tab's corner, 30% of the mark sticks out past it: about 16
        // of its 54 units, both upwards and to the right.
        tab.imgNew->node().SetPivot({0.7f, 0.7f});
        fashionTabs.push_back(tab);
    }
}

// ---- showing --------------------------------------------------------------------------------------

void PopupPotsController::Refresh() {
    DataManager& state = State();
    const GameContent& content = Content();
    // 1. the name and the tabs
    if (renameField && !renameField->isFocused()) renameField->SetTextWithoutNotify(state.catName);
    for (PopupPotsTabController& tab : fashionTabs) {
        tab.isOn = tab.type == currentTab;
        if (tab.imgOn) tab.imgOn->node().SetActive(tab.isOn);
        if (tab.imgOff) tab.imgOff->node().SetActive(!tab.isOn);
        if (tab.imgNew) tab.imgNew->node().SetActive(AnyNewOf(tab.type));
    }
    // 2. the worn panels, 3. the preview, 4. the totals
    for (auto& panel : equipedItemContainers) RefreshPanel(panel);
    RefreshPreview();
    RefreshTotals();
    // 5. and 6. the lists re-sorted, the tab's list
    list_ = FashionListOf(currentTab, state, content.fashionPotInfos);
    // 7. the count
    const RandomOakInfo& oak = content.randomOakInfo;
    // The count comes from the list just built, so it must follow that step. Twelve pots with a
    // capacity of 50 would read "12/50".
    if (txtFashionItemCount)
        txtFashionItemCount->text = Format("{0}/{1}", list_.size(),
                                           FashionCapacity(currentTab, oak.potRandomOakInfo.maxSlotInInventory,
                                                           oak.accessoriesRandomOakInfo.maxSlotInInventory));
    // Selling works on one family at a time, so the button goes away on the All tab.
    if (btnSell) btnSell->node().SetActive(currentTab != FashionTabType::All);
    // 8. as many cells as items, new ones unseen until filled
    while (cellControllers.size() < list_.size() && cellContainer) {
        PopupPotsCellController& cell = PopupPotsCellController::Create(*cellContainer, static_cast<int>(cellControllers.size()));
        if (cell.canvasGroup) cell.canvasGroup->alpha = 0;
        cellControllers.push_back(&cell);
    }
    while (cellControllers.size() > list_.size()) {
        // Surplus cells go from the back. The slot is dropped even when its cell no longer exists,
        // so the loop always comes to an end.
        if (cellControllers.back()) Node::Destroy(&cellControllers.back()->node());
        cellControllers.pop_back();
    }
    // Lays the grid out now, so that positions and scroll height already suit the new number of
    // cells when they are filled.
    if (cellContainer) LayoutRebuilder::ForceRebuild(*cellContainer);
    // 9. filled a moment later; a newer refresh replaces a fill still waiting
    StopRoutine(fill_);
    fill_ = Invoke(kFillDelay, [this] { FillCells(); });
}

void PopupPotsController::FillCells() {
    DataManager& state = State();
    // Cell i shows list entry i. The smaller of the two sizes is used because there can be fewer
    // cells than items when no container existed to make them in.
    const size_t count = std::min(cellControllers.size(), list_.size());
    for (size_t i = 0; i < count; ++i) {
        PopupPotsCellController* cell = cellControllers[i].get();
        if (!cell) continue;
        if (cell->canvasGroup) cell->canvasGroup->alpha = 1;
        cell->SetData(list_[i], IsWorn(list_[i], state), state);
        // The handler is attached only here, so a new cell that is still transparent does not
        // react to taps.
        cell->onClicked = Bind(this, &PopupPotsController::OnEquipClicked);
    }
}

// Makes an entry from the family's current id and looks it up like a grid item, so panel and cell
// show the same picture and bonuses for one item.
void PopupPotsController::RefreshPanel(PopupPotsEquipedItemContainerController& panel) {
    DataManager& state = State();
    FashionEntry worn{panel.type, 0};
    switch (panel.type) {
        case FashionTabType::Pot: worn.id = FamilyOf(state.fashionPotDatas).currentFashionPot; break;
        case FashionTabType::Hat: worn.id = FamilyOf(state.fashionHatDatas).currentFashionHat; break;
        case FashionTabType::Skin: worn.id = FamilyOf(state.fashionSkinDatas).currentFashionSkin; break;
        default: worn.id = FamilyOf(state.fashionTailDatas).currentFashionTail; break;
    }
    const FashionItemData* item = FindFashionItem(worn, state);
    // Nothing worn: the panel keeps its frame with the D background, and whatever the former item
    // left behind is cleared.
    if (!item) {
        if (panel.imgRarity) panel.imgRarity->SetSprite(FashionRankBackground(RandomOakRarity::D));
        if (panel.imgItem) {
            panel.imgItem->sprite = {};
            // Made transparent as well as emptied, so that no blank rectangle is drawn. The white
            // colour set further down undoes this once an item is worn again.
            panel.imgItem->color = Color::Clear();
        }
        panel.heartReduceBonus.Hide();
        panel.garbageBonus.Hide();
        if (panel.effectSRank) panel.effectSRank->node().SetActive(false);
        if (panel.rarityBadge) panel.rarityBadge->Hide();
        return;
    }
    // The rank as the family reads it.
    RandomOakRarity rank = RandomOakRarity::D;
    switch (panel.type) {
        case FashionTabType::Pot: {
            const FashionPotInfo* kind = static_cast<const FashionPotData*>(item)->info(Content().fashionPotInfos);
            // A pot whose kind the content lacks counts as rank D.
            rank = kind ? kind->rarity : RandomOakRarity::D;
            break;
        }
        case FashionTabType::Hat: rank = static_cast<const FashionHatData*>(item)->rarity; break;
        case FashionTabType::Skin: rank = static_cast<const FashionSkinData*>(item)->rarity; break;
        default: rank = static_cast<const FashionTailData*>(item)->rarity; break;
    }
    if (panel.imgRarity) panel.imgRarity->SetSprite(FashionRankBackground(rank));
    if (panel.rarityBadge) panel.rarityBadge->Show(rank);
    if (panel.imgItem) {
        panel.imgItem->SetSprite(FashionPicture(worn, state));
        panel.imgItem->color = Color::White();
    }
    if (panel.effectSRank) panel.effectSRank->node().SetActive(rank == RandomOakRarity::S);
    int heart = 0, garbage = 0;
    GarbageType garbageType = GarbageType::Caterpillar;
    // The bonus fields are read through each concrete type, so a generic lambda serves all four in
    // place of four copies of the same three lines.
    auto read = [&](const auto* data) {
        heart = data->heartBonus;
        garbage = data->garbageBonus;
        garbageType = data->garbageBonusType;
    };
    switch (panel.type) {
        case FashionTabType::Pot: read(static_cast<const FashionPotData*>(item)); break;
        case FashionTabType::Hat: read(static_cast<const FashionHatData*>(item)); break;
        case FashionTabType::Skin: read(static_cast<const FashionSkinData*>(item)); break;
        default: read(static_cast<const FashionTailData*>(item)); break;
    }
    panel.heartReduceBonus.Show(HeartIcon(), Format("+{0}", heart));
    if (garbage > 0) panel.garbageBonus.Show(GarbageIcon(garbageType), Format("+{0}", garbage));
    else panel.garbageBonus.Hide();
}

// Dresses the preview from each family's current item, going from item to kind to sprite. A
// missing item or kind gives an empty sprite, so a part never keeps the look of the item worn
// before.
void PopupPotsController::RefreshPreview() {
    DataManager& state = State();
    const GameContent& content = Content();
    const FashionPotData* pot = FamilyOf(state.fashionPotDatas).CurrentFashionPot();
    const FashionPotInfo* potKind = pot ? pot->info(content.fashionPotInfos) : nullptr;
    if (imgEquipedPot) imgEquipedPot->SetSprite(potKind ? potKind->icon : std::string());
    const FashionHatData* hat = FamilyOf(state.fashionHatDatas).CurrentFashionHat();
    const FashionHatInfo* hatKind = hat ? hat->info(content.fashionHatInfos) : nullptr;
    if (imgEquipedHat) {
        // Switching the hat off only hides its picture; the chosen hat stays current and comes
        // back when the switch is turned on.
        imgEquipedHat->node().SetActive(!state.isHatDisabled);
        if (hatKind) {
            imgEquipedHat->SetSprite(hatKind->wearSprite);
            imgEquipedHat->color = Color::White();
        } else {
            imgEquipedHat->sprite = {};
            imgEquipedHat->color = Color::Clear();
        }
    }
    const FashionSkinData* skin = FamilyOf(state.fashionSkinDatas).CurrentFashionSkin();
    const FashionSkinInfo* skinKind = skin ? skin->info(content.fashionSkinInfos) : nullptr;
    if (imgEquipedSkin) imgEquipedSkin->SetSprite(skinKind ? skinKind->happyIcon : std::string());
    for (Ref<Image>* hand : {&imgEquipedHandL, &imgEquipedHandR})
        if (*hand) (*hand)->SetSprite(skinKind ? skinKind->handIcon : std::string());
    // White eyes need a skin kind that asks for them; without a skin kind the face falls back to
    // the black-eyed smile.
    if (face) face->SetSprite(skinKind && skinKind->eyeColor == EyeColor::White ? smileWhiteEye : smileBlackEye);
    const FashionTailData* tail = FamilyOf(state.fashionTailDatas).CurrentFashionTail();
    const FashionTailInfo* tailKind = tail ? tail->info(content.fashionTailInfos) : nullptr;
    if (imgEquipedTail) imgEquipedTail->SetSprite(tailKind ? tailKind->icon : std::string());
    if (hatOff) hatOff->SetActive(state.isHatDisabled);
    if (hatOn) hatOn->SetActive(!state.isHatDisabled);
}

void PopupPotsController::RefreshTotals() {
    DataManager& state = State();
    const auto& pots = FamilyOf(state.fashionPotDatas);
    const auto& hats = FamilyOf(state.fashionHatDatas);
    const auto& skins = FamilyOf(state.fashionSkinDatas);
    const auto& tails = FamilyOf(state.fashionTailDatas);
    // The sums get the four families and nothing about isHatDisabled, so the hat switch is not an
    // input to the totals.
    if (txtHeartBonus) txtHeartBonus->text = Format("+ {0}", OutfitHeartBonus(pots, hats, skins, tails));
    if (txtCaterpieBonus)
        txtCaterpieBonus->text = Format("+ {0}", OutfitGarbageBonus(pots, hats, skins, tails, GarbageType::Caterpillar));
    if (txtLeafBonus) txtLeafBonus->text = Format("+ {0}", OutfitGarbageBonus(pots, hats, skins, tails, GarbageType::Leaf));
}

// ---- the player's taps ----------------------------------------------------------------------------

void PopupPotsController::SetIsNewForTab(FashionTabType tab) {
    DataManager& state = State();
    auto clear = [](auto& items) {
        for (auto& item : items) item.isNew = false;
    };
    switch (tab) {
        case FashionTabType::Pot: clear(FamilyOf(state.fashionPotDatas).items()); break;
        case FashionTabType::Hat: clear(FamilyOf(state.fashionHatDatas).items()); break;
        case FashionTabType::Skin: clear(FamilyOf(state.fashionSkinDatas).items()); break;
        case FashionTabType::Tail: clear(FamilyOf(state.fashionTailDatas).items()); break;
        // The All tab clears nothing, so looking through the mixed list leaves the marks in place
        // for each family's own tab.
        case FashionTabType::All: break;
    }
}

void PopupPotsController::OnTabClicked(FashionTabType tab) {
    // Must run before currentTab changes, as it is the tab being left that counts as seen. Going
    // from Hat to Skin clears the hats' marks, while new skins keep theirs until the player leaves
    // that tab.
    SetIsNewForTab(currentTab);
    currentTab = tab;
    Refresh();
}

void PopupPotsController::OnEquipClicked(PopupPotsCellController& cell) {
    DataManager& state = State();
    // Copied by family and id, so it does not depend on the cell or on an item's place in lists
    // that Refresh sorts again.
    const FashionEntry entry = cell.entry;
    // Takes the family's current id by reference and writes it only once the item has been found.
    // An id that is gone returns false and leaves the worn item as it was.
    auto equip = [&](auto& family, int& current) {
        for (auto& item : family.items())
            if (item.autoGeneratedId == entry.id) {
                item.isNew = false;
                current = item.autoGeneratedId;
                return true;
            }
        return false;
    };
    bool equipped = false;
    switch (entry.type) {
        case FashionTabType::Pot: equipped = equip(FamilyOf(state.fashionPotDatas), state.fashionPotDatas->currentFashionPot); break;
        case FashionTabType::Hat: equipped = equip(FamilyOf(state.fashionHatDatas), state.fashionHatDatas->currentFashionHat); break;
        case FashionTabType::Skin: equipped = equip(FamilyOf(state.fashionSkinDatas), state.fashionSkinDatas->currentFashionSkin); break;
        case FashionTabType::Tail: equipped = equip(FamilyOf(state.fashionTailDatas), state.fashionTailDatas->currentFashionTail); break;
        default: break;
    }
    // Hidden by hand because the cells are refilled only after the fill delay, and the mark would
    // linger until then.
    if (equipped && cell.imgNew) cell.imgNew->node().SetActive(false);
    if (equipped) TellOutfitChanged();
    // Runs even when nothing was equipped, so that a cell whose item is gone drops out of the
    // grid.
    Refresh();
}

void PopupPotsController::OnOnOffHatClicked() {
    State().isHatDisabled = !State().isHatDisabled;
    Refresh();
    TellOutfitChanged();
}

void PopupPotsController::OnSellClicked() {
    // Guards the handler itself as well as the hidden button, since the sell popup needs a single
    // family to show.
    if (currentTab == FashionTabType::All) return;
    // Refresh goes along as the callback, which lets the sell popup have this list, its count and
    // the worn panels redrawn.
    if (auto* sell = PopupPotsSellController::Instance()) sell->Show(currentTab, Bind(this, &PopupPotsController::Refresh));
}

void PopupPotsController::OnNoteClicked() {
    if (auto* note = PopupPotsNoteController::Instance()) note->Open();
}

void PopupPotsController::OnRenameClicked() {
    if (!renameField) return;
    // The field has to be unlocked before it is activated, since it is kept non-interactable
    // between edits.
    renameField->interactable = true;
    renameField->ActivateInputField();
}

void PopupPotsController::OnRenameFieldEndEdit(const std::string& typed) {
    State().catName = CleanCatName(typed);
    // Shows the cleaned name that was stored, which may differ from what was typed.
    if (renameField) renameField->SetTextWithoutNotify(State().catName);
    // A further end of edit restarts the wait, so a single lock is pending and not one for each
    // edit.
    StopRoutine(renameSettle_);
    renameSettle_ = Invoke(kRenameSettle, [this] {
        if (renameField) renameField->interactable = false;
    });
}

void PopupPotsController::Close() {
    // Closing a popup that is not shown does nothing, so marks are neither cleared nor announced a
    // second time.
    if (!isShown()) return;
    SetIsNewForTab(currentTab);
    PopupBaseController::Close();
    // Comes after the marks are cleared, so listeners that read the state find the new values.
    TellNewMarksChanged();
}

// Unlike Close, this leaves the current tab's marks alone. Listeners are told all the same,
// because tab changes and equips may have cleared marks while the popup was open.
void PopupPotsController::OnCloseWithoutGoBackClicked() {
    HideTemporary();
    TellNewMarksChanged();
}

void PopupPotsController::TellOutfitChanged() { FashionListeners::Of(engine()).outfitChanged.Invoke(); }
void PopupPotsController::TellNewMarksChanged() { HubListeners::Of(engine()).newMarksChanged.Invoke(); }

}  // namespace mossle
