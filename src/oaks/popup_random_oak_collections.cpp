/*
 * Shows the kinds of bees, pots and accessories as scrolling grids of cells, and a single obtained
 * kind enlarged in a detail view. Each collection's Create also makes its detail, which a tapped
 * cell later reaches through Instance(). Build lays out the card with an empty grid; Refresh then
 * makes the cells and paints them from the content's kinds and the collected lists in DataManager.
 * The bee and pot grids keep their cells and know them by position, so cell i stands for kind i of
 * the content. The accessory grid makes its cells again at every refresh and binds each obtained
 * one to its kind id.
 */
#include "oaks/popup_random_oak_collections.h"

#include <algorithm>

#include "bees/bee_state.h"
#include "fashion/fashion_state.h"
#include "kit/rarity_badge.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{980, 1400};
constexpr Vec2 kGridSize{900, 1120};
constexpr Vec2 kCellSize{200, 200};
constexpr Vec2 kDetailSize{760, 760};
constexpr Color kCellColor{0.98f, 0.9f, 0.74f, 1};

const GameContent& Content() { return RunningGame::Content(); }

// A linear search, done for the cells at every refresh and again when a bee or pot cell is tapped;
// the ids need no order.
bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// A scrolling grid of cells inside the card; answers the node the cells go under.
Node& BuildGrid(UiBuilder& card, float top) {
    // Two nodes are needed: the view keeps a fixed size and clips, while the content inside it
    // grows with the cells and is what scrolls.
    auto view = card.Group("cellView", kGridSize).Anchor({0.5f, 1}).At({0, top});
    Node& viewport = view.node();
    viewport.AddComponent<RectMask2D>();
    Node& content = viewport.CreateUiChild("cellContainer", {0, 0});
    // The content spans the view's width and hangs from its top edge; with the pivot at the top
    // too, added rows make it grow downwards and the first row stays in place.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = kCellSize;
    grid.spacing = {20, 20};
    grid.constraint = GridConstraint::FixedColumnCount;
    // Four cells of 200 and three gaps of 20 take 860 of the view's 900, which leaves 40 for the
    // padding at the sides.
    grid.constraintCount = 4;
    grid.padding = {10, 10, 10, 20};
    grid.childAlignment = TextAnchor::UpperCenter;
    // Gives the content the height its rows ask for; without it the height would stay at 0 and the
    // scroll view would have no range to scroll.
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    auto& scroll = viewport.AddComponent<ScrollView>();
    scroll.content = &content;
    scroll.horizontal = false;
    return content;
}

// One cell: a button holding the named pictures, all hidden until filled.
Button& MakeCell(Node& container, size_t index, Action<> onClick, std::initializer_list<const char*> pictures) {
    UiBuilder in(container);
    auto cell = in.Button("cell" + std::to_string(index), std::move(onClick), "", kCellSize, ButtonLook(kCellColor));
    UiBuilder inCell = in.In(cell);
    for (const char* name : pictures) {
        auto picture = inCell.Image(name, "", {150, 150});
        // The pictures lie over the button, so they must not catch the tap meant for it.
        picture->raycastTarget = false;
        picture->preserveAspect = true;
        // A refresh switches on just the pictures that apply, so a cell may hold names that its
        // kind never uses.
        picture.node().SetActive(false);
    }
    return *cell;
}

// Finds a picture by the name given to MakeCell; null when the cell has no such node, which
// callers must check.
Image* PictureOf(Button& cell, const char* name) {
    Node* node = cell.node().FindDescendant(name);
    return node ? node->GetComponent<Image>() : nullptr;
}

// Switches the picture on and sets its sprite and grey state, but hides nothing: a caller that
// swaps pictures in a kept cell has to hide the other one itself. An unknown name is ignored.
void ShowPicture(Button& cell, const char* name, const std::string& sprite, bool greyed) {
    if (Image* picture = PictureOf(cell, name)) {
        picture->node().SetActive(true);
        picture->SetSprite(sprite);
        picture->grey = greyed;
    }
}

}  // namespace

