#!/usr/bin/env python3
"""Writes the pause, defeat and victory screens, their buttons and icons, the screens'
animator, the booster button and the pause button.

- sprites/ui/screens/*.svg: a button face, a round button, a big panel and the icons
  (pause, play, restart, next, close, globe, hint bulb, star), in the field's style:
  cream and colour fills with the brown outline of the in-level screen.
- animators/Screen.json: "Show" pops the panel in and fades the screen up, "Hide"
  fades it out; both may restart themselves, so a second call is never left waiting.
- templates/HintButton.json and templates/PauseButton.json: the booster button (with
  its count badge) and the pause button, for the in-level screen.
- the "ScreensCanvas" object of assets/scenes/Level.json: an overlay canvas above the
  background overlay with the three screens. Only that object is rewritten; the rest
  of the scene stays byte for byte as it is. The pause and hint buttons are placed
  into the in-level screen's objects by name when those exist (the pause button into
  "GameplayCanvas/Gameplay", the hint button into its "BoosterStrip").

Canvas units on the 1080 x 1920 reference screen. Run from anywhere; the output is
committed, so the game never needs this script.
"""
import json
import os
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets"
SCENE = ROOT / "scenes" / "Level.json"
CANVAS = "ScreensCanvas"
GAMEPLAY = "GameplayCanvas/Gameplay"

BROWN = "#5C3518"
OUTLINE = "#8a5a2e"
CREAM = "#fff4dc"
GREEN = "#8fdc5e"
ORANGE = "#ffb648"
BLUE = "#a9c8ec"
RED = "#ff8f7a"


def write(rel, data):
    path = ROOT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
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
    # White faces, so one sprite takes each button's colour as its tint; the outline and
    # shade darken with it.
    write("sprites/ui/screens/button.svg", svg(120, 120,
        '<rect x="4" y="10" width="112" height="106" rx="34" fill="#000000" fill-opacity="0.22"/>'
        '<rect x="4" y="4" width="112" height="104" rx="34" fill="#ffffff" stroke="#6b4a2a" stroke-width="5"/>'
        '<rect x="20" y="14" width="50" height="9" rx="4.5" fill="#ffffff" fill-opacity="0.7"/>'))
    write("sprites/ui/screens/round.svg", svg(120, 120,
        '<circle cx="60" cy="64" r="54" fill="#000000" fill-opacity="0.22"/>'
        '<circle cx="60" cy="58" r="54" fill="#ffffff" stroke="#6b4a2a" stroke-width="5"/>'
        '<ellipse cx="44" cy="24" rx="18" ry="7" fill="#ffffff" fill-opacity="0.7"/>'))
    write("sprites/ui/screens/panel.svg", svg(160, 160,
        '<rect x="4" y="12" width="152" height="144" rx="44" fill="#c79a5e"/>'
        f'<rect x="4" y="4" width="152" height="144" rx="44" fill="{CREAM}" stroke="{OUTLINE}" stroke-width="6"/>'
        '<rect x="28" y="16" width="60" height="10" rx="5" fill="#ffffff" fill-opacity="0.6"/>'))
    # Drawn at the title's own aspect (not sliced): a band with folded ends.
    write("sprites/ui/screens/ribbon.svg", svg(280, 60,
        '<path d="M4 16 L22 32 L4 48 L40 52 L40 12 Z M276 16 L258 32 L276 48 L240 52 L240 12 Z" '
        'fill="#e0a030" stroke="#8a5a2e" stroke-width="3" stroke-linejoin="round"/>'
        '<rect x="26" y="4" width="228" height="46" rx="12" fill="#ffd24a" stroke="#8a5a2e" stroke-width="3.5"/>'
        '<rect x="40" y="9" width="80" height="6" rx="3" fill="#ffffff" fill-opacity="0.6"/>'))
    stroke = f'stroke="{BROWN}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"'
    icons = {
        "pause": f'<rect x="22" y="18" width="18" height="64" rx="7" fill="{BROWN}"/>'
                 f'<rect x="60" y="18" width="18" height="64" rx="7" fill="{BROWN}"/>',
        "play": f'<path d="M30 16 L82 50 L30 84 Z" fill="{BROWN}" stroke="{BROWN}" stroke-width="6" '
                f'stroke-linejoin="round"/>',
        "restart": f'<path d="M76 36 A30 30 0 1 0 80 58" fill="none" {stroke}/>'
                   f'<path d="M62 30 L80 34 L76 14" fill="none" {stroke}/>',
        "next": f'<path d="M18 50 L78 50 M56 26 L80 50 L56 74" fill="none" {stroke}/>',
        "close": f'<path d="M26 26 L74 74 M74 26 L26 74" fill="none" {stroke}/>',
        "globe": f'<circle cx="50" cy="50" r="34" fill="none" stroke="{BROWN}" stroke-width="7"/>'
                 f'<ellipse cx="50" cy="50" rx="14" ry="34" fill="none" stroke="{BROWN}" stroke-width="6"/>'
                 f'<path d="M18 38 H82 M18 62 H82" stroke="{BROWN}" stroke-width="6"/>',
        "hint": '<path d="M50 10 C28 10 16 28 20 46 C23 60 34 64 36 76 L64 76 C66 64 77 60 80 46 '
                'C84 28 72 10 50 10 Z" fill="#ffe36b" stroke="#8a5a2e" stroke-width="5"/>'
                '<rect x="36" y="78" width="28" height="8" rx="3" fill="#b9b0a2" stroke="#6b5a48" stroke-width="3"/>'
                '<rect x="39" y="86" width="22" height="7" rx="3" fill="#b9b0a2" stroke="#6b5a48" stroke-width="3"/>'
                '<path d="M40 50 Q50 34 60 50" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>',
        "star": '<path d="M50 6 L62 36 L94 38 L69 58 L78 90 L50 72 L22 90 L31 58 L6 38 L38 36 Z" '
                'fill="#ffd24a" stroke="#8a5a2e" stroke-width="5" stroke-linejoin="round"/>',
    }
    for name, body in icons.items():
        write(f"sprites/ui/screens/{name}.svg", svg(100, 100, body))


