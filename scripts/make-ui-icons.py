#!/usr/bin/env python3
"""Draws the interface icons (assets/resources/ui/icons/*.png) from simple shapes.

Each icon is white-on-transparent or coloured shapes given as signed-distance functions,
sampled 4x4 per pixel for smooth edges, and written as an RGBA PNG with the standard
library only. Run it again after changing a shape: `python3 scripts/make-ui-icons.py`.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

SIZE = 128
SS = 4
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "resources", "ui", "icons")


# Shapes: functions of (x, y) in -1..1 (y up) giving a signed distance (negative inside).
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, r=0.0):
    def f(x, y):
        dx = abs(x - cx) - hw + r
        dy = abs(y - cy) - hh + r
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - r
    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def ring(cx, cy, r, w):
    c = circle(cx, cy, r)
    return lambda x, y: abs(c(x, y)) - w


def rotated(f, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    def g(x, y):
        dx, dy = x - cx, y - cy
        return f(cx + dx * ca + dy * sa, cy - dx * sa + dy * ca)
    return g


def gear():
    teeth = [rotated(box(0, 0.78, 0.13, 0.2, 0.04), i * 45) for i in range(8)]
    body = union(circle(0, 0, 0.62), *teeth)
    return subtract(body, circle(0, 0, 0.26))


def key_shape():
    bow = subtract(circle(-0.45, 0, 0.38), circle(-0.45, 0, 0.16))
    shaft = box(0.25, 0, 0.5, 0.1, 0.03)
    bit1 = box(0.55, -0.17, 0.07, 0.14, 0.02)
    bit2 = box(0.32, -0.15, 0.06, 0.11, 0.02)
    return rotated(union(bow, shaft, bit1, bit2), 35)


def brush():
    handle = box(0.0, 0.35, 0.12, 0.55, 0.08)
    ferrule = box(0.0, -0.25, 0.22, 0.1, 0.03)
    tip = lambda x, y: max(box(0.0, -0.58, 0.22, 0.25, 0.12)(x, y), y - (-0.35))
    return rotated(union(handle, ferrule, tip), -35)


def cross():
    a = rotated(box(0, 0, 0.72, 0.13, 0.1), 45)
    b = rotated(box(0, 0, 0.72, 0.13, 0.1), -45)
    return union(a, b)


# A closed polygon: signed distance to its edges, negative inside (even-odd rule).
def polygon(pts):
    def f(x, y):
        inside = False
        d = 1e9
        n = len(pts)
        for i in range(n):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                inside = not inside
            ex, ey = x2 - x1, y2 - y1
            t = max(0, min(1, ((x - x1) * ex + (y - y1) * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(x - x1 - ex * t, y - y1 - ey * t))
        return -d if inside else d
    return f


def star():
    pts = []
    for i in range(10):
        r = 0.85 if i % 2 == 0 else 0.38
        a = math.pi / 2 + i * math.pi / 5
        pts.append((r * math.cos(a), r * math.sin(a) - 0.05))
    return polygon(pts)


def phone():
    body = subtract(box(0, 0, 0.32, 0.62, 0.1), box(0, 0.04, 0.22, 0.44, 0.02))
    waves = union(*[subtract(ring(0, 0, r, 0.045), box(0, 0, 0.5, 0.9)) for r in (0.72, 0.9)])
    return union(body, lambda x, y: max(waves(x, y), abs(y) - 0.45))


def speaker():
    body = union(box(-0.45, 0, 0.15, 0.22, 0.03),
                 lambda x, y: max(abs(y) - (0.2 + (x + 0.3) * 0.9), x + 0.3 - 0.0 if False else max(-(x + 0.32), x - 0.05)))
    waves = union(*[lambda x, y, r=r: max(ring(-0.05, 0, r, 0.05)(x, y), -(x - 0.12), abs(y) - 0.5) for r in (0.35, 0.6)])
    return union(body, waves)


def note():
    head1 = rotated(box(-0.35, -0.5, 0.2, 0.14, 0.14), 20, -0.35, -0.5)
    head2 = rotated(box(0.4, -0.35, 0.2, 0.14, 0.14), 20, 0.4, -0.35)
    stem1 = box(-0.17, 0.05, 0.05, 0.55)
    stem2 = box(0.58, 0.2, 0.05, 0.55)
    beam = lambda x, y: max(abs(y - (0.62 + (x + 0.17) * 0.2)) - 0.1, abs(x - 0.2) - 0.42)
    return union(head1, head2, stem1, stem2, beam)


def hand():
    finger = box(-0.05, 0.35, 0.13, 0.42, 0.13)
    palm = box(0.12, -0.35, 0.38, 0.38, 0.2)
    knuckles = union(box(0.2, 0.0, 0.1, 0.22, 0.1), box(0.42, -0.05, 0.1, 0.2, 0.1))
    return union(finger, palm, knuckles)


# The tools of the next-tool window: silhouettes, tinted and filled by the template.
def segment(x1, y1, x2, y2, r):
    def f(x, y):
        ex, ey = x2 - x1, y2 - y1
        t = max(0, min(1, ((x - x1) * ex + (y - y1) * ey) / (ex * ex + ey * ey)))
        return math.hypot(x - x1 - ex * t, y - y1 - ey * t) - r
    return f


def vacuum():
    body = box(-0.4, -0.42, 0.42, 0.3, 0.18)
    wheel = union(circle(-0.65, -0.75, 0.13), circle(-0.15, -0.75, 0.13))
    hose = lambda x, y: max(ring(0.1, -0.12, 0.42, 0.07)(x, y), -(y + 0.12))
    pipe = segment(0.52, -0.12, 0.66, -0.68, 0.07)
    nozzle = box(0.66, -0.74, 0.28, 0.08, 0.04)
    return union(body, wheel, hose, pipe, nozzle)


def rake():
    handle = rotated(box(0.0, 0.15, 0.07, 0.8, 0.04), 0)
    head = box(0.0, -0.62, 0.7, 0.08, 0.03)
    tines = union(*[box(-0.6 + i * 0.24, -0.8, 0.045, 0.14, 0.02) for i in range(6)])
    return rotated(union(handle, head, tines), -20)


def saw_blade():
    teeth = [rotated(polygon([(-0.14, 0.66), (0.14, 0.66), (0.0, 0.92)]), i * 30) for i in range(12)]
    return subtract(union(circle(0, 0, 0.7), *teeth), circle(0, 0, 0.18))


def grass_tuft():
    blades = [polygon([(-0.62, -0.8), (-0.4, -0.8), (-0.78, 0.35)]),
              polygon([(-0.3, -0.8), (-0.08, -0.8), (-0.25, 0.7)]),
              polygon([(-0.1, -0.8), (0.14, -0.8), (0.08, 0.9)]),
              polygon([(0.1, -0.8), (0.32, -0.8), (0.45, 0.6)]),
              polygon([(0.35, -0.8), (0.58, -0.8), (0.85, 0.25)])]
    return union(box(0, -0.82, 0.75, 0.08, 0.04), *blades)


def coffin():
    outline = polygon([(-0.28, 0.9), (0.28, 0.9), (0.5, 0.42), (0.3, -0.9), (-0.3, -0.9), (-0.5, 0.42)])
    cross_v = box(0, 0.2, 0.05, 0.34)
    cross_h = box(0, 0.3, 0.2, 0.05)
    return subtract(outline, union(cross_v, cross_h))


def shredder():
    body = box(0, 0.1, 0.78, 0.42, 0.1)
    mouth = box(0, 0.4, 0.55, 0.07, 0.03)
    teeth = union(*[polygon([(-0.6 + i * 0.2, -0.3), (-0.44 + i * 0.2, -0.3), (-0.52 + i * 0.2, -0.48)])
                    for i in range(6)])
    strips = union(*[box(-0.45 + i * 0.3, -0.72, 0.06, 0.16, 0.03) for i in range(4)])
    return union(subtract(body, mouth), teeth, strips)


def render(layers):
    """layers: list of (shape, (r, g, b, a)) painted in order."""
    px = bytearray(SIZE * SIZE * 4)
    for j in range(SIZE):
        for i in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(SS):
                for si in range(SS):
                    x = ((i + (si + 0.5) / SS) / SIZE) * 2 - 1
                    y = 1 - ((j + (sj + 0.5) / SS) / SIZE) * 2
                    col = [0.0, 0.0, 0.0, 0.0]
                    for shape, c in layers:
                        if shape(x, y) <= 0:
                            a = c[3]
                            for k in range(3):
                                col[k] = c[k] * a + col[k] * (1 - a)
                            col[3] = a + col[3] * (1 - a)
                    for k in range(4):
                        acc[k] += col[k]
            n = SS * SS
            a = acc[3] / n
            o = (j * SIZE + i) * 4
            for k in range(3):
                px[o + k] = int(round(255 * (acc[k] / n / a if a > 0 else 0)))
            px[o + 3] = int(round(255 * a))
    return px


GOLD = (1.0, 0.78, 0.16, 1)
GOLD_DARK = (0.86, 0.56, 0.08, 1)
WHITE = (1, 1, 1, 1)

ICONS = {
    "coin": [(circle(0, 0, 0.92), GOLD_DARK), (circle(0, 0.04, 0.84), GOLD),
             (ring(0, 0.04, 0.6, 0.06), GOLD_DARK), (box(0, 0.04, 0.1, 0.34, 0.05), GOLD_DARK)],
    "key": [(key_shape(), GOLD)],
    "key_empty": [(key_shape(), WHITE)],  # tinted faint by the template
    "gear": [(gear(), WHITE)],
    "brush": [(brush(), WHITE)],
    "close": [(cross(), WHITE)],
    "star": [(star(), GOLD)],
    "phone": [(phone(), WHITE)],
    "speaker": [(speaker(), WHITE)],
    "note": [(note(), WHITE)],
    "hand": [(hand(), WHITE)],
    "circle": [(circle(0, 0, 0.94), WHITE)],
    "tool_vacuum": [(vacuum(), WHITE)],
    "tool_aligner": [(rake(), WHITE)],
    "tool_grass_cutter": [(saw_blade(), WHITE)],
    "tool_grass": [(grass_tuft(), WHITE)],
    "tool_coffin": [(coffin(), WHITE)],
    "tool_shredder": [(shredder(), WHITE)],
}

if __name__ == "__main__":
    import sys
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])  # icon names to draw; all when none are given
    for name, layers in ICONS.items():
        if only and name not in only:
            continue
        write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, render(layers))
        print("wrote", name)