// ---- details --------------------------------------------------------------------------------------

PopupRandomOakBeeCollectionDetailController* PopupRandomOakBeeCollectionDetailController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupRandomOakBeeCollectionDetailController");
}

void PopupRandomOakBeeCollectionDetailController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kDetailSize, "txtName", &txtName);
    BuildCloseButton(card);
    // The two pictures are 300 wide with centres 180 apart, so they share a strip 120 wide.
    imgIcon2 = card.Image("imgIcon2", "", {300, 300}).At({-90, -20});
    imgIcon = card.Image("imgIcon", "", {300, 300}).At({90, 20});
}

void PopupRandomOakBeeCollectionDetailController::Show(int beeKind) {
    beeInfo = beeKind;
    const BeeInfo* kind = Content().beeInfos.Find(beeKind);
    // An id the content does not know leaves the popup as it was, though beeInfo already holds
    // that id.
    if (!kind) return;
    Open();
    if (txtName) txtName->text = Term("Bee/" + kind->beeName);
    if (imgIcon) imgIcon->SetSprite(kind->icon1);
    if (imgIcon2) imgIcon2->SetSprite(kind->icon2);
}

PopupRandomOakPotCollectionDetailController* PopupRandomOakPotCollectionDetailController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupRandomOakPotCollectionDetailController");
}

void PopupRandomOakPotCollectionDetailController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kDetailSize, "txtName", &txtName);
    BuildCloseButton(card);
    imgPot = card.Image("imgPot", "", {380, 380});
}

void PopupRandomOakPotCollectionDetailController::Show(int potKind) {
    fashionPotInfo = potKind;
    const FashionPotInfo* kind = nullptr;
    // The loop does not stop at a match, so with a repeated id the last entry would be the one
    // shown.
    for (const FashionPotInfo& pot : Content().fashionPotInfos)
        if (pot.id == potKind) kind = &pot;
    if (!kind) return;
    Open();
    if (txtName) txtName->text = Term("Fashion/" + kind->fashionPotName);
    if (imgPot) imgPot->SetSprite(kind->icon);
}

PopupRandomOakAccessoryCollectionDetailController* PopupRandomOakAccessoryCollectionDetailController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupRandomOakAccessoryCollectionDetailController");
}

void PopupRandomOakAccessoryCollectionDetailController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kDetailSize, "txtName", &txtName);
    BuildCloseButton(card);
    imgHat = card.Image("imgHat", "", {380, 380});
    imgSkin = card.Image("imgSkin", "", {380, 380});
    imgTail = card.Image("imgTail", "", {380, 380});
}

// Looks the kind up by family and id together, because ids are matched within one family's list.
// The name doubles as the sign of a match: while it is empty nothing opens, and that includes a
// kind whose own name is empty.
void PopupRandomOakAccessoryCollectionDetailController::Show(FashionTabType type, int kindId) {
    currentType = type;
    kind = kindId;
    std::string name, picture;
    const GameContent& content = Content();
    for (const auto& hat : content.fashionHatInfos)
        if (type == FashionTabType::Hat && hat.id == kindId) name = hat.fashionHatName, picture = hat.icon;
    for (const auto& skin : content.fashionSkinInfos)
        if (type == FashionTabType::Skin && skin.id == kindId) name = skin.fashionSkinName, picture = skin.happyIcon;
    for (const auto& tail : content.fashionTailInfos)
        if (type == FashionTabType::Tail && tail.id == kindId) name = tail.fashionTailName, picture = tail.icon;
    if (name.empty()) return;
    Open();
    if (txtName) txtName->text = Term("Fashion/" + name);
    // Pairs each picture with the family it serves, so that one loop can switch on the right one
    // and switch off what an earlier showing of another family left visible.
    const struct { Ref<Image>& image; FashionTabType shows; } pictures[] = {
        {imgHat, FashionTabType::Hat}, {imgSkin, FashionTabType::Skin}, {imgTail, FashionTabType::Tail}};
    for (auto& p : pictures) {
        if (!p.image) continue;
        p.image->node().SetActive(p.shows == type);
        if (p.shows == type) p.image->SetSprite(picture);
    }
}

