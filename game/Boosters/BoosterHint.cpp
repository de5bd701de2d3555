#include "game/Boosters/BoosterHint.h"

#include "engine/Core/TypeRegistry.h"

ENGINE_REGISTER_ASSET(Quorvel::Boosters::BoosterHint)

namespace Quorvel::Boosters {

Engine::Task<> BoosterHint::Use(Engine::Sequence& sequence) {
    sequence = Engine::Sequence::Create();
    return Engine::Task<>::Completed();
}

}  // namespace Quorvel::Boosters
