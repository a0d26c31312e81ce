/*
 * Offers the two plant books and hands over to the dex popup. A button's handler calls OpenBook,
 * which stores the pot in `book_` and hides this popup; ShowBook then opens the dex with that pot,
 * and OnBookClosed shows this popup again.
 */
#include "plants/popup_plant.h"

#include "plants/popup_plant_dex.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace mossle {

PopupPlantController* PopupPlantController::Create(Engine& engine) { return MakeHidden(engine, "PopupPlantController"); }

void PopupPlantController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, {900, 900}, "txtTitle", &txtTitle_);
    BuildCloseButton(card);
    // One row per button; `click` is a member function pointer, bound to this popup in the loop.
    const struct {
        const char* name;
        const char* icon;
        const char* term;
        void (PopupPlantController::*click)();
        float y;
    } books[] = {{"btnGrassBook", "emoji:🌿", "UI/grassBook", &PopupPlantController::OnGrassBookClicked, 110},
                 {"btnFruitBook", "emoji:🍎", "UI/fruitBook", &PopupPlantController::OnFruitBookClicked, -170}};
    for (const auto& book : books) {
        auto button = card.Button(book.name, Bind(this, book.click), ui.Term(book.term), {640, 200},
                                  ButtonLook(ui_look::kLeaf, book.icon))
                          .At({0, book.y});
        if (Text* label = LabelOf(*button)) {
            KeepOnOneLine(label, 200);
            BestFit(*label, 20);
        }
    }
}

void PopupPlantController::OnOpened() {
    if (txtTitle_) txtTitle_->text = Term("UI/menuPlant");
}

// The pot is kept in `book_` because the action given to HideTemporary takes no arguments. Without
// a dex nothing is hidden, as no closing book would bring the section back.
void PopupPlantController::OpenBook(WaterPot pot) {
    if (!isShown() || !plantDexController) return;
    book_ = pot;
    HideTemporary(Bind(this, &PopupPlantController::ShowBook));
}

void PopupPlantController::ShowBook() {
    if (plantDexController) plantDexController->Show(book_, Bind(this, &PopupPlantController::OnBookClosed));
}

}  // namespace mossle