# ---------------------------------------------------------------- building blocks

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or (0.5, 0.5)), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(sprite, color="#FFFFFF", sliced=False, raycast=False, border=40):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = 1
        c["border"] = {"left": border, "bottom": border, "right": border, "top": border}
    else:
        c["preserveAspect"] = True
    return c


def text(value, size, alignment=4, color=BROWN):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color,
            "wordWrap": False, "richText": False, "raycastTarget": False}


def localized(key, table="Screens"):
    return {"type": "LocalizedText", "_string": {"TableReference": table, "EntryReference": key}}


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, key, size, pos=(0, 0), box=(600, 120), anchor=(0.5, 0.5), color=BROWN, alignment=4):
    return obj(name, [rect(anchor, pos, box), text("", size, alignment, color), localized(key)])


def button(name, color, icon, key, pos, size=(580, 170), anchor=(0.5, 0.5)):
    """A wide button: face, icon on the left, a localised caption."""
    return obj(name, [rect(anchor, pos, size), image("sprites/ui/screens/button", color, sliced=True, raycast=True),
                      {"type": "Button"}], [
        obj("Icon", [rect((0, 0.5), (100, 4), (96, 96)), image(f"sprites/ui/screens/{icon}")]),
        # The caption keeps to the right of the icon, so a long one ("Продолжить") clears it.
        obj("Label", [rect((0, 0), (65, 4), (-170, 0), anchor_max=(1, 1)), text("", 60), localized(key)]),
    ])


def round_button(name, color, icon, pos, size=130, anchor=(0.5, 0.5)):
    return obj(name, [rect(anchor, pos, (size, size)), image("sprites/ui/screens/round", color, raycast=True),
                      {"type": "Button"}], [
        obj("Icon", [rect((0.5, 0.5), (0, 4), (size * 0.6, size * 0.6)), image(f"sprites/ui/screens/{icon}")])])


def pug(name, pos, scale):
    return {"template": "templates/Pug", "name": name,
            "transform": {"scale": [scale, scale, 1]},
            "overrides": {"RectTransform.anchorMin": [0.5, 0.5], "RectTransform.anchorMax": [0.5, 0.5],
                          "RectTransform.anchoredPosition": list(pos)}}


def panel(children):
    return obj("Panel", [rect((0.5, 0.5), (0, -20), (880, 1240)),
                         image("sprites/ui/screens/panel", sliced=True, border=56)], children, active=False)


def title(key):
    face = dict(image("sprites/ui/screens/ribbon"), preserveAspect=False)
    return obj("Title", [rect((0.5, 1), (0, 40), (760, 163)), face], [
        obj("Text", [stretch(), text("", 76), localized(key)])])


