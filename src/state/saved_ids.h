#pragma once
// Identifiers handed to owned things (bees, fashion items, flying bees) from a saved counter.

#include <limits>

namespace mossle {

// The counter's next value while it lasts; once it stands at the largest int (a long game, or a
// damaged save) the smallest positive id no owned thing holds, so ids never wrap to negative numbers
// and never repeat. `isTaken(id)` tells whether an owned thing holds id.
template <class IsTaken>
int NextSavedId(int& counter, IsTaken isTaken) {
    if (counter < 0) counter = 0;
    if (counter < std::numeric_limits<int>::max()) return ++counter;
    int id = 1;
    while (isTaken(id)) ++id;
    return id;
}

}  // namespace mossle
