// The path set's queries and its failure modes; the event orders are in the case tables.
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/Data/Entities/LevelBuilder.h"
#include "tests/game/Field/GridLevel.h"

namespace Quorvel::Testing {
namespace {

using namespace Data::Entities;
using Engine::Vector2Int;
using Cells = std::vector<Vector2Int>;

// With no kinds there is no path to wait for, so completion holds at once, and a press on the open
// cell finds no path to take it.
TEST(LevelPaths, ALevelWithoutKindsIsComplete) {
    GridLevel grid({{"..."}});
    EXPECT_TRUE(grid.Paths().AllPathsAreCompleted());
    EXPECT_FALSE(grid.Paths().CanProcessAnyPath({1, 0}));
    EXPECT_EQ(grid.Paths().CountCellsInPaths(), 0);
}

// Both entries name the same kind at different cells. Build stays outside EXPECT_THROW, so the
// error has to come from the LevelPaths constructor.
TEST(LevelPaths, AKindListedTwiceIsAnArgumentError) {
    Animal fox;
    LevelBuilder builder(3, 1);
    builder.AddAnimal({&fox, 0, {0, 0}, {{1, 0}}, {}}).AddAnimal({&fox, 0, {2, 0}, {{1, 0}}, {}});
    auto level = builder.Build();
    Field::FieldState state(*level);
    EXPECT_THROW(Field::LevelPaths(*level, state), std::invalid_argument);
}

// The stranger is a valid object that the level doesn't hold. Comparing it with an empty list must
// throw too, not pass as an empty path.
TEST(LevelPaths, AKindNotInTheLevelIsAMissingKey) {
    GridLevel grid({{"a.A"}});
    Animal stranger;
    EXPECT_THROW(grid.Paths().ResetAnimalPath(&stranger), std::out_of_range);
    EXPECT_THROW(grid.Paths().GetAnimalPathLength(&stranger), std::out_of_range);
    EXPECT_THROW(grid.Paths().IsAnimalPathSame(&stranger, {}), std::out_of_range);
    EXPECT_THROW(grid.Paths().GetCollectablesBonus(&stranger), std::out_of_range);
}

TEST(LevelPaths, CountsAndQueriesFollowThePaths) {
    GridLayout layout{{"b..B", "a.aA"}};
    layout.items = {{{1, 0}, 0, 2}, {{1, 1}, 'A', 5}};
    GridLevel grid(layout);
    Gesture gesture(grid.Paths());
    gesture.Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    gesture.Drag({{0, 1}, {1, 1}, {2, 1}});  // auto-completes onto B's home
    auto* a = grid.Kind('A');
    auto* b = grid.Kind('B');
    EXPECT_TRUE(grid.Paths().AllPathsAreCompleted());
    // A's two animals and B's one.
    EXPECT_EQ(grid.Paths().CountAnimalsInPaths(), 3);
    // A's drag covers four cells; B's covers three, and the release adds the home (3,1).
    EXPECT_EQ(grid.Paths().CountCellsInPaths(), 8);
    EXPECT_EQ(grid.Paths().GetAnimalPathLength(a), 4);
    EXPECT_EQ(grid.Paths().GetCollectablesBonus(a), 2);
    EXPECT_EQ(grid.Paths().GetCollectablesBonus(b), 0);  // A's item on B's path adds nothing
    // A path is the same read from either end; a missing cell, or another cell at equal length,
    // makes it different.
    EXPECT_TRUE(grid.Paths().IsAnimalPathSame(a, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_FALSE(grid.Paths().IsAnimalPathSame(a, {{3, 0}, {2, 0}, {0, 0}}));
    EXPECT_FALSE(grid.Paths().IsAnimalPathSame(a, {{3, 0}, {2, 0}, {1, 1}, {0, 0}}));
    EXPECT_TRUE(grid.Paths().GetPath(a).IsConnectedPath());

    std::vector<std::pair<const Animal*, Cells>> all;
    for (auto [kind, cells] : grid.Paths().GetAllPaths()) all.emplace_back(kind, cells);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, a);
    EXPECT_EQ(all[1].first, b);
    EXPECT_EQ(all[1].second, (Cells{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));

    int changed = 0;
    // Subscribed after the drags, so the reset alone is counted. The path must already be empty
    // when the event arrives.
    auto sub = grid.Paths().PathChanged().Subscribe([&](const Field::LevelPaths::PathEvent& e) {
        ++changed;
        EXPECT_EQ(e.first, a);
        EXPECT_TRUE(e.second->CurrentPath().empty());
    });
    grid.Paths().ResetAnimalPath(a);
    sub->Dispose();
    EXPECT_EQ(changed, 1);
    // B's path survives the reset: the count falls from 3 to B's one animal, and the set is no
    // longer complete.
    EXPECT_EQ(grid.Paths().CountAnimalsInPaths(), 1);
    EXPECT_FALSE(grid.Paths().AllPathsAreCompleted());
}

TEST(LevelPaths, ResettingAKindKeepsTheGestureOnItsPath) {
    GridLevel grid({{"a...A"}});
    EventLog log(grid);
    Gesture gesture(grid.Paths());
    gesture.Press({0, 0});
    gesture.Move({1, 0});
    grid.Paths().ResetAnimalPath(grid.Kind('A'));
    EXPECT_EQ(grid.Paths().ActivePath(), &grid.Paths().GetPath(grid.Kind('A')));
    // Discards the events of the press, the move and the reset, so the next Take shows the release
    // alone.
    log.Take();
    gesture.Release();  // an empty active path: nothing to complete or drop
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(grid.Paths().ActivePath(), nullptr);
}

// The two flags differ, and so do x and y, so a swapped pair would show.
TEST(CellAddedEventArgs, CarriesItsFieldsInOrder) {
    Animal fox;
    Field::CellAddedEventArgs e(&fox, {2, 1}, true, false);
    EXPECT_EQ(e.Animal(), &fox);
    EXPECT_EQ(e.CellPosition(), (Vector2Int{2, 1}));
    EXPECT_TRUE(e.IsFirst());
    EXPECT_FALSE(e.IsPathComplete());
}

}  // namespace
}  // namespace Quorvel::Testing
