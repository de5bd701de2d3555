#pragma once
// The static ground of one level's field: which cells exist, which a path may use,
// and where fences, bridges, portals and collectables lie. Built once from the level
// by the field presenter and never changed; the path rules ask it every question
// about the ground.
//
// Enumerations keep insertion order: the cell sets are filled column by column
// (x outer, y inner), the object tables in the level's order.
#include <cstddef>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Core/Math.h"
#include "game/Data/Entities/Fence.h"

namespace Quorvel::Data::Entities {
class Animal;
class Level;
class LevelCollectableItem;
}  // namespace Quorvel::Data::Entities

namespace Quorvel::Field {

class FieldState {
public:
    // Every cell of the grid, x outer and y inner, produced on demand; each begin()
    // starts afresh.
    class GridPositions {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = Engine::Vector2Int;
            using difference_type = std::ptrdiff_t;
            using pointer = const Engine::Vector2Int*;
            using reference = Engine::Vector2Int;

            Iterator() = default;
            Iterator(int width, int height, int index) : _height(height), _index(index), _end(width * height) {}
            Engine::Vector2Int operator*() const { return {_index / _height, _index % _height}; }
            Iterator& operator++() { ++_index; return *this; }
            Iterator operator++(int) { Iterator old = *this; ++_index; return old; }
            bool operator==(const Iterator& o) const { return Done() == o.Done() && (Done() || _index == o._index); }

        private:
            bool Done() const { return _index >= _end; }
            int _height = 1;
            int _index = 0;
            int _end = 0;
        };

        GridPositions(int width, int height) : _width(width < 0 ? 0 : width), _height(height < 0 ? 0 : height) {}
        Iterator begin() const { return _height == 0 ? end() : Iterator(_width, _height, 0); }
        Iterator end() const { return Iterator(_width, _height, _width * _height); }

    private:
        int _width;
        int _height;
    };

    // Throws std::invalid_argument for a cell listed twice among the bridges, the
    // portals (a pair on one cell included) or the collectables.
    explicit FieldState(const Data::Entities::Level& level);

    FieldState(const FieldState&) = delete;
    FieldState& operator=(const FieldState&) = delete;

    const Data::Entities::Level& Level() const { return *_level; }

    // Cells without an obstacle and without any kind's animal or home.
    const std::vector<Engine::Vector2Int>& OpenPositions() const { return _openPositions; }
    // Cells without an obstacle (animal and home cells included).
    const std::vector<Engine::Vector2Int>& InteractivePositions() const { return _interactivePositions; }
    // Bridge cells in the level's order.
    const std::vector<Engine::Vector2Int>& Bridges() const { return _bridgeOrder; }
    GridPositions GetPositions() const;

    // True for open cells only: false off the grid, on obstacles, animals and homes.
    bool HasPosition(Engine::Vector2Int cell) const;
    bool IsBridge(Engine::Vector2Int cell) const;
    // Throws std::out_of_range for a cell without a bridge.
    bool IsBridgeVertical(Engine::Vector2Int cell) const;
    // A move from previous over a cell to next goes straight (or back): no turn.
    static bool CanTraverseBridge(Engine::Vector2Int previous, Engine::Vector2Int next);
    bool IsPortal(Engine::Vector2Int cell) const;
    // Throws std::out_of_range for a cell without a portal.
    Engine::Vector2Int GetConnectedPortal(Engine::Vector2Int cell) const;
    bool AreConnectedPortals(Engine::Vector2Int first, Engine::Vector2Int second) const;
    // One fence stored on either cell blocks the step both ways; cells that are not
    // side by side are never separated.
    bool AreSeparatedByFence(Engine::Vector2Int first, Engine::Vector2Int second) const;
    // The item on the cell that counts for the kind (bound to it or to none).
    bool TryGetCollectable(Engine::Vector2Int cell, const Data::Entities::Animal* animal,
                           const Data::Entities::LevelCollectableItem*& item) const;
    // The all-cells goal total: cells without an obstacle, each bridge cell twice.
    int CountInteractivePositions() const;

private:
    static std::optional<Data::Entities::FenceSide> GetFenceSide(Engine::Vector2Int difference);
    bool InGrid(Engine::Vector2Int cell) const;
    std::size_t GridIndex(Engine::Vector2Int cell) const;

    const Data::Entities::Level* _level;
    std::vector<Engine::Vector2Int> _openPositions;
    std::vector<Engine::Vector2Int> _interactivePositions;
    std::unordered_map<Engine::Vector2Int, std::vector<Data::Entities::FenceSide>> _fences;
    std::unordered_map<Engine::Vector2Int, bool> _bridges;
    std::vector<Engine::Vector2Int> _bridgeOrder;
    std::unordered_map<Engine::Vector2Int, Engine::Vector2Int> _portals;
    std::unordered_map<Engine::Vector2Int, const Data::Entities::LevelCollectableItem*> _collectables;
    // Per grid cell, so the path rules' hottest question costs an index.
    std::vector<unsigned char> _isOpen;
};

}  // namespace Quorvel::Field
