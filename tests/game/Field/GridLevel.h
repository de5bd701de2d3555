#pragma once
// Small levels written as text grids, for the field tests and benchmarks.
//
//   rows, top row first (the last row is y = 0):
//     .  open cell            #  obstacle
//     A  home of kind A       a  animal of kind A   (kinds A..H, in alphabetical order)
//     =  bridge along x       |  bridge along y
//     0..9  portal; the two cells with the same digit are a pair
//   collectables, fences and goals are added beside the rows.
//
// The fixture owns the kind and object assets (made in code, outside any database),
// the level, its FieldState and LevelPaths.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Bridge.h"
#include "game/Data/Entities/CollectableItem.h"
#include "game/Data/Entities/Fence.h"
#include "game/Data/Entities/Level.h"
#include "game/Data/Entities/Obstacle.h"
#include "game/Data/Entities/Portal.h"
#include "game/Field/FieldState.h"
#include "game/Field/LevelPaths.h"

namespace Quorvel::Testing {

struct GridItem {
    Engine::Vector2Int cell;
    char kind = 0;  // 0: counts for every kind
    int bonus = 1;
};

struct GridFence {
    Engine::Vector2Int cell;
    Data::Entities::FenceSide side;
};

struct GridLayout {
    std::vector<std::string> rows = {};
    std::vector<GridItem> items = {};
    std::vector<GridFence> fences = {};
    std::map<char, int> goals = {};  // kind -> length goal
    bool allCellsGoal = true;
    bool animalsGoals = false;       // also on whenever goals are given
    int stepsCountGoal = 0;          // 0: no step limit
    int timer = 0;                   // seconds; 0: no timer
    std::vector<Data::Entities::BoosterGift> gifts = {};
    std::map<char, std::vector<Engine::Vector2Int>> solutions = {};  // kind -> stored solution
};

class GridLevel {
public:
    explicit GridLevel(const GridLayout& layout);

    const Data::Entities::Animal* Kind(char kind) const;
    char KindName(const Data::Entities::Animal* animal) const;
    const Data::Entities::Level& Level() const { return *_level; }
    Field::FieldState& State() { return *_state; }
    Field::LevelPaths& Paths() { return *_paths; }

    // Paths and state are rebuilt from the same level (a fresh field).
    void Rebuild();

    static std::string CellText(Engine::Vector2Int c);
    static std::string CellsText(const std::vector<Engine::Vector2Int>& cells);

private:
    std::map<char, std::unique_ptr<Data::Entities::Animal>> _kinds;
    std::unique_ptr<Data::Entities::Bridge> _horizontal;
    std::unique_ptr<Data::Entities::Bridge> _vertical;
    std::unique_ptr<Data::Entities::Obstacle> _rock;
    std::unique_ptr<Data::Entities::Portal> _portal;
    std::map<Data::Entities::FenceSide, std::unique_ptr<Data::Entities::Fence>> _fences;
    std::vector<std::unique_ptr<Data::Entities::CollectableItem>> _items;
    std::unique_ptr<Data::Entities::Level> _level;
    std::unique_ptr<Field::FieldState> _state;
    std::unique_ptr<Field::LevelPaths> _paths;
};

// Records every stream of a LevelPaths as short text:
//   "+A(1,0)"  cell added ("^" when first, "!" when the path is complete after it)
//   "A home 1/2"  animals joined to the home / animals of the kind
//   "A=(0,0)(1,0)"  path changed, with its cells
//   "A done"  path completed
class EventLog {
public:
    explicit EventLog(GridLevel& grid);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    std::vector<std::string> Take();

private:
    GridLevel& _grid;
    std::vector<std::string> _events;
    std::vector<Engine::Disposable> _subscriptions;
};

// Drives LevelPaths the way the field presenter does: a press no path takes drops
// the gesture; a release without a move first tries to clear the active path.
class Gesture {
public:
    explicit Gesture(Field::LevelPaths& paths) : _paths(paths) {}
    void Press(Engine::Vector2Int cell);
    void Move(Engine::Vector2Int cell);
    void Release();
    // Press on the first cell, a move onto each further cell, release.
    void Drag(const std::vector<Engine::Vector2Int>& cells);
    bool Dropped() const { return _dropped; }

private:
    Field::LevelPaths& _paths;
    std::optional<Engine::Vector2Int> _pressed;
    bool _moved = false;
    bool _dropped = false;
};

}  // namespace Quorvel::Testing
