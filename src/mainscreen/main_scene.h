#pragma once
// The main scene ("PlayScreen"): the window sill with the sky behind the window, the plant in its pot,
// the cat and the watering can in the world, the hub over them on the canvas, and the scene's driver.

namespace mossle {

class Engine;

void BuildMainScene(Engine& engine);

}  // namespace mossle
