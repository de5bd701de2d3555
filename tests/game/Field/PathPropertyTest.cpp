// Random gestures on random small levels: after every press, move and release the
// path rules' invariants hold, no two paths share a cell other than a bridge, no
// gesture grows a path past its goal plus bonus, and every change was reported.
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/game/Field/GridLevel.h"

namespace Quorvel::Testing {
namespace {

using Engine::Vector2Int;
using Cells = std::vector<Vector2Int>;

// Draws random layouts from the generator that the test also uses for its gestures, so one seed
// fixes the whole run. Adding or removing a single draw changes the levels and gestures after it.
// The generator is held by reference and must outlive this object.
class RandomField {
public:
    explicit RandomField(std::mt19937& rng) : _rng(rng) {}

    GridLayout Make() {
        int width = Range(3, 6), height = Range(3, 6);
        std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
        // Row 0 is the top of the field, so y is flipped: with height 4, y = 0 is rows[3]. It
        // returns a reference so that place can write through it.
        auto free = [&](Vector2Int c) -> char& { return rows[static_cast<std::size_t>(height - 1 - c.y)][static_cast<std::size_t>(c.x)]; };
        // Gives up after 20 occupied cells, so a crowded field ends up with fewer elements than
        // were drawn instead of looping forever.
        auto place = [&](char ch) -> std::optional<Vector2Int> {
            for (int tries = 0; tries < 20; ++tries) {
                // Braces evaluate left to right, so x is drawn before y; function arguments would
                // leave that order to the compiler.
                Vector2Int c{Range(0, width - 1), Range(0, height - 1)};
                if (free(c) == '.') {
                    free(c) = ch;
                    return c;
                }
            }
            return std::nullopt;
        };
        GridLayout layout;
        int kinds = Range(1, 4);
        for (int k = 0; k < kinds; ++k) {
            char home = static_cast<char>('A' + k);
            place(home);
            int animals = Range(1, 2);
            for (int i = 0; i < animals; ++i) place(static_cast<char>('a' + k));
            // About half the kinds get a length goal; the others stay out of the map.
            if (Range(0, 1) == 0) layout.goals[home] = Range(2, 8);
        }
        for (int i = Range(0, 3); i > 0; --i) place('#');
        for (int i = Range(0, 3); i > 0; --i) place(Range(0, 1) ? '=' : '|');
        for (int i = Range(0, 2); i > 0; --i) {
            auto p = place(static_cast<char>('0' + i));
            if (!p) continue;
            // A digit needs two cells. If the second finds no room, the first is opened again, so
            // no portal is left without a partner.
            if (!place(static_cast<char>('0' + i))) free(*p) = '.';
        }
        for (int i = Range(0, 4); i > 0; --i)
            layout.fences.push_back({{Range(0, width - 1), Range(0, height - 1)}, static_cast<Data::Entities::FenceSide>(Range(0, 3))});
        // Items lie on open cells or bridges, one to a cell. An unsuitable or repeated cell is
        // skipped, not redrawn, so the drawn number is an upper bound.
        std::set<Vector2Int> itemCells;
        for (int i = Range(0, 2); i > 0; --i) {
            Vector2Int c{Range(0, width - 1), Range(0, height - 1)};
            if (free(c) != '.' && free(c) != '=' && free(c) != '|') continue;
            if (!itemCells.insert(c).second) continue;
            // The owner is picked among the drawn kinds only: with two kinds it is A or B.
            char owner = Range(0, 1) ? 0 : static_cast<char>('A' + Range(0, kinds - 1));
            layout.items.push_back({c, owner, Range(1, 3)});
        }
        // Copied last, because place and free edit the local rows up to here.
        layout.rows = rows;
        return layout;
    }

