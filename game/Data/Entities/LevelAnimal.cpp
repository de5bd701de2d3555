/*
 * Binds one kind's goal, home, animal cells and solution path within a level.
 */
#include "game/Data/Entities/LevelAnimal.h"

#include "game/Data/Entities/Animal.h"

namespace Quorvel::Data::Entities {

void LevelAnimal::BindFields(Engine::FieldBinder& f) {
    f.Field("Animal", Animal);
    // Defaults to 0, for which HasGoal returns false.
    f.Field("Goal", Goal);
    f.Field("HomePosition", HomePosition);
    f.Field("AnimalPositions", AnimalPositions);
    f.Field("Solution", Solution);
}

}  // namespace Quorvel::Data::Entities
