#pragma once
// The engine at work, shown as the main scene until the game's own main screen exists: the sill with
// the cat and the plant (emoji sprites), greetings in three languages, a breathing tween, a button that
// throws a burst of drops and a slider for the sound volume.

namespace mossle {

class Engine;

void BuildShowcaseScene(Engine& engine);

}  // namespace mossle
