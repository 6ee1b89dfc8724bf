#!/usr/bin/env python3
# Writes assets/resources/tools/spray_tool.json (the pressure-washer spray gun of the cleaner
# stage, built from primitives), assets/resources/tombs/plate_dirt.png (the grime the new
# plates carry on their face, which the gun washes off) and tombs/plate_dirt_dome.png (the same
# grime on the rounded top of the first plate: a half disc over its face).
#
#   Spray Tool         ToolController (Cleaner): OnActivate -> ToolAppearance.Show, OnDeactivate -> Hide;
#                      ToolAppearance drops the gun in (the gun takes input from its enabling on)
#     Look             the aim point: far behind the plate, up and to the left, so the gun always
#                      points into the plate at the same slant and its body stays to the lower
#                      right of where the jet lands, out of the way of the dirt it washes
#     Spray Gun        (inactive until shown) SprayGunController; its origin is the nozzle's tip,
#                      0.17 in front of the plate's face; its forward is the jet
#       Nozzle         StartRaycast: where the jet and the detail ray start
#       Model          lance, nozzle, yellow body with grip, trigger and guard, the hose
#       Painter        the brush (a PaintSphere erasing the grime), put where the jet lands
#         Splash       dirty water thrown off the plate
#       LaserBeam      the jet: a line from the nozzle to the plate (world space), a fan of mist at
#                      the nozzle and the rushing-water loop, all while a finger is down
# The tool set stands at the world origin, where the plate stands facing -z.
import json
import math
import os
import random

from png_writer import write_png
from template_helpers import mesh, obj

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "tools")

# The jet's slant: into the plate (+z), up and to the left.
_d = (-0.18, 0.42, 1.0)
_n = math.sqrt(sum(v * v for v in _d))
JET = tuple(v / _n for v in _d)
NOZZLE_Z = -0.26     # the gun's working plane
FACE_Z = -0.09       # the shipped plates' faces (the gun aims at each plate's own coat)
REACH = (FACE_Z - NOZZLE_Z) / JET[2]
LAND = (JET[0] * REACH, JET[1] * REACH)  # where the jet lands relative to the nozzle, in x and y
# Where the jet may land: every shipped face's grime (the widest 1.5 m, the first plate's rounded
# top up to 1.92 m), less the brush's reach at the sides; low enough for the brush to reach the
# faces' bottom edge (0.12 m) and no lower, so the gun stays off the ground. Over a plate the gun
# keeps the jet on the plate's own grime.
SPOT_X, SPOT_Y = (-0.7, 0.7), (0.14, 1.95)
X_LIMITS = [round(v - LAND[0], 3) for v in SPOT_X]
Y_LIMITS = [round(v - LAND[1], 3) for v in SPOT_Y]
START = [round(0.0 - LAND[0], 3), round(0.8 - LAND[1], 3), NOZZLE_Z]
LOOK = [round(START[i] + JET[i] * 40.0, 3) for i in range(2)] + [round(NOZZLE_Z + JET[2] * 40.0, 3)]
BRUSH_RADIUS = 0.11

YELLOW, DARK, STEEL, BRASS, RED, HOSE = (0.98, 0.76, 0.08), (0.16, 0.16, 0.18), (0.7, 0.72, 0.75), (0.85, 0.66, 0.25), \
    (0.85, 0.18, 0.12), (0.12, 0.12, 0.14)
ALONG = (90, 0, 0)  # a cylinder (along local y) turned to lie along the gun's forward (z)


def part(name, gen, pos, color, matname, rot=None, **shape):
    return obj(name, pos, rot=rot, m=mesh(gen, **shape), color=color, matname=matname)


