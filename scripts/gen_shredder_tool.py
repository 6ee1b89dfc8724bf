#!/usr/bin/env python3
# Writes assets/resources/tools/shredder_tool.json, the stone shredder of the old-tombstone
# stage, built from primitives, and its animator animators/shredder.json.
#
#   Shredder Tool      ToolController (TombChanging): OnActivate -> ToolAppearance.Show, OnDeactivate -> Hide
#     Shredder         (inactive until shown) beside and behind the old stone, turned to the level camera
#       Root           the model: yellow body on wheels, a funnel hopper with hazard stripes, a chute,
#                      the motor with its exhaust, a control box; the model drops in when shown
#         Mouth        Animator "shredder": the toothed rollers turn and the mouth trembles; the stone
#                      taken in is attached here and sinks through it
#         Drop Marker  a red arrow bobbing over the hopper: the stone goes here
#       Intake         the intake trigger over the whole machine (ShredderTriggerData, tag "Item", the
#                      tag the level start gives the old stone); its OnTriggered plays the crunch and
#                      the grinding
# The machine has no solid collider: a stone dropped on any part of it falls into the intake.
# The floor trigger that puts a stone dropped elsewhere back is level data (scripts/gen_levels.py).
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "assets", "resources")
sys.path.insert(0, HERE)
from template_helpers import mesh, obj  # noqa: E402

# where the shredder stands: right of the old stone (which stands at the origin) and a little
# behind it, on the lawn the wide level camera sees
POSITION = [1.1, 0.0, 1.7]
ROTATION = [0, -20, 0]
BODY_H = 0.62      # top of the body; the hopper sits on it
HOPPER_TOP = 1.02  # rim of the hopper


def part(name, gen, pos, color, matname, rot=None, scale=None, shader=None, children=None, **fields):
    return obj(name, pos, rot=rot, scale=scale, m=mesh(gen, **fields), color=color, matname=matname, shader=shader,
               children=children)


YELLOW, DARK, STEEL, BLACK, RED = (0.95, 0.72, 0.1), (0.17, 0.17, 0.19), (0.58, 0.6, 0.63), (0.06, 0.06, 0.07), (0.86, 0.16, 0.12)
W, D = 1.1, 0.86  # body width (x) and depth (z)

body = [
    part("Body", "Box", (0, 0.16 + (BODY_H - 0.16) / 2, 0), YELLOW, "Shredder Paint", size=[W, BODY_H - 0.16, D]),
    part("Skirt", "Box", (0, 0.13, 0), DARK, "Shredder Steel Dark", size=[W - 0.08, 0.07, D - 0.08]),
    part("Chute", "Box", (0, 0.3, -D / 2 - 0.12), STEEL, "Shredder Steel", rot=(-35, 0, 0), size=[0.5, 0.04, 0.34]),
    part("Chute Lip Left", "Box", (-0.25, 0.33, -D / 2 - 0.12), STEEL, "Shredder Steel", rot=(-35, 0, 0), size=[0.03, 0.1, 0.34]),
    part("Chute Lip Right", "Box", (0.25, 0.33, -D / 2 - 0.12), STEEL, "Shredder Steel", rot=(-35, 0, 0), size=[0.03, 0.1, 0.34]),
    part("Motor", "Box", (W / 2 + 0.13, 0.42, 0.1), DARK, "Shredder Steel Dark", size=[0.26, 0.36, 0.5]),
    part("Motor Fins", "Box", (W / 2 + 0.265, 0.42, 0.1), STEEL, "Shredder Steel", size=[0.02, 0.28, 0.44]),
    part("Exhaust", "Cylinder", (W / 2 + 0.13, 0.75, 0.25), BLACK, "Shredder Exhaust", radius=0.035, height=0.34, segments=12),
    part("Control Box", "Box", (-W / 2 - 0.06, 0.45, -0.2), DARK, "Shredder Steel Dark", size=[0.1, 0.22, 0.18]),
    part("Stop Button", "Cylinder", (-W / 2 - 0.115, 0.48, -0.2), RED, "Shredder Button", rot=(0, 0, 90), radius=0.04, height=0.03,
         segments=14),
]
for k, x in enumerate((-W / 2 + 0.14, W / 2 - 0.14)):
    for j, z in enumerate((-D / 2 + 0.16, D / 2 - 0.16)):
        body.append(part(f"Wheel {k * 2 + j + 1}", "Cylinder", (x + (-0.04 if k == 0 else 0.04), 0.12, z), BLACK, "Shredder Tyre",
                         rot=(0, 0, 90), radius=0.12, height=0.08, segments=16))
