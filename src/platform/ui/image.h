#pragma once
// Image: a sprite drawn into a UI node's rect (panels, icons, buttons, cells, progress bars).
//
// Rules: an Image draws only on a node with a rect; on other nodes it uses the sprite's unit size.
// Canvas units relate to sprite pixels as the canvas reference of 100 pixels per unit: a sprite of
// 109 px at 100 ppu has a native size of 109 x 109 units. The colour tints the sprite (and its alpha
// multiplies the canvas-group alpha). Without a sprite the rect is filled with the colour. Changing a
// field takes effect at the next draw; nothing is cached here but the sprite handle.

#include <string>

#include "platform/render/graphic.h"
#include "platform/render/texture.h"

namespace mossle {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal uses Left or Right, Vertical uses Bottom or Top, Radial360 any of the
// four (the edge whose middle the sweep starts from).
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Sprite s) : sprite(std::move(s)) {}

    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;        // 0..1, Filled only
    bool fillClockwise = true;   // Radial360 only
    bool preserveAspect = false; // Simple and Filled: fit the sprite inside the rect, centred
    bool grey = false;           // the locked-cell filter
    float pixelsPerUnitMultiplier = 1;  // Sliced: larger values make the borders thinner

    // Looks the sprite up by its content name ("emoji:🌻", "shape:panel,r=24", a file name) in the
    // engine's SpriteLibrary.
    void SetSprite(const std::string& name);
    void SetSprite(Sprite s) { sprite = std::move(s); }
    // Sizes the rect to the sprite's native size.
    void SetNativeSize();
    Vec2 NativeSize() const;

    void Draw(DrawList& list, const Affine& world, float alpha) override;
    Rect LocalBounds() const override;

    // The local rect actually covered by the sprite (after preserveAspect).
    Rect DrawnRect() const;
};

}  // namespace mossle
