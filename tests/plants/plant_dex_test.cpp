/*
 * Drives the plant books through their controllers and reads the result from the nodes by path:
 * paging, what a cell shows for a locked, collected, new or photographed form, and the detail a
 * cell opens. Where a test needs collected plants it writes them into the game state before the
 * book opens, as the pages are drawn from that state. Opening and closing take game time, so the
 * tests advance the game before they look. Further tests cover the links a note may open, the
 * album section behind the books, and the label that names a newly grown plant.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/test_game.h"
#include "kit/image_loader.h"
#include "mainscreen/main_ui_controller.h"
#include "platform/node.h"
#include "plants/plant_controller.h"
#include "plants/plant_state.h"
#include "plants/popup_plant.h"
#include "plants/popup_plant_dex.h"
#include "plants/popup_plant_dex_detail.h"
#include "platform/services/file_system.h"
#include "platform/ui/image.h"
#include "state/data_manager.h"
#include "state/game_information.h"

using namespace mossle;

namespace {

// The final forms of the grass book, in content order.
std::vector<int> GrassForms() {
    std::vector<int> ids;
    for (const PlantInfo& info : GameInformation::Instance()->plantInfos.plantInfos)
        if (info.HasWaterPot(WaterPot::Grass) && info.isFinalForm()) ids.push_back(info.id);
    return ids;
}

// The id must not be in the collection yet: a known id gets no second entry, and back() would then
// be some other plant's. The reference points into the collection, so use it before anything else
// is added.
PlantCollectedData& Collect(TestGame& game, int id, bool isNew) {
    // A harvest count of 0 means found but not yet harvested.
    game.state().plantData.AddPlantCollected(id, 0);
    PlantCollectedData& entry = game.state().plantData.plantCollectedDatas.back();
    entry.isNew = isNew;
    return entry;
}

// Returns the one shared controller, so a reference from an earlier call still speaks of the book
// after it is opened again.
PopupPlantDexController& OpenBook(TestGame& game, WaterPot pot) {
    PopupPlantDexController* dex = PopupPlantDexController::Instance();
    dex->Show(pot);
    game.Advance(0.5);
    return *dex;
}

bool Shows(TestGame& game, const std::string& path) {
    // A path that leads nowhere counts as not shown. A check for false therefore also passes on a
    // misspelt path, and needs a check for true on the same kind of node to mean something.
    auto node = game.Find(path);
    return node && node->visible;
}

}  // namespace

TEST(PlantDex, PagesWrapAtBothEndsAsThePlayerCountsThem) {
    TestGame game;
    PopupPlantDexController& dex = OpenBook(game, WaterPot::Grass);
    ASSERT_EQ(dex.pageSize(), 9);
    // A book of 20 forms in 9 cells has 3 pages.
    std::vector<const PlantInfo*> twenty(20, dex.plantInfos.front());
    // Twenty copies of one form stand in the open book's list; only their number matters for the
    // paging.
    dex.plantInfos = twenty;
    dex.Refresh();
    // The text counts pages from 1, while the controller's `page` counts from 0.
    EXPECT_EQ(game.Find("PopupPlantDexController/txtPage")->text, "Page: 1/3");
    // Left from the first page goes to the last and right from the last goes to the first, so
    // neither arrow has a dead end.
    dex.OnLeftClicked();
    EXPECT_EQ(game.Find("PopupPlantDexController/txtPage")->text, "Page: 3/3");
    // Two full pages hold 18 forms, so the third has 20 - 18 = 2 and its first two cells are
    // filled.
    EXPECT_TRUE(Shows(game, "PopupPlantDexController/cell1"));
    EXPECT_FALSE(Shows(game, "PopupPlantDexController/cell2"));  // forms 19 and 20 only
    dex.OnRightClicked();
    EXPECT_EQ(game.Find("PopupPlantDexController/txtPage")->text, "Page: 1/3");
    // A book on no water pot holds nothing: one empty page.
    dex.Show(WaterPot::None);
    game.Advance(0.5);
    EXPECT_EQ(game.Find("PopupPlantDexController/txtPage")->text, "Page: 1/1");
    EXPECT_EQ(game.Find("PopupPlantDexController/txtPlantCollected")->text, "Plants: 0/0");
    EXPECT_FALSE(Shows(game, "PopupPlantDexController/cell0"));
}

TEST(PlantDex, ABookOpensOnThePageOfItsNewPlantUntilThatPlantIsViewed) {
    TestGame game;
    const std::vector<int> forms = GrassForms();
    // Nine forms fill a page, so a second page needs at least ten.
    ASSERT_GT(forms.size(), 9u);
    Collect(game, forms[0], false);
    // 10 / 9 = 1 with remainder 1: page index 1, cell index 1.
    Collect(game, forms[10], true);  // the second cell of page 2
    PopupPlantDexController& dex = OpenBook(game, WaterPot::Grass);
    EXPECT_EQ(dex.page, 1);
    EXPECT_TRUE(Shows(game, "PopupPlantDexController/cell1/imgNew"));
    // The entry was written into the state by hand, so the hub has to be told to look again before
    // its mark can be read.
    game.engine().Find("MainUIController")->GetComponent<MainUIController>()->RefreshNew();
    ASSERT_TRUE(game.Find("MainUIController/imgNewPlant"));
    EXPECT_TRUE(game.Find("MainUIController/imgNewPlant")->active);
    // The cell index counts within the open page: cell 1 of page index 1 is form 9 + 1 = 10, the
    // new one.
    dex.OnCellClicked(1);
    game.Advance(0.5);
    // Viewing it clears its badge at once and opens its detail.
    EXPECT_FALSE(game.state().plantData.plantCollectedDatas.back().isNew);
    EXPECT_FALSE(Shows(game, "PopupPlantDexController/cell1/imgNew"));
    EXPECT_TRUE(Shows(game, "PopupPlantDexDetailController"));
    // Back closes the detail, which lies on top; the book under it is then closed by its own call.
    game.Back();
    game.Advance(0.5);
    dex.Close();
    game.Advance(0.5);
    // Closing the book told the hub: its new-plant mark is gone.
    EXPECT_FALSE(game.Find("MainUIController/imgNewPlant")->active);
    // No plant is new any more, so the same book opens on its first page.
    OpenBook(game, WaterPot::Grass);
    EXPECT_EQ(dex.page, 0);
}

TEST(PlantDex, ACollectedFormWithoutPhotoShowsItsPictureNotTheLock) {
    TestGame game;
    const std::vector<int> forms = GrassForms();
    // Only the third form is collected; as cells follow content order, it has to appear in cell 2
    // while cell 0 stays locked.
    Collect(game, forms[2], false);
    OpenBook(game, WaterPot::Grass);
    EXPECT_TRUE(Shows(game, "PopupPlantDexController/cell2/imgIconOriginal"));
    EXPECT_FALSE(Shows(game, "PopupPlantDexController/cell2/notUnlocked"));
    EXPECT_TRUE(Shows(game, "PopupPlantDexController/cell0/notUnlocked"));
    EXPECT_FALSE(Shows(game, "PopupPlantDexController/cell0/imgNew"));
    EXPECT_EQ(game.Find("PopupPlantDexController/txtPlantCollected")->text, "Plants: 1/" + std::to_string(forms.size()));
}

TEST(PlantDex, DeletingThePhotoInTheDetailRedrawsTheDetailAndTheCell) {
    TestGame game;
    const std::vector<int> forms = GrassForms();
    ImageLoader& loader = ImageLoader::Of(game.engine());
    Texture photo(60, 60);
    // The photo is really saved, so that the deletion has a file to take away. The path comes back
    // as an optional and is empty if saving failed.
    auto path = loader.SaveImage(photo, "plant" + std::to_string(forms[0]), "Photo", true);
    ASSERT_TRUE(path);
    Collect(game, forms[0], false).imageUrl = path;
    PopupPlantDexController& dex = OpenBook(game, WaterPot::Grass);
    EXPECT_TRUE(Shows(game, "PopupPlantDexController/cell0/imgIcon"));
    dex.OnCellClicked(0);
    game.Advance(0.5);
    auto* detail = PopupPlantDexDetailController::Instance();
    ASSERT_TRUE(detail);
    EXPECT_TRUE(Shows(game, "PopupPlantDexDetailController/imgPhotoTaked"));
    EXPECT_TRUE(game.Find("PopupPlantDexDetailController/btnShare")->interactable);
    detail->OnDeletePhotoClicked();
    game.Advance(0.2);
    // One deletion has to reach four places: the file, the entry's path, the open detail, and the
    // cell in the book behind it. A cell not redrawn would go on showing a picture whose file is
    // gone.
    EXPECT_FALSE(game.engine().Get<FileSystem>().Exists(*path));
    EXPECT_FALSE(game.state().plantData.plantCollectedDatas.back().imageUrl);
    EXPECT_FALSE(Shows(game, "PopupPlantDexDetailController/imgPhotoTaked"));
    EXPECT_TRUE(Shows(game, "PopupPlantDexDetailController/imgPlant"));
    // Without a photo the share button is switched off, and the direct call at the end shows that
    // the handler copes with a missing photo too.
    EXPECT_FALSE(game.Find("PopupPlantDexDetailController/btnShare")->interactable);
    EXPECT_TRUE(Shows(game, "PopupPlantDexController/cell0/imgIconOriginal"));
    EXPECT_FALSE(Shows(game, "PopupPlantDexController/cell0/imgIcon"));
    // Sharing with no photo does nothing.
    detail->OnShareClicked();
}

TEST(PlantDexNote, OnlyWebAddressesOpen) {
    // The last address has the right scheme but contains a blank, so the scheme alone does not
    // decide.
    const std::pair<const char*, bool> cases[] = {{"https://en.wikipedia.org/wiki/Rose", true},
                                                  {"http://example.org/rose", true},
                                                  {"mailto:someone@example.org", false},
                                                  {"file:///etc/passwd", false},
                                                  {"javascript:alert(1)", false},
                                                  {"/home/player/notes.txt", false},
                                                  {"https://x.org/a b", false}};
    for (auto [url, opens] : cases) EXPECT_EQ(PopupPlantDexNoteController::LinkOf(std::string(url)).has_value(), opens) << url;
    // A plant without a note address gives no link.
    EXPECT_FALSE(PopupPlantDexNoteController::LinkOf(std::nullopt));
}

TEST(PlantDex, TheAlbumsPlantSectionOpensEitherBookAndComesBackAfterIt) {
    TestGame game;
    auto* books = PopupPlantController::Instance();
    ASSERT_TRUE(books);
    books->Open();
    game.Advance(0.5);
    books->OnFruitBookClicked();
    game.Advance(0.5);
    // The section passes the chosen pot on to the book, and steps aside while the book is open.
    EXPECT_EQ(PopupPlantDexController::Instance()->waterPot, WaterPot::Fruit);
    EXPECT_TRUE(Shows(game, "PopupPlantDexController"));
    EXPECT_FALSE(Shows(game, "PopupPlantController"));
    // Back closes only the book; the section it was opened from shows again without another call.
    game.Back();
    game.Advance(0.5);
    EXPECT_FALSE(Shows(game, "PopupPlantDexController"));
    EXPECT_TRUE(Shows(game, "PopupPlantController"));
}

TEST(NewPlantEffect, TellsTheFormsNameAndRarityInEachLanguageWhileItGrowsIn) {
    const struct {
        const char* lang;
        const char* rare;
    } cases[] = {{"en", "Rare"}, {"fr", "Rare"}, {"es", "Rara"}};
    // The language is an option of the game's start, so each one needs a new game.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        TestGame::Options options;
        options.lang = c.lang;
        TestGame game(options);
        const PlantInfo* rare = nullptr;
        for (const PlantInfo& info : GameInformation::Instance()->plantInfos.plantInfos)
            if (info.isFinalForm() && info.rarity == Rarity::Rare) rare = &info;
        ASSERT_TRUE(rare);
        // The id is set directly, without evolving, so the label can be checked for a known form
        // and not one drawn at random.
        game.state().plantData.plantId = rare->id;
        auto* plant = game.engine().Find("PlantController")->GetComponent<PlantController>();
        plant->ShowNewPlantEffect({});
        game.Advance(0.5);
        auto label = game.Find("MainUIController/txtNewPlantName");
        ASSERT_TRUE(label && label->visible);
        EXPECT_NE(label->text->find(rare->plantName()), std::string::npos) << *label->text;
        EXPECT_NE(label->text->find(c.rare), std::string::npos) << *label->text;
        // Five more seconds cover the rest of the effect, after which the label has to be hidden
        // again.
        game.Advance(5);
        EXPECT_FALSE(game.Find("MainUIController/txtNewPlantName")->visible);
    }
}
