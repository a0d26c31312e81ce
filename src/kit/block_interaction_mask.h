#pragma once
// BlockInteractionMaskController: a full-screen transparent layer that swallows every touch while the
// game waits for something (a video, a capture).
//
// Rules: Show makes it visible above every popup open now (it becomes the last of the Popups layer), so
// nothing under it takes the finger; Hide hides it. It keeps no count: one Hide undoes any number of
// Show. It starts hidden. One mask per game, made at start-up and kept across scene loads; a second one
// destroys itself; instance() finds it in the loaded scenes on first use. Main thread.

#include "platform/behaviour.h"
#include "platform/instance_registry.h"

namespace mossle {

class Engine;

class BlockInteractionMaskController final : public Behaviour, public SingleInstance<BlockInteractionMaskController, InstanceScope::Game> {
public:
    // Builds the mask on the Popups layer, hidden. None when a mask exists already (this one is gone).
    static BlockInteractionMaskController* Create(Engine& engine);
    static BlockInteractionMaskController* instance();

    void Show();
    void Hide();
    bool isShowing() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace mossle
