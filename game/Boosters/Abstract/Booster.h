#pragma once
// The asset base of every booster. Its own lifetime is the scope of its running
// action: work started under its lifetime token ends when the asset is reset (the
// booster service resets it when it is disposed, at the next level reset).
#include "game/Abstract/LifetimeAsset.h"
#include "game/Boosters/Abstract/IBooster.h"

namespace Quorvel::Boosters::Abstract {

class Booster : public Quorvel::Abstract::LifetimeAsset, public IBooster {
public:
    Engine::Task<> Use(Engine::Sequence& sequence) override = 0;
};

}  // namespace Quorvel::Boosters::Abstract
