/*
 * Turns weights into percentages in tenths and draws them as a card of headings and rows. ShowOdds
 * stores the table and opens the popup; OnOpened then runs Refresh, which flattens the sections
 * into lines, takes each section's shares from OddsTenths, fits row height and card height to the
 * number of lines, and fills one row view per line. Build has to come first, because Refresh does
 * nothing until rows_ is set. Row views are kept between tables, so Place resets their look and
 * Refresh hides the surplus.
 */
#include "kit/popup_odds.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mossle {

namespace {
constexpr int kWhole = 1000;  // tenths of a percent in 100 %
constexpr Vec2 kCardSize{960, 1640};  // the tallest card: as many rows as kRowsSize holds
constexpr Vec2 kRowsSize{860, 1220};
// Below the rows, the rounding note and the card's margins: a card of few rows is as short as they let
// it be, never shorter than the "nothing to draw" message needs.
constexpr float kBelowRows = 230;
constexpr float kShortestCard = 700;
constexpr float kRowsTop = -150;
// 1220 / 104 is 11.7, so up to 11 lines keep this height and a twelfth makes them all shrink.
constexpr float kLargestRow = 104;
constexpr float kIconX = 56;
constexpr float kLabelX = 118;
constexpr float kPercentWidth = 200;
constexpr Color kHeading{0.55f, 0.38f, 0.3f, 1};
constexpr Color kStripe{0.96f, 0.9f, 0.8f, 1};
}  // namespace

std::vector<int> OddsTenths(const std::vector<double>& weights) {
    std::vector<int> tenths(weights.size(), 0);
    double total = 0;
    // A negative weight counts as 0, so it cannot lower the total the other rows are measured
    // against.
    for (double w : weights) total += std::max(w, 0.0);
    // Leaves before the division below when no weight is positive.
    if (total <= 0) return tenths;
    std::vector<double> remainders(weights.size(), 0);
    int given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Weights 1, 1, 1 are 333.3 tenths each: every row is floored to 333, given is 999, and
        // one tenth is still to be handed out.
        const double exact = std::max(weights[i], 0.0) / total * kWhole;
        tenths[i] = static_cast<int>(std::floor(exact));
        remainders[i] = exact - tenths[i];
        given += tenths[i];
    }
    std::vector<size_t> order(weights.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so rows with equal remainders keep their table order; with 1, 1, 1 the first row
    // gets the extra tenth and the result is 334, 333, 333.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return remainders[a] > remainders[b]; });
    // Each floor loses less than one tenth, so fewer tenths are missing than there are rows and
    // one pass is enough.
    for (size_t k = 0; given < kWhole && k < order.size(); ++k, ++given) ++tenths[order[k]];
    // A row that can come never reads 0: it takes a tenth from the largest row.
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0 || tenths[i] > 0) continue;
        auto largest = std::max_element(tenths.begin(), tenths.end());
        // With more than 1000 positive rows there are not enough tenths to go round, so the rest
        // stay at 0.
        if (*largest <= 1) break;
        // Moving a tenth keeps the sum at 1000. Weights 9999 and 1 first come to 1000 and 0, then
        // end as 999 and 1.
        --*largest;
        tenths[i] = 1;
    }
    return tenths;
}

Part<Button> BuildOddsButton(UiBuilder& ui, Action<> onClick, bool caption) {
    const float size = caption ? 110 : 90;
    auto button = ui.Button("btnOdds", std::move(onClick), "", {size, size}, ButtonLook(kStripe, "emoji:🎲"));
    if (!caption) return button;
    auto label = ui.In(button).Text("txtOdds", ui.Term("UI/odds"), 32, kHeading).Size({170, 46}).At({0, -80});
    label->fontStyle = FontStyle::Bold;
    // The word does not take part in hit testing; only the button itself is pressed.
    label->raycastTarget = false;
    label->ShrinkToFit(18);
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    return button;
}

PopupOddsController* PopupOddsController::Create(Engine& engine) { return MakeHidden(engine, "PopupOddsController"); }

