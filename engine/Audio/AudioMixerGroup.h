#pragma once
// One group of an AudioMixer: a named bus with a volume in decibels, under a parent
// group (or none, for the mixer's top group). A source sent to a group sounds at its
// own volume times the linear gain of the group and of every group above it.
#include <string>

#include "engine/Core/Ref.h"

namespace Engine {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volume, std::string volumeParameter);

    const std::string& Name() const { return _name; }
    AudioMixer& Mixer() const { return *_mixer; }
    AudioMixerGroup* Parent() const { return _parent; }
    // "audio/Mixer/Music": the mixer's id and the group's name, as templates name it.
    std::string Path() const;

    // Current volume in decibels, as last set (through the exposed parameter or here).
    float Volume() const { return _volume; }
    // The volume the mixer asset gives it; ClearFloat returns to it.
    float AuthoredVolume() const { return _authoredVolume; }
    // The exposed parameter that drives Volume, or empty.
    const std::string& VolumeParameter() const { return _volumeParameter; }

    // Linear gain of this group times that of its parents.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixer* _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    float _volume;
    float _authoredVolume;
    std::string _volumeParameter;
};

}  // namespace Engine
