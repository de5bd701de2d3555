#pragma once
// The root component of an animal kind's home template: its reactions while paths
// are drawn (a ping, a big ping with the path-complete sound 125 ms later, the
// animal's call with a cooldown, an eating sound) and the reach animations with
// their particle effects when the animals come home. Every sound is a one-shot on
// the home's audio source.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Tasks/Task.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace Engine

namespace Quorvel::Field {

class HomeView : public Engine::Component {
public:
    static const int ReachedState;
    static const int PingState;
    static const int BigPingState;

    void PlayAnimalSound();
    void Ping();
    void BigPing();
    void Pop();
    void PlayReachAnimation();
    void PlayFinalReachAnimation();
    void PlayEatingSound();

    Engine::Animator* GetAnimator() const { return _animator.Get(); }
    Engine::ParticleSystem* SleepEffect() const { return _sleepEffect.Get(); }

    void BindFields(Engine::FieldBinder& f) override;

private:
    Engine::Task<> PopTask();
    static void PlayEffect(Engine::ParticleSystem* effect);
    void PlayOnce(Engine::AudioClip* clip);

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::ParticleSystem> _reachEffect;
    Engine::Ref<Engine::ParticleSystem> _reachEffectFinal;
    Engine::Ref<Engine::ParticleSystem> _sleepEffect;
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::AudioClip* _animalSound = nullptr;
    float _animalSoundCooldown = 0;
    Engine::AudioClip* _pathCompleteSound = nullptr;
    Engine::AudioClip* _eatingSound = nullptr;
    float _lastTimeSoundPlayed = 0;
};

}  // namespace Quorvel::Field
