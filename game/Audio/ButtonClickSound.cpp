/*
 * Plays a clip for each button click published while the component is enabled; the subscription
 * lives from OnEnable to OnDisable.
 */
#include "game/Audio/ButtonClickSound.h"

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/UI/EventSystem.h"

namespace Quorvel::Audio {

ENGINE_REGISTER_COMPONENT_AS(Quorvel::Audio::ButtonClickSound, "ButtonClickSound")

void ButtonClickSound::BindFields(Engine::FieldBinder& f) {
    f.Field("_clickSound", _clickSound);
    f.Field("_audioSource", _audioSource);
}

void ButtonClickSound::OnEnable() {
    // The callback holds a Ref instead of this, so a click arriving after the component is gone
    // does nothing.
    Engine::Ref<ButtonClickSound> self(this);
    _clicks = Engine::EventSystem::Current().ButtonClicks().Subscribe([self](Engine::Unit) {
        if (auto* me = self.Get()) me->Play();
    });
}

void ButtonClickSound::OnDisable() { _clicks.Dispose(); }

void ButtonClickSound::Play() {
    // With no source or no clip the click is silently skipped.
    if (auto* source = _audioSource.Get(); source && _clickSound) source->PlayOneShot(*_clickSound);
}

}  // namespace Quorvel::Audio
