#pragma once
// The developer panel (--dev only): a small button in the corner that opens a list with one button per
// developer operation of the application manager.

#include "platform/behaviour.h"

namespace mossle {

class DeveloperPanel final : public Behaviour {
public:
    static DeveloperPanel& Create(Engine& engine);
    void Toggle();

private:
    void BuildList();
    Ref<Node> list_;
};

}  // namespace mossle
