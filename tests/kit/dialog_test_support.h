#pragma once
// What the tests of the shared dialogs share: the booted game, a plain popup that follows the back-key
// convention, a listener screen whose callbacks count, and the steps that ready a video.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/test_game.h"
#include "kit/block_interaction_mask.h"
#include "kit/popup_base.h"
#include "kit/popup_notice.h"
#include "kit/popup_reward.h"
#include "kit/press_back_key.h"
#include "kit/video_ad_manager.h"
#include "platform/node.h"
#include "platform/services/rewarded_video_service.h"

namespace mossle::testing {

// A popup as a feature writes one: the base opens it and closes it; it counts its closes.
class SamplePopup final : public PopupBaseController {
public:
    int closes = 0;
    void Close() override {
        ++closes;
        PopupBaseController::Close();
    }

protected:
    void Build(UiBuilder& ui) override { BuildCard(ui, {700, 500}, "txtTitle", nullptr); }
};

inline SamplePopup& MakePopup(TestGame& game, const std::string& name) {
    Node& node = game.engine().CreateNode(Layer::Popups, name);
    auto& popup = node.AddComponent<SamplePopup>();
    node.SetActive(false);
    return popup;
}

// A screen that asks the dialogs something and writes down what it hears.
class Listener final : public Behaviour {
public:
    std::vector<std::string> heard;
    Action<> Say(std::string what) {
        return Bind(this, [this, what] { heard.push_back(what); });
    }
};

inline Listener& MakeListener(TestGame& game) {
    return game.engine().CreateNode(Layer::Canvas, "Listener").AddComponent<Listener>();
}

inline RewardedVideoService& Video(TestGame& game) { return game.engine().Get<RewardedVideoService>(); }

// The manager has started the service; the next video is scripted to load.
inline void ReadyVideo(TestGame& game) {
    Video(game).ScriptReady();
    VideoAdManager::Instance()->LoadAdIfNeeded();
    game.Frames(1);
    ASSERT_TRUE(VideoAdManager::Instance()->IsRewardedVideoReady());
}

inline bool Visible(TestGame& game, const std::string& path) {
    auto node = game.Find(path);
    return node && node->visible;
}

inline std::string TextOf(TestGame& game, const std::string& path) {
    auto node = game.Find(path);
    return node && node->text ? *node->text : std::string("<none>");
}

// Long enough for any popup's hide animation to end.
inline void LetAnimationsEnd(TestGame& game) { game.Advance(0.5); }

}  // namespace mossle::testing
