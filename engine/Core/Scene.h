#pragma once
// Scene: an ordered list of root objects that it owns. The scene manager holds the
// active scene and the persistent one (objects passed to DontDestroyOnLoad).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/SceneObject.h"

namespace Engine {

class Scene {
public:
    explicit Scene(std::string name, bool persistent = false) : _name(std::move(name)), _persistent(persistent) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsPersistent() const { return _persistent; }

    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& Root(std::size_t i) const { return *_roots.at(i); }
    std::vector<SceneObject*> RootObjects() const;
    // "Root/Child/…": the first root with the first name, then down by names.
    SceneObject* Find(std::string_view path) const;

    // Every component of type T in the scene, roots in order, each depth-first.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : _roots) {
            auto found = r->template GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : _roots)
            if (auto* t = r->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The first object with the tag, depth-first.
    SceneObject* FindWithTag(std::string_view tag) const;

    // Engine internals: takes ownership of a root (appended, or at index) and, with
    // activate, runs its creation callbacks when it is active.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> root, std::size_t index = static_cast<std::size_t>(-1),
                         bool activate = true);

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class ObjectRuntime;
    friend class Transform;

    std::string _name;
    bool _persistent;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace Engine
