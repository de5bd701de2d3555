#!/usr/bin/env python3
"""Writes the in-level screen (the "GameplayCanvas" object) into assets/scenes/Level.json.

The screen is laid out on the 1080 x 1920 reference canvas: the caption, the goals
and the timer along the top, the booster strip and the speed-up button at the bottom,
the tip above the strip and the intro's plates in the middle. Only this object of the
scene is rewritten (keeping whatever children the booster strip has been given); the
rest of the file is left byte for byte as it is.

    tools/make-gameplay-screen.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENE = ROOT / "assets" / "scenes" / "Level.json"
NAME = "GameplayCanvas"
SCREEN = f"{NAME}/Gameplay"

BROWN = "#5C3518"
CREAM = "#FFF4DC"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return {
        "type": "RectTransform",
        "anchorMin": list(anchor),
        "anchorMax": list(anchor_max or anchor),
        "pivot": list(pivot or anchor),
        "anchoredPosition": list(pos),
        "sizeDelta": list(size),
    }


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(sprite, color="#FFFFFF", sliced=False, raycast=False, border=36):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = 1
        c["border"] = {"left": border, "bottom": border, "right": border, "top": border}
    else:
        c["preserveAspect"] = True
    return c


def text(value, size, alignment=4, color=BROWN, rich=True):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color,
            "wordWrap": False, "richText": rich, "raycastTarget": False}


def localized(key):
    return {"type": "LocalizedText", "_string": {"TableReference": "Gameplay", "EntryReference": key}}


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def goal_view(path, name, icon, pos, size, kind="GoalView", label_size=52, extra=None, panel=False):
    """A counter: an icon, the label and the check mark in its place once reached."""
    p = f"{path}/{name}"
    width, height = size
    icon_size = height - 24
    comps = [
        rect((0.5, 0.5), pos, size),
        *([image("sprites/ui/panel", CREAM, sliced=True, border=30)] if panel else []),
        {"type": "Animator", "controller": "animators/GoalView"},
        dict({"type": kind, "_animator": f"#{p}", "_label": f"#{p}/Label", "_check": f"#{p}/Check"}, **(extra or {})),
    ]
    icon_x = -width / 2 + 14 + icon_size / 2
    label_w = width - icon_size - 24
    label_x = icon_x + icon_size / 2 + 8 + label_w / 2
    return obj(name, comps, [
        obj("Icon", [rect((0.5, 0.5), (icon_x, 0), (icon_size, icon_size)), image(icon)]),
        obj("Label", [rect((0.5, 0.5), (label_x, 0), (label_w, height)), text("0/0", label_size)]),
        obj("Check", [rect((0.5, 0.5), (label_x - label_w / 2 + 40, 0), (70, 70)), image("sprites/ui/check")],
            active=False),
    ])


def color_goal_view(path, name, label_size=40, width=180):
    return goal_view(path, name, "sprites/ui/paw", (0, 0), (width, 92), kind="ColorGoalView", label_size=label_size,
                     extra={"_colorImage": f"#{path}/{name}/Icon"}, panel=True)


def top_bar():
    goals = f"{SCREEN}/Top/Goals"
    colors = f"{SCREEN}/Top/ColorGoals"
    return obj("Top", [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 420]}], [
        # The caption: the displayed level number over "Lvl".
        obj("LevelBadge", [rect((0, 1), (24, -36), (146, 150)), image("sprites/ui/badge", sliced=True)], [
            obj("Label", [stretch(), dict(text("0\nLvl", 44), lineSpacing=0.9)]),
        ]),
        # The goals tab: animals at home and cells covered; the kinds' goals below.
        obj("Goals", [rect((0.5, 1), (0, -36), (446, 150)), image("sprites/ui/panel", CREAM, sliced=True),
                      {"type": "GoalsTabViewModel", "_levelState": "runtime/LevelState",
                       "_fieldViewModel": "#FieldPresenter", "_currentLevel": "runtime/CurrentLevel",
                       "_mainGoal": f"#{goals}/Content/Main", "_allCellsGoal": f"#{goals}/Content/Cells",
                       "_colorGoalView": f"#{colors}/Kind"}], [
            {"name": "Content", "components": [stretch(), {"type": "LayoutGroup", "spacing": 6}], "children": [
                goal_view(f"{goals}/Content", "Main", "sprites/ui/house", (0, 0), (176, 100), label_size=44),
                goal_view(f"{goals}/Content", "Cells", "sprites/field/cell", (0, 0), (236, 100), label_size=44),
            ]},
        ]),
        obj("ColorGoals", [rect((0.5, 1), (0, -196), (446, 96)), {"type": "LayoutGroup", "spacing": 8}], [
            color_goal_view(colors, "Kind"),
        ]),
        # The countdown.
        obj("Timer", [rect((1, 1), (-24, -36), (206, 150)), image("sprites/ui/panel", CREAM, sliced=True),
                      {"type": "TimerView", "_timerProvider": "providers/LevelTimerProvider",
                       "_timerText": f"#{SCREEN}/Top/Timer/Text", "_bar": f"#{SCREEN}/Top/Timer/Bar"}], [
            obj("Clock", [rect((0, 0.5), (12, 18), (56, 56), pivot=(0, 0.5)), image("sprites/ui/clock")]),
            obj("Text", [rect((1, 0.5), (-14, 18), (124, 64), pivot=(1, 0.5)), text("00:00", 42)]),
            obj("Bar", [rect((0.5, 0), (0, 20), (172, 30), pivot=(0.5, 0)),
                        {"type": "Slider", "value": 1, "interactable": False,
                         "fillRect": f"#{SCREEN}/Top/Timer/Bar/Fill"}], [
                obj("Back", [stretch(), image("sprites/ui/bar_back", sliced=True, border=16)]),
                obj("Fill", [stretch(), image("sprites/ui/bar_fill", sliced=True, border=16)]),
            ]),
        ]),
    ])


def bottom_bar():
    return [
        # The booster buttons are put into this strip; it fades in when the intro ends.
        obj("BoosterStrip", [rect((0.5, 0), (0, 60), (640, 200), pivot=(0.5, 0)),
                             {"type": "CanvasGroup", "alpha": 0, "interactable": False},
                             {"type": "LayoutGroup", "spacing": 30}]),
        obj("SpeedUp", [rect((0.5, 0), (0, 70), (210, 210), pivot=(0.5, 0)),
                        image("sprites/ui/speedup", raycast=True),
                        {"type": "CanvasGroup", "alpha": 0},
                        {"type": "Button", "pressedColor": [0.85, 0.85, 0.85, 1]}], active=False),
        obj("AllCellsTip", [rect((0.5, 0), (0, 300), (820, 130), pivot=(0.5, 0)),
                            image("sprites/ui/panel", CREAM, sliced=True),
                            {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}], [
            obj("Text", [stretch(), text("", 54), localized("AllCellsTip")]),
        ], active=False),
    ]


def plates():
    plates_path = f"{SCREEN}/Plates"
    goals = f"{plates_path}/AnimalGoalPlate/Goals"
    return obj("Plates", [rect((0.5, 0.5), (0, -2000), (760, 480)),
                          {"type": "LayoutGroup", "vertical": True, "spacing": 30}], [
        obj("TimePlate", [rect((0.5, 0.5), (0, 0), (700, 190)), image("sprites/ui/panel", CREAM, sliced=True)], [
            obj("Clock", [rect((0, 0.5), (40, 0), (130, 130), pivot=(0, 0.5)), image("sprites/ui/clock")]),
            obj("Text", [rect((0, 0.5), (190, 0), (480, 120), pivot=(0, 0.5)), text("", 60, alignment=3),
                         localized("TimePlate")]),
        ]),
        obj("AnimalGoalPlate", [rect((0.5, 0.5), (0, 0), (700, 230)), image("sprites/ui/panel", CREAM, sliced=True)], [
            obj("Text", [rect((0.5, 1), (0, -22), (640, 70), pivot=(0.5, 1)), text("", 50), localized("GoalsPlate")]),
            obj("Goals", [rect((0.5, 0), (0, 30), (640, 110), pivot=(0.5, 0)), {"type": "LayoutGroup", "spacing": 16}], [
                color_goal_view(goals, "Kind", label_size=46, width=206),
            ]),
        ]),
    ], active=False)


def screen():
    s = SCREEN
    return {
        "name": NAME,
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "renderMode": 1, "sortingOrder": 5, "planeDistance": 5, "matchWidthOrHeight": 1},
        ],
        "children": [obj("Gameplay", [
            stretch(),
            {"type": "CanvasGroup"},
            {"type": "Animator", "controller": "animators/GameplayView"},
            {"type": "GameplayView",
             "_animator": f"#{s}",
             "_levelState": "runtime/LevelState",
             "_currentLevel": "runtime/CurrentLevel",
             "_saveProvider": "providers/SaveProvider",
             "_uiProvider": "providers/UIProvider",
             "_interactionProvider": "providers/InteractionProvider",
             "_timerProvider": "providers/LevelTimerProvider",
             "_pauseProvider": "providers/PauseProvider",
             "_screenGroup": f"#{s}",
             "_fieldView": "#Field",
             "_fieldViewModel": "#FieldPresenter",
             "_boosters": f"#{s}/BoosterStrip",
             "_speedUpButton": f"#{s}/SpeedUp",
             "_speedUpImage": f"#{s}/SpeedUp",
             "_speedUpAppearDelay": 0.5,
             "_label": f"#{s}/Top/LevelBadge/Label",
             "_format": "{0}\nLvl",
             "_allCellsTip": f"#{s}/AllCellsTip",
             "_cellPingsBeforeTip": 3,
             "_stayTime": 2.0,
             "_plates": f"#{s}/Plates",
             "_timePlate": f"#{s}/Plates/TimePlate",
             "_animalGoalPlate": f"#{s}/Plates/AnimalGoalPlate",
             "_colorGoalView": f"#{s}/Plates/AnimalGoalPlate/Goals/Kind",
             "_durationMultiplier": 1.0},
        ], [top_bar(), *bottom_bar(), plates()])],
    }


def object_span(text, name):
    """The [start, end) of the object literal named `name` at the top of "objects"."""
    key = f'"name": "{name}"'
    at = text.find(key)
    if at < 0:
        return None
    start = text.rfind("{", 0, at)
    depth, i = 0, start
    in_string = False
    while i < len(text):
        c = text[i]
        if in_string:
            if c == "\\":
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return start, i + 1
        i += 1
    raise ValueError("unbalanced scene file")


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for child in tree.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def main():
    text_ = SCENE.read_text()
    span = object_span(text_, NAME)
    tree = screen()
    if span:
        # The booster buttons that other screens put into the strip are theirs: keep them.
        old_strip = find(json.loads(text_[span[0]:span[1]]), "BoosterStrip")
        if old_strip and old_strip.get("children"):
            find(tree, "BoosterStrip")["children"] = old_strip["children"]
    body = json.dumps(tree, indent=2, ensure_ascii=False).replace("\n", "\n    ")
    if span:
        text_ = text_[:span[0]] + body + text_[span[1]:]
    else:
        # Right after the field, so that the field is built (and the level started)
        # before the screen's first frame, and away from the end of the list where
        # other screens are added.
        field = object_span(text_, "Field")
        text_ = text_[:field[1]] + ",\n    " + body + text_[field[1]:]
    json.loads(text_)
    SCENE.write_text(text_)


if __name__ == "__main__":
    main()
