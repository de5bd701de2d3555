// Case tables for the path rules and the path set: each case is a small grid, a
// list of steps, and the exact events each step publishes.
//   "P x,y"        press                 "M x,y x,y…"  moves
//   "R"            release (of the pressed cell)
//   "D x,y x,y…"   drag: press on the first cell, a move onto each further, release
#include <sstream>

#include <gtest/gtest.h>

#include "tests/game/Field/GridLevel.h"

namespace Quorvel::Testing {
namespace {

using Engine::Vector2Int;
using Data::Entities::FenceSide;
using Events = std::vector<std::string>;

struct Step {
    std::string action;
    Events expected;
};

struct Case {
    std::string name;
    GridLayout grid;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

std::vector<Vector2Int> ParseCells(std::istringstream& in) {
    std::vector<Vector2Int> cells;
    std::string token;
    while (in >> token) {
        auto comma = token.find(',');
        cells.push_back({std::stoi(token.substr(0, comma)), std::stoi(token.substr(comma + 1))});
    }
    return cells;
}

void RunStep(Gesture& gesture, const std::string& action) {
    std::istringstream in(action);
    char verb = 0;
    in >> verb;
    auto cells = ParseCells(in);
    switch (verb) {
        case 'P': gesture.Press(cells.at(0)); break;
        case 'M': for (auto c : cells) gesture.Move(c); break;
        case 'R': gesture.Release(); break;
        case 'D': gesture.Drag(cells); break;
        default: FAIL() << "unknown step " << action;
    }
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"HomeAloneGrows", {{"a..A"}}, {
            {"P 3,0", {"+A(3,0)^", "A=(3,0)"}},
            {"M 2,0", {"+A(2,0)", "A=(3,0)(2,0)"}},
            {"M 1,0 0,0", {"+A(1,0)", "A=(3,0)(2,0)(1,0)", "+A(0,0)!", "home 1/1", "A=(3,0)(2,0)(1,0)(0,0)", "A done"}},
            {"R", {}},
        }},
        {"PathAtItsHomeCannotLeaveIt", {{".....", "a.A.a"}}, {
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0 2,0", {"+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "home 1/2", "A=(0,0)(1,0)(2,0)"}},
            {"M 3,0", {}},
            {"M 2,1", {}},
            {"M 1,0", {"A=(0,0)(1,0)"}},
            // Two root cells missing: no auto-completion.
            {"R", {}},
            // A press on the home at the end of the path keeps it and refuses to leave it.
            {"D 0,0 1,0 2,0", {"A=(0,0)", "+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "home 1/2", "A=(0,0)(1,0)(2,0)"}},
            {"P 2,0", {"A=(0,0)(1,0)(2,0)"}},
            {"M 3,0", {}},
        }},
        {"PressOnFirstCellReversesAndTrims", {{"A....", "a.a.."}}, {
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0 1,1", {"+A(1,0)", "A=(0,0)(1,0)", "+A(1,1)", "A=(0,0)(1,0)(1,1)"}},
            {"R", {}},
            // No other root cell on the path: the press leaves the animal alone.
            {"P 0,0", {"A=(0,0)"}},
            {"M 1,0 2,0 3,0", {"+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "A=(0,0)(1,0)(2,0)", "+A(3,0)", "A=(0,0)(1,0)(2,0)(3,0)"}},
            {"R", {}},
            // Reversed and trimmed from the other animal back to the pressed one.
            {"P 0,0", {"A=(2,0)(1,0)(0,0)"}},
            {"M 0,1", {"+A(0,1)!", "home 2/2", "A=(2,0)(1,0)(0,0)(0,1)", "A done"}},
        }},
        {"PressOnCompletePath", {{"A.a.a"}}, {
            {"D 0,0 1,0 2,0 3,0 4,0", {"+A(0,0)^", "A=(0,0)", "+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "home 1/2",
                                       "A=(0,0)(1,0)(2,0)", "+A(3,0)", "A=(0,0)(1,0)(2,0)(3,0)", "+A(4,0)!", "home 2/2",
                                       "A=(0,0)(1,0)(2,0)(3,0)(4,0)", "A done"}},
            // An animal in the middle: cut after it. The release without a move clears it.
            {"P 2,0", {"A=(0,0)(1,0)(2,0)"}},
            {"R", {"A="}},
            {"D 0,0 1,0 2,0 3,0 4,0", {"+A(0,0)^", "A=(0,0)", "+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "home 1/2",
                                       "A=(0,0)(1,0)(2,0)", "+A(3,0)", "A=(0,0)(1,0)(2,0)(3,0)", "+A(4,0)!", "home 2/2",
                                       "A=(0,0)(1,0)(2,0)(3,0)(4,0)", "A done"}},
            // Its last cell or its home: restarted from that cell alone.
            {"P 4,0", {"+A(4,0)^", "A=(4,0)"}},
            {"M 3,0 2,0 1,0 0,0", {"+A(3,0)", "A=(4,0)(3,0)", "+A(2,0)", "A=(4,0)(3,0)(2,0)", "+A(1,0)",
                                   "A=(4,0)(3,0)(2,0)(1,0)", "+A(0,0)!", "home 2/2", "A=(4,0)(3,0)(2,0)(1,0)(0,0)", "A done"}},
            {"R", {}},
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
        }},
        {"HomeReportsFromAnAnimal", {{"A....", "a.a.."}}, {
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 0,1", {"+A(0,1)", "home 1/2", "A=(0,0)(0,1)"}},
            {"R", {}},
            // Turned round at the animal, the path goes on to the second one.
            {"P 0,0", {"A=(0,1)(0,0)"}},
            {"M 1,0 2,0", {"+A(1,0)", "A=(0,1)(0,0)(1,0)", "+A(2,0)!", "home 2/2", "A=(0,1)(0,0)(1,0)(2,0)", "A done"}},
        }},
        {"HomeReportsFromTheHome", {{"A....", "a.a.."}}, {
            {"P 0,1", {"+A(0,1)^", "A=(0,1)"}},
            {"M 0,0", {"+A(0,0)", "home 1/2", "A=(0,1)(0,0)"}},
        }},
        {"NoTurnOnABridge", {{".....", "a.=.A", "....."}}, {
            {"P 0,1", {"+A(0,1)^", "A=(0,1)"}},
            {"M 1,1 2,1", {"+A(1,1)", "A=(0,1)(1,1)", "+A(2,1)", "A=(0,1)(1,1)(2,1)"}},
            {"M 2,2", {}},
            {"M 2,0", {}},
            {"M 1,1", {"A=(0,1)(1,1)"}},
            {"M 2,1 3,1 4,1", {"+A(2,1)", "A=(0,1)(1,1)(2,1)", "+A(3,1)", "A=(0,1)(1,1)(2,1)(3,1)", "+A(4,1)!", "home 1/1",
                               "A=(0,1)(1,1)(2,1)(3,1)(4,1)", "A done"}},
        }},
        {"BridgeSecondPass", {{".....", "..|.A", ".....", "..a.."}}, {
            {"P 2,0", {"+A(2,0)^", "A=(2,0)"}},
            {"M 2,1 2,2 2,3 1,3 1,2", {"+A(2,1)", "A=(2,0)(2,1)", "+A(2,2)", "A=(2,0)(2,1)(2,2)", "+A(2,3)",
                                       "A=(2,0)(2,1)(2,2)(2,3)", "+A(1,3)", "A=(2,0)(2,1)(2,2)(2,3)(1,3)", "+A(1,2)",
                                       "A=(2,0)(2,1)(2,2)(2,3)(1,3)(1,2)"}},
            {"M 2,2", {"+A(2,2)", "A=(2,0)(2,1)(2,2)(2,3)(1,3)(1,2)(2,2)"}},
            // Leaving the second pass only straight on (or back).
            {"M 2,1", {}},
            {"M 2,3", {}},
            {"M 3,2", {"+A(3,2)", "A=(2,0)(2,1)(2,2)(2,3)(1,3)(1,2)(2,2)(3,2)"}},
            // Back onto the bridge along the second pass: cut to the second visit.
            {"M 2,2", {"A=(2,0)(2,1)(2,2)(2,3)(1,3)(1,2)(2,2)"}},
            // Back off it: the second visit goes.
            {"M 1,2", {"A=(2,0)(2,1)(2,2)(2,3)(1,3)(1,2)"}},
            {"M 2,2 3,2 4,2", {"+A(2,2)", "A=(2,0)(2,1)(2,2)(2,3)(1,3)(1,2)(2,2)", "+A(3,2)",
                               "A=(2,0)(2,1)(2,2)(2,3)(1,3)(1,2)(2,2)(3,2)", "+A(4,2)!", "home 1/1",
                               "A=(2,0)(2,1)(2,2)(2,3)(1,3)(1,2)(2,2)(3,2)(4,2)", "A done"}},
        }},
        {"MoveBackOntoABridgeAlongItsPassCuts", {{".....", "..|.A", ".....", "..a.."}}, {
            {"P 2,0", {"+A(2,0)^", "A=(2,0)"}},
            {"M 2,1 2,2 2,3", {"+A(2,1)", "A=(2,0)(2,1)", "+A(2,2)", "A=(2,0)(2,1)(2,2)", "+A(2,3)", "A=(2,0)(2,1)(2,2)(2,3)"}},
            {"M 2,2", {"A=(2,0)(2,1)(2,2)"}},
        }},
        {"LengthGoalWithCollectables", {{"b.B....", "a.....A"}, {{{1, 0}, 'A', 2}, {{2, 0}, 'B', 5}}, {}, {{'A', 3}}}, {
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0 2,0 3,0 4,0", {"+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "A=(0,0)(1,0)(2,0)", "+A(3,0)",
                                   "A=(0,0)(1,0)(2,0)(3,0)", "+A(4,0)", "A=(0,0)(1,0)(2,0)(3,0)(4,0)"}},
            // 3 + 2 cells: the goal holds the path; B's item adds nothing for A.
            {"M 5,0", {}},
            {"M 3,0", {"A=(0,0)(1,0)(2,0)(3,0)"}},
            {"M 4,0", {"+A(4,0)", "A=(0,0)(1,0)(2,0)(3,0)(4,0)"}},
            // At the goal a release completes nothing.
            {"R", {}},
        }},
        {"LimitHoldsASecondBridgePass", {{".....", "..|.A", ".....", "..a.."}, {}, {}, {{'A', 6}}}, {
            {"P 2,0", {"+A(2,0)^", "A=(2,0)"}},
            {"M 2,1 2,2 2,3 1,3 1,2", {"+A(2,1)", "A=(2,0)(2,1)", "+A(2,2)", "A=(2,0)(2,1)(2,2)", "+A(2,3)",
                                       "A=(2,0)(2,1)(2,2)(2,3)", "+A(1,3)", "A=(2,0)(2,1)(2,2)(2,3)(1,3)", "+A(1,2)",
                                       "A=(2,0)(2,1)(2,2)(2,3)(1,3)(1,2)"}},
            {"M 2,2", {}},
            {"M 1,3", {"A=(2,0)(2,1)(2,2)(2,3)(1,3)"}},
        }},
        {"ShorteningPastAnItemLeavesAPathThatCannotGrow", {{"A.....", "a....a"}, {{{1, 0}, 'A', 3}}, {}, {{'A', 3}}}, {
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0 2,0 3,0 4,0 5,0", {"+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "A=(0,0)(1,0)(2,0)", "+A(3,0)",
                                       "A=(0,0)(1,0)(2,0)(3,0)", "+A(4,0)", "A=(0,0)(1,0)(2,0)(3,0)(4,0)", "+A(5,0)",
                                       "A=(0,0)(1,0)(2,0)(3,0)(4,0)(5,0)"}},
            {"R", {}},
            // Turned round, the item lies at the far end; cutting it off leaves four
            // cells against a limit of three, and such a path only shortens.
            {"P 0,0", {"A=(5,0)(4,0)(3,0)(2,0)(1,0)(0,0)"}},
            {"M 0,1", {}},
            {"R", {}},
            {"P 2,0", {"A=(5,0)(4,0)(3,0)(2,0)"}},
            {"M 2,1", {}},
            {"M 3,0", {"A=(5,0)(4,0)(3,0)"}},
            {"M 3,1", {}},
        }},
        {"PortalTakesItsPartner", {{"....A", ".....", "a1.1."}}, {
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0", {"+A(1,0)", "+A(3,0)", "A=(0,0)(1,0)(3,0)"}},
            // Back to the portal it came from: cut to it.
            {"M 1,0", {"A=(0,0)(1,0)"}},
            {"M 3,0", {"+A(3,0)", "A=(0,0)(1,0)(3,0)"}},
            {"M 4,0 4,1 4,2", {"+A(4,0)", "A=(0,0)(1,0)(3,0)(4,0)", "+A(4,1)", "A=(0,0)(1,0)(3,0)(4,0)(4,1)", "+A(4,2)!",
                               "home 1/1", "A=(0,0)(1,0)(3,0)(4,0)(4,1)(4,2)", "A done"}},
        }},
        {"PortalPartnerRefusedAtTheGoal", {{"....A", ".....", "a1.1."}, {}, {}, {{'A', 2}}}, {
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0", {"+A(1,0)", "A=(0,0)(1,0)"}},
            {"M 3,0", {}},
            {"M 2,0", {}},
            {"M 1,1", {}},
            {"M 0,0", {"A=(0,0)"}},
        }},
        {"FromARefusedPortalABridgeIsCutToNotCrossed", {{"..1..", "a=..A", "....1"}, {}, {}, {{'A', 4}}}, {
            {"P 0,1", {"+A(0,1)^", "A=(0,1)"}},
            {"M 1,1 2,1 2,2", {"+A(1,1)", "A=(0,1)(1,1)", "+A(2,1)", "A=(0,1)(1,1)(2,1)", "+A(2,2)", "A=(0,1)(1,1)(2,1)(2,2)"}},
            {"M 1,1", {"A=(0,1)(1,1)"}},
        }},
        {"ReleaseAutoCompletes", {{"a..A"}}, {
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0 2,0", {"+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "A=(0,0)(1,0)(2,0)"}},
            {"R", {"+A(3,0)!", "home 1/1", "A=(0,0)(1,0)(2,0)(3,0)", "A done"}},
        }},
        {"NoAutoCompletionFromTheHome", {{"a.Aa"}}, {
            {"D 0,0 1,0 2,0", {"+A(0,0)^", "A=(0,0)", "+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "home 1/2", "A=(0,0)(1,0)(2,0)"}},
        }},
        {"NoAutoCompletionAtTheGoal", {{"a..A"}, {}, {}, {{'A', 3}}}, {
            {"D 0,0 1,0 2,0", {"+A(0,0)^", "A=(0,0)", "+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "A=(0,0)(1,0)(2,0)"}},
        }},
        {"NoAutoCompletionThroughAFence", {{"a..A"}, {}, {{{2, 0}, FenceSide::Right}}}, {
            {"D 0,0 1,0 2,0", {"+A(0,0)^", "A=(0,0)", "+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "A=(0,0)(1,0)(2,0)"}},
        }},
        {"FenceBlocksBothWays", {{"a.A"}, {}, {{{0, 0}, FenceSide::Right}}}, {
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0", {}},
            {"R", {"A="}},
            {"P 2,0", {"+A(2,0)^", "A=(2,0)"}},
            {"M 1,0", {"+A(1,0)", "A=(2,0)(1,0)"}},
            {"M 0,0", {}},
        }},
        {"TapsAndOneCellDrops", {{"a....A"}}, {
            // Press and release on an animal: the path is the animal, then empty.
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"R", {"A="}},
            // Out and back onto the animal: cut to it, and the release drops it.
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0", {"+A(1,0)", "A=(0,0)(1,0)"}},
            {"M 0,0", {"A=(0,0)"}},
            {"R", {"A="}},
            // A tap on the home of a five-cell path: restarted, then cleared.
            {"D 0,0 1,0 2,0 3,0 4,0", {"+A(0,0)^", "A=(0,0)", "+A(1,0)", "A=(0,0)(1,0)", "+A(2,0)", "A=(0,0)(1,0)(2,0)",
                                       "+A(3,0)", "A=(0,0)(1,0)(2,0)(3,0)", "+A(4,0)", "A=(0,0)(1,0)(2,0)(3,0)(4,0)",
                                       "+A(5,0)!", "home 1/1", "A=(0,0)(1,0)(2,0)(3,0)(4,0)(5,0)", "A done"}},
            {"P 5,0", {"+A(5,0)^", "A=(5,0)"}},
            {"R", {"A="}},
            // A press that no path takes is dropped with its whole gesture.
            {"P 3,0", {}},
            {"M 2,0", {}},
            {"R", {}},
        }},
        {"BridgeSharedByTwoKinds", {{"..b..", "a.=.A", "..B.."}}, {
            {"D 0,1 1,1 2,1 3,1 4,1", {"+A(0,1)^", "A=(0,1)", "+A(1,1)", "A=(0,1)(1,1)", "+A(2,1)", "A=(0,1)(1,1)(2,1)",
                                       "+A(3,1)", "A=(0,1)(1,1)(2,1)(3,1)", "+A(4,1)!", "home 1/1",
                                       "A=(0,1)(1,1)(2,1)(3,1)(4,1)", "A done"}},
            // B crosses A's bridge: A stays whole.
            {"D 2,2 2,1 2,0", {"+B(2,2)^", "B=(2,2)", "+B(2,1)", "B=(2,2)(2,1)", "+B(2,0)!", "home 1/1",
                               "B=(2,2)(2,1)(2,0)", "B done"}},
            // A press on the bridge goes to the first kind, which is cut there.
            {"P 2,1", {"A=(0,1)(1,1)(2,1)"}},
            {"R", {}},
        }},
        {"MoveOntoAnotherPathErasesIt", {{"b.B", "a.A"}}, {
            {"D 0,1 1,1", {"+B(0,1)^", "B=(0,1)", "+B(1,1)", "B=(0,1)(1,1)", "+B(2,1)!", "home 1/1", "B=(0,1)(1,1)(2,1)", "B done"}},
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0 1,1", {"+A(1,0)", "A=(0,0)(1,0)", "+A(1,1)", "A=(0,0)(1,0)(1,1)", "B="}},
            {"M 2,1", {}},
            {"M 1,0 2,0", {"A=(0,0)(1,0)", "+A(2,0)!", "home 1/1", "A=(0,0)(1,0)(2,0)", "A done"}},
        }},
        {"PortalErasesInTheOrderOfTheActivePath", {{"B..bC", "...1.", ".c...", "a1..A"}, {}, {}, {{'B', 2}, {'C', 2}}}, {
            {"D 1,1 1,0", {"+C(1,1)^", "C=(1,1)", "+C(1,0)", "C=(1,1)(1,0)"}},
            {"D 3,3 3,2", {"+B(3,3)^", "B=(3,3)", "+B(3,2)", "B=(3,3)(3,2)"}},
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0", {"+A(1,0)", "+A(3,2)", "A=(0,0)(1,0)(3,2)", "C=", "B="}},
        }},
        {"PressOntoAPortalPartnerErasesLikeAMove", {{"....1b", "......", "a1..AB"}, {}, {}, {{'B', 2}}}, {
            {"P 0,0", {"+A(0,0)^", "A=(0,0)"}},
            {"M 1,0", {"+A(1,0)", "+A(4,2)", "A=(0,0)(1,0)(4,2)"}},
            {"M 1,0", {"A=(0,0)(1,0)"}},
            {"R", {}},
            {"D 5,2 4,2", {"+B(5,2)^", "B=(5,2)", "+B(4,2)", "B=(5,2)(4,2)"}},
            // A continues through its portal onto B's cell: B goes, after A's change.
            {"P 4,2", {"+A(4,2)", "A=(0,0)(1,0)(4,2)", "B="}},
            {"R", {}},
        }},
    };
    return cases;
}

class PathCases : public ::testing::TestWithParam<Case> {};

TEST_P(PathCases, PublishesExactlyTheExpectedEvents) {
    const auto& c = GetParam();
    GridLevel grid(c.grid);
    EventLog log(grid);
    Gesture gesture(grid.Paths());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + c.steps[i].action);
        RunStep(gesture, c.steps[i].action);
        EXPECT_EQ(log.Take(), c.steps[i].expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Field, PathCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace Quorvel::Testing
