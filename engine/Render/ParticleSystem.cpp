/*
 * Simulates and draws short-lived particles. Each Update hands the frame's delta to Simulate,
 * which ages, moves and removes the living ones, then works out from the clock, the cycle index
 * and the fractional carry how many to add. Play resets those three, and every new particle goes
 * through EmitOne, which holds the cap. Draw changes no particle state.
 */
#include "engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/RenderContext.h"
#include "engine/Render/Sprite.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::Awake() {
    _random.seed(seed != 0 ? static_cast<unsigned>(seed) : std::random_device{}());
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Play() {
    // Play during emission changes nothing, but once the cycle has ended it restarts even while
    // old particles live on.
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _time = 0;
    _emitCarry = 0;
    // -1 makes cycle 0 count as new, so its burst is emitted.
    _cycle = -1;
}

void ParticleSystem::Stop() {
    _playing = false;
    _emitting = false;
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Particles over the cap are dropped, not postponed: Simulate has already taken them off the
    // carry.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    auto& t = GetTransform();
    Vector3 origin = t.Position();
    // Angles are measured from +x, so an unrotated object's up is 90 degrees.
    float up = t.Rotation() + 90.f;
    float angle = (up + (unit(_random) - 0.5f) * shapeAngle) * Mathf::Deg2Rad;
    // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the area.
    float r = shapeRadius * std::sqrt(unit(_random));
    float a = unit(_random) * 2.f * Mathf::Pi;
    Particle p;
    p.position = Vector2{origin.x + r * std::cos(a), origin.y + r * std::sin(a)};
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * startSpeed;
    // The floor keeps the division by lifetime in Draw finite.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.rotation = unit(_random) * 360.f;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removal comes before emission, so the dead free room under maxParticles.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_emitting) {
        if (_playing && _particles.empty()) _playing = false;
        return;
    }
    float before = _time;
    _time += dt;
    float cycleLength = std::max(duration, 1e-3f);
    float active = _time - startDelay;
    if (active < 0) return;
    int cycle = static_cast<int>(std::floor(active / cycleLength));
    if (!looping && cycle >= 1) {
        // Emit what is owed up to the end of the only cycle, then stop emitting.
        float owed = std::max(0.f, cycleLength - std::max(0.f, before - startDelay));
        _emitCarry += emissionRate * owed;
        // A first step long enough to pass the whole cycle still owes its burst.
        if (_cycle < 0) Emit(burstCount);
        _cycle = 0;
        int n = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(n);
        Emit(n);
        _emitting = false;
        if (_particles.empty()) _playing = false;
        return;
    }
    if (cycle > _cycle) {
        _cycle = cycle;
        Emit(burstCount);
    }
    // Only time after the delay counts: with startDelay 0.5, a step from 0.48 to 0.58 emits for
    // 0.08.
    float emittingTime = std::min(dt, active);
    _emitCarry += emissionRate * emittingTime;
    // The fraction waits for later steps: at 10 per second and steps of 0.016, each adds 0.16, and
    // the seventh emits one particle.
    int n = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::Draw(RenderContext& context) {
    if (_particles.empty()) return;
    TextureId texture = 0;
    if (sprite) {
        // One texture serves all particles, so it is requested at the largest size they reach.
        float px = startSize * context.Projection().PixelsPerUnit() * std::max(1.f, endSizeMultiplier);
        texture = context.SpriteTexture(*sprite, {px, px});
        // Texture 0 would draw solid squares in place of the sprite; a back end without pixels
        // still gets the calls.
        if (texture == 0 && context.Backend().ProducesPixels()) return;
    }
    for (auto& p : _particles) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        float size = startSize * Mathf::Lerp(1.f, endSizeMultiplier, t);
        Color c = startColor * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        float h = size * 0.5f;
        // Both terms already include the half size, so the corners are a turned square in
        // DrawWorldQuad's order, starting bottom-left.
        float cs = std::cos(p.rotation * Mathf::Deg2Rad) * h, sn = std::sin(p.rotation * Mathf::Deg2Rad) * h;
        Vector2 corners[4] = {p.position + Vector2{-cs + sn, -sn - cs}, p.position + Vector2{cs + sn, sn - cs},
                              p.position + Vector2{cs - sn, sn + cs}, p.position + Vector2{-cs - sn, -sn + cs}};
        context.DrawWorldQuad(texture, corners, c);
    }
}

void ParticleSystem::BindFields(FieldBinder& f) {
    SortedRenderer::BindFields(f);
    f.Field("duration", duration);
    f.Field("looping", looping);
    f.Field("startDelay", startDelay);
    f.Field("startLifetime", startLifetime);
    f.Field("startSpeed", startSpeed);
    f.Field("startSize", startSize);
    f.Field("startColor", startColor);
    f.Field("colorOverLifetimeStart", colorOverLifetimeStart);
    f.Field("colorOverLifetimeEnd", colorOverLifetimeEnd);
    f.Field("endSizeMultiplier", endSizeMultiplier);
    f.Field("emissionRate", emissionRate);
    f.Field("burstCount", burstCount);
    f.Field("maxParticles", maxParticles);
    f.Field("playOnAwake", playOnAwake);
    f.Field("shapeRadius", shapeRadius);
    f.Field("shapeAngle", shapeAngle);
    f.Field("gravity", gravity);
    f.Field("sprite", sprite);
    f.Field("seed", seed);
}

}  // namespace Engine
