/*
 * Runs component callbacks from four frame hooks and keeps each component's state in step with its
 * enabled flag and its object's place in the hierarchy. Activation walks down the tree, enables
 * components and queues those not yet started; RunStarts empties that queue, and the update walks
 * visit only started, enabled ones. RequestDestroy just marks and queues, and RunDestroys later
 * does the teardown and closes the gaps. Callbacks may add, disable or free things in mid-walk, so
 * the walks go by index, hold Refs that turn null, and leave empty slots in the component list.
 */
#include "engine/Core/ObjectRuntime.h"

#include <algorithm>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"

namespace Engine {
namespace {

// Every component callback goes through here: what it throws is logged and the
// frame goes on. Returns whether it ran to its end.
bool Call(Component& c, void (Component::*fn)(), const char* what) {
    try {
        (c.*fn)();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(std::string(c.TypeName()) + "." + what + " on '" + c.GetSceneObject().Name() + "'", e);
    } catch (...) {
        Log::Error("unknown exception in {}.{}", c.TypeName(), what);
    }
    return false;
}

// OnDestroy may destroy further objects; a cascade that never settles is cut off
// here and carried over to the next frame.
constexpr int MaxDestroyRounds = 64;

// A component whose object (or an ancestor) awaits destruction never starts: a
// duplicate singleton that destroys itself in Awake must not go on to Start.
bool DestroyPending(const Component& c) {
    if (c.IsDestroyRequested()) return true;
    for (const SceneObject* o = &c.GetSceneObject(); o; o = o->Parent())
        if (o->IsDestroyRequested()) return true;
    return false;
}

}  // namespace

ObjectRuntime::ObjectRuntime(FrameLoop& loop) : _loop(loop) {
    _hooks.push_back(loop.AddHook(FramePhase::FirstFrame, [this] { RunStarts(); }));
    _hooks.push_back(loop.AddHook(FramePhase::Update, [this] { RunUpdates(); }));
    _hooks.push_back(loop.AddHook(FramePhase::LateUpdate, [this] { RunLateUpdates(); }));
    _hooks.push_back(loop.AddHook(FramePhase::Destroy, [this] { RunDestroys(); }));
}

ObjectRuntime::~ObjectRuntime() {
    // The hooks capture `this`, so they must be gone before it is.
    for (auto id : _hooks) _loop.RemoveHook(id);
    // Components can outlive the runtime; clearing their back pointer keeps them from calling into
    // it when they are freed later.
    for (Component* c : _components)
        if (c) c->_runtime = nullptr;
}

ObjectRuntime& ObjectRuntime::Current() { return FrameLoop::Current().Service<ObjectRuntime>(); }

void ObjectRuntime::Register(Component& c) {
    // A second call changes nothing, so a component never holds two slots.
    if (c._runtime) return;
    c._runtime = this;
    c._runtimeIndex = _components.size();
    _components.push_back(&c);
}

void ObjectRuntime::Unregister(Component& c) {
    // The slot must still hold this very component, so a repeated call cannot clear another's slot
    // or count twice in `_freed`. The slot is emptied rather than erased because a walk may be
    // under way and later indices must not shift.
    if (c._runtimeIndex < _components.size() && _components[c._runtimeIndex] == &c) {
        _components[c._runtimeIndex] = nullptr;
        ++_freed;
    }
    c._runtime = nullptr;
    c._runtimeIndex = static_cast<std::size_t>(-1);
}

std::size_t ObjectRuntime::LiveComponentCount() const { return _components.size() - _freed; }

// Callers make sure the object is active. Awake runs once, even for a component whose enabled flag
// is off; OnEnable also needs the flag.
void ObjectRuntime::EnableComponent(Component& c) {
    if (!c._awoken) {
        // Set before the call, so that an Awake which toggles its own object or flag does not get
        // Awake run again.
        c._awoken = true;
        // A component whose creation failed (a missing reference, bad data) is half
        // built: it is stopped, and none of its later callbacks run.
        if (!Call(c, &Component::Awake, "Awake")) {
            c._stopped = true;
            Log::Error("{} on '{}' is stopped: its Awake failed", c.TypeName(), c.GetSceneObject().Name());
        }
    }
    // Awake may have disabled the component or deactivated its object.
    if (c._enabled && !c._stopped && !c._enabledState && c._object->_activeInHierarchy) {
        // Set before OnEnable, so a component that disables itself in there gets its matching
        // OnDisable. It may still be queued just below; RunStarts then drops it, and the next
        // enable queues it anew.
        c._enabledState = true;
        Call(c, &Component::OnEnable, "OnEnable");
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _pendingStart.emplace_back(&c);
        }
    }
}

void ObjectRuntime::DisableComponent(Component& c) {
    // OnDisable runs only after an OnEnable, and once for each.
    if (!c._enabledState) return;
    c._enabledState = false;
    Call(c, &Component::OnDisable, "OnDisable");
}

