#include "app/game_session.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "app/developer_panel.h"
#include "kit/developer_mode.h"
#include "app/save_notice_overlay.h"
#include "app/video_overlay.h"
#include "kit/shared_services.h"
#include "mainscreen/main_scene.h"
#include "platform/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/audio/sound_bank.h"
#include "platform/camera.h"
#include "platform/input/event_system.h"
#include "platform/input/input.h"
#include "platform/ui/focus.h"
#include "platform/node.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/trigger_area.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_cache.h"
#include "platform/render/vector_sprites.h"
#include "platform/sdl/libnotify_poster.h"
#include "platform/sdl/sdl_image_codec.h"
#include "platform/sdl/sdl_mixer_audio_backend.h"
#include "platform/sdl/sdl_svg_rasterizer.h"
#include "platform/sdl/ttf_glyph_source.h"
#include "platform/services/analytics_service.h"
#include "platform/services/boot_unbiased_clock.h"
#include "platform/services/desktop_gallery.h"
#include "platform/services/link_opener.h"
#include "platform/services/local_notifications.h"
#include "platform/services/log_sinks.h"
#include "platform/services/main_thread_dispatcher.h"
#include "platform/services/posix_file_system.h"
#include "platform/services/preference_store.h"
#include "platform/services/process_launcher.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/services/store_update_service.h"
#include "platform/services/system_device_clock.h"
#include "platform/services/table_localization.h"
#include "platform/services/virtual_clock.h"
#include "platform/services/worker_tasks.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"
#include "state/game_information.h"
#include "state/game_scenes.h"

