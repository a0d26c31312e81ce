/*
 * Each Update() emits for the elapsed time, then moves and ages the particles, and runs the stop
 * action once emission has ended and none are left. Play() resets the cycle clock, rate carry and
 * burst cursor that the emission steps advance; bursts and rate both add particles through Emit(),
 * which enforces maxParticles. The simulation space decides whether particles are stored in world
 * or node coordinates, so emitting, simulating and drawing must all agree on it.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/render/draw_list.h"

namespace mossle {

void ParticleEmitter::Start() {
    // An emitter that was played or filled before its Start() is not restarted.
    if (playOnAwake && !playing_ && particles_.empty()) Play();
}

void ParticleEmitter::MakePuff(int count, FloatRange lifetime, FloatRange speed, FloatRange size, float endSize,
                               float spin) {
    bursts = {{0, count}};
    duration = 0.1f;
    startLifetime = lifetime;
    startSpeed = speed;
    coneDegrees = 360;
    startSize = size;
    endSizeMultiplier = endSize;
    rotationSpeed = {-spin, spin};
    raycastTarget = false;
    // This destroys the whole node, not just the component, so a puff needs a node of its own.
    stopAction = ParticleStopAction::Destroy;
}

void ParticleEmitter::Play() {
    playing_ = true;
    stopActionDone_ = false;
    cycleTime_ = 0;
    rateCarry_ = 0;
    nextBurst_ = 0;
    // FireBurstsUpTo() moves one index forward and stops at the first burst not yet due, so the
    // list must be in time order.
    std::sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

// Without clear, living particles play out and the stop action waits for the last of them.
void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleEmitter::Emit(int count) {
    Random& rnd = engine().random();
    Affine toWorld = simulationSpace == SimulationSpace::World ? node().LocalToWorld() : Affine{};
    // World particles are drawn without the node's matrix, so its scale is built into their size
    // here.
    float sizeScale = simulationSpace == SimulationSpace::World ? toWorld.Scale().y : 1.0f;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float angle = (directionDegrees + rnd.Range(-coneDegrees / 2, coneDegrees / 2)) * kDeg2Rad;
        float speed = rnd.Range(startSpeed.min, startSpeed.max);
        Vec2 v{std::cos(angle) * speed + rnd.Range(velocityX.min, velocityX.max),
               std::sin(angle) * speed + rnd.Range(velocityY.min, velocityY.max)};
        Particle p;
        p.position = toWorld.Apply({0, 0});
        p.velocity = simulationSpace == SimulationSpace::World ? toWorld.ApplyVector(v) : v;
        p.age = 0;
        // The floor keeps Draw() from dividing by a zero lifetime.
        p.lifetime = std::max(1e-3f, rnd.Range(startLifetime.min, startLifetime.max));
        p.size = rnd.Range(startSize.min, startSize.max) * sizeScale;
        p.rotation = rnd.Range(startRotation.min, startRotation.max);
        p.spin = rnd.Range(rotationSpeed.min, rotationSpeed.max);
        // -1 makes Draw() fill a plain square.
        p.sprite = sprites.empty() ? -1 : rnd.Range(0, static_cast<int>(sprites.size()));
        particles_.push_back(p);
    }
    // Particles added after the end make the stop action due again.
    stopActionDone_ = false;
}

void ParticleEmitter::Update() {
    float dt = engine().time().deltaTime;
    if (playing_) EmitOver(dt);
    Simulate(dt);
    if (!playing_ && particles_.empty()) RunStopAction();
}

void ParticleEmitter::EmitOver(float dt) {
    const bool looping = loop && duration > 0;
    // The rate fills each cycle end to end, so a loop spends the whole frame on it, however many cycles
    // the frame crosses; a single cycle spends what is left of it.
    const float rateTime = looping ? dt : std::max(0.0f, std::min(cycleTime_ + dt, duration) - cycleTime_);
    // With duration 1, cycleTime_ 0.9 and dt 0.3, t is 1.2: bursts up to 1 fire, then a looping
    // emitter begins its next cycle and fires those up to 0.2.
    float t = cycleTime_ + dt;
    // Only a cycle entered at its start can prove that a full one adds nothing; the tail of a
    // cycle may simply lie past its last burst.
    bool whole = cycleTime_ <= 0;
    for (;;) {
        const int before = particleCount();
        FireBurstsUpTo(std::min(t, duration));
        if (t < duration) break;
        if (!looping) {
            playing_ = false;
            break;
        }
        t -= duration;  // the overshoot belongs to the next cycle
        nextBurst_ = 0;
        // A whole cycle that added nothing (no bursts, or a full emitter) says the same of those after it.
        if (whole && particleCount() == before) t = std::fmod(t, duration);
        whole = true;
    }
    cycleTime_ = t;
    // More than the emitter holds is never due, and the carry stays a small number however long the frame.
    rateCarry_ = std::min(rateCarry_ + rateTime * rateOverTime, static_cast<float>(maxParticles) + 1);
    // The fraction carries over: 10 per second at dt 0.016 adds 0.16 a frame, so the first
    // particle comes on the seventh frame.
    int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    if (due > 0) Emit(due);
}

void ParticleEmitter::FireBurstsUpTo(float cycleTime) {
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime) {
        Emit(bursts[nextBurst_].count);
        ++nextBurst_;
    }
}

void ParticleEmitter::Simulate(float dt) {
    Vec2 g = gravity;
    // Gravity is given along the node's axes, so world particles need it turned and scaled by the
    // node's current transform.
    if (simulationSpace == SimulationSpace::World) g = node().LocalToWorld().ApplyVector(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEmitter::RunStopAction() {
    // Update() comes here on every idle frame; the flag limits the action to once until Play() or
    // Emit() clears it.
    if (stopActionDone_) return;
    stopActionDone_ = true;
    switch (stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: node().SetActive(false); break;
        case ParticleStopAction::Destroy: Node::Destroy(&node()); break;
    }
}

Rect ParticleEmitter::LocalBounds() const { return {0, 0, 0, 0}; }  // particles are not raycast targets

void ParticleEmitter::Draw(DrawList& list, const Affine& world, float alpha) {
    if (particles_.empty()) return;
    // World positions already include the node's transform, and applying it again would count it
    // twice.
    Affine base = simulationSpace == SimulationSpace::World ? Affine{} : world;
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color c = endColor ? Color::Lerp(startColor, *endColor, t) : startColor;
        c.r *= color.r; c.g *= color.g; c.b *= color.b;
        c.a *= color.a * alpha * (fadeOut ? 1 - t : 1);
        if (c.a <= 0) continue;
        // With endSizeMultiplier 2, a particle at half its life is drawn at 1.5 times its starting
        // size.
        float size = p.size * mathf::Lerp(1, endSizeMultiplier, t);
        if (size <= 0) continue;
        Affine m = base * Affine::TRS(p.position, p.rotation, {1, 1});
        Rect dest{-size / 2, -size / 2, size, size};
        // The index was chosen at emission and the sprite list may have changed since, so it is
        // checked again; without a valid sprite the particle is a filled square.
        if (p.sprite >= 0 && static_cast<size_t>(p.sprite) < sprites.size() && sprites[static_cast<size_t>(p.sprite)].valid())
            list.DrawSprite(sprites[static_cast<size_t>(p.sprite)], m, dest, c);
        else
            list.FillRect(m, dest, c);
    }
}

}  // namespace mossle
