"""The level tool's solver on small fields whose answers are known by hand."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))

from board import Board  # noqa: E402
from solver import solve, shortest_total  # noqa: E402


def count(rows, all_cells=True, goals=None, bonuses=None, fences=(), steps=None):
    board = Board(rows, fences, goals, bonuses)
    sols, n, complete, _ = solve(board, all_cells, goals is not None, steps, limit=3)
    return board, sols, n, complete


class SolverTest(unittest.TestCase):
    def test_a_corridor_has_one_way(self):
        board, sols, n, complete = count(["b..B"])
        self.assertEqual((n, complete), (1, True))
        self.assertEqual([board.xy(c) for c in sols[0][0]], [(0, 0), (1, 0), (2, 0), (3, 0)])

    def test_the_all_cells_goal_leaves_one_of_four_ways(self):
        # from (0, 1) to (2, 0) on a 3x2 field there are four ways; one walks every cell
        board, sols, n, complete = count(["b..",
                                          "..B"])
        self.assertEqual((n, complete), (1, True))
        self.assertEqual([board.xy(c) for c in sols[0][0]], [(0, 1), (0, 0), (1, 0), (1, 1), (2, 1), (2, 0)])
        _, _, n, _ = count(["b..",
                            "..B"], all_cells=False)
        self.assertEqual(n, 3)  # the count stops at its limit
        # the same ends on one colour of a checkerboard with an even number of cells
        _, _, n, complete = count(["b.B",
                                   "..."])
        self.assertEqual((n, complete), (0, True))

    def test_a_fence_rules_out_ways(self):
        _, _, n, _ = count(["b..",
                            "..B"], all_cells=False, fences=[(0, 1, "Right")])
        self.assertEqual(n, 2)

    def test_a_bridge_carries_two_kinds_and_needs_both_passes(self):
        _, sols, n, _ = count([".h.",
                               "c-C",
                               ".H."], all_cells=False)
        self.assertEqual(n, 1)
        _, _, n, _ = count(["h..",
                            "c-C",
                            ".H."])
        self.assertEqual(n, 0)  # the corners cannot all be walked

    def test_another_kinds_cells_are_walls(self):
        _, _, n, complete = count(["bcB",
                                   "..C"], all_cells=False)
        self.assertEqual((n, complete), (0, True))

    def test_a_portal_takes_its_partner_in(self):
        board, sols, n, _ = count(["p1#1P"], all_cells=False)
        self.assertEqual(n, 1)
        self.assertEqual([board.xy(c) for c in sols[0][0]], [(0, 0), (1, 0), (3, 0), (4, 0)])

    def test_length_goals_count_cells_and_collectables_raise_them(self):
        for goal, ways in ((3, 1), (4, 0), (5, 3), (6, 0)):
            _, _, n, _ = count(["...",
                                "b.B"], all_cells=False, goals={"b": goal})
            self.assertEqual(n, ways, goal)
        # the one way round the rock holds five cells: goal 3 and the apple's 2
        board, sols, n, _ = count(["*..",
                                   "b#B"], all_cells=False, goals={"b": 3}, bonuses={(0, 1): 2})
        self.assertEqual(n, 1)
        self.assertIn(board.cell(0, 1), sols[0][0])
        _, _, n, _ = count(["...",
                            "b#B"], all_cells=False, goals={"b": 3})
        self.assertEqual(n, 0)

    def test_the_tight_step_limit_is_the_shortest_total(self):
        board = Board(["b..B",
                       "c..C"])
        total, _ = shortest_total(board, False)
        self.assertEqual(total, 8)


if __name__ == "__main__":
    unittest.main()
