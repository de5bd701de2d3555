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
// Dispose of the same scope from inside one of its callbacks does nothing. A Reset
// from inside a callback installs the fresh list, token and composite at once; the
// Dispose that is running goes on with the ones it started with.
//
// Destruction disposes: whatever was added to the scope ends with the object, so an
// owner never disposes by hand in its destructor. It runs after a subclass's own
// members are gone, so a subclass's Dispose override does not run then (keep what it
// ends in scoped members: CompositeDisposable, ScopedDisposable). An exception from
// a callback during destruction is written to the debug log.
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
    // Shared with a running Dispose, so a Reset from inside it cannot pull them away.
    std::shared_ptr<std::vector<std::function<void()>>> _disposeCallbacks;
    std::shared_ptr<Engine::CancellationTokenSource> _cts;
    std::shared_ptr<Engine::CompositeDisposable> _lifetimeDisposable;
    bool _disposing = false;
};

}  // namespace Quorvel::Abstract
