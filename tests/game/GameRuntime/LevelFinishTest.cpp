/*
 * Tests the end of a level: when a drawn board counts as passed, and what a finish sends to
 * analytics and writes to the save store. FinishScene ties the store and the clock to a presenter
 * scene, and its Draw feeds whole paths to it as press, hover and release. The tests after the win
 * table draw the one path of a small board or call FinishLevel directly, then compare events,
 * saved keys and status. The last test works on a plain FlowScene with a provider that throws, to
 * see when a countdown is requested.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/LevelTimer/Abstract/ILevelTimerService.h"
#include "tests/game/GameRuntime/FlowScene.h"

using Engine::Vector2Int;
using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Testing::FlowLevel;
using Quorvel::Testing::FlowScene;
using Quorvel::Testing::GridLayout;
using Quorvel::Testing::PresenterScene;
using Events = std::vector<std::string>;

namespace {

// A presenter scene whose level state also reads the save store and counts the level's
// seconds, as in the game.
struct FinishScene : PresenterScene {
    explicit FinishScene(const GridLayout& layout) : PresenterScene(layout) {
        FlowScene::Rebind(levelState, R"({"_saveProvider": "test/SaveProvider", "_timeProvider": "test/TimeProvider"})");
        FlowScene::Rebind(progression, R"({"_currentLevel": "test/CurrentLevel"})");
    }
    // Draws one path: a press on the first cell, a hover on each further one, a release.
    void Draw(const std::vector<Vector2Int>& cells) {
        // The path must hold at least one cell, as front() on an empty vector is undefined. A
        // single cell gives a press and a release with no hover.
        Press(cells.front());
        for (std::size_t i = 1; i < cells.size(); ++i) Hover(cells[i]);
        Release();
    }
};

// Both ends are included: Row(0, 0, 4) gives the five cells from x = 0 to x = 4. If from is above
// to, the result is empty and must not go to Draw.
std::vector<Vector2Int> Row(int y, int from, int to) {
    std::vector<Vector2Int> cells;
    for (int x = from; x <= to; ++x) cells.push_back({x, y});
    return cells;
}

struct WinCase {
    // Also becomes the suffix of the test's name, so it has to be unique in the table and free of
    // spaces and punctuation.
    std::string name;
    GridLayout layout;
    std::vector<std::vector<Vector2Int>> paths;
    // False means that the level is still Started after the last path, not that it has failed.
    bool passed;
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }
class WinCheck : public ::testing::TestWithParam<WinCase> {};

GridLayout Layout(std::vector<std::string> rows, bool allCells, std::map<char, int> goals = {}, int steps = 0) {
    GridLayout layout{std::move(rows)};
    layout.allCellsGoal = allCells;
    layout.goals = std::move(goals);
    layout.stepsCountGoal = steps;
    return layout;
}

}  // namespace

// A path's length includes its two end cells, so Row(0, 0, 4) has length 5: it meets a goal of 5
// for 'A' but not one of 7. Under a step limit of 12, paths of 5 and 7 cells pass, while 5 and 8
// make 13 and do not. In the last case those goals hold, but the paths cover 12 of 16 cells, so
// the all-cells goal keeps the level open.
TEST_P(WinCheck, PassesOnlyWhenEverySwitchedOnGoalHolds) {
    const auto& c = GetParam();
    FinishScene scene(c.layout);
    scene.Start();
    for (const auto& path : c.paths) scene.Draw(path);
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), c.passed ? LevelStatus::Passed : LevelStatus::Started);
}

// Rows top first; the last row is y = 0.
INSTANTIATE_TEST_SUITE_P(
    Table, WinCheck,
    ::testing::Values(
        WinCase{"EveryPathAndNoOtherGoal", Layout({".....", "a...A"}, false), {Row(0, 0, 4)}, true},
        WinCase{"APathStillMissing", Layout({"b...B", "a...A"}, false), {Row(0, 0, 4)}, false},
        WinCase{"AnOpenCellUnderTheAllCellsGoal", Layout({".....", "a...A"}, true), {Row(0, 0, 4)}, false},
        WinCase{"EveryCellCovered", Layout({"a...A"}, true), {Row(0, 0, 4)}, true},
        WinCase{"ALengthGoalMet", Layout({".......", "a...A.."}, false, {{'A', 5}}), {Row(0, 0, 4)}, true},
        WinCase{"ALengthGoalShort", Layout({".......", "a...A.."}, false, {{'A', 7}}), {Row(0, 0, 4)}, false},
        WinCase{"AStepLimitOf12With5And7", Layout({"a...A...", "b.....B."}, false, {}, 12),
                {Row(1, 0, 4), Row(0, 0, 6)}, true},
        WinCase{"AStepLimitOf12With5And8", Layout({"a...A...", "b......B"}, false, {}, 12),
                {Row(1, 0, 4), Row(0, 0, 7)}, false},
        WinCase{"EveryGoalAtOnce", Layout({"a...A...", "b.....B."}, false, {{'A', 5}, {'B', 7}}, 12),
                {Row(1, 0, 4), Row(0, 0, 6)}, true},
        WinCase{"EveryGoalButOne", Layout({"a...A...", "b.....B."}, true, {{'A', 5}, {'B', 7}}, 12),
                {Row(1, 0, 4), Row(0, 0, 6)}, false}),
    [](const auto& info) { return info.param.name; });

TEST(LevelFinish, APassSendsItsEventAndSavesTheProgressBeforeAnyPassedListener) {
    FinishScene scene(GridLayout{{"a...A"}});
    scene.save.service->Write("DisplayedLevel", 4);
    scene.Start();
    EXPECT_EQ(scene.startEvents, (Events{"startGame", "levelStart sequentialLevel=4 trueLevel=Grid"}));
    // The five extra frames carry the clock past the third second, so the whole number in
    // executionTime does not hang on one exact frame.
    scene.fx.Steps(3 * 60 + 5);  // three seconds of play
    std::vector<std::string> seenAtPassed;
    // Skip(1) drops the current status, which is delivered on subscribing, so the callback sees
    // later changes only.
    auto watch = scene.levelState.State().AsObservable().Skip(1).Subscribe([&](const LevelStatus& s) {
        if (s != LevelStatus::Passed) return;
        seenAtPassed.push_back("DisplayedLevel " + *scene.save.service->ReadText("DisplayedLevel"));
        seenAtPassed.push_back("LastStartedLevel " + *scene.save.service->ReadText("LastStartedLevel"));
        seenAtPassed.push_back("saves " + std::to_string(scene.save.service->saves));
        seenAtPassed.push_back(scene.analytics->events.empty() ? "no event yet" : scene.analytics->events.back());
    });
    // Taken after the start, so that the pass alone is measured; it must add exactly one save.
    const int saves = scene.save.service->saves;
    scene.Draw(Row(0, 0, 4));
    // The event carries 4, the number the level was played under, although the store already holds
    // 5.
    EXPECT_EQ(seenAtPassed, (std::vector<std::string>{"DisplayedLevel 5", "LastStartedLevel -1",
                                                      "saves " + std::to_string(saves + 1),
                                                      "levelComplete sequentialLevel=4 trueLevel=Grid executionTime=3"}));
}

TEST(LevelFinish, LaterStartsSendOnlyLevelStartAndTheSecondsCountFromZero) {
    FinishScene scene(GridLayout{{"a...A"}});
    scene.Start();
    scene.fx.Steps(2 * 60 + 5);
    scene.progression.Restart();  // left without a finish: no event of its own but the restart's
    scene.presenter->OnFieldViewReady();
    // Had the clock run on through the restart, it would stand at 125 + 65 = 190 frames and report
    // 3 seconds. The expected 1 comes from these 65 frames alone.
    scene.fx.Steps(60 + 5);
    scene.levelState.FinishLevel(true);
    EXPECT_EQ(scene.analytics->Take(), (Events{"restartLevel sequentialLevel=0 trueLevel=Grid",
                                               "levelStart sequentialLevel=0 trueLevel=Grid",
                                               "levelComplete sequentialLevel=0 trueLevel=Grid executionTime=1"}));
}

TEST(LevelFinish, TheConsolesWinOnAPassedLevelSendsAgainAndRaisesTheLevelAgain) {
    FinishScene scene(GridLayout{{"a...A"}});
    scene.Start();
    scene.Draw(Row(0, 0, 4));
    ASSERT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Passed);
    scene.analytics->Take();
    int changes = 0;
    // The status is already Passed, so a second pass sets an equal value and this counter must
    // stay at 0.
    auto watch = scene.levelState.State().AsObservable().Skip(1).Subscribe([&](const LevelStatus&) { ++changes; });
    scene.levelState.FinishLevel(true);
    EXPECT_EQ(scene.analytics->Take(), (Events{"levelComplete sequentialLevel=1 trueLevel=Grid executionTime=0"}));
    EXPECT_EQ(*scene.save.service->ReadText("DisplayedLevel"), "2");
    EXPECT_EQ(changes, 0);
}

namespace {
// Counts the requests for the countdown; hands out none.
class CountingTimers : public Quorvel::Abstract::BaseProvider<Quorvel::LevelTimer::Abstract::ILevelTimerService> {
public:
    std::shared_ptr<Quorvel::LevelTimer::Abstract::ILevelTimerService> Get() override {
        // Counted before the throw, so that the request still shows once the exception has been
        // caught.
        ++requests;
        throw std::logic_error("no countdown in this test");
    }
    int requests = 0;
};
}  // namespace

TEST(LevelFinish, TheStartOfALevelWithoutATimerRequestsNoCountdown) {
    std::vector<std::unique_ptr<Quorvel::Data::Entities::Level>> levels;
    levels.push_back(FlowLevel("Untimed"));
    levels.push_back(FlowLevel("Timed", {}, 30));
    FlowScene scene(std::move(levels));
    auto& counting = scene.fx.Assets().Add("test/CountingTimers", std::make_unique<CountingTimers>());
    FlowScene::Rebind(*scene.levelState, R"({"_levelTimerProvider": "test/CountingTimers"})");
    scene.progression->LoadLevel(*scene.levels[0]);
    scene.levelState->OnReadyToStart();
    EXPECT_EQ(counting.requests, 0);
    EXPECT_EQ(scene.levelState->GetCurrentStatus(), LevelStatus::Started);
    scene.progression->LoadLevel(*scene.levels[1]);
    // The exception from Get passes through OnReadyToStart, which proves that the timed level does
    // ask for its countdown.
    EXPECT_THROW(scene.levelState->OnReadyToStart(), std::logic_error);
    EXPECT_EQ(counting.requests, 1);
}
