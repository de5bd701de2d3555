#pragma once
#include "game/Data/Entities/Abstract/LevelObject.h"
#include "game/Data/Entities/Fence.h"

namespace Quorvel::Data::Entities {

// A cell may carry several fences, one per side.
class LevelFence : public Abstract::LevelObject<Fence> {
public:
    LevelFence() = default;
    LevelFence(Fence* fence, Engine::Vector2Int position) : LevelObject(fence, position) {}
};

}  // namespace Quorvel::Data::Entities
