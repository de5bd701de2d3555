"""The level tool's path tutorials: the pointer walks the stored solutions of the kinds
asked for, and the all-cells notice follows the level's all-cells goal."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))

from board import Board  # noqa: E402
from levelfile import tutorial_json  # noqa: E402
from solver import solve  # noqa: E402


def tutorial(all_cells, show, intro=False):
    board = Board(["b.B",
                   "c.C"])
    sols, _, _, _ = solve(board, all_cells, False, None, limit=1)
    return json.loads(tutorial_json("Level07", board, sols[0], "StepLimit6", show, all_cells, False, intro))["root"]


class TutorialFileTest(unittest.TestCase):
    def test_the_pointer_walks_the_kinds_asked_for_in_their_order(self):
        root = tutorial(True, "cb")
        self.assertEqual(root["name"], "Level07Tutorial")
        component = root["components"][0]
        self.assertEqual(component["type"], "GenericTutorial")
        self.assertEqual(component["_localizedText"], {"TableReference": "Tutorial", "EntryReference": "StepLimit6"})
        self.assertEqual(component["_paths"], [
            {"Animal": "animals/Cat", "Path": [[0, 0], [1, 0], [2, 0]]},
            {"Animal": "animals/Bunny", "Path": [[0, 1], [1, 1], [2, 1]]}])
        self.assertTrue(component["_notifyAllCells"])
        self.assertFalse(component["_sendAnalytics"])

    def test_text_alone_and_no_notice_where_cells_may_stay_empty(self):
        component = tutorial(False, "")["components"][0]
        self.assertEqual(component["_paths"], [])
        self.assertFalse(component["_notifyAllCells"])

    def test_on_a_level_with_an_intro_the_pointer_waits_for_the_plates(self):
        self.assertEqual(tutorial(True, "b")["components"][0]["_delay"], 0.6)
        self.assertEqual(tutorial(True, "b", intro=True)["components"][0]["_delay"], 2.4)


if __name__ == "__main__":
    unittest.main()
