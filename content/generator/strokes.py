"""Stroke data of a character picture: the centre lines of its glyph as ordered polylines.

The glyph's fill (without its outline) is thinned to a one-pixel skeleton (Zhang-Suen); the
skeleton is cut at its junctions into branches, short spurs are dropped, and branches that go on
straight through a junction are joined, so each polyline is a stroke a person draws in one go (the
two legs of an A meet at a corner and stay one stroke; the bar of an A ends on them). Points are in
the picture's own design points, origin at its lower-left corner, written as
{"size": [w, h], "strokes": [{"closed": bool, "points": [[x, y], ...]}, ...]}.
"""

import math

import numpy as np

# Pixels per design point of the mask the skeleton is taken from.
GRID = 2.0
# Branches with a free end shorter than this many stroke widths are spurs of the thinning.
SPUR = 0.6
# Joined through a junction when the two branches leave it within this angle of a straight line.
STRAIGHT = math.radians(40)
# A filled shape is traced along its edge, this many design points inside it.
OUTLINE_INSET = 4.0
# Polyline points are kept where the line bends by more than this many design points.
TOLERANCE = 0.6

_N8 = [(-1, 0), (-1, 1), (0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1)]


def _thin(mask):
    """Zhang-Suen thinning of a boolean picture (rows, columns)."""
    img = np.pad(mask.astype(np.uint8), 1)
    while True:
        changed = False
        for step in (0, 1):
            p = [np.roll(np.roll(img, -dy, 0), -dx, 1) for dy, dx in _N8]  # P2..P9 clockwise from north
            b = sum(p)
            a = sum(((p[i] == 0) & (p[(i + 1) % 8] == 1)).astype(np.uint8) for i in range(8))
            if step == 0:
                c = (p[0] * p[2] * p[4] == 0) & (p[2] * p[4] * p[6] == 0)
            else:
                c = (p[0] * p[2] * p[6] == 0) & (p[0] * p[4] * p[6] == 0)
            kill = (img == 1) & (b >= 2) & (b <= 6) & (a == 1) & c
            if kill.any():
                img[kill] = 0
                changed = True
        if not changed:
            return img[1:-1, 1:-1].astype(bool)


def _neighbours(pixels, p):
    y, x = p
    return [(y + dy, x + dx) for dy, dx in _N8 if (y + dy, x + dx) in pixels]


def _crossings(pixels, p):
    """Number of separate runs of skeleton around the pixel: 1 at an end, 2 on a line, 3+ at a junction."""
    y, x = p
    ring = [(y + dy, x + dx) in pixels for dy, dx in _N8]
    return sum(1 for i in range(8) if not ring[i] and ring[(i + 1) % 8]) or (0 if not any(ring) else 8)


def _branches(skeleton):
    """Branches between nodes (ends and junctions, adjacent junction pixels taken as one) and free
    loops, as chains of design points (x, y down)."""
    pixels = set(zip(*np.nonzero(skeleton)))
    nodes = {p for p in pixels if _crossings(pixels, p) != 2}
    cluster = {}
    for n in sorted(nodes):
        if n in cluster:
            continue
        members, todo = [], [n]
        cluster[n] = n
        while todo:
            m = todo.pop()
            members.append(m)
            for r in _neighbours(pixels, m):
                if r in nodes and r not in cluster:
                    cluster[r] = n
                    todo.append(r)
        centre = (sum(m[0] for m in members) / len(members), sum(m[1] for m in members) / len(members))
        for m in members:
            cluster[m] = (n, centre)
    visited = set()
    chains = []

    def ahead_of(chain):
        options = [r for r in _neighbours(pixels, chain[-1]) if r not in visited and r != chain[-2]]
        options = [r for r in options if not (r in nodes and cluster[r][0] == cluster[chain[0]][0] and len(chain) < 4)]
        options.sort(key=lambda r: (r not in nodes, abs(r[0] - chain[-1][0]) + abs(r[1] - chain[-1][1])))
        return options

    for n in sorted(nodes):
        for q in _neighbours(pixels, n):
            if q in nodes or q in visited:
                continue
            chain = [n, q]
            visited.add(q)
            while chain[-1] not in nodes:
                options = ahead_of(chain)
                if not options:
                    break
                chain.append(options[0])
                if options[0] not in nodes:
                    visited.add(options[0])
            points = [cluster[chain[0]][1]] + chain[1:-1] + [cluster[chain[-1]][1] if chain[-1] in nodes else chain[-1]]
            chains.append(points)
    for p in sorted(pixels - visited - nodes):  # loops without a node (an O)
        if p in visited:
            continue
        chain = [p]
        visited.add(p)
        while True:
            options = [r for r in _neighbours(pixels, chain[-1]) if r not in visited]
            if not options:
                break
            options.sort(key=lambda r: abs(r[0] - chain[-1][0]) + abs(r[1] - chain[-1][1]))
            chain.append(options[0])
            visited.add(options[0])
        if len(chain) > 4:
            chains.append(chain + [chain[0]])
    return [[(x / GRID, y / GRID) for y, x in c] for c in chains]


