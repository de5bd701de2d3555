#!/usr/bin/env python3
"""Writes the mascot: its sprites (in the field's style: soft fills, brown outlines),
its animator with one clip per state, its smoke puff and its template.

The mascot is a pug seen from the side with its face turned to the player, built from
parts (legs, body, tail, head, ears, eyes, a sleeping "z", a saucer and its beam) so
that the clips can make it run, sleep and be carried off. Canvas units throughout:
the template is 300 x 240 units, about a quarter of the reference screen's width.

Every clip keys every property that any of the mascot's clips moves, so a state
always starts from its own pose whatever the state before it left behind. The body's
active flag is left to the code (the run-in hides it as the mascot runs off).

Run from anywhere; the output is committed, so the game never needs this script.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

FAWN = "#e9c48f"
FAWN_LIGHT = "#f7e2c0"
OUTLINE = "#8a5f36"
MASK = "#4a3a34"
NOSE = "#1f1614"
FAR = [0.82, 0.74, 0.66, 1]   # the far legs, in the body's shade


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if isinstance(data, str):
            f.write(data)
        else:
            json.dump(data, f, indent=2, ensure_ascii=False)
            f.write("\n")


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n'
            + body + "\n</svg>\n")


# ---------------------------------------------------------------- sprites

def sprites():
    write("sprites/pug/body.svg", svg(200, 120,
        f'<ellipse cx="100" cy="62" rx="94" ry="52" fill="{FAWN}" stroke="{OUTLINE}" stroke-width="4"/>'
        f'<ellipse cx="92" cy="82" rx="58" ry="24" fill="{FAWN_LIGHT}"/>'
        f'<path d="M40 34 Q52 26 64 34 M120 24 Q134 18 148 26" fill="none" stroke="#c9a06a" '
        f'stroke-width="3" stroke-linecap="round"/>'))
    write("sprites/pug/leg.svg", svg(36, 64,
        f'<rect x="6" y="2" width="24" height="54" rx="12" fill="{FAWN}" stroke="{OUTLINE}" stroke-width="3.5"/>'
        f'<ellipse cx="18" cy="55" rx="12" ry="7" fill="{FAWN_LIGHT}" stroke="{OUTLINE}" stroke-width="3"/>'))
    write("sprites/pug/tail.svg", svg(56, 56,
        f'<path d="M10 46 Q4 14 30 10 Q50 8 46 28 Q42 40 30 32" fill="none" stroke="{OUTLINE}" '
        f'stroke-width="15" stroke-linecap="round"/>'
        f'<path d="M10 46 Q4 14 30 10 Q50 8 46 28 Q42 40 30 32" fill="none" stroke="{FAWN}" '
        f'stroke-width="8" stroke-linecap="round"/>'))
    write("sprites/pug/head.svg", svg(150, 140,
        f'<ellipse cx="75" cy="74" rx="62" ry="56" fill="{FAWN}" stroke="{OUTLINE}" stroke-width="4"/>'
        f'<path d="M52 36 Q75 28 98 36 M58 46 Q75 40 92 46" fill="none" stroke="#c9a06a" stroke-width="3" '
        f'stroke-linecap="round"/>'
        f'<ellipse cx="75" cy="98" rx="38" ry="28" fill="{MASK}"/>'
        f'<ellipse cx="75" cy="86" rx="11" ry="7.5" fill="{NOSE}"/>'
        f'<ellipse cx="72" cy="84" rx="3" ry="2" fill="#ffffff" fill-opacity="0.6"/>'
        f'<path d="M75 93 L75 102 M62 106 Q75 114 88 106" fill="none" stroke="{NOSE}" stroke-width="3" '
        f'stroke-linecap="round"/>'
        f'<ellipse cx="34" cy="92" rx="7" ry="4" fill="#ff7f9a" fill-opacity="0.55"/>'
        f'<ellipse cx="116" cy="92" rx="7" ry="4" fill="#ff7f9a" fill-opacity="0.55"/>'))
    # Folded ears: they rise from the crown and flop down over the sides of the head.
    write("sprites/pug/ears.svg", svg(150, 140,
        f'<path d="M50 24 Q26 14 12 30 Q8 46 22 58 Q30 40 48 36 Z" fill="{MASK}" stroke="#2e2420" '
        f'stroke-width="3" stroke-linejoin="round"/>'
        f'<path d="M100 24 Q124 14 138 30 Q142 46 128 58 Q120 40 102 36 Z" fill="{MASK}" stroke="#2e2420" '
        f'stroke-width="3" stroke-linejoin="round"/>'))
    eyes = "".join(f'<circle cx="{x}" cy="64" r="13" fill="#2a1e1e"/>'
                   f'<circle cx="{x + 4}" cy="59" r="5" fill="#ffffff"/>' for x in (50, 100))
    write("sprites/pug/eyes_open.svg", svg(150, 140, eyes))
    closed = "".join(f'<path d="M{x - 12} 64 Q{x} 74 {x + 12} 64" fill="none" stroke="#2a1e1e" '
                     f'stroke-width="4" stroke-linecap="round"/>' for x in (50, 100))
    write("sprites/pug/eyes_closed.svg", svg(150, 140, closed))
    write("sprites/pug/ufo.svg", svg(260, 140,
        '<ellipse cx="130" cy="58" rx="56" ry="46" fill="#bfe8ff" fill-opacity="0.9" stroke="#4a7fa8" '
        'stroke-width="4"/>'
        '<ellipse cx="112" cy="42" rx="16" ry="10" fill="#ffffff" fill-opacity="0.7"/>'
        '<ellipse cx="130" cy="92" rx="122" ry="34" fill="#b9a6e6" stroke="#5d4a96" stroke-width="4.5"/>'
        '<ellipse cx="130" cy="84" rx="96" ry="14" fill="#d8ccf5"/>'
        + "".join(f'<circle cx="{x}" cy="104" r="8" fill="#ffd93b" stroke="#c08a00" stroke-width="2.5"/>'
                  for x in (46, 88, 130, 172, 214))))
    write("sprites/pug/beam.svg", svg(200, 400,
        '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#fff6a8" stop-opacity="0.95"/>'
        '<stop offset="1" stop-color="#fff6a8" stop-opacity="0.25"/></linearGradient></defs>'
        '<path d="M70 0 L130 0 L196 400 L4 400 Z" fill="url(#g)"/>'))


# ---------------------------------------------------------------- template

def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite, color=None):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if color:
        c["color"] = color
    return c


def part(name, sprite, pos, size, pivot=(0.5, 0.5), color=None, active=True, children=None):
    node = {"name": name, "components": [rect((0.5, 0), pivot=pivot, pos=pos, size=size), image(sprite, color)]}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def fill(name, sprite, active=True):
    node = {"name": name, "components": [rect((0, 0), (1, 1), size=(0, 0)), image(sprite)]}
    if not active:
        node["active"] = False
    return node


# Where the parts rest, inside the 260 x 200 body (anchored at its bottom centre).
LEG_Y = 70
HEAD_POS = [-78, 118]
TORSO_POS = [18, 92]
ZZZ = [(-10, 0, 34), (22, 40, 44), (58, 86, 56)]


def template():
    legs = [part("LegBackFar", "sprites/pug/leg", [78, LEG_Y], [36, 64], (0.5, 0.9), FAR),
            part("LegFrontFar", "sprites/pug/leg", [-30, LEG_Y], [36, 64], (0.5, 0.9), FAR)]
    near = [part("LegBack", "sprites/pug/leg", [58, LEG_Y - 4], [36, 64], (0.5, 0.9)),
            part("LegFront", "sprites/pug/leg", [-50, LEG_Y - 4], [36, 64], (0.5, 0.9))]
    head = part("Head", "sprites/pug/head", HEAD_POS, [150, 140], (0.5, 0.25), children=[
        fill("Ears", "sprites/pug/ears"), fill("EyesOpen", "sprites/pug/eyes_open"),
        fill("EyesClosed", "sprites/pug/eyes_closed", active=False)])
    zzz = {"name": "Zzz", "active": False,
           "components": [rect((0.5, 0), pivot=(0.5, 0), pos=[-40, 200], size=[160, 160])],
           "children": [{"name": f"Z{i}", "components": [
               rect((0.5, 0), pos=[x, y], size=[s, s]), image("sprites/effects/zzz", "#5d4a96")]}
               for i, (x, y, s) in enumerate(ZZZ)]}
    body = {"name": "Body", "components": [rect((0.5, 0), pivot=(0.5, 0), pos=[0, 0], size=[260, 200])],
            "children": [
                {"name": "Shadow", "components": [rect((0.5, 0), pos=[10, 10], size=[220, 26]),
                                                  image("sprites/effects/puff", [0, 0, 0, 0.18])]},
                *legs,
                part("Tail", "sprites/pug/tail", [104, 118], [56, 56], (0.15, 0.15)),
                part("Torso", "sprites/pug/body", TORSO_POS, [200, 120]),
                *near, head, zzz]}
    ufo = {"name": "Ufo", "active": False,
           "components": [rect((0.5, 0), pivot=(0.5, 0), pos=[0, 760], size=[300, 160])],
           "children": [
               {"name": "Beam", "components": [rect((0.5, 0), pivot=(0.5, 1), pos=[0, 40], size=[240, 420]),
                                               image("sprites/pug/beam", [1, 1, 1, 0])]},
               {"name": "Saucer", "components": [rect((0, 0), (1, 1), size=(0, 0)), image("sprites/pug/ufo")]}]}
    puffs = [(-60, 40, 90), (0, 70, 120), (60, 36, 96), (-20, 130, 80), (50, 120, 70)]
    smoke = {"name": "Smoke", "active": False,
             "components": [rect((0.5, 0), pivot=(0.5, 0), pos=[0, 0], size=[260, 200]),
                            {"type": "Animator", "controller": "animators/PugSmoke"}],
             "children": [{"name": f"Puff{i}", "components": [
                 rect((0.5, 0), pos=[x, y], size=[s, s]), image("sprites/effects/puff", [0.93, 0.92, 0.9, 1])]}
                 for i, (x, y, s) in enumerate(puffs)]}
    root = {"name": "Pug",
            "components": [
                rect((1, 0), pivot=(0.5, 0), pos=[180, 320], size=[300, 240]),
                {"type": "Animator", "controller": "animators/Pug"},
                {"type": "AudioSource", "output": "audio/Mixer/Effects"},
                {"type": "PugView", "_animator": "#.", "_audioSource": "#.", "_snore": "audio/Snore",
                 "_body": "#Body", "_snoreDelay": 2.4, "_screenEntranceTime": 0.5, "_waitTime": 0.8,
                 "_disappearTime": 0.4, "_smoke": "#Smoke"}],
            "children": [ufo, body, smoke]}
    write("templates/Pug.json", {"type": "Template", "root": root})
    return puffs


# ---------------------------------------------------------------- animators

def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


# Every property any state moves, with its resting value.
POSE = {
    ("Body", "RectTransform.anchoredPosition"): [0, 0],
    ("Body", "Transform.localScale"): [1, 1, 1],
    ("Body", "Transform.localRotation"): 0,
    ("Body/LegFront", "Transform.localRotation"): 0,
    ("Body/LegBack", "Transform.localRotation"): 0,
    ("Body/LegFrontFar", "Transform.localRotation"): 0,
    ("Body/LegBackFar", "Transform.localRotation"): 0,
    ("Body/LegFront", "SceneObject.active"): True,
    ("Body/LegBack", "SceneObject.active"): True,
    ("Body/LegFrontFar", "SceneObject.active"): True,
    ("Body/LegBackFar", "SceneObject.active"): True,
    ("Body/Tail", "Transform.localRotation"): 0,
    ("Body/Tail", "RectTransform.anchoredPosition"): [104, 118],
    ("Body/Torso", "RectTransform.anchoredPosition"): TORSO_POS,
    ("Body/Torso", "Transform.localScale"): [1, 1, 1],
    ("Body/Head", "RectTransform.anchoredPosition"): HEAD_POS,
    ("Body/Head", "Transform.localRotation"): 0,
    ("Body/Head/EyesOpen", "SceneObject.active"): True,
    ("Body/Head/EyesClosed", "SceneObject.active"): False,
    ("Body/Zzz", "SceneObject.active"): False,
    ("Ufo", "SceneObject.active"): False,
    ("Ufo", "RectTransform.anchoredPosition"): [0, 760],
    ("Ufo/Beam", "Image.alpha"): 0,
}
for i, (x, y, s) in enumerate(ZZZ):
    POSE[(f"Body/Zzz/Z{i}", "RectTransform.anchoredPosition")] = [x, y]
    POSE[(f"Body/Zzz/Z{i}", "Image.alpha")] = 1


def clip(name, length, moves):
    """moves: {(path, property): [(time, value), ...]}; the rest of the pose is held."""
    tracks = []
    for key, rest in POSE.items():
        keys = moves.get(key) or [(0, rest), (length, rest)]
        tracks.append(track(key[0], key[1], keys))
    for key in moves:
        if key not in POSE:
            raise KeyError(f"{name}: {key} is not in the pose")
    rel = f"animators/clips/{name}"
    write(rel + ".json", {"type": "AnimationClip", "length": length, "tracks": tracks})
    return rel


def swing(amplitude, length, phase=1):
    a = amplitude * phase
    return [(0, 0), (length * 0.25, a), (length * 0.75, -a), (length, 0)]


def animators(puffs):
    stand = clip("PugStand", 1.2, {
        ("Body/Tail", "Transform.localRotation"): [(0, 0), (0.15, 18), (0.3, -6), (0.45, 18), (0.6, 0), (1.2, 0)],
        ("Body/Head", "Transform.localRotation"): [(0, 0), (0.6, 4), (1.2, 0)],
        ("Body/Torso", "Transform.localScale"): [(0, [1, 1, 1]), (0.6, [1.02, 1.03, 1]), (1.2, [1, 1, 1])],
    })
    run = clip("PugRun", 0.32, {
        ("Body/LegFront", "Transform.localRotation"): swing(32, 0.32),
        ("Body/LegBack", "Transform.localRotation"): swing(32, 0.32, -1),
        ("Body/LegFrontFar", "Transform.localRotation"): swing(32, 0.32, -1),
        ("Body/LegBackFar", "Transform.localRotation"): swing(32, 0.32),
        ("Body", "RectTransform.anchoredPosition"): [(0, [0, 0]), (0.08, [0, 14]), (0.16, [0, 0]),
                                                     (0.24, [0, 14]), (0.32, [0, 0])],
        ("Body/Tail", "Transform.localRotation"): swing(14, 0.32),
        ("Body/Head", "Transform.localRotation"): [(0, -3), (0.16, 3), (0.32, -3)],
    })
    low = [TORSO_POS[0], TORSO_POS[1] - 34]
    head_low = [HEAD_POS[0] + 6, HEAD_POS[1] - 52]
    zzz_moves = {}
    for i, (x, y, s) in enumerate(ZZZ):
        t0 = i * 0.6
        zzz_moves[(f"Body/Zzz/Z{i}", "RectTransform.anchoredPosition")] = [
            (0, [x, y - 40]), (t0, [x, y - 40]), (t0 + 1.2, [x + 12, y + 20]), (2.4, [x + 12, y + 20])]
        zzz_moves[(f"Body/Zzz/Z{i}", "Image.alpha")] = [(0, 0), (t0, 0), (t0 + 0.4, 1), (t0 + 1.2, 0), (2.4, 0)]
    sleep = clip("PugSleep", 2.4, {
        **{(f"Body/{leg}", "SceneObject.active"): [(0, False), (2.4, False)]
           for leg in ("LegFront", "LegBack", "LegFrontFar", "LegBackFar")},
        ("Body/Torso", "RectTransform.anchoredPosition"): [(0, low), (2.4, low)],
        ("Body/Torso", "Transform.localScale"): [(0, [1, 1, 1]), (1.2, [1.03, 1.07, 1]), (2.4, [1, 1, 1])],
        ("Body/Head", "RectTransform.anchoredPosition"): [(0, head_low), (1.2, [head_low[0], head_low[1] + 4]),
                                                          (2.4, head_low)],
        ("Body/Head", "Transform.localRotation"): [(0, 12), (2.4, 12)],
        ("Body/Tail", "Transform.localRotation"): [(0, -40), (2.4, -40)],
        ("Body/Tail", "RectTransform.anchoredPosition"): [(0, [100, 80]), (2.4, [100, 80])],
        ("Body/Head/EyesOpen", "SceneObject.active"): [(0, False), (2.4, False)],
        ("Body/Head/EyesClosed", "SceneObject.active"): [(0, True), (2.4, True)],
        ("Body/Zzz", "SceneObject.active"): [(0, True), (2.4, True)],
        **zzz_moves,
    })
    # The saucer comes down, its beam lifts the pug, kicking, into it, and it flies off.
    lift = [(0, [0, 0]), (0.9, [0, 0]), (1.3, [0, 100]), (1.7, [0, 200]), (2.0, [0, 260]), (3.0, [0, 260])]
    abduction = clip("PugAbduction", 3.0, {
        ("Ufo", "SceneObject.active"): [(0, True), (3.0, True)],
        ("Ufo", "RectTransform.anchoredPosition"): [(0, [0, 760]), (0.7, [0, 330]), (0.8, [0, 350]),
                                                    (2.1, [0, 350]), (2.3, [0, 330]), (3.0, [760, 1100])],
        ("Ufo/Beam", "Image.alpha"): [(0, 0), (0.7, 0), (0.9, 0.9), (2.0, 0.9), (2.15, 0), (3.0, 0)],
        ("Body", "RectTransform.anchoredPosition"): lift,
        ("Body", "Transform.localScale"): [(0, [1, 1, 1]), (0.9, [1, 1, 1]), (1.9, [0.3, 0.3, 1]),
                                           (2.0, [0, 0, 1]), (3.0, [0, 0, 1])],
        ("Body", "Transform.localRotation"): [(0, 0), (0.9, 0), (1.2, 10), (1.5, -10), (1.8, 10), (2.0, 0),
                                              (3.0, 0)],
        ("Body/LegFront", "Transform.localRotation"): [(0, 0), (0.9, 0), (1.05, 30), (1.2, -30), (1.35, 30),
                                                       (1.5, -30), (1.65, 30), (1.8, -30), (2.0, 0), (3.0, 0)],
        ("Body/LegBack", "Transform.localRotation"): [(0, 0), (0.9, 0), (1.05, -30), (1.2, 30), (1.35, -30),
                                                      (1.5, 30), (1.65, -30), (1.8, 30), (2.0, 0), (3.0, 0)],
        ("Body/Head/EyesOpen", "SceneObject.active"): [(0, True), (3.0, True)],
    })
    idle = clip("PugIdle", 1.2, {})
    states = [("Idle", idle, True, None), ("Stand", stand, True, 1), ("Run", run, True, 2),
              ("Sleep", sleep, True, 4), ("Abduction", abduction, False, 5)]
    transitions = []
    for name, _, _, value in states:
        if value is None:
            continue
        transitions.append({"from": "Any", "to": name,
                            "conditions": [{"parameter": "State", "mode": "Equals", "threshold": value}]})
    write("animators/Pug.json", {
        "type": "AnimatorController",
        "parameters": [{"name": "State", "type": "Int", "default": 0}],
        "defaultState": "Idle",
        "states": [{"name": n, "clip": c, "loop": loop} for n, c, loop, _ in states],
        "transitions": transitions,
    })

    puff_tracks = []
    for i, (x, y, s) in enumerate(puffs):
        start = i * 0.04
        puff_tracks.append(track(f"Puff{i}", "Transform.localScale",
                                 [(0, [0.2, 0.2, 1]), (start, [0.2, 0.2, 1]), (start + 0.2, [1.1, 1.1, 1]),
                                  (0.6, [1.4, 1.4, 1])]))
        puff_tracks.append(track(f"Puff{i}", "Image.alpha",
                                 [(0, 0), (start, 0), (start + 0.08, 1), (start + 0.3, 0.9), (0.6, 0)]))
        puff_tracks.append(track(f"Puff{i}", "RectTransform.anchoredPosition",
                                 [(0, [x * 0.5, y * 0.6]), (0.6, [x * 1.2, y + 20])]))
    smoke = "animators/clips/PugSmoke"
    write(smoke + ".json", {"type": "AnimationClip", "length": 0.6, "tracks": puff_tracks})
    write("animators/PugSmoke.json", {
        "type": "AnimatorController", "parameters": [], "defaultState": "Puff",
        "states": [{"name": "Puff", "clip": smoke, "loop": False}], "transitions": []})


if __name__ == "__main__":
    sprites()
    animators(template())
