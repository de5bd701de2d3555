#pragma once
// SceneAsset: the contents of a scene, JSON { "type": "Scene", "objects": [<object>…] }.
// Asset id "scenes/<Name>"; SceneManager::LoadScene("<Name>") builds it.
#include <nlohmann/json.hpp>

#include "engine/Core/Asset.h"

namespace Engine {

class SceneAsset : public Asset {
public:
    SceneAsset() = default;
    explicit SceneAsset(nlohmann::json objects) : _objects(std::move(objects)) {}

    const nlohmann::json& Objects() const { return _objects; }
    void BindFields(FieldBinder& f) override;

private:
    nlohmann::json _objects = nlohmann::json::array();
};

}  // namespace Engine
