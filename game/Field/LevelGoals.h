#pragma once
// The level's goals, stated once: the win check of the level state, the in-level
// presenter's goal queries, the level check and the hint all ask here. A view over
// the level's data, its field model and its path set; it holds nothing of its own
// and reads the paths live, so build one where it is needed.
//
// The goals are met when every path is complete and each goal the level switches on
// holds:
//   - all cells: no cell is left to fill (open cells once, bridges twice, less one per
//     pass of a path over it);
//   - animal goals: every kind with a length goal holds exactly its goal plus its
//     collectables' bonus;
//   - step count: all paths together (a bridge once per pass) hold at most the limit.
#include <vector>

#include "engine/Core/Math.h"

namespace Quorvel::Data::Entities {
class Level;
}

namespace Quorvel::Field {

class FieldState;
class LevelPaths;

class LevelGoals {
public:
    LevelGoals(const Data::Entities::Level& level, const FieldState& field, const LevelPaths& paths)
        : _level(level), _field(field), _paths(paths) {}

    bool AllPathsAreCompleted() const;
    // The cells still to fill, in field order (a bridge listed twice until passed).
    std::vector<Engine::Vector2Int> UnusedCells() const;
    bool AnimalGoalsReached() const;
    bool PathsGoalsReached(int limit) const;
    // All of the above that the level switches on.
    bool AreMet() const;

private:
    const Data::Entities::Level& _level;
    const FieldState& _field;
    const LevelPaths& _paths;
};

}  // namespace Quorvel::Field
