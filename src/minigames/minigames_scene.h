#pragma once
// The mini-games of the main scene: the win popup, each game that is complete, and the menu that opens
// them, registered with the popup opener (the hub's button appears then); each game's mission kind
// joins the day's draw.

namespace mossle {

class Engine;

void BuildMiniGames(Engine& engine);

}  // namespace mossle
