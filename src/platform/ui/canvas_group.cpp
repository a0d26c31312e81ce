/*
 * Walks from a node up to the root, multiplying alphas and and-ing switches of enabled groups: 0.5
 * inside 0.5 gives 0.25.
 */
#include "platform/ui/canvas_group.h"

#include "platform/node.h"

namespace mossle {

CanvasGroup::Combined CanvasGroup::For(const Node& node) {
    Combined c;
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto& comp : n->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(comp.get());
            if (!g || !g->enabled()) continue;
            c.alpha *= g->alpha;
            c.interactable = c.interactable && g->interactable;
            c.blocksRaycasts = c.blocksRaycasts && g->blocksRaycasts;
            // Checked after this group's own values are in, so only groups further up are left
            // out.
            if (g->ignoreParentGroups) return c;
        }
    }
    return c;
}

}  // namespace mossle
