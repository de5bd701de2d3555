#include "game/Abstract/Lifetime.h"

#include <algorithm>
#include <exception>

#include "engine/Core/Log.h"

namespace Quorvel::Abstract {

Lifetime::Lifetime()
    : _disposeCallbacks(std::make_shared<std::vector<std::function<void()>>>()),
      _cts(std::make_shared<Engine::CancellationTokenSource>()),
      _lifetimeDisposable(std::make_shared<Engine::CompositeDisposable>()) {}

Lifetime::~Lifetime() {
    // A destructor cannot throw: a failing callback is logged and the rest is dropped.
    try {
        Lifetime::Dispose();
    } catch (...) {
        Engine::Log::Exception("Lifetime destroyed", std::current_exception());
    }
}

void Lifetime::Dispose() {
    if (_disposing) return;
    _disposing = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_disposing};

    // Held here, so that a Reset from inside a callback leaves this run its own list,
    // token and composite.
    auto list = _disposeCallbacks;
    auto cts = _cts;
    auto composite = _lifetimeDisposable;
    // A snapshot, so that callbacks added meanwhile are kept for the next Dispose.
    auto callbacks = *list;
    for (auto& callback : callbacks) callback();
    list->erase(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(std::min(callbacks.size(), list->size())));
    cts->Cancel();
    if (composite) composite->Dispose();
}

void Lifetime::Reset() {
    Dispose();
    _lifetimeDisposable = std::make_shared<Engine::CompositeDisposable>();
    _cts = std::make_shared<Engine::CancellationTokenSource>();
    _disposeCallbacks = std::make_shared<std::vector<std::function<void()>>>();
}

ILifetime& Lifetime::AddDisposeCallback(std::function<void()> action) {
    _disposeCallbacks->push_back(std::move(action));
    return *this;
}

}  // namespace Quorvel::Abstract
