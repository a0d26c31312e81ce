/*
 * Searches the node tree for a live behaviour that passes a test, and destroys the node a
 * behaviour sits on.
 */
#include "platform/instance_registry.h"

#include "platform/node.h"

namespace mossle {

Behaviour* InstanceRegistry::FindInScene(Engine& engine, bool (*matches)(const Behaviour&)) {
    Behaviour* found = nullptr;
    engine.ForEachNode([&](Node& node) {
        // The walk has no early stop, so after a match the remaining visits just return.
        if (found || node.IsDestroying()) return;
        for (auto& component : node.components()) {
            if (!component->IsDestroying() && matches(*component)) {
                found = component.get();
                return;
            }
        }
    });
    return found;
}

void InstanceRegistry::DestroyNodeOf(Behaviour& behaviour) { Node::Destroy(&behaviour.node()); }

}  // namespace mossle
