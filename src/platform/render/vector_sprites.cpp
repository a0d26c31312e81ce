/*
 * Turns SVG text into a sprite whose pixels are remade for the size it is drawn at. MakeSprite
 * wraps a picture that already holds its base step, taken from the set made ahead or rasterised on
 * the spot. Each draw then calls For, which returns the fitting step if it is made; otherwise it
 * makes the step or queues it and draws the nearest. The base must be stored before the first For,
 * because that fallback picks from the steps made.
 */
#include "platform/render/vector_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <thread>

#include "platform/log.h"
#include "platform/services/worker_tasks.h"
#include "platform/stopwatch.h"
#include "platform/utf8.h"

namespace mossle {

namespace {
constexpr uint32_t kVariationSelector = 0xFE0F;
constexpr uint32_t kJoiner = 0x200D;

std::string JoinHex(const std::vector<uint32_t>& points) {
    std::string out;
    char buf[12];
    for (uint32_t cp : points) {
        std::snprintf(buf, sizeof buf, "%x", cp);
        if (!out.empty()) out += '-';
        out += buf;
    }
    return out + ".svg";
}
}  // namespace

std::vector<std::string> EmojiPictureFileNames(std::string_view emoji) {
    std::vector<uint32_t> all;
    for (size_t i = 0; i < emoji.size();) {
        uint32_t cp = DecodeUtf8(emoji, i);
        if (cp == 0xFFFD) return {};
        all.push_back(cp);
    }
    std::vector<uint32_t> bare;
    for (uint32_t cp : all)
        if (cp != kVariationSelector) bare.push_back(cp);
    if (bare.empty()) return {};
    const bool joined = std::find(all.begin(), all.end(), kJoiner) != all.end();
    // U+2764 U+FE0F gives "2764.svg", then "2764-fe0f.svg"; with a joiner the full spelling comes
    // first. Without a selector both spellings are the same, so one name is returned.
    std::vector<std::string> names{JoinHex(joined ? all : bare)};
    if (all.size() != bare.size()) names.push_back(JoinHex(joined ? bare : all));
    return names;
}

// --- bases made ahead ---

void PictureBasesMadeAhead::Make(const SvgRasterizer& rasterizer, const std::vector<std::string>& svgs, int threads) {
    // These point into svgs, which outlives the helpers because they are joined below. Repeated
    // documents, and those already in bases_, are left out.
    std::vector<const std::string*> wanted;
    for (const std::string& svg : svgs)
        if (!bases_.count(svg) && std::none_of(wanted.begin(), wanted.end(), [&](const std::string* w) { return *w == svg; }))
            wanted.push_back(&svg);
    // Each thread takes the next document and keeps its base in the document's own slot.
    std::vector<std::optional<Texture>> made(wanted.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to one thread, so no two write the same slot and made needs
        // no lock. bases_ is only written after the joins.
        for (size_t i; (i = next.fetch_add(1)) < wanted.size();) made[i] = VectorPicture::RasteriseStep(rasterizer, *wanted[i], 0);
    };
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < threads && static_cast<size_t>(i) < wanted.size(); ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked: the ones there are, and this one, make them all.
    }
    work();
    for (std::thread& t : helpers) t.join();
    for (size_t i = 0; i < wanted.size(); ++i)
        if (made[i]) bases_.emplace(*wanted[i], std::move(*made[i]));
}

std::optional<Texture> PictureBasesMadeAhead::Take(const std::string& svg) {
    auto it = bases_.find(svg);
    if (it == bases_.end()) {
        ++missed_;
        return std::nullopt;
    }
    Texture base = std::move(it->second);
    bases_.erase(it);
    return base;
}

// --- the maker ---

VectorPictureMaker::VectorPictureMaker(std::shared_ptr<const SvgRasterizer> rasterizer, Logger& log, int workerThreads,
                                       std::shared_ptr<PictureBasesMadeAhead> madeAhead)
    : rasterizer_(std::move(rasterizer)), log_(log), madeAhead_(std::move(madeAhead)) {
    if (workerThreads > 0) workers_ = std::make_unique<WorkerTasks>(log_, workerThreads);
}

VectorPictureMaker::~VectorPictureMaker() {
    stopping_->store(true);
    if (workers_) workers_->Shutdown();
}

