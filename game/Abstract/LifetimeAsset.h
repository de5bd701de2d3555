#pragma once
// A data-asset base with a lifetime that ends when the engine disables the asset (as
// it unloads it or the app ends). Forwards ILifetime like LifetimeComponent.
// Subclasses that override OnDisable call it.
#include <memory>

#include "engine/Core/Asset.h"
#include "game/Abstract/Lifetime.h"

namespace Quorvel::Abstract {

class LifetimeAsset : public Engine::Asset, public virtual ILifetime {
public:
    LifetimeAsset() : _lifetime(std::make_unique<Lifetime>()) {}
    ~LifetimeAsset() override = default;

    Engine::CompositeDisposable& LifetimeDisposable() override { return _lifetime->LifetimeDisposable(); }
    void Reset() override { _lifetime->Reset(); }
    ILifetime& AddDisposeCallback(std::function<void()> action) override {
        return _lifetime->AddDisposeCallback(std::move(action));
    }
    Engine::CancellationToken GetLifetimeToken() override { return _lifetime->GetLifetimeToken(); }
    void Dispose() override { _lifetime->Dispose(); }

protected:
    void OnDisable() override { Dispose(); }

private:
    std::unique_ptr<ILifetime> _lifetime;
};

}  // namespace Quorvel::Abstract
