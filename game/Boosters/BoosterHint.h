#pragma once
// The hint: the game's one booster (assets/boosters/BoosterHint.json). Its performance
// is still to come; until then a use hands out an empty sequence and ends at once.
#include "game/Boosters/Abstract/Booster.h"

namespace Quorvel::Boosters {

class BoosterHint : public Abstract::Booster {
public:
    Engine::Task<> Use(Engine::Sequence& sequence) override;
};

}  // namespace Quorvel::Boosters