void PopupOddsController::ShowOdds(OddsTable table) {
    // Stored before Open, because OnOpened fills the rows from table_.
    table_ = std::move(table);
    Open();
}

std::string PopupOddsController::PercentText(int tenths) const {
    // The whole percent and its tenth go in as separate integers, so the term decides the
    // separator: 125 gives 12 and 5, 1000 gives 100 and 0.
    return Format(Term("UI/oddsPercent"), tenths / 10, tenths % 10);
}

void PopupOddsController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    card_ = &card.parent();
    BuildCloseButton(card);
    rows_ = card.Group("rows", kRowsSize).Anchor({0.5f, 1}).At({0, kRowsTop});
    auto nothing = card.Text("txtNothing", "", 44).Size({820, 300}).At({0, 100});
    nothing->horizontalOverflow = HorizontalWrapMode::Wrap;
    nothing->ShrinkToFit(24);
    txtNothing = nothing;
    auto rounding = card.Text("txtRounding", "", 30, kHeading).Size({860, 140}).Anchor({0.5f, 0}).At({0, 40});
    rounding->horizontalOverflow = HorizontalWrapMode::Wrap;
    rounding->ShrinkToFit(18);
    txtRounding = rounding;
}

// Adds views until the index exists. The reference points into rowViews_ and is good only until
// the vector grows again, so use it before asking for a further row.
PopupOddsController::RowView& PopupOddsController::RowAt(size_t index) {
    while (rowViews_.size() <= index) {
        UiBuilder in(*rows_);
        auto root = in.Panel("row" + std::to_string(rowViews_.size()), kStripe, {kRowsSize.x, kLargestRow}, 24, false)
                        .Anchor({0.5f, 1});
        UiBuilder inRow = in.In(root);
        RowView row;
        row.root = &root.node();
        row.imgIcon = inRow.Image("imgIcon", "", {80, 80}).Anchor({0, 0.5f});
        auto label = inRow.Text("txtLabel", "", 44, ui_look::kInk, TextAnchor::MiddleLeft).Anchor({0, 0.5f});
        row.txtLabel = &BestFit(*label, 18);
        auto percent = inRow.Text("txtPercent", "", 44, ui_look::kInk, TextAnchor::MiddleRight).Anchor({1, 0.5f});
        percent->fontStyle = FontStyle::Bold;
        row.txtPercent = &BestFit(*percent, 18);
        rowViews_.push_back(row);
    }
    return rowViews_[index];
}

// Sets everything that differs between a heading and a row, since the same view may have been the
// other kind in the last table.
void PopupOddsController::Place(RowView& row, size_t index, float height, bool heading) {
    // Half the row height within 22 to 44: a height of 104 gives 44, 61 gives 30, 40 gives 22.
    const int font = static_cast<int>(std::clamp(height * 0.5f, 22.0f, 44.0f));
    row.root->SetActive(true);
    row.root->SetAnchoredPosition({0, -height * static_cast<float>(index)});
    row.root->SetSizeDelta({kRowsSize.x, height - 6});
    if (auto* stripe = row.root->GetComponent<Image>()) stripe->color = heading ? Color{0, 0, 0, 0} : kStripe;
    const float icon = std::min(height - 14, 80.0f);
    row.imgIcon->node().SetActive(!heading);
    row.imgIcon->node().SetSizeDelta({icon, icon});
    // Taking off half the width keeps icons of every size centred on the same x: 80 wide starts at
    // 16, 56 wide at 28.
    row.imgIcon->node().SetAnchoredPosition({kIconX - icon / 2, 0});
    const float labelX = heading ? 16 : kLabelX;
    row.txtLabel->node().SetAnchoredPosition({labelX, 0});
    // A row's label leaves room for the percent, 860 - 118 - 224 = 518 wide; a heading has none
    // and gets 828.
    row.txtLabel->node().SetSizeDelta({kRowsSize.x - labelX - (heading ? 16 : kPercentWidth + 24), height - 6});
    row.txtLabel->fontSize = font;
    // The best-fit limit follows the font, or a label in a low row could grow back to a larger
    // size.
    row.txtLabel->resizeTextMaxSize = font;
    row.txtLabel->fontStyle = heading ? FontStyle::Bold : FontStyle::Normal;
    row.txtLabel->color = heading ? kHeading : ui_look::kInk;
    row.txtPercent->node().SetActive(!heading);
    row.txtPercent->node().SetAnchoredPosition({-20, 0});
    row.txtPercent->node().SetSizeDelta({kPercentWidth, height - 6});
    row.txtPercent->fontSize = font;
    row.txtPercent->resizeTextMaxSize = font;
}