model = [
    part("Tip", "Cylinder", (0, 0, -0.012), RED, "Spray Nozzle", rot=ALONG, radius=0.011, height=0.024, segments=12),
    part("Nozzle Collar", "Cylinder", (0, 0, -0.035), BRASS, "Spray Brass", rot=ALONG, radius=0.016, height=0.022,
         segments=14),
    part("Lance", "Cylinder", (0, 0, -0.2), STEEL, "Spray Steel", rot=ALONG, radius=0.009, height=0.31, segments=10),
    part("Lance Grip", "Cylinder", (0, 0, -0.25), DARK, "Spray Rubber", rot=ALONG, radius=0.016, height=0.1, segments=12),
    part("Coupling", "Cylinder", (0, 0, -0.37), BRASS, "Spray Brass", rot=ALONG, radius=0.014, height=0.03, segments=12),
    part("Body", "Box", (0, -0.005, -0.43), YELLOW, "Spray Body", size=[0.05, 0.065, 0.1]),
    part("Body Cap", "Box", (0, 0.022, -0.43), DARK, "Spray Rubber", size=[0.052, 0.012, 0.1]),
    part("Grip", "Box", (0, -0.085, -0.46), YELLOW, "Spray Body", rot=(-18, 0, 0), size=[0.042, 0.13, 0.05]),
    part("Grip Pad", "Box", (0, -0.085, -0.488), DARK, "Spray Rubber", rot=(-18, 0, 0), size=[0.044, 0.11, 0.012]),
    part("Trigger", "Box", (0, -0.06, -0.405), DARK, "Spray Rubber", rot=(12, 0, 0), size=[0.014, 0.07, 0.014]),
    part("Guard", "Box", (0, -0.105, -0.42), YELLOW, "Spray Body", size=[0.02, 0.012, 0.08]),
    part("Hose Fitting", "Cylinder", (0, -0.158, -0.48), BRASS, "Spray Brass", rot=(-18, 0, 0), radius=0.012,
         height=0.03, segments=10),
    part("Hose", "Cylinder", (0, -0.25, -0.5), HOSE, "Spray Hose", rot=(-12, 0, 0), radius=0.011, height=0.17,
         segments=10),
]

# The jet is a thin line of water from the nozzle to the plate, brightest at the nozzle.
mist = {"name": "Mist", "transform": {"position": [0, 0, 0.005]},
        "components": [{"type": "ParticleSystem", "looping": True, "duration": 1, "startLifetime": [0.12, 0.22],
                        "startSpeed": [0.5, 1.0], "startSize": [0.008, 0.02], "startColor": [0.85, 0.93, 1, 0.8],
                        "rateOverTime": 70, "maxParticles": 40, "shape": "Cone", "shapeRadius": 0.004,
                        "shapeAngle": 10, "colorOverLifeEnd": [0.85, 0.93, 1, 0], "sizeOverLifeEnd": 2.0,
                        "blend": "Alpha"}]}
splash = {"name": "Splash", "transform": {"position": [0, 0, -0.01], "rotation": [180, 0, 0]},
          "components": [{"type": "ParticleSystem", "looping": True, "duration": 1, "startLifetime": [0.15, 0.35],
                          "startSpeed": [0.3, 0.8], "startSize": [0.012, 0.03], "startColor": [0.78, 0.72, 0.6, 0.9],
                          "rateOverTime": 60, "maxParticles": 40, "shape": "Sphere", "shapeRadius": 0.03,
                          "gravityModifier": 0.6, "colorOverLifeEnd": [0.9, 0.95, 1, 0], "sizeOverLifeEnd": 0.7,
                          "blend": "Alpha"}]}

tool = {
    "name": "Spray Tool",
    "components": [
        {"type": "ToolController", "ToolsType": "Cleaner",
         "OnActivate": [{"target": "@", "component": "ToolAppearance", "method": "Show"}],
         "OnDeactivate": [{"target": "@", "component": "ToolAppearance", "method": "Hide"}]},
        {"type": "ToolAppearance", "Target": "@Spray Gun", "Model": "@Spray Gun/Model", "AppearSeconds": 0.4,
         "DropHeight": 0.4},
    ],
    "children": [
        obj("Look", tuple(LOOK)),
        {"name": "Spray Gun", "active": False,
         "transform": {"position": START},
         "components": [
             {"type": "SprayGunController", "ObjectForMove": "@Spray Gun", "StartRaycast": "@Spray Gun/Nozzle",
              "Look": "@Look", "SpeedTouch": 1.2, "Painter": "@Spray Gun/Painter", "LaserBeam": "@Spray Gun/LaserBeam",
              "PercentForShowNext": 0.2, "XLimits": X_LIMITS, "YLimits": Y_LIMITS, "JetLength": round(REACH, 3)},
         ],
         "children": [
             obj("Nozzle", (0, 0, 0.002)),
             {"name": "Model", "children": model},
             {"name": "Painter", "active": False,
              "components": [{"type": "PaintSphere", "Radius": BRUSH_RADIUS, "Color": [0, 0, 0, 1], "Hardness": 0.6,
                              "BlendMode": "Erase", "Opacity": 8.0, "Rate": "PerSecond", "UseMasks": False}],
              "children": [splash]},
             {"name": "LaserBeam", "active": False,
              "components": [
                  {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, round(REACH, 3)]], "useWorldSpace": True,
                   "startWidth": 0.018, "endWidth": 0.07, "startColor": [0.9, 0.96, 1, 1],
                   "endColor": [0.75, 0.88, 1, 0.7],
                   "material": {"name": "Spray Jet", "colors": {"_Color": [1, 1, 1, 1]}, "shader": "Unlit/Transparent"}},
                  {"type": "AudioSource", "clip": "synth/Water", "loop": True, "playOnAwake": True, "volume": 0.6},
                  {"type": "AudioSourceController"}],
              "children": [mist]},
         ]},
    ],
}


