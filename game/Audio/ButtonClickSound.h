#pragma once
// The click every button makes: a component on the audio controller's persistent
// object. While enabled it listens to the event system's button clicks (pointer
// clicks that an interactable button takes) and plays its clip once on its audio
// source, so every button of every scene clicks without a sound set up on each one.
//
// JSON fields: "_clickSound" (the clip), "_audioSource" (the source it plays on).
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Rx/ScopedDisposable.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Quorvel::Audio {

class ButtonClickSound : public Engine::Component {
public:
    void BindFields(Engine::FieldBinder& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play();

    Engine::AudioClip* _clickSound = nullptr;
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::ScopedDisposable _clicks;
};

}  // namespace Quorvel::Audio
