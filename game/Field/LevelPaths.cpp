/*
 * Keeps one BuildingPath per animal kind and turns the press, moves and release of a gesture into
 * edits of those paths, with events about them. ProcessPath picks the active path,
 * TryProcessPathPosition applies cells to it and HandlePathProcess ends the gesture; _activePath
 * is null outside one. Handlers run inside the edit and may call back in, so the state is checked
 * again after an event wherever the next step depends on it.
 */
#include "game/Field/LevelPaths.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldState.h"

namespace Quorvel::Field {

using Data::Entities::Animal;
using Engine::Vector2Int;

LevelPaths::LevelPaths(const Data::Entities::Level& level, const FieldState& fieldState) : _fieldState(&fieldState) {
    _paths.reserve(level.Animals().size());
    for (const auto& levelAnimal : level.Animals()) {
        const Animal* animal = levelAnimal.Animal;
        // PathOf returns the first match, so a second entry of the same kind could never be
        // reached.
        for (const auto& e : _paths)
            if (e.animal == animal) throw std::invalid_argument("level: a kind is listed twice among the animals");
        // The home is a root as well, so a path may start from either end.
        auto roots = levelAnimal.AnimalPositions;
        roots.push_back(levelAnimal.HomePosition);
        auto path = std::make_unique<BuildingPath>(std::move(roots), levelAnimal.HomePosition, fieldState,
                                                   levelAnimal.Goal, animal);
        // Captures the kind rather than the entry, which does not exist yet. The count tells
        // ProcessPath whether a press added a cell.
        auto token = path->AddedToPath().Attach([this, animal](Vector2Int cell, bool isFirst, bool isPathComplete) {
            ++_appendedCount;
            _cellAddedToPath.OnNext(CellAddedEventArgs(animal, cell, isFirst, isPathComplete));
        });
        _homeReportForwards.Add(
            path->AnimalAddedToHomePath().Subscribe([this](const HomeReport& r) { _animalAddedToHomePath.OnNext(r); }));
        _paths.push_back(Entry{animal, std::move(path), token});
    }
    // A negative size would turn into a huge unsigned one in the cast below.
    const int width = std::max(level.Width(), 0);
    const int height = std::max(level.Height(), 0);
    _firstIndex.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), INT_MAX);
}

BuildingPath& LevelPaths::PathOf(const Animal* animal) const {
    for (const auto& e : _paths)
        if (e.animal == animal) return *e.path;
    throw std::out_of_range("animal: the kind is not in this level");
}

const BuildingPath& LevelPaths::GetPath(const Animal* animal) const { return PathOf(animal); }

bool LevelPaths::CanProcessAnyPath(Vector2Int cell) const {
    return std::any_of(_paths.begin(), _paths.end(), [cell](const Entry& e) { return e.path->CanProcessFromPosition(cell); });
}

// When several paths accept the cell, the first in level order wins. If none does, the previous
// active path is left as it is.
void LevelPaths::ProcessPath(Vector2Int cell) {
    auto it = std::find_if(_paths.begin(), _paths.end(), [cell](const Entry& e) { return e.path->CanProcessFromPosition(cell); });
    if (it == _paths.end()) return;
    _activePath = it->path.get();
    _activeAnimal = it->animal;
    // Reset before PrepareToProcess, which may append cells and so raise the count through the
    // handler attached in the constructor.
    _appendedCount = 0;
    _activePath->PrepareToProcess(cell);
    _pathChanged.OnNext({_activeAnimal, _activePath});
    // A press onto a portal's partner adds a cell like a move does, and so erases
    // like one: two paths never share a cell other than a bridge.
    if (_appendedCount > 0 && _activePath != nullptr) EraseCrossedPaths();
}

void LevelPaths::TryProcessPathPosition(Vector2Int cell) {
    if (_activePath == nullptr || !_activePath->CanProcessPosition(cell)) return;
    // Local copies, since a handler of the events below may end the gesture and clear _activePath.
    // The erasing step runs only if this path is still the active one.
    auto* path = _activePath;
    auto* animal = _activeAnimal;
    path->ProcessPosition(cell);
    _pathChanged.OnNext({animal, path});
    if (path->PathIsCompleted()) _pathCompleted.OnNext({animal, path});
    if (_activePath == path) EraseCrossedPaths();
}

