#pragma once
// One subscription held by its owner: the handle disposes what it holds when it is
// destroyed, when it is given another disposable, and on Dispose. A member of this
// type ends its subscription with its owner, with nothing written in a destructor.
// Move-only, so exactly one owner ends it.
#include "engine/Rx/Disposable.h"

namespace Engine {

class ScopedDisposable {
public:
    ScopedDisposable() = default;
    ScopedDisposable(Disposable held) : _held(std::move(held)) {}  // NOLINT: implicit on purpose
    ScopedDisposable(const ScopedDisposable&) = delete;
    ScopedDisposable& operator=(const ScopedDisposable&) = delete;
    ScopedDisposable(ScopedDisposable&& other) noexcept : _held(std::move(other._held)) { other._held = nullptr; }
    ScopedDisposable& operator=(ScopedDisposable&& other) noexcept;
    // Ends what was held, then holds the new one (null holds nothing).
    ScopedDisposable& operator=(Disposable held);
    ~ScopedDisposable() { Dispose(); }

    void Dispose();
    // Lets go without disposing, handing the disposable to the caller.
    [[nodiscard]] Disposable Release();
    explicit operator bool() const { return static_cast<bool>(_held); }

private:
    Disposable _held;
};

}  // namespace Engine
