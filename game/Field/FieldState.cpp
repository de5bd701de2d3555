/*
 * Turns a level into lookup tables for its ground and answers questions about open cells, bridges,
 * portals, fences and collectables from them. The constructor does all the building and throws on
 * oversized fields, missing fence or bridge objects and doubled cells, so the queries work on data
 * that no longer changes. The tables keep pointers into the level, which therefore has to outlive
 * this object.
 */
#include "game/Field/FieldState.h"


#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include <fmt/format.h>

#include "game/Data/Entities/Level.h"

namespace Quorvel::Field {

using Data::Entities::FenceSide;
using Engine::Vector2Int;

namespace {
std::string CellText(Vector2Int c) { return fmt::format("({}, {})", c.x, c.y); }
}  // namespace

FieldState::FieldState(const Data::Entities::Level& level) : _level(&level) {
    // Only checked levels are played; these guard the allocations and the cell
    // arithmetic below against any other.
    if (level.Width() > Data::Entities::Level::MaxFieldSize || level.Height() > Data::Entities::Level::MaxFieldSize)
        throw std::invalid_argument("level: the field is larger than the largest one played");
    // The fence and bridge loops further down dereference the object unchecked, so a null one has
    // to be rejected first. A collectable may lack its object; TryGetCollectable handles that.
    for (const auto& fence : level.Fences())
        if (!fence.FieldObj()) throw std::invalid_argument("level: a fence without its object on " + CellText(fence.Position()));
    for (const auto& bridge : level.Bridges())
        if (!bridge.FieldObj()) throw std::invalid_argument("level: a bridge without its object on " + CellText(bridge.Position()));
    std::unordered_set<Vector2Int> occupied;
    for (const auto& animal : level.Animals()) {
        occupied.insert(animal.HomePosition);
        for (auto cell : animal.AnimalPositions) occupied.insert(cell);
    }
    std::unordered_set<Vector2Int> obstacles;
    for (const auto& obstacle : level.Obstacles()) obstacles.insert(obstacle.Position());

    // Negative sizes are clamped before multiplying, as in GetPositions, so they give an empty
    // table instead of a huge unsigned size.
    _isOpen.assign(static_cast<std::size_t>(std::max(level.Width(), 0)) * std::max(level.Height(), 0), 0);
    for (auto cell : GetPositions()) {
        // An obstacle outranks an animal or home: a cell with both joins neither list. An animal
        // or home cell alone is interactive but not open.
        if (obstacles.contains(cell)) continue;
        _interactivePositions.push_back(cell);
        if (occupied.contains(cell)) continue;
        _openPositions.push_back(cell);
        _isOpen[GridIndex(cell)] = 1;
    }

    for (const auto& fence : level.Fences()) {
        auto& sides = _fences[fence.Position()];
        if (sides.empty()) sides.reserve(4);
        sides.push_back(fence.FieldObj()->Side());
    }
    for (const auto& bridge : level.Bridges()) {
        if (!_bridges.emplace(bridge.Position(), bridge.FieldObj()->IsVertical()).second)
            throw std::invalid_argument("level: two bridges on cell " + CellText(bridge.Position()));
        _bridgeOrder.push_back(bridge.Position());
    }
    for (const auto& set : level.Portals()) {
        auto first = set.Portal().Position();
        auto second = set.Portal2().Position();
        if (first == second)
            throw std::invalid_argument("level: both portals of a pair on cell " + CellText(first));
        // Each pair is stored in both directions so that either end finds its partner. Once (1, 1)
        // and (4, 2) are paired, a later pair with (4, 2) at either end fails an insert and
        // throws.
        if (!_portals.emplace(first, second).second)
            throw std::invalid_argument("level: two portals on cell " + CellText(first));
        if (!_portals.emplace(second, first).second)
            throw std::invalid_argument("level: two portals on cell " + CellText(second));
    }
    for (const auto& item : level.CollectableItems()) {
        if (!_collectables.emplace(item.Position(), &item).second)
            throw std::invalid_argument("level: two collectables on cell " + CellText(item.Position()));
    }
}

FieldState::GridPositions FieldState::GetPositions() const { return {_level->Width(), _level->Height()}; }

bool FieldState::InGrid(Vector2Int cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < _level->Width() && cell.y < _level->Height();
}

std::size_t FieldState::GridIndex(Vector2Int cell) const {
    // Numbers cells in the order GridPositions yields them: with height 5, cell (2, 3) gets 2 * 5
    // + 3 = 13. Callers check InGrid first, because (1, 7) would give 12, the slot of (2, 2).
    return static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(_level->Height()) + static_cast<std::size_t>(cell.y);
}

bool FieldState::HasPosition(Vector2Int cell) const { return InGrid(cell) && _isOpen[GridIndex(cell)] != 0; }

bool FieldState::IsBridge(Vector2Int cell) const { return !_bridges.empty() && _bridges.contains(cell); }

bool FieldState::IsBridgeVertical(Vector2Int cell) const {
    auto it = _bridges.find(cell);
    if (it == _bridges.end()) throw std::out_of_range("cell: no bridge on " + CellText(cell));
    return it->second;
}

bool FieldState::CanTraverseBridge(Vector2Int previous, Vector2Int next) {
    // The bridge's own direction plays no part. From (1, 2) to (3, 2) y is shared, so the move
    // passes; from (1, 2) to (2, 3) nothing is shared, which is a turn.
    return previous.x == next.x || previous.y == next.y;
}

bool FieldState::IsPortal(Vector2Int cell) const { return !_portals.empty() && _portals.contains(cell); }

Vector2Int FieldState::GetConnectedPortal(Vector2Int cell) const {
    auto it = _portals.find(cell);
    if (it == _portals.end()) throw std::out_of_range("cell: no portal on " + CellText(cell));
    return it->second;
}

bool FieldState::AreConnectedPortals(Vector2Int first, Vector2Int second) const {
    auto it = _portals.find(first);
    return it != _portals.end() && it->second == second;
}

std::optional<FenceSide> FieldState::GetFenceSide(Vector2Int difference) {
    // The difference is the cell minus its neighbour, so y grows towards the top: (2, 3) - (2, 4)
    // = (0, -1) means the top side.
    if (difference == Vector2Int{0, -1}) return FenceSide::Top;
    if (difference == Vector2Int{-1, 0}) return FenceSide::Right;
    if (difference == Vector2Int{0, 1}) return FenceSide::Bottom;
    if (difference == Vector2Int{1, 0}) return FenceSide::Left;
    return std::nullopt;
}

bool FieldState::AreSeparatedByFence(Vector2Int first, Vector2Int second) const {
    if (_fences.empty()) return false;
    auto side = GetFenceSide(first - second);
    if (!side) return false;
    auto holds = [this](Vector2Int cell, FenceSide s) {
        auto it = _fences.find(cell);
        return it != _fences.end() && std::find(it->second.begin(), it->second.end(), s) != it->second.end();
    };
    if (holds(first, *side)) return true;
    // The same edge seen from the other cell has the opposite side: the top of (2, 3) is the
    // bottom of (2, 4).
    auto otherSide = GetFenceSide(second - first);
    return otherSide && holds(second, *otherSide);
}

bool FieldState::TryGetCollectable(Vector2Int cell, const Data::Entities::Animal* animal,
                                   const Data::Entities::LevelCollectableItem*& item) const {
    item = nullptr;
    if (_collectables.empty()) return false;
    auto it = _collectables.find(cell);
    if (it == _collectables.end()) return false;
    // An item without an object is treated like one bound to no kind, so it counts for every
    // animal.
    const auto* owner = it->second->FieldObj() ? it->second->FieldObj()->Animal() : nullptr;
    if (owner != nullptr && owner != animal) return false;
    item = it->second;
    return true;
}

int FieldState::CountInteractivePositions() const {
    // Bridge cells free of obstacles are already in the list, so adding the bridges counts them
    // again: 20 cells, 2 of them bridges, give 22.
    return static_cast<int>(_interactivePositions.size() + _bridges.size());
}

}  // namespace Quorvel::Field
