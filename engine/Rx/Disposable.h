#pragma once
// Disposables end something (a subscription, a timer, a registration). Dispose is
// idempotent everywhere in the engine; a null Disposable means "nothing to end".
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
Disposable MakeDisposable(std::function<void()> onDispose);

// A disposable that does nothing.
Disposable EmptyDisposable();

}  // namespace Engine
