/*
 * Lets the player write the garden to a file, bring one in, or go back to the garden kept before.
 * Build makes the fixed parts with blank texts, and Refresh reads the archive and fills them, so
 * the listed names and the buttons stay matched by index. Import and restore each take two steps:
 * a notice asks, and its OK runs ImportChosen or RestoreKept. Both end in AfterReplace, which
 * reports a failure and stays, or loads the main scene again on success. The chosen path waits in
 * chosen_ between the question and the answer.
 */
#include "settings/popup_garden.h"

#include <cstdlib>

#include "kit/image_loader.h"
#include "kit/popup_notice.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"
#include "state/game_scenes.h"
#include "state/garden_archive.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{960, 1400};
constexpr Vec2 kWideButton{700, 130};
constexpr Vec2 kFileButton{700, 110};
constexpr Color kExportColor{0.96f, 0.7f, 0.36f, 1};
constexpr Color kFileColor{0.55f, 0.72f, 0.5f, 1};
constexpr Color kRestoreColor{0.72f, 0.62f, 0.56f, 1};
constexpr float kFirstFileY = 150, kFileStep = 130;

// The name a player knows the file by: without its folder and its ".mossle".
std::string ShownName(const std::string& name) {
    const std::string extension = GardenArchive::kExtension;
    // The strict size test keeps a file called just ".mossle" from ending up with an empty name:
    // "oak.mossle" shows as "oak", while a name without the ending is shown whole.
    if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        return name.substr(0, name.size() - extension.size());
    return name;
}

// The folder as the player reads it: their home folder written "~".
std::string ShownFolder(const std::string& folder) {
    const char* home = std::getenv("HOME");
    // The added slash makes the match stop at a folder border: with HOME at /home/fern,
    // /home/fern/Saves becomes ~/Saves but /home/fernleaf/Saves stays as it is. A HOME that is
    // unset or not absolute gives an empty prefix, and the folder is shown in full.
    const std::string prefix = home && home[0] == '/' ? std::string(home) + "/" : std::string();
    if (!prefix.empty() && folder.rfind(prefix, 0) == 0) return "~/" + folder.substr(prefix.size());
    return folder;
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

PopupGardenController* PopupGardenController::Create(Engine& engine) { return MakeHidden(engine, "PopupGardenController"); }

// ---- the authored layout -----------------------------------------------------------------------------------

void PopupGardenController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle_);
    BuildCloseButton(card);

    btnExport_ = card.Button("btnExport", Bind(this, &PopupGardenController::OnExportClicked), " ", kWideButton,
                             ButtonLook(kExportColor, "emoji:📦"))
                     .At({0, 470});
    KeepOnOneLine(LabelOf(*btnExport_), kWideButton.y);

    txtImport_ = &BestFit(*card.Text("txtImport", "", 46, ui_look::kInk).At({0, 340}).Size({820, 70}), 24);
    txtImport_->fontStyle = FontStyle::Bold;
    txtFolder_ = &BestFit(*card.Text("txtFolder", "", 30, ui_look::kInk).At({0, 270}).Size({820, 50}), 14);
    for (int i = 0; i < kListed; ++i) {
        // The lambda captures i by value, so each button keeps its own index after the loop ends;
        // that index is looked up in gardens_ at the tap.
        auto button = card.Button("btnGarden" + std::to_string(i),
                                  Bind(this, [this, i] { OnGardenClicked(i); }), " ", kFileButton,
                                  ButtonLook(kFileColor, "emoji:🌱"))
                          .At({0, kFirstFileY - kFileStep * static_cast<float>(i)});
        KeepOnOneLine(LabelOf(*button), kFileButton.y);
        btnGardens_.push_back(button);
    }
    txtNoGarden_ = card.Text("txtNoGarden", "", 40, ui_look::kInk).At({0, kFirstFileY - kFileStep}).Size({760, 200});
    txtNoGarden_->ShrinkToFit(22);

    btnRestore_ = card.Button("btnRestore", Bind(this, &PopupGardenController::OnRestoreClicked), " ", kWideButton,
                              ButtonLook(kRestoreColor, "emoji:↩️"))
                      .At({0, -440});
    KeepOnOneLine(LabelOf(*btnRestore_), kWideButton.y);
    txtRestore_ = card.Text("txtRestore", "", 32, ui_look::kInk).At({0, -560}).Size({820, 90});
    txtRestore_->ShrinkToFit(16);
}

// ---- showing -------------------------------------------------------------------------------------------

void PopupGardenController::OnOpened() { Refresh(); }

