/*
 * Answers each goal query by reading the level, field and path set afresh, so a result holds only
 * until the next edit of a path. AreMet combines the queries and skips those the level leaves off.
 */
#include "game/Field/LevelGoals.h"

#include <algorithm>

#include "game/Data/Entities/Level.h"
#include "game/Field/FieldState.h"
#include "game/Field/LevelPaths.h"

namespace Quorvel::Field {

bool LevelGoals::AllPathsAreCompleted() const { return _paths.AllPathsAreCompleted(); }

std::vector<Engine::Vector2Int> LevelGoals::UnusedCells() const {
    std::vector<Engine::Vector2Int> cells(_field.OpenPositions().begin(), _field.OpenPositions().end());
    // A bridge is filled by two passes, so it is listed twice.
    cells.insert(cells.end(), _field.Bridges().begin(), _field.Bridges().end());
    for (const auto& entry : _paths.GetAllPaths()) {
        for (const auto& cell : entry.second) {
            // Erases one match per pass: a bridge crossed once stays listed once.
            auto it = std::find(cells.begin(), cells.end(), cell);
            if (it != cells.end()) cells.erase(it);
        }
    }
    return cells;
}

bool LevelGoals::AnimalGoalsReached() const {
    for (const auto& levelAnimal : _level.Animals()) {
        const int length = _paths.GetAnimalPathLength(levelAnimal.Animal);
        // A goal of 0 or less sets no length. With goal 5 and bonus 2 only a length of 7 passes; 8
        // fails as 6 does.
        if (levelAnimal.Goal > 0 && length != levelAnimal.Goal + _paths.GetCollectablesBonus(levelAnimal.Animal))
            return false;
    }
    return true;
}

bool LevelGoals::PathsGoalsReached(int limit) const { return _paths.CountCellsInPaths() <= limit; }

bool LevelGoals::AreMet() const {
    return AllPathsAreCompleted() && (!_level.UseAllCellsGoal() || UnusedCells().empty()) &&
           (!_level.UseAnimalsGoals() || AnimalGoalsReached()) &&
           (!_level.UseStepsCountGoal() || PathsGoalsReached(_level.StepsCountGoal()));
}

}  // namespace Quorvel::Field
