"""A level's field read from a text map, one string per row, the top row first.

    .   open cell                 b c h f p s   an animal (Bunny, Cat, Chick, Frog, Pig, Sheep)
    #   rock   %   stump   ~ pond                B C H F P S   its home
    -   bridge along x   |  bridge along y       1 2 3 4       the two ends of a portal pair
    *   apple (any kind)   ^ carrot (Bunny only)

Fences come apart from the map as (x, y, side) with side one of "Top", "Right",
"Bottom", "Left". Cells are (x, y), x to the right and y upwards, as in the game.
"""

import heapq

KINDS = {"b": "Bunny", "c": "Cat", "h": "Chick", "f": "Frog", "p": "Pig", "s": "Sheep"}
OBSTACLES = {"#": "Rock", "%": "Stump", "~": "Pond"}
ITEMS = {"*": ("Apple", None), "^": ("Carrot", "b")}
SIDES = {"Top": (0, 1), "Right": (1, 0), "Bottom": (0, -1), "Left": (-1, 0)}
ORDER = "bchfps"  # kinds in the level's animal order


class Kind:
    def __init__(self, letter):
        self.letter = letter
        self.name = KINDS[letter]
        self.home = None
        self.animals = []
        self.goal = 0

    @property
    def roots(self):
        return self.animals + [self.home]


class Board:
    def __init__(self, rows, fences=(), goals=None, bonuses=None):
        self.rows = rows
        self.H = len(rows)
        self.W = len(rows[0])
        if any(len(r) != self.W for r in rows):
            raise ValueError("rows of different lengths: %r" % (rows,))
        kinds = {}
        portal_ends = {}
        self.obstacles = {}
        self.bridges = {}
        self.items = {}
        self.item_names = {}
        self.open = set()
        for row, text in enumerate(rows):
            y = self.H - 1 - row
            for x, ch in enumerate(text):
                c = self.cell(x, y)
                low = ch.lower()
                if low in KINDS:
                    kind = kinds.setdefault(low, Kind(low))
                    if ch.isupper():
                        if kind.home is not None:
                            raise ValueError("two homes of %s" % kind.name)
                        kind.home = c
                    else:
                        kind.animals.append(c)
                    continue
                if ch in OBSTACLES:
                    self.obstacles[c] = OBSTACLES[ch]
                    continue
                self.open.add(c)
                if ch in "-|":
                    self.bridges[c] = ch == "|"
                elif ch.isdigit():
                    portal_ends.setdefault(ch, []).append(c)
                elif ch in ITEMS:
                    name, owner = ITEMS[ch]
                    self.item_names[c] = name
                    self.items[c] = [owner, 1]
                elif ch != ".":
                    raise ValueError("unknown map symbol %r" % ch)
        self.kinds = [kinds[l] for l in ORDER if l in kinds]
        for kind in self.kinds:
            if kind.home is None or not kind.animals:
                raise ValueError("%s needs a home and an animal" % kind.name)
        self.index = {kind.letter: i for i, kind in enumerate(self.kinds)}
        for c, item in self.items.items():
            item[0] = None if item[0] is None else self.index.get(item[0], -1)
        for c, bonus in (bonuses or {}).items():
            self.items[self.cell(*c)][1] = bonus
        for letter, goal in (goals or {}).items():
            self.kinds[self.index[letter]].goal = goal
        self.portal = {}
        self.portal_pairs = []
        for key in sorted(portal_ends):
            ends = portal_ends[key]
            if len(ends) != 2:
                raise ValueError("portal %s needs two ends" % key)
            self.portal[ends[0]] = ends[1]
            self.portal[ends[1]] = ends[0]
            self.portal_pairs.append(tuple(ends))
        self.root_owner = {r: i for i, kind in enumerate(self.kinds) for r in kind.roots}
        self.fences = list(fences)
        self.blocked = set()
        for x, y, side in self.fences:
            dx, dy = SIDES[side]
            a, b = self.cell(x, y), self.cell(x + dx, y + dy) if self.inside(x + dx, y + dy) else None
            if b is not None:
                self.blocked.add(frozenset((a, b)))
        self.nbrs = {}
        for c in range(self.W * self.H):
            self.nbrs[c] = [(n, axis) for n, axis in self._sides(c)]
        self._dist = {}

    # ------------------------------------------------------------ geometry
    def cell(self, x, y):
        return y * self.W + x

    def xy(self, c):
        return c % self.W, c // self.W

    def inside(self, x, y):
        return 0 <= x < self.W and 0 <= y < self.H

    def usable(self, c):
        return c not in self.obstacles

    def _sides(self, c):
        x, y = self.xy(c)
        out = []
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            if not self.inside(x + dx, y + dy):
                continue
            n = self.cell(x + dx, y + dy)
            if not self.usable(n) or not self.usable(c) or frozenset((c, n)) in self.blocked:
                continue
            out.append((n, 0 if dx else 1))
        return out

    def step(self, c, dx, dy):
        x, y = self.xy(c)
        if not self.inside(x + dx, y + dy):
            return None
        n = self.cell(x + dx, y + dy)
        return n if any(m == n for m, _ in self.nbrs[c]) else None

    def delta(self, a, b):
        (ax, ay), (bx, by) = self.xy(a), self.xy(b)
        return bx - ax, by - ay

    def axis_neighbours(self, c, axis):
        return [n for n, a in self.nbrs[c] if a == axis]

    def dist(self, a, b):
        """Fewest cells a path adds to go from a to b (a portal end and its partner
        count two), over the empty field; another kind's cells are walls."""
        owner = self.root_owner.get(b, self.root_owner.get(a))
        if (a, owner) not in self._dist:
            self._dist[(a, owner)] = self._from(a, owner)
        return self._dist[(a, owner)].get(b, 10 ** 6)

    def _from(self, a, owner):
        best = {a: 0}
        heap = [(0, a)]
        while heap:
            d, c = heapq.heappop(heap)
            if d > best.get(c, 10 ** 6):
                continue
            for n, _ in self.nbrs[c]:
                o = self.root_owner.get(n)
                if o is not None and o != owner:
                    continue
                cost, at = 1, n
                if n in self.portal:
                    cost, at = 2, self.portal[n]
                    best.setdefault(n, d + 1)
                if d + cost < best.get(at, 10 ** 6):
                    best[at] = d + cost
                    heapq.heappush(heap, (d + cost, at))
        return best

    def kind_span(self, k):
        kind = self.kinds[k]
        return max(self.dist(kind.home, a) for a in kind.animals)
