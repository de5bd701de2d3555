#pragma once
// A data-asset base with a lifetime that ends when the engine disables the asset (as
// it unloads it or the app ends). Subclasses that override OnDisable call it.
#include "engine/Core/Asset.h"
#include "game/Abstract/LifetimeOwner.h"

namespace Quorvel::Abstract {

class LifetimeAsset : public LifetimeOwner<Engine::Asset> {
protected:
    void OnDisable() override { Dispose(); }
};

}  // namespace Quorvel::Abstract
