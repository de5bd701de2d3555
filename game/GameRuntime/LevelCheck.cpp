/*
 * Checks the data of one level in stages and collects a line of text for each broken rule it
 * finds. The stages share state: the basic check gathers the obstacle cells, the kind check
 * gathers the animal and home cells, and the object check reads both, so their order matters. The
 * first stages carry on after a problem, so one run can report many. The solution check works only
 * on data without problems so far and builds the field model; the replay then draws the solutions
 * on that model and tests the goals.
 */
#include "game/GameRuntime/LevelCheck.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "engine/Core/Template.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldState.h"
#include "game/Field/LevelGoals.h"
#include "game/Field/LevelPaths.h"

namespace Quorvel::GameRuntime {

using namespace Data::Entities;
using Engine::Vector2Int;

namespace {

std::string Cell(Vector2Int c) { return fmt::format("({}, {})", c.x, c.y); }

// Falls back to the 1-based place in the list when the record has no Animal or its Id is empty, so
// the entry at index 0 reads as "kind #1".
std::string KindName(const LevelAnimal& la, std::size_t index) {
    if (la.Animal && !la.Animal->Id().empty()) return la.Animal->Id();
    return fmt::format("kind #{}", index + 1);
}

// Whether the template's root carries a component of the type (and, when asked,
// one of whose fields names the asset).
bool RootHasComponent(const Engine::Template& t, std::string_view type, const std::string& naming = {}) {
    const auto& root = t.Root();
    // A root that is no object, or has no components, counts as carrying nothing, so the caller
    // reports a missing component instead of failing on the JSON access.
    if (!root.is_object() || !root.contains("components")) return false;
    for (const auto& c : root["components"]) {
        if (!c.is_object() || c.value("type", "") != type) continue;
        // Without an asset to name, the type alone is enough. With one, only the component's own
        // string fields are compared, not nested ones; a second component of the type still gets
        // its turn when the first names another asset.
        if (naming.empty()) return true;
        for (const auto& [key, value] : c.items())
            if (value.is_string() && value.get<std::string>() == naming) return true;
    }
    return false;
}

// Keeps a reference to the level, so the level must outlive it. The problem list doubles as the
// gate between stages: CheckSolutions and Replay act only while it is empty, so a new check that
// calls Problem before them also stops the replay.
class Checker {
public:
    explicit Checker(const Level& level) : _level(level) {}

    std::vector<std::string> Run() {
        for (const auto& error : _level.LoadErrors()) Problem("its file has a load error: {}", error);
        CheckBasics();
        CheckKinds();
        CheckObjects();
        CheckGifts();
        CheckTutorial();
        CheckSolutions();
        // An empty list here means CheckSolutions ran to its end: _state is built and every
        // Solution has at least one cell. Replay relies on both when it dereferences _state and
        // calls front().
        if (_problems.empty()) Replay();
        // The move is explicit because a plain return would copy a member. It gives the list away,
        // so a Checker serves one Run.
        return std::move(_problems);
    }

private:
    template <class... A>
    void Problem(fmt::format_string<A...> f, A&&... args) {
        // The Id stands in for an empty Name, so the "no Name" problem can still be traced to its
        // level. The finished message goes into the outer format as an argument, so braces in it
        // are not parsed again.
        _problems.push_back(fmt::format("{}: {}", _level.Name().empty() ? _level.Id() : _level.Name(),
                                        fmt::format(f, std::forward<A>(args)...)));
    }

    // Cells run from 0 to size - 1: in a 5x4 field (4, 3) is inside, while (5, 3) and (4, 4) are
    // not. With a width or height of 0 or less no cell is inside.
    bool Inside(Vector2Int c) const { return c.x >= 0 && c.y >= 0 && c.x < _level.Width() && c.y < _level.Height(); }

    // The overload with two arguments records a problem; the one with a single argument only
    // answers.
    void Inside(Vector2Int c, const std::string& what) {
        if (!Inside(c)) Problem("cell {} of {} lies outside the {}x{} field", Cell(c), what, _level.Width(), _level.Height());
    }