std::optional<Sprite> VectorPictureMaker::MakeSprite(std::string svg, std::string name, std::string* error) {
    // Must come before svg is moved into the picture, as the base is looked up by that text.
    std::optional<Texture> base = madeAhead_ ? madeAhead_->Take(svg) : std::nullopt;
    auto picture = std::make_shared<VectorPicture>(weak_from_this(), rasterizer_, std::move(svg));
    if (base) picture->UseBase(std::move(*base));
    else if (!picture->MakeBase(error)) return std::nullopt;
    Sprite s;
    // For(1) resolves to step 0, which is stored by now, so it returns the base without queueing
    // work or using up the first sight.
    s.texture = picture->For(1).texture;
    s.pixelRect = {0, 0, static_cast<float>(VectorPicture::kBaseWidth), static_cast<float>(VectorPicture::kBaseHeight)};
    s.name = std::move(name);
    s.sizes = std::move(picture);
    return s;
}

bool VectorPictureMaker::FrameBuilt() {
    // For calls Queued only when there are workers, so workers_ is not null in the branch below.
    const bool again = firstFrame_ && queuedThisFrame_ > 0;
    if (again) {
        Stopwatch took;
        workers_->WaitIdle();
        // How long the first frame waited for its pictures, in the log file.
        log_.Debug("The first frame waited " + std::to_string(static_cast<int>(took.ElapsedSeconds() * 1000 + 0.5)) +
                   " ms for its " + std::to_string(queuedThisFrame_) + " pictures at their size");
    }
    firstFrame_ = false;
    spent_ = 0;
    queuedThisFrame_ = 0;
    return again;
}

void VectorPictureMaker::WaitIdle() {
    if (workers_) workers_->WaitIdle();
}

bool VectorPictureMaker::FirstSightAtOnce(int width) const {
    // With workers, the first frame queues everything for FrameBuilt to wait on. Later the budget
    // is checked before the work, so the last picture let through can overrun it. The widest step
    // that passes is step 4 at 460 px; step 5 is 647 px.
    return !workers_ || (!firstFrame_ && spent_ < kFrameBudgetSeconds && width <= kAtOnceMaxWidth);
}

// --- one picture ---

VectorPicture::VectorPicture(std::weak_ptr<VectorPictureMaker> maker, std::shared_ptr<const SvgRasterizer> rasterizer,
                             std::string svg)
    : maker_(std::move(maker)), rasterizer_(std::move(rasterizer)), svg_(std::move(svg)) {}

int VectorPicture::Eighths(int step) {
    step = std::clamp(step, kMinStep, kMaxStep);
    // Rounded to whole eighths: step 1 is 11.31, so 11 (scale 1.375); step 2 is 16; step -4 is 2.
    return static_cast<int>(std::lround(8 * std::pow(2.0, step / 2.0)));
}

int VectorPicture::StepFor(float screenScale) {
    if (!(screenScale > 0)) return kMinStep;
    // The slack keeps a scale a hair over a step from jumping up: 1.0001 needs 8.0008 eighths and
    // still gets step 0. A scale of 1.4 needs 11.2, more than the 11 of step 1, so it gets step 2.
    for (int step = kMinStep; step < kMaxStep; ++step)
        if (Eighths(step) >= screenScale * 8 - 1e-3f) return step;
    return kMaxStep;
}

// Adding 7 rounds up, so the sprite's rect times the scale stays inside the texture: step 1 needs
// 158.125 px and gets 159.
int VectorPicture::WidthAt(int step) { return (kBaseWidth * Eighths(step) + 7) / 8; }
int VectorPicture::HeightAt(int step) { return (kBaseHeight * Eighths(step) + 7) / 8; }

std::optional<Texture> VectorPicture::Rasterise(int step, std::string* error) const {
    return RasteriseStep(*rasterizer_, svg_, step, error);
}

std::optional<Texture> VectorPicture::RasteriseStep(const SvgRasterizer& rasterizer, const std::string& svg, int step,
                                                    std::string* error) {
    // The font's pictures fill 120 of its 128 rows, from the fourth row down, centred across.
    constexpr double kSquare = kBaseHeight * 120.0 / 128, kTop = kBaseHeight * 4.0 / 128;
    // At step 0 side is 102, left is 6 and top is 3, in a texture of 115 x 109. The margins stay
    // transparent because a new Texture is zeroed.
    const double k = Eighths(step) / 8.0;
    const int side = std::max(1, static_cast<int>(std::lround(kSquare * k)));
    auto square = rasterizer.Rasterise(svg, side, side, error);
    if (!square) return std::nullopt;
    Texture out(WidthAt(step), HeightAt(step));
    const int left = std::max(0, static_cast<int>(std::floor((kBaseWidth * k - side) / 2)));
    const int top = static_cast<int>(std::lround(kTop * k));
    const int w = std::min(square->width, out.width - left);
    for (int y = 0; y < square->height && top + y < out.height; ++y)
        std::copy_n(square->Pixel(0, y), static_cast<size_t>(w) * 4, out.Pixel(left, top + y));
    return out;
}

