/*
 * Checks the goal counters from two sides: through a whole level scene, where simulated input
 * changes the paths and the test reads what each counter then shows, and directly on the view
 * models, with no scene. Grids are written as text with the top line first, while cells count y
 * from the bottom, so in a four-line grid Row(3, ...) is the first line. A small letter and its
 * capital are the two ends a drag has to join. The display checks need no frame after the input:
 * the counters have changed by the time Press, Hover or Drag returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI/Image.h"
#include "game/UI/Gameplay/ColorGoalViewModel.h"
#include "tests/game/UI/Gameplay/GoalsScene.h"

using Engine::Vector2Int;
using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Testing::GoalsScene;
using Quorvel::Testing::GridItem;
using Quorvel::Testing::GridLayout;
using Quorvel::UI::Gameplay::ColorGoalViewModel;
using Quorvel::UI::Gameplay::GoalsTabViewModel;
using Quorvel::UI::Gameplay::GoalViewModel;

namespace {

// Both ends are included and either direction works: Row(3, 0, 2) gives (0,3), (1,3), (2,3), and
// Row(3, 2, 0) gives the same cells reversed. Equal ends give one cell, so the result is never
// empty and Drag can always take a first cell from it.
std::vector<Vector2Int> Row(int y, int from, int to) {
    std::vector<Vector2Int> cells;
    for (int x = from; from <= to ? x <= to : x >= to; x += from <= to ? 1 : -1) cells.push_back({x, y});
    return cells;
}

struct PercentCase {
    int cells, total, percent;
};

TEST(GoalsTab, CellsPercentageIsFloat32RoundedHalfToEven) {
    const PercentCase cases[] = {
        {1, 8, 12},    // 12.5 goes to the even neighbour
        {3, 8, 38},    // 37.5
        {5, 8, 62},    // 62.5
        {8, 8, 100},
        {0, 8, 0},
        {23, 40, 58},  // 0.575f × 100 is 57.5 in float32; double gives 57.4999…
        {59, 200, 29}, // 0.295f × 100 stays below 29.5 in float32
        {0, 0, 100},   // no interactive cell: covered, not 0 ÷ 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(GoalsTabViewModel::CellsPercentage(c.cells, c.total), c.percent) << c.cells << " of " << c.total;
}

TEST(GoalsTab, TheMainCounterCountsAnimalsJoinedToTheirHomes) {
    GoalsScene scene(GridLayout{{"a.A", "b.B", "c.C", "..."}});
    EXPECT_EQ(GoalsScene::Shown(scene.Main()), "0/3");
    scene.Drag(Row(3, 0, 2));
    EXPECT_EQ(GoalsScene::Shown(scene.Main()), "1/3");
    // Each drag covers one whole line and joins one pair; at 3 of 3 the numbers give way to the
    // check mark.
    scene.Drag(Row(2, 0, 2));
    scene.Drag(Row(1, 0, 2));
    EXPECT_EQ(GoalsScene::Shown(scene.Main()), "check");
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Started) << "the open row keeps the level going";
}

TEST(GoalsTab, TheCellsCounterShowsThePercentageAsThePathGrows) {
    GoalsScene scene(GridLayout{{"a......A"}});
    EXPECT_EQ(GoalsScene::Shown(scene.Cells()), "0/100");
    scene.Press({0, 0});
    // The pressed cell counts before any movement: 1 of 8 is 12.5, shown as 12. Two hovers later 3
    // of 8 is 37.5, shown as 38.
    EXPECT_EQ(GoalsScene::Shown(scene.Cells()), "12/100");
    scene.Hover({1, 0});
    scene.Hover({2, 0});
    EXPECT_EQ(GoalsScene::Shown(scene.Cells()), "38/100");
    scene.Hover({3, 0});
    scene.Hover({4, 0});
    EXPECT_EQ(GoalsScene::Shown(scene.Cells()), "62/100");
    scene.Hover({5, 0});
    scene.Hover({6, 0});
    scene.Hover({7, 0});
    EXPECT_EQ(GoalsScene::Shown(scene.Cells()), "check");
}

TEST(GoalsTab, AColourCounterShowsTheRaisedGoalInGreenAndChecksAtIt) {
    // Goal 5, a carrot worth 2 for kind A on the second cell; kind B keeps the level going.
    GoalsScene scene(GridLayout{{"a.....A", "b.....B"}, {GridItem{{1, 1}, 'A', 2}}, {}, {{'A', 5}}});
    auto colors = scene.Colors();
    ASSERT_EQ(colors.size(), 1u) << "one counter: only A has a goal";
    auto& counter = *colors[0];
    EXPECT_EQ(GoalsScene::Shown(counter), "0/5");
    EXPECT_EQ(counter.ColorImage()->GetColor(), scene.grid.Kind('A')->Color());
    EXPECT_FALSE(scene.Template().GetSceneObject().ActiveSelf()) << "the template stays hidden";

    scene.Press({0, 1});
    scene.Hover({1, 1});
    scene.Hover({2, 1});
    // The value counts covered cells, not the carrot's worth: three cells give 3, while the carrot
    // adds its 2 to the goal, 5 + 2 = 7.
    EXPECT_EQ(GoalsScene::Shown(counter), "3/<color=#5ff53d>7");
    // Hovering back along the path shortens it, and leaving the carrot's cell takes its bonus away
    // again.
    scene.Hover({1, 1});
    scene.Hover({0, 1});
    EXPECT_EQ(GoalsScene::Shown(counter), "1/5") << "the bonus is gone: the plain format";
    // The path grows over the carrot once more to all seven cells, which just meets the raised
    // goal; the plain goal of 5 would have been met two cells earlier.
    for (int x = 1; x <= 6; ++x) scene.Hover({x, 1});
    EXPECT_EQ(GoalsScene::Shown(counter), "check");
    EXPECT_EQ(counter.ViewModel()->Goal(), 7);
}

// One level per case: `goal` belongs to kind A, whose line is the first of `rows`, and `pings` is
// what completing that line should cause.
struct PingCase {
    const char* name;
    std::vector<std::string> rows;
    int goal;
    bool pings;
};

TEST(GoalsTab, AColourCounterPingsWhenItsPathCompletesShortOfItsGoal) {
    const PingCase cases[] = {
        {"complete at 4 of 5", {"a..A", "b..B"}, 5, true},
        {"complete at its goal of 5", {"a...A", "b...B"}, 5, false},
    };
    for (const auto& c : cases) {
        GoalsScene scene(GridLayout{c.rows, {}, {}, {{'A', c.goal}}});
        auto& counter = *scene.Colors().at(0);
        const int width = static_cast<int>(c.rows[0].size());
        scene.Press({0, 1});
        // Stops one cell short of the far end, so the path is still open. The TakePing that
        // follows also clears the trigger, so the later one reports the last hover alone.
        for (int x = 1; x < width - 1; ++x) scene.Hover({x, 1});
        EXPECT_FALSE(GoalsScene::TakePing(counter)) << c.name << ": not complete yet";
        scene.Hover({width - 1, 1});
        EXPECT_EQ(GoalsScene::TakePing(counter), c.pings) << c.name;
    }
}

TEST(GoalsTab, TheCellsCounterDoesNotPingForTheEditThatJoinsTheLastAnimal) {
    // The test reads the main counter as the previous paths-changed left it, before
    // the completing edit: one animal of two joined both times.
    GoalsScene scene(GridLayout{{"a.A", "b.B", "..."}});
    scene.Drag(Row(2, 0, 2));
    EXPECT_FALSE(GoalsScene::TakePing(scene.Cells())) << "one animal of two joined";
    scene.Drag(Row(1, 0, 2));
    EXPECT_EQ(GoalsScene::Shown(scene.Main()), "check");
    // Six of nine cells are covered, 66.7 rounded to 67. The cells counter is itself short of its
    // goal here, so the missing ping below is not explained by a reached goal.
    EXPECT_EQ(GoalsScene::Shown(scene.Cells()), "67/100");
    EXPECT_FALSE(GoalsScene::TakePing(scene.Cells())) << "the edit that joins the last animal does not ping";
}

TEST(GoalsTab, SwitchesThatAreOffDeactivateTheirCounters) {
    {
        GridLayout layout{{"a.A"}};
        layout.allCellsGoal = false;
        GoalsScene scene(layout);
        EXPECT_FALSE(scene.Cells().GetSceneObject().ActiveSelf());
        EXPECT_FALSE(scene.Template().GetSceneObject().ActiveSelf());
        EXPECT_TRUE(scene.Colors().empty());
        EXPECT_TRUE(scene.Main().GetSceneObject().ActiveSelf());
    }
    {
        GridLayout layout{{"a.A", "b.B"}};
        layout.animalsGoals = true;  // on, but no kind has a goal
        GoalsScene scene(layout);
        EXPECT_TRUE(scene.Cells().GetSceneObject().ActiveSelf());
        EXPECT_FALSE(scene.Template().GetSceneObject().ActiveSelf());
        EXPECT_TRUE(scene.Colors().empty());
    }
    {
        GoalsScene scene(GridLayout{{"a..A", "b..B", "c..C"}, {}, {}, {{'A', 4}, {'C', 6}}});
        auto colors = scene.Colors();
        // B has no goal and gets no counter, so index 1 is C, which its goal of 6 and its colour
        // both confirm.
        ASSERT_EQ(colors.size(), 2u);
        EXPECT_EQ(GoalsScene::Shown(*colors[0]), "0/4");
        EXPECT_EQ(GoalsScene::Shown(*colors[1]), "0/6");
        EXPECT_EQ(colors[1]->ColorImage()->GetColor(), scene.grid.Kind('C')->Color());
    }
}

TEST(GoalViewModel, SetValuePublishesValueThenCompleteOnEveryAssignment) {
    GoalViewModel model;
    std::vector<std::string> log;
    auto a = model.Value().Subscribe([&](const int& v) { log.push_back("value " + std::to_string(v)); });
    auto b = model.Complete().Subscribe([&](const bool& c) { log.push_back(c ? "complete" : "open"); });
    EXPECT_EQ(log, (std::vector<std::string>{"value 0", "open"})) << "current values at once";
    log.clear();
    model.SetGoal(2);
    model.SetValue(0);
    model.SetValue(2);
    // Three calls give three pairs: SetGoal publishes too, and SetValue(0) publishes although the
    // value was 0 already. A subscriber must not take a message as proof of a change.
    EXPECT_EQ(log, (std::vector<std::string>{"value 0", "open", "value 0", "open", "value 2", "complete"}));
    a->Dispose();
    b->Dispose();

    ColorGoalViewModel color;
    color.SetGoal(5);
    color.UpdateGoal(2);
    EXPECT_TRUE(color.IsGoalModified());
    EXPECT_EQ(color.Goal(), 7);
    // UpdateGoal replaces the bonus and does not add to it: 5 with a bonus of 2 is 7, and with a
    // bonus of 0 it is 5 again.
    color.UpdateGoal(0);
    EXPECT_FALSE(color.IsGoalModified());
    EXPECT_EQ(color.Goal(), 5);
}

TEST(GoalView, ADestroyedViewNoLongerHearsItsModel) {
    GoalsScene scene(GridLayout{{"a.A", "..."}});
    // This shared pointer keeps the model alive after its view is gone, so the subscriptions can
    // still be counted and the model still be made to publish.
    auto model = scene.Main().ViewModel();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Ping().Count(), 1u);
    const long before = model.use_count();
    Engine::Destroy(scene.Main().GetSceneObject());
    scene.fx.Step();
    EXPECT_EQ(model->Ping().Count(), 0u) << "its ping is detached";
    EXPECT_LT(model.use_count(), before) << "the view let go of its model";
    model->SetValue(1);  // would write into the destroyed label if still subscribed
    model->RequestPing();
}

}  // namespace