def screen_object(name, view):
    path = f"#{CANVAS}/{name}"
    view = dict(view, _animator=path)
    return [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
            {"type": "CanvasGroup", "alpha": 0},
            {"type": "Animator", "controller": "animators/Screen"},
            view]


# ---------------------------------------------------------------- the screens

def pause_screen():
    p = f"#{CANVAS}/PauseScreen"
    view = {"type": "PauseView", "_progress": "runtime/LevelProgression", "_levelState": "runtime/LevelState",
            "_pauseProvider": "providers/PauseProvider", "_interactionProvider": "providers/InteractionProvider",
            "_audioProvider": "providers/AudioProvider", "_overlayProvider": "providers/OverlayProvider",
            "_openBtn": f"#{GAMEPLAY}/PauseButton", "_resumeBtn": f"{p}/Panel/Resume",
            "_restartBtn": f"{p}/Panel/Restart", "_closeBtn": f"{p}/Panel/Close", "_panel": f"{p}/Panel",
            "_audioSource": p, "_pug": f"{p}/Panel/Pug", "_gameplayUi": f"#{GAMEPLAY}",
            "_fadeInDuration": 0.6, "_fadeOutDuration": 0.6}
    comps = screen_object("PauseScreen", view)
    comps.append({"type": "AudioSource", "clip": "audio/OverlayMusic", "loop": True,
                  "output": "audio/Mixer/Overlay"})
    return obj("PauseScreen", comps, [panel([
        title("Paused"),
        pug("Pug", (-30, 150), 1.7),
        button("Resume", GREEN, "play", "Resume", (0, -140)),
        button("Restart", ORANGE, "restart", "Restart", (0, -340)),
        obj("Language", [rect((0.5, 0.5), (0, -510), (580, 130)),
                         image("sprites/ui/screens/button", BLUE, sliced=True, raycast=True),
                         {"type": "Button"},
                         {"type": "LanguageButton", "_button": f"{p}/Panel/Language",
                          "_saveProvider": "providers/SaveProvider"}], [
            obj("Icon", [rect((0, 0.5), (90, 4), (80, 80)), image("sprites/ui/screens/globe")]),
            obj("Label", [rect((0, 0), (40, 4), (-80, 0), anchor_max=(1, 1)), text("", 56),
                          localized("Language", "UI")]),
        ]),
        round_button("Close", RED, "close", (-36, -36), anchor=(1, 1)),
    ])])


def defeat_screen():
    p = f"#{CANVAS}/DefeatScreen"
    view = {"type": "DefeatView", "_levelState": "runtime/LevelState", "_progress": "runtime/LevelProgression",
            "_overlayProvider": "providers/OverlayProvider", "_audioProvider": "providers/AudioProvider",
            "_menuPanel": f"{p}/Panel", "_restartBtn": f"{p}/Panel/Restart", "_pug": f"{p}/Panel/Pug",
            "_audioSource": p, "_gameplayUi": f"#{GAMEPLAY}", "_fadeInDuration": 0.4, "_fadeOutDuration": 0.6}
    comps = screen_object("DefeatScreen", view)
    comps.append({"type": "AudioSource", "clip": "audio/DefeatTrack", "loop": True,
                  "output": "audio/Mixer/Overlay"})
    # The title comes after the pug: the saucer flies in from behind the ribbon.
    return obj("DefeatScreen", comps, [panel([
        label("Message", "Abducted", 54, (0, 420), (760, 100)),
        pug("Pug", (0, -300), 1.4),
        button("Restart", GREEN, "restart", "TryAgain", (0, -450)),
        title("TimeUp"),
    ])])


