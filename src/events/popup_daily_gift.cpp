/*
 * Shows the daily gift popup from the player's gift record and the authored cycle of days, and
 * turns taps into rewards. Build makes the widgets once, and Refresh redraws them from the record,
 * so a handler that changes the record calls Refresh afterwards. A tap on a gift button pays at
 * once; the closing of the reward dialog then leads to HandleOnRewardFinish, which closes the
 * popup or offers a video for one more pick. The last day's item goes its own way through
 * AddLastDayItem, and the odds table tries the same roll, so both work from the same content.
 */
#include "events/popup_daily_gift.h"

#include <algorithm>
#include <string>

#include "fashion/fashion_state.h"
#include "kit/hub_listeners.h"
#include "kit/popup_notice.h"
#include "kit/popup_odds.h"
#include "kit/popup_reward.h"
#include "kit/rewards.h"
#include "kit/video_ad_manager.h"
#include "oaks/random_oak_listeners.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1000, 1560};
constexpr Vec2 kCellSize{270, 250};
constexpr Vec2 kGiftSize{260, 230};
constexpr Vec2 kLastDaySize{560, 140};
constexpr Color kCell{0.96f, 0.9f, 0.8f, 1};
constexpr Color kGift{0.98f, 0.72f, 0.3f, 1};
constexpr Color kLastDay{0.86f, 0.56f, 0.52f, 1};
constexpr Color kDayOn{0.45f, 0.74f, 0.45f, 1};
constexpr Color kDayOff{0.85f, 0.8f, 0.72f, 1};
constexpr Color kNote{0.55f, 0.45f, 0.4f, 1};

// Hands out the record held by DataManager itself and not a copy, so a change made through this
// reference is a change to the player's state.
DailyGiftData& Gift() { return DataManager::Instance().dailyGiftData; }
// Null when there is no game content; the helpers below turn that into a length of 0 or into no
// rewards, so the drawing code needs no check of its own.
const DailyGiftInfo* Cycle() {
    auto* content = GameInformation::Instance();
    return content ? &content->dailyGiftInfo : nullptr;
}
int CycleLength() {
    const DailyGiftInfo* cycle = Cycle();
    return cycle ? static_cast<int>(cycle->dayInfos.size()) : 0;
}
// Without content the settings are default-constructed, so Build still has cell and button counts
// to work with.
DailyGiftPopupSettings Settings() {
    auto* content = GameInformation::Instance();
    return content ? content->sceneSettings().popupDailyGiftController : DailyGiftPopupSettings{};
}
// Today's rewards, none for an empty cycle.
const std::vector<ItemData>* TodaysRewards() {
    // The result points into the content, not into a copy. The empty check has to come before the
    // lookup, because an empty cycle has no day that could be indexed.
    const DailyGiftInfo* cycle = Cycle();
    if (!cycle || cycle->dayInfos.empty()) return nullptr;
    return &cycle->dayInfos[static_cast<size_t>(Gift().Day(CycleLength()))].rewards;
}
bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
}  // namespace

PopupDailyGiftController* PopupDailyGiftController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupDailyGiftController");
}

// ---- the authored layout -----------------------------------------------------------------------------------

