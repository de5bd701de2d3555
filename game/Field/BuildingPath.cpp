/*
 * Holds the path being drawn between the root cells of one kind and decides how it may grow,
 * shrink or restart. A press goes through PrepareToProcess; each later move is tested with
 * CanProcessPosition and then applied with ProcessPosition. Cells are added only through
 * AddToPath, which also fires the events and steps through portals. The rules look at the last
 * cells of _currentPath, so their answers hold only until the path changes.
 */
#include "game/Field/BuildingPath.h"

#include <algorithm>

#include "game/Data/Entities/LevelCollectableItem.h"
#include "game/Field/FieldState.h"

namespace Quorvel::Field {

using Engine::Vector2Int;

// The field state is kept by pointer and must outlive this object. The main root has to be among
// rootPositions, since the counts in AddToPath take one off for it.
BuildingPath::BuildingPath(std::vector<Vector2Int> rootPositions, Vector2Int mainRootPosition,
                           const FieldState& fieldState, int goal, const Data::Entities::Animal* animal)
    : _rootPositions(std::move(rootPositions)),
      _mainRootPosition(mainRootPosition),
      _fieldState(&fieldState),
      _goal(goal),
      _animal(animal) {}

bool BuildingPath::IsRoot(Vector2Int cell) const {
    return std::find(_rootPositions.begin(), _rootPositions.end(), cell) != _rootPositions.end();
}

bool BuildingPath::CanStartFrom(Vector2Int cell) const { return IsRoot(cell); }

bool BuildingPath::ContainsPosition(Vector2Int cell) const {
    return std::find(_currentPath.begin(), _currentPath.end(), cell) != _currentPath.end();
}

// Searches from the end because a crossed bridge is on the path twice and the latest pass is the
// one that matters.
int BuildingPath::LastIndexOf(Vector2Int cell) const {
    for (int i = static_cast<int>(_currentPath.size()) - 1; i >= 0; --i)
        if (_currentPath[static_cast<std::size_t>(i)] == cell) return i;
    return -1;
}

void BuildingPath::ResetPath() { _currentPath.clear(); }

bool BuildingPath::CanProcessFromPosition(Vector2Int cell) const {
    return CanContinueFrom(cell) || CanStartFrom(cell) || ContainsPosition(cell);
}

// --- Press ---------------------------------------------------------------------

void BuildingPath::PrepareToProcess(Vector2Int cell) {
    // The order matters: a root already on the path is continued where possible, and only
    // otherwise starts a new path. Any other cell cuts the path back to itself, or does nothing if
    // it is not on it.
    if (PrepareToContinue(cell)) return;
    if (PrepareToStart(cell)) return;
    Cut(cell);
}

bool BuildingPath::CanContinueFrom(Vector2Int cell) const {
    if (_currentPath.empty()) return false;
    // Refusing the ends of a complete path lets a press on a root there fall through to
    // PrepareToStart and begin afresh.
    if (PathIsCompleted() && (cell == _currentPath.front() || cell == _currentPath.back())) return false;
    if (cell == _currentPath.back()) return true;
    auto last = _currentPath.back();
    if (_fieldState->IsPortal(last) && _fieldState->GetConnectedPortal(last) == cell && CanProcessPosition(cell))
        return true;
    return IsRoot(cell) && ContainsPosition(cell);
}

bool BuildingPath::PrepareToContinue(Vector2Int cell) {
    if (!CanContinueFrom(cell)) return false;
    if (IsRoot(cell) && ContainsPosition(cell)) {
        // Drawing goes on from the back, so a pressed front cell is turned into the last one.
        if (_currentPath.front() == cell) std::reverse(_currentPath.begin(), _currentPath.end());
        int k = LastIndexOf(cell);
        int i = k;
        // Keeps the stretch from the earliest root up to the pressed one. With roots A and B and
        // path A x B y z, pressing B leaves A x B; pressing A reverses to z y B x A and leaves B x
        // A. With no other root before it, only the pressed cell stays.
        for (int j = 0; j < k; ++j) {
            if (IsRoot(_currentPath[static_cast<std::size_t>(j)])) {
                i = j;
                break;
            }
        }
        _currentPath = std::vector<Vector2Int>(_currentPath.begin() + i, _currentPath.begin() + k + 1);
    }
    if (!_currentPath.empty()) {
        auto last = _currentPath.back();
        if (_fieldState->IsPortal(last) && _fieldState->GetConnectedPortal(last) == cell) ProcessPosition(cell);
    }
    return true;
}

bool BuildingPath::PrepareToStart(Vector2Int cell) {
    if (!IsRoot(cell)) return false;
    _currentPath.clear();
    AddToPath(cell);
    return true;
}

// --- Move ----------------------------------------------------------------------

bool BuildingPath::CanProcessPosition(Vector2Int cell) const {
    // This test must come first, because the checks below read back().
    if (_currentPath.empty()) return false;  // callers never ask; an empty path has no last cell
    if (!IsAvailable(cell)) return false;
    if (!CanBeConnected(_currentPath.back(), cell)) return false;
    if (IsBlockedByLimit(cell)) return false;
    if (IsBlockedByBridge(cell)) return false;
    // A complete path can only be walked back; an incomplete one may still grow.
    return PathIsCompleted() ? CanContinueCompletePath(cell) : CanContinueIncompletePath(cell);
}

// Tests no rules itself, so ask CanProcessPosition first. On path a b c d, a move to b leaves a b;
// a bridge crossed the other way is added a second time instead.
void BuildingPath::ProcessPosition(Vector2Int cell) {
    if (_currentPath.empty() || cell == _currentPath.back()) return;
    if (!ContainsPosition(cell) || IsCrossingBridge(cell))
        AddToPath(cell);
    else
        Cut(cell);
}

bool BuildingPath::IsAvailable(Vector2Int cell) const { return _fieldState->HasPosition(cell) || IsRoot(cell); }

bool BuildingPath::IsSideBySide(Vector2Int first, Vector2Int second) const {
    // The squared distance is 1 only for direct neighbours: a diagonal gives 2 and the same cell
    // 0.
    auto d = first - second;
    return d.x * d.x + d.y * d.y == 1 && !_fieldState->AreSeparatedByFence(first, second);
}

bool BuildingPath::CanBeConnected(Vector2Int first, Vector2Int second) const {
    if (_fieldState->IsPortal(first)) {
        auto partner = _fieldState->GetConnectedPortal(first);
        // A portal came from its partner when the path stepped out of the partner onto it.
        bool cameFromPartner = _currentPath.size() >= 2 && _currentPath[_currentPath.size() - 2] == partner;
        // From a portal just entered, the path may go only to the partner or back to a cell it
        // already holds. Once it has come through, as Q in a P Q, it goes on to neighbours as
        // usual.
        if (!cameFromPartner || second == partner) return second == partner || ContainsPosition(second);
    }
    return IsSideBySide(first, second);
}

bool BuildingPath::IsGoalReached() const {
    // At or past the limit: a cut that drops a collectable can leave a path above it,
    // and such a path must not grow either.
    return _goal > 0 && static_cast<int>(_currentPath.size()) >= _goal + GetBonusSteps();
}

bool BuildingPath::IsBlockedByLimit(Vector2Int cell) const {
    if (!IsGoalReached()) return false;
    // Whatever would add a cell is held back, a second pass over a bridge included.
    return !ContainsPosition(cell) || IsCrossingBridge(cell);
}

bool BuildingPath::IsBlockedByBridge(Vector2Int cell) const {
    // The cell before the bridge gives the direction of entry; a path of one cell has none.
    if (_currentPath.size() < 2) return false;
    auto last = _currentPath.back();
    if (!_fieldState->IsBridge(last)) return false;
    return !FieldState::CanTraverseBridge(_currentPath[_currentPath.size() - 2], cell);
}

bool BuildingPath::CanContinueIncompletePath(Vector2Int cell) const {
    // A path that arrived at the main root ends there and can only go back; one that has just
    // started there may leave.
    return _currentPath.back() != _mainRootPosition || _currentPath.size() == 1 || ContainsPosition(cell);
}

bool BuildingPath::CanContinueCompletePath(Vector2Int cell) const { return ContainsPosition(cell); }

bool BuildingPath::IsCrossingBridge(Vector2Int cell) const {
    if (!_fieldState->IsBridge(cell)) return false;
    auto last = _currentPath.back();
    if (last == _mainRootPosition && _currentPath.size() > 1) return false;
    int visit = LastIndexOf(cell);
    // Covers both a bridge not on the path and one that is its first cell, where no cell before it
    // shows the direction of the pass.
    if (visit <= 0) return false;
    auto before = _currentPath[static_cast<std::size_t>(visit) - 1];
    // Cells in one line mean the same axis, so the move is a step back. After a pass from (1, 2)
    // over (2, 2), coming from (3, 2) is no crossing, but coming from (2, 3) is.
    if (before.x == cell.x && cell.x == last.x) return false;
    if (before.y == cell.y && cell.y == last.y) return false;
    // A second pass starts from a cell next to the bridge; from anywhere else (a
    // portal whose partner was refused) the move only cuts back to the bridge.
    return IsSideBySide(last, cell);
}

// --- Appending and cutting -----------------------------------------------------

void BuildingPath::AddToPath(Vector2Int cell) {
    _currentPath.push_back(cell);
    // Fired after the push, so the flags count the new cell, and before the portal step, so
    // listeners hear of a portal before its partner.
    _addedToPath.Fire(cell, _currentPath.size() == 1, PathIsCompleted());

    // Reports progress once the main root is on the path, but not for a path that only starts
    // there. With three roots, a path holding the main one and one other reports 1 of 2.
    if (IsRoot(cell) && ContainsPosition(_mainRootPosition) && !(cell == _mainRootPosition && _currentPath.size() < 2)) {
        int onPath = 0;
        for (auto root : _rootPositions)
            if (ContainsPosition(root)) ++onPath;
        _animalAddedToHomePath.OnNext({onPath - 1, static_cast<int>(_rootPositions.size()) - 1});
    }

    if (_fieldState->IsPortal(cell)) {
        auto partner = _fieldState->GetConnectedPortal(cell);
        // The partner goes through the full rules, so at the length limit the path can end on the
        // first portal alone. The ContainsPosition test ends the recursion.
        if (!ContainsPosition(partner) && CanProcessPosition(partner)) AddToPath(partner);
    }
}

void BuildingPath::Cut(Vector2Int cell) {
    int index = LastIndexOf(cell);
    if (index < 0) return;
    // The cell itself stays as the new end. No event is fired for the removed cells.
    _currentPath.resize(static_cast<std::size_t>(index) + 1);
}

// --- Queries -------------------------------------------------------------------

bool BuildingPath::PathIsCompleted() const {
    for (auto root : _rootPositions)
        if (!ContainsPosition(root)) return false;
    return true;
}

bool BuildingPath::IsConnectedPath() const {
    int onPath = 0;
    for (auto root : _rootPositions)
        if (ContainsPosition(root) && ++onPath >= 2) return true;
    return false;
}

// Adds the last missing root when the path ends right beside it.
bool BuildingPath::TryAutoCompletePath() {
    if (_currentPath.empty() || IsGoalReached()) return false;
    Vector2Int final;
    if (!IsNearFinalCell(_currentPath.back(), final)) return false;
    AddToPath(final);
    return true;
}

std::vector<Vector2Int> BuildingPath::GetNeighbourPositions(Vector2Int cell) {
    return {cell + Vector2Int::Left(), cell + Vector2Int::Right(), cell + Vector2Int::Down(), cell + Vector2Int::Up()};
}

// The cell must be the last of the path, as the checks called here work from there. The out value
// means something only when the result is true.
bool BuildingPath::IsNearFinalCell(Vector2Int cell, Vector2Int& final) const {
    final = Vector2Int{0, 0};
    bool found = false;
    for (auto neighbour : GetNeighbourPositions(cell)) {
        if (!CanBeConnected(cell, neighbour)) continue;
        if (!IsRoot(neighbour) || ContainsPosition(neighbour)) continue;
        // From the main root no other root is joined automatically, even if the path started
        // there.
        if (neighbour != _mainRootPosition && cell == _mainRootPosition) continue;
        if (!CanProcessPosition(neighbour)) continue;
        // Another root still missing means this one would not complete the path.
        for (auto root : _rootPositions)
            if (root != neighbour && !ContainsPosition(root)) return false;
        final = neighbour;
        found = true;
    }
    return found;
}

int BuildingPath::CountAnimalsConnectedToHome() const {
    if (_currentPath.empty() || !ContainsPosition(_mainRootPosition)) return 0;
    int count = 0;
    for (auto cell : _currentPath)
        if (cell != _mainRootPosition && IsRoot(cell)) ++count;
    return count;
}

bool BuildingPath::IsSamePath(const std::vector<Vector2Int>& cells) const {
    if (cells.size() != _currentPath.size()) return false;
    // Order is ignored, so the same path drawn from its other end matches.
    for (auto cell : _currentPath)
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) return false;
    return true;
}

// Summed anew from the path on each call, so cutting off a collectable also takes its bonus away.
int BuildingPath::GetBonusSteps() const {
    int bonus = 0;
    const Data::Entities::LevelCollectableItem* item = nullptr;
    for (auto cell : _currentPath)
        if (_fieldState->TryGetCollectable(cell, _animal, item)) bonus += item->StepsLimitIncrease();
    return bonus;
}

}  // namespace Quorvel::Field
