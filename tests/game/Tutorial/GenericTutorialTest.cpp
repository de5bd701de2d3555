// The path tutorial on the real field presenter and level state, as scenario tables.
// Each case is a level, the tutorial's switches, and steps, each with what is seen
// after it:
//   "W n"              n frames of 1/64 s
//   "D x,y x,y…"       drag: press on the first cell, a move onto each further, release
//   "P x,y" / "M x,y…" / "R"   press, moves, release
//   "F"                the level fails
// Seen: the kind the pointer walks for ("A", "B") or "-" when it is hidden, then
// " notice" while the all-cells notice shows, " passed" once the level is, and each
// "tutorCompleted" sent since the last step.
#include <sstream>

#include <gtest/gtest.h>

#include "game/GameRuntime/LevelState.h"
#include "game/Tutorial/GenericTutorial.h"
#include "tests/game/Tutorial/TutorialScene.h"

namespace Quorvel::Testing {
namespace {

using Engine::Vector2Int;
using GameRuntime::LevelStatus;

struct Step {
    std::string action;
    std::string seen;
};

struct Switches {
    bool ignoreWrongPath = false;
    bool notifyAllCells = false;
    bool sendAnalytics = true;
    bool allCells = true;
};

struct Case {
    std::string name;
    std::vector<std::string> rows;
    std::string paths;  // the _paths list, JSON
    Switches switches;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// Two kinds, each with the straight row as its expected path, and an open row
// between them so that a level passes only when asked to.
const std::vector<std::string> ThreeRows = {"a.A", "...", "b.B"};
const std::vector<std::string> TwoRows = {"a.A", "b.B"};
constexpr const char* ExpectAThenB = R"([
    {"Animal": "test/kinds/A", "Path": [[0, 2], [1, 2], [2, 2]]},
    {"Animal": "test/kinds/B", "Path": [[0, 0], [1, 0], [2, 0]]}])";
constexpr const char* ExpectAThenBOnTwoRows = R"([
    {"Animal": "test/kinds/A", "Path": [[0, 1], [1, 1], [2, 1]]},
    {"Animal": "test/kinds/B", "Path": [[0, 0], [1, 0], [2, 0]]}])";

std::string TutorialJson(const Case& c) {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return std::string(R"({"type": "GenericTutorial", "_localizedText": {"TableReference": "Tutorial", "EntryReference": "Draw"},
        "_levelState": "test/LevelState", "_delay": 0.5, "_repeatDelay": 0.25, "_pointerWaitTime": 0.25,
        "_drawLine": true, "_notifyAllCells": )") +
           flag(c.switches.notifyAllCells) + R"(, "_sendAnalytics": )" + flag(c.switches.sendAnalytics) +
           R"(, "_pointerIgnoresWrongPath": )" + flag(c.switches.ignoreWrongPath) + R"(, "_paths": )" + c.paths + "}";
}

std::vector<Vector2Int> ParseCells(std::istringstream& in) {
    std::vector<Vector2Int> cells;
    std::string token;
    while (in >> token) {
        auto comma = token.find(',');
        cells.push_back({std::stoi(token.substr(0, comma)), std::stoi(token.substr(comma + 1))});
    }
    return cells;
}

class Scenario {
public:
    explicit Scenario(const Case& c) : _scene(Options(c)) {
        _tutorial = Engine::Ref<Tutorial::GenericTutorial>(dynamic_cast<Tutorial::GenericTutorial*>(_scene.provider.Tutorial()));
        _scene.Start();
    }

    static TutorialSceneOptions Options(const Case& c) {
        TutorialSceneOptions o{c.rows, TutorialJson(c)};
        o.allCells = c.switches.allCells;
        return o;
    }

    void Run(const std::string& action) {
        std::istringstream in(action);
        char verb = 0;
        in >> verb;
        if (verb == 'W') {
            int frames = 0;
            in >> frames;
            _scene.Step(frames);
            return;
        }
        auto cells = ParseCells(in);
        switch (verb) {
            case 'D': _scene.Drag(cells); break;
            case 'P': _scene.Press(cells.at(0)); break;
            case 'M': for (auto c : cells) _scene.Hover(c); break;
            case 'R': _scene.Release(); break;
            default: FAIL() << "unknown step " << action;
        }
    }

