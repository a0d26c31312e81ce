/*
 * Drives the photo feature through a running test game: framing a picture, capturing it to a JPEG,
 * previewing, keeping, discarding and sharing it. The helpers open the framing popup, put a
 * finished plant on the sill and wait for a picture read by a worker. Most steps follow one path:
 * open the framing, press the shutter, advance time until the photo page is up, then close or
 * discard there. Tests then compare the saved state, the files on disk and the visible nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <chrono>
#include <string>
#include <thread>
#include <fstream>
#include <sys/stat.h>

#include "album/photo_storage_state.h"
#include "album/popup_album_rurad_detail.h"
#include "album/popup_take_screenshot.h"
#include "harness/faulty_file_system.h"
#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "kit/display_preferences.h"
#include "kit/image_loader.h"
#include "kit/popup_opener.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/photo_flows.h"
#include "plants/plant_controller.h"
#include "plants/plant_state.h"
#include "platform/node.h"
#include "platform/particles.h"
#include "platform/render/render_system.h"
#include "platform/services/file_system.h"
#include "platform/services/image_codec.h"
#include "platform/ui/button.h"
#include "rurad/rurad_controller.h"
#include "state/data_manager.h"
#include "state/game_information.h"

using namespace mossle;

namespace {

PopupTakeScreenShotController& Framing() { return *PopupTakeScreenShotController::Instance(); }
PopupAlbumRuradDetailController& PhotoPage() { return *PopupAlbumRuradDetailController::Instance(); }
PhotoFlowController& Flows(TestGame& game) {
    return *game.engine().Find("GamePlayScreenManager")->GetComponent<PhotoFlowController>();
}

// Canvas units to the screen pixels a drag moves (540 x 960 screen).
Vec2 Pixels(TestGame& game, Vec2 canvas) {
    const float k = Framing().unitToScreenMultiplier;
    const Vec2 scale = Framing().node().lossyScale();
    (void)game;
    // Multiplies by both the screen factor and the popup's own scale, so a test can drag in canvas
    // units and compare the result with frame(), which uses the same units.
    return {canvas.x * k * scale.x, canvas.y * k * scale.y};
}

void OpenFraming(TestGame& game, bool scalable) {
    game.Frames(2);  // the scene has started
    // The frame starts as a 750-unit square centred on the screen. The callback does nothing,
    // since callers of this helper look at the framing and not at a finished photo.
    Framing().Show(Rect{0, 0, 750, 750}, "plant99", scalable, [](const std::string&) {});
    game.Advance(0.5);
}

// Takes the first match from the authored plants, so tests don't depend on a fixed id. The
// reference points into that list. Throwing ends the test at once when the content has no such
// plant.
const PlantInfo& AFinalForm() {
    for (const PlantInfo& info : GameInformation::Instance()->plantInfos.plantInfos)
        if (info.isFinalForm() && info.HasWaterPot(WaterPot::Grass)) return info;
    throw std::runtime_error("no final form");
}

// The plant on the sill is a final form new to the collection.
int GrowAFinalForm(TestGame& game) {
    const PlantInfo& form = AFinalForm();
    // The pot has to match the WaterPot::Grass filter used in AFinalForm.
    game.state().potDatas.curremtPotId = WaterPot::Grass;
    game.state().plantData.plantId = form.id;
    game.state().plantData.heart = 0;
    // Adds the collection record that the tests then read as plantCollectedDatas.back(), with no
    // photo yet.
    game.state().plantData.AddPlantCollected(form.id, 0);
    return form.id;
}

// The photo page's picture comes from a real worker thread: frames run until it is there.
void WaitForPicture(TestGame& game) {
    // Gives up after 5000 rounds, at least five seconds, and returns without a failure, so the
    // caller must check that the picture came.
    for (int i = 0; i < 5000 && !PhotoPage().pictureShown(); ++i) {
        game.Frames(1);
        // The worker needs real time, which stepping the game's frames alone may not give it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

TEST(PhotoFraming, TheFrameStaysOnTheScreenAndNeverTurnsInsideOut) {
    TestGame game;
    OpenFraming(game, true);
    PopupTakeScreenShotController& framing = Framing();
    // Half-extents: the canvas is 1152 by 2048 units, the same shape as the 540 x 960 screen.
    EXPECT_FLOAT_EQ(framing.limY, 1024);
    EXPECT_FLOAT_EQ(framing.limX, 576);
    // A move that would take an edge past the top of the screen leaves the frame where it was.
    framing.DragBy(Pixels(game, {0, 700}));
    // The top edge would stand at 700 + 375 = 1075, past 1024, so the whole move is refused and
    // not cut short.
    EXPECT_FLOAT_EQ(framing.frame().y, 0);
    // This one fits: the left edge comes to -150 - 375 = -525 and the top edge to 200 + 375 = 575.
    framing.DragBy(Pixels(game, {-150, 200}));
    EXPECT_NEAR(framing.frame().x, -150, 0.5f);
    EXPECT_NEAR(framing.frame().y, 200, 0.5f);
    // The top-right corner dragged far past the left edge stops at the smallest frame, its left edge put.
    const float left = framing.frame().x - framing.frame().w / 2;
    // With a handle selected, DragBy resizes the frame instead of moving it. The test never clears
    // the selection, so the later drag outwards pulls the same corner.
    framing.handles[2]->isSelected = true;
    framing.DragBy(Pixels(game, {-2000, -2000}));
    EXPECT_FLOAT_EQ(framing.frame().w, PopupTakeScreenShotController::kMinFrame);
    EXPECT_FLOAT_EQ(framing.frame().h, PopupTakeScreenShotController::kMinFrame);
    // The left edge is still at -525. Only the dragged side may give way when the minimum size is
    // reached.
    EXPECT_NEAR(framing.frame().x - framing.frame().w / 2, left, 0.5f);
    // Grown past the whole screen it is the screen, not more, and stays on it.
    framing.DragBy(Pixels(game, {5000, 5000}));
    const Rect f = framing.frame();
    // The small allowance here and below is for float rounding at the screen's edge.
    EXPECT_LE(f.w, 2 * framing.limX + 0.01f);
    EXPECT_LE(f.h, 2 * framing.limY + 0.01f);
    EXPECT_GE(f.x - f.w / 2, -framing.limX - 0.01f);
    EXPECT_LE(f.y + f.h / 2, framing.limY + 0.01f);
    // The margins cover what lies outside: none has a negative size.
    for (const char* margin : {"topPanel", "bottomPanel", "leftPanel", "rightPanel"}) {
        // Each margin fills the gap between the frame and one screen edge, so a frame reaching
        // past that edge would show up here as a negative size.
        Node* part = game.engine().Find(std::string("PopupTakeScreenShotController/") + margin);
        ASSERT_TRUE(part);
        EXPECT_GE(part->sizeDelta().x, 0) << margin;
        EXPECT_GE(part->sizeDelta().y, 0) << margin;
    }
}

TEST(PhotoFraming, TheMoodButtonCyclesThroughTheCatsMoodsAndHeKeepsEach) {
    TestGame game;
    OpenFraming(game, false);
    auto* cat = GamePlayScreenManager::Instance()->ruradController.get();
    ASSERT_TRUE(cat);
    const RuradState first = cat->state();
    // The list below begins with the mood that follows Laugh, so a different starting mood would
    // shift every step.
    EXPECT_EQ(first, RuradState::Laugh);
    const RuradState order[] = {RuradState::Cry, RuradState::Normal, RuradState::Smile, RuradState::Laugh};
    for (RuradState mood : order) {
        Framing().OnButtonRuradStateClicked();
        // The wait comes before the check, so the test proves that the chosen mood lasts and not
        // only that the press set it.
        game.Advance(20);  // long enough for him to cry when left alone
        EXPECT_EQ(cat->state(), mood);
    }
    // Four presses go once round the cycle.
    EXPECT_EQ(cat->state(), first);
}

TEST(PhotoFraming, ClosingWithoutAPhotoChangesNoPath) {
    TestGame game;
    game.Frames(2);
    // The cat photo.
    ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::TakeScreenShot));
    game.Advance(0.5);
    EXPECT_FALSE(game.Find("MainUIController")->visible) << "the hub steps aside while framing";
    game.Back();
    game.Advance(0.5);
    EXPECT_TRUE(game.Find("MainUIController")->visible);
    for (const RuradPhotoSlot& slot : game.state().ruradPhotoStorage.photoSlots) EXPECT_FALSE(slot.imageUrl);
    // The new-plant photo: the plant's photo button comes back while it can still be watered.
    const int id = GrowAFinalForm(game);
    Flows(game).ShowPopupTakeScreenShotForNewPlant(id, false, {});
    game.Advance(0.5);
    game.Back();
    game.Advance(0.5);
    // The plant's record stays in the collection after the cancelled framing; only its photo path
    // remains empty.
    EXPECT_FALSE(game.state().plantData.plantCollectedDatas.back().imageUrl);
    EXPECT_TRUE(game.Find("MainUIController/btnTakePictureNewPlant")->visible);
    EXPECT_TRUE(game.Find("MainUIController")->visible);
}

TEST(PhotoFraming, TheCatPhotoIsAJpegOfTheFramedSceneInTheLowestEmptySlotAndComesBackAfterARestart) {
    TempFolder folder;
    TestGame::Options options;
    // Both games use this folder, so the second one starts from what the first one saved.
    options.dataDir = folder.path();
    std::string path;
    {
        TestGame game(options);
        game.Frames(2);
        RuradPhotoStorage& album = game.state().ruradPhotoStorage;
        // The paths need no files behind them, since a slot counts as taken once it has one. With
        // 3 emptied again, the new photo must go there and not to 11.
        for (int i = 0; i <= 10; ++i) album.photoSlots[static_cast<size_t>(i)].imageUrl = "/nowhere/Rurad.jpg";
        album.photoSlots[3].imageUrl.reset();
        ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::TakeScreenShot));
        game.Advance(0.5);
        // What the screen shows in the frame, just before the capture (the buttons hide for it).
        Framing().OnTakeScreenShotClicked();
        EXPECT_TRUE(Framing().capturePending());
        game.Back();  // ignored while the picture is on its way
        const Rect region = Framing().CaptureRegion();
        auto& render = game.engine().Get<RenderSystem>();
        // A single frame, so the test can draw and keep its own picture of the region with the
        // buttons hidden. The longer wait below then lets the game finish its photo.
        game.Frames(1);
        render.RenderNow();
        const Texture seen = render.CaptureLastFrame(region);
        game.Advance(0.5);
        ASSERT_TRUE(album.photoSlots[3].imageUrl);
        path = *album.photoSlots[3].imageUrl;
        EXPECT_EQ(path, folder.path() + "/Photo/Rurad03.jpg");
        // A real JPEG of the framed region: its size, and the scene's pixels (JPEG's loss aside).
        auto bytes = game.engine().Get<FileSystem>().ReadAll(path);
        ASSERT_TRUE(bytes);
        // The two bytes that open every JPEG file.
        EXPECT_EQ(bytes->substr(0, 2), std::string("\xFF\xD8"));
        auto photo = game.engine().Get<ImageCodec>().Decode(*bytes);
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->width, static_cast<int>(region.w));
        EXPECT_EQ(photo->height, static_cast<int>(region.h));
        // Fatal on purpose: the loop below walks both pixel arrays with one index, so they must
        // have the same layout.
        ASSERT_EQ(seen.width, photo->width);
        double difference = 0;
        // Adds up the difference of each channel byte. Divided by their number, the mean must stay
        // below 6 out of 255 levels, which leaves room for lossy compression.
        for (size_t i = 0; i < photo->rgba.size(); ++i) difference += std::abs(int(photo->rgba[i]) - int(seen.rgba[i]));
        EXPECT_LT(difference / static_cast<double>(photo->rgba.size()), 6.0);
        // The preview is up; its close keeps the photo.
        EXPECT_TRUE(game.Find("PopupAlbumRuradDetailController")->visible);
        PhotoPage().OnCloseWithoutGoBackClicked();
        game.Advance(0.5);
        EXPECT_TRUE(album.photoSlots[3].imageUrl);
        // Without this save the second game would have no path to find in slot 3.
        ASSERT_TRUE(game.session().SaveNow());
    }
    TestGame again(options);
    again.Frames(2);
    ASSERT_TRUE(again.state().ruradPhotoStorage.photoSlots[3].imageUrl);
    EXPECT_EQ(*again.state().ruradPhotoStorage.photoSlots[3].imageUrl, path);
    // Shows the photo from its file in the new game, which proves that the stored path still leads
    // to a readable picture.
    PhotoPage().ShowSlot(3, true, false);
    WaitForPicture(again);
    EXPECT_TRUE(PhotoPage().pictureShown());
}

TEST(PhotoFraming, WithReducedMotionTheNewPhotoFliesBrieflyWithoutSpinning) {
    TestGame game;
    game.Frames(2);
    // Set before the photo is taken, so the preference is already in force when the flight begins.
    DisplayPreferences::Of(game.engine()).SetReduceMotion(true);
    const int id = GrowAFinalForm(game);
    Flows(game).ShowPopupTakeScreenShotForNewPlant(id, false, {});
    game.Advance(0.5);
    Framing().OnTakeScreenShotClicked();
    game.Advance(0.5);
    PhotoPage().OnCloseWithoutGoBackClicked();
    // The flight's node is looked up one frame after the preview closes, while it is still on its
    // way.
    game.Frames(1);
    Node* flight = game.engine().Find("newPhotoFlight");
    ASSERT_TRUE(flight);
    game.Advance(0.3);
    // Checked about 0.3 seconds in, while the node still exists; a spinning flight would have
    // turned it by now.
    EXPECT_FLOAT_EQ(flight->localEulerAngles().z, 0);
    game.Advance(0.3);
    EXPECT_FALSE(game.engine().Find("newPhotoFlight")) << "there within the short flight";
}

TEST(PhotoFraming, ASecondPhotoOfAPlantReplacesItsFileAndTheDiscardEmptiesTheSlot) {
    TestGame game;
    game.Frames(2);
    const int id = GrowAFinalForm(game);
    // Both takes use the same plant id and so the same file name, which makes the second one
    // overwrite the first.
    for (int take = 0; take < 2; ++take) {
        Flows(game).ShowPopupTakeScreenShotForNewPlant(id, false, {});
        game.Advance(0.5);
        Framing().OnTakeScreenShotClicked();
        game.Advance(0.5);
        PhotoPage().OnCloseWithoutGoBackClicked();
        // The new photo flies to the plant album button and is gone once there.
        game.Frames(1);
        EXPECT_TRUE(game.engine().Find("newPhotoFlight"));
        game.Advance(1.5);
        EXPECT_FALSE(game.engine().Find("newPhotoFlight"));
    }
    const auto& url = game.state().plantData.plantCollectedDatas.back().imageUrl;
    ASSERT_TRUE(url);
    // Compares only the end of the path, cutting off as many characters as the expected name has,
    // because the folder before it differs from run to run.
    EXPECT_EQ(url->substr(url->size() - std::string("/plant" + std::to_string(id) + ".jpg").size()),
              "/plant" + std::to_string(id) + ".jpg");
    const std::string folder = ImageLoader::Of(game.engine()).PhotoFolder();
    // Exactly one file: a second take stored beside the first would make the list longer.
    EXPECT_EQ(game.engine().Get<FileSystem>().ListFiles(folder), std::vector<std::string>{"plant" + std::to_string(id) + ".jpg"});
    // A cat photo discarded from its preview leaves no file and an empty slot.
    ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::TakeScreenShot));
    game.Advance(0.5);
    Framing().OnTakeScreenShotClicked();
    game.Advance(0.5);
    // No cat photo exists yet in this game, so the lowest empty slot is 0.
    ASSERT_TRUE(game.state().ruradPhotoStorage.photoSlots[0].imageUrl);
    // Copied, because the discard clears the slot and the path is still needed to look for the
    // file.
    const std::string cat = *game.state().ruradPhotoStorage.photoSlots[0].imageUrl;
    PhotoPage().OnDiscardClicked();
    game.Advance(0.5);
    EXPECT_FALSE(game.state().ruradPhotoStorage.photoSlots[0].imageUrl);
    EXPECT_FALSE(game.engine().Get<FileSystem>().Exists(cat));
}

TEST(PhotoPage, SharingWaitsForItsOwnPictureAndPaysOncePerPlant) {
    // The desktop's opener, as a program that does nothing.
    TempFolder bin;
    const std::string opener = bin.path() + "/xdg-open";
    {
        // The inner block closes the stream, so the whole script is on disk before it is made
        // executable and run.
        std::ofstream script(opener);
        script << "#!/bin/sh\nexit 0\n";
    }
    ::chmod(opener.c_str(), 0755);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.path() + ":" + path).c_str(), 1);
    TestGame game;
    game.Frames(2);
    ImageLoader& loader = ImageLoader::Of(game.engine());
    Texture picture(80, 60);
    const int id = GrowAFinalForm(game);
    game.state().plantData.plantCollectedDatas.back().imageUrl = loader.SaveImage(picture, "plant" + std::to_string(id), "Photo", true);
    // Slot 3's photo is still being read when slot 5 is shown: nothing of slot 3 may be shared.
    loader.SetCacheBudget(0);
    game.state().ruradPhotoStorage.photoSlots[3].imageUrl = loader.SaveImage(picture, "Rurad03", "Photo", true);
    game.state().ruradPhotoStorage.photoSlots[5].imageUrl = loader.SaveImage(picture, "Rurad05", "Photo", true);
    // With the cache emptied under a budget of zero, ShowSlot has to read its picture from the
    // file instead of finding it in memory.
    loader.ClearImageCache();
    PhotoPage().ShowSlot(3, true, false);
    PhotoPage().ShowSlot(5, true, false);
    // No frame has run since the two ShowSlot calls, so slot 5's picture can't be up yet and the
    // button must be off.
    EXPECT_FALSE(game.Find("PopupAlbumRuradDetailController/bottomBar/btnShare")->interactable);
    loader.SetCacheBudget(ImageLoader::kDefaultCacheBudgetBytes);
    PhotoPage().Close();
    game.Advance(0.5);

    const int fishBefore = game.state().goldFish;
    for (int share = 0; share < 2; ++share) {
        PhotoPage().ShowPlant(id, false, true);
        game.Advance(0.5);
        WaitForPicture(game);
        // The reward mark belongs to the first share only; in the second round the plant has
        // already paid.
        EXPECT_EQ(game.Find("PopupAlbumRuradDetailController/bottomBar/btnShare/goldFishReward")->active, share == 0);
        ASSERT_TRUE(game.Find("PopupAlbumRuradDetailController/bottomBar/btnShare")->interactable);
        PhotoPage().OnShareClicked();
        game.Advance(1);
        PhotoPage().Close();
        game.Advance(0.5);
    }
    // Two shares, one gold fish: the flag on the plant's record, checked next, remembers the
    // payment.
    EXPECT_EQ(game.state().goldFish, fishBefore + 1);
    EXPECT_TRUE(game.state().plantData.plantCollectedDatas.back().didReceiveRewardForSharing);
    // A cat photo never pays.
    PhotoPage().ShowSlot(5, true, false);
    game.Advance(0.5);
    WaitForPicture(game);
    EXPECT_FALSE(game.Find("PopupAlbumRuradDetailController/bottomBar/btnShare/goldFishReward")->active);
    PhotoPage().OnShareClicked();
    game.Advance(1);
    // Still the one fish from the plant, though a third share has gone through.
    EXPECT_EQ(game.state().goldFish, fishBefore + 1);
    ::setenv("PATH", path.c_str(), 1);
}

TEST(PhotoFraming, AFailedSaveTellsWhyAndGivesTheButtonsBack) {
    TestGame::Options options;
    options.faultyFiles = true;
    TestGame game(options);
    game.Frames(2);
    ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::TakeScreenShot));
    game.Advance(0.5);
    // Set once the popup is open, so starting the game is not affected. The save then fails at its
    // first step, opening the temporary file.
    game.faulty().FailAlways(FileStep::OpenTemp, FileFault::NoSpace);  // a full disk
    Framing().OnTakeScreenShotClicked();
    // The button hides in the click itself, before a frame runs, so its return below is a real
    // change.
    EXPECT_FALSE(game.Find("PopupTakeScreenShotController/btnScreenShot")->visible);
    game.Advance(0.5);
    EXPECT_FALSE(Framing().capturePending());
    EXPECT_TRUE(game.Find("PopupTakeScreenShotController")->visible);
    EXPECT_TRUE(game.Find("PopupTakeScreenShotController/btnScreenShot")->visible);
    EXPECT_TRUE(game.Find("PopupTakeScreenShotController/btnClose")->visible);
    auto message = game.Find("PopupNoticeController/_message");
    ASSERT_TRUE(message && message->visible);
    // rfind with position 0 tests for a beginning. The reason after the prefix is left open and
    // printed if the check fails.
    EXPECT_EQ(message->text->rfind("Can't take screenshot: ", 0), 0u) << *message->text;
    // A failed write must not leave a path in the album that leads to no file.
    for (const RuradPhotoSlot& slot : game.state().ruradPhotoStorage.photoSlots) EXPECT_FALSE(slot.imageUrl);
}

// The sparkle a tap leaves under the finger is not part of the scene: the photo is taken without it.
TEST(PhotoFraming, TheSparkleUnderTheFingerStaysOutOfThePhoto) {
    TestGame game;
    OpenFraming(game, false);
    game.PointerDown({-2.0f, 3.0f});  // a press on the frame's backdrop leaves a sparkle
    game.PointerUp({-2.0f, 3.0f});
    auto& driver = *GamePlayScreenManager::Instance();
    // The sparkle has to be there first, or the last check would pass without proving anything.
    ASSERT_TRUE(driver.currentEffect);
    ASSERT_TRUE(driver.currentEffect->node().activeInHierarchy());
    Framing().OnTakeScreenShotClicked();
    // Checked with no frame in between, so the click itself must remove or hide the effect; either
    // one passes.
    EXPECT_FALSE(driver.currentEffect && driver.currentEffect->node().activeInHierarchy());
}
