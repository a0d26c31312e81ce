/*
 * Checks the plain album records without starting a game: the photo slots with their names and the
 * search for an empty one, and the sticker kinds.
 */
#include <gtest/gtest.h>

#include "album/photo_storage_state.h"
#include "album/sticker_state.h"

using namespace mossle;

TEST(RuradPhotoStorage, NinetySlotsAndTheFirstEmptyOne) {
    RuradPhotoStorage album;
    album.Init();
    ASSERT_EQ(album.photoSlots.size(), 90u);
    EXPECT_EQ(album.photoSlots[89].id, 89);
    EXPECT_EQ(album.photoSlots[7].imageName(), "Rurad07");
    EXPECT_EQ(album.photoSlots[42].imageName(), "Rurad42");
    for (int i = 0; i <= 10; ++i) album.photoSlots[i].imageUrl = "/photos/" + album.photoSlots[i].imageName() + ".jpg";
    album.photoSlots[3].imageUrl.reset();
    // Slots 0 to 10 were filled and 3 emptied again, so the search must give 3 and not 11.
    EXPECT_EQ(album.FindEmptySlot()->id, 3);
    for (auto& slot : album.photoSlots) slot.imageUrl.emplace(1, 'x');  // a literal here trips GCC 12's false -Wrestrict
    EXPECT_EQ(album.FindEmptySlot(), nullptr);
}

TEST(StickerInfo, KindsAreGroupedByIdRange) {
    // Both ends of each range, where an off-by-one would show.
    const std::pair<int, StickerType> cases[] = {{1, StickerType::Type_1_8},   {8, StickerType::Type_1_8},
                                                 {9, StickerType::Type_9_16},  {16, StickerType::Type_9_16},
                                                 {17, StickerType::Type_17_20}, {20, StickerType::Type_17_20}};
    // The extra parentheses keep the macro from splitting at the comma inside the braces.
    for (auto [id, type] : cases) EXPECT_EQ((StickerInfo{id, ""}.stickerType()), type) << id;
    EXPECT_EQ(StickerData{}.stickerId, -1);
}
