#pragma once
// A scene-component base with a lifetime that ends when the component is destroyed.
// Subclasses that override OnDestroy call it.
#include "engine/Core/Component.h"
#include "game/Abstract/LifetimeOwner.h"

namespace Quorvel::Abstract {

class LifetimeComponent : public LifetimeOwner<Engine::Component> {
protected:
    // The engine destroys the component: end its lifetime.
    void OnDestroy() override { Dispose(); }
};

}  // namespace Quorvel::Abstract
