"""The level solver: finds the paths that pass a level and counts them.

A board is read from a small text map (see board.py). The search draws one kind at a
time, starting at its home, under the game's path rules: side-by-side steps that no
fence blocks, animal and home cells open only to their own kind, no turn on a bridge,
a portal cell taking its partner in at once, length goals with their collectables'
bonus, the step limit, and the all-cells goal (a bridge cell needs two passes).

Model limits, on purpose: a bridge carries at most one pass along each axis (two kinds
on one bridge in the same direction would look like one path), a path never walks onto
a portal whose partner it cannot take, and each kind's path is searched from its home;
the caller then picks the drawing direction that the real rules accept (see
drawable). Counting stops at `limit` solutions or after `node_limit` search nodes.
"""

from collections import deque

H, V = 0, 1


class Aborted(Exception):
    pass


class Solver:
    def __init__(self, board, all_cells, use_goals, step_limit=None, limit=2, node_limit=3_000_000):
        self.b = board
        self.all_cells = all_cells
        self.use_goals = use_goals
        self.step_limit = step_limit
        self.limit = limit
        self.node_limit = node_limit
        self.nodes = 0
        self.solutions = []
        n = board.W * board.H
        self.occ = [-1] * n              # kind on a plain or portal cell
        self.slot = {c: [-1, -1] for c in board.bridges}  # kind along x, kind along y
        self.paths = [[] for _ in board.kinds]
        self.total = 0
        self.order = sorted(range(len(board.kinds)), key=lambda k: board.kind_span(k))
        self.possible_bonus = [sum(bonus for (owner, bonus) in board.items.values() if owner in (None, k))
                               for k in range(len(board.kinds))]

    # ------------------------------------------------------------ queries
    def free(self, c):
        return c in self.b.open and self.occ[c] == -1

    def live(self, c, axis, k_now, head):
        """Could a path still come into c along axis? (for the dead-end check)"""
        if c == head:
            return True
        owner = self.b.root_owner.get(c)
        if owner is not None:
            if owner == k_now:
                return c not in self.paths[k_now]
            return self.order.index(owner) > self.order.index(k_now)
        if c in self.b.bridges:
            return self.slot[c][axis] == -1
        return self.free(c)

    def dead_end(self, c, k_now, head):
        """A free cell that a path can no longer pass through."""
        b = self.b
        if c in b.bridges:
            for axis in (H, V):
                if self.slot[c][axis] != -1:
                    continue
                ends = b.axis_neighbours(c, axis)
                if len(ends) < 2 or not all(self.live(e, axis, k_now, head) for e in ends):
                    return True
            return False
        if not self.free(c) or c in b.portal:
            return False
        count = 0
        for n, axis in b.nbrs[c]:
            if self.live(n, axis, k_now, head):
                count += 1
                if count >= 2:
                    return False
        return True

    def passable(self, c):
        if c in self.b.bridges:
            return -1 in self.slot[c]
        return self.free(c)

    def reachable(self, start, targets):
        """Whether every target can still be reached from start over free cells."""
        b = self.b
        left = set(targets)
        seen = {start}
        todo = deque([start])
        while todo and left:
            c = todo.popleft()
            steps = [n for n, _ in b.nbrs[c]]
            if c in b.portal:
                steps.append(b.portal[c])
            for n in steps:
                if n in seen:
                    continue
                if n in left:
                    left.discard(n)
                    seen.add(n)
                    continue
                if self.passable(n):
                    seen.add(n)
                    todo.append(n)
        return not left

    def regions_ok(self, pos):
        """After a kind completes: the kinds still to draw can be drawn, and (all-cells)
        every free cell lies in a region that one of them can reach."""
        b = self.b
        rest = self.order[pos + 1:]
        for k in rest:
            kind = b.kinds[k]
            if not self.reachable(kind.home, kind.animals):
                return False
        if not self.all_cells:
            return True
        roots = {r for k in rest for r in b.kinds[k].roots}
        seen = set()
        for c in list(b.open) + list(b.bridges):
            if c in seen or not self.passable(c):
                continue
            if not rest:
                return False
            region, touches, todo = {c}, False, [c]
            while todo:
                x = todo.pop()
                steps = [n for n, _ in b.nbrs[x]]
                if x in b.portal:
                    steps.append(b.portal[x])
                for n in steps:
                    if n in roots:
                        touches = True
                    elif n not in region and self.passable(n):
                        region.add(n)
                        todo.append(n)
            if not touches:
                return False
            seen |= region
        return True

    # ------------------------------------------------------------ search
    def run(self):
        try:
            self.start(0)
        except Aborted:
            return False
        return True

    def start(self, pos):
        if pos == len(self.order):
            if self.finished():
                self.solutions.append([list(p) for p in self.paths])
                if len(self.solutions) >= self.limit:
                    raise Aborted
            return
        k = self.order[pos]
        kind = self.b.kinds[k]
        self.paths[k] = [kind.home]
        self.total += 1
        self.extend(pos, k, kind.home, None)
        self.total -= 1
        self.paths[k] = []

    def finished(self):
        if self.step_limit is not None and self.total > self.step_limit:
            return False
        if self.all_cells:
            if any(self.occ[c] == -1 for c in self.b.open if c not in self.b.bridges):
                return False
            if any(-1 in s for s in self.slot.values()):
                return False
        return True

    def bonus(self, k):
        return sum(self.b.items[c][1] for c in self.paths[k]
                   if c in self.b.items and self.b.items[c][0] in (None, k))

    def extend(self, pos, k, head, came):
        self.nodes += 1
        if self.nodes > self.node_limit:
            raise Aborted
        b = self.b
        kind = b.kinds[k]
        path = self.paths[k]
        missing = [a for a in kind.animals if a not in path]
        goal = kind.goal if self.use_goals and kind.goal > 0 else 0
        if not missing:
            if goal and len(path) != goal + self.bonus(k):
                return
            if self.all_cells and not self.regions_ok(pos):
                return
            self.start(pos + 1)
            return
        if goal and len(path) >= goal + self.possible_bonus[k]:
            return
        if self.step_limit is not None and self.total + self.lower_bound(pos, head, missing) > self.step_limit:
            return
        if not self.reachable(head, missing):
            return
        if head in b.bridges:
            dx, dy = came
            nxt = b.step(head, dx, dy)
            moves = [(nxt, H if dx else V)] if nxt is not None else []
        else:
            moves = b.nbrs[head]
            if len(missing) and len(moves) > 1:
                moves = sorted(moves, key=lambda m: min(b.dist(m[0], a) for a in missing))
        for n, axis in moves:
            owner = b.root_owner.get(n)
            delta = b.delta(head, n)
            if owner is not None:
                if owner != k or n in path or n == kind.home:
                    continue
                self.take(k, n, axis)
                self.recurse(pos, k, n, delta, [head])
                self.give(k, n, axis)
            elif n in b.bridges:
                if self.slot[n][axis] != -1:
                    continue
                self.take(k, n, axis)
                self.recurse(pos, k, n, delta, [head])
                self.give(k, n, axis)
            elif n in b.portal:
                q = b.portal[n]
                if not self.free(n) or not self.free(q):
                    continue
                self.take(k, n, axis)
                self.take(k, q, axis)
                self.recurse(pos, k, q, None, [head, n])
                self.give(k, q, axis)
                self.give(k, n, axis)
            elif self.free(n):
                self.take(k, n, axis)
                self.recurse(pos, k, n, delta, [head])
                self.give(k, n, axis)

    def recurse(self, pos, k, head, came, freed):
        if self.all_cells:
            around = set()
            for c in freed + [head]:
                for n, _ in self.b.nbrs[c]:
                    around.add(n)
            if any(self.dead_end(c, k, head) for c in around if c != head):
                return
        self.extend(pos, k, head, came)

    def lower_bound(self, pos, head, missing):
        bound = min(self.b.dist(head, a) for a in missing) if missing else 0
        for k in self.order[pos + 1:]:
            kind = self.b.kinds[k]
            bound += 1 + max(self.b.dist(kind.home, a) for a in kind.animals)
        return bound

    def take(self, k, c, axis):
        self.paths[k].append(c)
        self.total += 1
        if c in self.b.bridges:
            self.slot[c][axis] = k
        elif c in self.b.open:
            self.occ[c] = k

    def give(self, k, c, axis):
        self.paths[k].pop()
        self.total -= 1
        if c in self.b.bridges:
            self.slot[c][axis] = -1
        elif c in self.b.open:
            self.occ[c] = -1