def victory_screen():
    p = f"#{CANVAS}/VictoryScreen"
    reward = f"{p}/Panel/Rewards/Hint"
    view = {"type": "VictoryView", "_saveProvider": "providers/SaveProvider",
            "_overlayProvider": "providers/OverlayProvider", "_audioProvider": "providers/AudioProvider",
            "_boosterProvider": "providers/BoostersProvider", "_levelState": "runtime/LevelState",
            "_progress": "runtime/LevelProgression", "_menuPanel": f"{p}/Panel", "_nextLevelBtn": f"{p}/Panel/Next",
            "_levelLabel": f"{p}/Panel/Level/Number", "_audioSource": p, "_boosters": [reward],
            "_rewardsRoot": f"{p}/Panel/Level", "_delay": 0.6, "_gameplayUi": f"#{GAMEPLAY}",
            "_fadeInDuration": 0.3, "_fadeOutDuration": 1.0}
    comps = screen_object("VictoryScreen", view)
    comps.append({"type": "AudioSource", "clip": "audio/VictoryJingle", "output": "audio/Mixer/Overlay"})
    stars = [obj(f"Star{i}", [rect((0.5, 0.5), (x, y), (s, s)), image("sprites/ui/screens/star")])
             for i, (x, y, s) in enumerate([(-230, 300, 130), (0, 350, 170), (230, 300, 130)])]
    flying = obj("Flying", [rect((0.5, 0.5), (0, 0), (120, 120)), {"type": "CanvasGroup"},
                            image("sprites/ui/screens/hint")], active=False)
    hint = obj("Hint", [rect((0.5, 0.5), (0, 0), (200, 200)), {"type": "CanvasGroup", "alpha": 0},
                        {"type": "BoosterRewardView", "_fadeGroup": reward, "_counterText": f"{reward}/Badge/Count",
                         "_targetRect": f"{reward}/Icon", "_flyingReward": f"{reward}/Flying", "Type": 0}], [
        obj("Icon", [rect((0.5, 0.5), (0, 0), (170, 170)), image("sprites/ui/screens/hint")]),
        obj("Badge", [rect((1, 0), (-20, 20), (100, 100)), image("sprites/ui/screens/round", "#ff7a5c")], [
            obj("Count", [stretch(), text("0", 56, color="#ffffff")])]),
        flying,
    ], active=False)
    return obj("VictoryScreen", comps, [panel([
        title("LevelComplete"),
        *stars,
        obj("Level", [rect((0.5, 0.5), (0, 70), (340, 260)),
                      image("sprites/ui/screens/button", "#ffd24a", sliced=True)], [
            obj("Caption", [rect((0.5, 1), (0, -50), (300, 80)), text("", 52), localized("Level")]),
            obj("Number", [rect((0.5, 0), (0, 90), (300, 150)), text("0", 120)]),
        ]),
        obj("Rewards", [rect((0.5, 0.5), (0, -200), (600, 220))], [hint]),
        button("Next", GREEN, "next", "Next", (0, -450)),
    ])])


def without_gameplay(node):
    """Drops the references into the in-level screen, for a scene that has none yet."""
    for c in node.get("components", []):
        for key in ("_gameplayUi", "_openBtn"):
            c.pop(key, None)
    for child in node.get("children", []):
        without_gameplay(child)
    return node


def canvas():
    return obj(CANVAS, [{"type": "RectTransform"},
                        {"type": "Canvas", "renderMode": 0, "sortingOrder": 20}],
               [pause_screen(), defeat_screen(), victory_screen()])


# ---------------------------------------------------------------- in-level buttons

def hint_button():
    return {"type": "Template", "root": obj("HintButton", [
        rect((0.5, 0.5), (0, 0), (190, 190)), image("sprites/ui/screens/round", "#ffe9a8", raycast=True),
        {"type": "Button"},
        {"type": "BoosterButtonView", "_boostersProvider": "providers/BoostersProvider",
         "_overlayProvider": "providers/OverlayProvider", "_levelState": "runtime/LevelState", "_button": "#.",
         "_counter": "#Badge", "_counterText": "#Badge/Count", "_type": 0, "_giftTime": 0.8,
         "_counterScale": 1.5}], [
        obj("Icon", [rect((0.5, 0.5), (0, 6), (120, 120)), image("sprites/ui/screens/hint")]),
        obj("Badge", [rect((1, 0), (-22, 26), (86, 86)), image("sprites/ui/screens/round", "#ff7a5c")], [
            obj("Count", [stretch(), text("0", 50, color="#ffffff")])]),
    ])}


def pause_button():
    return {"type": "Template", "root": obj("PauseButton", [
        rect((0, 0), (40, 70), (170, 170), pivot=(0, 0)), image("sprites/ui/screens/round", CREAM, raycast=True),
        {"type": "Button"}], [
        obj("Icon", [rect((0.5, 0.5), (0, 4), (90, 90)), image("sprites/ui/screens/pause")])])}


# ---------------------------------------------------------------- animator

def clip(name, length, tracks):
    rel = f"animators/clips/{name}"
    write(rel + ".json", {"type": "AnimationClip", "length": length, "tracks": [
        {"path": p, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}
        for p, prop, keys in tracks]})
    return rel


