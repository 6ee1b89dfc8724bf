#!/usr/bin/env python3
# Writes assets/resources/tools/grinder_tool.json (the angle grinder, built from primitives) and
# assets/resources/animators/grinder_disc.json (the disc's spin while it cuts).
#
#   Grinder Tool       ToolController (Grinder): OnActivate -> ToolAppearance.Show, OnDeactivate -> Hide
#     Look             the point the grinder faces: far below the plate, in the disc's plane, so
#                      the grinder's body always points down to the player's hand
#     Grinder          (inactive until shown) kinematic body, GrinderController
#       Root           the model, dropped in by ToolAppearance
#         Disc         the cutting trigger (a thin box the disc's size), SawGrinderController and the
#                      spinning Animator; its Blade and the Sparks thrown off while it cuts
#         Guard, Gear Head, Motor, Vents, Side Handle, Cable
# The grinder's local y looks back at the player (world -z) and its forward runs down its body,
# so the disc lies flat over the plate's face. The tool set stands at the world origin, where
# the plate stands facing -z; the disc works 0.15 in front of the plate's middle plane, its
# cutting box reaching from 0.08 to 0.2 in front of it: every tomb's crust and plinth.
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from template_helpers import mesh, obj  # noqa: E402

R = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")

DISC_Z = -0.15
DISC_R = 0.12
START = [0.45, 0.55, DISC_Z]
BLUE, DARK, STEEL, DISC, BLADE_MARK = (0.12, 0.42, 0.78), (0.14, 0.14, 0.16), (0.62, 0.64, 0.67), (0.5, 0.5, 0.52), (0.9, 0.82, 0.2)
SPARK = (1.0, 0.72, 0.2, 1)

blade = [
    obj("Blade", m=mesh("Cylinder", radius=DISC_R, height=0.012, segments=28), color=DISC, matname="Grinder Disc"),
    obj("Blade Ring", (0, 0.004, 0), m=mesh("Cylinder", radius=DISC_R * 0.55, height=0.008, segments=24), color=STEEL,
        matname="Grinder Steel"),
    obj("Blade Mark", (0, 0.009, DISC_R * 0.5), m=mesh("Box", size=[0.03, 0.004, DISC_R * 0.8]), color=BLADE_MARK,
        matname="Grinder Mark"),
    obj("Blade Mark 2", (0, 0.009, -DISC_R * 0.5), m=mesh("Box", size=[0.03, 0.004, DISC_R * 0.8]), color=BLADE_MARK,
        matname="Grinder Mark"),
    obj("Hub", (0, 0.012, 0), m=mesh("Cylinder", radius=0.025, height=0.02, segments=12), color=DARK, matname="Grinder Dark"),
]
# Sparks fan out from the disc's rim on the side away from the body (local -z), in the disc's plane.
sparks = []
for k, (angle_x, length) in enumerate([(-0.55, 0.16), (-0.25, 0.22), (0.0, 0.25), (0.3, 0.2), (0.6, 0.14), (0.12, 0.12)]):
    sparks.append(obj(f"Spark {k + 1}", (angle_x * DISC_R * 1.4, 0.02, -DISC_R - length * 0.5),
                      rot=(0, -angle_x * 50, 0), scale=(0.12, 0.12, 1),
                      m=mesh("Sphere", radius=length * 0.5, longitudeSegments=6, latitudeSegments=4), color=SPARK,
                      matname="Grinder Sparks", shader="Unlit/Color"))
sparks.append(obj("Glow", (0, 0.02, -DISC_R), scale=(1, 0.3, 1),
                  m=mesh("Sphere", radius=0.05, longitudeSegments=10, latitudeSegments=6), color=(1.0, 0.9, 0.5, 1),
                  matname="Grinder Glow", shader="Unlit/Color"))

disc = obj("Disc", components=[
    {"type": "BoxCollider", "isTrigger": True, "size": [DISC_R * 2, 0.12, DISC_R * 2], "center": [0, -0.01, 0]},
    {"type": "SawGrinderController", "GrinderController": "@Grinder", "Sparks": "@Grinder/Root/Disc/Sparks",
     "Animator": "@Grinder/Root/Disc"},
    {"type": "Animator", "Controller": "grinder_disc"},
], children=[obj("Spin", children=blade), obj("Sparks", children=sparks, active=False)])