    std::string Seen() {
        std::string seen = "-";
        if (_scene.PointerShown()) {
            const auto* current = _tutorial ? _tutorial->CurrentAnimal() : nullptr;
            seen = "?";
            for (const auto& [k, animal] : _scene.kinds)
                if (animal == current) seen = std::string(1, k);
        }
        if (_scene.TextShown() && _scene.view->TextComponent()->GetText() == "Fill every cell") seen += " notice";
        if (_scene.levelState.GetCurrentStatus() == LevelStatus::Passed) seen += " passed";
        for (const auto& e : _scene.analytics->Take())
            if (e.rfind("tutorCompleted", 0) == 0) seen += " " + e;
        return seen;
    }

    TutorialScene& Scene() { return _scene; }
    Tutorial::GenericTutorial* Tutorial() { return _tutorial.Get(); }

private:
    TutorialScene _scene;
    Engine::Ref<Tutorial::GenericTutorial> _tutorial;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"FirstWalkAfterTheDelay", ThreeRows, ExpectAThenB, {}, {
            {"W 32", "-"},
            {"W 2", "A"},
            // The walk, the rest at its end, hidden, the repeat delay, the next walk.
            {"W 50", "A"},
            {"W 16", "-"},
            {"W 16", "A"}}},
        {"ACorrectCompletionHidesAtOnceAndTheNextKindFollows", ThreeRows, ExpectAThenB, {}, {
            {"W 40", "A"},
            {"D 0,2 1,2 2,2", "-"},
            {"W 31", "-"},
            {"W 3", "B"},
            {"D 0,0 1,0 2,0", "-"},
            // Both complete and correct: nothing to show.
            {"W 200", "-"}}},
        {"CompletingAnotherKindDoesNotInterrupt", ThreeRows, ExpectAThenB, {}, {
            {"W 40", "A"},
            {"D 0,0 1,0 2,0", "A"},
            {"W 10", "A"}}},
        {"EditingTheShownKindWithoutCompletingDoesNotRestartTheWalk", ThreeRows, ExpectAThenB, {}, {
            {"W 40", "A"},
            // Away from the home: no auto-completion on release.
            {"D 0,2 0,1", "A"},
            {"W 20", "A"}}},
        {"AWrongCompletionStopsThePointerAndIsShownAgainOnceAllAreComplete", ThreeRows, ExpectAThenB, {}, {
            {"W 40", "A"},
            {"D 0,2 0,1 1,1 2,1 2,2", "-"},
            {"W 34", "B"},
            {"D 0,0 1,0 2,0", "-"},
            {"W 34", "A"}}},
        {"WithTheWrongPathRuleAWrongCompletionDoesNotStopThePointer", ThreeRows, ExpectAThenB, {.ignoreWrongPath = true}, {
            {"W 40", "A"},
            {"D 0,2 0,1 1,1 2,1 2,2", "A"},
            {"W 30", "A"}}},
        {"WithTheWrongPathRuleACorrectCompletionStillStopsIt", ThreeRows, ExpectAThenB, {.ignoreWrongPath = true}, {
            {"W 40", "A"},
            {"D 0,2 1,2 2,2", "-"},
            {"W 34", "B"}}},
        {"AnErasedPathIsACandidateAgain", ThreeRows, ExpectAThenB, {}, {
            {"W 40", "A"},
            {"D 0,2 1,2 2,2", "-"},
            {"W 34", "B"},
            // B's unfinished path takes A's cell and erases A's path.
            {"D 0,0 0,1 1,1 1,2", "B"},
            {"D 0,0 1,0 2,0", "-"},
            {"W 34", "A"}}},
        {"TheAllCellsNoticeWhenEveryListedPathIsCompleteButCellsAreEmpty", ThreeRows, ExpectAThenB,
         {.notifyAllCells = true}, {
            {"W 1", "-"},
            {"D 0,2 1,2 2,2", "-"},
            {"D 0,0 1,0 2,0", "- notice"},
            {"W 40", "- notice"}}},
        {"NoNoticeWhenItIsNotAskedFor", ThreeRows, ExpectAThenB, {}, {
            {"W 1", "-"},
            {"D 0,2 1,2 2,2", "-"},
            {"D 0,0 1,0 2,0", "-"}}},
        {"ThePassSendsTutorCompletedOnceAndEndsTheGuidance", TwoRows, ExpectAThenBOnTwoRows, {}, {
            {"W 40", "A"},
            {"D 0,1 1,1 2,1", "-"},
            {"W 34", "B"},
            {"D 0,0 1,0 2,0", "- passed tutorCompleted"},
            {"W 200", "- passed"}}},
        {"ThePassWithoutAnalyticsSendsNothing", TwoRows, ExpectAThenBOnTwoRows, {.sendAnalytics = false}, {
            {"W 1", "-"},
            {"D 0,1 1,1 2,1", "-"},
            {"D 0,0 1,0 2,0", "- passed"}}},
        // Without the all-cells goal the pass leaves cells empty; the edit's own
        // completion handling still runs after the end, and brings no notice back
        // over the passed level.
        {"TheWinningEditsCompletionAfterThePassShowsNoNotice", ThreeRows, ExpectAThenB,
         {.notifyAllCells = true, .allCells = false}, {
            {"W 1", "-"},
            {"D 0,2 1,2 2,2", "-"},
            {"D 0,0 1,0 2,0", "- passed tutorCompleted"},
            {"W 10", "- passed"}}},
        {"NoListedPathsGivesTextOnly", TwoRows, "[]", {}, {
            {"W 200", "-"},
            {"D 0,1 1,1 2,1", "-"},
            {"D 0,0 1,0 2,0", "- passed tutorCompleted"}}},
        // The pointer keeps guiding while the game is paused and after a failure.
        {"AFailedLevelDoesNotEndIt", ThreeRows, ExpectAThenB, {}, {
            {"W 40", "A"},
            {"F", "A"},
            {"W 20", "A"}}},
    };
    return cases;
}

