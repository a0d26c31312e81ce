#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include "harness/faulty_file_system.h"
#include "kit/image_loader.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/sdl/sdl_image_codec.h"
#include "harness/temp_folder.h"
#include "harness/test_game.h"

using namespace mossle;

namespace {

Texture Stripes(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = t.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = 90;
            p[3] = 255;
        }
    return t;
}

// A photo store whose reads run when the test says, and whose answers come when it drains them: every
// read and every hand-over is counted and ordered by the test.
struct StoreFixture {
    TempFolder folder;
    FaultyFileSystem files{folder.path()};
    SdlImageCodec codec;
    Engine engine;
    Node& view1 = engine.CreateNode(Layer::Canvas, "view1");
    Node& view2 = engine.CreateNode(Layer::Canvas, "view2");
    std::deque<std::function<void()>> jobs, answers;
    int reads = 0;
    ImageLoader loader{files, codec, [this](std::function<void()> job) { jobs.push_back(std::move(job)); },
                       [this](std::function<void()> work) { answers.push_back(std::move(work)); }, engine.log()};

    std::string photoFolder() const { return folder.path() + "/Photo"; }
    // A JPEG written straight to disk (not through the store, so nothing is cached).
    std::string WritePhoto(const std::string& name, int w = 40, int h = 30) {
        EXPECT_TRUE(files.CreateDirectories(photoFolder()));
        std::string path = photoFolder() + "/" + name;
        EXPECT_TRUE(files.WriteAll(path, *codec.Encode(Stripes(w, h), ImageFormat::Jpeg)));
        return path;
    }
    // Runs the reads queued and hands their answers back, until both are empty.
    void Settle() {
        while (!jobs.empty() || !answers.empty()) {
            while (!jobs.empty()) {
                auto job = std::move(jobs.front());
                jobs.pop_front();
                ++reads;
                job();
            }
            while (!answers.empty()) {
                auto work = std::move(answers.front());
                answers.pop_front();
                work();
            }
        }
    }
};

// What a view was answered, in order: the picture's width, or 0 for none.
struct Answers {
    std::vector<std::string> got;
    ImageLoader::Callback To(Node& view, const std::string& who) {
        return Bind(&view, [this, who](const Sprite& s) {
            got.push_back(who + ":" + std::to_string(s.valid() ? s.texture->width : 0));
        });
    }
};

}  // namespace

TEST(ImageLoader, TwoViewsAskingForOnePhotoShareOneReadInTheOrderTheyAsked) {
    StoreFixture f;
    Answers a;
    std::string path = f.WritePhoto("Rurad03.jpg");
    f.loader.LoadImage(path, a.To(f.view1, "cell"), &f.view1);
    f.loader.LoadImage(path, a.To(f.view2, "detail"), &f.view2);
    EXPECT_TRUE(f.loader.IsLoading(path));
    f.Settle();
    EXPECT_EQ(f.reads, 1);
    EXPECT_EQ(a.got, (std::vector<std::string>{"cell:40", "detail:40"}));
    EXPECT_FALSE(f.loader.IsLoading(path));
    // From now on the cache answers at once.
    f.loader.LoadImage(path, a.To(f.view1, "again"), &f.view1);
    EXPECT_EQ(a.got.back(), "again:40");
    EXPECT_EQ(f.reads, 1);
}

