#pragma once
// SpriteView: a sprite shown by a world object (the cat, the pot, a bee), drawn at the sprite's unit
// size around its pivot, scaled by the node's transform.
//
// Rules: draws nothing without a valid sprite. The colour tints the sprite; flipX mirrors it about its
// pivot. Sorting: see SortedGraphic. Bounds for raycasts are the drawn rect.

#include <string>

#include "platform/render/sorted_graphic.h"
#include "platform/render/texture.h"

namespace mossle {

class SpriteView : public SortedGraphic {
public:
    SpriteView() = default;
    explicit SpriteView(Sprite s) : sprite(std::move(s)) {}

    Sprite sprite;
    bool flipX = false;

    // Looks the sprite up in the engine's SpriteLibrary.
    void SetSprite(const std::string& name);
    void SetSprite(Sprite s) { sprite = std::move(s); }

    void Draw(DrawList& list, const Affine& world, float alpha) override;
    Rect LocalBounds() const override;
};

}  // namespace mossle
