#pragma once
// The plain disposal scope, base of most services.
//
// Dispose: runs the callbacks in the order added, empties the list, cancels the
// token, disposes the composite. The object stays usable: callbacks added later run
// at the next Dispose, and a disposable added to the disposed composite is disposed
// at once. Reset disposes (through the overridable Dispose) and starts afresh.
//
// Nothing is caught: a callback that throws leaves Dispose there (later callbacks do
// not run, the list is kept, the token is not cancelled, the composite not disposed).
// Re-entrancy: callbacks added while Dispose runs wait for the next Dispose, and a
// Dispose of the same scope from inside one of its callbacks does nothing.
#include <memory>
#include <vector>

#include "game/Abstract/ILifetime.h"

namespace Quorvel::Abstract {

class Lifetime : public virtual ILifetime {
public:
    Lifetime();
    ~Lifetime() override;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Engine::CompositeDisposable& LifetimeDisposable() final { return *_lifetimeDisposable; }
    void Reset() override;
    ILifetime& AddDisposeCallback(std::function<void()> action) final;
    Engine::CancellationToken GetLifetimeToken() final { return _cts->Token(); }
    void Dispose() override;

protected:
    void SetLifetimeDisposable(std::shared_ptr<Engine::CompositeDisposable> composite) {
        _lifetimeDisposable = std::move(composite);
    }

private:
    std::vector<std::function<void()>> _disposeCallbacks;
    std::unique_ptr<Engine::CancellationTokenSource> _cts;
    std::shared_ptr<Engine::CompositeDisposable> _lifetimeDisposable;
    bool _disposing = false;
};

}  // namespace Quorvel::Abstract