namespace mossle {

namespace {

// The music is long to make: the worker makes it with this many threads, so it is ready as the main
// screen starts playing it.
constexpr int kSoundSynthesisThreads = 4;
constexpr int kPictureThreadsAhead = 3;  // the first screen's pictures, drawn while the rest is read

// The preference that keeps the language the player last chose.
constexpr const char* kChosenLanguageKey = "language.chosen";

// A file that cannot be opened gives an empty string, so a missing content file shows up only in
// what the caller's parser makes of empty text.
std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A variable that is set but empty counts as not set.
std::string EnvOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

std::string ContentDirOf(const SessionOptions& options) {
    return options.contentDir.empty() ? std::string(MOSSLE_CONTENT_DIR) : options.contentDir;
}

// The emoji's vector pictures, installed beside the content folder by scripts/setup-deps (or where
// MOSSLE_ART_DIR says).
std::string ArtFolderOf(const std::string& contentDir) {
    return EnvOr("MOSSLE_ART_DIR", (contentDir + "/../art/node_modules/@twemoji/svg").c_str());
}

// The music the main screen starts as it opens, long to convert for the sound device: the day's and the
// night's (one plays by the hour) and the bees' first track (a new game's). Known once the content is.
std::vector<std::string> FirstScreenMusic(const Engine& engine) {
    auto* ahead = engine.TryGet<ContentLoadedAhead>();
    if (!ahead || !ahead->loaded) return {};
    const auto& sounds = ahead->loaded->content.soundCollection;
    std::vector<std::string> music{sounds.BGMusicDay, sounds.BGMusicNight};
    if (!sounds.zezBGMusics.empty()) music.push_back(sounds.zezBGMusics.front());
    return music;
}

void ReadWords(SessionPreparation& prepared, const std::string& contentDir) {
    prepared.localization = std::make_unique<TableLocalization>();
    prepared.localizationLoaded =
        prepared.localization->LoadFromJson(ReadTextFile(contentDir + "/localization.json"), &prepared.localizationError);
}

void ReadSounds(SessionPreparation& prepared, const std::string& contentDir) {
    prepared.sounds = std::make_shared<SoundBank>();
    prepared.soundsLoaded = prepared.sounds->LoadFromJson(ReadTextFile(contentDir + "/sounds.json"), &prepared.soundsError);
}

}  // namespace

SessionPreparation::SessionPreparation() = default;
SessionPreparation::SessionPreparation(SessionPreparation&&) noexcept = default;
SessionPreparation& SessionPreparation::operator=(SessionPreparation&&) noexcept = default;
SessionPreparation::~SessionPreparation() {
    // A window that did not open ends the game at once: the sounds are not wanted any more.
    if (synthesis.valid()) {
        stopSynthesis->store(true);
        synthesis.wait();
    }
}

SessionPreparation PrepareSession(const SessionOptions& options) {
    const std::string contentDir = ContentDirOf(options);
    SessionPreparation prepared;
    // The pictures, the longest part, are drawn by threads of their own meanwhile.
    std::future<std::shared_ptr<PictureBasesMadeAhead>> pictures;
    auto drawPictures = [contentDir] {
        VectorArt art{ArtFolderOf(contentDir), std::make_shared<SdlSvgRasterizer>()};
        return SpriteLibrary::MakeBasesAhead(art, FirstScreenPictures(), kPictureThreadsAhead);
    };
    try {
        pictures = std::async(std::launch::async, drawPictures);
    } catch (const std::system_error&) {
        pictures = std::async(std::launch::deferred, drawPictures);  // no thread: drawn here, below
    }
    ReadSounds(prepared, contentDir);
    // The sounds first: the music is the longest to make, and the main screen plays it as it opens.
    try {
        prepared.synthesis = std::async(std::launch::async, [bank = prepared.sounds, stop = prepared.stopSynthesis] {
            bank->SynthesiseAll(kSoundSynthesisThreads, stop.get());
        });
    } catch (const std::system_error&) {
        // No thread to be had: the session's worker makes them.
    }
    ReadWords(prepared, contentDir);
    prepared.content = std::make_unique<LoadedContent>(LoadContent(contentDir));
    prepared.pictures = pictures.get();
    return prepared;
}

const std::vector<std::string>& FirstScreenPictures() {
    // Both the sun and the moon: the sky shows one, and the other waits hidden for its hour.
    static const std::vector<std::string> kPictures{
        "emoji:↩️", "emoji:⏱️", "emoji:☀️", "emoji:☁️", "emoji:⚙️", "emoji:⚱️", "emoji:✖️", "emoji:➰", "emoji:⬅️",
        "emoji:🌙", "emoji:🌰", "emoji:🌱", "emoji:🌳", "emoji:🌼", "emoji:🌿", "emoji:🍎", "emoji:🍯", "emoji:🍵",
        "emoji:🎁", "emoji:🎩", "emoji:🎬", "emoji:🎮", "emoji:🎰", "emoji:🎲", "emoji:🎵", "emoji:🎶", "emoji:🏆",
        "emoji:🏠", "emoji:🏺", "emoji:🐈", "emoji:🐝", "emoji:🐞", "emoji:🐠", "emoji:🐱", "emoji:🐾", "emoji:👆",
        "emoji:💌", "emoji:💖", "emoji:💗", "emoji:💦", "emoji:💧", "emoji:💾", "emoji:📗", "emoji:📜", "emoji:📤",
        "emoji:📦", "emoji:📷", "emoji:📸", "emoji:🔒", "emoji:🔴", "emoji:🖼️", "emoji:🗑️", "emoji:😭", "emoji:😸",
        "emoji:😺", "emoji:😿", "emoji:🚱", "emoji:🥣", "emoji:🥫", "emoji:🦋", "emoji:🧺", "emoji:🪣", "emoji:🪴",
        "emoji:🫖", "emoji:🫘", "emoji:🫙"};
    return kPictures;
}

GameSession::GameSession(SessionOptions options) : GameSession(std::move(options), SessionPreparation{}) {}

GameSession::GameSession(SessionOptions options, SessionPreparation prepared) : options_(std::move(options)) {
    engine_ = std::make_unique<Engine>(options_.seed);
    InstallServices(std::move(prepared));
}

GameSession::~GameSession() {
    Quit();
    if (synthesis_.valid()) {
        stopSynthesis_->store(true);
        synthesis_.wait();
    }
    // Preferences written after the workers stop are written at once.
    if (auto* prefs = engine_->TryGet<PreferenceStore>()) prefs->WriteOn(nullptr);
    if (auto* workers = engine_->TryGet<WorkerTasks>()) workers->Shutdown();
}

std::string GameSession::contentDir() const { return ContentDirOf(options_); }

void GameSession::InstallServices(SessionPreparation prepared) {
    Engine& e = *engine_;
    const bool window = options_.mode == SessionOptions::Mode::Window;
    Logger& log = e.log();
    if (options_.mode != SessionOptions::Mode::Test) log.AddSink(MakeStderrLogSink());

    // Files first: everything below keeps its data in these folders.
    auto& files = e.Set<FileSystem>(options_.makeFileSystem ? options_.makeFileSystem(options_.dataDir)
                                                            : std::make_unique<PosixFileSystem>(options_.dataDir));
    auto logFile = std::make_shared<RotatingLogFile>(files.PersistentDataPath());
    log.AddSink(RotatingLogFile::MakeSink(logFile));

    auto& dispatcher = e.Add<MainThreadDispatcher>();
    auto& workers = e.Add<WorkerTasks>(log, 1);
    auto& prefs = e.Add<PreferenceStore>(files, log);
    prefs.Load();
    // In a window the disk (its fsyncs) never holds up a frame.
    if (window) prefs.WriteOn(&workers);

    // Clocks.
    if (window) {
        auto& device = e.Set<DeviceClock>(std::make_unique<SystemDeviceClock>());
        bootTime_ = std::make_unique<SystemBootTimeSource>();
        e.Set<UnbiasedClock>(std::make_unique<BootUnbiasedClock>(device, *bootTime_, prefs));
    } else {
        SystemDeviceClock realNow;
        auto& clock = e.Add<VirtualClock>(realNow.Now().WithoutFraction());
        clock.Install(e);
        virtualClock_ = &clock;
    }

    // Drawing, input and the frame's systems.
    auto& camera = e.Add<Camera>(options_.screenWidth, options_.screenHeight);
    (void)camera;
    e.Add<Input>();
    e.Add<EventSystem>(e);
    e.Add<Focus>(e);
    e.Add<FocusRing>();
    e.Add<TweenSystem>();
    e.Add<AnimatorSystem>();
    TriggerSystem::Of(e);
    PhysicsWorld::Of(e);
    e.Set<ImageCodec>(std::make_unique<SdlImageCodec>());
    e.Set<GlyphSource>(std::make_unique<TtfGlyphSource>(log));
    e.Add<TextCache>();
    auto& sprites = e.Add<SpriteLibrary>(e, contentDir());
    // A window makes new sizes of the emoji's pictures on workers of their own (up to three, leaving a
    // core to the main thread), so a resize never waits for them; a run without one makes each at once,
    // so every run draws the same frames.
    const int pictureWorkers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3);
    sprites.UseVectorArt({ArtFolderOf(contentDir()), std::make_shared<SdlSvgRasterizer>(), window ? pictureWorkers : 0},
                         std::move(prepared.pictures));
    if (prepared.content) e.Add<ContentLoadedAhead>().loaded = std::move(*prepared.content);
    auto& render = e.Add<RenderSystem>(e);
    render.SetEnabled(window);

