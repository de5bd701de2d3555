#pragma once
// One animal kind of a level: its home, its animals, its length goal and the
// solution path that the hint draws.
#include <vector>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Math.h"

namespace Quorvel::Data::Entities {

class Animal;

struct LevelAnimal {
    Entities::Animal* Animal = nullptr;
    // Length goal when above 0: the path holds exactly Goal cells (animals and home
    // included) plus its collectables' bonus, and cannot grow past that.
    int Goal = 0;
    Engine::Vector2Int HomePosition;
    std::vector<Engine::Vector2Int> AnimalPositions;
    // Drawing order, starting on an animal cell or the home.
    std::vector<Engine::Vector2Int> Solution;

    bool HasGoal() const { return Goal > 0; }

    void BindFields(Engine::FieldBinder& f);
};

}  // namespace Quorvel::Data::Entities