    void CheckBasics() {
        if (_level.Name().empty()) Problem("no Name");
        if (_level.SceneName().empty()) Problem("no SceneName");
        if (_level.Width() <= 0 || _level.Height() <= 0) Problem("field size {}x{}", _level.Width(), _level.Height());
        if (_level.Width() > Level::MaxFieldSize || _level.Height() > Level::MaxFieldSize)
            Problem("field size {}x{} is larger than {}x{}", _level.Width(), _level.Height(), Level::MaxFieldSize,
                    Level::MaxFieldSize);
        if (_level.Timer() < 0) Problem("a negative Timer {}", _level.Timer());
        if (_level.StepsCountGoal() < 0) Problem("a negative StepsCountGoal {}", _level.StepsCountGoal());
        for (const auto& la : _level.Animals())
            if (la.Goal < 0) Problem("a negative Goal {}", la.Goal);
        for (const auto& item : _level.CollectableItems())
            if (item.StepsLimitIncrease() < 0)
                Problem("the collectable at {} has a negative StepsLimitIncrease {}", Cell(item.Position()),
                        item.StepsLimitIncrease());
        // The checks above reject negative values only. A timer or step goal that is switched on
        // must also be above zero, so Timer 0 is a problem only together with UseTimer.
        if (_level.UseTimer() && _level.Timer() <= 0) Problem("UseTimer with Timer {}", _level.Timer());
        if (_level.UseStepsCountGoal() && _level.StepsCountGoal() <= 0)
            Problem("UseStepsCountGoal with StepsCountGoal {}", _level.StepsCountGoal());
        if (_level.Animals().empty()) Problem("no animal kinds");
        for (const auto& o : _level.Obstacles()) {
            if (!o.FieldObj()) Problem("invariant 8: an obstacle without its asset at {}", Cell(o.Position()));
            Inside(o.Position(), "an obstacle");
            // CheckKinds and Placed look cells up in this set, so CheckBasics has to run before
            // them.
            _obstacles.insert(o.Position());
        }
    }

    // Walks the kinds once and compares each with those before it. emplace leaves the first entry
    // in place when the key is taken, so a clash can name the earlier kind as well as the present
    // one.
    void CheckKinds() {
        std::map<const Animal*, std::size_t> seen;
        std::map<Vector2Int, std::string> homes;
        std::map<Vector2Int, std::string> roots;
        const auto& animals = _level.Animals();
        for (std::size_t i = 0; i < animals.size(); ++i) {
            const auto& la = animals[i];
            auto name = KindName(la, i);
            if (!la.Animal) {
                Problem("invariant 8: {} names no Animal", name);
                // The rest of the loop reads the Animal, so a record without one is dropped here
                // and its cells do not reach _roots.
                continue;
            }
            if (auto [it, fresh] = seen.emplace(la.Animal, i); !fresh) Problem("invariant 1: {} is listed twice", name);
            if (auto [it, fresh] = homes.emplace(la.HomePosition, name); !fresh)
                Problem("invariant 2: {} and {} share the home {}", it->second, name, Cell(la.HomePosition));
            if (la.AnimalPositions.empty()) Problem("{} has no animal", name);
            // The home joins the animal cells so that one pass covers bounds, obstacles and
            // overlaps for both. With animals on (0, 0) and (2, 0) and the home also on (2, 0),
            // the third emplace fails and finds the kind's own name.
            std::vector<Vector2Int> kindRoots = la.AnimalPositions;
            kindRoots.push_back(la.HomePosition);
            for (auto c : kindRoots) {
                Inside(c, name);
                if (_obstacles.contains(c)) Problem("{}: an obstacle on its animal or home cell {}", name, Cell(c));
                if (auto [it, fresh] = roots.emplace(c, name); !fresh) {
                    if (it->second == name) Problem("{}: two of its animals, or an animal and its home, on {}", name, Cell(c));
                    else Problem("{} and {} both stand on {}", it->second, name, Cell(c));
                }
            }
            // Only a template that exists is looked into; a null one raises no problem here. The
            // AnimalView must have a field equal to this kind's Id, while the HomeView below only
            // has to be present.
            if (auto* t = la.Animal->AnimalTemplate(); t && !RootHasComponent(*t, "AnimalView", la.Animal->Id()))
                Problem("invariant 6: the AnimalTemplate of {} carries no AnimalView naming that kind", name);
            if (auto* t = la.Animal->HomeTemplate(); t && !RootHasComponent(*t, "HomeView"))
                Problem("the HomeTemplate of {} carries no HomeView", name);
        }
        for (const auto& [cell, name] : roots) _roots.insert(cell);
    }

