#pragma once
// The software rasterizer: the one drawing code of the game on the CPU. It consumes a DrawList into a
// picture in memory for headless runs, tests, screenshots and photos, and for windows without a GPU.
//
// Rules: the target is made the list's size (its pixels are kept when the size matches, so a list
// without a clear colour draws over them). Triangles fill the pixels whose centres they hold, with
// shared edges split exactly between neighbours. Texels are read bilinearly (weighted by alpha, so
// transparent texels never darken an edge) or nearest, never outside the draw's region, then
// multiplied by the draw's colour, turned grey if asked, and blended source-over with straight alpha.

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace mossle {

void Rasterize(const DrawList& list, Texture& target);

}  // namespace mossle
