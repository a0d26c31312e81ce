#pragma once
// PopupOddsController: the odds of a draw, as the player reads them before paying. Every draw of the
// game shows its chances here; each feature only hands in its table.
//
//   PopupOddsController::Instance()->ShowOdds(OddsTable{Term("UI/oddsOakTitle"), {section}});
//
// Rules: a table is sections (a heading and its rows); a row is a label, a picture and a weight, its
// weight read against the other rows of its section. Each section's chances are shown as percentages to
// a tenth that add up to exactly 100: the exact shares are rounded down to tenths and the tenths still
// missing go to the rows with the largest remainders, the earlier row first on a tie (OddsTenths); a row
// that can come never reads 0 (it takes a tenth from the largest row). A section without a positive
// weight reads that nothing can be drawn. The weights come from the draw's own rules, so what is shown
// is what is drawn. Opened by kind (PopupKind::Odds) it shows the last table it was given. The close
// button and the back key close it. Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupOddsController: txtTitle, btnClose, rows (row0.. each with imgIcon, txtLabel,
// txtPercent; a heading row has no picture and no percent), txtNothing, txtRounding.

#include <string>
#include <vector>

#include "kit/popup_base.h"

namespace mossle {

class Image;
class Text;

struct OddsRow {
    std::string label;    // shown as given (translated by the feature)
    std::string picture;  // a sprite name; may be empty
    double weight = 0;    // against the section's other rows; any scale
};

struct OddsSection {
    std::string heading;  // may be empty (a table of one section)
    std::vector<OddsRow> rows;
};

struct OddsTable {
    std::string title;
    std::vector<OddsSection> sections;
};

// Each weight's share in tenths of a percent, by largest remainder: they add up to 1000 when any weight
// is positive (all 0 otherwise); a positive weight never gets 0 while a row has more than one tenth.
// Weights of 0 or less get 0.
std::vector<int> OddsTenths(const std::vector<double>& weights);

// The small round button that opens a draw's odds, named "btnOdds": a die with the word "Odds" under it
// (txtOdds), or the die alone where a row has no room below. Placed by the feature beside its price.
Part<Button> BuildOddsButton(UiBuilder& ui, Action<> onClick, bool caption = true);

class PopupOddsController final : public ScenePopup<PopupOddsController> {
public:
    static PopupOddsController* Create(Engine& engine);

    // Opens the popup on this table.
    void ShowOdds(OddsTable table);
    const OddsTable& table() const { return table_; }
    // A share in tenths of a percent as the current language writes it ("12.5%").
    std::string PercentText(int tenths) const;

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    struct RowView {
        Ref<Node> root;
        Ref<Image> imgIcon;
        Ref<Text> txtLabel, txtPercent;
    };
    void Refresh();
    RowView& RowAt(size_t index);
    void Place(RowView& row, size_t index, float height, bool heading);

    OddsTable table_;
    Ref<Text> txtTitle, txtNothing, txtRounding;
    Ref<Node> rows_;
    Ref<Node> card_;
    std::vector<RowView> rowViews_;
};

}  // namespace mossle
