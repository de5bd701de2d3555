#pragma once
// Lets a component keep an AudioMixerGroup* field: JSON names the group by its path,
// "<mixer id>/<group>" ("audio/Mixer/Music"); null for none. Include it in the .cpp
// whose BindFields binds such a field.
#include "engine/Audio/AudioMixer.h"
#include "engine/Core/FieldBinder.h"

namespace Engine {

// A mixer group is named by its path, "<mixer id>/<group>", in templates and scenes.
template <>
struct FieldCodec<AudioMixerGroup*> {
    static void Read(FieldBinder& f, const nlohmann::json& j, AudioMixerGroup*& value, const std::string& field) {
        if (j.is_null()) {
            value = nullptr;
        } else if (!j.is_string()) {
            f.Context().Error(field, "expected a mixer group as \"<mixer id>/<group>\", got " + Detail::JsonKind(j));
        } else if (auto* group = AudioMixer::ResolveGroupPath(j.get<std::string>())) {
            value = group;
        } else {
            f.Context().Error(field, "unresolved mixer group '" + j.get<std::string>() + "'");
        }
    }
    static nlohmann::json Write(FieldBinder&, AudioMixerGroup* const& value) {
        if (!value) return nullptr;
        return value->Path();
    }
};

}  // namespace Engine
