#!/usr/bin/env python3
"""Writes the animal and home sprites under assets/sprites/ in one shared style.

Each animal is split into body, head, ears and eyes on the same 100x100 canvas, so
the parts line up when stacked and the body can bob and rock on its own. Homes are
little houses with a roof in the kind's colour. Run from the repository root; the
output is committed, so the game never needs this script.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")

# kind: (main, dark outline, light belly/muzzle)
# The coats follow the kinds' path colours (assets/animals/*.json): a ginger cat, a
# brown bunny, a teal frog that stands out from the grass.
KINDS = {
    "pig":   ("#f7a8c0", "#b85c7c", "#ffd3e1"),
    "sheep": ("#f4efe4", "#7a6e62", "#ffffff"),
    "chick": ("#ffd93b", "#c08a00", "#fff3a6"),
    "bunny": ("#b27b52", "#6b3b1e", "#f1dcc4"),
    "frog":  ("#4db38a", "#1e6b50", "#bdebd6"),
    "cat":   ("#f59a4a", "#a84a0c", "#ffe0c2"),
}

HEAD = "#3a2a2a"


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">\n'
            + body + "\n</svg>\n")


def body_part(kind, main, dark, light):
    if kind == "sheep":
        puffs = "".join(f'<circle cx="{x}" cy="{y}" r="13" fill="{main}" stroke="{dark}" stroke-width="3"/>'
                        for x, y in [(30, 72), (44, 80), (58, 80), (72, 72), (36, 62), (64, 62), (50, 66)])
        return svg(f'<ellipse cx="50" cy="92" rx="30" ry="6" fill="#000" fill-opacity="0.18"/>'
                   f'<rect x="34" y="80" width="9" height="12" rx="4" fill="{dark}"/>'
                   f'<rect x="57" y="80" width="9" height="12" rx="4" fill="{dark}"/>{puffs}')
    feet = dark if kind != "chick" else "#ff9a2e"
    return svg(f'<ellipse cx="50" cy="92" rx="30" ry="6" fill="#000" fill-opacity="0.18"/>'
               f'<ellipse cx="36" cy="88" rx="9" ry="6" fill="{feet}"/>'
               f'<ellipse cx="64" cy="88" rx="9" ry="6" fill="{feet}"/>'
               f'<ellipse cx="50" cy="70" rx="28" ry="22" fill="{main}" stroke="{dark}" stroke-width="3.5"/>'
               f'<ellipse cx="50" cy="74" rx="15" ry="12" fill="{light}"/>')


def head_part(kind, main, dark, light):
    base = f'<circle cx="50" cy="40" r="27" fill="{main}" stroke="{dark}" stroke-width="3.5"/>'
    cheeks = (f'<ellipse cx="30" cy="50" rx="5" ry="3" fill="#ff7f9a" fill-opacity="0.55"/>'
              f'<ellipse cx="70" cy="50" rx="5" ry="3" fill="#ff7f9a" fill-opacity="0.55"/>')
    if kind == "pig":
        face = (f'<ellipse cx="50" cy="50" rx="12" ry="8" fill="{light}" stroke="{dark}" stroke-width="3"/>'
                f'<ellipse cx="45.5" cy="50" rx="2.2" ry="3" fill="{dark}"/>'
                f'<ellipse cx="54.5" cy="50" rx="2.2" ry="3" fill="{dark}"/>')
    elif kind == "sheep":
        base = (f'<ellipse cx="50" cy="42" rx="20" ry="24" fill="#6b5c50" stroke="#3d332c" stroke-width="3"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="{main}" stroke="{dark}" stroke-width="2.5"/>'
                          for x, y in [(36, 20), (50, 15), (64, 20)]))
        face = '<path d="M45 55 Q50 59 55 55" fill="none" stroke="#f4efe4" stroke-width="2.5" stroke-linecap="round"/>'
        cheeks = ""
    elif kind == "chick":
        face = ('<path d="M42 48 L58 48 L50 58 Z" fill="#ff9a2e" stroke="#b35a00" stroke-width="2.5" stroke-linejoin="round"/>')
    elif kind == "frog":
        base = f'<ellipse cx="50" cy="44" rx="32" ry="22" fill="{main}" stroke="{dark}" stroke-width="3.5"/>'
        face = f'<path d="M36 50 Q50 60 64 50" fill="none" stroke="{dark}" stroke-width="3" stroke-linecap="round"/>'
    else:  # bunny, cat
        nose = "#ff7f9a"
        face = (f'<ellipse cx="50" cy="48" rx="4" ry="3" fill="{nose}"/>'
                f'<path d="M50 51 Q46 56 42 53 M50 51 Q54 56 58 53" fill="none" stroke="{dark}" stroke-width="2.5" stroke-linecap="round"/>')
        if kind == "cat":
            face += (f'<path d="M22 46 L36 48 M22 52 L36 51 M78 46 L64 48 M78 52 L64 51" stroke="{dark}" stroke-width="2" stroke-linecap="round"/>')
    return svg(base + cheeks + face)


def ears_part(kind, main, dark, light):
    if kind == "pig":
        e = (f'<path d="M28 22 L24 6 L42 16 Z" fill="{main}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M72 22 L76 6 L58 16 Z" fill="{main}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>')
    elif kind == "sheep":
        e = ('<ellipse cx="24" cy="36" rx="10" ry="5" fill="#6b5c50" stroke="#3d332c" stroke-width="2.5" transform="rotate(-20 24 36)"/>'
             '<ellipse cx="76" cy="36" rx="10" ry="5" fill="#6b5c50" stroke="#3d332c" stroke-width="2.5" transform="rotate(20 76 36)"/>')
    elif kind == "chick":
        e = (f'<path d="M50 14 Q44 2 38 8 Q46 10 48 16 Z" fill="{main}" stroke="{dark}" stroke-width="2.5"/>'
             f'<path d="M50 14 Q56 0 62 6 Q54 10 52 16 Z" fill="{main}" stroke="{dark}" stroke-width="2.5"/>')
    elif kind == "bunny":
        # Kept inside the canvas: the rasteriser clips at the view box.
        e = (f'<ellipse cx="38" cy="16" rx="7" ry="15" fill="{main}" stroke="{dark}" stroke-width="3" transform="rotate(-10 38 24)"/>'
             f'<ellipse cx="38" cy="16" rx="3" ry="10" fill="#ffc2d1" transform="rotate(-10 38 24)"/>'
             f'<ellipse cx="62" cy="16" rx="7" ry="15" fill="{main}" stroke="{dark}" stroke-width="3" transform="rotate(10 62 24)"/>'
             f'<ellipse cx="62" cy="16" rx="3" ry="10" fill="#ffc2d1" transform="rotate(10 62 24)"/>')
    elif kind == "frog":
        e = (f'<circle cx="34" cy="24" r="12" fill="{main}" stroke="{dark}" stroke-width="3.5"/>'
             f'<circle cx="66" cy="24" r="12" fill="{main}" stroke="{dark}" stroke-width="3.5"/>')
    else:  # cat
        e = (f'<path d="M26 26 L28 4 L46 16 Z" fill="{main}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M74 26 L72 4 L54 16 Z" fill="{main}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M30 20 L31 10 L39 16 Z" fill="#ffc2d1"/><path d="M70 20 L69 10 L61 16 Z" fill="#ffc2d1"/>')
    return svg(e)


def eyes_part(kind, main, dark, light):
    y = 24 if kind == "frog" else 38
    xs = (34, 66) if kind == "frog" else (40, 60)
    r = 6 if kind == "frog" else 5
    eyes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{HEAD}"/>'
                   f'<circle cx="{x + 1.8}" cy="{y - 2}" r="{r * 0.38:.1f}" fill="#ffffff"/>' for x in xs)
    return svg(eyes)


def kind_colours(kind):
    """The kind's cell and path colours, from its asset."""
    path = os.path.join(OUT, "..", "animals", kind.capitalize() + ".json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return data["Color"], data["TrackColor"]


def darker(colour, factor=0.7):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * factor), int(g * factor), int(b * factor))


