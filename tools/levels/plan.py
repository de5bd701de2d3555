"""The shipped levels, in playing order: one thing taught at a time, then combined.

Each entry is a hand-drawn map (see board.py) or a recipe for the generator
(generate.py). Keys:
  map / fences          a hand-drawn field
  like                  the field of another level (by number), goals of its own
  gen                   (width, height, kinds): a generated field; with
    obstacles, portals, bridges, extra (more animals of a kind), stumps (mixed
    obstacle looks), letters (which kinds), fences (at most this many fences that
    rule out other solutions), seed
  crossing              a kind's shortest path runs over another kind's path
  unique                keep generating until the solution is the only one
  all_cells             the all-cells goal (on unless False)
  goals                 "auto" (each kind's intended length less its bonus) or
                        {letter: goal}; switches the length goals on
  items                 (number, bonus) of collectables laid on the intended paths
  steps                 "tight": the step limit is the fewest cells that pass
  timer                 seconds of the countdown
  gifts                 [(hints, given on start)]
  tutorial              a hand-made tutorial template
  teach                 a path tutorial written with the level: text (its key in the
                        locales' "Tutorial" table; STEP_LIMIT names the level's step
                        limit), show (the kinds, by letter, whose stored solutions the
                        pointer walks, in order; "" for the text alone), analytics
                        (send "tutorCompleted", off unless asked)

The first level that brings a rule teaches it in one short sentence, and every level
with a step limit states it before the player draws.
"""

BUTTON_TUTORIAL = "templates/tutorials/HintButton"  # on the first level that gives hints
STEP_LIMIT = "StepLimit{steps}"  # one text per limit, its number written out in each locale

