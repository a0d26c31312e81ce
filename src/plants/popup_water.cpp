/*
 * Lays out and runs a popup that sells two kinds of upgrade for beans and can open the odds of the
 * plant's next form. Build makes two rows of the same shape through BuildRow, which fills a Row
 * with references to their parts; Refresh later reads the water state and writes into those parts
 * through RefreshRow. A click works out the following list row with NextRow and passes the saved
 * level by reference to Buy. Buy checks the beans, takes them, raises the level, tells the
 * listeners and redraws. The popup keeps no copy of levels or prices, so Refresh has to run after
 * a change for it to show.
 */
#include "plants/popup_water.h"

#include <algorithm>
#include <optional>

#include "kit/popup_notice.h"
#include "kit/popup_odds.h"
#include "plants/plant_growth_rules.h"
#include "plants/plant_state.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/constants.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{960, 1080};
constexpr Vec2 kRowSize{860, 430};
// The row centres are 470 apart and a row is 430 tall, which leaves a gap of 40. A taller kRowSize
// needs these two positions moved as well.
constexpr float kMaxWaterRowY = 225;
constexpr float kRefillSpeedRowY = -245;
constexpr Vec2 kPriceButtonSize{360, 140};
constexpr Color kPriceColor{1.0f, 0.93f, 0.76f, 1};
constexpr Color kMaxWaterRowColor{0.88f, 0.95f, 1.0f, 1};
constexpr Color kRefillSpeedRowColor{0.9f, 0.97f, 0.9f, 1};
constexpr Color kUpgradeInfoColor{0.22f, 0.5f, 0.3f, 1};

// The row a saved level reads: the nearest one when a damaged file holds a level outside the list.
int RowOfLevel(int level, int count) { return std::clamp(level, 0, std::max(count - 1, 0)); }

// The next row to buy after a saved level, or none at the last row (or in an empty list).
std::optional<int> NextRow(int level, int count) {
    if (count <= 0) return std::nullopt;
    // The level is pulled into the list before one is added. In a list of 3, level 0 gives row 1,
    // level 2 gives none, level -5 counts as 0 and gives row 1, and level 9 counts as 2 and gives
    // none.
    int next = RowOfLevel(level, count) + 1;
    return next < count ? std::optional<int>(next) : std::nullopt;
}



// Answers a reference to the live state, not a copy, so a level raised through it is raised in the
// state itself.
WaterData& Water() { return DataManager::Instance().waterData; }
}  // namespace

PopupWaterController* PopupWaterController::Create(Engine& engine) { return MakeHidden(engine, "PopupWaterController"); }

// ---- the authored layout -----------------------------------------------------------------------------------

void PopupWaterController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle_);
    btnClose = BuildCloseButton(card);

    BuildRow(card, "MaxWater", "emoji:💧", kMaxWaterRowY, maxWater_, &PopupWaterController::OnUpgradeMaxWaterClicked);
    // These copies must follow BuildRow, which is what fills the Row. Both references lead to the
    // same part: Refresh writes the current value through the public ones, while RefreshRow writes
    // the rest through the Row.
    txtCurrentMaxWater = maxWater_.current;
    txtUpgradeMaxWaterInfo = maxWater_.info;
    txtUpgradeMaxWaterPrice = maxWater_.price;
    txtUpgradeMaxWaterMaxed = maxWater_.maxed;
    btnUpgradeMaxWater = maxWater_.button;

    BuildRow(card, "RefillSpeed", "emoji:⏱️", kRefillSpeedRowY, refillSpeed_,
             &PopupWaterController::OnUpgradeRefillSpeedClicked);
    txtCurrentRefillSpeed = refillSpeed_.current;
    txtUpgradeRefillSpeedInfo = refillSpeed_.info;
    txtUpgradeRefillSpeedPrice = refillSpeed_.price;
    txtUpgradeRefillSpeedMaxed = refillSpeed_.maxed;
    btnUpgradeRefillSpeed = refillSpeed_.button;
    // The water grows the plant: its next form's odds, in the corner across from the close button.
    BuildOddsButton(card, Bind(this, &PopupWaterController::OnOddsClicked), false).Anchor({0, 1}).At({20, -12});
}

