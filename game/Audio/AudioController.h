#pragma once
// The one audio controller of the run: a persistent component made from its
// template by the AudioProvider. Its template also carries the music source, which
// plays the background music on a loop from the moment the controller exists; the
// screens play their own tracks through the mixer's overlay group. The controller
// only moves the two channels' volumes.
//
// A fade writes both parameters in the frame it starts and on every frame's wait
// update after, measuring real time, so it runs at the same speed whatever the game
// clock does; the step on which the elapsed time passes the duration writes the
// exact targets, and the task completes one frame later.
//
// Two rules of our own:
// - A new fade supersedes one still running: the old one stops where it is, writes
//   nothing more and completes (not cancelled: its caller did not cancel it) at its
//   next step; the new one starts from the levels the old one left. So two fades
//   never fight, and a quick close after an open never leaves the music silent.
// - A duration of zero or less writes the targets at once and completes at once.
// A fade also ends (cancelled) when the controller is destroyed.
#include <cstdint>

#include "engine/Core/Component.h"
#include "game/Audio/Abstract/IAudioService.h"

namespace Engine {
class AudioMixer;
}

namespace Quorvel::Audio {

class AudioController : public Engine::Component, public Abstract::IAudioService {
public:
    // The decibel levels that count as silent and as full volume.
    static constexpr float MinVolume = -80.0f;
    static constexpr float MaxVolume = 0.0f;
    // The linear level of silence inside a fade.
    static constexpr float SilentLevel = 0.0001f;

    Engine::Task<> CrossFadeOverlay(float duration, Engine::CancellationToken token) override;
    Engine::Task<> CrossFadeBgm(float duration, Engine::CancellationToken token) override;

    // The live controller, or null.
    static AudioController* Instance() { return _instance.Get(); }

    Engine::AudioMixer* Mixer() const { return _mixer; }
    void SetMixer(Engine::AudioMixer* mixer) { _mixer = mixer; }

    // The straight line from 1 at 0 dB to 0.0001 at -80 dB that a fade starts from
    // (not the inverse of the decibel formula).
    static float StartLevel(float decibels);
    // 20 × log10(level), in decibels.
    static float LevelToDecibels(float level);

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task<> CrossFade(float bgm, float overlay, float duration, Engine::CancellationToken token);
    float ReadStartLevel(const char* parameter) const;
    void Write(float bgm, float overlay);

    Engine::AudioMixer* _mixer = nullptr;
    std::uint64_t _fadeGeneration = 0;
    static Engine::Ref<AudioController> _instance;
};

}  // namespace Quorvel::Audio