void PopupOddsController::Refresh() {
    if (!rows_) return;
    if (txtTitle) txtTitle->text = table_.title.empty() ? Term("UI/oddsTitle") : table_.title;
    // Points into table_, so a Line is good only while the table is unchanged; here it lives no
    // longer than one Refresh.
    struct Line {
        const OddsSection* section;
        const OddsRow* row;  // none for a heading or a section with nothing to draw
        int tenths;
    };
    std::vector<Line> lines;
    for (const OddsSection& section : table_.sections) {
        if (!section.heading.empty()) lines.push_back({&section, nullptr, 0});
        std::vector<double> weights;
        for (const OddsRow& row : section.rows) weights.push_back(row.weight);
        // Computed for all rows, including those not shown, so that tenths[i] belongs to
        // section.rows[i].
        const std::vector<int> tenths = OddsTenths(weights);
        bool any = false;
        for (size_t i = 0; i < section.rows.size(); ++i)
            if (section.rows[i].weight > 0) {
                lines.push_back({&section, &section.rows[i], tenths[i]});
                any = true;
            }
        // -1 marks the "nothing" line, told apart from a heading's 0 below. Even a section with no
        // heading and no rows adds it, so lines is empty only for a table without sections.
        if (!any) lines.push_back({&section, nullptr, -1});
    }
    const bool empty = lines.empty();
    if (txtNothing) {
        txtNothing->node().SetActive(empty);
        txtNothing->text = Term("UI/oddsNothing");
    }
    if (txtRounding) {
        txtRounding->node().SetActive(!empty);
        txtRounding->text = Term("UI/oddsRounding");
    }
    // 20 lines get 1220 / 20 = 61 each. The empty case is split off to avoid dividing by zero.
    const float height = lines.empty() ? kLargestRow : std::min(kLargestRow, kRowsSize.y / static_cast<float>(lines.size()));
    // The card as tall as its rows (the rows hang from its top, the rounding note stands on its bottom).
    if (card_) {
        const float rows = height * static_cast<float>(lines.size());
        // Five lines need 150 + 520 + 230 = 900; one line needs 484 and is raised to 700.
        card_->SetSizeDelta({kCardSize.x, std::clamp(-kRowsTop + rows + kBelowRows, kShortestCard, kCardSize.y)});
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        RowView& view = RowAt(i);
        if (!view.root) continue;
        const Line& line = lines[i];
        const bool heading = !line.row;
        Place(view, i, height, heading);
        if (line.row) {
            view.txtLabel->text = line.row->label;
            view.imgIcon->SetSprite(line.row->picture);
            // Has to follow Place, which switches the icon on for every row that is not a heading.
            view.imgIcon->node().SetActive(!line.row->picture.empty());
            view.txtPercent->text = PercentText(line.tenths);
        } else {
            view.txtLabel->text = line.tenths < 0 ? Term("UI/oddsNothing") : line.section->heading;
            view.txtPercent->text.clear();
        }
    }
    // Views left from a longer table are hidden, not destroyed, and serve again later.
    for (size_t i = lines.size(); i < rowViews_.size(); ++i)
        if (rowViews_[i].root) rowViews_[i].root->SetActive(false);
}

}  // namespace mossle