// ---- the bee collection ---------------------------------------------------------------------------

PopupRandomOakBeeCollectionController* PopupRandomOakBeeCollectionController::Create(Engine& engine) {
    // The detail is made along with its collection because OnCellClicked only looks it up through
    // Instance() and does nothing when there is none.
    PopupRandomOakBeeCollectionDetailController::Create(engine);
    return MakeHidden(engine, "PopupRandomOakBeeCollectionController");
}

void PopupRandomOakBeeCollectionController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &title);
    if (title) title->text = Term("UI/beeCollection");
    BuildCloseButton(card);
    cellContainer = &BuildGrid(card, -120);
}

// Adds the cells still lacking, then repaints every cell from the current collected list, so bees
// gained since the last showing appear.
void PopupRandomOakBeeCollectionController::Refresh() {
    const auto& kinds = Content().beeInfos.beeInfos;
    const auto& collected = DataManager::Instance().beeDatas.beeCollected;
    // Makes cells only for kinds beyond those already served: with 12 kinds the first run makes 12
    // and the next none. The container test also ends the loop when there is no grid, where the
    // count could never rise.
    while (cellControllers.size() < kinds.size() && cellContainer) {
        const size_t i = cellControllers.size();
        // The handler keeps the index by value and is bound for every cell, obtained or not,
        // because the cell outlives this refresh and its bee may be obtained later.
        Button& cell = MakeCell(*cellContainer, i, Bind(this, [this, i] { OnCellClicked(i); }), {"imgBee", "notUnlocked"});
        cellControllers.push_back(&cell);
    }
    for (size_t i = 0; i < cellControllers.size(); ++i) {
        Button* cell = cellControllers[i].get();
        if (!cell) continue;
        // Cells left over when the content has fewer kinds than before are hidden, and skipped so
        // that kinds is not read past its end.
        cell->node().SetActive(i < kinds.size());
        if (i >= kinds.size()) continue;
        const bool obtained = Has(collected, kinds[i].id);
        // Exactly one of the two pictures is visible. The bee has to be hidden here because
        // ShowPicture can only show.
        if (Image* bee = PictureOf(*cell, "imgBee")) bee->node().SetActive(obtained);
        if (obtained) ShowPicture(*cell, "imgBee", kinds[i].icon2, false);
        if (Image* unknown = PictureOf(*cell, "notUnlocked")) {
            unknown->node().SetActive(!obtained);
            unknown->SetSprite("emoji:❓");
        }
    }
    // Cells were added or switched on and off above, so their places and the content's height are
    // worked out again.
    if (cellContainer) LayoutRebuilder::ForceRebuild(*cellContainer);
}

void PopupRandomOakBeeCollectionController::OnCellClicked(size_t index) {
    const auto& kinds = Content().beeInfos.beeInfos;
    // Whether the bee is obtained is checked at the tap, since the handler is the same for every
    // cell.
    if (index >= kinds.size() || !Has(DataManager::Instance().beeDatas.beeCollected, kinds[index].id)) return;
    if (auto* detail = PopupRandomOakBeeCollectionDetailController::Instance()) detail->Show(kinds[index].id);
}

// ---- the pot collection ---------------------------------------------------------------------------

PopupRandomOakPotCollectionController* PopupRandomOakPotCollectionController::Create(Engine& engine) {
    PopupRandomOakPotCollectionDetailController::Create(engine);
    return MakeHidden(engine, "PopupRandomOakPotCollectionController");
}

void PopupRandomOakPotCollectionController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &title);
    if (title) title->text = Term("UI/potCollection");
    BuildCloseButton(card);
    cellContainer = &BuildGrid(card, -120);
}

// Answers a reference to the saved list, or to a shared empty one while there is no pot state, so
// callers can search it without a null check.
static const std::vector<int>& CollectedPots() {
    static const std::vector<int> none;
    auto& pots = DataManager::Instance().fashionPotDatas;
    return pots ? pots->collectedFashionPots : none;
}

