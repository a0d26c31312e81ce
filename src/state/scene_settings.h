#pragma once
// Settings of screen objects, read from content/scenes.json: one entry per screen object, named as the
// object is named. Features add the entries of their own objects here.

#include <string>
#include <vector>

#include "bees/bee_spawner_settings.h"
#include "mainscreen/main_screen_settings.h"
#include "minigames/minigame_settings.h"
#include "rurad/rurad_settings.h"

namespace mossle {

struct Vector2 {
    float x = 0;
    float y = 0;

    template <class V>
    void Visit(V& v) {
        v("x", x);
        v("y", y);
    }
};

struct RuradControllerSettings {
    Vector2 garbageArea{2.0f, 0.6f};  // half-extent of the garbage field around the cat, world units
    RuradFaces faces;                  // its keys sit beside garbageArea

    template <class V>
    void Visit(V& v) {
        v("garbageArea", garbageArea);
        faces.Visit(v);
    }
};

// A paged book: how many cells one page shows.
struct PageSettings {
    int pageSize = 9;

    template <class V>
    void Visit(V& v) {
        v("pageSize", pageSize);
    }
};

// The daily gift popup: its reward cells and gift buttons (each day's rewards fill every cell).
struct DailyGiftPopupSettings {
    int rewardCellCount = 6;
    int giftButtonCount = 3;

    template <class V>
    void Visit(V& v) {
        v("rewardCellCount", rewardCellCount);
        v("giftButtonCount", giftButtonCount);
    }
};

// A redeem row: how many sticker cells it shows (a set never has more stickers).
struct RedeemRowSettings {
    int cellCount = 4;

    template <class V>
    void Visit(V& v) {
        v("cellCount", cellCount);
    }
};

struct SceneSettings {
    MainUIControllerSettings mainUIController;
    RuradControllerSettings ruradController;
    PageSettings popupPlantDexController;
    PageSettings popupAlbumRuradController;
    PageSettings popupStickerCollectionController{10};
    DailyGiftPopupSettings popupDailyGiftController;
    RedeemRowSettings popupRedeemRewardRowController;
    MiniGame1Settings popupMiniGame1Controller;
    MiniGame2Settings popupMiniGame2Controller;
    MiniGame3Settings popupMiniGame3Controller;
    BeeSpawnerControllerSettings beeSpawnerController;

    template <class V>
    void Visit(V& v) {
        v("MainUIController", mainUIController);
        v("RuradController", ruradController);
        v("PopupPlantDexController", popupPlantDexController);
        v("PopupAlbumRuradController", popupAlbumRuradController);
        v("PopupStickerCollectionController", popupStickerCollectionController);
        v("PopupDailyGiftController", popupDailyGiftController);
        v("PopupRedeemRewardRowController", popupRedeemRewardRowController);
        v("PopupMiniGame1Controller", popupMiniGame1Controller);
        v("PopupMiniGame2Controller", popupMiniGame2Controller);
        v("PopupMiniGame3Controller", popupMiniGame3Controller);
        v("BeeSpawnerController", beeSpawnerController);
    }
};

}  // namespace mossle
