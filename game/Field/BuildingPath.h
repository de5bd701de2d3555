#pragma once
// One animal kind's path while the player draws it, with every rule that decides how
// a press or a move may change it. The path set drives it: a press goes to
// PrepareToProcess, each new cell under the finger to CanProcessPosition and then
// ProcessPosition, and a release may call TryAutoCompletePath.
//
// Root cells are the kind's animal cells and its home; a path is complete when all
// of them are on it. Kept by every operation:
// - the first cell of a non-empty path is a root cell;
// - a cell is on the path at most once, except that a path may cross one of its
//   bridges a second time, at right angles to the first pass;
// - the home, when on the path, is its first or last cell;
// - a portal cell entered on foot is followed by its partner unless it is last;
// - once the path holds its goal plus its collectables' bonus, no move adds a cell;
// - every appended cell lies next to the last cell (no fence between) or is the last
//   cell's portal partner.
#include <utility>
#include <vector>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Math.h"
#include "engine/Rx/Subject.h"

namespace Quorvel::Data::Entities {
class Animal;
}

namespace Quorvel::Field {

class FieldState;

class BuildingPath {
public:
    // (cell, isFirst: the path's only cell, isPathComplete after the append)
    using AddedToPathEvent = Engine::CallbackList<Engine::Vector2Int, bool, bool>;
    // (animals of the kind joined to the home, animals of the kind)
    using HomeReport = std::pair<int, int>;

    BuildingPath(std::vector<Engine::Vector2Int> rootPositions, Engine::Vector2Int mainRootPosition,
                 const FieldState& fieldState, int goal, const Data::Entities::Animal* animal);

    BuildingPath(const BuildingPath&) = delete;
    BuildingPath& operator=(const BuildingPath&) = delete;

    const Data::Entities::Animal* Animal() const { return _animal; }
    // The cells in order, first cell first. Take it afresh after every edit.
    const std::vector<Engine::Vector2Int>& CurrentPath() const { return _currentPath; }
    Engine::Observable<HomeReport> AnimalAddedToHomePath() const { return _animalAddedToHomePath.AsObservable(); }
    AddedToPathEvent& AddedToPath() { return _addedToPath; }

    bool CanStartFrom(Engine::Vector2Int cell) const;
    bool ContainsPosition(Engine::Vector2Int cell) const;
    // Empties the path; raises nothing.
    void ResetPath();
    // A press on the cell may take this path.
    bool CanProcessFromPosition(Engine::Vector2Int cell) const;
    // Applies a press that CanProcessFromPosition allowed.
    void PrepareToProcess(Engine::Vector2Int cell);
    // The move rule: may the path go onto this cell from its last cell.
    bool CanProcessPosition(Engine::Vector2Int cell) const;
    // Applies a move that CanProcessPosition allowed: append, cut back, or nothing.
    void ProcessPosition(Engine::Vector2Int cell);
    bool PathIsCompleted() const;
    // At least two root cells are on the path.
    bool IsConnectedPath() const;
    // On release: appends the one missing root cell when it lies next to the last.
    bool TryAutoCompletePath();
    int CountAnimalsConnectedToHome() const;
    // Same number of cells, every cell of the path in the list (order ignored).
    bool IsSamePath(const std::vector<Engine::Vector2Int>& cells) const;
    // The bonus of the collectables on the path that count for this kind, once per pass.
    int GetBonusSteps() const;

private:
    void AddToPath(Engine::Vector2Int cell);
    void Cut(Engine::Vector2Int cell);
    bool CanContinueFrom(Engine::Vector2Int cell) const;
    bool PrepareToContinue(Engine::Vector2Int cell);
    bool PrepareToStart(Engine::Vector2Int cell);
    bool IsCrossingBridge(Engine::Vector2Int cell) const;
    bool IsAvailable(Engine::Vector2Int cell) const;
    bool CanBeConnected(Engine::Vector2Int first, Engine::Vector2Int second) const;
    bool IsBlockedByLimit(Engine::Vector2Int cell) const;
    bool IsBlockedByBridge(Engine::Vector2Int cell) const;
    bool CanContinueIncompletePath(Engine::Vector2Int cell) const;
    bool CanContinueCompletePath(Engine::Vector2Int cell) const;
    bool IsGoalReached() const;
    bool IsNearFinalCell(Engine::Vector2Int cell, Engine::Vector2Int& final) const;
    static std::vector<Engine::Vector2Int> GetNeighbourPositions(Engine::Vector2Int cell);

    bool IsRoot(Engine::Vector2Int cell) const;
    bool IsSideBySide(Engine::Vector2Int first, Engine::Vector2Int second) const;
    // Index of the latest visit, or -1.
    int LastIndexOf(Engine::Vector2Int cell) const;

    std::vector<Engine::Vector2Int> _rootPositions;
    Engine::Vector2Int _mainRootPosition;
    const FieldState* _fieldState;
    int _goal;
    const Data::Entities::Animal* _animal;
    Engine::Subject<HomeReport> _animalAddedToHomePath;
    std::vector<Engine::Vector2Int> _currentPath;
    AddedToPathEvent _addedToPath;
};

}  // namespace Quorvel::Field
