/*
 * Builds and rearranges the object tree, where an attached object sits in one owning list: its
 * parent's _children or its scene's _roots. Only roots carry _scene, so GetScene climbs to the top
 * to find it. Attaching links the object or component first and then hands it to ObjectRuntime,
 * which settles active state; destroy requests go there too.
 */
#include "engine/Core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/ObjectRuntime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"

namespace Engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

// Spelled out because members are destroyed in reverse order of declaration, which would free
// _components first.
SceneObject::~SceneObject() {
    // Children before components, so that nothing below still points up at a freed
    // component while it is torn down.
    _children.clear();
    _components.clear();
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

Ref<SceneObject> SceneObject::Create(std::string name, SceneObject* parent) {
    auto owned = CreateDetached(std::move(name));
    SceneObject* raw = owned.get();
    if (parent) parent->AttachChild(std::move(owned));
    else SceneManager::Current().ActiveScene().AddRoot(std::move(owned));
    return Ref<SceneObject>(raw);
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Outside a scene only the flag changes; it takes effect once the tree joins one and is
    // refreshed.
    if (GetScene()) ObjectRuntime::Current().RefreshActive(*this);
}

SceneObject* SceneObject::Find(std::string_view path) {
    SceneObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty and "." parts stay on the current object, so "A//./B" finds the same object as
        // "A/B".
        if (name.empty() || name == ".") continue;
        SceneObject* next = nullptr;
        for (auto& c : at->_children)
            if (c->_name == name) {
                next = c.get();
                break;
            }
        at = next;
    }
    return at;
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
    return path;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component, bool runCallbacks) {
    if (!component) throw std::invalid_argument("component: null");
    Component& c = *component;
    // Set before any callback runs, since the component's GetComponent calls go through _object.
    c._object = this;
    _components.push_back(std::move(component));
    auto& runtime = ObjectRuntime::Current();
    runtime.Register(c);
    if (runCallbacks && _activeInHierarchy) runtime.RefreshComponent(c);
    return c;
}

void SceneObject::AttachChild(std::unique_ptr<SceneObject> child, std::size_t index) {
    if (!child) throw std::invalid_argument("child: null");
    SceneObject& c = *child;
    c._parent = this;
    c._scene = nullptr;
    if (index >= _children.size()) _children.push_back(std::move(child));
    else _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    // While the parent is detached no refresh runs, so a loader can finish the whole tree first.
    if (GetScene()) ObjectRuntime::Current().RefreshActive(c);
}

// The caller takes ownership and must attach the result again, or the object is freed.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) throw std::logic_error("object not found under its owner");
    auto owned = std::move(*it);
    list.erase(it);
    // Cleared only now, because SiblingList chooses the list from these two links.
    _parent = nullptr;
    _scene = nullptr;
    return owned;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    if (_parent) return _parent->_children;
    if (_scene) return _scene->_roots;
    throw std::logic_error("object '" + _name + "' is not in a scene");
}

void Destroy(SceneObject& object) { ObjectRuntime::Current().RequestDestroy(object); }

void Destroy(Component& component) { ObjectRuntime::Current().RequestDestroy(component); }

void DontDestroyOnLoad(SceneObject& object) {
    if (object.Parent()) object.GetTransform().SetParent(nullptr, true);
    auto& persistent = SceneManager::Current().PersistentScene();
    // Also true for a former child of a persistent object, which the step above has made a root
    // there.
    if (object.GetScene() == &persistent) return;
    if (!object.GetScene()) throw std::logic_error("DontDestroyOnLoad on an object that is not in a scene");
    auto owned = object.DetachFromOwner();
    // Activation is skipped because the object keeps its active state across the move.
    persistent.AddRoot(std::move(owned), static_cast<std::size_t>(-1), false);
}

}  // namespace Engine