    // Words and sounds.
    if (!prepared.localization) ReadWords(prepared, contentDir());
    auto localization = std::move(prepared.localization);
    if (!prepared.localizationLoaded) log.Error("Localization: " + prepared.localizationError);
    if (const auto codes = localization->LanguageCodes();
        !options_.lang.empty() && std::find(codes.begin(), codes.end(), options_.lang) == codes.end()) {
        std::string known;
        for (const std::string& code : codes) known += (known.empty() ? "" : ", ") + code;
        log.Error("There is no language \"" + options_.lang + "\" (the game has " + known + "): another is used");
    }
    localization->SetLanguage(TableLocalization::PickInitialLanguage(
        options_.lang, prefs.GetString(kChosenLanguageKey, ""), EnvOr("LANG", ""), localization->LanguageCodes()));
    // The player's choice in the settings outlives the run: the next start begins in it.
    auto& words = e.Set<Localization>(std::move(localization));
    words.SetChoiceKeeper([&prefs](const std::string& code) { prefs.SetString(kChosenLanguageKey, code); });

    if (!prepared.sounds) ReadSounds(prepared, contentDir());
    auto bank = prepared.sounds;
    if (!prepared.soundsLoaded) log.Error("Sounds: " + prepared.soundsError);
    // The samples are made with threads of their own while the first frames are built (a sound wanted
    // sooner is made when it is played): the preparation's threads, or else the worker's.
    if (prepared.synthesis.valid()) {
        synthesis_ = std::move(prepared.synthesis);
        stopSynthesis_ = prepared.stopSynthesis;
    } else {
        workers.Run([bank] { bank->SynthesiseAll(kSoundSynthesisThreads); });
    }
    std::string error;
    std::unique_ptr<AudioBackend> backend;
    if (window) {
        auto mixer = std::make_unique<SdlMixerAudioBackend>();
        if (mixer->Open(&error)) {
            mixer->ConvertAhead(FirstScreenMusic(e), [bank](const std::string& name) { return bank->Find(name); });
            backend = std::move(mixer);
        } else {
            log.Error("No sound: " + error);
        }
    }
    if (!backend) backend = std::make_unique<RecordingAudioBackend>();
    e.Add<AudioSystem>(std::move(backend), bank, log);

