#pragma once
// Template: a reusable object tree, JSON { "type": "Template", "root": <object> }.
// Instantiate builds a fresh copy (see Instantiate.h and ObjectBuilder.h for the
// object format).
#include <nlohmann/json.hpp>

#include "engine/Core/Asset.h"

namespace Engine {

class Template : public Asset {
public:
    Template() = default;
    explicit Template(nlohmann::json root) : _root(std::move(root)) {}

    const nlohmann::json& Root() const { return _root; }
    void SetRoot(nlohmann::json root) { _root = std::move(root); }

    void BindFields(FieldBinder& f) override;

private:
    nlohmann::json _root = nlohmann::json::object();
};

}  // namespace Engine