// Works like the bee grid, with cells kept and matched by index, but a pot not yet obtained stays
// visible in grey instead of giving way to a question mark.
void PopupRandomOakPotCollectionController::Refresh() {
    const auto& kinds = Content().fashionPotInfos;
    while (cellControllers.size() < kinds.size() && cellContainer) {
        const size_t i = cellControllers.size();
        Button& cell = MakeCell(*cellContainer, i, Bind(this, [this, i] { OnCellClicked(i); }), {"imgPot", "imgRarity"});
        // MakeCell gives every picture the same 150 square; the rank's is cut to 64 and pinned to
        // the cell's top left corner so that it leaves the pot in view.
        if (Image* rank = PictureOf(cell, "imgRarity")) {
            rank->node().SetSizeDelta({64, 64});
            rank->node().SetAnchors({0, 1}, {0, 1});
            rank->node().SetPivot({0, 1});
            rank->node().SetAnchoredPosition({6, -6});
        }
        UiBuilder inCell(cell.node());
        auto& badge = RarityBadge::Build(inCell, "rarityBadge", 50);
        badge.node().SetAnchors({0, 1}, {0, 1});
        // Puts the badge right of the rank picture: 6 of margin, 64 of picture, 4 of gap and 25,
        // half the badge's 50, give x = 99; y = -38 is the picture's middle, 6 down plus half of
        // 64.
        badge.node().SetAnchoredPosition({6 + 64 + 4 + 25, -6 - 32});
        cellControllers.push_back(&cell);
    }
    for (size_t i = 0; i < cellControllers.size(); ++i) {
        Button* cell = cellControllers[i].get();
        if (!cell) continue;
        cell->node().SetActive(i < kinds.size());
        if (i >= kinds.size()) continue;
        const bool obtained = Has(CollectedPots(), kinds[i].id);
        ShowPicture(*cell, "imgPot", kinds[i].icon, !obtained);
        ShowPicture(*cell, "imgRarity", kinds[i].rarityIcon, !obtained);
        // The badge is filled for pots not obtained as well, so their rarity can be read before
        // they are won.
        if (Node* badge = cell->node().FindDescendant("rarityBadge"))
            if (auto* rarity = badge->GetComponent<RarityBadge>()) rarity->Show(kinds[i].rarity);
    }
    if (cellContainer) LayoutRebuilder::ForceRebuild(*cellContainer);
}

void PopupRandomOakPotCollectionController::OnCellClicked(size_t index) {
    const auto& kinds = Content().fashionPotInfos;
    // The cells of missing pots take taps too, so they are turned away here.
    if (index >= kinds.size() || !Has(CollectedPots(), kinds[index].id)) return;
    if (auto* detail = PopupRandomOakPotCollectionDetailController::Instance()) detail->Show(kinds[index].id);
}

// ---- the accessory collection ---------------------------------------------------------------------

PopupRandomOakAccessoryCollectionController* PopupRandomOakAccessoryCollectionController::Create(Engine& engine) {
    PopupRandomOakAccessoryCollectionDetailController::Create(engine);
    return MakeHidden(engine, "PopupRandomOakAccessoryCollectionController");
}

void PopupRandomOakAccessoryCollectionController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &title);
    if (title) title->text = Term("UI/accessoryCollection");
    BuildCloseButton(card);
    // The order hat, skin, tail must match the types array in Refresh, which pairs tabs with
    // families by index.
    const struct { FashionTabType type; const char* name; const char* icon; float x; } tabButtons[] = {
        {FashionTabType::Hat, "tabHat", "emoji:🎩", -220},
        {FashionTabType::Skin, "tabSkin", "emoji:🐈", 0},
        {FashionTabType::Tail, "tabTail", "emoji:➰", 220}};
    for (auto& t : tabButtons) {
        // A copy for the handler, which is called long after tabButtons is gone.
        const FashionTabType type = t.type;
        auto tab = card.Button(t.name, Bind(this, [this, type] { OnTabClicked(type); }), "", {180, 130},
                               ButtonLook(kCellColor, t.icon))
                       .Anchor({0.5f, 1})
                       .At({t.x, -110});
        // The ring marks the current tab: Refresh finds it by this name and shows it on one tab
        // only. It covers the button, so it must let taps through.
        auto on = card.In(tab).Image("imgOn", "shape:ring,d=200,t=12,c=#FFD633", {0, 0});
        on.Stretch(-8, -8, -8, -8);
        on->raycastTarget = false;
        tabs.push_back(tab);
    }
    // The grid starts 150 lower than in the other collections to make room for the tabs, and its
    // view, the parent of the content node, gives up the same 150 in height: 1120 becomes 970.
    cellContainer = &BuildGrid(card, -270);
    if (Node* view = cellContainer->parent()) view->SetSizeDelta({kGridSize.x, kGridSize.y - 150});
}

