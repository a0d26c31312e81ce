#include "app/video_overlay.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/localization.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace mossle {

VideoOverlay& VideoOverlay::Create(Engine& engine) {
    Node& root = engine.CreateNode(Layer::Overlay, "VideoOverlay");
    root.StretchToParent();
    engine.DontDestroyOnLoad(root);
    auto& overlay = root.AddComponent<VideoOverlay>();
    if (auto* video = engine.TryGet<RewardedVideoService>()) video->SetPresenter(&overlay);
    return overlay;
}

// Built at the first break rather than at start: most runs never show one.
void VideoOverlay::EnsureBuilt() {
    if (veil_) return;
    // The veil is a raycast target over the whole screen, so nothing under it takes the finger.
    UiBuilder ui(node());
    auto veil = ui.Image("SponsoredBreak", "shape:rect,w=8,h=8", {100, 100}, {0.12f, 0.1f, 0.14f, 0.86f});
    veil.Stretch();
    UiBuilder inVeil = ui.In(veil);
    UiBuilder card = inVeil.In(inVeil.Panel("Card", ui_look::kCream, {860, 700}));
    auto title = card.Text("txtSponsoredBreak", ui.Term("Video/SponsoredBreak"), 64).Size({780, 140}).At({0, 220});
    title->fontStyle = FontStyle::Bold;
    txtTitle_ = title;
    card.Image("imgBreak", "emoji:🍵", {220, 220}).At({0, 30});
    txtSecondsLeft_ = card.Text("txtSecondsLeft", "", 52).Size({780, 110}).At({0, -170});
    card.Button("btnCloseVideo", Bind(this, &VideoOverlay::OnCloseClicked), "✕", {120, 120},
                ButtonLook{{0.85f, 0.55f, 0.5f, 1}})
        .Anchor({1, 1})
        .At({-30, -30});
    veil_ = &veil.node();
}

void VideoOverlay::OnCloseClicked() {
    // The veil stays up here; taking it down is left to OnVideoHidden.
    if (auto* video = engine().TryGet<RewardedVideoService>()) video->PressClose();
}

// Both texts are read each time, so a language chosen since the last break shows.
void VideoOverlay::Refresh(int secondsLeft) {
    if (txtTitle_) txtTitle_->text = Translate(engine(), "Video/SponsoredBreak");
    if (!txtSecondsLeft_) return;
    txtSecondsLeft_->text = Format(Translate(engine(), "Video/RewardIn"), secondsLeft);
}

void VideoOverlay::OnVideoShown(int secondsLeft) {
    EnsureBuilt();
    veil_->SetActive(true);
    node().SetAsLastSibling();
    Refresh(secondsLeft);
}

void VideoOverlay::OnSecondsLeft(int secondsLeft) { Refresh(secondsLeft); }

void VideoOverlay::OnVideoHidden() {
    if (veil_) veil_->SetActive(false);
}

void VideoOverlay::OnDestroy() {
    // The service holds a plain pointer to this object, so it is cleared before the object goes.
    if (auto* video = engine().TryGet<RewardedVideoService>()) video->SetPresenter(nullptr);
}

}  // namespace mossle
