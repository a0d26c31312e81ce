/*
 * Scatters tappable items over a grid: Spawning picks a free cell at random intervals, StartItem
 * puts a grass or a sprout there, and ItemLife removes it when its time is up. Tapping a grass
 * counts as a right answer; tapping a sprout costs time. The seeds grid is the state they share:
 * StartItem fills a cell, while Remove and ClearField empty it. Items last a shorter time as the
 * game goes on, because StartItem cuts previousTimeShowGrass for each one it makes.
 */
#include "minigames/popup_minigame3.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/running_game.h"

namespace mossle {

namespace {
constexpr Color kSoil{0.62f, 0.8f, 0.5f, 1};
constexpr Vec2 kItemSize{100, 100};
constexpr const char* kGrassCopy = "imgGrassCopy";
constexpr const char* kSproutCopy = "imgSproutCopy";
constexpr const char* kSprout = "emoji:🌱";
}  // namespace

PopupMiniGame3Controller* PopupMiniGame3Controller::Create(Engine& engine, MiniGame3Settings settings) {
    Node& node = CreateScenePopupNode(engine, "PopupMiniGame3Controller");
    auto& popup = node.AddComponent<PopupMiniGame3Controller>();
    popup.settings = std::move(settings);
    popup.SetRules(popup.settings.timeToPlay, popup.settings.requireToPass, popup.settings.iconRuradFaceWhenLose);
    node.SetActive(false);
    return &popup;
}

void PopupMiniGame3Controller::Build(UiBuilder& ui) {
    UiBuilder card = BuildFrame(ui, "UI/miniGame3Title");
    face1->SetActive(false);
    face2->SetActive(true);

    // The field: a lawn of 7 x 9 cells, drawn larger than its own units so that every item is a finger wide.
    const Vec2 lawn{kColumns * kCell + 40, kRows * kCell + 40};
    auto field = card.Panel("field", kSoil, lawn, 50, false).At({0, -130});
    field->raycastTarget = false;
    field.node().SetLocalScale({kFieldScale, kFieldScale, 1});
    UiBuilder onField = card.In(field);
    // The two hidden images serve as templates: StartItem takes its sprites from them and uses the
    // sprout's position as the centre of the grid.
    auto sprout = onField.Image("imgSprout", kSprout, kItemSize);
    sprout.node().SetActive(false);
    imgSprout = sprout;
    auto grass = onField.Image("imgGrass", settings.lstGrass.empty() ? "emoji:🌿" : settings.lstGrass.front(), kItemSize);
    grass.node().SetActive(false);
    imgGrass = grass;

    auto fail = card.Image("imgFail", "emoji:❌", {170, 170}).At({0, 520});
    fail->raycastTarget = false;
    fail.node().SetActive(false);
    imgFail = fail;
    auto hint = card.Text("txtHint", Term("UI/miniGame3Hint"), 44).Size({900, 100}).At({0, -835});
    hint->ShrinkToFit(26, 44);
}

// Works from timeFishBar itself, not from the shrinking previousTimeShowGrass, so the mark lasts
// equally long throughout a game. With 4 seconds and 10 percent: 4 * 0.5 * 0.9 = 1.8.
float PopupMiniGame3Controller::FailMarkSeconds() const {
    const float shrink = 1.0f - static_cast<float>(settings.percentTimeDecreasePerRound) / 100.0f;
    return std::max(static_cast<float>(settings.timeFishBar) * 0.5f * shrink, 1.0f);
}

void PopupMiniGame3Controller::OnStartGame() {
    previousTimeShowGrass = static_cast<float>(settings.timeFishBar);
    ClearField();
    if (imgFail) imgFail->node().SetActive(false);
    ruradFaceNumber = 0;
    DrawFaces();
    StartRoutine(Spawning(), "Spawning");
}

// An odd count shows face1 and an even one face2. The count starts at 0 and goes up by one per
// grass tapped, so the faces alternate.
void PopupMiniGame3Controller::DrawFaces() {
    if (face1) face1->SetActive(ruradFaceNumber % 2 != 0);
    if (face2) face2->SetActive(ruradFaceNumber % 2 == 0);
}

void PopupMiniGame3Controller::ClearField() {
    for (auto& column : seeds)
        for (Ref<Node>& cell : column) {
            if (cell) Node::Destroy(cell.get());
            cell = {};
        }
}

// A node already marked for destruction counts as gone, so its cell can be used again without
// waiting for the reference to clear.
bool PopupMiniGame3Controller::IsFree(int column, int row) const {
    const Ref<Node>& cell = seeds[column][row];
    return !cell || cell->IsDestroying();
}

// Lists the free cells first and draws among them, so a single draw is enough however full the
// field is.
std::optional<std::pair<int, int>> PopupMiniGame3Controller::ChooseFreeCell() {
    std::vector<std::pair<int, int>> free;
    for (int a = 0; a < kColumns; ++a)
        for (int b = 0; b < kRows; ++b)
            if (IsFree(a, b)) free.emplace_back(a, b);
    if (free.empty()) return std::nullopt;
    return free[RunningGame::Draws().Range(0, static_cast<int>(free.size()))];
}

// The first item comes without a wait, and the loop ends by itself once the clock has run out.
Routine PopupMiniGame3Controller::Spawning() {
    Random& random = RunningGame::Draws();
    while (timeLeft > 0) {
        // A full field skips this item: there is nowhere to put it.
        if (auto cell = ChooseFreeCell()) StartItem(cell->first, cell->second);
        co_await WaitSeconds(random.Range(kSpawnFrom, kSpawnTo));
    }
}

void PopupMiniGame3Controller::StartItem(int a, int b) {
    if (!imgGrass || !imgSprout || !IsFree(a, b)) return;
    Random& random = RunningGame::Draws();
    // The grass picture is drawn before the kind is decided, so with a filled list a random draw
    // is used up even when a sprout follows.
    if (!settings.lstGrass.empty())
        imgGrass->SetSprite(settings.lstGrass[random.Range(0, static_cast<int>(settings.lstGrass.size()))]);
    const bool isGrass = random.Range(0, 2) == 0;
    Image& from = isGrass ? *imgGrass : *imgSprout;
    Node* field = imgSprout->node().parent();
    if (!field) return;
    auto item = UiBuilder(*field).Image(isGrass ? kGrassCopy : kSproutCopy, kSprout, kItemSize);
    // Replaces the sprout picture given at creation with the template's, which is what makes a
    // grass look like one.
    item->sprite = from.sprite;
    auto& tap = item.node().AddComponent<Button>();
    tap.targetGraphic = item.get();
    Image* picture = item.get();
    if (isGrass) tap.onClick.AddListener(Bind(this, [this, picture] { OnGrassClicked(*picture); }));
    else tap.onClick.AddListener(Bind(this, [this, picture] { OnSproutClicked(*picture); }));
    const Vec2 at = imgSprout->node().anchoredPosition();
    // Column 3 and row 4 are the middle of the 7 by 9 grid, so the offsets run from -3 to 3 cells
    // across and -4 to 4 along the rows. Cell (0, 8) lies at (-3, 4) cells from the centre, before
    // the jitter.
    const float dx = static_cast<float>(a - 3) * kCell + random.Range(-kJitter, kJitter);
    const float dy = static_cast<float>(b - 4) * kCell + random.Range(-kJitter, kJitter);
    item.At({at.x + dx, at.y + dy});
    seeds[a][b] = &item.node();

    // The time is cut before it is used, so the first item already gets less than the setting:
    // with 4 seconds and 10 percent, items last 3.6, then 3.24 seconds, down to a floor of 1.
    const float shrink = 1.0f - static_cast<float>(settings.percentTimeDecreasePerRound) / 100.0f;
    previousTimeShowGrass = std::max(previousTimeShowGrass * shrink, 1.0f);
    StartRoutine(ItemLife(&item.node(), previousTimeShowGrass), "ItemLife");
}

Routine PopupMiniGame3Controller::ItemLife(Ref<Node> item, float seconds) {
    co_await WaitSeconds(seconds);
    // A tap may have removed the item during the wait, so the reference is tested first.
    if (item) Remove(*item);
}

// Empties the cell along with destroying the node, so Spawning can fill it again right away.
void PopupMiniGame3Controller::Remove(Node& item) {
    for (auto& column : seeds)
        for (Ref<Node>& cell : column)
            if (cell.get() == &item) cell = {};
    Node::Destroy(&item);
}

void PopupMiniGame3Controller::OnGrassClicked(Image& img) {
    // An item already being destroyed is ignored, so a second tap on it doesn't count again.
    if (!isPlaying() || img.node().IsDestroying()) return;
    engine().log().Info("On Grass Clicked: " + img.node().name());
    if (imgFail) imgFail->node().SetActive(false);
    PlayTapOnEgg();
    CountRightAnswer();  // the last grass needed ends the game won here
    Remove(img.node());
    ++ruradFaceNumber;
    DrawFaces();
    ChangeFace();
}

void PopupMiniGame3Controller::OnSproutClicked(Image& img) {
    if (!isPlaying() || img.node().IsDestroying()) return;
    PlayPopupClose();
    LoseTime();
    // The earlier routine is stopped first, or its remaining steps would act on the new mark. The
    // mark is then hidden and ShowFailMark waits a frame before showing it, so two misses in quick
    // succession show as two marks.
    StopRoutine(failImageRoutine);
    if (imgFail) imgFail->node().SetActive(false);
    failImageRoutine = StartRoutine(ShowFailMark(), "ShowFailMark");
    engine().log().Info("On Sprout Clicked: " + img.node().name());
    Remove(img.node());
}

Routine PopupMiniGame3Controller::ShowFailMark() {
    co_await NextFrame();
    if (imgFail) imgFail->node().SetActive(true);
    co_await WaitSeconds(FailMarkSeconds());
    if (imgFail) imgFail->node().SetActive(false);
}

}  // namespace mossle
