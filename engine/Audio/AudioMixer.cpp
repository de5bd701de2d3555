/*
 * Owns the groups of a mixer and maps exposed parameter names to their volumes. Loaded settings
 * and groups made in code both go through AddGroup, which enforces unique names and that a parent
 * exists first. Setting or clearing a parameter changes the group's current volume and then asks
 * the audio system, if there is one, to refresh its levels.
 */
#include "engine/Audio/AudioMixer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(AudioMixer)

void AudioMixerGroupSettings::BindFields(FieldBinder& f) {
    f.Field("Name", Name);
    f.Field("Parent", Parent);
    f.Field("Volume", Volume);
    f.Field("VolumeParameter", VolumeParameter);
}

AudioMixer::~AudioMixer() = default;

void AudioMixer::BindFields(FieldBinder& f) {
    // Settings are rebuilt from the live groups, so those added in code are written too. The
    // authored volume is used, which keeps run-time SetFloat changes out of the saved asset.
    if (f.IsWriting()) {
        _settings.clear();
        for (auto& g : _groups)
            _settings.push_back({g->Name(), g->Parent() ? g->Parent()->Name() : std::string(), g->AuthoredVolume(),
                                 g->VolumeParameter()});
    }
    f.Field("Groups", _settings);
    if (!f.IsReading()) return;
    // Reading replaces the groups, so pointers to the earlier ones become invalid.
    _groups.clear();
    for (std::size_t i = 0; i < _settings.size(); ++i) {
        const auto& s = _settings[i];
        // A rejected entry is reported with its index and skipped while the rest still load.
        // Entries naming it as Parent are then rejected as well, unless another accepted group has
        // that name.
        try {
            AddGroup(s.Name, s.Parent, s.Volume, s.VolumeParameter);
        } catch (const std::invalid_argument& e) {
            f.Error("Groups[" + std::to_string(i) + "]", e.what());
        }
    }
}

AudioMixerGroup& AudioMixer::AddGroup(const std::string& name, const std::string& parent, float volume,
                                      const std::string& volumeParameter) {
    // The checks all run before the group is stored, so a throw leaves the mixer unchanged.
    if (name.empty()) throw std::invalid_argument("a mixer group needs a Name");
    if (FindGroup(name)) throw std::invalid_argument("there is already a group \"" + name + "\"");
    if (!volumeParameter.empty() && ParameterGroup(volumeParameter))
        throw std::invalid_argument("the parameter \"" + volumeParameter + "\" is already exposed");
    AudioMixerGroup* parentGroup = nullptr;
    if (!parent.empty()) {
        parentGroup = FindGroup(parent);
        if (!parentGroup) throw std::invalid_argument("the Parent \"" + parent + "\" is not a group listed before \"" + name + "\"");
    }
    // Groups are held by unique_ptr so their addresses survive growth of the vector; parent
    // pointers and the returned reference depend on that.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, name, parentGroup, volume, volumeParameter));
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::ParameterGroup(std::string_view name) const {
    // Groups without a parameter store an empty string, so an empty name must not be allowed to
    // match them.
    if (name.empty()) return nullptr;
    for (auto& g : _groups)
        if (g->VolumeParameter() == name) return g.get();
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    auto* g = ParameterGroup(name);
    if (!g) {
        Log::Warning("mixer '{}': no exposed parameter \"{}\"", Id(), name);
        return false;
    }
    // Stored as given, without clamping, so GetFloat returns the same value.
    g->_volume = decibels;
    Changed();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    auto* g = ParameterGroup(name);
    if (!g) {
        Log::Warning("mixer '{}': no exposed parameter \"{}\"", Id(), name);
        return false;
    }
    decibels = g->_volume;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto* g = ParameterGroup(name);
    if (!g) {
        Log::Warning("mixer '{}': no exposed parameter \"{}\"", Id(), name);
        return false;
    }
    g->_volume = g->_authoredVolume;
    Changed();
    return true;
}

bool AudioMixer::HasParameter(std::string_view name) const { return ParameterGroup(name) != nullptr; }

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> out;
    for (auto& g : _groups)
        if (!g->VolumeParameter().empty()) out.push_back(g->VolumeParameter());
    return out;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : _groups)
        if (g->Name().find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : _groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

AudioMixerGroup* AudioMixer::TopGroup() const {
    for (auto& g : _groups)
        if (!g->Parent()) return g.get();
    return nullptr;
}

AudioMixerGroup* AudioMixer::ResolveGroupPath(std::string_view path) {
    // Split at the last slash because mixer ids contain slashes themselves: "audio/Mixer/Music"
    // gives the id "audio/Mixer" and the group "Music". A path with no slash, or nothing after it,
    // gives null.
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 >= path.size()) return nullptr;
    auto* mixer = dynamic_cast<AudioMixer*>(Detail::FindAsset(path.substr(0, slash)));
    return mixer ? mixer->FindGroup(path.substr(slash + 1)) : nullptr;
}

void AudioMixer::Changed() {
    if (auto* audio = AudioSystem::Find()) audio->RefreshVolumes();
}

}  // namespace Engine