def _length(line):
    return sum(math.dist(a, b) for a, b in zip(line, line[1:]))


def _direction_out(line, reach=8.0):
    """Unit direction from the line's first point towards the point `reach` along it."""
    start, travelled = line[0], 0.0
    target = line[-1]
    for a, b in zip(line, line[1:]):
        travelled += math.dist(a, b)
        if travelled >= reach:
            target = b
            break
    dx, dy = target[0] - start[0], target[1] - start[1]
    norm = math.hypot(dx, dy) or 1.0
    return dx / norm, dy / norm


def _key(p):
    return (round(p[0] * GRID), round(p[1] * GRID))


def _prune(lines, spur):
    """Drops branches with a free end shorter than `spur`, until none is left."""
    while True:
        ends = {}
        for i, line in enumerate(lines):
            for p in (line[0], line[-1]):
                ends.setdefault(_key(p), []).append(i)
        drop = None
        for i, line in enumerate(lines):
            if line[0] == line[-1] or _length(line) >= spur:
                continue
            free = [len(ends[_key(p)]) == 1 for p in (line[0], line[-1])]
            if any(free) and not all(free):
                drop = i
                break
        if drop is None:
            return lines
        lines = lines[:drop] + lines[drop + 1:]


def _join(lines):
    """Joins branches that go on straight through a shared end; each end is joined at most once."""
    lines = [list(l) for l in lines]
    changed = True
    while changed:
        changed = False
        ends = {}
        for i, line in enumerate(lines):
            if line[0] == line[-1] and len(line) > 2:
                continue
            for which, p in ((0, line[0]), (1, line[-1])):
                ends.setdefault(_key(p), []).append((i, which))
        best = None
        for at, members in ends.items():
            for a in range(len(members)):
                for b in range(a + 1, len(members)):
                    (i, wi), (j, wj) = members[a], members[b]
                    if i == j:
                        continue
                    li = lines[i] if wi == 0 else lines[i][::-1]
                    lj = lines[j] if wj == 0 else lines[j][::-1]
                    di, dj = _direction_out(li), _direction_out(lj)
                    bend = math.pi - math.acos(max(-1.0, min(1.0, di[0] * dj[0] + di[1] * dj[1])))
                    if bend <= STRAIGHT and (best is None or bend < best[0]):
                        best = (bend, i, wi, j, wj)
        if best:
            _, i, wi, j, wj = best
            li = lines[i][::-1] if wi == 0 else lines[i]  # ends at the junction
            lj = lines[j] if wj == 0 else lines[j][::-1]  # starts at the junction
            joined = li + lj[1:]
            lines = [l for k, l in enumerate(lines) if k not in (i, j)] + [joined]
            changed = True
    return lines


