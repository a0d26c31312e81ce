#pragma once
// ParticleEmitter: little sprites thrown out by a node (water drops, sparkles, hearts, pollen), each
// with a speed, a life, a size and a colour that change over that life.
//
// Rules: a graphic, so it draws in tree order with its node (and may be lifted by sortingOrder). It
// simulates in Update with the scaled frame time, in the node's local units (world units in the world,
// canvas units on a canvas). With Local simulation, particles follow the node as it moves; with World
// simulation they stay where they were born. Emission follows `duration`: bursts fire at their times,
// `rateOverTime` spreads particles across it, and `loop` starts it again; time past the end of a cycle
// counts in the next, so a loop boundary or a frame longer than a cycle loses no burst and no rate
// (beyond what maxParticles holds). Stop ends emission; the particles already out live their lives.
// When an emitter has stopped and its last particle is gone, the stop action runs (Destroy removes the
// node at the end of the frame: a template that removes itself). Draw never changes the tree.
// Randomness comes from the engine's Random.

#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/render/sorted_graphic.h"
#include "platform/render/texture.h"

namespace mossle {

struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a range of one value
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class SimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
    float time = 0;  // seconds after the start of each cycle
    int count = 1;
};

class ParticleEmitter : public SortedGraphic {
public:
    std::vector<Sprite> sprites;       // one is picked at random per particle; none draws squares
    bool playOnAwake = true;
    bool loop = false;
    float duration = 1;                // seconds of one emission cycle
    float rateOverTime = 0;            // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 256;

    FloatRange startLifetime{1};
    FloatRange startSpeed{1};
    float directionDegrees = 90;       // 0 = right, 90 = up, in the node's space
    float coneDegrees = 0;             // full angle of the cone around the direction
    FloatRange velocityX{0}, velocityY{0};  // added to the cone's velocity
    Vec2 gravity{0, 0};                // acceleration, units per second squared
    FloatRange startSize{0.2f};
    float endSizeMultiplier = 1;       // size at the end of life, as a share of the start size
    FloatRange startRotation{0};       // degrees
    FloatRange rotationSpeed{0};       // degrees per second
    Color startColor = Color::White();
    std::optional<Color> endColor;     // colour at the end of life; none keeps the start colour
    bool fadeOut = true;               // alpha falls to zero over the life, on top of the colours
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;

    // A one-shot puff: `count` particles at once in every direction, each turning up to `spin` degrees a
    // second either way, taking no taps; its node is destroyed when the last particle is gone.
    void MakePuff(int count, FloatRange lifetime, FloatRange speed, FloatRange size, float endSize, float spin);

    void Play();
    void Stop(bool clear = false);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Start() override;
    void Update() override;
    void Draw(DrawList& list, const Affine& world, float alpha) override;
    Rect LocalBounds() const override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size, rotation, spin;
        int sprite;
    };
    // Moves the emission clock by dt, crossing as many cycles as it takes.
    void EmitOver(float dt);
    void FireBurstsUpTo(float cycleTime);
    void Simulate(float dt);
    void RunStopAction();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool stopActionDone_ = true;  // nothing to stop until it first plays or emits
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace mossle
