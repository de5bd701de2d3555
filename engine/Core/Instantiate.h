#pragma once
// Instantiate: new objects from a template, or deep copies of an object.
// The copy becomes the last child of parent (keeping the template's local placement),
// or a root of the active scene. It is active unless the template root is inactive;
// an inactive copy runs its creation callbacks when it is first activated.
// Creation callbacks (Awake, OnEnable) run inside the call, in document order; Start
// follows in the next FirstFrame phase.
#include <stdexcept>
#include <string>

#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Template.h"

namespace Engine {

Ref<SceneObject> Instantiate(const Template& source, SceneObject* parent = nullptr);

// The root's T; throws std::runtime_error (after destroying the copy) when the root has none.
template <class T>
T* Instantiate(const Template& source, SceneObject* parent = nullptr) {
    Ref<SceneObject> root = Instantiate(source, parent);
    if (!root) throw std::runtime_error("template '" + source.Id() + "' could not be instantiated");
    if (auto* t = root->GetComponent<T>()) return t;
    Destroy(*root);
    throw std::runtime_error("template '" + source.Id() + "' has no component of the requested type on its root");
}

// Deep copy through the components' BindFields. References inside the copied tree
// point to the copy; references outside it are kept. Without a parent the copy is a
// root of the active scene at the original's world placement; with one it keeps the
// original's local placement.
Ref<SceneObject> Instantiate(SceneObject& original, SceneObject* parent = nullptr);

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(T& original, SceneObject* parent = nullptr) {
    auto& source = original.GetSceneObject();
    std::size_t index = 0;
    for (; index < source.Components().size(); ++index)
        if (source.Components()[index].get() == &original) break;
    Ref<SceneObject> copy = Instantiate(source, parent);
    if (!copy || index >= copy->Components().size()) return nullptr;
    return dynamic_cast<T*>(copy->Components()[index].get());
}

}  // namespace Engine