void PopupDailyGiftController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    btnClose = BuildCloseButton(card);
    const DailyGiftPopupSettings settings = Settings();

    auto day = card.Text("txtDay", "", 56).Size({600, 80}).Anchor({0.5f, 1}).At({0, -110});
    day->fontStyle = FontStyle::Bold;
    day->ShrinkToFit(28, 56);
    txtDay = day;
    auto indicators = card.Group("dayIndicators", {900, 60}).Anchor({0.5f, 1}).At({0, -200});
    // At least one dot, which also keeps the division on the next line from dividing by zero when
    // the cycle is empty.
    const int days = std::max(CycleLength(), 1);
    // Dots stand 110 apart until the row would outgrow 860: 7 days keep 110 (860 / 7 is about
    // 123), while 10 days move together to 86.
    const float step = std::min(110.0f, 860.0f / static_cast<float>(days));
    for (int i = 0; i < days; ++i) {
        // Centres the row on its group: with 7 days at step 110 the first dot lands at -330, the
        // fourth at 0 and the last at 330.
        auto dot = card.In(indicators)
                       .Image("dayIndicator" + std::to_string(i), "shape:circle,d=64,c=#FFFFFF", {50, 50}, kDayOn)
                       .At({(static_cast<float>(i) - (days - 1) / 2.0f) * step, 0});
        dot->raycastTarget = false;
        dayIndicators.push_back(dot);
    }

    auto grid = card.Group("rewards", {900, 540}).At({0, 230});
    for (int i = 0; i < settings.rewardCellCount; ++i) {
        // Three cells to a row, filled left to right: cell 4 is column 1, row 1, which puts it at
        // x = 0 and y = 135 - 275 = -140. The steps of 295 and 275 leave 25 units between cells of
        // 270 by 250.
        const int column = i % 3, row = i / 3;
        auto cell = card.In(grid)
                        .Panel("rewardCell" + std::to_string(i), kCell, kCellSize, 28, false)
                        .At({(column - 1) * 295.0f, 135.0f - row * 275.0f});
        cell->raycastTarget = false;
        UiBuilder in = card.In(cell);
        Cell view;
        view.root = &cell.node();
        view.imgReward = in.Image("imgReward", "emoji:🫘", {140, 140}).At({0, 30});
        view.imgReward->raycastTarget = false;
        auto quantity = in.Text("txtQuantity", "", 48).Size({240, 70}).At({0, -80});
        quantity->fontStyle = FontStyle::Bold;
        quantity->ShrinkToFit(24, 48);
        view.txtQuantity = quantity;
        // The position in this list is the reward's index within the day, which Refresh and the
        // pick both rely on, so cells must be added in order and never rearranged.
        rewards.push_back(view);
    }

    auto buttons = card.Group("btnReceiveContainer", {900, 260}).At({0, -250});
    btnReceiveContainer = &buttons.node();
    for (int j = 0; j < settings.giftButtonCount; ++j) {
        // Centres the buttons as the dots are centred: three of them stand at -290, 0 and 290. The
        // handler captures j by value because it runs long after this loop has ended.
        const float x = (static_cast<float>(j) - (settings.giftButtonCount - 1) / 2.0f) * 290.0f;
        auto gift = card.In(buttons)
                        .Button("btnReceive" + std::to_string(j),
                                Bind(this, [this, j] { OnRewardClickedAtIndex(j); }), "", kGiftSize,
                                ButtonLook(kGift, "emoji:🎁"))
                        .At({x, 0});
        btnReceives.push_back(gift);
    }
    auto received = card.Text("txtReceivedReward", "", 44, kNote).Size({860, 200}).At({0, -250});
    received->ShrinkToFit(24, 44);
    txtReceivedReward = received;

    auto glow = card.Image("lastDayEffect", "shape:glow,d=300,c=#FFE08A", {720, 280}).Anchor({0.5f, 0}).At({0, 20});
    glow->raycastTarget = false;
    lastDayEffect = &glow.node();
    lastDayReward = card.Button("lastDayReward", Bind(this, &PopupDailyGiftController::OnLastDayRewardButtonClicked), " ",
                                kLastDaySize, ButtonLook(kLastDay, "emoji:👑"))
                        .Anchor({0.5f, 0})
                        .At({0, 90});
    KeepOnOneLine(LabelOf(*lastDayReward), kLastDaySize.y);
    BuildOddsButton(card, Bind(this, &PopupDailyGiftController::OnOddsClicked)).Anchor({0.5f, 0}).At({400, 110});
}

// ---- opening and drawing -------------------------------------------------------------------------------

void PopupDailyGiftController::OnOpened() {
    // The day has to move before the redraw, otherwise Refresh would show the cells and used
    // buttons of the day the record last stood at.
    Gift().OpenOn(RunningGame::UnbiasedNow().Date(), CycleLength());
    Refresh();
}