    // Stand-ins for the phone's services.
    RewardedVideoSettings video;
    video.scripted = !window;
    e.Add<RewardedVideoService>(video, &prefs);
    e.Add<AnalyticsService>(log, dispatcher.poster());
    e.Add<StoreUpdateService>(dispatcher.poster(), EnvOr("MOSSLE_UPDATE_AVAILABLE", "") == "1");
    // The window's game shows its reminders on the desktop; a headless or test run only records them.
    if (window && options_.mode != SessionOptions::Mode::Test)
        e.Add<LocalNotifications>(std::make_unique<LibnotifyPoster>("Mossle"), &log);
    else
        e.Add<LocalNotifications>();
    // A test opens no program: it reads what would have been started.
    if (options_.mode == SessionOptions::Mode::Test) launcher_ = std::make_unique<RecordingProcessLauncher>();
    else launcher_ = std::make_unique<SpawnProcessLauncher>();
    e.Add<LinkOpener>(*launcher_, log);
    e.Add<DesktopGallery>(files, *launcher_, std::function<std::string()>([&files] {
        return DesktopGallery::FindPicturesFolder(files, files.PersistentDataPath() + "/Pictures");
    }));
}

void GameSession::Boot() {
    if (booted_) return;
    booted_ = true;
    GameScenes scenes;
    scenes.singletonObjects = DefaultSingletonObjects(contentDir());
    scenes.buildPlayScreen = BuildMainScene;
    RegisterGameScenes(*engine_, std::move(scenes));
    // The desktop's own screens live above every scene.
    VideoOverlay::Create(*engine_);
    SaveNoticeOverlay::Create(*engine_);
    if (options_.dev) {
        engine_->Add<DeveloperMode>();
        DeveloperPanel::Create(*engine_);
    }
    engine_->LoadScene(kSplashScreenBuildIndex);
}

// With the virtual clock the argument is ignored and each frame has the same fixed length. The
// clock moves before the tick, so code run by the tick already sees the new time; it is given the
// double value, and only the tick gets the rounded float.
void GameSession::Frame(float seconds) {
    if (virtualClock_) {
        virtualClock_->Advance(kFrameSeconds);
        seconds = static_cast<float>(kFrameSeconds);
    }
    engine_->Tick(seconds);
}

void GameSession::LongFrame(double seconds) {
    if (virtualClock_) virtualClock_->Advance(seconds);
    engine_->Tick(static_cast<float>(seconds));
}