    // Bridges, collectables and portals each have their own set, so doubles are looked for within
    // one type: a bridge and a collectable may share a cell.
    void CheckObjects() {
        std::set<Vector2Int> bridgeCells, itemCells, portalCells;
        for (const auto& b : _level.Bridges()) {
            if (!b.FieldObj()) Problem("invariant 8: a bridge without its asset at {}", Cell(b.Position()));
            else if (auto* t = b.FieldObj()->Template(); t && !RootHasComponent(*t, "BridgeView"))
                Problem("invariant 7: the template of {} carries no BridgeView", b.FieldObj()->Id());
            if (!bridgeCells.insert(b.Position()).second) Problem("invariant 3: two bridges on {}", Cell(b.Position()));
            Placed(b.Position(), "a bridge");
        }
        for (const auto& item : _level.CollectableItems()) {
            if (!item.FieldObj()) Problem("invariant 8: a collectable without its asset at {}", Cell(item.Position()));
            else if (auto* t = item.FieldObj()->Template(); t && !RootHasComponent(*t, "CollectableItemView"))
                Problem("invariant 7: the template of {} carries no CollectableItemView", item.FieldObj()->Id());
            if (!itemCells.insert(item.Position()).second) Problem("invariant 3: two collectables on {}", Cell(item.Position()));
            Placed(item.Position(), "a collectable");
        }
        for (const auto& set : _level.Portals()) {
            auto a = set.Portal().Position(), b = set.Portal2().Position();
            if (!set.Portal().FieldObj() || !set.Portal2().FieldObj())
                Problem("invariant 8: a portal pair {} {} without its assets", Cell(a), Cell(b));
            if (a == b) Problem("invariant 4: both ends of a portal pair on {}", Cell(a));
            for (auto c : {a, b}) {
                // The a != b test keeps a pair with both ends on one cell from being reported
                // again as two pairs, since its own second insert fails.
                if (!portalCells.insert(c).second && a != b) Problem("invariant 4: {} belongs to two portal pairs", Cell(c));
                Placed(c, "a portal");
            }
        }
        for (const auto& f : _level.Fences()) {
            if (!f.FieldObj()) Problem("invariant 8: a fence without its asset at {}", Cell(f.Position()));
            // Fences get the bounds check but not Placed, so a fence on an obstacle cell raises no
            // problem.
            Inside(f.Position(), "a fence");
        }
        // Needs the cells CheckKinds put in _roots and the sets completed above. itemCells is not
        // consulted, so a collectable may share a cell with an animal or home.
        for (auto c : _roots) {
            if (bridgeCells.contains(c)) Problem("an animal or home on the bridge {}", Cell(c));
            if (portalCells.contains(c)) Problem("an animal or home on the portal {}", Cell(c));
        }
    }

    void Placed(Vector2Int c, const char* what) {
        if (!Inside(c)) Problem("invariant 5: {} at {} lies outside the field", what, Cell(c));
        if (_obstacles.contains(c)) Problem("invariant 5: {} at {} stands on an obstacle", what, Cell(c));
    }

    void CheckGifts() {
        for (const auto& g : _level.BoosterGifts()) {
            // Hint is the one type let through; another booster type has to be admitted here
            // before a level can give it.
            if (g.Type() != Boosters::BoosterType::Hint)
                Problem("invariant 9: a gift of booster type {}, which has no booster", static_cast<int>(g.Type()));
            if (g.Amount() <= 0) Problem("a booster gift of {}", g.Amount());
        }
    }

