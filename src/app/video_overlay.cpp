#include "app/video_overlay.h"

#include "app/ui_helpers.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace mossle {

using namespace desktop_ui;

namespace {
std::string Term(Engine& engine, const std::string& term) {
    auto* words = engine.TryGet<Localization>();
    return words ? words->Translate(term) : term;
}
}  // namespace

VideoOverlay& VideoOverlay::Create(Engine& engine) {
    Node& root = engine.CreateNode(Layer::Overlay, "VideoOverlay");
    root.StretchToParent();
    engine.DontDestroyOnLoad(root);
    auto& overlay = root.AddComponent<VideoOverlay>();

    // The veil is a raycast target over the whole screen, so nothing under it takes the finger.
    Node& veil = root.CreateUiChild("SponsoredBreak");
    veil.StretchToParent();
    AddImage(veil, "shape:rect,w=8,h=8", {0.12f, 0.1f, 0.14f, 0.86f});
    Node& card = veil.CreateUiChild("Card", {860, 700});
    AddPanel(card, {0.99f, 0.96f, 0.9f, 1});
    Node& title = card.CreateUiChild("txtSponsoredBreak", {780, 140});
    title.SetAnchoredPosition({0, 220});
    overlay.txtTitle_ = &AddLabel(title, Term(engine, "Video/SponsoredBreak"), 64);
    overlay.txtTitle_->fontStyle = FontStyle::Bold;
    Node& art = card.CreateUiChild("imgBreak", {220, 220});
    art.SetAnchoredPosition({0, 30});
    AddImage(art, "emoji:🍵");
    Node& seconds = card.CreateUiChild("txtSecondsLeft", {780, 110});
    seconds.SetAnchoredPosition({0, -170});
    overlay.txtSecondsLeft_ = &AddLabel(seconds, "", 52);
    Button& close = AddButton(card, "btnCloseVideo", "✕", {120, 120}, {0.85f, 0.55f, 0.5f, 1});
    close.node().SetAnchors({1, 1}, {1, 1});
    close.node().SetAnchoredPosition({-30, -30});
    close.onClick.AddListener([&engine] {
        if (auto* video = engine.TryGet<RewardedVideoService>()) video->PressClose();
    });
    overlay.veil_ = &veil;
    veil.SetActive(false);

    if (auto* video = engine.TryGet<RewardedVideoService>()) video->SetPresenter(&overlay);
    return overlay;
}

// Both texts are read each time, so a language chosen since the last break shows.
void VideoOverlay::Refresh(int secondsLeft) {
    if (txtTitle_) txtTitle_->text = Term(engine(), "Video/SponsoredBreak");
    if (!txtSecondsLeft_) return;
    std::string text = Term(engine(), "Video/RewardIn");
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(secondsLeft));
    txtSecondsLeft_->text = text;
}

void VideoOverlay::OnVideoShown(int secondsLeft) {
    if (veil_) veil_->SetActive(true);
    node().SetAsLastSibling();
    Refresh(secondsLeft);
}

void VideoOverlay::OnSecondsLeft(int secondsLeft) { Refresh(secondsLeft); }

void VideoOverlay::OnVideoHidden() {
    if (veil_) veil_->SetActive(false);
}

void VideoOverlay::OnDestroy() {
    if (auto* video = engine().TryGet<RewardedVideoService>()) video->SetPresenter(nullptr);
}

}  // namespace mossle
