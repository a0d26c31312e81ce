#pragma once
// LayoutElement: what a node tells the layout groups about its size, over what its content says.
//
// Rules: a value below 0 means "not set" and leaves the content's own size (a text's, an image's, a
// nested group's). ignoreLayout takes the node out of its parent group's layout altogether: the group
// neither places nor counts it.

#include "platform/behaviour.h"

namespace mossle {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

}  // namespace mossle
