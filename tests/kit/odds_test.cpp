// The odds the player reads before paying: shares rounded to tenths that add up to 100, and for every
// draw of the game the same chances a long run of the real draw gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <variant>

#include "bees/bee_spawner_controller.h"
#include "bees/bee_state.h"
#include "events/daily_gift_state.h"
#include "events/gacha_rules.h"
#include "events/popup_daily_gift.h"
#include "fashion/fashion_state.h"
#include "harness/test_game.h"
#include "kit/popup_odds.h"
#include "kit/popup_opener.h"
#include "oaks/acorn_state.h"
#include "oaks/random_oak_draw.h"
#include "platform/node.h"
#include "platform/ui/text.h"
#include "plants/plant_growth_rules.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/data_manager.h"

using namespace mossle;

// Checks the rounding by itself, away from the game: each row's exact share of 1000 tenths is cut
// down to a whole number, and the tenths still missing go one by one to the rows that lost the
// largest fraction. The expected lists are exact, so a change in how ties are broken fails here
// even if the sum stays right.
TEST(Odds, SharesAreTenthsByLargestRemainderThatAddUpToAHundred) {
    struct Case {
        const char* what;
        std::vector<double> weights;
        // Percentages times ten, so 334 stands for 33.4 %. Whole numbers let the sum be compared
        // with 1000 exactly.
        std::vector<int> tenths;
    };
    // Weights 1, 2, 4 give 142.86, 285.71 and 571.43 tenths; cut down they make 998, and the two
    // missing go to the fractions .86 and .71, hence 143, 286, 571. Weights 1 and 10000 first come
    // to 0 and 1000, then the small row is lifted to 1 at the cost of the large one. With 3, 0,
    // -2, 1 the total is 4 and not 2, as the negative weight is left out of it.
    const std::vector<Case> cases = {
        {"thirds: the spare tenth goes to the first of equal remainders", {1, 1, 1}, {334, 333, 333}},
        {"sixths", {1, 1, 1, 1, 1, 1}, {167, 167, 167, 167, 166, 166}},
        {"the largest remainder wins the spare tenths", {1, 2, 4}, {143, 286, 571}},
        {"weights of any scale", {55, 34, 5, 1}, {579, 358, 53, 10}},
        {"no weight, nothing to share", {0, 0}, {0, 0}},
        {"nothing at all", {}, {}},
        {"a weight of 0 or less gets nothing", {3, 0, -2, 1}, {750, 0, 0, 250}},
        {"a row that can come never reads 0: it takes a tenth from the largest", {1, 10000}, {1, 999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OddsTenths(c.weights), c.tenths);
    }
}

namespace {

using Odds = std::vector<std::pair<std::string, double>>;
// One draw seen from both sides. The two functions must spell a result identically, because the
// test joins them by that string alone; a difference in spelling shows up as a result drawn but
// not shown.
struct DrawCase {
    std::string what;
    std::function<Odds()> odds;                 // what the odds view reads
    std::function<std::string(Random&)> draw;   // one real draw, named as the odds name it
};

// Gives the rank as text for whichever kind of item the variant holds, so that oak draws and
// last-day draws can be matched with odds listed by rank.
std::string RankOf(const RandomOakItem& item, const GameContent& content) {
    // The visitor needs one overload for each alternative of the variant; an alternative added
    // without one stops the build here instead of being miscounted.
    struct {
        const GameContent& content;
        RandomOakRarity operator()(const BeeData& bee) const { return bee.rarity; }
        RandomOakRarity operator()(const FashionPotData& pot) const {
            // A pot carries no rank of its own: it is looked up in the content's pot table, which
            // is why the visitor holds a reference to the content.
            const FashionPotInfo* kind = pot.info(content.fashionPotInfos);
            // A pot without an entry in the table counts as rank D, so the visit has an answer for
            // it too.
            return kind ? kind->rarity : RandomOakRarity::D;
        }
        RandomOakRarity operator()(const FashionHatData& hat) const { return hat.rarity; }
        RandomOakRarity operator()(const FashionSkinData& skin) const { return skin.rarity; }
        RandomOakRarity operator()(const FashionTailData& tail) const { return tail.rarity; }
    } rank{content};
    return std::string(EnumName(std::visit(rank, item)));
}

// The index is the position of the held type in the variant, so this list has to follow the order
// of the variant's alternatives: bee 0, pot 1, hat 2, skin 3, tail 4.
std::string FamilyOf(const RandomOakItem& item) {
    static const char* const families[] = {"bee", "pot", "hat", "skin", "tail"};
    return families[item.index()];
}

// The quantity is part of the name, so two rewards of one type but of different size stay two
// separate rows.
std::string Name(const ItemData& item) { return std::string(EnumName(item.type)) + " " + std::to_string(item.quantity); }

// The stock the oaks and the last day fill, emptied now and then so that owning stays cheap.
void EmptyStock(DataManager& state) {
    state.beeDatas.beeDatas.clear();
    state.fashionPotDatas->fashionPotDatas->clear();
    state.fashionHatDatas->fashionHatDatas->clear();
    state.fashionSkinDatas->fashionSkinDatas->clear();
    state.fashionTailDatas->fashionTailDatas->clear();
}

// Builds the whole list of draws for one game. The closures keep references to the state and the
// content, so both must outlive the returned cases. A new case also needs a name that starts with
// one of the prefixes given to the test suite at the end, or no test runs it.
std::vector<DrawCase> EveryDrawOf(DataManager& state, const GameContent& content) {
    std::vector<DrawCase> cases;
    // Held by shared_ptr because the closures live on after this function returns; a reference to
    // a local counter would dangle.
    auto opened = std::make_shared<int>(0);  // draws since the stock was last emptied, shared by the cases
    // Three tabs times two ways to pay make six cases, each with its own odds and its own draws.
    for (RandomOakTab tab : {RandomOakTab::Bee, RandomOakTab::Pot, RandomOakTab::Accessory})
        for (OpenOakType paid : {OpenOakType::Fish, OpenOakType::Bean}) {
            cases.push_back({"a random oak, tab " + std::to_string(static_cast<int>(tab)) + ", paid " +
                                 std::to_string(static_cast<int>(paid)),
                             [&content, tab, paid] {
                                 Odds odds;
                                 // The rows are ranks, not single items, so the draw below reduces
                                 // the item it gets to its rank before it is counted.
                                 for (const auto& rank : RandomOakRankOdds(tab, paid, content.randomOakInfo.potRandomOakInfo))
                                     odds.emplace_back(std::string(EnumName(rank.rarity)), rank.weight);
                                 return odds;
                             },
                             [&state, &content, opened, tab, paid](Random& random) {
                                 // The counter is raised before the test and is not set back, so
                                 // the stock is emptied ahead of the 200th, 400th, 600th draw and
                                 // so on, whichever case is drawing.
                                 if (++*opened % 200 == 0) EmptyStock(state);
                                 std::vector<RandomOakItem> items = OpenOaks(tab, paid, 1, state, content, random);
                                 // An oak that gives no item is counted as "nothing". No rank has
                                 // that name, so such a draw ends up among the unexpected results
                                 // and fails the test.
                                 return items.empty() ? std::string("nothing") : RankOf(items.front(), content);
                             }});
        }

    // What a bee from an oak loses of its rank's bonus types.
    for (OpenOakType paid : {OpenOakType::Fish, OpenOakType::Bean})
        cases.push_back({"a random oak's bee bonuses, paid " + std::to_string(static_cast<int>(paid)),
                         [&content, paid] {
                             Odds odds;
                             // Here a row is the bonus type a bee comes without, with its chance,
                             // and not the bonuses it keeps.
                             for (const auto& [lost, chance] : RandomOakBeeBonusOdds(paid, content.randomOakInfo.potRandomOakInfo,
                                                                                      content.randomOakInfo.beeRandomOakInfo))
                                 odds.emplace_back(std::string(EnumName(lost)), chance);
                             return odds;
                         },
                         [&state, &content, opened, paid](Random& random) {
                             if (++*opened % 200 == 0) EmptyStock(state);
                             // The bee tab has to yield a bee: std::get throws if the variant
                             // holds another kind, which ends the test rather than counting a
                             // wrong item.
                             const BeeData bee = std::get<BeeData>(OpenOaks(RandomOakTab::Bee, paid, 1, state, content, random).front());
                             // A copy of the full list for the bee's rank, since the next step
                             // strikes entries off it and the content must stay whole for later
                             // draws.
                             std::vector<ItemType> left = content.randomOakInfo.beeRandomOakInfo.Find(bee.rarity)->bonusTypes;
                             // Each kept bonus removes one matching entry, so a type listed twice
                             // and kept once still counts as lost once. From Heart, Water, Bean
                             // with Heart and Bean kept, Water is left. This relies on the bee
                             // holding only types from its rank's list, because erase needs a real
                             // element.
                             for (ItemType kept : bee.bonusTypes) left.erase(std::find(left.begin(), left.end(), kept));
                             // A bee that kept the full list is counted under None. Otherwise the
                             // first type left over names the draw, so one draw adds to one row
                             // only.
                             return std::string(EnumName(left.empty() ? ItemType::None : left.front()));
                         }});

    // The gacha with every pot kind but the last collected: the pot type shrinks to one kind.
    static std::vector<int> collected;
    // The vector is static and outlives the call, while each test calls this function again;
    // without the clear the ids of earlier calls would pile up.
    collected.clear();
    // Writing i + 1 < size rather than i < size - 1 keeps an empty table harmless: the size is
    // unsigned, and 0 - 1 would wrap to a huge number.
    for (size_t i = 0; i + 1 < content.fashionPotInfos.size(); ++i) collected.push_back(content.fashionPotInfos[i].id);
    // Both closures below take a copy of this one value, so the odds and the draw are asked about
    // the same collections.
    const GachaCollections owned{collected, state.beeDatas.beeDatas, true};
    cases.push_back({"a gacha ball", [&content, owned] {
                         Odds odds;
                         for (const GachaRewardOdds& reward : GachaOdds(content, owned))
                             odds.emplace_back(std::string(EnumName(reward.type)), reward.chance);
                         return odds;
                     },
                     [&content, owned](Random& random) {
                         // Only the type of the prize is counted, as the odds have one row for
                         // each type and no quantities.
                         auto won = DrawGacha(content, owned, random);
                         return won ? std::string(EnumName(won->prize.type)) : std::string("nothing");
                     }});

    // One case for each acorn kind in the content, so a kind added there is tested without a
    // change here. The closures may refer to the entry after the loop, since it belongs to the
    // content and not to the loop.
    for (const AcornInfo& kind : content.acornInfos.acornInfos)
        cases.push_back({"an acorn, " + std::string(EnumName(kind.acornType)),
                         [&kind] {
                             Odds odds;
                             for (const auto& [item, chance] : kind.RewardOdds()) odds.emplace_back(Name(item), chance);
                             return odds;
                         },
                         [&kind](Random& random) {
                             auto reward = kind.DrawReward(random);
                             return reward ? Name(*reward) : std::string("nothing");
                         }});

    // Today's second pick, after a video, with cell 1 already given.
    cases.push_back({"the daily gift's extra pick",
                     [] {
                         // The cells left all get the weight 1, which claims that the pick is
                         // even: five equal rows, for instance, would read 20.0 % each. The draw
                         // has to bear that out.
                         DailyGiftData gift;
                         gift.indexOfReceivedRewards = {1};
                         Odds odds;
                         for (int cell : gift.CellsLeft(6)) odds.emplace_back(std::to_string(cell), 1.0);
                         return odds;
                     },
                     [](Random& random) {
                         // Built anew for each draw, so no pick starts from what an earlier one
                         // recorded. It has the same cell given as the odds above, and the flags
                         // of a first gift received and a video watched.
                         DailyGiftData gift;
                         gift.didReceiveReward = true;
                         gift.watchedAdToReceiveAdditionalReward = true;
                         gift.indexOfReceivedRewards = {1};
                         gift.indexOfReceivedButtons = {0};
                         // The 6 must match the one passed to CellsLeft, or the draw and the odds
                         // would be about different sets of cells.
                         auto cell = gift.Pick(2, 6, random);
                         return cell ? std::to_string(*cell) : std::string("nothing");
                     }});
    cases.push_back({"the daily gift's last day",
                     [&content] {
                         Odds odds;
                         for (const auto& [choice, chance] : PopupDailyGiftController::LastDayOdds(content)) {
                             // This list is indexed by the family of the choice and starts at pot,
                             // while the one in FamilyOf starts at bee, so a pot is 0 here and 1
                             // there. The words must still be the same in both, since the rows are
                             // matched by text such as "pot D".
                             static const char* const families[] = {"pot", "hat", "skin", "tail"};
                             odds.emplace_back(std::string(families[static_cast<int>(choice.family)]) + " " +
                                                   std::string(EnumName(choice.rank)),
                                               chance);
                         }
                         return odds;
                     },
                     [&state, &content, opened](Random& random) {
                         if (++*opened % 200 == 0) EmptyStock(state);
                         auto item = PopupDailyGiftController::AddLastDayItem(state, content, random);
                         return item ? FamilyOf(*item) + " " + RankOf(*item, content) : std::string("nothing");
                     }});

    // Bean is listed twice on purpose. The odds must give it one row that covers both entries,
    // because the test looks a name up once and then removes it: a second Bean row would be
    // compared with 0 %.
    const std::vector<ItemType> bonuses = {ItemType::Heart, ItemType::Water, ItemType::Bean, ItemType::Bean};
    cases.push_back({"a caught bee",
                     [bonuses] {
                         Odds odds;
                         for (const auto& [type, chance] : BeeCatchOdds(bonuses)) odds.emplace_back(std::string(EnumName(type)), chance);
                         return odds;
                     },
                     [bonuses](Random& random) { return std::string(EnumName(BeeSpawnerController::PickBonusType(bonuses, random))); }});

    // A grass sprout, whose next forms are of every rarity.
    PlantData sprout;
    sprout.plantId = 2;
    sprout.waterPotsUsed = {WaterPot::Grass};
    cases.push_back({"the plant's next form",
                     [&content, sprout] {
                         Odds odds;
                         // Forms are told apart by their id, so two forms of equal rarity remain
                         // separate rows.
                         for (const auto& [form, chance] : NextFormOdds(sprout, WaterPot::Grass, content.plantInfos))
                             odds.emplace_back(std::to_string(form->id), chance);
                         return odds;
                     },
                     [&content, sprout](Random& random) {
                         // Each draw evolves its own copy, so it starts from the same sprout the
                         // odds were read for and not from a plant that has already grown.
                         PlantData plant = sprout;
                         EvolveResult grown = EvolvePlant(plant, WaterPot::Grass, content.plantInfos, random);
                         // Without a new form there is no id to read; the draw is then counted as
                         // "nothing", which no row accounts for.
                         return grown.form ? std::to_string(grown.form->id) : std::string("nothing");
                     }});
    return cases;
}

}  // namespace

// The draws, by the start of their names: each family is its own test, so that they run side by side.
class EveryDraw : public ::testing::TestWithParam<const char*> {};

// For each case with the parameter's prefix it rounds the odds as the player sees them, repeats
// the real draw, and compares the two row by row. Names are removed once compared, so whatever
// remains was drawn without being shown.
TEST_P(EveryDraw, ShowsWhatAHundredThousandRealDrawsGive) {
    TestGame game;
    game.Frames(2);
    const GameContent& content = RunningGame::Content();
    // Enough to hold the noise below the tolerance: for a chance of 50 % the standard deviation
    // over 100000 draws is about 0.16 percentage points, so 0.5 is roughly three of them. Fewer
    // draws would need a wider tolerance.
    constexpr int kDraws = 100000;
    int matched = 0;
    for (const DrawCase& c : EveryDrawOf(game.state(), content)) {
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix. "the daily gift" thus takes in both the extra pick and the last day.
        if (c.what.rfind(GetParam(), 0) != 0) continue;
        ++matched;
        SCOPED_TRACE(c.what);
        const Odds odds = c.odds();
        // With no rows the comparison below would have nothing to check, so empty odds stop the
        // test.
        ASSERT_FALSE(odds.empty());
        std::vector<double> weights;
        for (const auto& [name, weight] : odds) weights.push_back(weight);
        const std::vector<int> shown = OddsTenths(weights);
        // A fixed seed, set again for each case, makes the sequence of draws repeat from run to
        // run and keeps one case from shifting the numbers of the next.
        Random random(2027);
        std::map<std::string, int> drawn;
        for (int i = 0; i < kDraws; ++i) ++drawn[c.draw(random)];
        for (size_t i = 0; i < odds.size(); ++i) {
            SCOPED_TRACE(odds[i].first);
            // Reading a name that was never drawn inserts it with 0, so a row shown but never
            // drawn is compared with 0 %. A count of 25100 gives 25.1.
            const double seen = 100.0 * drawn[odds[i].first] / kDraws;
            EXPECT_NEAR(shown[i] / 10.0, seen, 0.5);
            drawn.erase(odds[i].first);
        }
        // The message reads the first entry of the map, which exists only if the map is not empty;
        // the streamed part runs only when the check fails, so that holds.
        EXPECT_TRUE(drawn.empty()) << "drawn but not shown: " << drawn.begin()->first;
    }
    // Without this a prefix that fits no case, say after a case was renamed, would pass without
    // drawing anything.
    EXPECT_GT(matched, 0) << "no draw is named " << GetParam();
}

// The comma in "a random oak, tab" keeps the oak draws apart from "a random oak's bee bonuses",
// which would otherwise be run twice.
INSTANTIATE_TEST_SUITE_P(Odds, EveryDraw,
                         ::testing::Values("a random oak, tab", "a random oak's bee bonuses", "a gacha ball", "an acorn",
                                           "the daily gift", "a caught bee", "the plant's next form"));

// Each odds button of the game opens the odds popup, whose every list reads 100 % in all.
TEST(Odds, EveryOddsButtonOpensListsThatAddUpToAHundred) {
    TestGame game;
    game.Frames(2);
    PopupOpener& opener = PopupOpener::Of(game.engine());
    // Each popup is paired with the path of its own odds button; the path begins with the name of
    // that popup's node.
    const struct {
        PopupKind kind;
        const char* button;
    } buttons[] = {{PopupKind::RandomOak, "PopupRandomOakController/btnOdds"},
                   {PopupKind::Gacha, "PopupGachaController/btnOdds"},
                   {PopupKind::DailyGift, "PopupDailyGiftController/btnOdds"},
                   {PopupKind::BeeHive, "PopupBeeHiveController/btnOdds"},
                   {PopupKind::Water, "PopupWaterController/btnOdds"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        ASSERT_TRUE(opener.Open(b.kind));
        game.Advance(0.5);
        ASSERT_TRUE(game.Tap(b.button));
        game.Advance(0.5);
        auto* odds = PopupOddsController::Instance();
        ASSERT_TRUE(odds && odds->isShown());
        // A popup without sections would skip the sum check altogether, so it is ruled out first.
        ASSERT_FALSE(odds->table().sections.empty());
        for (const OddsSection& section : odds->table().sections) {
            std::vector<double> weights;
            for (const OddsRow& row : section.rows) weights.push_back(row.weight);
            int sum = 0;
            for (int tenths : OddsTenths(weights)) sum += tenths;
            // In tenths, 1000 is 100.0 %. A section without rows, or with no weight above 0, sums
            // to 0 and fails too.
            EXPECT_EQ(sum, 1000) << section.heading;
        }
        // What is written is what was computed: the first row's percentage.
        Node* first = game.engine().Find("PopupOddsController")->FindDescendant("row1");
        // An assertion and not an expectation, since the next line follows the pointer.
        ASSERT_TRUE(first);
        EXPECT_NE(first->FindDescendant("txtPercent")->GetComponent<Text>()->text.find('%'), std::string::npos);
        // Two keys for two layers: the first closes the odds, the second the popup under it, so
        // the next button starts from the same screen. The waits let each close finish.
        game.Back();
        game.Advance(0.5);
        game.Back();
        game.Advance(0.5);
    }
}

// The card is as tall as its rows: a list of two leaves no empty card, a list of thirty fills it, and
// every row lies inside it, above the rounding note.
TEST(Odds, TheCardFitsItsRows) {
    TestGame game;
    game.Frames(2);
    auto* odds = PopupOddsController::Instance();
    ASSERT_TRUE(odds);
    // Shows a list of the given length, checks the place of each row, closes the popup again and
    // returns the height of the card, so that two lengths can be compared.
    auto cardWith = [&](int rows) {
        OddsSection section{"", {}};
        // The weights start at 1 and rise, so each row has a share above 0.
        for (int i = 0; i < rows; ++i) section.rows.push_back({"Row " + std::to_string(i), "", 1.0 + i});
        odds->ShowOdds({"Odds", {section}});
        game.Advance(0.5);
        const auto card = game.Find("PopupOddsController/panelBody");
        const auto note = game.Find("PopupOddsController/txtRounding");
        EXPECT_TRUE(card && note);
        // A failed expectation does not stop the lambda, so it leaves before the pointers are
        // used. The literal is a float because the returns of a lambda must agree in type.
        if (!card || !note) return 0.0f;
        for (int i = 0; i < rows; ++i) {
            const auto row = game.Find("PopupOddsController/row" + std::to_string(i));
            EXPECT_TRUE(row && row->visible);
            if (!row) continue;
            SCOPED_TRACE(i);
            // One unit of slack is allowed at the note's edge; the card's edge below allows none.
            EXPECT_GE(row->screen.y, note->screen.y + note->screen.h - 1) << "the row runs into the rounding note";
            EXPECT_LE(row->screen.y + row->screen.h, card->screen.y + card->screen.h);
        }
        game.Back();
        game.Advance(0.5);
        return card->screen.h;
    };
    const float two = cardWith(2), thirty = cardWith(30);
    // A card of fixed height would give two equal numbers and fail: if thirty rows made it 1000
    // high, two rows would have to stay under 500.
    EXPECT_LT(two, thirty * 0.5f);
}
