#pragma once
// Component: behaviour attached to a SceneObject. The engine calls, on the main thread:
//   Awake       once, when the object is first active in the hierarchy (creation)
//   OnEnable    each time the component becomes active and enabled
//   Start       once, in the FirstFrame phase after it first became active and
//               enabled, so before its first Update; never for a component whose
//               object was passed to Destroy before then
//   Update      each frame (Update phase) while active and enabled, once started
//   LateUpdate  each frame (LateUpdate phase), likewise
//   OnDisable   each time it stops being active and enabled (also before destruction)
//   OnDestroy   in the Destroy phase after Destroy, if Awake ran; children first.
// Right after OnDestroy the destroy cancellation token is cancelled, then it is freed.
// An exception escaping any of these is logged and the frame goes on; one escaping
// Awake also stops the component (logged): a half-built component gets no OnEnable,
// Start, Update, LateUpdate, OnDisable or OnDestroy.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Ref.h"

namespace Engine {

class SceneObject;
class Transform;
class FieldBinder;
class ObjectRuntime;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_object; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Cancelled in the destroy phase that frees this component.
    CancellationToken DestroyCancellationToken() const { return _destroyCts.Token(); }

    // Editor fields, read from templates and scenes and used to copy objects.
    virtual void BindFields(FieldBinder&) {}
    // The registered type name (ENGINE_REGISTER_COMPONENT); the C++ name if unregistered.
    virtual std::string_view TypeName() const;

    // Whether Start has run (for tools and tests).
    bool HasStarted() const { return _started; }
    // True between Destroy and the destroy phase that frees it.
    bool IsDestroyRequested() const { return _destroyRequested; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class ObjectRuntime;

    SceneObject* _object = nullptr;
    CancellationTokenSource _destroyCts;
    ObjectRuntime* _runtime = nullptr;
    std::size_t _runtimeIndex = static_cast<std::size_t>(-1);
    bool _enabled = true;
    bool _awoken = false;
    bool _stopped = false;  // Awake threw: no further callbacks
    bool _enabledState = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
};

}  // namespace Engine

// The template members above need SceneObject; it defines them.
#include "engine/Core/SceneObject.h"