// Marks the active path's cells in a grid, then looks up the cells of the other paths there
// instead of searching the active path for each. With A, B, C active and no bridges, a path
// holding C and B gets index 1 and is erased before one holding only C, which gets 2.
void LevelPaths::EraseCrossedPaths() {
    const auto& active = _activePath->CurrentPath();
    const auto& level = _fieldState->Level();
    const int height = level.Height();
    auto gridIndex = [&](Vector2Int c) -> long {
        if (c.x < 0 || c.y < 0 || c.x >= level.Width() || c.y >= height) return -1;
        // Column by column: with height 5, cell (2, 3) has index 13. Cells outside the grid give
        // -1 and are searched for linearly.
        return static_cast<long>(c.x) * height + c.y;
    };
    for (std::size_t i = 0; i < active.size(); ++i) {
        long g = gridIndex(active[i]);
        // Only the first visit is kept, as a path may hold a bridge cell twice.
        if (g >= 0 && _firstIndex[static_cast<std::size_t>(g)] == INT_MAX) _firstIndex[static_cast<std::size_t>(g)] = static_cast<int>(i);
    }
    auto indexOnActive = [&](Vector2Int c) -> int {
        long g = gridIndex(c);
        if (g >= 0) return _firstIndex[static_cast<std::size_t>(g)];
        auto found = std::find(active.begin(), active.end(), c);
        return found == active.end() ? INT_MAX : static_cast<int>(found - active.begin());
    };

    // (first shared index on the active path, level order) of every path to erase.
    std::vector<std::pair<int, std::size_t>> erased;
    for (std::size_t j = 0; j < _paths.size(); ++j) {
        const auto& other = *_paths[j].path;
        if (&other == _activePath || other.CurrentPath().empty()) continue;
        int first = INT_MAX;
        for (auto c : other.CurrentPath()) {
            int index = indexOnActive(c);
            if (index < first && !_fieldState->IsBridge(c)) first = index;
        }
        if (first != INT_MAX) erased.emplace_back(first, j);
    }
    // Clears just the cells marked above, and does so before any event, so that a handler starting
    // another edit finds the grid all INT_MAX.
    for (auto c : active) {
        long g = gridIndex(c);
        if (g >= 0) _firstIndex[static_cast<std::size_t>(g)] = INT_MAX;
    }

    // Pairs compare by index first and then by position in the level, which gives a fixed erasing
    // order.
    std::sort(erased.begin(), erased.end());
    for (auto [index, j] : erased) {
        auto& entry = _paths[j];
        if (entry.path->CurrentPath().empty()) continue;  // a handler got there first
        entry.path->ResetPath();
        _pathChanged.OnNext({entry.animal, entry.path.get()});
    }
}

void LevelPaths::TryResetActivePath(Vector2Int cell) {
    if (_activePath == nullptr || !_activePath->CanStartFrom(cell)) return;
    _activePath->ResetPath();
    _pathChanged.OnNext({_activeAnimal, _activePath});
}

// Auto-completion comes first, so a path it extends is no longer a single cell when the size is
// tested. Each step tests _activePath again because a handler may have cleared it.
void LevelPaths::HandlePathProcess() {
    if (_activePath != nullptr && _activePath->TryAutoCompletePath()) {
        _pathChanged.OnNext({_activeAnimal, _activePath});
        if (_activePath != nullptr) _pathCompleted.OnNext({_activeAnimal, _activePath});
    }
    if (_activePath != nullptr && _activePath->CurrentPath().size() == 1) {
        _activePath->ResetPath();
        _pathChanged.OnNext({_activeAnimal, _activePath});
    }
    _activePath = nullptr;
}

// Works with or without a gesture and leaves the active path chosen, even when it is the one
// emptied.
void LevelPaths::ResetAnimalPath(const Animal* animal) {
    auto& path = PathOf(animal);
    path.ResetPath();
    _pathChanged.OnNext({animal, &path});
}

bool LevelPaths::AllPathsAreCompleted() const {
    return std::all_of(_paths.begin(), _paths.end(), [](const Entry& e) { return e.path->PathIsCompleted(); });
}

int LevelPaths::CountAnimalsInPaths() const {
    int total = 0;
    for (const auto& e : _paths) total += e.path->CountAnimalsConnectedToHome();
    return total;
}

// Counts list entries, so a bridge passed twice counts as two.
int LevelPaths::CountCellsInPaths() const {
    int total = 0;
    for (const auto& e : _paths) total += static_cast<int>(e.path->CurrentPath().size());
    return total;
}

int LevelPaths::GetAnimalPathLength(const Animal* animal) const {
    return static_cast<int>(PathOf(animal).CurrentPath().size());
}

bool LevelPaths::IsAnimalPathSame(const Animal* animal, const std::vector<Vector2Int>& cells) const {
    return PathOf(animal).IsSamePath(cells);
}

int LevelPaths::GetCollectablesBonus(const Animal* animal) const { return PathOf(animal).GetBonusSteps(); }

}  // namespace Quorvel::Field
