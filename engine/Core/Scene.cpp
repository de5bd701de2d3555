/*
 * Owns root objects and searches them in list order, each tree depth-first for tags and name by
 * name for paths. AddRoot links a root to the scene before asking ObjectRuntime to settle its
 * active state.
 */
#include "engine/Core/Scene.h"

#include "engine/Core/ObjectRuntime.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

SceneObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Only the first root of that name is tried: with two roots A, "A/B" fails if B sits under the
    // second.
    for (auto& r : _roots)
        if (r->Name() == first) return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

namespace {
SceneObject* FindTagged(SceneObject& o, std::string_view tag) {
    if (o.CompareTag(tag)) return &o;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (auto* found = FindTagged(o.Child(i), tag)) return found;
    return nullptr;
}
}  // namespace

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& r : _roots)
        if (auto* found = FindTagged(*r, tag)) return found;
    return nullptr;
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> root, std::size_t index, bool activate) {
    SceneObject& r = *root;
    r._parent = nullptr;
    r._scene = this;
    // The default index, the largest size_t, lands here and appends.
    if (index >= _roots.size()) _roots.push_back(std::move(root));
    else _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
    if (activate) ObjectRuntime::Current().RefreshActive(r);
    return r;
}

}  // namespace Engine
