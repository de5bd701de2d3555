/*
 * Computes a group's path and its effective linear gain, following parent pointers up to the top
 * group.
 */
#include "engine/Audio/AudioMixerGroup.h"

#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/Decibels.h"

namespace Engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volume,
                                 std::string volumeParameter)
    : _mixer(&mixer),
      _name(std::move(name)),
      _parent(parent),
      _volume(volume),
      _authoredVolume(volume),
      _volumeParameter(std::move(volumeParameter)) {}

std::string AudioMixerGroup::Path() const { return _mixer->Id() + "/" + _name; }

float AudioMixerGroup::Gain() const {
    float gain = Decibels::ToLinear(_volume);
    // Linear gains multiply: 0.5 under a parent at 0.5 gives 0.25. Once the gain is zero no parent
    // can raise it, so the walk stops.
    for (auto* g = _parent; g && gain > 0.0f; g = g->_parent) gain *= Decibels::ToLinear(g->_volume);
    return gain;
}

}  // namespace Engine