// Turns the result of NextFormOdds for the plant and the pot in use into one section of the odds
// popup, a row per form. Does nothing when there is no odds popup.
void PopupWaterController::OnOddsClicked() {
    auto* odds = PopupOddsController::Instance();
    if (!odds) return;
    const DataManager& state = DataManager::Instance();
    const PlantData& plant = state.plantData;
    OddsSection next{Term("UI/oddsNextForm"), {}};
    for (const auto& [form, chance] : NextFormOdds(plant, state.potDatas.curremtPotId, RunningGame::Content().plantInfos)) {
        const std::string rarity = Term("UI/" + std::string(EnumName(form->rarity)));
        // A final form not found yet keeps its surprise: its rarity shows, not its name.
        const bool known = !form->isFinalForm() ||
                           std::any_of(plant.plantCollectedDatas.begin(), plant.plantCollectedDatas.end(),
                                       [form](const PlantCollectedData& entry) { return entry.id == form->id; });
        // Text and icon both follow `known`, so the picture of an unfound final form does not give
        // it away either. A form that is not final counts as known even if it was never collected,
        // and the chance is passed on in both cases.
        next.rows.push_back({known ? Format(Term("UI/oddsPlantForm"), form->plantName(), rarity) : Format(Term("UI/oddsNewPlant"), rarity),
                             known ? form->icon1 : std::string("emoji:❔"), chance});
    }
    OddsTable table{Format(Term("UI/oddsOf"), Term("UI/oddsPlantTitle")), {}};
    // With no next form the section is left out, and the odds popup opens with its title and an
    // empty table.
    if (!next.rows.empty()) table.sections.push_back(std::move(next));
    odds->ShowOdds(std::move(table));
}

// A tinted panel: the picture and the title, the value now, and below them the upgrade with its price.
void PopupWaterController::BuildRow(UiBuilder& card, const std::string& name, const std::string& icon, float y,
                                    Row& row, void (PopupWaterController::*onUpgrade)()) {
    // `name` picks the tint as well as the names of the parts: a name other than MaxWater gets the
    // refill tint.
    const Color tint = name == "MaxWater" ? kMaxWaterRowColor : kRefillSpeedRowColor;
    auto panel = card.Panel("panel" + name, tint, kRowSize, 32, false).At({0, y});
    UiBuilder in = card.In(panel);
    in.Image("img" + name + "Icon", icon, {140, 140}).Anchor({0, 1}).At({40, -40});

    // The text starts at 204, which is the picture's margin of 40, its width of 140 and a gap of
    // 24. With a width of 616 it ends at 820, 40 short of the row's right edge.
    auto title = in.Text("txt" + name + "Title", "", 50, ui_look::kInk, TextAnchor::MiddleLeft)
                     .Anchor({0, 1})
                     .At({204, -36})
                     .Size({616, 72});
    title->fontStyle = FontStyle::Bold;
    row.title = &title->ShrinkToFit(28);

    auto current = in.Text("txtCurrent" + name, "", 66, ui_look::kInk, TextAnchor::MiddleLeft)
                       .Anchor({0, 1})
                       .At({204, -108})
                       .Size({616, 92});
    current->fontStyle = FontStyle::Bold;
    row.current = &current->ShrinkToFit(30);

    // This box ends at 440 and the price button starts at 460 (860 less 40 and 360), so a wider
    // box would run under the button.
    auto info = in.Text("txtUpgrade" + name + "Info", "", 60, kUpgradeInfoColor, TextAnchor::MiddleLeft)
                    .Anchor({0, 0})
                    .At({40, 44})
                    .Size({400, 140});
    info->fontStyle = FontStyle::Bold;
    row.info = &info->ShrinkToFit(28);

    ButtonLook look{kPriceColor, "emoji:🫘"};
    look.labelColor = Constants::normalColor;
    auto button = in.Button("btnUpgrade" + name, Bind(this, onUpgrade), " ", kPriceButtonSize, look)
                      .Anchor({1, 0})
                      .At({-40, 44});
    row.button = button;
    Node& buttonNode = button.node();
    // The price is written on the button's own label, found by the button's name plus "Label" and
    // then renamed. If it is not found, row.price stays empty and RefreshRow passes over it.
    if (Node* label = buttonNode.FindDescendant(buttonNode.name() + "Label")) {
        label->SetName("txtUpgrade" + name + "Price");
        row.price = label->GetComponent<Text>();
        KeepOnOneLine(row.price.get(), kPriceButtonSize.y);
    }
    if (Node* picture = buttonNode.FindDescendant(buttonNode.name() + "Icon")) row.priceIcon = picture->GetComponent<Image>();
    // At the last level the greyed button reads as maxed instead of a price.
    auto maxed = in.In(button).Text("txtUpgrade" + name + "Maxed", "", 54).Stretch(16, 8, 16, 8);
    maxed->fontStyle = FontStyle::Bold;
    row.maxed = &maxed->ShrinkToFit(24);
    KeepOnOneLine(row.maxed.get(), kPriceButtonSize.y);
}

