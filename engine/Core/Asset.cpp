/*
 * Names an asset by its dynamic type: the registered name first, otherwise typeid's own name.
 */
#include "engine/Core/Asset.h"

#include <typeinfo>

#include "engine/Core/TypeRegistry.h"

namespace Engine {

std::string_view Asset::TypeName() const {
    auto name = TypeRegistry::Instance().NameOf(typeid(*this));
    return name.empty() ? std::string_view(typeid(*this).name()) : name;
}

}  // namespace Engine
