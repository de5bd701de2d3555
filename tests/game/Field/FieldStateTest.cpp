/*
 * Checks the grid facts that FieldState answers about a built level: which cells are open or
 * interactive, what fences, portals and bridges do between cells, and where collectables lie.
 * Larger cases are drawn as text rows in a GridLayout, which GridLevel turns into a level, its
 * state and its paths. Cases that text cannot express, such as two objects on one cell, go through
 * LevelBuilder and construct FieldState directly. The first text row is the top of the grid, so
 * its y is the highest.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/Data/Entities/LevelBuilder.h"
#include "game/Field/FieldPosition.h"
#include "tests/game/Field/GridLevel.h"

namespace Quorvel::Testing {
namespace {

using namespace Data::Entities;
using Engine::Vector2Int;
using Field::FieldState;
using Cells = std::vector<Vector2Int>;

// The obstacle at (2,1) is in neither set. The animal at (0,0) and its home at (1,0) are
// interactive but not open, so two open lists differ by exactly those two cells.
TEST(FieldState, GridPositionsRunColumnByColumnAndOpenCellsSkipObjects) {
    // y=1: ".#"   y=0 row: "aA."  (3 wide, 2 high)
    GridLevel grid({{"..#", "aA."}});
    Cells all(grid.State().GetPositions().begin(), grid.State().GetPositions().end());
    EXPECT_EQ(all, (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    // A second enumeration starts afresh.
    auto positions = grid.State().GetPositions();
    EXPECT_EQ(Cells(positions.begin(), positions.end()), all);
    EXPECT_EQ(grid.State().OpenPositions(), (Cells{{0, 1}, {1, 1}, {2, 0}}));
    EXPECT_EQ(grid.State().InteractivePositions(), (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}));
}

// With (1,1) a rock and the bottom row an animal and its home, (0,1) is the one open cell. The
// last three cells tried lie just past the left, right and top edges and must give false, not
// throw.
TEST(FieldState, HasPositionIsTrueForOpenCellsOnly) {
    GridLevel grid({{".#", "aA"}});
    EXPECT_TRUE(grid.State().HasPosition({0, 1}));
    for (Vector2Int cell : {Vector2Int{1, 1}, {0, 0}, {1, 0}, {-1, 0}, {2, 0}, {0, 2}})
        EXPECT_FALSE(grid.State().HasPosition(cell)) << cell;
}

// GridLevel cannot build this case, because one character stands for one cell. The rock shares
// (0,0) with the animal and wins, so the cell leaves the interactive set. The home at (1,0) stays
// interactive but was not open to begin with, which leaves the open list empty.
TEST(FieldState, ObstacleOnAnAnimalRemovesItsCellFromBothSets) {
    Animal fox;
    Obstacle rock;
    LevelBuilder builder(2, 1);
    builder.AddAnimal({&fox, 0, {1, 0}, {{0, 0}}, {}}).AddObstacle(LevelObstacle(&rock, {0, 0}));
    auto level = builder.Build();
    FieldState state(*level);
    EXPECT_EQ(state.InteractivePositions(), (Cells{{1, 0}}));
    EXPECT_TRUE(state.OpenPositions().empty());
}

// One fence and the expected answer for the edge between (4,4) and (5,4), whichever of the two
// cells is asked first.
struct FenceCase {
    Vector2Int cell;
    FenceSide side;
    bool separatesFourFourFromFiveFour;
};

// The right side of (4,4) and the left side of (5,4) are the same edge, so either spelling must
// separate the pair. The other two fences touch one of the cells but lie on different edges.
TEST(FieldState, FencesSeparateSideBySideCellsBothWays) {
    const FenceCase cases[] = {
        {{4, 4}, FenceSide::Right, true},
        {{5, 4}, FenceSide::Left, true},
        {{4, 4}, FenceSide::Top, false},
        {{5, 4}, FenceSide::Right, false},
    };
    for (const auto& c : cases) {
        GridLayout layout{std::vector<std::string>(6, "......")};
        layout.fences = {{c.cell, c.side}};
        GridLevel grid(layout);
        SCOPED_TRACE(::testing::Message() << "fence " << static_cast<int>(c.side) << " on " << c.cell);
        EXPECT_EQ(grid.State().AreSeparatedByFence({4, 4}, {5, 4}), c.separatesFourFourFromFiveFour);
        EXPECT_EQ(grid.State().AreSeparatedByFence({5, 4}, {4, 4}), c.separatesFourFourFromFiveFour);
    }
}

// The y axis points up, so the top edge of (2,3) faces (2,4). Two fences on one cell add up
// instead of the second replacing the first, and the right and bottom edges remain open.
TEST(FieldState, FenceTopSeparatesFromTheCellAboveAndTwoFencesOnOneCellCloseBothSides) {
    GridLayout layout{std::vector<std::string>(6, "......")};
    layout.fences = {{{2, 3}, FenceSide::Top}, {{2, 3}, FenceSide::Left}};
    GridLevel grid(layout);
    EXPECT_TRUE(grid.State().AreSeparatedByFence({2, 3}, {2, 4}));
    EXPECT_TRUE(grid.State().AreSeparatedByFence({2, 4}, {2, 3}));
    EXPECT_TRUE(grid.State().AreSeparatedByFence({2, 3}, {1, 3}));
    EXPECT_FALSE(grid.State().AreSeparatedByFence({2, 3}, {3, 3}));
    EXPECT_FALSE(grid.State().AreSeparatedByFence({2, 3}, {2, 2}));
}

// Both cells are fenced on all four sides, so a false here comes from the cells not being
// neighbours, not from a missing fence.
TEST(FieldState, CellsNotSideBySideAreNeverSeparated) {
    GridLayout layout{std::vector<std::string>(6, "......")};
    for (auto side : {FenceSide::Top, FenceSide::Right, FenceSide::Bottom, FenceSide::Left}) {
        layout.fences.push_back({{2, 2}, side});
        layout.fences.push_back({{3, 3}, side});
    }
    GridLevel grid(layout);
    EXPECT_FALSE(grid.State().AreSeparatedByFence({2, 2}, {3, 3}));  // diagonal
    EXPECT_FALSE(grid.State().AreSeparatedByFence({2, 2}, {2, 2}));  // same cell
    EXPECT_FALSE(grid.State().AreSeparatedByFence({2, 2}, {4, 2}));  // two apart
    // Shows that the fences are in place, so the three refusals above mean something.
    EXPECT_TRUE(grid.State().AreSeparatedByFence({2, 2}, {2, 3}));
}

TEST(FieldState, PortalPairsAreConnectedBothWays) {
    Portal portal;
    LevelBuilder builder(6, 6);
    builder.AddPortals(PortalSet(LevelPortal(&portal, {1, 1}), LevelPortal(&portal, {3, 5})));
    auto level = builder.Build();
    FieldState state(*level);
    EXPECT_TRUE(state.AreConnectedPortals({1, 1}, {3, 5}));
    EXPECT_TRUE(state.AreConnectedPortals({3, 5}, {1, 1}));
    // A portal is not its own partner, and a cell without a portal answers false here, while
    // GetConnectedPortal throws for it.
    EXPECT_FALSE(state.AreConnectedPortals({1, 1}, {1, 1}));
    EXPECT_FALSE(state.AreConnectedPortals({2, 2}, {3, 5}));
    EXPECT_TRUE(state.IsPortal({3, 5}));
    EXPECT_EQ(state.GetConnectedPortal({3, 5}), (Vector2Int{1, 1}));
    EXPECT_THROW(state.GetConnectedPortal({2, 2}), std::out_of_range);
}

TEST(FieldState, CollectablesCountForTheirKindOrForEveryKind) {
    GridLayout layout{{"aA.", "bB.", "..."}};
    // An item is its cell, its kind letter and its step bonus. Kind 0 makes GridLevel give the
    // item no owner, and such an item counts for both A and B below.
    layout.items = {{{2, 2}, 'A', 2}, {{1, 0}, 0, 3}};
    GridLevel grid(layout);
    const LevelCollectableItem* item = nullptr;
    EXPECT_TRUE(grid.State().TryGetCollectable({2, 2}, grid.Kind('A'), item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->StepsLimitIncrease(), 2);
    EXPECT_FALSE(grid.State().TryGetCollectable({2, 2}, grid.Kind('B'), item));
    // A failed lookup sets the out pointer to null, so the item found two calls earlier does not
    // linger in it.
    EXPECT_EQ(item, nullptr);
    EXPECT_TRUE(grid.State().TryGetCollectable({1, 0}, grid.Kind('A'), item));
    EXPECT_TRUE(grid.State().TryGetCollectable({1, 0}, grid.Kind('B'), item));
    EXPECT_FALSE(grid.State().TryGetCollectable({0, 0}, grid.Kind('A'), item));
}

TEST(FieldState, BridgesAndTheAllCellsTotal) {
    GridLevel grid({{"....", ".=|.", "..#.", "...."}});
    // The 4 by 4 grid has 16 cells and one rock, which leaves 15. Each of the two bridges counts
    // once more because it can be passed twice, giving 17.
    EXPECT_EQ(grid.State().CountInteractivePositions(), 15 + 2);
    EXPECT_EQ(grid.State().Bridges(), (Cells{{1, 2}, {2, 2}}));
    EXPECT_TRUE(grid.State().IsBridge({1, 2}));
    EXPECT_FALSE(grid.State().IsBridgeVertical({1, 2}));
    EXPECT_TRUE(grid.State().IsBridgeVertical({2, 2}));
    EXPECT_FALSE(grid.State().IsBridge({0, 0}));
    EXPECT_THROW(grid.State().IsBridgeVertical({0, 0}), std::out_of_range);
    // The two arguments need to share a row or a column: (0,2) and (2,2) share y, while (0,2) and
    // (1,3) share neither, which would be a turn on the bridge. The function is static, so the
    // direction of a particular bridge plays no part.
    EXPECT_TRUE(FieldState::CanTraverseBridge({0, 2}, {2, 2}));
    EXPECT_TRUE(FieldState::CanTraverseBridge({1, 1}, {1, 1}));
    EXPECT_FALSE(FieldState::CanTraverseBridge({0, 2}, {1, 3}));
}

// The bridge at (5,5) lies outside the 2 by 2 grid. The bridge lookup still knows it, but the cell
// sets are bounded by the grid, so all four real cells stay open.
TEST(FieldState, ObjectsOffTheGridEnterTheTablesButNoSet) {
    Bridge bridge;
    LevelBuilder builder(2, 2);
    builder.AddBridge(LevelBridge(&bridge, {5, 5}));
    auto level = builder.Build();
    FieldState state(*level);
    EXPECT_TRUE(state.IsBridge({5, 5}));
    EXPECT_FALSE(state.HasPosition({5, 5}));
    EXPECT_EQ(state.OpenPositions().size(), 4u);
}

// The lambda runs both Build and the FieldState constructor, so the expectation holds whichever of
// them throws.
TEST(FieldState, DuplicateCellsAreArgumentErrors) {
    Bridge bridge;
    Portal portal;
    CollectableItem item;
    auto build = [&](auto&& add) {
        LevelBuilder builder(4, 4);
        add(builder);
        auto level = builder.Build();
        FieldState state(*level);
    };
    EXPECT_THROW(build([&](LevelBuilder& b) { b.AddBridge({&bridge, {1, 1}}).AddBridge({&bridge, {1, 1}}); }), std::invalid_argument);
    EXPECT_THROW(build([&](LevelBuilder& b) { b.AddCollectable({&item, {1, 1}, 1}).AddCollectable({&item, {1, 1}, 2}); }),
                 std::invalid_argument);
    // Both ends of one pair on the same cell are refused, and so is a cell shared by two different
    // pairs, as (1,1) is in the next case.
    EXPECT_THROW(build([&](LevelBuilder& b) { b.AddPortals({{&portal, {1, 1}}, {&portal, {1, 1}}}); }), std::invalid_argument);
    EXPECT_THROW(build([&](LevelBuilder& b) {
                     b.AddPortals({{&portal, {0, 0}}, {&portal, {1, 1}}}).AddPortals({{&portal, {1, 1}}, {&portal, {2, 2}}});
                 }),
                 std::invalid_argument);
    // Uniqueness is kept per sort of object: a bridge and a collectable may share a cell.
    EXPECT_NO_THROW(build([&](LevelBuilder& b) { b.AddBridge({&bridge, {1, 1}}).AddCollectable({&item, {1, 1}, 1}); }));
}

TEST(FieldPosition, HoldsItsCellAndWorldPosition) {
    Field::FieldPosition p({2, 3}, {1.5f, 2.5f, 0.f});
    EXPECT_EQ(p.GridPosition(), (Vector2Int{2, 3}));
    EXPECT_EQ(p.RealPosition(), (Engine::Vector3{1.5f, 2.5f, 0.f}));
}

}  // namespace
}  // namespace Quorvel::Testing