// Redraws the popup from the record and changes nothing in it, so it can run after any step, and
// twice in a row does no harm. Each widget is checked before use.
void PopupDailyGiftController::Refresh() {
    const DailyGiftData& gift = Gift();
    const int length = CycleLength();
    const int day = gift.Day(length);
    if (txtTitle) txtTitle->text = Term("UI/dailyGiftTitle");
    // Days count from 0 in the record and from 1 on screen: day 2 of a cycle of 7 is formatted
    // with 3 and 7.
    if (txtDay) txtDay->text = Format(Term("UI/dailyGiftDay"), day + 1, length);
    for (size_t i = 0; i < dayIndicators.size(); ++i)
        if (dayIndicators[i]) dayIndicators[i]->color = static_cast<int>(i) <= day ? kDayOn : kDayOff;

    const std::vector<ItemData>* today = TodaysRewards();
    for (size_t i = 0; i < rewards.size(); ++i) {
        Cell& cell = rewards[i];
        // Rewards and buttons are tracked in separate lists, since the cell that a pick gives has
        // nothing to do with the button that was tapped.
        const bool given = Contains(gift.indexOfReceivedRewards, static_cast<int>(i));
        const bool authored = today && i < today->size();
        if (cell.root) cell.root->SetActive(authored && !given);
        // A cell beyond the day's list is hidden and keeps the data of an earlier draw, so
        // cell.data means something only for an authored cell. A cell already given is hidden too,
        // but is still filled.
        if (!authored) continue;
        cell.data = (*today)[i];
        if (const ItemInfo* info = cell.data.info(); info && cell.imgReward) cell.imgReward->SetSprite(info->icon);
        if (cell.txtQuantity) cell.txtQuantity->text = std::to_string(cell.data.quantity);
    }

    // One answer drives three things: whether the buttons react, whether their container shows,
    // and whether the received text takes its place. The buttons and the text are therefore never
    // meant to show together.
    const bool due = gift.CanPick();
    for (size_t j = 0; j < btnReceives.size(); ++j) {
        if (!btnReceives[j]) continue;
        btnReceives[j]->node().SetActive(!Contains(gift.indexOfReceivedButtons, static_cast<int>(j)));
        btnReceives[j]->interactable = due;
    }
    if (btnReceiveContainer) btnReceiveContainer->SetActive(due);
    if (txtReceivedReward) {
        txtReceivedReward->node().SetActive(!due);
        txtReceivedReward->text = Term("UI/dailyGiftReceived");
    }

    // The last-day button stays visible through the whole cycle and only stops reacting; the glow
    // is what appears and disappears with the item.
    const bool lastDay = gift.CanTakeLastDayReward(length);
    if (lastDayReward) {
        lastDayReward->interactable = lastDay;
        if (Text* label = LabelOf(*lastDayReward)) label->text = Term("UI/dailyGiftLastDay");
    }
    if (lastDayEffect) lastDayEffect->SetActive(lastDay);
}

// ---- picking -------------------------------------------------------------------------------------------

void PopupDailyGiftController::OnRewardClickedAtIndex(int index) {
    if (!isShown()) return;
    DailyGiftData& gift = Gift();
    const std::vector<ItemData>* today = TodaysRewards();
    if (!today) return;
    // Taken before Pick, so it tells whether a reward had already been received when this tap
    // came. If so, this tap is the extra pick.
    const bool extra = gift.didReceiveReward;
    // Limits the pick to rewards that have both a cell on screen and an entry in today's list: 6
    // cells and 4 rewards give 4. That keeps the index used on today's list below its size.
    const int cells = std::min(static_cast<int>(rewards.size()), static_cast<int>(today->size()));
    // The tapped button goes in and a reward cell comes out. An empty result means the pick was
    // refused, and nothing has been paid or shown by then.
    std::optional<int> cell = gift.Pick(index, cells, RunningGame::Draws());
    if (!cell) return;
    // Stored only once the pick has succeeded, so a refused tap cannot change what
    // HandleOnRewardFinish decides for the pick before it.
    extraPick_ = extra;
    const ItemData reward = (*today)[static_cast<size_t>(*cell)];
    RewardOptions options;
    options.dialog = true;
    options.mask = true;
    Rewards::Give(reward.type, reward.quantity, RewardFrom{node().position(), "the daily gift"}, options);
    // The flow goes on from the reward dialog's closing. Without a dialog HandleOnRewardFinish
    // does not run, and the popup just stays open with its widgets redrawn.
    if (auto* dialog = PopupRewardController::Instance())
        dialog->onPopupRewardClosed = Bind(this, &PopupDailyGiftController::HandleOnRewardFinish);
    Refresh();
}

