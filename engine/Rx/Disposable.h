#pragma once
// Disposables end something (a subscription, a timer, a registration). Dispose is
// idempotent everywhere in the engine; a null Disposable means "nothing to end".
//
// Ownership: whoever makes a subscription keeps its disposable where it ends with
// them (every Subscribe and MakeDisposable is [[nodiscard]]): a Lifetime's composite
// (Quorvel's AddTo), a component's destroy phase (Engine::AddTo), a CompositeDisposable
// or ScopedDisposable member, both of which dispose when destroyed.
#include <functional>
#include <memory>

namespace Engine {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

using Disposable = std::shared_ptr<IDisposable>;

// Runs onDispose on the first Dispose only.
[[nodiscard]] Disposable MakeDisposable(std::function<void()> onDispose);

// A disposable that does nothing.
[[nodiscard]] Disposable EmptyDisposable();

}  // namespace Engine