    // The path tutorial's expected paths: one per kind of the level, each with cells
    // inside the field; the template's root carries a tutorial. Its all-cells notice
    // would send the player the wrong way on a level that leaves cells empty.
    void CheckTutorial() {
        const auto* t = _level.Tutorial();
        if (!t) return;
        const auto& root = t->Root();
        // Points into the JSON that root refers to. The first matching component wins, and a later
        // one on the same root is not looked at.
        const nlohmann::json* tutorial = nullptr;
        if (root.is_object() && root.contains("components"))
            for (const auto& c : root["components"])
                if (c.is_object() && (c.value("type", "") == "GenericTutorial" || c.value("type", "") == "UITutorial")) {
                    tutorial = &c;
                    break;
                }
        if (!tutorial) {
            Problem("tutorial: the root of {} carries no GenericTutorial or UITutorial", t->Id());
            return;
        }
        // For a UITutorial its presence is all that is checked; the fields below are read from a
        // GenericTutorial only.
        if (tutorial->value("type", "") != "GenericTutorial") return;
        if (!_level.UseAllCellsGoal() && tutorial->value("_notifyAllCells", false))
            Problem("tutorial: it asks for every cell (_notifyAllCells) but the all-cells goal is off");
        if (!tutorial->contains("_paths")) return;
        std::set<std::string> listed;
        for (const auto& entry : (*tutorial)["_paths"]) {
            // An entry that is not an object gets an empty kind and an empty path, so it runs
            // through the same tests and ends up as problems rather than as a JSON exception.
            std::string kind = entry.is_object() ? entry.value("Animal", "") : "";
            if (!listed.insert(kind).second) Problem("tutorial: {} is listed twice", kind);
            bool inLevel = std::any_of(_level.Animals().begin(), _level.Animals().end(),
                                       [&](const LevelAnimal& la) { return la.Animal && la.Animal->Id() == kind; });
            if (!inLevel) Problem("tutorial: {} is not a kind of the level", kind.empty() ? "an entry" : kind);
            const auto path = entry.is_object() ? entry.value("Path", nlohmann::json::array()) : nlohmann::json::array();
            if (path.empty()) Problem("tutorial: the expected path of {} is empty", kind);
            for (const auto& c : path) {
                // The shape is tested before get<int>, which throws on an element that is not a
                // number. [3, 4] passes, while [3], [3, 4, 5] and [3, 4.5] are reported and
                // skipped.
                if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_number_integer()) {
                    Problem("tutorial: a cell of {} is not [x, y]", kind);
                    continue;
                }
                Vector2Int cell{c[0].get<int>(), c[1].get<int>()};
                if (!Inside(cell)) Problem("tutorial: cell {} of the expected path of {} lies outside the field", Cell(cell), kind);
            }
        }
    }

    void CheckSolutions() {
        if (!_problems.empty()) return;  // the field model below needs sound data
        try {
            // Kept as a member because Replay draws on the same model. Turning an exception into a
            // problem keeps the run from reaching Replay with a null _state.
            _state = std::make_unique<Field::FieldState>(_level);
        } catch (const std::exception& e) {
            Problem("the field cannot be built: {}", e.what());
            return;
        }
        const auto& animals = _level.Animals();
        for (std::size_t i = 0; i < animals.size(); ++i) {
            const auto& la = animals[i];
            auto name = KindName(la, i);
            const auto& s = la.Solution;
            if (s.empty()) {
                Problem("{} has no Solution", name);
                continue;
            }
            // A Solution may be listed from an animal or from the home. Only its first cell is
            // tested here; whether the path completes is left to Replay.
            bool rootStart = s.front() == la.HomePosition ||
                             std::find(la.AnimalPositions.begin(), la.AnimalPositions.end(), s.front()) != la.AnimalPositions.end();
            if (!rootStart) Problem("the Solution of {} starts on {}, which is neither one of its animals nor its home", name, Cell(s.front()));
            for (std::size_t k = 0; k < s.size(); ++k) {
                Inside(s[k], "the Solution of " + name);
                // Only cells inside the field are compared: a step between far-off
                // cells would overflow.
                if (k == 0 || !Inside(s[k]) || !Inside(s[k - 1])) continue;
                // The squared distance is 1 only for a side neighbour: (2, 3) to (2, 4) gives 0 +
                // 1 = 1, a diagonal gives 2 and a repeated cell 0. Any other step has to join
                // connected portals, and a fence does not matter then.
                auto d = s[k] - s[k - 1];
                bool step = d.x * d.x + d.y * d.y == 1 && !_state->AreSeparatedByFence(s[k - 1], s[k]);
                if (!step && !_state->AreConnectedPortals(s[k - 1], s[k]))
                    Problem("the Solution of {} jumps from {} to {}", name, Cell(s[k - 1]), Cell(s[k]));
            }
        }
    }

