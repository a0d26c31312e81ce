/*
 * Offers the player a stretch of Zez's time for watching a rewarded video. Build leaves the texts
 * blank and OnOpened fills them, so each opening shows the current language and authored duration.
 * Opening alone already moves the next offer to the following day. The button only asks for a
 * video; Zez's time starts in the reward callback, which then closes the popup.
 */
#include "bees/popup_bee_auto.h"

#include "bees/bee_state.h"
#include "kit/video_ad_manager.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "records/running_game.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{960, 1180};
constexpr Vec2 kWatchSize{600, 150};
constexpr Color kVideo{0.98f, 0.72f, 0.3f, 1};

// Without loaded content this falls back to 600 seconds, the same as the default of
// timeZezAvailable.
int ZezSeconds() {
    auto* content = GameInformation::Instance();
    return content ? content->beeInfos.timeZezAvailable : 600;
}
}  // namespace

PopupBeeAutoController* PopupBeeAutoController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupBeeAutoController");
}

void PopupBeeAutoController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    btnClose = BuildCloseButton(card);
    card.Image("imgHalo", "shape:glow,d=300,c=#FFF3B0", {420, 420}).At({0, 250})->raycastTarget = false;
    card.Image("imgZez", "emoji:🐝", {300, 300}).At({0, 250})->raycastTarget = false;
    card.Image("imgCan", "emoji:💧", {110, 110}).At({150, 150})->raycastTarget = false;
    auto description = card.Text("txtDescription", "", 46).Size({820, 330}).At({0, -150});
    description->ShrinkToFit(26, 46);
    txtDescription = description;
    btnWatchAd10Minute = card.Button("btnWatchAd10Minute", Bind(this, &PopupBeeAutoController::WatchAd10MinuteOnClick),
                                     " ", kWatchSize, ButtonLook(kVideo, "emoji:🎬"))
                             .Anchor({0.5f, 0})
                             .At({0, 60});
    KeepOnOneLine(LabelOf(*btnWatchAd10Minute), kWatchSize.y);
}

void PopupBeeAutoController::OnOpened() {
    BeeDatas& bees = DataManager::Instance().beeDatas;
    // Date() drops the time of day, so the wait ends at midnight: opened at 23:50, the offer is
    // due again ten minutes later.
    bees.timeToShowBeeAutoPopup = RunningGame::UnbiasedNow().Date().AddDays(1);
    // Whole minutes for the texts only: 600 seconds show as 10, and so would 659, while the reward
    // uses the full seconds.
    const int minutes = ZezSeconds() / 60;
    if (txtTitle) txtTitle->text = Term("UI/zezOfferTitle");
    if (txtDescription) txtDescription->text = Format(Term("UI/zezOfferText"), minutes);
    if (btnWatchAd10Minute)
        if (Text* label = LabelOf(*btnWatchAd10Minute)) label->text = Format(Term("UI/zezWatchMinutes"), minutes);
}

void PopupBeeAutoController::WatchAd10MinuteOnClick() {
    if (!isShown()) return;
    if (auto* videos = VideoAdManager::Instance())
        videos->ShowRewardedVideo(Bind(this, &PopupBeeAutoController::OnVideoRewarded));
}

void PopupBeeAutoController::OnVideoRewarded() {
    // The end is counted from the moment of the reward, so time spent watching costs the player
    // nothing.
    DataManager::Instance().beeDatas.ZezAvailableStart(RunningGame::UnbiasedNow().AddSeconds(ZezSeconds()));
    Close();
}

}  // namespace mossle
