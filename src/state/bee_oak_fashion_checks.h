#pragma once
// The guarantees that the bee, acorn, random-oak and fashion rules put on authored content, checked on
// a loaded GameContent. Nothing checks them while the game runs: a missing row or an empty weighted
// list is a content fault, so the content checks reject it before it ships.

#include <string>
#include <utility>
#include <vector>

#include "state/game_information.h"

namespace mossle {

// Appends one problem per broken guarantee, with its path inside `file` ("beeInfos.maxBee").
void CheckBeeOakFashionContent(const GameContent& content, const std::string& file,
                               std::vector<ContentProblem>& problems);

// The localization terms that these records' names form ("Bee/" + beeName, "Fashion/" + the kind's
// name) and the random oak's tab names, each with the path it comes from, for the check against the
// localization file.
std::vector<std::pair<std::string, std::string>> BeeOakFashionTerms(const GameContent& content);

}  // namespace mossle