    // The level state's win check, on every path completion.
    bool WinCheck(const Field::LevelPaths& paths) const { return Field::LevelGoals(_level, *_state, paths).AreMet(); }

    std::vector<Vector2Int> UnusedCells(const Field::LevelPaths& paths) const {
        return Field::LevelGoals(_level, *_state, paths).UnusedCells();
    }

    void Replay() {
        Field::LevelPaths paths(_level, *_state);
        // Set by the listener and never cleared, so it says that the win check held at some
        // completion, not necessarily at the last one.
        bool passed = false;
        auto sub = paths.PathCompleted().Subscribe([&](const Field::LevelPaths::PathEvent&) {
            if (WinCheck(paths)) passed = true;
        });
        const auto& animals = _level.Animals();
        for (std::size_t i = 0; i < animals.size(); ++i) {
            const auto& la = animals[i];
            const auto& s = la.Solution;
            if (!paths.CanProcessAnyPath(s.front())) {
                Problem("replay: the press on {} is taken by no path", Cell(s.front()));
                continue;
            }
            paths.ProcessPath(s.front());
            for (std::size_t k = 1; k < s.size(); ++k) paths.TryProcessPathPosition(s[k]);
            // A one-cell Solution has no moves, so the loop above does nothing for it and its
            // start cell is handed to TryResetActivePath before the release.
            if (s.size() == 1) paths.TryResetActivePath(s.front());
            paths.HandlePathProcess();
            const auto& drawn = paths.GetPath(la.Animal).CurrentPath();
            // Compared right after its own drawing, so a mismatch comes from this kind's moves.
            // What later kinds do to the path is left to the second loop.
            if (drawn != s)
                Problem("replay: the Solution of {} draws {} cells, not the {} it lists", KindName(la, i), drawn.size(), s.size());
        }
        sub->Dispose();
        for (std::size_t i = 0; i < animals.size(); ++i) {
            const auto& la = animals[i];
            if (!paths.GetPath(la.Animal).PathIsCompleted()) Problem("replay: the path of {} is not complete", KindName(la, i));
            else if (paths.GetPath(la.Animal).CurrentPath() != la.Solution)
                Problem("replay: the path of {} was changed by a later kind's solution", KindName(la, i));
        }
        // The goal messages below measure the drawn paths, so they make sense only when every path
        // stands as listed.
        if (!_problems.empty()) return;
        if (_level.UseAllCellsGoal()) {
            auto left = UnusedCells(paths);
            if (!left.empty()) Problem("all-cells goal: {} cells left empty, the first {}", left.size(), Cell(left.front()));
        }
        if (_level.UseAnimalsGoals() && !Field::LevelGoals(_level, *_state, paths).AnimalGoalsReached()) {
            for (std::size_t i = 0; i < animals.size(); ++i) {
                const auto& la = animals[i];
                int length = paths.GetAnimalPathLength(la.Animal), bonus = paths.GetCollectablesBonus(la.Animal);
                // The bonus raises the required length: with Goal 5 and a bonus of 2 the path must
                // hold exactly 7 cells, so both 6 and 8 are reported. A Goal of 0 is skipped.
                if (la.Goal > 0 && length != la.Goal + bonus)
                    Problem("length goal: {} draws {} cells, not {} + {}", KindName(la, i), length, la.Goal, bonus);
            }
        }
        if (_level.UseStepsCountGoal() && !Field::LevelGoals(_level, *_state, paths).PathsGoalsReached(_level.StepsCountGoal()))
            Problem("step limit: the paths hold {} cells, more than {}", paths.CountCellsInPaths(), _level.StepsCountGoal());
        // The goal checks above give more exact reasons, so this one speaks only when they found
        // nothing and WinCheck still held at no completion.
        if (_problems.empty() && !passed) Problem("replay: no path completion passes the win check");
    }

    const Level& _level;
    std::vector<std::string> _problems;
    std::set<Vector2Int> _obstacles;
    std::set<Vector2Int> _roots;
    std::unique_ptr<Field::FieldState> _state;
};

}  // namespace

std::vector<std::string> LevelCheck::Run(const Level& level) { return Checker(level).Run(); }

}  // namespace Quorvel::GameRuntime
