// The sticker book played through the real game: its pages, a sticker selected, deleted and shared.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "album/popup_sticker_collection.h"
#include "album/sticker_state.h"
#include "harness/label_fit.h"
#include "kit/dialog_test_support.h"
#include "platform/services/file_system.h"
#include "platform/services/localization.h"
#include "state/data_manager.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// Holds one running game and the popup made in its engine; the tests tap node paths or call the
// popup's handlers directly. slots() hands out the live stickers by reference, so a write there
// changes the state beneath the popup, which Open or Refresh then has to pick up. Book never
// deletes the popup.
struct Book {
    TestGame game;
    PopupStickerCollectionController* popup = nullptr;

    explicit Book(TestGame::Options options = {}) : game(options) {
        game.Frames(2);
        popup = PopupStickerCollectionController::Create(game.engine());
    }
    std::vector<StickerData>& slots() { return game.state().stickerDatas; }
    void Open() {
        popup->Open();
        game.Advance(0.5);
    }
    std::string Page() { return TextOf(game, "PopupStickerCollectionController/txtPage"); }
    // The cell counts from 0 within the page on show, so the same cell stands for a different slot
    // once the page turns.
    bool Shows(int cell) { return Visible(game, "PopupStickerCollectionController/cells/cell" + std::to_string(cell) + "/imgIcon"); }
    bool Selected(int cell) {
        return Visible(game, "PopupStickerCollectionController/cells/cell" + std::to_string(cell) + "/sellected");
    }
};

}  // namespace

TEST(StickerBook, ANewBookShowsNinetyEmptySlotsOnNinePagesThatGoRound) {
    Book book;
    ASSERT_EQ(book.slots().size(), 90u);
    book.Open();
    EXPECT_EQ(book.Page(), "1/9");
    // Ninety slots on nine pages make ten cells a page, 0 to 9; the icons are checked on the first
    // page only.
    for (int cell = 0; cell < 10; ++cell) EXPECT_FALSE(book.Shows(cell));
    ASSERT_TRUE(book.game.Tap("PopupStickerCollectionController/btnLeft"));
    EXPECT_EQ(book.Page(), "9/9") << "left of the first page is the last";
    ASSERT_TRUE(book.game.Tap("PopupStickerCollectionController/btnRight"));
    EXPECT_EQ(book.Page(), "1/9") << "right of the last page is the first";
    book.popup->OnRightClicked();
    EXPECT_EQ(book.Page(), "2/9");
}

TEST(StickerBook, ASelectedStickerStaysSelectedAcrossPagesAndIsDeletedOnce) {
    Book book;
    book.slots()[0].stickerId = 5;
    book.game.state().AddSticker(3);  // the lowest empty slot: 1
    book.slots()[2].stickerId = 999;  // a kind the content has not: shown empty
    book.Open();
    EXPECT_TRUE(book.Shows(0));
    EXPECT_TRUE(book.Shows(1));
    EXPECT_FALSE(book.Shows(2));
    book.popup->OnCellClicked(2);
    EXPECT_EQ(book.popup->selectedSlotId, -1) << "an empty cell selects nothing";
    // Slot 0 holds a sticker here, so a delete that took slot 0 for want of a selection would show
    // up as a changed id.
    book.popup->OnDeleteClicked();
    book.popup->OnShareClicked();
    EXPECT_EQ(book.slots()[0].stickerId, 5) << "nothing selected: nothing deleted";
    EXPECT_TRUE(book.popup->lastSharedFile().empty());

    ASSERT_TRUE(book.game.Tap("PopupStickerCollectionController/cells/cell1"));
    EXPECT_TRUE(book.Selected(1));
    // The selection belongs to a slot, not to a cell: the mark must leave cell 1 on page 2 and
    // come back with page 1.
    book.popup->OnRightClicked();
    EXPECT_FALSE(book.Selected(1)) << "page 2's second cell is another slot";
    book.popup->OnLeftClicked();
    EXPECT_TRUE(book.Selected(1));

    // Deleting marks the slot with kRemoved and leaves it in its place, so the other stickers keep
    // their slot numbers.
    ASSERT_TRUE(book.game.Tap("PopupStickerCollectionController/btnDelete"));
    EXPECT_EQ(book.slots()[1].stickerId, StickerData::kRemoved);
    EXPECT_FALSE(book.Shows(1));
    book.popup->OnDeleteClicked();
    book.popup->OnShareClicked();
    EXPECT_TRUE(book.popup->lastSharedFile().empty()) << "the deleted sticker cannot be shared";
    // Slot 0 holds 5 and slot 2 holds 999, so 8 lands in slot 1 only if a removed slot counts as
    // empty; otherwise slot 3 would be the next one free.
    book.game.state().AddSticker(8);
    book.popup->Refresh();
    EXPECT_EQ(book.slots()[1].stickerId, 8) << "the emptied slot takes the next sticker";

    // Opened again, nothing is selected.
    book.popup->Close();
    LetAnimationsEnd(book.game);
    book.Open();
    EXPECT_EQ(book.popup->selectedSlotId, -1);
}

TEST(StickerBook, SharingWritesTheStickersPictureAsAJpegInTheCache) {
    Book book;
    book.slots()[0].stickerId = 1;
    book.Open();
    book.popup->OnCellClicked(0);
    ASSERT_TRUE(book.game.Tap("PopupStickerCollectionController/btnShare"));
    const std::string& file = book.popup->lastSharedFile();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::filesystem::path(file).filename(), "sharedimg.jpg");
    EXPECT_EQ(std::filesystem::path(file).parent_path(),
              std::filesystem::path(book.game.engine().Get<FileSystem>().TemporaryCachePath()));
    std::optional<std::string> read = book.game.engine().Get<FileSystem>().ReadAll(file);
    // An empty optional must stop the test here, since the next line dereferences it; the size
    // check below guards the indexing in the same way.
    ASSERT_TRUE(read);
    const std::string& bytes = *read;
    ASSERT_GT(bytes.size(), 3u);
    // Plain char may be signed, and 0xFF would then read as -1 and not equal 255, hence the casts.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8) << "a JPEG";
}

TEST(StickerBook, ReadsInEveryLanguage) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        TestGame::Options options;
        options.lang = lang;
        Book book(options);
        book.slots()[0].stickerId = 1;
        book.Open();
        // Comparing with an empty list, rather than asking whether the result is empty, makes a
        // failure print the labels that overflow.
        EXPECT_EQ(OverflowingLabels(book.game.engine().layer(Layer::Popups)), std::vector<std::string>{});
        EXPECT_EQ(book.game.engine().Get<Localization>().missingTerms(), std::set<std::string>{});
    }
}
