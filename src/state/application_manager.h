#pragma once
// ApplicationManager: loads the state at start, saves it every 60 seconds, on going to the background
// and on quit, and holds the local-notification hooks and the developer panel's operations.
//
// Rules: the manager is a single instance of the game (platform/instance_registry.h), kept across scene
// loads; the one that takes the place runs Init once, a second one destroys its node. Every save goes through the state root's save queue: the periodic one builds its
// text on the main thread and lets the worker write it; the background and quit saves wait until the
// file is on disk. Destroying the manager waits for a save still being written. Going to the background
// schedules, when the player's switch is on, a reminder for the water stock full and one for each acorn
// hatching (two lead times closer than 600 s make one); coming back cancels them. The local
// notifications service shows them when due while the game stays in the background.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/instance_registry.h"

namespace mossle {

class ApplicationManager final : public Behaviour,
                                 public SingleInstance<ApplicationManager, InstanceScope::Game> {
public:
    static constexpr double kAutoSaveSeconds = 60;
    static constexpr float kNotificationSpacing = 600;  // seconds between two recorded lead times
    static constexpr float kMinTimeScale = 1.0f / 1024, kMaxTimeScale = 1024;  // the developer panel's range

    bool paused = false;
    std::vector<float> scheduledTimeLefts;

    // The registered manager; when none is, the first one in the loaded scene is registered and set up.
    static ApplicationManager* instance() { return Instance(); }

    void Init();
    void ScheduleNotification(const std::string& title, const std::string& description, int64_t timeLeft);
    void ScheduleNotifications();
    void CancelAllNotification();

    // --- developer panel ---
    void CheatGoldDiamond();
    void DoubleTimeScale();
    void ReduceTimeScaleByHalf();
    void DeleteFashionPotData();
    // Ten new items of random ranks, drawn as the random oak draws them (skins: S, A or B only).
    void Random10Bees();
    void Random10Pots();
    void Random10Hat();
    void Random10Skin();
    void Random10Tail();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void Update() override;

private:
    void OnBecameInstance() override { Init(); }
    Routine AutoSave();
    struct Reminder {
        std::string titleTerm, descriptionTerm;
        int64_t timeLeft;
    };
    // What is worth telling the player later, as of now: the water stock full, each acorn hatched.
    std::vector<Reminder> DueReminders() const;

    bool initialized_ = false;
};

// One button of the developer panel: its label and what it does.
struct DeveloperOperation {
    std::string name;
    std::function<void()> run;
};
// The operations in panel order, bound to a manager (which must outlive the list).
std::vector<DeveloperOperation> DeveloperOperations(ApplicationManager& manager);

}  // namespace mossle
