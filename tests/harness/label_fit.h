#pragma once
// Whether the labels of a screen fit their places: what the look tests of every screen check.

#include <functional>
#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/ui/text.h"

namespace mossle::testing {

struct LabelFit {
    // Labels that may take more than one line (a message, a description); every other label that the
    // predicate names must keep to one line. Without a predicate any label may wrap.
    std::function<bool(const Text&)> mayWrap = {};
    // Also the labels of hidden parts (their last text), not only those on screen.
    bool includeHidden = false;
};

// Labels under `root` whose text does not fit their rect: taller than it, wider than it on one line, or
// on two lines where one is asked for. Each entry says where, what and by how much; none when all fit.
std::vector<std::string> OverflowingLabels(Node& root, const LabelFit& fit = {});

}  // namespace mossle::testing
