#include "app/save_notice_overlay.h"

#include "app/ui_helpers.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/data_manager.h"

namespace mossle {

using namespace desktop_ui;

namespace {

std::string Term(Engine& engine, const std::string& term) {
    auto* words = engine.TryGet<Localization>();
    return words ? words->Translate(term) : term;
}

// A label that shrinks its letters rather than lose words, for the longer languages.
Text& AddParagraph(Node& card, const std::string& name, Vec2 size, float y, int fontSize) {
    Node& node = card.CreateUiChild(name, size);
    node.SetAnchoredPosition({0, y});
    Text& text = AddLabel(node, "", fontSize);
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = fontSize * 2 / 3;
    text.resizeTextMaxSize = fontSize;
    return text;
}

}  // namespace

SaveNoticeOverlay& SaveNoticeOverlay::Create(Engine& engine) {
    Node& root = engine.CreateNode(Layer::Overlay, "SaveNoticeOverlay");
    root.StretchToParent();
    engine.DontDestroyOnLoad(root);
    auto& overlay = root.AddComponent<SaveNoticeOverlay>();

    // The veil takes every touch: the notice is answered before play goes on.
    Node& veil = root.CreateUiChild("SaveProblemNotice");
    veil.StretchToParent();
    AddImage(veil, "shape:rect,w=8,h=8", {0.12f, 0.1f, 0.14f, 0.7f});
    const Vec2 cardSize{880, 940};
    Node& shadow = veil.CreateUiChild("Shadow", cardSize);
    shadow.SetAnchoredPosition({0, -14});
    AddPanel(shadow, {0.05f, 0.04f, 0.06f, 0.35f}, 44);
    Node& card = veil.CreateUiChild("Card", cardSize);
    AddPanel(card, {0.99f, 0.96f, 0.9f, 1}, 44);

    Node& icon = card.CreateUiChild("imgNotice", {140, 140});
    icon.SetAnchoredPosition({0, 350});
    AddImage(icon, "emoji:💾");
    overlay.txtTitle_ = &AddParagraph(card, "txtNoticeTitle", {800, 100}, 230, 56);
    overlay.txtTitle_->fontStyle = FontStyle::Bold;
    overlay.txtReason_ = &AddParagraph(card, "txtNoticeReason", {780, 200}, 80, 40);
    overlay.txtAdvice_ = &AddParagraph(card, "txtNoticeAdvice", {780, 220}, -130, 32);
    overlay.txtAdvice_->color = {0.5f, 0.45f, 0.42f, 1};

    Button& ok = AddButton(card, "btnNoticeOk", "", {320, 110}, {0.55f, 0.72f, 0.5f, 1});
    ok.node().SetAnchors({0.5f, 0}, {0.5f, 0});
    ok.node().SetAnchoredPosition({0, 90});
    overlay.txtOk_ = ok.node().Find("btnNoticeOkLabel")->GetComponent<Text>();
    ok.onClick.AddListener([o = Ref<SaveNoticeOverlay>(&overlay)] {
        if (o) o->Close();
    });
    overlay.veil_ = &veil;
    veil.SetActive(false);
    return overlay;
}

bool SaveNoticeOverlay::showing() const { return veil_ && veil_->activeSelf(); }

void SaveNoticeOverlay::Update() {
    if (showing()) return;
    auto* host = engine().TryGet<DataManagerHost>();
    if (!host) return;
    auto notice = host->problems.TakeUnannounced();
    if (!notice) return;
    engine().log().Error(std::string("Told the player that progress cannot be kept: ") + SaveProblemName(notice->problem));
    if (txtTitle_) txtTitle_->text = Term(engine(), "Save/NoticeTitle");
    if (txtReason_) txtReason_->text = Term(engine(), SaveProblemTerm(notice->problem));
    if (txtAdvice_) txtAdvice_->text = Term(engine(), "Save/NoticeAdvice");
    if (txtOk_) txtOk_->text = Term(engine(), "UI/OK");
    if (veil_) veil_->SetActive(true);
    node().SetAsLastSibling();
}

void SaveNoticeOverlay::Close() {
    if (veil_) veil_->SetActive(false);
}

}  // namespace mossle
