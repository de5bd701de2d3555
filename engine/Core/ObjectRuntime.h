#pragma once
// ObjectRuntime (a FrameLoop service): the component lifecycle. It owns the lists the
// frame walks (components to update, components waiting for Start, objects waiting
// for destruction) and runs every component callback, logging what they throw.
//   FirstFrame phase: Start of the components that became active and enabled since
//                     the last time, in the order they did.
//   Update phase:     Update of every started, active and enabled component, in
//                     creation order.
//   LateUpdate phase: LateUpdate likewise.
//   Destroy phase:    the objects and components passed to Destroy, in call order;
//                     destroys asked for during this phase run in it too.
// Engine internals; game code uses SceneObject, Component and Destroy.
#include <cstddef>
#include <vector>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/Ref.h"

namespace Engine {

class SceneObject;
class Component;
class Scene;

class ObjectRuntime {
public:
    explicit ObjectRuntime(FrameLoop& loop);
    ~ObjectRuntime();
    ObjectRuntime(const ObjectRuntime&) = delete;
    ObjectRuntime& operator=(const ObjectRuntime&) = delete;

    static ObjectRuntime& Current();

    void Register(Component& c);

    // Recomputes ActiveInHierarchy of object's subtree and runs Awake / OnEnable /
    // OnDisable where it changed.
    void RefreshActive(SceneObject& object);
    // A component whose enabled flag or object state changed.
    void RefreshComponent(Component& c);

    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);

    // Disables (OnDisable down the tree), then runs OnDestroy children first and
    // cancels the destroy tokens, then frees. For a scene every root is disabled
    // before any is destroyed.
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void DestroyScene(Scene& scene);
    // A component being freed (its destructor calls this).
    void Unregister(Component& c);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestroys();

    std::size_t LiveComponentCount() const;

private:
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyCallbacks(SceneObject& object);
    void DestroyComponentCallbacks(Component& c);
    void Compact();

    FrameLoop& _loop;
    std::vector<Component*> _components;  // creation order; nullptr once freed
    std::size_t _freed = 0;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Object>> _pendingDestroys;
    std::vector<FrameLoop::HookId> _hooks;
};

}  // namespace Engine