void PopupDailyGiftController::HandleOnRewardFinish() {
    auto* videos = VideoAdManager::Instance();
    // The offer follows the first pick only. After the extra pick, or when no video can be shown,
    // the popup ends here, and the flag is cleared so that it does not outlive this visit.
    if (extraPick_ || !videos || !videos->IsRewardedVideoReady()) {
        extraPick_ = false;
        Refresh();
        Close();
        return;
    }
    auto* notice = PopupNoticeController::instance();
    if (!notice) return;
    // The first action runs after the video and the second on cancelling, which leaves the popup
    // open for the player to close.
    notice->ShowWithVideo("", Term("UI/Watch a video for an extra reward?"), Term("UI/watch"), Term("UI/Cancel"),
                          Bind(this, &PopupDailyGiftController::OnExtraVideoWatched),
                          Bind(this, &PopupDailyGiftController::Refresh));
}

void PopupDailyGiftController::OnExtraVideoWatched() {
    // Watching gives nothing by itself. It only records the permission, and the player then taps
    // one of the remaining buttons, which goes through OnRewardClickedAtIndex like the first pick.
    Gift().watchedAdToReceiveAdditionalReward = true;
    Refresh();
}

// ---- the last day ------------------------------------------------------------------------------------------

std::optional<RandomOakItem> PopupDailyGiftController::RollLastDayItem(DailyGiftLastDayChoice choice,
                                                                       const GameContent& content, Random& random) {
    // The roll reads content and random numbers only and leaves the player's collections alone,
    // which lets LastDayOdds use it for trials. Pots have a table of their own; hats, skins and
    // tails share the accessories table.
    const PotRandomOakInfo& pots = content.randomOakInfo.potRandomOakInfo;
    const AccessoriesRandomOakInfo& accessories = content.randomOakInfo.accessoriesRandomOakInfo;
    switch (choice.family) {
        case FashionTabType::Pot:
            if (auto item = FashionPotDatas::GenerateNewFashionPot(choice.rank, content.fashionPotInfos, pots, random)) return *item;
            break;
        case FashionTabType::Hat:
            if (auto item = FashionHatDatas::GenerateNewFashionHat(choice.rank, content.fashionHatInfos, accessories, random)) return *item;
            break;
        case FashionTabType::Skin:
            if (auto item = FashionSkinDatas::GenerateNewFashionSkin(choice.rank, content.fashionSkinInfos, accessories, random))
                return *item;
            break;
        case FashionTabType::Tail:
            if (auto item = FashionTailDatas::GenerateNewFashionTail(choice.rank, content.fashionTailInfos, accessories, random))
                return *item;
            break;
        default: break;
    }
    // Reached when the generator has nothing for this rank or the family is none of the four
    // above; callers take it as a choice that cannot be won.
    return std::nullopt;
}

// Gives DrawDailyGiftLastDay a function that tries one family and rank: it rolls the item, moves
// it into the matching collection and returns what the collection hands back. An empty answer
// tells the draw that this choice produced nothing.
std::optional<RandomOakItem> PopupDailyGiftController::AddLastDayItem(DataManager& state, const GameContent& content,
                                                                      Random& random) {
    return DrawDailyGiftLastDay(random, [&](DailyGiftLastDayChoice choice) -> std::optional<RandomOakItem> {
        std::optional<RandomOakItem> item = RollLastDayItem(choice, content, random);
        if (!item) return std::nullopt;
        // The item holds one of the four types, so at most one of these branches can match. If the
        // matching collection does not exist, the code falls through to the empty result and the
        // rolled item is dropped.
        if (auto* pot = std::get_if<FashionPotData>(&*item); pot && state.fashionPotDatas)
            return RandomOakItem(state.fashionPotDatas->AddNewFashionPot(std::move(*pot)));
        if (auto* hat = std::get_if<FashionHatData>(&*item); hat && state.fashionHatDatas)
            return RandomOakItem(state.fashionHatDatas->AddNewFashionHat(std::move(*hat)));
        if (auto* skin = std::get_if<FashionSkinData>(&*item); skin && state.fashionSkinDatas)
            return RandomOakItem(state.fashionSkinDatas->AddNewFashionSkin(std::move(*skin)));
        if (auto* tail = std::get_if<FashionTailData>(&*item); tail && state.fashionTailDatas)
            return RandomOakItem(state.fashionTailDatas->AddNewFashionTail(std::move(*tail)));
        return std::nullopt;
    });
}

