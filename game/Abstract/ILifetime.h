#pragma once
// A disposal scope: what must end together (subscriptions, child services,
// callbacks) and a cancellation token for the work started under it.
#include <functional>

#include "engine/Core/CancellationToken.h"
#include "engine/Rx/CompositeDisposable.h"
#include "engine/Rx/Disposable.h"

namespace Quorvel::Abstract {

// Implementations and sub-interfaces derive virtually, so that a service can be a
// Lifetime and implement its own ILifetime-based interface (ITimeService…).
class ILifetime : public virtual Engine::IDisposable {
public:
    ~ILifetime() override = default;

    // The scope's composite; it reports whether it has been disposed.
    virtual Engine::CompositeDisposable& LifetimeDisposable() = 0;
    // Ends everything, then starts afresh.
    virtual void Reset() = 0;
    // Runs the action at the next disposal; returns a scope for chaining.
    virtual ILifetime& AddDisposeCallback(std::function<void()> action) = 0;
    // The current token; cancelled by the next Dispose or Reset.
    virtual Engine::CancellationToken GetLifetimeToken() = 0;
};

}  // namespace Quorvel::Abstract
