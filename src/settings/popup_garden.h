#pragma once
// PopupGardenController: the garden's saves, opened from the settings: export the garden as one file,
// import a garden file from the folder exports go to, and restore the garden kept before an import.
//
// Rules: the popup lists the ".mossle" files of the export folder (newest name first, at most
// kListed) each time it opens and after an export. Export writes the file and tells its name. Choosing
// a file asks first (the current garden is kept and can be restored); restoring asks first and says
// what will be lost (the current garden's plants, beans, gold fish, bees and photos). A refused file or
// a failed write gets its sentence and changes nothing. After an import or a restore the photo cache is
// cleared and the main scene built again on the new state, as a new start would be, and a notice says
// so. Nothing is read or written outside GardenArchive. The close button and the back key close it.
// Made with the settings popup, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupGardenController: txtTitle, btnClose, btnExport, txtImport, txtFolder,
// btnGarden0..btnGarden3, txtNoGarden, btnRestore, txtRestore.

#include <string>
#include <vector>

#include "kit/popup_base.h"

namespace mossle {

class Button;
class Text;
struct GardenResult;

class PopupGardenController final : public ScenePopup<PopupGardenController> {
public:
    static constexpr int kListed = 4;

    static PopupGardenController* Create(Engine& engine);

    void OnExportClicked();
    void OnGardenClicked(int index);
    // Asks whether to bring in the garden file at `path` (one of the list, or a file dropped on the
    // window), then imports it.
    void AskToImport(const std::string& path);
    void OnRestoreClicked();
    void Refresh();

    // The files listed, in button order (names in the export folder).
    const std::vector<std::string>& listedGardens() const { return gardens_; }

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void ImportChosen();
    void RestoreKept();
    void AfterReplace(const GardenResult& result);
    void Tell(const std::string& message);

    Ref<Text> txtTitle_, txtImport_, txtFolder_, txtNoGarden_, txtRestore_;
    Ref<Button> btnExport_, btnRestore_;
    std::vector<Ref<Button>> btnGardens_;
    std::vector<std::string> gardens_;
    std::string chosen_;  // the path of the file the question is about
};

}  // namespace mossle
