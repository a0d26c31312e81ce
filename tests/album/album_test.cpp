/*
 * Plays the cat photo album through a running test game, from the album menu to the paged section,
 * one photo's page and back. Photos are saved as real files first, so the deletion can be checked
 * in the slot, on the screen and on disk. Time is advanced after each popup change before the next
 * look at the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "album/photo_storage_state.h"
#include "album/popup_album.h"
#include "album/popup_album_rurad_detail.h"
#include "harness/test_game.h"
#include "kit/image_loader.h"
#include "kit/popup_opener.h"
#include "platform/services/file_system.h"
#include "state/data_manager.h"

using namespace mossle;

TEST(AlbumCatPhotos, TenPagesOfNineThatWrapAndADeletedPhotoFreesItsSlot) {
    TestGame game;
    game.Frames(2);
    RuradPhotoStorage& album = game.state().ruradPhotoStorage;
    ImageLoader& loader = ImageLoader::Of(game.engine());
    // Eleven photos fill the first page of nine and two cells of the second.
    for (int i = 0; i <= 10; ++i)
        album.photoSlots[static_cast<size_t>(i)].imageUrl =
            loader.SaveImage(Texture(40, 40), album.photoSlots[static_cast<size_t>(i)].imageName(), "Photo", true);
    // The album menu leads to the cat photos.
    ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::Album));
    game.Advance(0.5);
    ASSERT_TRUE(game.Tap("PopupAlbumController/btnAlbumRurad"));
    game.Advance(0.6);
    auto& section = *PopupAlbumRuradController::Instance();
    EXPECT_TRUE(game.Find("PopupAlbumRuradController")->visible);
    // 90 slots at 9 to a page.
    EXPECT_EQ(section.pageCount(), 10);
    EXPECT_EQ(game.Find("PopupAlbumRuradController/txtPage")->text, "1/10");
    // Left from the first page wraps to the last, and right from there wraps to the first.
    section.OnLeftClicked();
    EXPECT_EQ(game.Find("PopupAlbumRuradController/txtPage")->text, "10/10");
    section.OnRightClicked();
    EXPECT_EQ(game.Find("PopupAlbumRuradController/txtPage")->text, "1/10");
    EXPECT_TRUE(game.Find("PopupAlbumRuradController/cell3/hasPhotoContainer")->visible);
    // Slot 3's photo opens, is deleted, and the section shows again with the slot empty.
    section.OnCellClicked(3);
    game.Advance(0.6);
    ASSERT_TRUE(game.Find("PopupAlbumRuradDetailController")->visible);
    EXPECT_TRUE(game.Find("PopupAlbumRuradDetailController/bottomBar/btnDelete")->visible);
    // Copied before the deletion, which empties imageUrl while the path is still needed for the
    // check on disk.
    const std::string file = *album.photoSlots[3].imageUrl;
    PopupAlbumRuradDetailController::Instance()->OnDeleteClicked();
    game.Advance(0.6);
    EXPECT_FALSE(album.photoSlots[3].imageUrl);
    EXPECT_FALSE(game.engine().Get<FileSystem>().Exists(file));
    EXPECT_TRUE(game.Find("PopupAlbumRuradController")->visible);
    EXPECT_TRUE(game.Find("PopupAlbumRuradController/cell3/dontHavePhotoContainer")->visible);
    // The freed slot comes ahead of 11, the next one never filled.
    EXPECT_EQ(album.FindEmptySlot()->id, 3);
    // Back from the section, the menu again.
    game.Back();
    game.Advance(0.6);
    EXPECT_TRUE(game.Find("PopupAlbumController")->visible);
}