def home(kind, main, dark, light):
    # The roof takes the kind's path colour, so a path visibly ends at its own house.
    cell, track = kind_colours(kind)
    main, dark = track, darker(track)
    return svg(
        '<ellipse cx="50" cy="92" rx="40" ry="6" fill="#000" fill-opacity="0.18"/>'
        '<rect x="18" y="44" width="64" height="46" rx="4" fill="#fff4dc" stroke="#8a5a2e" stroke-width="3.5"/>'
        f'<path d="M8 50 L50 12 L92 50 Z" fill="{main}" stroke="{dark}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M20 44 L50 18 L80 44" fill="none" stroke="{light}" stroke-width="3" stroke-linecap="round" stroke-opacity="0.8"/>'
        '<path d="M38 90 L38 66 Q50 54 62 66 L62 90 Z" fill="#8a5a2e" stroke="#5c3518" stroke-width="3"/>'
        '<circle cx="57" cy="78" r="2.2" fill="#ffd23a"/>'
        f'<circle cx="50" cy="36" r="7" fill="{light}" stroke="{dark}" stroke-width="2.5"/>')


def main():
    os.makedirs(os.path.join(OUT, "animals"), exist_ok=True)
    os.makedirs(os.path.join(OUT, "homes"), exist_ok=True)
    for kind, (main_c, dark, light) in KINDS.items():
        for part, fn in (("body", body_part), ("head", head_part), ("ears", ears_part), ("eyes", eyes_part)):
            with open(os.path.join(OUT, "animals", f"{kind}_{part}.svg"), "w") as f:
                f.write(fn(kind, main_c, dark, light))
        with open(os.path.join(OUT, "homes", f"{kind}_home.svg"), "w") as f:
            f.write(home(kind, main_c, dark, light))


if __name__ == "__main__":
    main()