bool VectorPicture::MakeBase(std::string* error) {
    auto base = Rasterise(0, error);
    if (!base) return false;
    UseBase(std::move(*base));
    return true;
}

void VectorPicture::UseBase(Texture base) { Store(0, std::make_shared<const Texture>(std::move(base))); }

SpriteResolution VectorPicture::Resolution(int step, const std::shared_ptr<const Texture>& texture) const {
    return {texture, Eighths(step) / 8.0f};
}

// Takes the lock itself, and the mutex is not recursive, so callers must not hold it. Clearing the
// pending mark lets the step be asked for again after it has been dropped.
void VectorPicture::Store(int step, std::shared_ptr<const Texture> texture) {
    std::lock_guard lock(mutex_);
    pending_.erase(step);
    made_[step] = std::move(texture);
    // Keep the base and the steps drawn last.
    while (made_.size() > kKeptSteps + 1) {
        int oldest = step;
        uint64_t when = UINT64_MAX;
        // With steps 0 to 3 made and 4 just stored there is one too many, and whichever of 1, 2
        // and 3 has the smallest tick goes. A step with no recorded use counts as 0 and goes
        // first.
        for (const auto& [s, _] : made_) {
            if (s == 0 || s == step) continue;
            uint64_t used = lastUse_.count(s) ? lastUse_[s] : 0;
            if (used < when) { when = used; oldest = s; }
        }
        if (oldest == step) break;
        made_.erase(oldest);
    }
}

std::vector<int> VectorPicture::StepsMade() const {
    std::lock_guard lock(mutex_);
    std::vector<int> out;
    for (const auto& [s, _] : made_) out.push_back(s);
    return out;
}

SpriteResolution VectorPicture::For(float screenScale) {
    const int want = StepFor(screenScale);
    auto maker = maker_.lock();
    std::unique_lock lock(mutex_);
    if (maker) lastUse_[want] = maker->Tick();
    if (auto it = made_.find(want); it != made_.end()) return Resolution(want, it->second);
    // Reads made_, so the lock must be held. Keys rise, and <= lets the later one win: wanting 2
    // with 0 and 4 made gives 4.
    auto nearest = [&] {
        // The closest step made, the larger one on a tie (sharper).
        auto best = made_.begin();
        for (auto it = made_.begin(); it != made_.end(); ++it)
            if (std::abs(it->first - want) <= std::abs(best->first - want)) best = it;
        return Resolution(best->first, best->second);
    };
    if (!maker || pending_.count(want)) return nearest();
    // Set when a step is first missing, not on the first call, so with workers a picture gets one
    // chance to be made on the main thread.
    const bool firstSight = !sighted_;
    sighted_ = true;
    if (!maker->workers() || (firstSight && maker->FirstSightAtOnce(WidthAt(want)))) {
        // Released because rasterising is slow and Store locks again.
        lock.unlock();
        Stopwatch took;
        auto made = Rasterise(want);
        maker->Spent(took.ElapsedSeconds());
        if (!made) {
            std::lock_guard relock(mutex_);
            pending_.insert(want);  // never asked again: the nearest step stands in
            return nearest();
        }
        auto texture = std::make_shared<const Texture>(std::move(*made));
        Store(want, texture);
        return Resolution(want, texture);
    }
    // Marked under the lock before the job is queued, so the job's Store cannot clear the mark
    // before it is set, and later draws do not queue the step twice.
    pending_.insert(want);
    maker->Queued();
    // The weak hold lets a picture go while its job is queued; lock() then keeps it alive while it
    // is drawn. Rasterise reads only const members, so it needs no lock.
    std::weak_ptr<VectorPicture> self = weak_from_this();
    maker->workers()->Run([self, want, stopping = maker->stopping()] {
        auto picture = stopping->load() ? nullptr : self.lock();
        if (!picture) return;
        // A step that cannot be made stays pending: the nearest step made stands in for it.
        if (auto made = picture->Rasterise(want)) picture->Store(want, std::make_shared<const Texture>(std::move(*made)));
    });
    return nearest();
}

}  // namespace mossle
