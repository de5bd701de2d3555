#pragma once
// The shared half of LifetimeComponent and LifetimeAsset: an engine object that owns
// a Lifetime and forwards every ILifetime call to it (AddDisposeCallback returns that
// scope). Reset resets the owned scope only, so an override of Dispose in a subclass
// runs when the owner ends but not on Reset.
#include <functional>
#include <memory>

#include "game/Abstract/Lifetime.h"

namespace Quorvel::Abstract {

template <class TBase>
class LifetimeOwner : public TBase, public virtual ILifetime {
public:
    LifetimeOwner() : _lifetime(std::make_unique<Lifetime>()) {}
    ~LifetimeOwner() override = default;

    Engine::CompositeDisposable& LifetimeDisposable() override { return _lifetime->LifetimeDisposable(); }
    void Reset() override { _lifetime->Reset(); }
    ILifetime& AddDisposeCallback(std::function<void()> action) override {
        return _lifetime->AddDisposeCallback(std::move(action));
    }
    Engine::CancellationToken GetLifetimeToken() override { return _lifetime->GetLifetimeToken(); }
    void Dispose() override { _lifetime->Dispose(); }

private:
    std::unique_ptr<ILifetime> _lifetime;
};

}  // namespace Quorvel::Abstract
