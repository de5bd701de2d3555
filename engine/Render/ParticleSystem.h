#pragma once
// ParticleSystem: a simple emitter drawn as a SortedRenderer. Particles live in world
// space (they stay where they were emitted when the object moves) and are simulated
// in the component's Update on game time.
//
// A cycle lasts `duration` seconds after a `startDelay`; each cycle emits `burstCount`
// particles at its start and `emissionRate` per second through it; `looping` starts the
// next cycle at once, otherwise emission stops after one cycle. A particle starts at a
// random point within `shapeRadius` of the object, moving at `startSpeed` in a random
// direction within `shapeAngle` degrees around the object's up (360: any direction),
// falls with `gravity` (world units/s² downward), lives `startLifetime` seconds, and its
// size goes from `startSize` to `startSize * endSizeMultiplier`, its colour from
// `startColor * colorOverLifetimeStart` to `startColor * colorOverLifetimeEnd`.
// Without a sprite a particle is a solid square.
//
// Play starts (or restarts a stopped system); Stop ends emission and lets living
// particles finish; Clear removes them. With `playOnAwake` the system plays each time
// it is enabled. IsPlaying is true from Play until Stop, or, without looping, until the
// cycle has ended and every particle has died.
#include <random>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Render/SortedRenderer.h"

namespace Engine {

class Sprite;

class ParticleSystem : public SortedRenderer {
public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float rotation = 0;
    };

    void Play();
    void Stop();
    void Clear();
    // Emits n particles now, whether playing or not.
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    // Advances the simulation (Update calls it with the frame's game delta).
    void Simulate(float deltaTime);

    // Tuning (also JSON fields of the same names).
    float duration = 1.f;
    bool looping = false;
    float startDelay = 0.f;
    float startLifetime = 1.f;
    float startSpeed = 2.f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White().WithAlpha(0.f);
    float endSizeMultiplier = 1.f;
    float emissionRate = 10.f;
    int burstCount = 0;
    int maxParticles = 200;
    bool playOnAwake = true;
    float shapeRadius = 0.f;
    float shapeAngle = 360.f;
    float gravity = 0.f;
    Sprite* sprite = nullptr;
    int seed = 0;  // 0: a different sequence each run

    void Draw(RenderContext& context) override;
    void BindFields(FieldBinder& f) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void EmitOne();

    std::vector<Particle> _particles;
    std::minstd_rand _random;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0;         // since Play
    float _emitCarry = 0;    // fractional particles owed
    int _cycle = -1;         // last cycle whose burst was emitted
};

}  // namespace Engine