def dirt_picture(w=128, h=160, seed=7, inside=None):
    """Grime over a whole face: a brown film, thicker in blotches and in streaks run down by rain.
    Every texel keeps enough of it (alpha 0.4 or more) to count as dirty until washed. `inside`
    (x, y from the top, 0..1) -> 0..1 fades it out where the stone is not."""
    rnd = random.Random(seed)

    def grid(n):
        return [[rnd.random() for _ in range(n + 1)] for _ in range(n + 1)]

    octaves = [(grid(4), 0.5), (grid(9), 0.3), (grid(22), 0.2)]

    def smooth(g, n, x, y):
        fx, fy = x * n, y * n
        i, j = min(int(fx), n - 1), min(int(fy), n - 1)
        tx, ty = fx - i, fy - j
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = g[j][i] * (1 - tx) + g[j][i + 1] * tx
        b = g[j + 1][i] * (1 - tx) + g[j + 1][i + 1] * tx
        return a * (1 - ty) + b * ty

    streaks = [(rnd.random(), 0.01 + 0.02 * rnd.random(), 0.3 + 0.6 * rnd.random()) for _ in range(14)]
    blotches = [(rnd.random(), rnd.random(), 0.06 + 0.1 * rnd.random()) for _ in range(9)]
    px = []
    for row in range(h):
        y = row / (h - 1)  # PNG rows run top first: y = 0 is the top
        for col in range(w):
            x = col / (w - 1)
            n = sum(smooth(g, len(g) - 1, x, y) * k for g, k in octaves)
            streak = sum(max(0.0, 1 - abs(x - sx) / sw) * max(0.0, 1 - y / sl) for sx, sw, sl in streaks)
            blot = sum(max(0.0, 1 - math.hypot(x - bx, (y - by) * 1.25) / br) for bx, by, br in blotches)
            heavy = min(1.0, 0.55 * n + 0.5 * min(1.0, streak) + 0.6 * min(1.0, blot))
            alpha = 0.45 + 0.5 * heavy
            shade = 1.0 - 0.45 * heavy
            r, g, b = 0.42 * shade, 0.34 * shade, 0.22 * shade
            keep = inside(x, y) if inside else 1.0
            px += [int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5), int(min(alpha, 0.95) * keep * 255 + 0.5)]
    return w, h, px


def half_disc(x, y):
    """The upper half of a disc whose centre is the middle of the bottom edge, soft at its rim."""
    r = math.hypot(2 * x - 1, 1 - y)
    return max(0.0, min(1.0, (1.0 - r) / 0.03))


os.makedirs(ROOT, exist_ok=True)
with open(os.path.join(ROOT, "spray_tool.json"), "w") as f:
    f.write("// The spray gun (written by scripts/gen_spray_tool.py): swiped over the new plate, its jet washes the\n"
            "// grime off and knocks loose bits down. Shown by its tool controller.\n")
    f.write(json.dumps(tool, indent=1) + "\n")
write_png(os.path.join(ROOT, "..", "tombs", "plate_dirt.png"), *dirt_picture())
write_png(os.path.join(ROOT, "..", "tombs", "plate_dirt_dome.png"), *dirt_picture(128, 64, 11, half_disc))
