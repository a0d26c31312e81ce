#pragma once
// The one orthographic camera: 10 world units tall (orthographic size 5), centred on (0,0), seeing a
// 9:16 game view of `screenWidth` x `screenHeight` pixels. Screen pixels have their origin at the
// lower-left of the game view (the letterbox bars around it belong to the window, not to the game).
// The screen layers (Canvas, Popups, Effects, Overlay) are 1152 x 2048 units inside the world, so a UI
// node has a world position and a world object can fly to a button.

#include "platform/engine.h"
#include "platform/math.h"

namespace mossle {

class Camera : public EngineService {
public:
    Camera(int width = 540, int height = 960) { SetScreenSize(width, height); }

    void SetScreenSize(int width, int height) { screenWidth_ = width; screenHeight_ = height; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    float orthographicSize = kOrthographicSize;
    Vec2 position{0, 0};

    // Pixels per world unit: screen height / (2 x orthographic size).
    float unitToScreenMultiplier() const { return static_cast<float>(screenHeight_) / (2.0f * orthographicSize); }
    Vec2 WorldToScreenPoint(Vec2 world) const {
        float k = unitToScreenMultiplier();
        return {(world.x - position.x) * k + screenWidth_ * 0.5f, (world.y - position.y) * k + screenHeight_ * 0.5f};
    }
    Vec2 ScreenToWorldPoint(Vec2 screen) const {
        float k = unitToScreenMultiplier();
        return {(screen.x - screenWidth_ * 0.5f) / k + position.x, (screen.y - screenHeight_ * 0.5f) / k + position.y};
    }
    // Visible world width and height.
    Vec2 WorldViewSize() const { return {2.0f * orthographicSize * screenWidth_ / screenHeight_, 2.0f * orthographicSize}; }

private:
    int screenWidth_ = 540;
    int screenHeight_ = 960;
};

}  // namespace mossle