class GenericTutorialCases : public ::testing::TestWithParam<Case> {};

TEST_P(GenericTutorialCases, Run) {
    const auto& c = GetParam();
    Scenario scenario(c);
    ASSERT_NE(scenario.Tutorial(), nullptr);
    EXPECT_TRUE(scenario.Scene().TextShown()) << "the text shows from the start";
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const auto& step = c.steps[i];
        if (step.action == "F") {
            scenario.Scene().levelState.FinishLevel(false);
        } else {
            scenario.Run(step.action);
        }
        EXPECT_EQ(scenario.Seen(), step.seen) << "step " << i + 1 << " \"" << step.action << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorial, GenericTutorialCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(GenericTutorial, AtThePassItHidesItsTextAndDestroysItself) {
    Case c{"", TwoRows, ExpectAThenBOnTwoRows, {}, {}};
    Scenario scenario(c);
    auto& scene = scenario.Scene();
    scene.Step(40);
    scene.Drag({{0, 1}, {1, 1}, {2, 1}});
    scene.Drag({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Passed);
    ASSERT_NE(scenario.Tutorial(), nullptr) << "it goes at the end of the frame";
    // The completing edit's own handling ran after the end.
    using Flags = Tutorial::GenericTutorial::PathFlags;
    EXPECT_EQ(scenario.Tutorial()->CompletedPaths().at(1).second, (Flags{true, true}));
    scene.Step();
    EXPECT_EQ(scenario.Tutorial(), nullptr);
    EXPECT_EQ(scene.provider.Tutorial(), nullptr);
    EXPECT_TRUE(scene.view);
    EXPECT_FALSE(scene.TextShown()) << "the passed level's text is gone";
}

TEST(GenericTutorial, TheWalkGoesOverTheExpectedCellsWithItsLine) {
    Case c{"", ThreeRows, ExpectAThenB, {}, {}};
    Scenario scenario(c);
    auto& scene = scenario.Scene();
    scene.Step(34);
    ASSERT_TRUE(scene.PointerShown());
    ASSERT_TRUE(scene.LineShown());
    auto start = TutorialScene::Anchored({0, 2});
    auto p = scene.view->Pointer()->AnchoredPosition();
    EXPECT_NEAR(p.y, start.y, 0.01f);
    EXPECT_GT(p.x, start.x);
    scene.Step(40);
    auto end = TutorialScene::Anchored({2, 2});
    EXPECT_NEAR(scene.view->Pointer()->AnchoredPosition().x, end.x, 0.01f);
    EXPECT_NEAR(scene.view->PointerLine()->SizeDelta().x, 192, 0.01f);
}

TEST(GenericTutorial, DestroyingItMidWalkLeavesNothingRunning) {
    Case c{"", ThreeRows, ExpectAThenB, {}, {}};
    Scenario scenario(c);
    auto& scene = scenario.Scene();
    scene.Step(40);
    ASSERT_TRUE(scene.PointerShown());
    Engine::Destroy(scenario.Tutorial()->GetSceneObject());
    scene.Step();
    EXPECT_EQ(scenario.Tutorial(), nullptr);
    auto p = scene.view->Pointer()->AnchoredPosition();
    scene.Step(100);
    EXPECT_EQ(scene.view->Pointer()->AnchoredPosition(), p) << "the walk ended with the tutorial";
    scene.Drag({{0, 2}, {1, 2}, {2, 2}});  // no handler is left to run
    EXPECT_TRUE(scene.PointerShown());
}

}  // namespace
}  // namespace Quorvel::Testing