TEST(ImageLoader, AWithdrawnRequestTakesItsQueuedReadAndMarkAway) {
    StoreFixture f;
    Answers a;
    std::string first = f.WritePhoto("Rurad00.jpg"), second = f.WritePhoto("Rurad01.jpg");
    f.loader.LoadImage(first, a.To(f.view1, "first"), &f.view1);   // its read starts
    f.loader.LoadImage(second, a.To(f.view2, "second"), &f.view2); // waits in the queue
    EXPECT_EQ(f.loader.backgroundQueue().queuedCount(), 1u);
    f.loader.DeleteCallBack(second, &f.view2);
    EXPECT_EQ(f.loader.backgroundQueue().queuedCount(), 0u);
    EXPECT_FALSE(f.loader.IsLoading(second));
    f.Settle();
    EXPECT_EQ(f.reads, 1);
    EXPECT_EQ(a.got, (std::vector<std::string>{"first:40"}));
    // Asked for again, it is read again: the mark did not stay behind to make it wait for ever.
    f.loader.LoadImage(second, a.To(f.view2, "second"), &f.view2);
    f.Settle();
    EXPECT_EQ(a.got.back(), "second:40");
    // A withdrawn request of a read already running leaves the read to finish and be cached.
    std::string third = f.WritePhoto("Rurad02.jpg");
    f.loader.LoadImage(third, a.To(f.view1, "third"), &f.view1);
    f.loader.DeleteCallBack(third, &f.view1);
    f.Settle();
    EXPECT_TRUE(f.loader.IsCached(third));
    EXPECT_EQ(a.got.back(), "second:40");
}

TEST(ImageLoader, ASavedPhotoIsAnsweredFromTheCacheWithoutARead) {
    StoreFixture f;
    Answers a;
    std::string error;
    auto path = f.loader.SaveImage(Stripes(64, 48), "plant12", "Photo", true, &error);
    ASSERT_TRUE(path) << error;
    EXPECT_EQ(*path, f.photoFolder() + "/plant12.jpg");
    f.loader.LoadImage(*path, a.To(f.view1, "dex"), &f.view1);
    EXPECT_EQ(a.got, (std::vector<std::string>{"dex:64"}));
    EXPECT_EQ(f.reads, 0);
    EXPECT_TRUE(f.jobs.empty());
    // A second photo of the same plant replaces the file and the cached picture; the path stays one.
    auto again = f.loader.SaveImage(Stripes(80, 60), "plant12", "Photo", true);
    EXPECT_EQ(again, path);
    f.loader.LoadImage(*path, a.To(f.view1, "dex"), &f.view1);
    EXPECT_EQ(a.got.back(), "dex:80");
    EXPECT_EQ(f.files.ListFiles(f.photoFolder()), std::vector<std::string>{"plant12.jpg"});
    std::string bytes = *f.files.ReadAll(*path);
    EXPECT_EQ(f.codec.Decode(bytes)->width, 80);
}

TEST(ImageLoader, AFailedRetakeLeavesTheOldPhotoWhole) {
    StoreFixture f;
    auto path = f.loader.SaveImage(Stripes(64, 48), "plant12", "Photo", true);
    ASSERT_TRUE(path);
    const std::string before = *f.files.ReadAll(*path);
    f.files.FailAt(FileStep::WriteTemp, FileFault::NoSpace);
    std::string error;
    EXPECT_FALSE(f.loader.SaveImage(Stripes(80, 60), "plant12", "Photo", true, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*f.files.ReadAll(*path), before);
}

TEST(ImageLoader, APhotoThatCannotBeShownAnswersNoneAndIsToldOnce) {
    StoreFixture f;
    std::string truncated = f.WritePhoto("Rurad05.jpg");
    std::string whole = *f.files.ReadAll(truncated);
    ASSERT_TRUE(f.files.WriteAll(truncated, whole.substr(0, 20)));
    ASSERT_TRUE(f.files.WriteAll(f.photoFolder() + "/Rurad06.jpg", "not a picture at all"));
    std::string tiny = f.WritePhoto("Rurad07.jpg", 8, 8);
    const std::string cases[] = {f.photoFolder() + "/Rurad04.jpg" /* missing */, truncated,
                                 f.photoFolder() + "/Rurad06.jpg", tiny};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        Answers a;
        for (int i = 0; i < 2; ++i) {
            f.loader.LoadImage(path, a.To(f.view1, "cell"), &f.view1);
            f.Settle();
        }
        // Every request is answered, with none, and the path is free for the next request.
        EXPECT_EQ(a.got, (std::vector<std::string>{"cell:0", "cell:0"}));
        EXPECT_FALSE(f.loader.IsLoading(path));
        EXPECT_FALSE(f.loader.IsCached(path));
        EXPECT_FALSE(f.loader.backgroundQueue().isLoading());
        int told = 0;
        for (const std::string& line : f.engine.log().RecentLines())
            if (line.find(path) != std::string::npos) ++told;
        EXPECT_EQ(told, 1);
    }
    EXPECT_EQ(f.loader.pendingCount(), 0u);
}

