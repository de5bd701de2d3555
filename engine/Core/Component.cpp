/*
 * Ties a component to the runtime that drives it: destruction unregisters it, and a real change of
 * the enabled flag makes the runtime refresh it.
 */
#include "engine/Core/Component.h"

#include <typeinfo>

#include "engine/Core/ObjectRuntime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

Component::~Component() {
    if (_runtime) _runtime->Unregister(*this);
}

Transform& Component::GetTransform() const { return _object->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before the component has both an object and a runtime, only the flag is kept.
    if (_object && _runtime) _runtime->RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _object && _object->ActiveInHierarchy(); }

// typeid(*this) yields the most derived class, so subclasses need no override.
std::string_view Component::TypeName() const {
    auto name = TypeRegistry::Instance().NameOf(typeid(*this));
    return name.empty() ? std::string_view(typeid(*this).name()) : name;
}

}  // namespace Engine
