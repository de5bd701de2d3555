#pragma once
// AudioSource: plays clips on its object, through a mixer group.
//
// Fields (JSON): "clip" (asset id), "loop" (false), "volume" (1, clamped to 0..1),
// "playOnAwake" (false: a source plays on enable only when asked to, so a screen's
// track never starts by accident), "output" (a mixer group, "audio/Mixer/Music";
// none plays at full level).
//
// - Play starts the clip from the beginning (restarting it if it sounds); one-shots
//   already sounding go on. Stop stops the clip and the one-shots.
// - PlayOneShot plays a clip once, overlapping whatever the source plays, at the
//   source's volume × volumeScale; it counts for IsPlaying until it ends.
// - IsPlaying: the clip or any one-shot is sounding (see AudioSystem for the timing).
// - Disabling the source (or its object) stops everything it plays; with
//   playOnAwake, each enable starts the clip.
// - Play and PlayOneShot on a source that is not active and enabled do nothing but
//   log a warning.
#include "engine/Core/Component.h"

namespace Engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClip* Clip() const { return _clip; }
    void SetClip(AudioClip* clip) { _clip = clip; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    AudioMixerGroup* OutputAudioMixerGroup() const { return _output; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    void Play();
    void Stop();
    void PlayOneShot(AudioClip& clip, float volumeScale = 1.0f);
    bool IsPlaying() const;

    void BindFields(FieldBinder& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;

    AudioClip* _clip = nullptr;
    bool _loop = false;
    float _volume = 1.0f;
    bool _playOnAwake = false;
    AudioMixerGroup* _output = nullptr;
};

}  // namespace Engine
