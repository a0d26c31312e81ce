#pragma once
// The software rasterizer: the one drawing code of the game on the CPU. It consumes a DrawList into a
// picture in memory for headless runs, tests, screenshots and photos, and for windows without a GPU.
//
// Rules: the target is made the list's size (its pixels are kept when the size matches, so a list
// without a clear colour draws over them). Triangles fill the pixels whose centres they hold, with
// shared edges split exactly between neighbours. Texels are read bilinearly (weighted by alpha, so
// transparent texels never darken an edge) or nearest, never outside the draw's region, then
// multiplied by the draw's colour, turned grey if asked, and blended source-over with straight alpha.
// Large pictures are drawn in bands of rows on a few threads of their own (the worker threads of the
// engine keep saves in order, so they are not borrowed).

#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace mossle {

// In `bands` bands of rows drawn at once on a few threads of the process (0: as many as there are
// threads, 1: on the calling thread alone); the picture is the same byte for byte either way. Pictures
// from several threads take turns for the band threads.
void Rasterize(const DrawList& list, Texture& target, int bands = 0);
// Draws the list again only inside `regions` of a target of the list's size, which keeps its other
// pixels (a target of another size is drawn whole). Every pixel inside them comes out as Rasterize
// draws it, byte for byte; regions may overlap, and are cut to the target.
void RasterizeRegions(const DrawList& list, Texture& target, const std::vector<PixelRect>& regions, int bands = 0);

}  // namespace mossle
