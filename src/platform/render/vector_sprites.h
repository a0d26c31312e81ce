#pragma once
// Vector pictures as sprites: an SVG drawn at the size it is shown, in size steps, cached per step.
//
// A picture's sprite keeps one rect, pivot and unit size at every size: its own pixels are the base step
// (scale 1, the box of the colour emoji font's pictures at its native size: 115 x 109 px, the picture
// in a square filling 120 of every 128 rows, so a vector picture takes the room a font one took). A
// draw asks for the step just above the size it covers (steps of a factor of √2, from a quarter to
// about eleven times the base, no side over about 1300 px). A step already made is drawn at once. A
// missing one is made on the worker threads while the nearest step made is drawn, so a resize never
// stalls a frame; a picture's first sight is made at once on the main thread while the frame's budget
// of main-thread time lasts, when it is small enough to take a few milliseconds. The first frame is
// drawn at its size whole: its pictures are made on the workers side by side, waited for, and the
// frame's list built again from them. Without worker threads (headless runs, tests) every step is made
// at once, so the same frames come out every run. A picture keeps a few recently drawn steps and lets
// the others go.
//
// Rules: For() and FrameBuilt() on the main thread; the workers only rasterise and store under the
// picture's lock. The maker is owned by whoever made it (the sprite library) and joins its workers when
// it goes; a picture only keeps a weak hold on it, so a sprite that outlives it still draws (from the
// steps it has), and a job never holds the last hold on the workers it runs on.

#include <atomic>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"
#include "platform/services/svg_rasterizer.h"

namespace mossle {

class Logger;
class WorkerTasks;

// The file names an emoji's picture may have in a set named by code points ("1f33b.svg"): lower-case hex
// joined by '-', the variation selector FE0F left out of a single emoji but kept in a sequence with a
// joiner, then the other spelling. Empty for text that is not UTF-8.
std::vector<std::string> EmojiPictureFileNames(std::string_view emoji);

// Base steps of pictures made ahead of their first sight, on another thread while the main thread is busy
// (the window opening), so the screen that shows them does not rasterise them itself.
//
// Rules: Make may run on any thread; the maker takes the bases on the main thread once the whole set is
// handed over (after the thread that made it is joined). A base is found by the exact text of its
// document, so a base made ahead is the very pixels its first sight would have made.
class PictureBasesMadeAhead {
public:
    // Makes the base step of each document the rasterizer can draw, on the calling thread and up to
    // `threads - 1` more of its own (joined before it returns).
    void Make(const SvgRasterizer& rasterizer, const std::vector<std::string>& svgs, int threads = 1);
    // The base made of this document, handed out once; nullopt when none was made of it.
    std::optional<Texture> Take(const std::string& svg);
    // Bases not taken yet, and the documents asked for that had none.
    size_t size() const { return bases_.size(); }
    int missed() const { return missed_; }

private:
    std::map<std::string, Texture> bases_;
    int missed_ = 0;
};

class VectorPictureMaker : public std::enable_shared_from_this<VectorPictureMaker> {
public:
    // Main-thread time a frame may spend making pictures seen for the first time.
    static constexpr double kFrameBudgetSeconds = 0.004;

    // `workerThreads` 0: every step is made at once. A base in `madeAhead` is taken instead of made.
    VectorPictureMaker(std::shared_ptr<const SvgRasterizer> rasterizer, Logger& log, int workerThreads,
                       std::shared_ptr<PictureBasesMadeAhead> madeAhead = nullptr);
    ~VectorPictureMaker();
    VectorPictureMaker(const VectorPictureMaker&) = delete;
    VectorPictureMaker& operator=(const VectorPictureMaker&) = delete;

    // A sprite of the picture, its base step made now; nullopt (with `error`) when it cannot be drawn.
    // The maker must be held by a shared_ptr.
    std::optional<Sprite> MakeSprite(std::string svg, std::string name, std::string* error);
    // A frame's list is built: the next frame has its own budget. After the first frame, once the
    // pictures it asked for are made; true when the list must then be built again to show them.
    bool FrameBuilt();
    // Blocks until every step asked for so far is made (tests, screenshots).
    void WaitIdle();

    WorkerTasks* workers() const { return workers_.get(); }
    // Set as the maker goes: the jobs still queued then end without drawing.
    std::shared_ptr<const std::atomic<bool>> stopping() const { return stopping_; }
    // Whether a picture seen for the first time, `width` px wide, is made at once now, on the main
    // thread: while the frame's budget lasts and for a size that takes a few milliseconds at most.
    bool FirstSightAtOnce(int width) const;
    static constexpr int kAtOnceMaxWidth = 512;
    void Spent(double seconds) { spent_ += seconds; }
    void Queued() { ++queuedThisFrame_; }
    uint64_t Tick() { return ++tick_; }

private:
    std::shared_ptr<const SvgRasterizer> rasterizer_;
    Logger& log_;
    std::unique_ptr<WorkerTasks> workers_;
    std::shared_ptr<PictureBasesMadeAhead> madeAhead_;
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    bool firstFrame_ = true;
    double spent_ = 0;
    int queuedThisFrame_ = 0;
    uint64_t tick_ = 0;
};

class VectorPicture final : public SpriteSizes, public std::enable_shared_from_this<VectorPicture> {
public:
    static constexpr int kBaseWidth = 115, kBaseHeight = 109;
    static constexpr int kMinStep = -4, kMaxStep = 7;  // a quarter of the base .. 1309 x 1240 px
    static constexpr size_t kKeptSteps = 3;            // besides the base

    VectorPicture(std::weak_ptr<VectorPictureMaker> maker, std::shared_ptr<const SvgRasterizer> rasterizer,
                  std::string svg);

    // Step n is drawn at m / 8 of the base size, m = round(8 * √2^n).
    static int Eighths(int step);
    // The pixels of the step's texture (the base box times its scale, rounded up).
    static int WidthAt(int step);
    static int HeightAt(int step);
    // The step of the first size at least `screenScale` times the base (clamped to the steps there are).
    static int StepFor(float screenScale);
    // The picture at one step: the SVG in its square, centred in the font's box.
    std::optional<Texture> Rasterise(int step, std::string* error = nullptr) const;
    static std::optional<Texture> RasteriseStep(const SvgRasterizer& rasterizer, const std::string& svg, int step,
                                                std::string* error = nullptr);

    // Makes the base step; false with `error` when the document cannot be drawn.
    bool MakeBase(std::string* error);
    // Takes a base step made elsewhere of this picture's document.
    void UseBase(Texture base);
    SpriteResolution For(float screenScale) override;
    // The steps made so far (tests).
    std::vector<int> StepsMade() const;

private:
    void Store(int step, std::shared_ptr<const Texture> texture);
    SpriteResolution Resolution(int step, const std::shared_ptr<const Texture>& texture) const;

    std::weak_ptr<VectorPictureMaker> maker_;
    const std::shared_ptr<const SvgRasterizer> rasterizer_;
    const std::string svg_;
    mutable std::mutex mutex_;
    std::map<int, std::shared_ptr<const Texture>> made_;  // by step; the base (0) always
    std::map<int, uint64_t> lastUse_;
    std::set<int> pending_;
    bool sighted_ = false;  // drawn at a step of its own size once
};

}  // namespace mossle