# black and yellow hazard stripes on the front face of the body
for s in range(5):
    body.append(part(f"Hazard {s + 1}", "Box", (-W / 2 + 0.14 + s * 0.205, 0.26, -D / 2 - 0.003), BLACK, "Hazard Stripe",
                     rot=(0, 0, 35), size=[0.07, 0.2, 0.006]))

# the hopper: four plates flaring out from the body's top to the rim
HW, HD = W + 0.16, D + 0.14      # rim size
LW, LD = W - 0.16, D - 0.16      # throat size
HH = HOPPER_TOP - BODY_H
lean_x = (HW - LW) / 2
lean_z = (HD - LD) / 2
ax = math.degrees(math.atan2(lean_x, HH))
az = math.degrees(math.atan2(lean_z, HH))
hopper = [
    part("Hopper Front", "Box", (0, BODY_H + HH / 2, -(LD + lean_z) / 2), YELLOW, "Shredder Paint", rot=(-az, 0, 0),
         size=[(HW + LW) / 2, math.hypot(HH, lean_z), 0.03]),
    part("Hopper Back", "Box", (0, BODY_H + HH / 2, (LD + lean_z) / 2), YELLOW, "Shredder Paint", rot=(az, 0, 0),
         size=[(HW + LW) / 2, math.hypot(HH, lean_z), 0.03]),
    part("Hopper Left", "Box", (-(LW + lean_x) / 2, BODY_H + HH / 2, 0), YELLOW, "Shredder Paint", rot=(0, 0, -ax),
         size=[0.03, math.hypot(HH, lean_x), (HD + LD) / 2]),
    part("Hopper Right", "Box", ((LW + lean_x) / 2, BODY_H + HH / 2, 0), YELLOW, "Shredder Paint", rot=(0, 0, ax),
         size=[0.03, math.hypot(HH, lean_x), (HD + LD) / 2]),
    part("Hopper Rim Front", "Box", (0, HOPPER_TOP, -HD / 2), BLACK, "Hazard Stripe", size=[HW + 0.04, 0.04, 0.05]),
    part("Hopper Rim Back", "Box", (0, HOPPER_TOP, HD / 2), BLACK, "Hazard Stripe", size=[HW + 0.04, 0.04, 0.05]),
    part("Hopper Rim Left", "Box", (-HW / 2, HOPPER_TOP, 0), BLACK, "Hazard Stripe", size=[0.05, 0.04, HD + 0.04]),
    part("Hopper Rim Right", "Box", (HW / 2, HOPPER_TOP, 0), BLACK, "Hazard Stripe", size=[0.05, 0.04, HD + 0.04]),
    part("Throat", "Box", (0, BODY_H + 0.005, 0), BLACK, "Shredder Throat", size=[LW, 0.01, LD]),
]


def roller(name, z):
    teeth = [part(f"Tooth {k + 1}", "Box", (-LW / 2 + 0.08 + k * (LW - 0.16) / 6, 0, 0), STEEL, "Shredder Steel",
                  rot=(45, 0, 0), size=[0.05, 0.2, 0.2]) for k in range(7)]
    drum = part("Drum", "Cylinder", (0, 0, 0), (0.3, 0.3, 0.33), "Shredder Roller", rot=(0, 0, 90), radius=0.09,
                height=LW - 0.04, segments=16)
    return {"name": name, "transform": {"position": [0, 0, z]}, "children": [drum] + teeth}


mouth = {"name": "Mouth", "transform": {"position": [0, BODY_H + 0.05, 0]},
         "components": [{"type": "Animator", "Controller": "shredder"}],
         "children": [roller("Roller Front", -0.12), roller("Roller Back", 0.12)]}

# a red arrow over the hopper, pointing down into it, bobbing (the animator moves it)
arrow = {"name": "Drop Marker", "transform": {"position": [0, 0.75, 0]},
         "children": [part("Shaft", "Box", (0, 0.2, 0), RED, "Drop Marker", size=[0.09, 0.34, 0.09]),
                      part("Head Left", "Box", (-0.07, 0.0, 0), RED, "Drop Marker", rot=(0, 0, 45), size=[0.07, 0.26, 0.09]),
                      part("Head Right", "Box", (0.07, 0.0, 0), RED, "Drop Marker", rot=(0, 0, -45), size=[0.07, 0.26, 0.09])]}
