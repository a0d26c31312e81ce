#pragma once
// PopupMiniGame3Controller: the grass field. Grass tufts and sprouts pop up at random free cells of a
// 7 x 9 field at short random intervals and vanish after a while; tapping grass counts, tapping a sprout
// costs five seconds of the clock. Each new item stays a little shorter than the last (never below a
// second). Enough grass before the clock runs out wins.
//
// Rules: a new item takes a cell that is free (its last item tapped or gone); when every cell is taken
// that spawn is skipped. Items come and go by themselves, on the game clock; when the game ends they stay
// where they are until the next start clears the field. Shared rules of the mini-games:
// minigame_popup.h. Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupMiniGame3Controller: the shared ones, field (holding the templates imgSprout
// and imgGrass and the items shown, each a copy named imgGrassCopy or imgSproutCopy), imgFail.

#include <array>
#include <optional>
#include <utility>

#include "minigames/minigame_popup.h"
#include "minigames/minigame_settings.h"

namespace mossle {

class PopupMiniGame3Controller final : public MiniGamePopupController {
public:
    static constexpr int kColumns = 7, kRows = 9;
    static constexpr float kCell = 100;    // units between cells, in the field's own space
    static constexpr float kJitter = 10;   // an item stands up to this far off its cell's centre
    static constexpr float kFieldScale = 1.4f;  // the field drawn larger, so each item is a finger wide
    static constexpr float kSpawnFrom = 0.25f, kSpawnTo = 1.0f;  // seconds between two items

    PopupMiniGame3Controller() : MiniGamePopupController(3, MissionType::PlayMiniGame3) {}

    static PopupMiniGame3Controller* Create(Engine& engine, MiniGame3Settings settings);

    MiniGame3Settings settings;

    Ref<Image> imgSprout, imgGrass, imgFail;
    // The item shown in each cell, none when the cell is free.
    std::array<std::array<Ref<Node>, kRows>, kColumns> seeds;
    float previousTimeShowGrass = 0;  // seconds the latest item stays on the field
    int ruradFaceNumber = 0;

    void OnGrassClicked(Image& img);
    void OnSproutClicked(Image& img);
    // How long the fail mark stays.
    float FailMarkSeconds() const;
    // A free cell drawn uniformly among the free ones; none when the field is full.
    std::optional<std::pair<int, int>> ChooseFreeCell();
    bool IsFree(int column, int row) const;
    // Starts an item in a free cell.
    void StartItem(int column, int row);

protected:
    void Build(UiBuilder& ui) override;
    void OnStartGame() override;

private:
    Routine Spawning();
    Routine ItemLife(Ref<Node> item, float seconds);
    Routine ShowFailMark();
    void ClearField();
    void Remove(Node& item);
    void DrawFaces();

    RoutineHandle failImageRoutine;
};

}  // namespace mossle
