#pragma once
// The paths of every animal kind of one level, edited together. A press chooses the
// active path for the rest of the gesture; each move edits it and erases every other
// path that it runs over (bridge cells excepted); a release auto-completes the
// active path or drops a path of one cell.
//
// Events of one accepted move, in order: CellAddedToPath for each cell added (each
// followed at once by its kind's AnimalAddedToHomePath report where due), then
// PathChanged of the active path, then PathCompleted of it when it is complete, then
// PathChanged of every path the move erased. Delivery is synchronous, inside the call.
#include <cstddef>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Rx/CompositeDisposable.h"
#include "engine/Rx/Subject.h"
#include "game/Field/BuildingPath.h"
#include "game/Field/CellAddedEventArgs.h"

namespace Quorvel::Data::Entities {
class Animal;
class Level;
}  // namespace Quorvel::Data::Entities

namespace Quorvel::Field {

class FieldState;

class LevelPaths {
public:
    // (kind, its path); the path is the live object, read it inside the handler.
    using PathEvent = std::pair<const Data::Entities::Animal*, const BuildingPath*>;
    using HomeReport = BuildingPath::HomeReport;
    using PathCells = std::pair<const Data::Entities::Animal*, const std::vector<Engine::Vector2Int>&>;

    // Throws std::invalid_argument when two entries of the level name the same kind.
    LevelPaths(const Data::Entities::Level& level, const FieldState& fieldState);

    LevelPaths(const LevelPaths&) = delete;
    LevelPaths& operator=(const LevelPaths&) = delete;

    // After every edit of a path, erased paths included.
    Engine::Observable<PathEvent> PathChanged() const { return _pathChanged.AsObservable(); }
    Engine::Observable<CellAddedEventArgs> CellAddedToPath() const { return _cellAddedToPath.AsObservable(); }
    // When a move or an auto-completion leaves the active path complete.
    Engine::Observable<PathEvent> PathCompleted() const { return _pathCompleted.AsObservable(); }
    // Every path's (animals joined to the home, animals of the kind) reports.
    Engine::Observable<HomeReport> AnimalAddedToHomePath() const { return _animalAddedToHomePath.AsObservable(); }

    bool CanProcessAnyPath(Engine::Vector2Int cell) const;
    // Press: choose and prepare the active path.
    void ProcessPath(Engine::Vector2Int cell);
    // Move: apply the cell to the active path and erase what it runs over.
    void TryProcessPathPosition(Engine::Vector2Int cell);
    // Release without a move: clear the active path when the cell is one of its roots.
    void TryResetActivePath(Engine::Vector2Int cell);
    // Release: auto-complete, drop a one-cell path, end the gesture.
    void HandlePathProcess();
    // Throws std::out_of_range for a kind that is not in the level (as do all below).
    void ResetAnimalPath(const Data::Entities::Animal* animal);

    // (kind, live cell list) in the level's animal order, produced on demand.
    auto GetAllPaths() const {
        return _paths | std::views::transform([](const Entry& e) { return PathCells(e.animal, e.path->CurrentPath()); });
    }
    bool AllPathsAreCompleted() const;
    int CountAnimalsInPaths() const;
    int CountCellsInPaths() const;
    int GetAnimalPathLength(const Data::Entities::Animal* animal) const;
    bool IsAnimalPathSame(const Data::Entities::Animal* animal, const std::vector<Engine::Vector2Int>& cells) const;
    int GetCollectablesBonus(const Data::Entities::Animal* animal) const;

    // The kind's path, for readers (the views ask ContainsPosition of it).
    const BuildingPath& GetPath(const Data::Entities::Animal* animal) const;
    // The path of the current gesture, or null between gestures.
    const BuildingPath* ActivePath() const { return _activePath; }

private:
    struct Entry {
        const Data::Entities::Animal* animal;
        std::unique_ptr<BuildingPath> path;
        BuildingPath::AddedToPathEvent::Token addedToken;
    };

    BuildingPath& PathOf(const Data::Entities::Animal* animal) const;
    // Empties every other path that holds a non-bridge cell of the active path, in
    // the order of the active path's cells and then of the level.
    void EraseCrossedPaths();

    std::vector<Entry> _paths;
    Engine::Subject<PathEvent> _pathChanged;
    Engine::Subject<CellAddedEventArgs> _cellAddedToPath;
    Engine::Subject<PathEvent> _pathCompleted;
    Engine::Subject<HomeReport> _animalAddedToHomePath;
    // Declared after the paths: the forwards end before the paths they read.
    Engine::CompositeDisposable _homeReportForwards;
    const FieldState* _fieldState;
    BuildingPath* _activePath = nullptr;
    const Data::Entities::Animal* _activeAnimal = nullptr;
    // Cells appended during the current edit (so a press knows it added any).
    std::size_t _appendedCount = 0;
    // Scratch for EraseCrossedPaths: per grid cell, the first index on the active path.
    std::vector<int> _firstIndex;
};

}  // namespace Quorvel::Field