def _run_along(way, direction, bend, within=1.0):
    """The straight run of `way` from its first point: its points up to the last one such that all
    of them lie within `within` of the chord to it; empty unless the chord leaves within `bend` of
    `direction`."""
    start, end = way[0], 0
    for k in range(1, len(way)):
        cx, cy = way[k][0] - start[0], way[k][1] - start[1]
        n = math.hypot(cx, cy)
        if n == 0:
            continue
        if any(abs((p[0] - start[0]) * cy - (p[1] - start[1]) * cx) / n > within for p in way[1:k]):
            break
        end = k
    run = way[:end + 1]
    cx, cy = run[-1][0] - start[0], run[-1][1] - start[1]
    n = math.hypot(cx, cy)
    if n == 0 or (cx * direction[0] + cy * direction[1]) / n < math.cos(bend):
        return [start]
    return run


def _stems_through_loops(lines):
    """A line that leaves a loop where the loop goes on straight from it is the stroke a person draws
    down that side of the loop (the stem of an a, the tail of a 9): it goes on up along the loop as
    far as the loop runs straight."""
    loops = [l for l in lines if l[0] == l[-1] and len(l) > 2]
    out = []
    for line in lines:
        if line[0] == line[-1]:
            out.append(line)
            continue
        for at_end in (False, True):
            end = line[-1] if at_end else line[0]
            away = line[::-1] if at_end else line  # starts at that end
            ahead = _direction_out(away)
            through = (-ahead[0], -ahead[1])
            for loop in loops:
                if _key(loop[0]) != _key(end):
                    continue
                runs = [_run_along(way, through, STRAIGHT) for way in (loop, loop[::-1])]
                run = max(runs, key=_length)
                if _length(run) < 2.0:
                    continue
                # the run ends where the line begins: run reversed, then the line
                line = (line + run[1:]) if at_end else (run[::-1][:-1] + line)
                break
        out.append(line)
    return out


def _simplify(line):
    """Ramer-Douglas-Peucker within TOLERANCE."""
    if len(line) < 3:
        return list(line)
    a, b = np.array(line[0]), np.array(line[-1])
    pts = np.array(line[1:-1])
    ab = b - a
    n = np.hypot(*ab)
    if n == 0:
        d = np.hypot(*(pts - a).T)
    else:
        d = np.abs(ab[0] * (pts[:, 1] - a[1]) - ab[1] * (pts[:, 0] - a[0])) / n
    k = int(np.argmax(d))
    if d[k] <= TOLERANCE:
        return [line[0], line[-1]]
    return _simplify(line[:k + 2])[:-1] + _simplify(line[k + 1:])


def _erode(mask, steps):
    out = mask.copy()
    for _ in range(steps):
        p = np.pad(out, 1)
        out = out & p[:-2, 1:-1] & p[2:, 1:-1] & p[1:-1, :-2] & p[1:-1, 2:]
    return out


def strokes_of(fill_alpha, width_points, height_points, outline=False):
    """The strokes of a glyph from its fill's alpha (any pixel size), in design points, y up. With
    `outline`, the strokes of a filled shape instead: its edge, OUTLINE_INSET inside."""
    from PIL import Image
    rows, cols = round(height_points * GRID), round(width_points * GRID)
    small = np.asarray(Image.fromarray(fill_alpha).resize((cols, rows), Image.BILINEAR)) >= 128
    if outline:
        small = small & ~_erode(small, round(OUTLINE_INSET * 2 * GRID))
    skeleton = _thin(small)
    # the glyph's mean stroke width: its area over its centre lines' length
    width = float(small.sum()) / max(1.0, float(skeleton.sum())) / GRID
    spur = max(2.0, SPUR * width)
    lines = _stems_through_loops(_join(_prune(_branches(skeleton), spur)))
    lines = [l for l in lines if _length(l) >= spur or (l[0] == l[-1] and len(l) > 4)]
    out = []
    for line in lines:
        closed = line[0] == line[-1]
        pts = [(round(x, 1), round(height_points - y, 1)) for x, y in _simplify(line)]
        # written from the end nearer the top-left, as a person starts
        if not closed and (pts[-1][1] - pts[-1][0] * 0.5) > (pts[0][1] - pts[0][0] * 0.5):
            pts.reverse()
        out.append({"closed": closed, "points": [list(p) for p in pts]})
    out.sort(key=lambda s: (-max(p[1] for p in s["points"]), min(p[0] for p in s["points"])))
    return {"size": [width_points, height_points], "strokes": out}
