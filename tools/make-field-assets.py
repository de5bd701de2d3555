#!/usr/bin/env python3
"""Writes the field's templates, animators, effect sprites, the emoji pool and the
level scene, and points the animal kinds and field objects at their templates.

Run from anywhere; the output is committed, so the game never needs this script.
Everything shares a few numbers: a cell is one world unit, sprites are 100 source
pixels per unit, and the sorting layers are those of assets/settings.json
(Field < Paths < Objects < HiddenAnimals < Bridges < Animals < Effects).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

KINDS = ["Pig", "Sheep", "Chick", "Bunny", "Frog", "Cat"]


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if isinstance(data, str):
            f.write(data)
        else:
            json.dump(data, f, indent=2, ensure_ascii=False)
            f.write("\n")


def sprite(name, sprite_id, layer, order=0, position=None, rotation=None, scale=None, active=True, **extra):
    node = {"name": name, "components": [dict({"type": "SpriteRenderer", "sprite": sprite_id,
                                                "sortingLayer": layer, "sortingOrder": order}, **extra)]}
    transform = {}
    if position is not None:
        transform["position"] = position
    if rotation is not None:
        transform["rotation"] = rotation
    if scale is not None:
        transform["scale"] = scale
    if transform:
        node["transform"] = transform
    if not active:
        node["active"] = False
    return node


def template(root):
    return {"type": "Template", "root": root}


# ---------------------------------------------------------------- effect sprites

SVG = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n{body}\n</svg>\n'


def effect_sprites():
    write("sprites/effects/puff.svg", SVG.format(w=20, h=20, body='<circle cx="10" cy="10" r="9" fill="#ffffff"/>'))
    star = ("M10 0 L12.6 6.9 L20 7.2 L14.2 11.8 L16.2 19 L10 14.8 L3.8 19 L5.8 11.8 L0 7.2 L7.4 6.9 Z")
    write("sprites/effects/star.svg", SVG.format(w=20, h=20, body=f'<path d="{star}" fill="#ffffff"/>'))
    write("sprites/effects/zzz.svg", SVG.format(
        w=24, h=24, body='<path d="M4 4 H20 L6 20 H20" fill="none" stroke="#ffffff" stroke-width="4" '
                         'stroke-linecap="round" stroke-linejoin="round"/>'))


def particles(name, active=False, **fields):
    base = {"type": "ParticleSystem", "playOnAwake": False}
    base.update(fields)
    node = {"name": name, "components": [base]}
    if not active:
        node["active"] = False
    return node


# ---------------------------------------------------------------- animators

def clip(rel, length, tracks):
    write(rel + ".json", {"type": "AnimationClip", "length": length, "tracks": tracks})
    return rel


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


def animators():
    idle = clip("animators/clips/AnimalIdle", 1.6, [
        track("Body/Head", "Transform.localPosition", [(0, [0, 0, 0]), (0.8, [0, 0.025, 0]), (1.6, [0, 0, 0])]),
        track("Body/Ears", "Transform.localPosition", [(0, [0, 0, 0]), (0.9, [0, 0.035, 0]), (1.6, [0, 0, 0])]),
    ])
    run = clip("animators/clips/AnimalRunning", 0.3, [
        track("Body/Ears", "Transform.localRotation", [(0, 0), (0.075, 7), (0.225, -7), (0.3, 0)]),
        track("Body/Head", "Transform.localPosition", [(0, [0, 0, 0]), (0.15, [0, 0.03, 0]), (0.3, [0, 0, 0])]),
    ])
    write("animators/Animal.json", {
        "type": "AnimatorController",
        "parameters": [{"name": "State", "type": "Int", "default": 0},
                       {"name": "Offset", "type": "Float", "default": 0},
                       {"name": "Speed", "type": "Float", "default": 1}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": idle, "loop": True, "cycleOffsetParameter": "Offset"},
                   {"name": "Running", "clip": run, "loop": True, "speedParameter": "Speed"}],
        "transitions": [
            {"from": "Idle", "to": "Running",
             "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 3}]},
            {"from": "Running", "to": "Idle",
             "conditions": [{"parameter": "State", "mode": "NotEqual", "threshold": 3}]}],
    })

    def pulse(peak, length):
        return [track("Art", "Transform.localScale",
                      [(0, [1, 1, 1]), (length * 0.4, [peak, peak, 1]), (length, [1, 1, 1])])]

    ping = clip("animators/clips/HomePing", 0.25, pulse(1.12, 0.25))
    big = clip("animators/clips/HomeBigPing", 0.45, pulse(1.3, 0.45))
    reached = clip("animators/clips/HomeReached", 0.4, [
        track("Art", "Transform.localScale",
              [(0, [1, 1, 1]), (0.12, [1.2, 0.85, 1]), (0.26, [0.92, 1.12, 1]), (0.4, [1, 1, 1])])])
    write("animators/Home.json", {
        "type": "AnimatorController",
        "parameters": [{"name": "Reached", "type": "Trigger"}, {"name": "Ping", "type": "Trigger"},
                       {"name": "BigPing", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"},
                   {"name": "Ping", "clip": ping},
                   {"name": "BigPing", "clip": big},
                   {"name": "Reached", "clip": reached}],
        "transitions": [
            {"from": "Any", "to": "Reached", "canTransitionToSelf": True,
             "conditions": [{"parameter": "Reached", "mode": "If"}]},
            {"from": "Any", "to": "BigPing", "canTransitionToSelf": True,
             "conditions": [{"parameter": "BigPing", "mode": "If"}]},
            {"from": "Any", "to": "Ping", "canTransitionToSelf": True,
             "conditions": [{"parameter": "Ping", "mode": "If"}]},
            {"from": "Ping", "to": "Idle", "hasExitTime": True, "exitTime": 1},
            {"from": "BigPing", "to": "Idle", "hasExitTime": True, "exitTime": 1},
            {"from": "Reached", "to": "Idle", "hasExitTime": True, "exitTime": 1}],
    })


# ---------------------------------------------------------------- field templates

def cell():
    piece = {"material": "PathReveal"}
    write("templates/Cell.json", template({
        "name": "Cell", "tag": "Cell",
        "components": [
            {"type": "BoxCollider2D", "size": [1, 1]},
            {"type": "CellView", "_interactionProvider": "providers/InteractionProvider",
             "_cellBase": "#Base", "_highlight": "#Base/Highlight",
             "_pathHalf": "#PathHalf", "_pathStraight": "#PathStraight", "_pathTurn": "#PathTurn",
             "_pressScale": 0.8, "_pressScaleDuration": 0.4, "_pathDrawDuration": 0.016,
             "_pingScale": 1.2, "_pingScaleDuration": 0.4}],
        "children": [
            {"name": "Base",
             "components": [{"type": "SpriteRenderer", "sprite": "sprites/field/cell", "sortingLayer": "Field"}],
             "children": [sprite("Highlight", "sprites/field/cell_highlight", "Field", 1)]},
            sprite("PathHalf", "sprites/field/path_half", "Paths", 0, **piece),
            sprite("PathStraight", "sprites/field/path_straight", "Paths", 0, **piece),
            sprite("PathTurn", "sprites/field/path_turn", "Paths", 0, **piece),
        ]}))


FENCES = {  # side: (position of the art, rotation): the art lies along the top edge
    "Top": ([0, 0.5, 0], 0),
    "Right": ([0.5, 0, 0], -90),
    "Bottom": ([0, -0.5, 0], 180),
    "Left": ([-0.5, 0, 0], 90),
}


def ground():
    # Obstacle cells have no cell view; bare earth keeps the grid whole under them and
    # never reads as an open cell.
    return sprite("Ground", "sprites/field/blocked", "Field", 0)


def objects():
    for side, (position, rotation) in FENCES.items():
        write(f"templates/Fence{side}.json", template({
            "name": f"Fence{side}",
            # On the ground, under paths, homes and animals, so a fence by a home never covers it.
            "children": [sprite("Art", "sprites/objects/fence", "Field", 3, position=position, rotation=rotation)]}))
    for direction, rotation in (("Horizontal", 0), ("Vertical", 90)):
        write(f"templates/Bridge{direction}.json", template({
            "name": f"Bridge{direction}",
            "components": [{"type": "BridgeView", "_pathHalf": "#PathHalf", "_pathStraight": "#PathStraight",
                            "_pathOpacity": 0.85, "IsVertical": direction == "Vertical"}],
            "children": [
                sprite("Art", "sprites/objects/bridge", "Bridges", 0, rotation=rotation),
                sprite("PathHalf", "sprites/field/path_half", "Bridges", 1, scale=[1, 0.6, 1]),
                sprite("PathStraight", "sprites/field/path_straight", "Bridges", 1, scale=[1, 0.6, 1]),
            ]}))
    write("templates/Portal.json", template({
        "name": "Portal", "children": [sprite("Art", "sprites/objects/portal", "Objects", 0, scale=[0.9, 0.9, 1])]}))
    for name, art in (("Rock", "rock"), ("Stump", "stump"), ("Pond", "pond")):
        write(f"templates/{name}.json", template({
            "name": name, "children": [ground(), sprite("Art", f"sprites/objects/{art}", "Objects", 0)]}))
    for name, art in (("Apple", "apple"), ("Carrot", "carrot")):
        write(f"templates/{name}.json", template({
            "name": name,
            "components": [{"type": "CollectableItemView", "_text": "#Label", "_outline": "#Outline"}],
            "children": [
                sprite("Outline", "sprites/objects/outline", "Objects", 1, active=False),
                sprite("Art", f"sprites/objects/{art}", "Objects", 2, scale=[0.8, 0.8, 1]),
                sprite("Badge", "sprites/objects/badge", "Objects", 3, position=[0.25, -0.3, 0], scale=[0.56, 0.48, 1]),
                {"name": "Label", "transform": {"position": [0.25, -0.3, 0]},
                 "components": [{"type": "WorldText", "text": "+1", "fontSize": 0.28, "color": "#3b1d05",
                                 "sortingLayer": "Objects", "sortingOrder": 4}]},
            ]}))


def animal(kind):
    k = kind.lower()
    parts = [("Ears", "ears", 1), ("Head", "head", 2), ("Eyes", "eyes", 3)]
    body = sprite("Body", f"sprites/animals/{k}_body", "Animals", 0, position=[0, 0, 0], scale=[0.9, 0.9, 1])
    body["components"].append({"type": "AnimalRun"})
    body["children"] = [sprite(n, f"sprites/animals/{k}_{a}", "Animals", o) for n, a, o in parts]
    dust = particles("Dust", looping=True, duration=1, emissionRate=14, startLifetime=0.45,
                     startSpeed=0.5, startSize=0.14, endSizeMultiplier=2.2, shapeRadius=0.12, shapeAngle=70,
                     startColor=[0.85, 0.76, 0.6, 0.8], sprite="sprites/effects/puff",
                     sortingLayer="Animals", sortingOrder=-1)
    dust["transform"] = {"position": [0, -0.4, 0]}
    root = "Animal"
    write(f"templates/animals/{kind}.json", template({
        "name": root,
        "components": [
            {"type": "AnimalView", "_animal": f"animals/{kind}", "_animator": "#.", "_run": "#Body",
             "_emojiRoot": "#Emojis", "_dust": "#Dust", "_sortingGroup": "#.", "_spriteLayers": "#.",
             "_anchorPoints": "#."},
            {"type": "Animator", "controller": "animators/Animal"},
            {"type": "SortingGroup", "sortingLayer": "Animals"},
            {"type": "SpriteLayers", "renderers": ["#Body", "#Body/Ears", "#Body/Head", "#Body/Eyes"]},
            {"type": "AnchorPoints", "anchors": [{"name": "Body", "point": "#Body"}]},
        ],
        "children": [body, {"name": "Emojis", "transform": {"position": [0.2, 0.28, 0]}}, dust]}))


def home(kind):
    k = kind.lower()
    write(f"templates/homes/{kind}Home.json", template({
        "name": "Home",
        "components": [
            {"type": "HomeView", "_animator": "#.", "_reachEffect": "#ReachEffect",
             "_reachEffectFinal": "#ReachEffectFinal", "_sleepEffect": "#SleepEffect", "_audioSource": "#.",
             "_animalSound": f"audio/{kind}Call", "_animalSoundCooldown": 1.5,
             "_pathCompleteSound": "audio/BigPing", "_eatingSound": "audio/Eating"},
            {"type": "Animator", "controller": "animators/Home"},
            {"type": "AudioSource", "output": "audio/Mixer/Effects"},
        ],
        "children": [
            sprite("Art", f"sprites/homes/{k}_home", "Objects", 0),
            particles("ReachEffect", duration=0.5, burstCount=14, emissionRate=0, startLifetime=0.6,
                      startSpeed=2.2, startSize=0.16, gravity=3, startColor="#FFE066",
                      sprite="sprites/effects/star", sortingLayer="Effects"),
            particles("ReachEffectFinal", duration=0.6, burstCount=30, emissionRate=0, startLifetime=0.9,
                      startSpeed=3, startSize=0.2, gravity=3, startColor="#FFD23F",
                      sprite="sprites/effects/star", sortingLayer="Effects"),
            dict(particles("SleepEffect", looping=True, duration=2, emissionRate=0.8, startLifetime=2.2,
                           startSpeed=0.35, startSize=0.2, endSizeMultiplier=1.6, shapeAngle=25,
                           startColor="#FFFFFF", sprite="sprites/effects/zzz", sortingLayer="Effects"),
                 transform={"position": [0.25, 0.35, 0]}),
        ]}))


EMOJIS = [("Happy", "😊"), ("Love", "😍"), ("Grin", "😄"), ("Yum", "😋"), ("Star", "🤩"), ("Wink", "😉")]


def emojis():
    ids = []
    for name, char in EMOJIS + [("Heart", "❤️")]:
        rel = f"templates/emojis/{name}"
        write(rel + ".json", template({
            "name": f"Emoji{name}",
            "components": [{"type": "EmojiView", "_lifetime": 2.0 if name != "Heart" else 2.5, "_popDuration": 0.2},
                           {"type": "WorldText", "text": char, "fontSize": 0.34, "sortingLayer": "Effects"}]}))
        ids.append((name, rel))
    write("configs/EmojiPool.json", {
        "type": "EmojiPool",
        "Emojis": [rel for name, rel in ids if name != "Heart"],
        "NamedEmojis": [{"Id": "Heart", "Emoji": "templates/emojis/Heart"}],
    })


def fill_entities():
    for kind in KINDS:
        rel = f"animals/{kind}.json"
        with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
            data = json.load(f)
        data["AnimalTemplate"] = f"templates/animals/{kind}"
        data["HomeTemplate"] = f"templates/homes/{kind}Home"
        write(rel, json.dumps(data, ensure_ascii=False) + "\n")
    for name in ["Apple", "Carrot", "BridgeHorizontal", "BridgeVertical", "FenceTop", "FenceRight", "FenceBottom",
                 "FenceLeft", "Pond", "Rock", "Stump", "Portal"]:
        rel = f"objects/{name}.json"
        with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
            data = json.load(f)
        data["Template"] = f"templates/{name}"
        write(rel, json.dumps(data, ensure_ascii=False) + "\n")


def level_scene():
    write("scenes/Level.json", {
        "type": "Scene",
        "objects": [
            {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [
                 {"type": "Camera", "orthographicSize": 7, "backgroundColor": "#5E9E4A"},
                 {"type": "LevelCamera", "_camera": "#Camera", "_level": "runtime/CurrentLevel",
                  "_fieldView": "#Field", "_camSizeMultiplier": 1.0}]},
            {"name": "FieldPresenter",
             "components": [
                 {"type": "FieldViewModel", "_camera": "#Camera", "_interactionProvider": "providers/InteractionProvider",
                  "_saveProvider": "providers/SaveProvider", "_currentLevel": "runtime/CurrentLevel",
                  "_levelState": "runtime/LevelState", "_unusedCellsDelay": 3}]},
            {"name": "Field",
             "components": [
                 {"type": "FieldView", "_currentLevel": "runtime/CurrentLevel", "_levelState": "runtime/LevelState",
                  "_positionProvider": "providers/PositionProvider", "_pauseProvider": "providers/PauseProvider",
                  "_fieldViewModel": "#FieldPresenter", "_template": "templates/Cell", "_cellSize": 1,
                  "_verticalOffsetPerCell": 0.08, "_emojiPool": "configs/EmojiPool", "_animalMoveSpeed": 3.5,
                  "_speedUpRate": 2, "_teleportationTime": 0.3, "_animalVerticalOffset": 0.08,
                  "_emojiCooldown": 1.5, "_emojiDelayRange": [0.1, 0.6]}]},
        ]})


if __name__ == "__main__":
    effect_sprites()
    animators()
    cell()
    objects()
    for kind in KINDS:
        animal(kind)
        home(kind)
    emojis()
    fill_entities()
    level_scene()
