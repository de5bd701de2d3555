#include "engine/Core/TypeRegistry.h"

#include "engine/Core/Asset.h"
#include "engine/Core/Component.h"
#include "engine/Core/Log.h"

namespace Engine {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

std::string_view TypeRegistry::BareName(std::string_view qualified) {
    auto pos = qualified.rfind("::");
    return pos == std::string_view::npos ? qualified : qualified.substr(pos + 2);
}

bool TypeRegistry::RegisterComponent(std::string_view name, std::type_index type, ComponentFactory factory) {
    // A library linked into both the game's shared library and the program registers
    // its types twice; the same type under the same name is no conflict.
    if (auto known = _names.find(type); known != _names.end() && known->second == name) return true;
    if (_components.count(name) || _assets.count(name)) {
        Log::Error("type name '{}' is registered twice; the first registration stays", name);
        return false;
    }
    _components.emplace(std::string(name), std::move(factory));
    _names.emplace(type, std::string(name));
    return true;
}

bool TypeRegistry::RegisterAsset(std::string_view name, std::type_index type, AssetFactory factory) {
    // A library linked into both the game's shared library and the program registers
    // its types twice; the same type under the same name is no conflict.
    if (auto known = _names.find(type); known != _names.end() && known->second == name) return true;
    if (_components.count(name) || _assets.count(name)) {
        Log::Error("type name '{}' is registered twice; the first registration stays", name);
        return false;
    }
    _assets.emplace(std::string(name), std::move(factory));
    _names.emplace(type, std::string(name));
    return true;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
    auto it = _components.find(name);
    return it == _components.end() ? nullptr : it->second();
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(std::string_view name) const {
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : it->second();
}

bool TypeRegistry::HasComponent(std::string_view name) const { return _components.count(name) > 0; }
bool TypeRegistry::HasAsset(std::string_view name) const { return _assets.count(name) > 0; }

std::string_view TypeRegistry::NameOf(std::type_index type) const {
    auto it = _names.find(type);
    return it == _names.end() ? std::string_view{} : std::string_view(it->second);
}

}  // namespace Engine