void PopupGardenController::Refresh() {
    GardenArchive archive(engine());
    gardens_ = archive.FindGardens();
    // Names past the last button are dropped, so gardens_ holds no file without a button and
    // listedGardens matches what is on screen.
    if (gardens_.size() > static_cast<size_t>(kListed)) gardens_.resize(kListed);
    if (txtTitle_) txtTitle_->text = Term("Garden/title");
    if (btnExport_)
        if (Text* label = LabelOf(*btnExport_)) label->text = Term("Garden/export");
    if (txtImport_) txtImport_->text = Term("Garden/import");
    if (txtFolder_) txtFolder_->text = ShownFolder(archive.Folder());
    for (size_t i = 0; i < btnGardens_.size(); ++i) {
        if (!btnGardens_[i]) continue;
        // With two files, buttons 0 and 1 show, while 2 and 3 are hidden with their labels
        // emptied, so no name from an earlier listing is left.
        const bool listed = i < gardens_.size();
        btnGardens_[i]->node().SetActive(listed);
        if (Text* label = LabelOf(*btnGardens_[i])) label->text = listed ? ShownName(gardens_[i]) : "";
    }
    if (txtNoGarden_) {
        txtNoGarden_->node().SetActive(gardens_.empty());
        txtNoGarden_->text = Term("Garden/noFile");
    }
    const bool kept = archive.HasPrevious();
    if (btnRestore_) {
        btnRestore_->interactable = kept;
        if (Text* label = LabelOf(*btnRestore_)) label->text = Term("Garden/restore");
    }
    if (txtRestore_) txtRestore_->text = Term(kept ? "Garden/restoreKept" : "Garden/restoreNone");
}

void PopupGardenController::Tell(const std::string& message) {
    if (auto* notice = PopupNoticeController::instance()) notice->Show("", message, Term("UI/OKAY"));
}

// ---- export --------------------------------------------------------------------------------------------------

void PopupGardenController::OnExportClicked() {
    // The state on disk and in the file agree: the garden is saved first.
    DataManager::Save();
    GardenResult result = GardenArchive(engine()).Export();
    if (result.ok()) Tell(Format(Term("Garden/exported"), ShownName(FileNameOf(result.path))));
    else Tell(Term(GardenProblemTerm(result.problem)));
    // The folder is read again so that a file just written takes its place in the list.
    Refresh();
}

// ---- import and restore ----------------------------------------------------------------------------------------

void PopupGardenController::OnGardenClicked(int index) {
    // gardens_ can be shorter than the row of buttons, and a caller may pass any index, so one
    // outside the list is ignored. The list holds bare names; the folder is put in front here.
    if (index < 0 || static_cast<size_t>(index) >= gardens_.size()) return;
    AskToImport(GardenArchive(engine()).Folder() + "/" + gardens_[static_cast<size_t>(index)]);
}

void PopupGardenController::AskToImport(const std::string& path) {
    auto* notice = PopupNoticeController::instance();
    if (!notice) return;
    // Set before the question is shown, because ImportChosen takes no argument and reads the path
    // from here. A later question overwrites it.
    chosen_ = path;
    notice->Show("", Format(Term("Garden/askImport"), ShownName(FileNameOf(path))), Term("UI/OK"), Term("UI/Cancel"),
                 Bind(this, &PopupGardenController::ImportChosen));
}

void PopupGardenController::ImportChosen() {
    DataManager::Save();  // the garden kept is the garden as it is now
    AfterReplace(GardenArchive(engine()).Import(chosen_));
}

void PopupGardenController::OnRestoreClicked() {
    GardenArchive archive(engine());
    if (!archive.HasPrevious()) return;
    auto* notice = PopupNoticeController::instance();
    if (!notice) return;
    const GardenFigures now = FiguresOf(DataManager::Instance());
    notice->Show("", Format(Term("Garden/askRestore"), now.plants, now.beans, now.goldFish, now.bees, now.photos),
                 Term("UI/OK"), Term("UI/Cancel"), Bind(this, &PopupGardenController::RestoreKept));
}

// Unlike ImportChosen, this does not save the running state first: the question has already named
// the current garden as what is given up.
void PopupGardenController::RestoreKept() { AfterReplace(GardenArchive(engine()).RestorePrevious()); }

void PopupGardenController::AfterReplace(const GardenResult& result) {
    // A failure leaves before the cache and the scene are touched, so the popup stays open on a
    // fresh list and the player can choose again.
    if (!result.ok()) {
        Tell(Term(GardenProblemTerm(result.problem)));
        Refresh();
        return;
    }
    // The new garden as a new start shows it: no photo of the old one stays in the cache, and the main
    // scene is built again on the state just loaded (this popup goes with it).
    ImageLoader::Of(engine()).ClearImageCache();
    Tell(Term("Garden/done"));
    engine().LoadScene(kPlayScreenBuildIndex);
}

}  // namespace mossle
