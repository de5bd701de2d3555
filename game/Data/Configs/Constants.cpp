/*
 * Binds a list of key and value pairs and answers lookups by scanning it in order, returning a
 * copy of the value.
 */
#include "game/Data/Configs/Constants.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

namespace Quorvel::Data::Configs {

ENGINE_REGISTER_ASSET(Quorvel::Data::Configs::Constants)

template <class T>
void Constants::Constant<T>::BindFields(Engine::FieldBinder& f) {
    f.Field("Key", Key);
    f.Field("Value", Value);
}
// The member template's body is in this source file, so each T needs an explicit instantiation
// here to link elsewhere.
template struct Constants::Constant<std::string>;

std::optional<std::string> Constants::Get(std::string_view key) const {
    for (const auto& constant : _stringConstants)
        if (constant.Key == key) return constant.Value;
    return std::nullopt;
}

void Constants::BindFields(Engine::FieldBinder& f) { f.Field("StringConstants", _stringConstants); }

}  // namespace Quorvel::Data::Configs
