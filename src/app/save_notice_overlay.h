#pragma once
// The desktop's notice that progress cannot be kept: a veil over every scene with a card that says why
// saves fail (a read-only or full disk, no rights, a folder in the way, a save too large...) and an OK
// button. It is a thin view of the state root's SaveProblems: each cause is shown once per game, the
// next one waiting until the player has closed the card. The texts are localization terms
// ("Save/Notice...", "Save/Problem..."), read when the card opens.

#include "platform/behaviour.h"

namespace mossle {

class Text;

class SaveNoticeOverlay final : public Behaviour {
public:
    // Makes the overlay under the Overlay layer; its card is built when the first problem is told.
    static SaveNoticeOverlay& Create(Engine& engine);

    void Update() override;
    void Close();
    bool showing() const;

private:
    void EnsureBuilt();
    Ref<Node> veil_;
    Ref<Text> txtTitle_;
    Ref<Text> txtReason_;
    Ref<Text> txtAdvice_;
    Ref<Text> txtOk_;
};

}  // namespace mossle
