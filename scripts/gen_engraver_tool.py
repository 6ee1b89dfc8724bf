#!/usr/bin/env python3
# Writes assets/resources/tools/engraver_tool.json (the rotary engraver of the engraver stage,
# built from primitives) and assets/resources/animators/engraver_spin.json (its bit's spin).
#
#   Engraver Tool      ToolController (Engraver): OnActivate -> ToolAppearance.Show, OnDeactivate -> Hide;
#                      ToolAppearance drops the engraver in (it takes input from its enabling on)
#     Engraver         (inactive until shown) DremelController; its origin is the bit's tip, which
#                      the controller puts on the face's centre, on the face's plane
#       Model          the pen-shaped engraver, its body running from the tip to the lower right and
#                      toward the camera (as a right hand holds it), so the portrait stays in view
#         Axis         local z along the tool, from the tip back to the cable
#           Head       the spinning Animator (engraver_spin); Spin holds the burr, the bit, the collet
#                      nut with a notch (so the turning shows)
#           Nose, Grip, Body, Band, Switch, Vents, End Cap, Cable
#       Touch Pad      a wide trigger just in front of the face: the press's ray meets it, so the
#                      engraver follows the finger at the face's depth, one to one on screen
#       Painter        the engraving brush (a PaintSphere that erases the face's stone cover through
#                      the face mask), shown while a finger is down, with the engraver's whine
#       Sparks         shown while a finger is down: hot sparks and stone dust thrown off the tip
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from template_helpers import mesh, obj  # noqa: E402

R = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")

# From the tip back along the tool: right, down and toward the camera.
BACK = (0.45, -0.62, -0.64)
length = math.sqrt(sum(v * v for v in BACK))
axis = [v / length for v in BACK]
yaw = math.degrees(math.atan2(axis[0], axis[2]))
pitch = -math.degrees(math.asin(axis[1]))

ORANGE, BLACK, STEEL, BURR, DARK = (0.95, 0.47, 0.1), (0.1, 0.1, 0.11), (0.72, 0.74, 0.78), (0.86, 0.74, 0.4), (0.22, 0.22, 0.24)
ALONG = (90, 0, 0)
SCALE = 1.5  # a cylinder (along local y) turned to lie along the tool (z)


def cyl(name, z, radius, height, color, matname, segments=16):
    return obj(name, (0, 0, z), rot=ALONG, m=mesh("Cylinder", radius=radius, height=height, segments=segments),
               color=color, matname=matname)


spin = [
    obj("Burr", (0, 0, 0.004), m=mesh("Sphere", radius=0.0065, longitudeSegments=10, latitudeSegments=6), color=BURR,
        matname="Engraver Burr"),
    cyl("Bit", 0.022, 0.0028, 0.034, STEEL, "Engraver Steel", 8),
    cyl("Collet Nut", 0.046, 0.0095, 0.016, STEEL, "Engraver Steel", 12),
    obj("Notch", (0.0085, 0, 0.046), m=mesh("Box", size=[0.004, 0.004, 0.017]), color=BLACK, matname="Engraver Rubber"),
]
model = [
    obj("Head", components=[{"type": "Animator", "Controller": "engraver_spin", "enabled": False}],
        children=[obj("Spin", children=spin)]),
    cyl("Nose", 0.064, 0.015, 0.022, DARK, "Engraver Dark"),
    cyl("Grip", 0.1, 0.0255, 0.052, BLACK, "Engraver Rubber", 18),
    cyl("Body", 0.165, 0.024, 0.09, ORANGE, "Engraver Paint", 18),
    cyl("Band", 0.128, 0.0262, 0.006, ORANGE, "Engraver Paint", 18),
    obj("Switch", (0, 0.0245, 0.165), m=mesh("Box", size=[0.012, 0.006, 0.034]), color=BLACK, matname="Engraver Rubber"),
    cyl("Vents", 0.222, 0.0245, 0.024, BLACK, "Engraver Rubber", 18),
    cyl("End Cap", 0.244, 0.019, 0.02, DARK, "Engraver Dark", 14),
    cyl("Cable", 0.34, 0.0065, 0.18, BLACK, "Engraver Rubber", 8),
]

# Out of the face toward the camera (a cone emits along its local y; -90 about x turns y to -z).
# The emitters stand a little in front of the face: blended things are drawn far to near by their
# origin, and an emitter on the face's plane could be drawn before the face's layers, under them.
OUT = [-90, 0, 0]