    // Both ends are included, and lo must not exceed hi, so a caller that picks an index needs a
    // non-empty list. The standard leaves the distribution's algorithm open, so the same seed can
    // give other levels with another library.
    int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }

private:
    std::mt19937& _rng;
};

// Checks the paths in two ways: the subscriptions test an event against the path at the moment it
// arrives, and Check tests the resulting paths after a step. Create it while the paths are still
// empty, since both records start out empty. The callbacks hold this, so it must be destroyed
// before the grid.
class Checker {
public:
    explicit Checker(GridLevel& grid) : _grid(grid) {
        auto& paths = grid.Paths();
        _subs.push_back(paths.PathChanged().Subscribe([this](const Field::LevelPaths::PathEvent& e) {
            // Keeps a copy, not a reference, so a later change without an event shows up in Check
            // as a difference.
            _reported[e.first] = e.second->CurrentPath();
        }));
        _subs.push_back(paths.PathCompleted().Subscribe([this](const Field::LevelPaths::PathEvent& e) {
            if (!e.second->PathIsCompleted()) Fail("PathCompleted of an incomplete path");
        }));
        // Runs inside the event, so the cell must already be the path's last. When a portal brings
        // its partner along, the first cell's event must therefore come before the partner is
        // added.
        _subs.push_back(paths.CellAddedToPath().Subscribe([this](const Field::CellAddedEventArgs& e) {
            const auto& path = _grid.Paths().GetPath(e.Animal());
            if (path.CurrentPath().empty() || path.CurrentPath().back() != e.CellPosition())
                Fail("CellAddedToPath of a cell that is not the path's last");
            if (e.IsPathComplete() != path.PathIsCompleted()) Fail("IsPathComplete disagrees with the path");
            if (e.IsFirst() != (path.CurrentPath().size() == 1)) Fail("IsFirst disagrees with the path");
        }));
        for (const auto& la : grid.Level().Animals()) _before[la.Animal] = {};
    }
    ~Checker() {
        for (auto& s : _subs) s->Dispose();
    }

    void Check(const std::string& what) {
        _what = what;
        const auto& state = _grid.State();
        const int width = _grid.Level().Width(), height = _grid.Level().Height();
        // Unique only for cells on the field: with height 3, (2,1) gives 7. The bounds test below
        // must come before any use of it.
        auto index = [height](Vector2Int c) { return static_cast<std::size_t>(c.x * height + c.y); };
        // Shared by the kinds, unlike count, which starts afresh for each path.
        std::vector<const Data::Entities::Animal*> owner(static_cast<std::size_t>(width * height), nullptr);
        for (const auto& la : _grid.Level().Animals()) {
            const auto& path = _grid.Paths().GetPath(la.Animal).CurrentPath();
            Cells roots = la.AnimalPositions;
            roots.push_back(la.HomePosition);
            auto isRoot = [&](Vector2Int c) { return std::find(roots.begin(), roots.end(), c) != roots.end(); };
            auto reported = _reported.find(la.Animal);
            // A kind with no event so far counts as reported empty, so a path that grows silently
            // fails here.
            Cells seen = reported == _reported.end() ? Cells{} : reported->second;
            if (seen != path) Fail(fmt::format("{}: path {} but last reported {}", Name(la), GridLevel::CellsText(path), GridLevel::CellsText(seen)));
            if (path.empty()) {
                // An empty path has no front to test, but its size must still be recorded: a path
                // cleared from 5 cells and regrown to 4 has to count as growth from 0.
                _before[la.Animal] = path;
                continue;
            }
            if (!isRoot(path.front())) Fail(Name(la) + ": first cell is not a root cell");
            std::vector<int> count(static_cast<std::size_t>(width * height), 0);
            for (std::size_t i = 0; i < path.size(); ++i) {
                auto c = path[i];
                if (c.x < 0 || c.y < 0 || c.x >= width || c.y >= height) {
                    Fail(Name(la) + ": cell " + GridLevel::CellText(c) + " off the field");
                    continue;
                }
                int n = ++count[index(c)];
                if (n > (state.IsBridge(c) ? 2 : 1)) Fail(Name(la) + ": cell " + GridLevel::CellText(c) + " repeated");
                // A cell the state does not offer is accepted only as the kind's own home or
                // animal.
                if (!state.HasPosition(c) && !isRoot(c)) Fail(Name(la) + ": unavailable cell " + GridLevel::CellText(c));
                if (c == la.HomePosition && i != 0 && i + 1 != path.size()) Fail(Name(la) + ": home inside the path");
                if (i > 0) {
                    auto p = path[i - 1];
                    auto d = c - p;
                    // A squared distance of 1 admits the four neighbours; a diagonal gives 2 and
                    // staying put gives 0. A jump between partner portals is accepted at any
                    // distance, without the fence test.
                    bool step = d.x * d.x + d.y * d.y == 1 && !state.AreSeparatedByFence(p, c);
                    if (!step && !state.AreConnectedPortals(p, c))
                        Fail(Name(la) + ": " + GridLevel::CellText(p) + " to " + GridLevel::CellText(c) + " is no step");
                }
                if (state.IsPortal(c)) {
                    // Only a portal walked onto, or started from, must lead to its partner. In
                    // (1,0)(3,0)(4,0) with portals at 1 and 3, (3,0) was reached by the jump, so
                    // the step to (4,0) is free. A portal at the path's end is exempt, as its
                    // partner may have been refused.
                    bool onFoot = i == 0 || !state.AreConnectedPortals(path[i - 1], c);
                    // The one exception: from a portal whose partner is not on the path,
                    // the path may cross one of its own bridges next to it a second time.
                    auto secondPass = [&] {
                        // Reads the next cell, so it may be called only after the size test in the
                        // condition below.
                        auto next = path[i + 1];
                        return state.IsBridge(next) && std::find(path.begin(), path.begin() + static_cast<long>(i), next) != path.begin() + static_cast<long>(i);
                    };
                    if (onFoot && i + 1 < path.size() && !state.AreConnectedPortals(c, path[i + 1]) && !secondPass())
                        Fail(Name(la) + ": portal " + GridLevel::CellText(c) + " not followed by its partner");
                }
                // A turn needs a cell on both sides, so a bridge at either end of the path is not
                // tested.
                if (state.IsBridge(c) && i > 0 && i + 1 < path.size() &&
                    !Field::FieldState::CanTraverseBridge(path[i - 1], path[i + 1]))
                    Fail(Name(la) + ": turns on the bridge " + GridLevel::CellText(c));
                // Bridges are left out because two kinds may cross on one; a kind's own repeats
                // are caught by count.
                if (!state.IsBridge(c)) {
                    auto& who = owner[index(c)];
                    if (who && who != la.Animal) Fail("two paths share " + GridLevel::CellText(c));
                    who = la.Animal;
                }
            }
            if (la.Goal > 0) {
                int limit = la.Goal + _grid.Paths().GetCollectablesBonus(la.Animal);
                // Only growth is held back: a press that turns a path round can drop
                // an item from its far end and so leave it above its new limit.
                if (static_cast<int>(path.size()) > limit && path.size() > _before[la.Animal].size())
                    Fail(fmt::format("{}: grew to {} cells past its limit {}", Name(la), path.size(), limit));
            }
            // Must follow the limit test, which would otherwise compare the path with itself and
            // never see growth.
            _before[la.Animal] = path;
        }
    }