void GameSession::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void GameSession::Advance(double seconds) {
    // Whole frames, so that the game time after advancing is never short of what was asked.
    if (!(seconds > 0)) return;
    // The small amount taken off absorbs rounding in the division: a quotient of 30.0000000001
    // gives 30 frames instead of 31, while 30.2 still gives 31. The count stays a double, so a
    // very long time cannot overflow an int.
    const double frames = std::ceil(seconds / kFrameSeconds - 1e-6);
    for (double i = 0; i < frames; ++i) Frame();
}

Vec2 GameSession::ScreenPointOf(Vec2 world) const { return engine_->Get<Camera>().WorldToScreenPoint(world); }
Vec2 GameSession::WorldPointOf(Vec2 screen) const { return engine_->Get<Camera>().ScreenToWorldPoint(screen); }

void GameSession::PointerDown(Vec2 world) { engine_->Get<Input>().FeedPointerDown(ScreenPointOf(world)); }
void GameSession::PointerMove(Vec2 world) { engine_->Get<Input>().FeedPointerMove(ScreenPointOf(world)); }
void GameSession::PointerUp(Vec2 world) { engine_->Get<Input>().FeedPointerUp(ScreenPointOf(world)); }

Node* GameSession::Find(const std::string& path) const {
    // Every part of a path names a node: "/", "Canvas/" or "a//b" name none (they would reach a layer).
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) return nullptr;
    return engine_->Find(path);
}

// Corners 0 and 2 lie opposite each other, so their mean is the middle even when the node is
// turned: (10, 20) and (30, 60) give (20, 40) before the change to screen units. A node without a
// rectangle uses its position.
Vec2 GameSession::ScreenCentreOf(const Node& node) const {
    if (!node.hasRect()) return ScreenPointOf(node.position().xy());
    Vec2 corners[4];
    node.WorldCorners(corners);
    return ScreenPointOf((corners[0] + corners[2]) * 0.5f);
}

// Success means that the press and release were sent, not that this node reacted: they go to a
// point on the screen, not to the node.
bool GameSession::Tap(const std::string& path, std::string* error) {
    Node* node = Find(path);
    if (!node) {
        if (error) *error = "no node at " + path;
        return false;
    }
    if (!node->activeInHierarchy()) {
        if (error) *error = path + " is not active";
        return false;
    }
    // Worked out once before the frames run, so the release lands where the press did even if the
    // node moves or goes away in between.
    Vec2 at = ScreenCentreOf(*node);
    auto& input = engine_->Get<Input>();
    input.FeedPointerDown(at);
    // Press and release get a frame each, so the game sees the pointer held down before it is let
    // go.
    Frame();
    input.FeedPointerUp(at);
    Frame();
    return true;
}

// The distance is in world units, so the start is turned back from screen to world before the
// steps are added. The node is used only for that start and may move during the drag.
bool GameSession::Drag(const std::string& path, Vec2 delta, double seconds, std::string* error) {
    Node* node = Find(path);
    if (!node) {
        if (error) *error = "no node at " + path;
        return false;
    }
    Vec2 from = WorldPointOf(ScreenCentreOf(*node));
    // Part of a frame counts as a whole one: a time worth 16.2 frames gives 17 moves, and 19
    // frames with the press and the release. A time of 0 still makes one move, which also keeps
    // the division below from dividing by zero.
    int steps = std::max(1, static_cast<int>(std::ceil(seconds / kFrameSeconds)));
    PointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from the start rather than from the last one, so rounding does
        // not add up; the last move has the fraction 1 and ends where the release happens.
        PointerMove(from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        Frame();
    }
    PointerUp(from + delta);
    Frame();
    return true;
}

// The frame after the input lets the game handle it before the caller looks at the result.
void GameSession::Back() {
    engine_->Get<Input>().FeedBack();
    Frame();
}

void GameSession::PressKey(NavKey key) {
    engine_->Get<Input>().FeedNavKey(key);
    Frame();
}

void GameSession::TypeText(const std::string& utf8) {
    engine_->Get<Input>().FeedText(utf8);
    Frame();
}