mouth["children"].append(arrow)

tool = {
    "name": "Shredder Tool",
    "components": [
        {"type": "ToolController", "ToolsType": "TombChanging",
         "OnActivate": [{"target": "@", "component": "ToolAppearance", "method": "Show"}],
         "OnDeactivate": [{"target": "@", "component": "ToolAppearance", "method": "Hide"}]},
        {"type": "ToolAppearance", "Target": "@Shredder", "Model": "@Shredder/Root", "AppearSeconds": 0.4, "DropHeight": 0.6},
    ],
    "children": [{
        "name": "Shredder", "active": False,
        "transform": {"position": POSITION, "rotation": ROTATION},
        "children": [
            {"name": "Root", "children": body + hopper + [mouth]},
            {"name": "Intake", "transform": {"position": [0, 0, 0]},
             "components": [
                 {"type": "BoxCollider", "isTrigger": True, "size": [HW + 0.1, 1.3, HD + 0.1], "center": [0, 0.35 + 0.65, 0]},
                 {"type": "ShredderTriggerData", "TargetTag": "Item", "delay2": 0.3, "Animator": "@Shredder/Root/Mouth",
                  "OnTriggered": [{"target": "@Shredder/Root/Mouth", "component": "Animator", "method": "Play", "argument": "Shred"},
                                  {"target": "@Shredder/Intake/Crunch", "component": "AudioSource", "method": "Play"},
                                  {"target": "@Shredder/Intake/Grinding", "component": "AudioSource", "method": "Play"}]},
             ],
             "children": [
                 {"name": "Crunch", "components": [{"type": "AudioSource", "clip": "synth/Impact", "playOnAwake": False, "volume": 0.9},
                                                   {"type": "AudioSourceController"}]},
                 {"name": "Grinding", "components": [{"type": "AudioSource", "clip": "synth/GrinderBuzz", "loop": True,
                                                      "playOnAwake": False, "volume": 0.7},
                                                     {"type": "AudioSourceController"}]},
             ]},
        ],
    }],
}

with open(os.path.join(RES, "tools", "shredder_tool.json"), "w") as f:
    f.write("// The stone shredder (written by scripts/gen_shredder_tool.py): the old tombstone dragged onto it is\n"
            "// taken in, sinks between its rollers with a burst of rocks, and the old-tomb stage completes.\n")
    f.write(json.dumps(tool, indent=1) + "\n")

# Run (while shown): the rollers turn against each other, the mouth trembles, the drop arrow bobs over
# the hopper. Shred (the stone taken in): the rollers turn three times as fast, the mouth shakes
# harder and the arrow is gone.
MOUTH_Y = BODY_H + 0.05


def state(name, length, tremble, arrow):
    spin = 6
    tracks = [
        {"property": "rotation", "path": "Roller Front", "keys": [[k / spin, [360.0 * k / spin, 0, 0]] for k in range(spin + 1)]},
        {"property": "rotation", "path": "Roller Back", "keys": [[k / spin, [-360.0 * k / spin, 0, 0]] for k in range(spin + 1)]},
        {"property": "position", "path": "", "keys": [[k / 12, [round(tremble * (-1) ** k, 4), MOUTH_Y,
                                                                round(0.7 * tremble * (-1) ** (k // 2), 4)]] for k in range(13)]},
        {"property": "active", "path": "Drop Marker", "keys": [[0, arrow]]},
    ]
    if arrow:
        tracks.append({"property": "position", "path": "Drop Marker", "interpolation": "smooth",
                       "keys": [[0, [0, 0.75, 0]], [0.5, [0, 0.5, 0]], [1, [0, 0.75, 0]]]})
    return {"name": name, "length": length, "loop": True, "tracks": tracks}


anim = {"comment": "The shredder's mouth (written by scripts/gen_shredder_tool.py): Run while it waits, Shred "
                   "while it takes the stone in.",
        "default": "Run",
        "states": [state("Run", 1.2, 0.004, True), state("Shred", 0.4, 0.02, False)]}
with open(os.path.join(RES, "animators", "shredder.json"), "w") as f:
    f.write(json.dumps(anim, indent=2) + "\n")
