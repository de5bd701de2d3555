/*
 * Plays a home's animations, particles and sounds on request, with every sound passing through
 * PlayOnce. Animator triggers and particles fire at once, while the path-complete sound goes
 * through Pop, whose task waits before playing it. A reference that yields null is skipped, so a
 * home that lacks one part still plays the others.
 */
#include "game/Field/HomeView.h"

#include "engine/Animation/Animator.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Tasks/Waits.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::HomeView)

namespace Quorvel::Field {

const int HomeView::ReachedState = Engine::Animator::StringToHash("Reached");
const int HomeView::PingState = Engine::Animator::StringToHash("Ping");
const int HomeView::BigPingState = Engine::Animator::StringToHash("BigPing");

void HomeView::BindFields(Engine::FieldBinder& f) {
    f.Field("_animator", _animator);
    f.Field("_reachEffect", _reachEffect);
    f.Field("_reachEffectFinal", _reachEffectFinal);
    f.Field("_sleepEffect", _sleepEffect);
    f.Field("_audioSource", _audioSource);
    f.Field("_animalSound", _animalSound);
    f.Field("_animalSoundCooldown", _animalSoundCooldown);
    f.Field("_pathCompleteSound", _pathCompleteSound);
    f.Field("_eatingSound", _eatingSound);
}

void HomeView::PlayOnce(Engine::AudioClip* clip) {
    if (auto* source = _audioSource.Get(); source && clip) source->PlayOneShot(*clip);
}

// A busy source or a running cooldown drops the call, nothing is queued. With a cooldown of 2 and
// a last call at 10, 11.5 is refused and 12 plays.
void HomeView::PlayAnimalSound() {
    auto* source = _audioSource.Get();
    if (!source || source->IsPlaying()) return;
    const float now = static_cast<float>(Engine::Time::GameTime());
    if (now - _lastTimeSoundPlayed < _animalSoundCooldown) return;
    _lastTimeSoundPlayed = now;
    PlayOnce(_animalSound);
}

void HomeView::Ping() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(PingState);
}

void HomeView::BigPing() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(BigPingState);
    Pop();
}

// Returns at once; each call starts its own wait, so two quick calls give two sounds.
void HomeView::Pop() { PopTask().Forget(); }

Engine::Task<> HomeView::PopTask() {
    // Tied to the component's destruction, because the next line reads its members.
    co_await Engine::Delay(125, DestroyCancellationToken());
    PlayOnce(_pathCompleteSound);
}

void HomeView::PlayEffect(Engine::ParticleSystem* effect) {
    if (!effect) return;
    // The object may be inactive until now, so it is switched on before Play.
    effect->GetSceneObject().SetActive(true);
    effect->Play();
}

void HomeView::PlayReachAnimation() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(ReachedState);
    PlayEffect(_reachEffect.Get());
    Pop();
}

void HomeView::PlayFinalReachAnimation() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(ReachedState);
    PlayEffect(_reachEffectFinal.Get());
    Pop();
    PlayEffect(_sleepEffect.Get());
}

// Has no cooldown and leaves the animal call's time stamp alone.
void HomeView::PlayEatingSound() {
    auto* source = _audioSource.Get();
    if (!source || source->IsPlaying()) return;
    PlayOnce(_eatingSound);
}

}  // namespace Quorvel::Field