std::optional<NodeReport> GameSession::Get(const std::string& path) const {
    Node* node = Find(path);
    if (!node) return std::nullopt;
    NodeReport r;
    r.active = node->activeSelf();
    auto group = CanvasGroup::For(*node);
    r.visible = node->activeInHierarchy() && group.alpha > 0.001f;
    r.interactable = node->activeInHierarchy() && group.interactable;
    if (auto* button = node->GetComponent<Button>()) r.interactable = r.interactable && button->IsInteractable();
    if (auto* text = node->GetComponent<Text>()) r.text = text->text;
    else if (auto* child = node->GetComponentInChildren<Text>()) r.text = child->text;
    if (auto* image = node->GetComponent<Image>()) r.sprite = image->sprite.name;
    r.world = node->position().xy();
    if (node->hasRect()) {
        Vec2 c[4];
        node->WorldCorners(c);
        Vec2 lo = ScreenPointOf(c[0]), hi = ScreenPointOf(c[0]);
        for (auto& corner : c) {
            Vec2 s = ScreenPointOf(corner);
            lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
            hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        }
        r.screen = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    } else {
        Vec2 s = ScreenPointOf(r.world);
        r.screen = {s.x, s.y, 0, 0};
    }
    return r;
}

bool GameSession::Screenshot(const std::string& file, std::string* error) {
    auto& render = engine_->Get<RenderSystem>();
    // Pictures a window still makes at their size on its workers are waited for: the shot shows the
    // settled frame.
    render.RenderNow();
    engine_->Get<SpriteLibrary>().WaitForPictures();
    render.RenderNow();
    auto png = engine_->Get<ImageCodec>().Encode(render.framebuffer(), ImageFormat::Png, 90, error);
    if (!png) return false;
    std::string writeError;
    if (!engine_->Get<FileSystem>().WriteAll(file, *png, &writeError)) {
        if (error) *error = "cannot write " + file + ": " + writeError;
        return false;
    }
    return true;
}

// No value means that the game has not created its state yet, as before Boot.
std::optional<std::string> GameSession::StateJson() const {
    if (!DataManager::HasInstance()) return std::nullopt;
    return DataManager::GenerateDataJsonString();
}

bool GameSession::SaveNow(std::string* error) {
    if (!DataManager::HasInstance()) {
        if (error) *error = "the state does not exist yet";
        return false;
    }
    if (!DataManager::Save()) {
        if (error) *error = "the save could not be written: " + LatestSaveProblem();
        return false;
    }
    return true;
}

// Refused in window mode, where the clocks are the real ones.
bool GameSession::ShiftDeviceClock(double seconds) {
    if (!virtualClock_) return false;
    virtualClock_->JumpDevice(seconds);
    return true;
}

bool GameSession::ShiftUnbiasedClock(double seconds) {
    if (!virtualClock_) return false;
    virtualClock_->JumpUnbiased(seconds);
    return true;
}

bool GameSession::Quit() {
    if (quitDone_) return quitSaveOk_;
    quitDone_ = true;
    engine_->SendApplicationQuit();
    quitSaveOk_ = !DataManager::HasInstance() || DataManager::LastSaveSucceeded();
    auto& prefs = engine_->Get<PreferenceStore>();
    prefs.Save();
    prefs.Flush();  // the game may end right after
    return quitSaveOk_;
}

// Falls back to pointing at the log when there is no host or it has no problem noted, so callers
// can always add the text to a message.
std::string GameSession::LatestSaveProblem() const {
    auto* host = engine_->TryGet<DataManagerHost>();
    auto latest = host ? host->problems.Latest() : std::nullopt;
    return latest ? std::string(SaveProblemName(latest->problem)) + ": " + latest->detail : "see the log";
}

// The list is empty when nothing was reported and also when the host does not exist yet.
std::vector<std::string> GameSession::SaveProblemTexts() const {
    std::vector<std::string> texts;
    if (auto* host = engine_->TryGet<DataManagerHost>())
        for (const SaveProblemNotice& notice : host->problems.Reported())
            texts.push_back(std::string(SaveProblemName(notice.problem)) + ": " + notice.detail);
    return texts;
}

}  // namespace mossle
