/*
 * Builds levels from text for the field tests, records what their paths report and plays finger
 * gestures on them. GridLevel reads the rows into a LevelBuilder, then creates a FieldState and
 * the LevelPaths on top of it. It owns the animals, bridges, portals, fences and items that the
 * level is given as raw pointers. EventLog subscribes to those paths and writes each event as a
 * short string. Gesture calls the paths directly, without a presenter, in the order press, moves,
 * release.
 */
#include "tests/game/Field/GridLevel.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/Data/Entities/LevelBuilder.h"

namespace Quorvel::Testing {

using namespace Data::Entities;
using Engine::Vector2Int;

// Throws std::invalid_argument for rows of unequal length, an unknown character or a portal digit
// that does not appear exactly twice. An empty layout gives a grid of size 0 by 0.
GridLevel::GridLevel(const GridLayout& layout)
    : _horizontal(std::make_unique<Bridge>(false)),
      _vertical(std::make_unique<Bridge>(true)),
      _rock(std::make_unique<Obstacle>()),
      _portal(std::make_unique<Portal>()) {
    const int height = static_cast<int>(layout.rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(layout.rows.front().size());
    for (auto side : {FenceSide::Top, FenceSide::Right, FenceSide::Bottom, FenceSide::Left})
        _fences[side] = std::make_unique<Fence>(side);

    LevelBuilder builder(width, height);
    builder.Name("Grid").SceneName("Level");
    std::map<char, LevelAnimal> animals;
    std::map<char, std::vector<Vector2Int>> portals;
    // Finds or creates the entry for an upper-case letter, so a and A end up in the same
    // LevelAnimal in whichever order they are read. References into a std::map stay valid as other
    // letters are added.
    auto kind = [this, &animals](char k) -> LevelAnimal& {
        auto& entry = _kinds[k];
        if (!entry) {
            // Spreads the letters A to H evenly round the colour circle: A is 0, C is 0.25 and H
            // is 0.875, so no two share a hue.
            float hue = static_cast<float>(k - 'A') / 8.f;
            entry = std::make_unique<Animal>(Engine::Color::HsvToRgb(hue, 0.8f, 0.9f), Engine::Color::HsvToRgb(hue, 0.5f, 1.f));
        }
        auto& la = animals[k];
        la.Animal = entry.get();
        return la;
    };
    for (int row = 0; row < height; ++row) {
        if (static_cast<int>(layout.rows[row].size()) != width) throw std::invalid_argument("grid rows differ in length");
        for (int x = 0; x < width; ++x) {
            // Text runs downwards while y runs upwards: with three rows, the first has y 2 and the
            // last y 0.
            Vector2Int cell{x, height - 1 - row};
            char c = layout.rows[row][x];
            if (c == '.') continue;
            if (c == '#') builder.AddObstacle(LevelObstacle(_rock.get(), cell));
            else if (c == '=') builder.AddBridge(LevelBridge(_horizontal.get(), cell));
            else if (c == '|') builder.AddBridge(LevelBridge(_vertical.get(), cell));
            else if (c >= '0' && c <= '9') portals[c].push_back(cell);
            else if (c >= 'A' && c <= 'H') kind(c).HomePosition = cell;
            else if (c >= 'a' && c <= 'h') kind(static_cast<char>(c - 'a' + 'A')).AnimalPositions.push_back(cell);
            else throw std::invalid_argument(std::string("unknown grid character ") + c);
        }
    }
    // Animals are added only after the whole grid has been read, since their home and positions
    // may stand in different rows. A goal or solution for a letter that is not in the grid is
    // ignored.
    for (auto& [k, la] : animals) {
        if (auto g = layout.goals.find(k); g != layout.goals.end()) la.Goal = g->second;
        if (auto sol = layout.solutions.find(k); sol != layout.solutions.end()) la.Solution = sol->second;
        builder.AddAnimal(la);
    }
    for (auto& [digit, cells] : portals) {
        if (cells.size() != 2) throw std::invalid_argument("a portal digit must appear twice");
        builder.AddPortals(PortalSet(LevelPortal(_portal.get(), cells[0]), LevelPortal(_portal.get(), cells[1])));
    }
    for (const auto& item : layout.items) {
        // Kind 0 means no owner. A letter that is not in the grid makes at throw
        // std::out_of_range.
        Animal* owner = item.kind ? _kinds.at(item.kind).get() : nullptr;
        // Items are held by pointer, so the address given to the builder stays valid when the
        // vector grows.
        _items.push_back(std::make_unique<CollectableItem>(owner));
        builder.AddCollectable(LevelCollectableItem(_items.back().get(), item.cell, item.bonus));
    }
    for (const auto& fence : layout.fences) builder.AddFence(LevelFence(_fences.at(fence.side).get(), fence.cell));
    // Giving a goal for any letter turns the animals' goals on, so a layout needs the separate
    // flag only when it lists no goals.
    if (!layout.goals.empty() || layout.animalsGoals) builder.UseAnimalsGoals(true);
    builder.UseAllCellsGoal(layout.allCellsGoal);
    if (layout.stepsCountGoal > 0) builder.UseStepsCountGoal(true, layout.stepsCountGoal);
    if (layout.timer > 0) builder.UseTimer(true, layout.timer);
    for (const auto& gift : layout.gifts) builder.AddBoosterGift(gift);
    _level = builder.Build();
    Rebuild();
}

// Starts over on the same level with nothing drawn. The old paths go first because they were built
// on the state that is replaced next. An EventLog made earlier is subscribed to the old paths, so
// a new one is needed afterwards.
void GridLevel::Rebuild() {
    _paths.reset();
    _state = std::make_unique<Field::FieldState>(*_level);
    _paths = std::make_unique<Field::LevelPaths>(*_level, *_state);
}

// Takes the upper-case letter, also for an animal drawn in lower case, and throws
// std::out_of_range if the grid has no such kind.
const Animal* GridLevel::Kind(char kind) const { return _kinds.at(kind).get(); }

// Compares addresses, so an animal from another grid gives a question mark.
char GridLevel::KindName(const Animal* animal) const {
    for (const auto& [k, a] : _kinds)
        if (a.get() == animal) return k;
    return '?';
}

std::string GridLevel::CellText(Vector2Int c) { return fmt::format("({},{})", c.x, c.y); }

std::string GridLevel::CellsText(const std::vector<Vector2Int>& cells) {
    std::string out;
    for (auto c : cells) out += CellText(c);
    return out;
}

// A cell event such as +A(2,0)! names the kind and the cell. A caret marks the first cell and an
// exclamation mark a complete path. Home reports read like home 1/2.
EventLog::EventLog(GridLevel& grid) : _grid(grid) {
    auto& paths = grid.Paths();
    _subscriptions.push_back(paths.CellAddedToPath().Subscribe([this](const Field::CellAddedEventArgs& e) {
        _events.push_back(fmt::format("+{}{}{}{}", _grid.KindName(e.Animal()), GridLevel::CellText(e.CellPosition()),
                                      e.IsFirst() ? "^" : "", e.IsPathComplete() ? "!" : ""));
    }));
    _subscriptions.push_back(paths.AnimalAddedToHomePath().Subscribe([this](const Field::LevelPaths::HomeReport& r) {
        _events.push_back(fmt::format("home {}/{}", r.first, r.second));
    }));
    _subscriptions.push_back(paths.PathChanged().Subscribe([this](const Field::LevelPaths::PathEvent& e) {
        _events.push_back(fmt::format("{}={}", _grid.KindName(e.first), GridLevel::CellsText(e.second->CurrentPath())));
    }));
    _subscriptions.push_back(paths.PathCompleted().Subscribe([this](const Field::LevelPaths::PathEvent& e) {
        _events.push_back(fmt::format("{} done", _grid.KindName(e.first)));
    }));
}

// The callbacks hold this, so they must not outlive the log.
EventLog::~EventLog() {
    for (auto& s : _subscriptions) s->Dispose();
}

std::vector<std::string> EventLog::Take() { return std::exchange(_events, {}); }

void Gesture::Press(Vector2Int cell) {
    _pressed = cell;
    _moved = false;
    // Decided once per gesture: if no path can take the pressed cell, the moves and the release
    // that follow do nothing.
    _dropped = !_paths.CanProcessAnyPath(cell);
    if (!_dropped) _paths.ProcessPath(cell);
}

void Gesture::Move(Vector2Int cell) {
    if (_dropped || !_pressed) return;
    // Set even if the path refuses the cell, so a press followed by a refused move no longer
    // counts as a tap.
    _moved = true;
    _paths.TryProcessPathPosition(cell);
}

void Gesture::Release() {
    if (_dropped || !_pressed) {
        _pressed.reset();
        return;
    }
    // A press without a move is a tap, which may clear the path. This has to come before the
    // gesture is closed by the next call.
    if (!_moved) _paths.TryResetActivePath(*_pressed);
    _paths.HandlePathProcess();
    _pressed.reset();
}

// A list with a single cell is a tap, because Move is never called. An empty list does nothing.
void Gesture::Drag(const std::vector<Vector2Int>& cells) {
    if (cells.empty()) return;
    Press(cells.front());
    for (std::size_t i = 1; i < cells.size(); ++i) Move(cells[i]);
    Release();
}

}  // namespace Quorvel::Testing
