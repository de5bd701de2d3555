#pragma once
// Ref<T>: the only way to keep a scene object or component beyond the current call.
// It tests false once its target has been destroyed (after the destroy phase of the
// frame in which Destroy was called; during that frame the target still works).
//
// Every SceneObject and Component derives from Object, which owns a shared "alive"
// flag; a Ref holds the raw pointer plus that flag and never dereferences a dead target.
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Engine {

class Object {
public:
    Object() : _alive(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *_alive = false; }

    // False from the moment the engine frees the object.
    const std::shared_ptr<bool>& AliveFlag() const { return _alive; }

private:
    std::shared_ptr<bool> _alive;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target), _alive(target ? AliveOf(target) : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Get()), _alive(other.Get() ? AliveOf(other.Get()) : nullptr) {}

    bool IsAlive() const { return _ptr && _alive && *_alive; }
    explicit operator bool() const { return IsAlive(); }

    // The target, or nullptr once it is gone.
    T* Get() const { return IsAlive() ? _ptr : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() {
        _ptr = nullptr;
        _alive.reset();
    }

    // Two refs are equal when they name the same target (dead targets included).
    template <typename U>
    bool operator==(const Ref<U>& o) const { return static_cast<const void*>(_ptr) == static_cast<const void*>(o.RawUnchecked()); }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    // The pointer as stored, even when dead; for identity comparisons only.
    T* RawUnchecked() const { return _ptr; }

    // Dynamic cast that keeps the alive flag.
    template <typename U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    static std::shared_ptr<bool> AliveOf(const T* t) {
        return static_cast<const Object*>(t)->AliveFlag();
    }
    T& Checked() const {
        if (!IsAlive()) throw std::logic_error("access to a destroyed object through a Ref");
        return *_ptr;
    }

    T* _ptr = nullptr;
    std::shared_ptr<bool> _alive;
};

}  // namespace Engine
