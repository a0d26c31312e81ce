#pragma once
// The checks behind `mossle --check-content`: every guarantee the game's rules put on authored content
// (the seed exists, every pot and harvest count has an evolution row, no weighted list is empty or has
// a negative weight, every referenced id, picture, sound and term exists, lengths that must match do...).
// The game itself trusts its content and does not repeat these checks at run time.

#include <map>
#include <string>
#include <vector>

#include "state/game_information.h"

namespace mossle {

// Reads game_information.json, scenes.json, localization.json and (when present) sounds.json from
// `contentDir` and returns every problem found, each with its file and path; empty when all is well.
std::vector<ContentProblem> CheckContent(const std::string& contentDir);
// The same with some of those files given as texts (file name -> JSON text) instead of read from the
// folder, so a change can be checked before it is written.
std::vector<ContentProblem> CheckContent(const std::string& contentDir,
                                         const std::map<std::string, std::string>& givenFiles);

// True when `name` is a picture name the views can resolve: "emoji:<glyphs>", "shape:<name>[:<args>]"
// or a relative .png/.jpg file name.
bool IsValidSpriteName(const std::string& name);

}  // namespace mossle
