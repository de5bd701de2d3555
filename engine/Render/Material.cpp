/*
 * Maps property names to small integer ids shared by all materials in the process, while each
 * material keeps its own short list of values under those ids. Setters update an existing entry or
 * append one; getters search the list and fall back to 0.
 */
#include "engine/Render/Material.h"

#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace Engine {

namespace {
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    // PropertyName hands out references to these strings. A deque keeps them valid while names are
    // appended; a vector could move them.
    std::deque<std::string> names;
};
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}
}  // namespace

int Material::PropertyToID(std::string_view name) {
    auto& n = Names();
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    // The id is the index the name is about to take, so it must be read before the append. Names
    // are not removed, which keeps ids stable.
    int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Material::PropertyName(int id) {
    auto& n = Names();
    if (id < 0 || id >= static_cast<int>(n.names.size())) throw std::out_of_range("material property id " + std::to_string(id));
    return n.names[static_cast<std::size_t>(id)];
}

// The pointer is good until the next property is appended, which may move the vector's elements.
Material::Property* Material::Find(int id) {
    for (auto& p : _properties)
        if (p.id == id) return &p;
    return nullptr;
}
const Material::Property* Material::Find(int id) const {
    for (auto& p : _properties)
        if (p.id == id) return &p;
    return nullptr;
}

// Like a shader property, a float and an int of one name share the slot.
void Material::SetFloat(int id, float value) {
    if (auto* p = Find(id)) {
        p->floatValue = value;
        // The cast drops the fraction toward zero: 2.7 is stored as 2 and -2.7 as -2.
        p->intValue = static_cast<int>(value);
    } else {
        _properties.push_back({id, value, static_cast<int>(value)});
    }
}

void Material::SetInt(int id, int value) {
    if (auto* p = Find(id)) {
        p->intValue = value;
        p->floatValue = static_cast<float>(value);
    } else {
        _properties.push_back({id, static_cast<float>(value), value});
    }
}

float Material::GetFloat(int id) const {
    auto* p = Find(id);
    return p ? p->floatValue : 0.f;
}
int Material::GetInt(int id) const {
    auto* p = Find(id);
    return p ? p->intValue : 0;
}
bool Material::HasProperty(int id) const { return Find(id) != nullptr; }

}  // namespace Engine
