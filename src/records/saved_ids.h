#pragma once
// Identifiers handed to owned things (bees, fashion items, flying bees) from a saved counter.

#include <limits>

namespace mossle {

// The counter's next value while it lasts; once it stands at the largest int (a long game), or when a
// damaged save left it negative or behind the ids in use, the smallest positive id no owned thing
// holds: ids never wrap to negative numbers and never repeat. `isTaken(id)` tells whether an owned
// thing holds id.
template <class IsTaken>
int NextSavedId(int& counter, IsTaken isTaken) {
    if (counter >= 0 && counter < std::numeric_limits<int>::max() && !isTaken(counter + 1)) return ++counter;
    int id = 1;
    while (isTaken(id)) ++id;
    if (id > counter) counter = id;  // a counter left below its ids by damage catches up
    return id;
}

}  // namespace mossle