void ObjectRuntime::RefreshComponent(Component& c) {
    if (!c._object) return;
    if (c._object->_activeInHierarchy) {
        // Called even with the flag off, because Awake depends on the object being active and not
        // on the flag. The next line then handles a flag that was just turned off.
        EnableComponent(c);
        if (!c._enabled) DisableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void ObjectRuntime::RefreshActive(SceneObject& object) {
    // An object without a parent is active only inside a scene, so a detached tree runs no
    // callbacks.
    bool parentActive = object._parent ? object._parent->_activeInHierarchy : object._scene != nullptr;
    bool should = object._activeSelf && parentActive;
    if (should && !object._activeInHierarchy) Activate(object);
    else if (!should && object._activeInHierarchy) Deactivate(object);
}

void ObjectRuntime::Activate(SceneObject& object) {
    // Set before the callbacks, so that whatever they attach already sees an active parent.
    object._activeInHierarchy = true;
    // By index: callbacks may add components and children, which are then handled
    // (once) by the same walk or by their own attach.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        if (!object._activeInHierarchy) return;  // a callback deactivated it again
        EnableComponent(*object._components[i]);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        if (!object._activeInHierarchy) return;
        SceneObject& child = *object._children[i];
        if (child._activeSelf && !child._activeInHierarchy) Activate(child);
    }
}

void ObjectRuntime::Deactivate(SceneObject& object) {
    // The flag falls first, then this object's components are disabled, then the children. A child
    // that is already inactive is skipped with its whole subtree.
    object._activeInHierarchy = false;
    for (std::size_t i = 0; i < object._components.size(); ++i) DisableComponent(*object._components[i]);
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        SceneObject& child = *object._children[i];
        if (child._activeInHierarchy) Deactivate(child);
    }
}

void ObjectRuntime::RequestDestroy(SceneObject& object) {
    // The flag keeps an object from being queued twice. Nothing is freed here, so it stays usable
    // until RunDestroys.
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    _pendingDestroys.emplace_back(static_cast<Object*>(&object));
}

void ObjectRuntime::RequestDestroy(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    _pendingDestroys.emplace_back(static_cast<Object*>(&component));
}

void ObjectRuntime::DestroyComponentCallbacks(Component& c) {
    // A component that never woke, or whose Awake failed, gets no OnDestroy, but its cancellation
    // below still happens.
    if (c._awoken && !c._stopped) Call(c, &Component::OnDestroy, "OnDestroy");
    try {
        c._destroyCts.Cancel();
    } catch (const std::exception& e) {
        Log::Exception(std::string(c.TypeName()) + " destroy cancellation", e);
    }
}

void ObjectRuntime::DestroyCallbacks(SceneObject& object) {
    for (std::size_t i = 0; i < object._children.size(); ++i) DestroyCallbacks(*object._children[i]);
    for (std::size_t i = 0; i < object._components.size(); ++i) DestroyComponentCallbacks(*object._components[i]);
}

void ObjectRuntime::DestroyNow(SceneObject& object) {
    // The callbacks can free the object themselves, so this handle is tested after each stage
    // before the object is touched again.
    Ref<SceneObject> self(object);
    if (object._activeInHierarchy) Deactivate(object);
    if (!self) return;
    DestroyCallbacks(object);
    if (!self) return;
    // An object with neither parent nor scene is owned by someone else; its callbacks run but it
    // is not freed here.
    if (object._parent || object._scene) {
        auto owned = object.DetachFromOwner();
        owned.reset();
    }
}

void ObjectRuntime::DestroyNow(Component& component) {
    Ref<Component> self(component);
    DisableComponent(component);
    if (!self) return;
    DestroyComponentCallbacks(component);
    if (!self) return;
    auto& list = component._object->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it == list.end()) return;
    // Taken out of the list before it is freed, so its destructor runs against a list that no
    // longer holds it.
    auto owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void ObjectRuntime::DestroyScene(Scene& scene) {
    // Handles are gathered first because callbacks may change `_roots` or free one of the roots
    // while these loops run.
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : scene._roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r && r->_activeInHierarchy) Deactivate(*r);
    for (auto& r : roots)
        if (r) DestroyCallbacks(*r);
    auto owned = std::move(scene._roots);
    scene._roots.clear();
    owned.clear();
}

void ObjectRuntime::RunStarts() {
    // The queue is moved out, so a component enabled during a Start waits for the next call
    // instead of growing this loop.
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c) continue;
        c->_startQueued = false;
        if (c->_started || !c->_enabledState) continue;  // re-queued when enabled again
        if (DestroyPending(*c)) continue;                 // destroyed before its first frame
        // Set before the call, so a Start that throws is not tried again.
        c->_started = true;
        Call(*c, &Component::Start, "Start");
    }
}

void ObjectRuntime::RunUpdates() {
    // Components created during the walk are not started yet, so the walk stops at
    // the count it began with.
    const std::size_t n = _components.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read afresh each step: a callback may have grown the vector, or freed this component and
        // left null.
        Component* c = _components[i];
        if (c && c->_started && c->_enabledState) Call(*c, &Component::Update, "Update");
    }
}

void ObjectRuntime::RunLateUpdates() {
    const std::size_t n = _components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->_enabledState) Call(*c, &Component::LateUpdate, "LateUpdate");
    }
}

void ObjectRuntime::RunDestroys() {
    for (int round = 0; round < MaxDestroyRounds && !_pendingDestroys.empty(); ++round) {
        auto pending = std::move(_pendingDestroys);
        _pendingDestroys.clear();
        for (auto& ref : pending) {
            Object* o = ref.Get();
            // Already freed, for example as a child of an object destroyed earlier in this round.
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) DestroyNow(*so);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyNow(*c);
        }
    }
    // Closing the gaps waits until the destroy rounds are over, since it moves components to new
    // indices.
    Compact();
}

void ObjectRuntime::Compact() {
    if (_freed == 0) return;
    std::size_t w = 0;
    // Slides the live components down in their old order and renumbers them: [A, null, B] becomes
    // [A, B], and B's index goes from 2 to 1.
    for (std::size_t r = 0; r < _components.size(); ++r) {
        Component* c = _components[r];
        if (!c) continue;
        c->_runtimeIndex = w;
        _components[w++] = c;
    }
    _components.resize(w);
    _freed = 0;
}

}  // namespace Engine
