#pragma once
// TypeRegistry: the component and asset types that JSON may name in "type". Types
// register themselves from their .cpp with the macros below; our libraries are
// linked whole, so the registration always runs.
//
//   ENGINE_REGISTER_COMPONENT(TileView)                 // "type": "TileView"
//   ENGINE_REGISTER_COMPONENT(Puzzle::Board::TileView) // also "TileView": namespaces are dropped
//   ENGINE_REGISTER_COMPONENT_AS(Puzzle::Board::TileView, "TileView")
//   ENGINE_REGISTER_ASSET(Stage)
//   ENGINE_REGISTER_ASSET_AS(Puzzle::Data::Stage, "Stage")
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Engine {

class Component;
class Asset;

class TypeRegistry {
public:
    using ComponentFactory = std::function<std::unique_ptr<Component>()>;
    using AssetFactory = std::function<std::unique_ptr<Asset>()>;

    static TypeRegistry& Instance();

    // Returns true so that a registration can initialise a static. A name registered
    // twice keeps its first type and logs an error.
    bool RegisterComponent(std::string_view name, std::type_index type, ComponentFactory factory);
    bool RegisterAsset(std::string_view name, std::type_index type, AssetFactory factory);

    template <class T> bool RegisterComponent(std::string_view name) {
        return RegisterComponent(name, typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    template <class T> bool RegisterAsset(std::string_view name) {
        return RegisterAsset(name, typeid(T), [] { return std::unique_ptr<Asset>(std::make_unique<T>()); });
    }

    // nullptr for an unknown name.
    std::unique_ptr<Component> CreateComponent(std::string_view name) const;
    std::unique_ptr<Asset> CreateAsset(std::string_view name) const;
    bool HasComponent(std::string_view name) const;
    bool HasAsset(std::string_view name) const;

    // The registered name of a type; empty when unregistered.
    std::string_view NameOf(std::type_index type) const;

    // "Puzzle::Board::TileView" -> "TileView".
    static std::string_view BareName(std::string_view qualified);

private:
    std::map<std::string, ComponentFactory, std::less<>> _components;
    std::map<std::string, AssetFactory, std::less<>> _assets;
    std::unordered_map<std::type_index, std::string> _names;
};

}  // namespace Engine

#define ENGINE_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_CONCAT(a, b) ENGINE_DETAIL_CONCAT2(a, b)

#define ENGINE_REGISTER_COMPONENT_AS(Type, Name)                                                 \
    namespace {                                                                                  \
    [[maybe_unused]] const bool ENGINE_DETAIL_CONCAT(engineRegisteredComponent_, __COUNTER__) = \
        ::Engine::TypeRegistry::Instance().RegisterComponent<Type>(Name);                       \
    }
#define ENGINE_REGISTER_COMPONENT(Type) \
    ENGINE_REGISTER_COMPONENT_AS(Type, ::Engine::TypeRegistry::BareName(#Type))

#define ENGINE_REGISTER_ASSET_AS(Type, Name)                                                 \
    namespace {                                                                              \
    [[maybe_unused]] const bool ENGINE_DETAIL_CONCAT(engineRegisteredAsset_, __COUNTER__) = \
        ::Engine::TypeRegistry::Instance().RegisterAsset<Type>(Name);                       \
    }
#define ENGINE_REGISTER_ASSET(Type) ENGINE_REGISTER_ASSET_AS(Type, ::Engine::TypeRegistry::BareName(#Type))
