#pragma once
// Generated shapes: the panels, dots, bars and glows that dress the game without image files.
//
// A shape is named "shape:KIND" optionally followed by ",key=value" pairs; sizes are pixels, colours
// are #RRGGBB or #RRGGBBAA (default white, so an Image's colour tints it). Every shape has its pivot in
// the middle and 100 pixels per unit. Kinds and their keys (defaults in brackets):
//   rect      w [64], h [64], c                     a plain block
//   panel     w [64], h [64], r [16] corner radius, t [0] outline thickness (0 = filled), c
//             nine-sliced with a border of r, so one panel stretches to any size
//   circle    d [64], c
//   ring      d [64], t [8] thickness, c
//   bar       w [64], h [16], c                     ends fully rounded, nine-sliced along its length
//   gradient  w [8], h [64], top [#FFFFFF], bottom [#000000]   vertical, two colours
//   glow      d [128], c                            soft round light fading to nothing at the edge
//   star      d [96], n [5] points, i [0.45] inner radius share, c
//   heart     d [96], c
//   drop      d [96], c                             a water drop, tip up
// Edges are anti-aliased. Unknown kinds, keys or bad values fail with a message.

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace mossle {

// `name` is the whole sprite name, "shape:..." included.
std::optional<Sprite> MakeShapeSprite(std::string_view name, std::string* error = nullptr);

}  // namespace mossle