// ---- showing -------------------------------------------------------------------------------------------

void PopupWaterController::Refresh() {
    const WaterData& water = Water();
    const WaterInfo& info = water.info();

    if (txtTitle_) txtTitle_->text = Term("UI/waterTitle");
    if (maxWater_.title) maxWater_.title->text = Term("UI/waterTank");
    if (refillSpeed_.title) refillSpeed_.title->text = Term("UI/refillSpeed");

    if (txtCurrentMaxWater) txtCurrentMaxWater->text = std::to_string(water.maxWater());
    if (txtCurrentRefillSpeed) txtCurrentRefillSpeed->text = Format("{0}s/1 {1}", water.timeFor1Water(), Term("UI/drop"));

    const int maxRows = static_cast<int>(info.waterMaxInfos.size());
    // The index is inside the list because NextRow was given that list's size. With 4 rows, level
    // 1 offers row 2, while level 3 has nothing to offer; the zeros passed then go only to a price
    // that is hidden.
    if (auto next = NextRow(water.maxWaterLevel, maxRows))
        RefreshRow(maxWater_, water.maxWater(), info.waterMaxInfos[*next].maxWater, info.waterMaxInfos[*next].price, false);
    else
        RefreshRow(maxWater_, water.maxWater(), 0, 0, true);

    const int refillRows = static_cast<int>(info.waterRefillInfos.size());
    if (auto next = NextRow(water.refillSpeedLevel, refillRows))
        RefreshRow(refillSpeed_, water.timeFor1Water(), info.waterRefillInfos[*next].refillTime,
                   info.waterRefillInfos[*next].price, false);
    else
        RefreshRow(refillSpeed_, water.timeFor1Water(), 0, 0, true);
}

void PopupWaterController::RefreshRow(Row& row, int current, int next, int price, bool maxed) {
    if (row.info) row.info->text = maxed ? std::to_string(current) : Format("{0} >> {1}", current, next);
    if (row.price) {
        row.price->node().SetActive(!maxed);
        row.price->text = std::to_string(price);
        const bool canPay = DataManager::Instance().CanBuyWithPrice(price, ItemType::Bean);
        // A shortage changes only the colour of the price. The button stays usable, because
        // pressing it is how the player reaches the shop through Buy.
        row.price->color = canPay ? Constants::normalColor : Constants::notEnoughMoneyTextColor;
    }
    if (row.priceIcon) row.priceIcon->node().SetActive(!maxed);
    if (row.maxed) {
        row.maxed->node().SetActive(maxed);
        row.maxed->text = Term("UI/maxed");
    }
    // Only the last level disables the button; whether the player can pay plays no part here.
    if (row.button) row.button->interactable = !maxed;
}

// ---- buying ----------------------------------------------------------------------------------------------

void PopupWaterController::OnUpgradeMaxWaterClicked() {
    WaterData& water = Water();
    const auto& rows = water.info().waterMaxInfos;
    // Row and price are worked out again from the state at the click, not taken from what the row
    // displays. With no next row the click does nothing.
    if (auto next = NextRow(water.maxWaterLevel, static_cast<int>(rows.size())))
        Buy(water.maxWaterLevel, *next, rows[*next].price);
}

void PopupWaterController::OnUpgradeRefillSpeedClicked() {
    WaterData& water = Water();
    const auto& rows = water.info().waterRefillInfos;
    // Same path as the tank, with the refill list and its own level.
    if (auto next = NextRow(water.refillSpeedLevel, static_cast<int>(rows.size())))
        Buy(water.refillSpeedLevel, *next, rows[*next].price);
}

// `level` refers to the field in the water state, so the assignment below is the upgrade itself.
// At level 1 with a next price of 50, a player who can pay loses 50 beans and the field becomes 2;
// one who cannot keeps both as they were.
void PopupWaterController::Buy(int& level, int nextLevel, int price) {
    if (!isShown()) return;  // on its way out: nothing more is sold
    DataManager& state = DataManager::Instance();
    if (!state.CanBuyWithPrice(price, ItemType::Bean)) {
        auto* notice = PopupNoticeController::instance();
        // The shop hook may be unset, and then a shortage ends here without a message.
        if (notice && notice->openCashShopForResource)
            notice->openCashShopForResource(ItemType::Bean, Bind(this, &PopupWaterController::Refresh));
        return;
    }
    // Beans and level both change before onUpgraded fires, so its listeners already read the new
    // amounts.
    state.ConsumeItem(price, ItemType::Bean);
    level = nextLevel;
    onUpgraded.Invoke();
    Refresh();
}

}  // namespace mossle