def animator():
    show = clip("ScreenShow", 0.35, [
        ("", "CanvasGroup.alpha", [(0, 0), (0.2, 1), (0.35, 1)]),
        ("Panel", "Transform.localScale", [(0, [0.8, 0.8, 1]), (0.22, [1.05, 1.05, 1]), (0.35, [1, 1, 1])])])
    hide = clip("ScreenHide", 0.3, [
        ("", "CanvasGroup.alpha", [(0, 1), (0.3, 0)]),
        ("Panel", "Transform.localScale", [(0, [1, 1, 1]), (0.3, [0.9, 0.9, 1])])])
    write("animators/Screen.json", {
        "type": "AnimatorController",
        "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Hide", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Showing", "clip": show}, {"name": "Hiding", "clip": hide}],
        "transitions": [
            {"from": "Any", "to": "Hiding", "canTransitionToSelf": True,
             "conditions": [{"parameter": "Hide", "mode": "If"}]},
            {"from": "Any", "to": "Showing", "canTransitionToSelf": True,
             "conditions": [{"parameter": "Show", "mode": "If"}]}]})


# ---------------------------------------------------------------- the scene

def span(text, start):
    """The end (exclusive) of the JSON object or array that opens at text[start]."""
    depth, i, in_string = 0, start, False
    while i < len(text):
        c = text[i]
        if in_string:
            if c == "\\":
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c in "{[":
            depth += 1
        elif c in "}]":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    raise ValueError("unbalanced JSON")


def object_at(text, name, within=(0, None)):
    """(start, end) of the object whose "name" is name, searched inside within."""
    lo, hi = within
    key = text.find(f'"name": "{name}"', lo, hi)
    if key < 0:
        return None
    start = text.rfind("{", lo, key)
    return start, span(text, start)


def indent_of(text, pos):
    line = text.rfind("\n", 0, pos) + 1
    return pos - line


def dump(node, indent):
    body = json.dumps(node, indent=2, ensure_ascii=False)
    return body.replace("\n", "\n" + " " * indent)


def put_child(text, parent, node):
    """Adds node as the last child of the object spanning parent, unless a child of
    that name is there already (then it is replaced)."""
    start, end = parent
    existing = object_at(text, node["name"], (start + 1, end))
    if existing and existing[0] > start:
        return text[:existing[0]] + dump(node, indent_of(text, existing[0])) + text[existing[1]:]
    pad = indent_of(text, start)
    children = text.find('"children": [', start, end)
    if children >= 0 and indent_of(text, children) == pad + 2:
        close = span(text, text.index("[", children)) - 1
        inner = text[text.index("[", children) + 1:close].strip()
        sep = "," if inner else ""
        return (text[:close].rstrip() + sep + "\n" + " " * (pad + 4) + dump(node, pad + 4) + "\n"
                + " " * (pad + 2) + text[close:])
    close = end - 1
    return (text[:close].rstrip() + ',\n' + " " * (pad + 2) + '"children": [\n' + " " * (pad + 4)
            + dump(node, pad + 4) + "\n" + " " * (pad + 2) + "]\n" + " " * pad + text[close:])


def scene():
    """Rewrites our own object of the scene and puts the two in-level buttons in place,
    touching nothing else in the file."""
    text = SCENE.read_text(encoding="utf-8")
    mine = object_at(text, CANVAS)
    node = canvas()
    if not object_at(text, "GameplayCanvas"):
        node = without_gameplay(node)
    if mine:
        text = text[:mine[0]] + dump(node, indent_of(text, mine[0])) + text[mine[1]:]
    else:
        objects = text.index("[", text.index('"objects"'))
        close = span(text, objects) - 1
        text = text[:close].rstrip() + ",\n    " + dump(node, 4) + "\n  " + text[close:]
    gameplay = object_at(text, "Gameplay", object_at(text, "GameplayCanvas") or (0, 0))
    if gameplay:
        text = put_child(text, gameplay, {"template": "templates/PauseButton", "name": "PauseButton"})
        gameplay = object_at(text, "Gameplay", object_at(text, "GameplayCanvas"))
        strip = object_at(text, "BoosterStrip", gameplay)
        if strip:
            text = put_child(text, strip, {"template": "templates/HintButton", "name": "HintButton"})
    json.loads(text)
    SCENE.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    sprites()
    animator()
    write("templates/HintButton.json", hint_button())
    write("templates/PauseButton.json", pause_button())
    scene()