def drawable(board, k, cells, use_goals):
    """Whether drawing cells in this order is accepted by the length limit: before each
    new cell the path may not hold exactly its goal plus the bonus collected so far."""
    kind = board.kinds[k]
    goal = kind.goal if kind.goal > 0 else 0
    if not goal:
        return True
    seen = []
    bonus = 0
    for i, c in enumerate(cells):
        if i and c not in seen and len(seen) == goal + bonus:
            return False
        seen.append(c)
        if c in board.items and board.items[c][0] in (None, k):
            bonus += board.items[c][1]
    return True


def drawing_order(board, k, home_first, use_goals):
    """The kind's path as the player (and the hint) draws it: from an animal to the
    home when the rules allow, else from the home."""
    rev = list(reversed(home_first))
    if drawable(board, k, rev, use_goals):
        return rev
    if drawable(board, k, home_first, use_goals):
        return list(home_first)
    return None


def solve(board, all_cells, use_goals, step_limit=None, limit=2, node_limit=3_000_000):
    """Returns (solutions in drawing order, count capped at limit, complete search)."""
    s = Solver(board, all_cells, use_goals, step_limit, limit, node_limit)
    complete = s.run()
    out = []
    for sol in s.solutions:
        drawn = [drawing_order(board, k, p, use_goals) for k, p in enumerate(sol)]
        if all(d is not None for d in drawn):
            out.append(drawn)
    return out, len(out), complete or len(s.solutions) >= limit, s.nodes


def shortest_total(board, use_goals, start=None, node_limit=3_000_000):
    """The fewest cells all paths together can hold (the tight step limit)."""
    lo = start or sum(len(k.roots) for k in board.kinds)
    for limit in range(lo, board.W * board.H * 2 + 1):
        sols, n, _, _ = solve(board, False, use_goals, limit, 1, node_limit)
        if n:
            return limit, sols[0]
    return None, None