model = [
    disc,
    obj("Guard", (0, 0.03, 0.03), rot=(0, 0, 0), scale=(1, 1, 0.55),
        m=mesh("Cylinder", radius=DISC_R * 1.12, height=0.02, segments=24), color=STEEL, matname="Grinder Steel"),
    obj("Gear Head", (0, 0.07, 0.05), m=mesh("Box", size=[0.1, 0.08, 0.12]), color=DARK, matname="Grinder Dark"),
    obj("Motor", (0, 0.08, 0.3), rot=(90, 0, 0), m=mesh("Cylinder", radius=0.055, height=0.38, segments=18), color=BLUE,
        matname="Grinder Paint"),
    obj("Vents", (0, 0.08, 0.2), rot=(90, 0, 0), m=mesh("Cylinder", radius=0.058, height=0.06, segments=18), color=DARK,
        matname="Grinder Dark"),
    obj("Tail", (0, 0.08, 0.52), rot=(90, 0, 0), m=mesh("Cylinder", radius=0.045, height=0.08, segments=14), color=DARK,
        matname="Grinder Dark"),
    obj("Side Handle", (0.13, 0.08, 0.06), rot=(0, 0, 90), m=mesh("Cylinder", radius=0.022, height=0.2, segments=10),
        color=DARK, matname="Grinder Dark"),
    obj("Cable", (0, 0.08, 0.66), rot=(90, 0, 0), m=mesh("Cylinder", radius=0.014, height=0.22, segments=8), color=DARK,
        matname="Grinder Dark"),
]

tool = {
    "name": "Grinder Tool",
    "components": [
        {"type": "ToolController", "ToolsType": "Grinder",
         "OnActivate": [{"target": "@", "component": "ToolAppearance", "method": "Show"}],
         "OnDeactivate": [{"target": "@", "component": "ToolAppearance", "method": "Hide"}]},
        {"type": "ToolAppearance", "Target": "@Grinder", "Model": "@Grinder/Root", "AppearSeconds": 0.4, "DropHeight": 0.3},
    ],
    "children": [
        obj("Look", (0.3, -2.5, DISC_Z)),
        {"name": "Grinder", "active": False,
         "transform": {"position": START, "rotation": [90, 180, 0]},
         "components": [
             {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
             {"type": "GrinderController", "ObjectForMove": "@Grinder", "Look": "@Look", "SpeedTouch": 1.5,
              "SawGrinderController": "@Grinder/Root/Disc", "DefaultPosition": START, "DefaultRotation": [90, 180, 0],
              "XLimits": [-0.7, 0.7], "YLimits": [0.12, 1.6], "Collider": "@Grinder/Root/Disc"},
         ],
         "children": [{"name": "Root", "children": model}]},
    ],
}

# The disc turns ~5 times a second; the sparks flicker.
animator = {
    "comment": "The grinder's disc while it cuts: the blade spins about the disc's axis and the sparks flicker.",
    "default": "Spin",
    "states": [{
        "name": "Spin", "length": 0.2, "loop": True,
        "tracks": [
            {"property": "rotation", "path": "Spin", "keys": [[0, [0, 0, 0]], [1, [0, 360, 0]]]},
            {"property": "scale", "path": "Sparks",
             "keys": [[0, [1, 1, 1]], [0.25, [0.8, 1, 0.6]], [0.5, [1.1, 1, 1.2]], [0.75, [0.9, 1, 0.7]], [1, [1, 1, 1]]]},
        ],
    }],
}

os.makedirs(os.path.join(R, "tools"), exist_ok=True)
with open(os.path.join(R, "tools", "grinder_tool.json"), "w") as f:
    f.write("// The angle grinder (written by scripts/gen_grinder_tool.py): swiped over the new plate, its spinning\n"
            "// disc breaks off the stone crust. Shown by its tool controller.\n")
    f.write(json.dumps(tool, indent=1) + "\n")
with open(os.path.join(R, "animators", "grinder_disc.json"), "w") as f:
    f.write(json.dumps(animator, indent=2) + "\n")
