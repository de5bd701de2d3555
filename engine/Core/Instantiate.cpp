/*
 * Builds a detached tree, from a template or from a live object, then hands its ownership to the
 * given parent or, without one, to the active scene. The returned reference is made from a raw
 * pointer taken before that hand-over.
 */
#include "engine/Core/Instantiate.h"

#include "engine/Core/Log.h"
#include "engine/Core/ObjectBuilder.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"

namespace Engine {

Ref<SceneObject> Instantiate(const Template& source, SceneObject* parent) {
    auto root = ObjectBuilder::BuildTemplate(source);
    if (!root) {
        Log::Error("template '{}' could not be instantiated", source.Id());
        return {};
    }
    SceneObject* raw = root.get();
    if (parent) parent->AttachChild(std::move(root));
    else SceneManager::Current().ActiveScene().AddRoot(std::move(root));
    return Ref<SceneObject>(raw);
}

Ref<SceneObject> Instantiate(SceneObject& original, SceneObject* parent) {
    auto copy = ObjectBuilder::Copy(original);
    SceneObject* raw = copy.get();
    if (parent) {
        parent->AttachChild(std::move(copy));
    } else {
        auto& t = copy->GetTransform();
        auto& o = original.GetTransform();
        // A root inherits nothing, so the original's world values become local ones: local x 2
        // under an unrotated, unscaled parent at x 10 gives 12.
        t.SetLocalPosition(o.Position());
        t.SetLocalRotation(o.Rotation());
        t.SetLocalScale(o.LossyScale());
        SceneManager::Current().ActiveScene().AddRoot(std::move(copy));
    }
    return Ref<SceneObject>(raw);
}

}  // namespace Engine
