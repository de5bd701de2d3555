"""Writes a level asset, and the path tutorial of a level that teaches something, in
the layout of the committed files."""

import json

from board import SIDES


def cell(board, c):
    x, y = board.xy(c)
    return [x, y]


def dumps_cells(cells):
    return "[" + ", ".join("[%d, %d]" % (x, y) for x, y in cells) + "]"


def level_json(name, board, solutions, all_cells, use_goals, steps, timer, tutorial, gifts, rotations):
    out = ['{', '  "type": "Level",', '  "Name": "%s",' % name, '  "SceneName": "Level",']
    if not all_cells:
        out.append('  "UseAllCellsGoal": false,')
    if use_goals:
        out.append('  "UseAnimalsGoals": true,')
    if steps:
        out.append('  "UseStepsCountGoal": true,')
    if timer:
        out.append('  "UseTimer": true,')
    out.append('  "Width": %d,' % board.W)
    out.append('  "Height": %d,' % board.H)
    if timer:
        out.append('  "Timer": %d,' % timer)
    if tutorial:
        out.append('  "Tutorial": "%s",' % tutorial)
    if steps:
        out.append('  "StepsCountGoal": %d,' % steps)
    out.append('  "Animals": [')
    kinds = []
    for k, kind in enumerate(board.kinds):
        sol = [board.xy(c) for c in solutions[k]]
        kinds.append("\n".join([
            '    {',
            '      "Animal": "animals/%s",' % kind.name,
            '      "Goal": %d,' % (kind.goal if use_goals else 0),
            '      "HomePosition": [%d, %d],' % board.xy(kind.home),
            '      "AnimalPositions": %s,' % dumps_cells(board.xy(a) for a in kind.animals),
            '      "Solution": %s' % dumps_cells(sol),
            '    }']))
    out.append(",\n".join(kinds))
    out.append('  ],')

    def block(key, items):
        if not items:
            out.append('  "%s": [],' % key)
            return
        out.append('  "%s": [' % key)
        out.append(",\n".join("    " + i for i in items))
        out.append('  ],')

    items = []
    for c in sorted(board.items, key=lambda c: board.xy(c)):
        x, y = board.xy(c)
        items.append('{"FieldObj": "objects/%s", "Position": [%d, %d], "StepsLimitIncrease": %d}'
                     % (board.item_names[c], x, y, board.items[c][1]))
    block("CollectableItems", items)
    obstacles = []
    for c in sorted(board.obstacles, key=lambda c: board.xy(c)):
        x, y = board.xy(c)
        obstacles.append('{"FieldObj": "objects/%s", "Position": [%d, %d], "RotationCount": %d}'
                         % (board.obstacles[c], x, y, rotations.get((x, y), 0)))
    block("Obstacles", obstacles)
    block("Fences", ['{"FieldObj": "objects/Fence%s", "Position": [%d, %d]}' % (side, x, y)
                     for x, y, side in board.fences])
    bridges = []
    for c in sorted(board.bridges, key=lambda c: board.xy(c)):
        x, y = board.xy(c)
        bridges.append('{"FieldObj": "objects/Bridge%s", "Position": [%d, %d]}'
                       % ("Vertical" if board.bridges[c] else "Horizontal", x, y))
    block("Bridges", bridges)
    portals = []
    for a, b in board.portal_pairs:
        portals.append('{\n      "Portal": {"FieldObj": "objects/Portal", "Position": [%d, %d]},\n'
                       '      "Portal2": {"FieldObj": "objects/Portal", "Position": [%d, %d]}\n    }'
                       % (board.xy(a) + board.xy(b)))
    block("Portals", portals)
    gift_lines = ['{"Type": 0, "Amount": %d, "IsGivenOnStart": %s}' % (amount, "true" if start else "false")
                  for amount, start in gifts]
    block("BoosterGifts", gift_lines)
    out[-1] = out[-1].rstrip(",")
    out.append("}")
    text = "\n".join(out) + "\n"
    json.loads(text)  # the layout above must stay valid JSON
    return text


POINTER_DELAY = 0.6
# On a level with a timer or length goals the in-level intro's plates cover the field
# for its first 2 s: the pointer starts after them.
POINTER_DELAY_AFTER_INTRO = 2.4


def tutorial_json(name, board, solutions, text, show, all_cells, analytics, intro):
    """A path tutorial template: its text from the "Tutorial" table, its pointer walking
    the stored solutions of the kinds in show (letters), in that order."""
    paths = []
    for letter in show:
        k = board.index[letter]
        paths.append('          { "Animal": "animals/%s", "Path": %s }'
                     % (board.kinds[k].name, dumps_cells(board.xy(c) for c in solutions[k])))
    flag = lambda b: "true" if b else "false"
    out = ['{', '  "type": "Template",', '  "root": {', '    "name": "%sTutorial",' % name, '    "components": [',
           '      {', '        "type": "GenericTutorial",',
           '        "_localizedText": { "TableReference": "Tutorial", "EntryReference": "%s" },' % text,
           '        "_levelState": "runtime/LevelState",',
           '        "_delay": %s,' % (POINTER_DELAY_AFTER_INTRO if intro else POINTER_DELAY), '        "_repeatDelay": 0.6,', '        "_pointerWaitTime": 0.5,',
           # the notice asks for every cell: only where the level wants them all
           '        "_notifyAllCells": %s,' % flag(all_cells),
           '        "_sendAnalytics": %s,' % flag(analytics),
           '        "_drawLine": true,', '        "_pointerIgnoresWrongPath": false,']
    if paths:
        out += ['        "_paths": ['] + [",\n".join(paths)] + ['        ]']
    else:
        out.append('        "_paths": []')
    out += ['      }', '    ]', '  }', '}']
    text = "\n".join(out) + "\n"
    json.loads(text)
    return text
