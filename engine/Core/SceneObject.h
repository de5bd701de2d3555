#pragma once
// SceneObject: a node of a scene: name, tag, active flag, a Transform, ordered
// children and components. A scene owns its root objects; an object owns its
// children and components. Keep objects beyond the current call only through
// Ref<SceneObject>; Destroy is deferred to the frame's Destroy phase.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

namespace Engine {

class Scene;
class ObjectRuntime;

class SceneObject : public Object {
public:
    // A new, active object with no components: a root of the active scene, or the
    // last child of parent.
    static Ref<SceneObject> Create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself, all its parents active, and part of a scene.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating runs Awake (first time) and OnEnable down the subtree in document
    // order; deactivating runs OnDisable.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    SceneObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t i) const { return *_children.at(i); }
    // "A/B/C" relative to this; the first child with each name. Empty path: this.
    SceneObject* Find(std::string_view path);
    // Path from the root of this object's tree, e.g. "Field/Cells/Cell".
    std::string Path() const;

    // Awake and OnEnable run at once when the object is active in the hierarchy.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned), true);
        return ref;
    }

    // First match by dynamic_cast; T may be an interface.
    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then children depth-first; inactive objects are skipped unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then up the parents.
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The scene of this object's root; nullptr while it is being built.
    Scene* GetScene() const;

    // True between Destroy and the destroy phase that frees it.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Engine internals (loaders, scenes): an object outside any scene, and
    // attaching a component without running its callbacks yet.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);
    Component& AttachComponent(std::unique_ptr<Component> component, bool runCallbacks);
    // Appends (or inserts at index) a child; activates it when this is active in a scene.
    void AttachChild(std::unique_ptr<SceneObject> child, std::size_t index = static_cast<std::size_t>(-1));

private:
    friend class Scene;
    friend class Transform;
    friend class ObjectRuntime;
    friend class Component;
    friend void DontDestroyOnLoad(SceneObject& object);

    explicit SceneObject(std::string name);

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : _children) child->template CollectInChildren<T>(out, includeInactive);
    }

    std::unique_ptr<SceneObject> DetachFromOwner();
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();

    std::string _name;
    std::string _tag = "Untagged";
    Transform _transform{*this};
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;  // set on roots only
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
};

// Deferred to the Destroy phase of the current frame (or of the next frame when called
// outside one). Idempotent.
void Destroy(SceneObject& object);
void Destroy(Component& component);
inline void Destroy(SceneObject* object) { if (object) Destroy(*object); }
inline void Destroy(Component* component) { if (component) Destroy(*component); }

// Moves a root object into the persistent scene, which scene loads leave alone; a
// child is first re-rooted (keeping its world placement).
void DontDestroyOnLoad(SceneObject& object);

// Component's forwards (declared in Component.h).
template <class T> T* Component::GetComponent() const { return _object->template GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _object->template GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _object->template GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _object->template GetComponentInParent<T>(); }

}  // namespace Engine
