/*
 * Sorts a sticker id into its group by two upper bounds, and finds a book slot's authored sticker
 * by id.
 */
#include "album/sticker_state.h"

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

StickerType StickerInfo::stickerType() const {
    if (id <= 8) return StickerType::Type_1_8;
    if (id <= 16) return StickerType::Type_9_16;
    return StickerType::Type_17_20;
}

const StickerInfo* StickerData::info() const { return RunningGame::Content().FindStickerInfo(stickerId); }

}  // namespace mossle