LEVELS = [
    # ---- one kind
    dict(map=["..B",
              "...",
              "b.."], teach=dict(text="DrawPath", show="b", analytics=True)),
    dict(gen=(3, 4, 1), letters="c", seed=2),
    dict(gen=(4, 4, 1), letters="h", seed=3, extra=1, teach=dict(text="OnePathPerKind", show="h")),
    dict(gen=(4, 5, 1), letters="s", seed=4, extra=2),
    # ---- several kinds
    dict(gen=(4, 4, 2), letters="cf", seed=5, unique=True, teach=dict(text="CrossingErases", show="cf")),
    dict(gen=(4, 5, 2), letters="bp", seed=6, unique=True),
    dict(gen=(5, 5, 3), letters="chs", seed=7, unique=True),
    dict(gen=(5, 5, 3), letters="bfp", seed=8, unique=True, extra=1),
    # ---- crossings that erase: the shortest paths run into each other
    dict(gen=(4, 4, 2), seed=9, crossing=True, unique=True),
    dict(gen=(5, 4, 2), seed=10, crossing=True, unique=True),
    dict(gen=(5, 6, 4), seed=11, crossing=True, unique=True),
    # ---- fences
    dict(gen=(4, 4, 2), seed=12, fences=3, unique=True),
    dict(gen=(5, 5, 2), seed=13, fences=4, unique=True, teach=dict(text="Fences", show="b")),
    dict(gen=(5, 6, 3), seed=14, fences=6, unique=True),
    dict(gen=(6, 6, 4), seed=15, fences=6, unique=True),
    # ---- bridges
    dict(gen=(4, 4, 2), seed=16, bridges=1, unique=True, teach=dict(text="Bridges", show="hb")),
    dict(map=["..h..",
              ".....",
              "c.-.C",
              ".....",
              "..H.."]),
    dict(gen=(5, 5, 3), seed=18, bridges=1, unique=True),
    dict(gen=(6, 6, 4), seed=19, bridges=2, unique=True),
    # ---- portals
    dict(gen=(4, 4, 2), seed=20, portals=1, unique=True, teach=dict(text="Portals", show="c")),
    dict(gen=(5, 4, 2), seed=21, portals=1, unique=True),
    dict(gen=(5, 6, 3), seed=22, portals=1, unique=True),
    dict(gen=(6, 6, 4), seed=23, portals=2, unique=True, fences=3),
    # ---- obstacles
    dict(gen=(4, 5, 2), seed=24, obstacles=2, unique=True, teach=dict(text="Obstacles", show="s")),
    dict(gen=(5, 5, 3), seed=25, obstacles=3, stumps=True, unique=True),
    dict(gen=(5, 6, 3), seed=26, obstacles=4, stumps=True, unique=True),
    dict(gen=(6, 6, 4), seed=27, obstacles=4, stumps=True, unique=True),
    # ---- length goals, then collectables that raise them
    dict(gen=(4, 4, 2), seed=28, goals="auto", unique=True, teach=dict(text="LengthGoals", show="p")),
    dict(gen=(5, 5, 2), seed=29, goals="auto", items=(1, 1), letters="bs", unique=True,
         teach=dict(text="Collectables", show="b")),
    dict(gen=(5, 5, 3), seed=30, goals="auto", items=(2, 1), letters="bhp", unique=True),
    dict(gen=(5, 6, 3), seed=31, goals="auto", items=(3, 2), unique=True),
    dict(gen=(6, 6, 3), seed=32, goals="auto", items=(3, 1), obstacles=2, unique=True),
    # ---- the all-cells goal off, then on, on one field
    dict(like=34, all_cells=False, teach=dict(text="SomeCellsEmpty", show="bc")),
    dict(gen=(5, 6, 3), seed=34, unique=True),
    # ---- the step limit
    dict(gen=(5, 5, 2), seed=35, all_cells=False, steps="tight", obstacles=3, teach=dict(text=STEP_LIMIT, show="fh")),
    dict(gen=(5, 6, 3), seed=36, all_cells=False, steps="tight", obstacles=3, teach=dict(text=STEP_LIMIT, show="")),
    dict(gen=(6, 6, 3), seed=37, all_cells=False, steps="tight", obstacles=4, stumps=True,
         teach=dict(text=STEP_LIMIT, show="")),
    # ---- timed levels
    dict(gen=(5, 5, 3), seed=38, timer=60, unique=True),
    dict(gen=(5, 6, 3), seed=39, timer=60, all_cells=False, goals="auto", items=(2, 1), letters="bhp"),
    dict(gen=(6, 6, 4), seed=40, timer=90, unique=True),
    # ---- hint gifts
    dict(gen=(5, 6, 4), seed=41, unique=True, gifts=[(2, True)], tutorial=BUTTON_TUTORIAL),
    dict(gen=(6, 6, 4), seed=42, unique=True, gifts=[(1, False)]),
    # ---- everything together
    dict(gen=(6, 6, 4), seed=43, fences=4, obstacles=2, unique=True),
    dict(gen=(6, 7, 4), seed=44, bridges=1, portals=1, unique=True, fences=4),
    dict(gen=(6, 7, 5), seed=45, obstacles=3, stumps=True, fences=4, unique=True, gifts=[(1, False)]),
    dict(gen=(6, 7, 4), seed=46, all_cells=False, goals="auto", items=(3, 2), bridges=1),
    dict(gen=(6, 7, 5), seed=47, portals=1, obstacles=2, timer=120, unique=True, fences=4),
    dict(gen=(6, 8, 5), seed=48, bridges=2, obstacles=2, unique=True, fences=4),
    dict(gen=(6, 8, 5), seed=49, all_cells=False, steps="tight", obstacles=5, stumps=True, portals=1,
         teach=dict(text=STEP_LIMIT, show="")),
    dict(gen=(6, 8, 5), seed=50, extra=2, fences=6, unique=True, gifts=[(2, False)]),
    dict(gen=(7, 7, 5), seed=51, portals=2, obstacles=2, unique=True, fences=4),
    dict(gen=(7, 8, 5), seed=52, goals="auto", items=(2, 1), bridges=1, unique=True, fences=4),
    dict(gen=(7, 8, 6), seed=53, obstacles=4, stumps=True, timer=150, unique=True, fences=4),
    dict(gen=(7, 8, 6), seed=54, bridges=2, portals=1, unique=True, fences=4),
    dict(gen=(7, 8, 6), seed=55, extra=3, fences=6, unique=True, gifts=[(1, False)]),
    dict(gen=(7, 9, 6), seed=56, all_cells=False, goals="auto", items=(4, 2), portals=1, obstacles=3),
    dict(gen=(7, 9, 6), seed=57, bridges=2, obstacles=3, timer=180, unique=True, fences=4),
    dict(gen=(7, 9, 6), seed=58, portals=2, fences=6, unique=True),
    dict(gen=(7, 9, 6), seed=59, extra=3, bridges=1, portals=1, obstacles=2, unique=True, fences=4),
    dict(gen=(7, 10, 6), seed=60, bridges=2, portals=2, fences=6, obstacles=2, unique=True, gifts=[(3, False)]),
]
