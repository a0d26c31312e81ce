/*
 * Shows the player, one at a time, the save problems that the DataManagerHost has collected.
 * Update looks for an unannounced problem while no card is open, builds the card if this is the
 * first, fills in its texts and shows the veil. Close hides the veil again, which lets a later
 * Update take the next problem.
 */
#include "app/save_notice_overlay.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"
#include "state/data_manager.h"

namespace mossle {

namespace {

// A label that shrinks its letters rather than lose words, for the longer languages.
Part<Text> Paragraph(UiBuilder& card, const std::string& name, Vec2 size, float y, int fontSize) {
    auto text = card.Text(name, "", fontSize).Size(size).At({0, y});
    // The lower bound is two thirds in whole numbers: 56 may shrink to 37, 40 to 26 and 32 to 21.
    text->ShrinkToFit(fontSize * 2 / 3, fontSize);
    return text;
}

}  // namespace

SaveNoticeOverlay& SaveNoticeOverlay::Create(Engine& engine) {
    Node& root = engine.CreateNode(Layer::Overlay, "SaveNoticeOverlay");
    root.StretchToParent();
    engine.DontDestroyOnLoad(root);
    return root.AddComponent<SaveNoticeOverlay>();
}

// Built when the first problem is told rather than at start: a run that saves fine never shows it.
void SaveNoticeOverlay::EnsureBuilt() {
    // The veil is stored as the last step below, so having one means that the texts are in place
    // too.
    if (veil_) return;
    // The veil takes every touch: the notice is answered before play goes on.
    UiBuilder ui(node());
    auto veil = ui.Image("SaveProblemNotice", "shape:rect,w=8,h=8", {100, 100}, {0.12f, 0.1f, 0.14f, 0.7f}).Stretch();
    UiBuilder inVeil = ui.In(veil);
    UiBuilder card = inVeil.In(inVeil.Panel("Card", ui_look::kCream, {880, 940}, 44));

    card.Image("imgNotice", "emoji:💾", {140, 140}).At({0, 350});
    txtTitle_ = Paragraph(card, "txtNoticeTitle", {800, 100}, 230, 56);
    txtTitle_->fontStyle = FontStyle::Bold;
    txtReason_ = Paragraph(card, "txtNoticeReason", {780, 200}, 80, 40);
    auto advice = Paragraph(card, "txtNoticeAdvice", {780, 220}, -130, 32);
    advice->color = {0.5f, 0.45f, 0.42f, 1};
    txtAdvice_ = advice;

    auto ok = card.Button("btnNoticeOk", Bind(this, &SaveNoticeOverlay::Close), "", {320, 110})
                  .Anchor({0.5f, 0})
                  .At({0, 90});
    // The label is found by the button's name with "Label" added, so renaming the button means
    // changing this string as well.
    txtOk_ = ok.node().Find("btnNoticeOkLabel")->GetComponent<Text>();
    veil_ = &veil.node();
}

bool SaveNoticeOverlay::showing() const { return veil_ && veil_->activeSelf(); }

void SaveNoticeOverlay::Update() {
    // This must come before the problem is taken: one taken while a card is open would not be
    // offered again, and the player would miss it.
    if (showing()) return;
    auto* host = engine().TryGet<DataManagerHost>();
    if (!host) return;
    auto notice = host->problems.TakeUnannounced();
    if (!notice) return;
    engine().log().Error(std::string("Told the player that progress cannot be kept: ") + SaveProblemName(notice->problem));
    EnsureBuilt();
    if (txtTitle_) txtTitle_->text = Translate(engine(), "Save/NoticeTitle");
    if (txtReason_) txtReason_->text = Translate(engine(), SaveProblemTerm(notice->problem));
    if (txtAdvice_) txtAdvice_->text = Translate(engine(), "Save/NoticeAdvice");
    if (txtOk_) txtOk_->text = Translate(engine(), "UI/OK");
    if (veil_) veil_->SetActive(true);
    // Moved to the end at each opening, since other nodes may have joined the layer after this one
    // was created.
    node().SetAsLastSibling();
}

// Only hides the card; its nodes are kept and filled with new texts for the next problem.
void SaveNoticeOverlay::Close() {
    if (veil_) veil_->SetActive(false);
}

}  // namespace mossle
