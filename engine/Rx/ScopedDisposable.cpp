#include "engine/Rx/ScopedDisposable.h"

namespace Engine {

ScopedDisposable& ScopedDisposable::operator=(ScopedDisposable&& other) noexcept {
    if (this != &other) {
        Dispose();
        _held = std::move(other._held);
        other._held = nullptr;
    }
    return *this;
}

ScopedDisposable& ScopedDisposable::operator=(Disposable held) {
    Dispose();
    _held = std::move(held);
    return *this;
}

void ScopedDisposable::Dispose() {
    // Taken out first: ending the subscription may reach back into this handle.
    if (auto held = std::move(_held)) held->Dispose();
    _held = nullptr;
}

Disposable ScopedDisposable::Release() {
    auto held = std::move(_held);
    _held = nullptr;
    return held;
}

}  // namespace Engine
