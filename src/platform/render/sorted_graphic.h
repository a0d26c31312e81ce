#pragma once
// SortedGraphic: a graphic that may be lifted above or below its siblings in the world (sprites,
// particles) by a sorting order, as world objects on the sill overlap.
//
// Rules: within one layer, graphics are drawn in tree order; a SortedGraphic with a higher
// sortingOrder is drawn after every graphic of a lower order in the same layer, ties keep tree order.
// Plain graphics count as order 0.

#include "platform/render/graphic.h"

namespace mossle {

class SortedGraphic : public Graphic {
public:
    int sortingOrder = 0;
};

}  // namespace mossle
