#pragma once
// A scene-component base with a lifetime that ends when the component is destroyed.
// Every ILifetime call goes to the owned scope (AddDisposeCallback returns that
// scope). Reset resets the owned scope only, so an override of this class's Dispose
// runs on destruction but not on Reset. Subclasses that override OnDestroy call it.
#include <memory>

#include "engine/Core/Component.h"
#include "game/Abstract/Lifetime.h"

namespace Quorvel::Abstract {

class LifetimeComponent : public Engine::Component, public virtual ILifetime {
public:
    LifetimeComponent() : _lifetime(std::make_unique<Lifetime>()) {}
    ~LifetimeComponent() override = default;

    Engine::CompositeDisposable& LifetimeDisposable() override { return _lifetime->LifetimeDisposable(); }
    void Reset() override { _lifetime->Reset(); }
    ILifetime& AddDisposeCallback(std::function<void()> action) override {
        return _lifetime->AddDisposeCallback(std::move(action));
    }
    Engine::CancellationToken GetLifetimeToken() override { return _lifetime->GetLifetimeToken(); }
    void Dispose() override { _lifetime->Dispose(); }

protected:
    // The engine destroys the component: end its lifetime.
    void OnDestroy() override { Dispose(); }

private:
    std::unique_ptr<ILifetime> _lifetime;
};

}  // namespace Quorvel::Abstract
