#pragma once
// The cell of an owned bee in the hive and its sub-popups: its picture, rank, summon delay, bonus
// pictures and new mark; the slot, sell and merge-result cells add their own parts.
//
// Rules: a cell shows a copy of the bee it was given (SetData) and remembers the bee's place in the
// owned list (`index`), so a choice names one bee record even when bees share an id (bees given by
// kind all have id 0). Bonus pictures: as many as the bee has bonus types, up to the pictures the cell
// holds. A tap calls onClicked with the cell. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "bees/bee_state.h"
#include "platform/behaviour.h"
#include "platform/callback.h"

namespace mossle {

class Button;
class Image;
class Node;
class RarityBadge;
class Text;

class PopupBeeHiveCellController : public Behaviour {
public:
    static constexpr int kBonusPictures = 4;
    static constexpr float kSize = 200;

    Action<PopupBeeHiveCellController&> onClicked;
    Ref<Image> imgBee, imgRarity, imgNew;
    Ref<RarityBadge> rarityBadge;  // beside imgRarity: the rank by letter and shape too
    Ref<Text> txtTimeDelay;
    std::vector<Ref<Image>> imgBeeRewards;
    std::optional<BeeData> beeData;
    int index = -1;  // the bee's place in the owned list

    // A cell of the list under `container`, named "cell<index>"; `name` overrides the name.
    static PopupBeeHiveCellController& Create(Node& container, const std::string& name);
    virtual void SetData(const BeeData& bee);
    // The bee part hidden: an empty slot or merge choice.
    virtual void SetEmpty();
    void OnClicked();

protected:
    void BuildParts(Node& cell);
    Ref<Node> objBeeInfo;  // the part that shows a bee
};

// A sell-list cell: the selection mark.
class PopupBeeHiveSellCellController final : public PopupBeeHiveCellController {
public:
    Ref<Image> selected;
    static PopupBeeHiveSellCellController& Create(Node& container, const std::string& name);
    void SetSelected(bool isSelected);
};

// The merge result: the bee made, or a question mark.
class PopupBeeHiveMergeNewBeeController final : public PopupBeeHiveCellController {
public:
    Ref<Image> questionMark;
    static PopupBeeHiveMergeNewBeeController& Create(Node& container, const std::string& name);
    void SetData(const BeeData& bee) override;
    void SetEmpty() override;
};

}  // namespace mossle
