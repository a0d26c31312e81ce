#pragma once
// The developer panel (--dev only): a small button in the corner that opens a list with one button per
// developer operation of the application manager.

#include <vector>

#include "platform/behaviour.h"
#include "state/application_manager.h"

namespace mossle {

class DeveloperPanel final : public Behaviour {
public:
    static DeveloperPanel& Create(Engine& engine);
    void Toggle();

private:
    void BuildList();
    void Run(size_t index);
    Ref<Node> list_;
    std::vector<DeveloperOperation> operations_;
};

}  // namespace mossle
