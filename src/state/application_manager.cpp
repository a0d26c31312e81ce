#include "state/application_manager.h"

#include <cmath>

#include "platform/instance_registry.h"
#include "platform/node.h"
#include "platform/services/clocks.h"
#include "state/data_manager.h"

namespace mossle {

ApplicationManager* ApplicationManager::instance() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    auto& registry = InstanceRegistry::Of(*engine);
    if (auto* registered = registry.Get<ApplicationManager>()) return registered;
    ApplicationManager* found = nullptr;
    engine->ForEachNode([&](Node& node) {
        if (found || node.IsDestroying()) return;
        if (auto* candidate = node.GetComponent<ApplicationManager>(); candidate && !candidate->IsDestroying())
            found = candidate;
    });
    if (found && found->Claim()) found->Init();
    return found;
}

bool ApplicationManager::Claim() {
    if (registered_) return true;
    if (!InstanceRegistry::Of(engine()).Register(this)) return false;
    registered_ = true;
    engine().DontDestroyOnLoad(node());
    return true;
}

void ApplicationManager::Awake() {
    if (!Claim()) {
        Node::Destroy(&node());
        return;
    }
    Init();
}

void ApplicationManager::Init() {
    if (initialized_) return;
    initialized_ = true;
    if (auto* unbiased = engine().TryGet<UnbiasedClock>()) unbiased->Touch();
    engine().runInBackground = true;
    DataManager::Instance();
    StartRoutine(AutoSave(), "AutoSave");
    CancelAllNotification();
}

void ApplicationManager::OnDestroy() {
    if (!registered_) return;
    DataManager::WaitForSaves();  // a periodic save may still be writing
    InstanceRegistry::Of(engine()).Unregister(this);
}

Routine ApplicationManager::AutoSave() {
    for (;;) {
        co_await WaitSeconds(kAutoSaveSeconds);
        DataManager::SaveInBackground();
    }
}

void ApplicationManager::OnApplicationPause(bool pause) {
    if (pause) {
        if (paused) return;  // already in the background: saved then
        ScheduleNotifications();
        DataManager::Save();
        if (flushPreferences) flushPreferences();
        paused = true;
    } else {
        CancelAllNotification();
        paused = false;
    }
}

void ApplicationManager::OnApplicationQuit() { DataManager::Save(); }

void ApplicationManager::ScheduleNotification(const std::string& /*title*/, const std::string& /*description*/,
                                              int64_t timeLeft) {
    const float lead = static_cast<float>(timeLeft);
    for (float recorded : scheduledTimeLefts)
        if (std::fabs(recorded - lead) < kNotificationSpacing) return;
    scheduledTimeLefts.push_back(lead);
}

void ApplicationManager::ScheduleNotifications() {
    try {
        scheduledTimeLefts.clear();
        CancelAllNotification();
    } catch (const std::exception& e) {
        engine().log().Info(std::string("Notifications: ") + e.what());
    }
}

void ApplicationManager::CancelAllNotification() {
    if (DataManager::HasInstance()) DataManager::Instance().androidLocalNotificationIds.clear();
}

void ApplicationManager::CheatGoldDiamond() {
    DataManager& root = DataManager::Instance();
    root.bean = 99999999;
    root.goldFish = 99999999;
}

void ApplicationManager::DoubleTimeScale() { engine().SetTimeScale(engine().time().timeScale * 2.0f); }
void ApplicationManager::ReduceTimeScaleByHalf() { engine().SetTimeScale(engine().time().timeScale * 0.5f); }

void ApplicationManager::DeleteFashionPotData() {
    DataManager& root = DataManager::Instance();
    if (root.fashionPotDatas) root.fashionPotDatas->fashionPotDatas.reset();
}

std::vector<DeveloperOperation> DeveloperOperations(ApplicationManager& m) {
    return {
        {"CheatGoldDiamond", [&m] { m.CheatGoldDiamond(); }},
        {"DoubleTimeScale", [&m] { m.DoubleTimeScale(); }},
        {"ReduceTimeScaleByHalf", [&m] { m.ReduceTimeScaleByHalf(); }},
        {"DeleteFashionPotData", [&m] { m.DeleteFashionPotData(); }},
    };
}

}  // namespace mossle
