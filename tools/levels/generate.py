"""Candidate fields: a random path through every cell, cut into pieces, the pieces
joined through portals and bridges, each piece made one kind's path (home at one
end, its animal at the other, more animals inside), single cells made obstacles.
The pieces are the intended solution; the solver then says how many others exist,
and fences on edges the intended solution never uses can rule those out."""

from board import Board, ORDER, SIDES

NEAR = ((-1, 0), (1, 0), (0, -1), (0, 1))


def hamiltonian(W, H, rng, rounds=None):
    """A random path through every cell of a W x H grid (backbite moves from a
    serpentine)."""
    path = []
    for y in range(H):
        xs = range(W) if y % 2 == 0 else range(W - 1, -1, -1)
        path += [(x, y) for x in xs]
    for _ in range(rounds or W * H * 30):
        if rng.random() < 0.5:
            path.reverse()
        x, y = path[-1]
        options = [(x + dx, y + dy) for dx, dy in NEAR
                   if 0 <= x + dx < W and 0 <= y + dy < H and (x + dx, y + dy) != path[-2]]
        n = rng.choice(options)
        i = path.index(n)
        path = path[:i + 1] + path[i + 1:][::-1]
    return path


def cut(path, lengths):
    out, at = [], 0
    for n in lengths:
        out.append(path[at:at + n])
        at += n
    return out


def split(total, parts, low, rng):
    """Random lengths, each at least low, summing to total."""
    if parts * low > total:
        return None
    rest = total - parts * low
    marks = sorted(rng.randint(0, rest) for _ in range(parts - 1))
    sizes = [b - a for a, b in zip([0] + marks, marks + [rest])]
    return [low + s for s in sizes]


def adjacent(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) == 1


class Cover:
    """One candidate: pieces (lists of cells), obstacles, portal pairs, bridges."""

    def __init__(self, W, H):
        self.W, self.H = W, H
        self.pieces = []
        self.obstacles = []
        self.portals = []
        self.bridges = {}   # cell -> runs along y


def make_cover(W, H, rng, kinds, obstacles=0, portals=0, bridges=0, low=3, tries=400):
    for _ in range(tries):
        path = hamiltonian(W, H, rng)
        pieces_wanted = kinds + portals + bridges
        sizes = split(W * H - obstacles, pieces_wanted, 2, rng)
        if sizes is None:
            return None
        # lay out kind pieces and single obstacle cells along the path
        order = ["k"] * pieces_wanted + ["o"] * obstacles
        rng.shuffle(order)
        pieces, obst, at, ks = [], [], 0, iter(sizes)
        for what in order:
            if what == "o":
                obst.append(path[at])
                at += 1
            else:
                n = next(ks)
                pieces.append(path[at:at + n])
                at += n
        cover = Cover(W, H)
        cover.obstacles = obst
        if not join(cover, pieces, portals, bridges, rng):
            continue
        if min(len(p) for p in cover.pieces) < low:
            continue
        return cover
    return None


def join(cover, pieces, portals, bridges, rng):
    pieces = [list(p) for p in pieces]
    for _ in range(portals):
        options = []
        for i, p in enumerate(pieces):
            for j, q in enumerate(pieces):
                if i == j:
                    continue
                for pp in (p, p[::-1]):
                    for qq in (q, q[::-1]):
                        x, y = pp[-1], qq[0]
                        if len(pp) >= 2 and len(qq) >= 2 and abs(x[0] - y[0]) + abs(x[1] - y[1]) >= 3 \
                                and x not in cover.bridges and y not in cover.bridges:
                            options.append((i, j, pp, qq))
        if not options:
            return False
        i, j, pp, qq = rng.choice(options)
        cover.portals.append((pp[-1], qq[0]))
        pieces = [p for k, p in enumerate(pieces) if k not in (i, j)] + [pp + qq]
    portal_cells = {c for pair in cover.portals for c in pair}
    for _ in range(bridges):
        ends = {}
        for i, p in enumerate(pieces):
            ends.setdefault(p[0], []).append((i, False))
            ends.setdefault(p[-1], []).append((i, True))
        options = []
        for a, p in enumerate(pieces):
            for k in range(1, len(p) - 1):
                c, before, after = p[k], p[k - 1], p[k + 1]
                if c in cover.bridges or c in portal_cells or before in portal_cells:
                    continue
                horizontal = before[1] == c[1] == after[1]
                vertical = before[0] == c[0] == after[0]
                if not (horizontal or vertical):
                    continue
                u = (c[0], c[1] + 1) if horizontal else (c[0] + 1, c[1])
                d = (c[0], c[1] - 1) if horizontal else (c[0] - 1, c[1])
                for (i, at_end_u) in ends.get(u, []):
                    for (j, at_end_d) in ends.get(d, []):
                        if len({a, i, j}) == 3:
                            options.append((c, vertical, i, at_end_u, j, at_end_d))
        if not options:
            return False
        c, vertical, i, eu, j, ed = rng.choice(options)
        p = pieces[i] if eu else pieces[i][::-1]
        q = pieces[j][::-1] if ed else pieces[j]
        cover.bridges[c] = vertical
        pieces = [x for k, x in enumerate(pieces) if k not in (i, j)] + [p + [c] + q]
    cover.pieces = pieces
    return True


def render(cover, rng, letters=None, extra_animals=0, stumps=False):
    """The map rows and the intended solution (home first) of a cover."""
    W, H = cover.W, cover.H
    grid = [["." for _ in range(W)] for _ in range(H)]

    def put(c, ch):
        grid[H - 1 - c[1]][c[0]] = ch

    kinds = letters or sorted(rng.sample(ORDER, len(cover.pieces)), key=ORDER.index)
    pieces = sorted(cover.pieces, key=len, reverse=True)
    rng.shuffle(pieces)
    special = set(cover.bridges) | {c for pair in cover.portals for c in pair}
    intended = {}
    for letter, piece in zip(kinds, pieces):
        if rng.random() < 0.5:
            piece = piece[::-1]
        put(piece[0], letter.upper())
        put(piece[-1], letter)
        intended[letter] = piece
    for _ in range(extra_animals):
        options = [(l, k) for l, p in intended.items() for k in range(2, len(p) - 2)
                   if p[k] not in special and grid[H - 1 - p[k][1]][p[k][0]] == "."]
        if not options:
            break
        l, k = rng.choice(options)
        put(intended[l][k], l)
    for n, pair in enumerate(cover.portals):
        for c in pair:
            put(c, str(n + 1))
    for c, vertical in cover.bridges.items():
        put(c, "|" if vertical else "-")
    kinds_of_rock = "#%~" if stumps else "#"
    for i, c in enumerate(cover.obstacles):
        put(c, kinds_of_rock[i % len(kinds_of_rock)])
    return ["".join(r) for r in grid], intended


def fence_between(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    side = {v: k for k, v in SIDES.items()}[(dx, dy)]
    return (a[0], a[1], side)


def edges_of(path):
    return {frozenset((a, b)) for a, b in zip(path, path[1:]) if adjacent(a, b)}


def ruling_fence(board, intended, other, rng):
    """A fence on an edge the other solution uses and the intended one does not."""
    used = set()
    for p in intended.values():
        used |= edges_of(p)
    theirs = set()
    for cells in other:
        theirs |= edges_of([board.xy(c) for c in cells])
    options = sorted(tuple(sorted(e)) for e in theirs - used)
    if not options:
        return None
    a, b = rng.choice(options)
    if rng.random() < 0.5:
        a, b = b, a
    return fence_between(a, b)