void PopupRandomOakAccessoryCollectionController::OnTabClicked(FashionTabType tab) {
    // Set before Refresh, which reads it to choose the ring and the family.
    currentTab = tab;
    Refresh();
}

void PopupRandomOakAccessoryCollectionController::Refresh() {
    const FashionTabType types[] = {FashionTabType::Hat, FashionTabType::Skin, FashionTabType::Tail};
    for (size_t i = 0; i < tabs.size() && i < 3; ++i)
        if (tabs[i])
            if (Node* on = tabs[i]->node().FindDescendant("imgOn")) on->SetActive(types[i] == currentTab);
    // The cells of the tab before are destroyed; the tab's own are made anew.
    for (auto& cell : cellControllers)
        if (cell) Node::Destroy(&cell->node());
    // Drops the references to the destroyed cells, so that the list holds only the cells made
    // below and their names count from cell0 again.
    cellControllers.clear();
    if (!cellContainer) return;
    DataManager& state = DataManager::Instance();
    const GameContent& content = Content();
    // Brings the three families, whose records and state differ, to one form, so the cells are
    // made by a single loop.
    struct Entry { int id; std::string picture; bool obtained; };
    std::vector<Entry> entries;
    const char* picture = "imgHat";
    if (currentTab == FashionTabType::Hat) {
        // A family whose state is null counts as having nothing collected: its kinds are still
        // listed, all in grey.
        for (auto& kind : content.fashionHatInfos)
            entries.push_back({kind.id, kind.icon, state.fashionHatDatas && Has(state.fashionHatDatas->collectedFashionHats, kind.id)});
    } else if (currentTab == FashionTabType::Skin) {
        picture = "imgSkin";
        for (auto& kind : content.fashionSkinInfos)
            entries.push_back({kind.id, kind.happyIcon, state.fashionSkinDatas && Has(state.fashionSkinDatas->collectedFashionSkins, kind.id)});
    } else {
        picture = "imgTail";
        for (auto& kind : content.fashionTailInfos)
            entries.push_back({kind.id, kind.icon, state.fashionTailDatas && Has(state.fashionTailDatas->collectedFashionTails, kind.id)});
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry entry = entries[i];
        Action<> onClick;
        // A kind not obtained gets an empty action, so its tap does nothing. Deciding this here
        // works because the cells are made anew at every refresh; the kept cells of the other
        // grids have to check at the tap.
        if (entry.obtained) onClick = Bind(this, [this, id = entry.id] { OnCellClicked(id); });
        // Every cell carries all three pictures, hidden; only the one named for the current tab is
        // then shown.
        Button& cell = MakeCell(*cellContainer, i, std::move(onClick), {"imgHat", "imgSkin", "imgTail"});
        ShowPicture(cell, picture, entry.picture, !entry.obtained);
        cellControllers.push_back(&cell);
    }
    LayoutRebuilder::ForceRebuild(*cellContainer);
}

void PopupRandomOakAccessoryCollectionController::OnCellClicked(int kindId) {
    // The id and the tab agree because OnTabClicked changes the tab and remakes the cells in one
    // go.
    if (auto* detail = PopupRandomOakAccessoryCollectionDetailController::Instance()) detail->Show(currentTab, kindId);
}

}  // namespace mossle