def emitter(name, z, lifetime, speed, size, color, gravity, rate, most, radius, angle, end_color, end_size):
    """A looping cone of particles thrown out of the face at `z` in front of the tip, alpha-blended."""
    return {"name": name, "transform": {"position": [0, 0, z], "rotation": OUT},
            "components": [{"type": "ParticleSystem", "looping": True, "duration": 1, "startLifetime": lifetime,
                            "startSpeed": speed, "startSize": size, "startColor": color, "gravityModifier": gravity,
                            "rateOverTime": rate, "maxParticles": most, "shape": "Cone", "shapeRadius": radius,
                            "shapeAngle": angle, "colorOverLifeEnd": end_color, "sizeOverLifeEnd": end_size,
                            "blend": "Alpha"}]}


sparks = {"name": "Sparks", "active": False, "children": [
    emitter("Hot Sparks", -0.03, [0.15, 0.32], [0.4, 0.9], [0.025, 0.045], [1, 0.86, 0.35, 1], 0.3, 120, 60, 0.004, 90,
            [1, 0.5, 0.15, 0.4], 0.6),
    emitter("Stone Dust", -0.035, [0.4, 0.8], [0.1, 0.3], [0.03, 0.055], [0.9, 0.89, 0.85, 0.6], 0.05, 30, 40, 0.008, 55,
            [1, 1, 1, 0], 2.2),
    obj("Glow", (0, 0, -0.02), scale=(1, 1, 0.3), m=mesh("Sphere", radius=0.02, longitudeSegments=10, latitudeSegments=6),
        color=(1.0, 0.88, 0.55, 0.9), matname="Engraver Glow", shader="Unlit/Transparent"),
]}

tool = {
    "name": "Engraver Tool",
    "components": [
        {"type": "ToolController", "ToolsType": "Engraver",
         "OnActivate": [{"target": "@", "component": "ToolAppearance", "method": "Show"}],
         "OnDeactivate": [{"target": "@", "component": "ToolAppearance", "method": "Hide"}]},
        {"type": "ToolAppearance", "Target": "@Engraver", "Model": "@Engraver/Model", "AppearSeconds": 0.4,
         "DropHeight": 0.4},
    ],
    "children": [{
        "name": "Engraver", "active": False,
        "transform": {"position": [0, 0.6, -0.1]},
        "components": [
            {"type": "DremelController", "ObjectForMove": "@Engraver", "Sparks": "@Engraver/Sparks",
             "Animator": "@Engraver/Model/Axis/Head", "Painter": "@Engraver/Painter", "CameraIndex": 4,
             # the shipped plates: the widest face reaches half a metre either side; the portraits sit
             # low on the faces, the lowest reaching down to 0.14 m above the ground
             "XLimits": [-0.3, 0.3], "YLimits": [0.1, 0.9], "PercentForShowNext": 0.04, "FreqVibr": 0.1,
             "hapticType": "LightImpact"},
        ],
        "children": [
            {"name": "Model", "children": [
                # half as large again as a real one, so it reads on a phone at the stone's distance
                {"name": "Axis", "transform": {"position": [0, 0, 0], "rotation": [round(pitch, 2), round(yaw, 2), 0],
                                               "scale": [SCALE, SCALE, SCALE]},
                 "children": model}]},
            {"name": "Touch Pad", "transform": {"position": [0, 0, -0.012]},
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.4, 0.004]}]},
            {"name": "Painter", "active": False,
             "components": [
                 {"type": "PaintSphere", "Radius": 0.03, "Color": [0, 0, 0, 1], "Hardness": 0.85, "BlendMode": "Erase",
                  "Opacity": 1.0, "Rate": "PerStamp", "UseMasks": True},
                 {"type": "AudioSource", "clip": "synth/GrinderBuzz", "loop": True, "playOnAwake": True, "pitch": 1.9,
                  "volume": 0.45},
                 {"type": "AudioSourceController"}]},
            sparks,
        ],
    }],
}

animator = {
    "comment": "The engraver's bit while it cuts: the burr, the bit and the collet nut spin about the tool's axis.",
    "default": "Spin",
    "states": [{
        "name": "Spin", "length": 0.08, "loop": True,
        "tracks": [{"property": "rotation", "path": "Spin", "keys": [[0, [0, 0, 0]], [1, [0, 0, 360]]]}],
    }],
}

os.makedirs(os.path.join(R, "tools"), exist_ok=True)
with open(os.path.join(R, "tools", "engraver_tool.json"), "w") as f:
    f.write("// The rotary engraver (written by scripts/gen_engraver_tool.py): slid over the plate from the touch zone,\n"
            "// its spinning bit cuts the stone cover off the portrait through the face mask while a finger is down.\n"
            "// Shown by its tool controller.\n")
    f.write(json.dumps(tool, indent=1) + "\n")
with open(os.path.join(R, "animators", "engraver_spin.json"), "w") as f:
    f.write(json.dumps(animator, indent=2) + "\n")