TEST(ImageLoader, APathOutsideThePhotoFolderIsNeverReadNorDeleted) {
    StoreFixture f;
    f.WritePhoto("plant3.jpg");
    // A photo-like file the save must never reach.
    const std::string outside = f.folder.path() + "/secret.jpg";
    ASSERT_TRUE(f.files.WriteAll(outside, *f.codec.Encode(Stripes(40, 30), ImageFormat::Jpeg)));
    ASSERT_EQ(::symlink(outside.c_str(), (f.photoFolder() + "/link.jpg").c_str()), 0);
    const std::string cases[] = {outside, f.photoFolder() + "/../secret.jpg", f.photoFolder() + "/link.jpg",
                                 "secret.jpg", f.photoFolder()};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        Answers a;
        f.loader.LoadImage(path, a.To(f.view1, "cell"), &f.view1);
        f.Settle();
        EXPECT_EQ(a.got, std::vector<std::string>{"cell:0"});
        f.loader.DeleteImage(path);
        EXPECT_TRUE(f.files.Exists(outside));
    }
    EXPECT_TRUE(f.files.Exists(f.photoFolder()));
    // A photo inside the folder is deleted.
    f.loader.DeleteImage(f.photoFolder() + "/plant3.jpg");
    EXPECT_FALSE(f.files.Exists(f.photoFolder() + "/plant3.jpg"));
}

TEST(ImageLoader, TheCacheKeepsTheMostRecentlyUsedWithinItsBudget) {
    StoreFixture f;
    Answers a;
    const size_t onePhoto = 64 * 48 * 4;
    f.loader.SetCacheBudget(2 * onePhoto);
    auto p0 = *f.loader.SaveImage(Stripes(64, 48), "Rurad00", "Photo", true);
    auto p1 = *f.loader.SaveImage(Stripes(64, 48), "Rurad01", "Photo", true);
    f.loader.LoadImage(p0, a.To(f.view1, "cell"), &f.view1);  // p0 is now the most recent
    auto p2 = *f.loader.SaveImage(Stripes(64, 48), "Rurad02", "Photo", true);
    EXPECT_TRUE(f.loader.IsCached(p0));
    EXPECT_FALSE(f.loader.IsCached(p1));
    EXPECT_TRUE(f.loader.IsCached(p2));
    EXPECT_EQ(f.loader.cacheBytes(), 2 * onePhoto);
    // The dropped one is read back from its file.
    f.loader.LoadImage(p1, a.To(f.view1, "cell"), &f.view1);
    f.Settle();
    EXPECT_EQ(f.reads, 1);
    EXPECT_EQ(a.got.back(), "cell:64");
}

TEST(ImageLoader, TheGamesStoreReadsOnAWorkerAndAnswersOnTheMainThread) {
    TestGame game;
    ImageLoader& loader = ImageLoader::Of(game.engine());
    SdlImageCodec codec;
    ASSERT_TRUE(game.engine().Get<FileSystem>().CreateDirectories(loader.PhotoFolder()));
    const std::string path = loader.PhotoFolder() + "/Rurad09.jpg";
    ASSERT_TRUE(game.engine().Get<FileSystem>().WriteAll(path, *codec.Encode(Stripes(50, 40), ImageFormat::Jpeg)));
    Node& view = game.engine().CreateNode(Layer::Canvas, "view");
    int width = -1;
    loader.LoadImage(path, Bind(&view, [&width](const Sprite& s) { width = s.valid() ? s.texture->width : 0; }), &view);
    // The worker is a real thread: frames run until it answers (a busy machine may take a while).
    for (int i = 0; i < 5000 && width < 0; ++i) {
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(width, 50);
    EXPECT_FALSE(loader.backgroundQueue().isLoading());
}
