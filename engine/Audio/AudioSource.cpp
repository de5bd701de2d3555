/*
 * Turns calls on a source into requests to the audio system, which holds the voices. The component
 * itself keeps only settings, and whether it is playing is always asked of the system. Play and
 * PlayOneShot reach the system through Current, which creates it if needed; the destructor, Stop,
 * the setters and IsPlaying use Find and do nothing when no system is alive.
 */
#include "engine/Audio/AudioSource.h"

#include <algorithm>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixerGroupCodec.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

AudioSource::~AudioSource() {
    if (auto* audio = AudioSystem::Find()) audio->Stop(*this, true);
}

void AudioSource::BindFields(FieldBinder& f) {
    f.Field("clip", _clip);
    f.Field("loop", _loop);
    f.Field("volume", _volume);
    f.Field("playOnAwake", _playOnAwake);
    f.Field("output", _output);
    // Bound values do not pass through SetVolume, so the range is restored here: 1.5 becomes 1.
    _volume = std::clamp(_volume, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (auto* audio = AudioSystem::Find()) audio->RefreshVolumes();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    _output = group;
    if (auto* audio = AudioSystem::Find()) audio->RefreshVolumes();
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning("audio source on '{}': {} on a source that is not active and enabled does nothing",
                 GetSceneObject().Name(), what);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!_clip) {
        // Playing without a clip still ends the main voice, as a restart would; the false lets
        // one-shots go on.
        AudioSystem::Current().Stop(*this, false);
        return;
    }
    AudioSystem::Current().Play(*this, *_clip, _loop, 1.0f, false);
}

void AudioSource::Stop() {
    if (auto* audio = AudioSystem::Find()) audio->Stop(*this, true);
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    AudioSystem::Current().Play(*this, clip, false, volumeScale, true);
}

bool AudioSource::IsPlaying() const {
    auto* audio = AudioSystem::Find();
    return audio && audio->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
