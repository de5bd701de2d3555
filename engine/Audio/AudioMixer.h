#pragma once
// AudioMixer: an asset of groups ("Master", "Music", "Overlay", …) whose volumes, in
// decibels, can be exposed under parameter names ("bgmVolume") and set at run time.
// A parameter reads back exactly the float that was written; what is heard is
// Decibels::ToLinear of it, clamped to Decibels::Max, with -80 dB and below silent.
//
//   { "type": "AudioMixer",
//     "Groups": [ { "Name": "Master" },
//                 { "Name": "Music", "Parent": "Master", "VolumeParameter": "bgmVolume" },
//                 { "Name": "Overlay", "Parent": "Master", "Volume": -80,
//                   "VolumeParameter": "overlayVolume" } ] }
//
// "Volume" is the group's starting level (default 0 dB); "Parent" names a group
// listed earlier; the first group without a parent is the top group. Sources name a
// group as "<mixer id>/<group name>" ("audio/Mixer/Music"). A change of a parameter
// re-levels the sounding voices at once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Core/Asset.h"

namespace Engine {

class FieldBinder;

struct AudioMixerGroupSettings {
    std::string Name;
    std::string Parent;
    float Volume = 0.0f;
    std::string VolumeParameter;
    void BindFields(FieldBinder& f);
};

class AudioMixer : public Asset {
public:
    AudioMixer() = default;
    ~AudioMixer() override;

    void BindFields(FieldBinder& f) override;

    // Adds a group (code-made mixers, tests); `parent` empty for a top group.
    // Throws std::invalid_argument for a duplicate group or parameter, or an unknown parent.
    AudioMixerGroup& AddGroup(const std::string& name, const std::string& parent = {}, float volume = 0.0f,
                              const std::string& volumeParameter = {});

    // Exposed parameters. Set/Get return false for an unknown name (logged).
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    // Back to the mixer asset's own value.
    bool ClearFloat(std::string_view name);
    bool HasParameter(std::string_view name) const;
    std::vector<std::string> ExposedParameters() const;

    // Groups whose name contains `subPath` (all for ""), in order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    AudioMixerGroup* FindGroup(std::string_view name) const;
    AudioMixerGroup* TopGroup() const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    // The group a path "<mixer id>/<group>" names, among the loaded mixers; null if none.
    static AudioMixerGroup* ResolveGroupPath(std::string_view path);

private:
    AudioMixerGroup* ParameterGroup(std::string_view name) const;
    void Changed();

    std::vector<AudioMixerGroupSettings> _settings;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
};

}  // namespace Engine