    int Failures() const { return _failures; }

private:
    std::string Name(const Data::Entities::LevelAnimal& la) const { return std::string(1, _grid.KindName(la.Animal)); }
    void Fail(const std::string& message) {
        // Only the first failure is printed, as the later ones often follow from it; the count
        // still tells the test to stop. The failure is not fatal, so Check carries on after it.
        if (++_failures <= 1) {
            std::string paths;
            for (auto [kind, cells] : _grid.Paths().GetAllPaths()) paths += fmt::format("{}={} ", _grid.KindName(kind), GridLevel::CellsText(cells));
            ADD_FAILURE() << _what << ": " << message << "\n" << paths;
        }
    }

    GridLevel& _grid;
    std::vector<Engine::Disposable> _subs;
    std::map<const Data::Entities::Animal*, Cells> _reported;
    // Path sizes are compared with these, the paths as they stood at the previous Check.
    std::map<const Data::Entities::Animal*, Cells> _before;
    std::string _what;
    int _failures = 0;
};

TEST(PathProperty, RandomGesturesKeepEveryInvariant) {
    std::mt19937 rng(20261226);
    RandomField maker(rng);
    int gestures = 0;
    for (int levelIndex = 0; levelIndex < 300; ++levelIndex) {
        auto layout = maker.Make();
        GridLevel grid(layout);
        // Holds the level as text, so a failure message is enough to rebuild the case by hand.
        std::string picture;
        for (const auto& row : layout.rows) picture += row + "\n";
        for (const auto& [kind, goal] : layout.goals) picture += fmt::format("goal {} {}\n", kind, goal);
        for (const auto& f : layout.fences) picture += fmt::format("fence {} {}\n", GridLevel::CellText(f.cell), static_cast<int>(f.side));
        for (const auto& i : layout.items) picture += fmt::format("item {} {} +{}\n", GridLevel::CellText(i.cell), i.kind ? i.kind : '*', i.bonus);
        Checker checker(grid);
        Gesture gesture(grid.Paths());
        const int width = grid.Level().Width(), height = grid.Level().Height();
        std::vector<Vector2Int> roots;
        for (const auto& la : grid.Level().Animals()) {
            roots.push_back(la.HomePosition);
            roots.insert(roots.end(), la.AnimalPositions.begin(), la.AnimalPositions.end());
        }
        // Paths stay on the field between gestures, so later gestures meet, cut and erase earlier
        // ones.
        for (int g = 0; g < 30; ++g, ++gestures) {
            Vector2Int finger;
            int pick = maker.Range(0, 9);
            // A copy taken before the press. The moves below pick from it even after the paths
            // have changed, so they also aim at cells that have since been cut off.
            std::vector<Cells> nonEmpty;
            for (auto [kind, cells] : grid.Paths().GetAllPaths())
                if (!cells.empty()) nonEmpty.push_back(cells);
            // Needs a non-empty list; both branches that lead here test for that first.
            auto anyPath = [&]() -> const Cells& {
                return nonEmpty[static_cast<std::size_t>(maker.Range(0, static_cast<int>(nonEmpty.size()) - 1))];
            };
            // Of ten draws, three press a home or animal, two a path's end, two a portal partner,
            // two any path cell and one any field cell. On a field without paths the press goes to
            // a home or animal.
            if (pick < 3 || nonEmpty.empty()) {
                finger = roots[static_cast<std::size_t>(maker.Range(0, static_cast<int>(roots.size()) - 1))];
            } else if (pick < 5) {
                finger = anyPath().back();
            } else if (pick < 7) {
                // The partner of a path's last portal (a press that continues through it).
                finger = anyPath().back();
                if (grid.State().IsPortal(finger)) finger = grid.State().GetConnectedPortal(finger);
            } else if (pick < 9) {
                const auto& cells = anyPath();
                finger = cells[static_cast<std::size_t>(maker.Range(0, static_cast<int>(cells.size()) - 1))];
            } else {
                finger = {maker.Range(0, width - 1), maker.Range(0, height - 1)};
            }
            std::string trail = fmt::format("{}level {} gesture {}: P{}", picture, levelIndex, g, GridLevel::CellText(finger));
            gesture.Press(finger);
            checker.Check(trail);
            // Zero moves makes a tap, which takes the release's clearing branch.
            int moves = maker.Range(0, 20);
            for (int m = 0; m < moves; ++m) {
                static const Vector2Int steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                int kind = maker.Range(0, 9);
                // Read again for each move, since a move changes the path, and null when no path
                // took the press.
                const auto* active = grid.Paths().ActivePath();
                bool onPortal = active && !active->CurrentPath().empty() && grid.State().IsPortal(active->CurrentPath().back());
                if (kind < 2 && onPortal) {
                    // Back through the portal the path came out of (which cuts back to it).
                    finger = grid.State().GetConnectedPortal(active->CurrentPath().back());
                } else if (kind < 6 && active && !active->CurrentPath().empty()) {
                    // Mostly the player follows the path's end (across a portal as well).
                    finger = active->CurrentPath().back() + steps[maker.Range(0, 3)];
                } else if (kind < 8) {
                    // Also taken by the lower draws when no path is active. It steps from the
                    // finger, not the path's end, so the finger can wander away from the path or
                    // off the field.
                    finger = finger + steps[maker.Range(0, 3)];
                } else if (kind < 9 && !nonEmpty.empty()) {
                    const auto& cells = anyPath();
                    finger = cells[static_cast<std::size_t>(maker.Range(0, static_cast<int>(cells.size()) - 1))];
                } else {
                    // Reaches one cell beyond the field on each side, so moves outside it are
                    // tried too.
                    finger = {maker.Range(-1, width), maker.Range(-1, height)};
                }
                trail += " M" + GridLevel::CellText(finger);
                gesture.Move(finger);
                checker.Check(trail);
            }
            trail += " R";
            gesture.Release();
            checker.Check(trail);
            // Stops after the gesture that failed, since its trail already describes the case.
            if (checker.Failures() > 0) return;
        }
    }
    // A full run makes 300 x 30 = 9000 gestures; the lower bound catches loops that were cut short
    // by mistake.
    EXPECT_GE(gestures, 8000);
}

}  // namespace
}  // namespace Quorvel::Testing