std::vector<std::pair<DailyGiftLastDayChoice, double>> PopupDailyGiftController::LastDayOdds(const GameContent& content) {
    // The test for a possible choice is a trial roll without the adding step, so asking for the
    // odds leaves the player's collections as they were.
    return DailyGiftLastDayOdds([&content](DailyGiftLastDayChoice choice) {
        Random scratch;  // whether a choice rolls does not depend on the draws
        return RollLastDayItem(choice, content, scratch).has_value();
    });
}

void PopupDailyGiftController::OnOddsClicked() {
    auto* odds = PopupOddsController::Instance();
    if (!odds) return;
    OddsTable table{Format(Term("UI/oddsOf"), Term("UI/dailyGiftTitle")), {}};
    if (const std::vector<ItemData>* today = TodaysRewards()) {
        // The same limit as in OnRewardClickedAtIndex, so the table lists the cells that a tap
        // could still give and leaves out those already given today.
        const int cells = std::min(static_cast<int>(rewards.size()), static_cast<int>(today->size()));
        const std::vector<int> left = Gift().CellsLeft(cells);
        OddsSection pick{Term("UI/oddsGiftPick"), {}};
        for (int cell : left) {
            const ItemData& reward = (*today)[static_cast<size_t>(cell)];
            const ItemInfo* info = reward.info();
            // Every row carries the same 1.0 because one remaining cell is as likely as another.
            // An item without info is listed under its enum name and without a picture.
            pick.rows.push_back({Format(Term("UI/oddsAmount"), reward.quantity, info ? info->itemName() : std::string(EnumName(reward.type))),
                                 info ? info->icon : std::string(), 1.0});
        }
        table.sections.push_back(std::move(pick));
    }
    OddsSection lastDay{Term("UI/oddsGiftLastDay"), {}};
    for (const auto& [choice, chance] : LastDayOdds(RunningGame::Content())) {
        // Tail is the fallback here and in the picture below, so a new family would be labelled as
        // a tail until it gets a case in both chains.
        const char* family = choice.family == FashionTabType::Pot   ? "UI/oddsFamilyPot"
                             : choice.family == FashionTabType::Hat ? "UI/oddsFamilyHat"
                             : choice.family == FashionTabType::Skin ? "UI/oddsFamilySkin"
                                                                     : "UI/oddsFamilyTail";
        const char* picture = choice.family == FashionTabType::Pot   ? "emoji:🪴"
                              : choice.family == FashionTabType::Hat ? "emoji:🎩"
                              : choice.family == FashionTabType::Skin ? "emoji:🐈"
                                                                      : "emoji:🎀";
        lastDay.rows.push_back({Format(Term("UI/oddsFamilyRank"), Term(family), EnumName(choice.rank)), picture, chance});
    }
    table.sections.push_back(std::move(lastDay));
    odds->ShowOdds(std::move(table));
}

void PopupDailyGiftController::OnLastDayRewardButtonClicked() {
    if (!isShown()) return;
    DailyGiftData& gift = Gift();
    // Asks the record and not the button's look, so a second tap that arrives after the item was
    // taken ends here.
    if (!gift.CanTakeLastDayReward(CycleLength())) return;
    std::optional<RandomOakItem> item = AddLastDayItem(DataManager::Instance(), RunningGame::Content(), RunningGame::Draws());
    if (!item) {
        engine().log().Error("Daily gift: no fashion item of rank S, A or B can roll; the last day's item waits");
        return;
    }
    // Set only now, after the item has joined a collection. The failure path above returns with
    // the flag untouched, so the player can try again later.
    gift.receivedLastDayReward = true;
    // The item is already owned at this point, so a missing listener costs only the display.
    // Refresh runs below as well as on closing, so the button goes dead without waiting for the
    // reward popup.
    if (auto& oaks = RandomOakListeners::Of(engine()); oaks.showReward)
        oaks.showReward(*item, false, true, Bind(this, &PopupDailyGiftController::Refresh));
    HubListeners::Of(engine()).newMarksChanged.Invoke();
    Refresh();
}

}  // namespace mossle
