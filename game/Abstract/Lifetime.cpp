#include "game/Abstract/Lifetime.h"

namespace Quorvel::Abstract {

Lifetime::Lifetime()
    : _cts(std::make_unique<Engine::CancellationTokenSource>()),
      _lifetimeDisposable(std::make_shared<Engine::CompositeDisposable>()) {}

// Destruction is not disposal: an owner that wants the scope ended disposes it.
Lifetime::~Lifetime() = default;

void Lifetime::Dispose() {
    if (_disposing) return;
    _disposing = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_disposing};

    // A snapshot, so that callbacks added meanwhile are kept for the next Dispose.
    auto callbacks = _disposeCallbacks;
    for (auto& callback : callbacks) callback();
    _disposeCallbacks.erase(_disposeCallbacks.begin(),
                            _disposeCallbacks.begin() + static_cast<std::ptrdiff_t>(callbacks.size()));
    _cts->Cancel();
    if (_lifetimeDisposable) _lifetimeDisposable->Dispose();
}

void Lifetime::Reset() {
    Dispose();
    _lifetimeDisposable = std::make_shared<Engine::CompositeDisposable>();
    _cts = std::make_unique<Engine::CancellationTokenSource>();
    _disposeCallbacks.clear();
}

ILifetime& Lifetime::AddDisposeCallback(std::function<void()> action) {
    _disposeCallbacks.push_back(std::move(action));
    return *this;
}

}  // namespace Quorvel::Abstract
