#!/usr/bin/env python3
# Writes assets/resources/tools/grass_saw_tool.json (the mower, built from primitives), its wheel
# animation animators/wheel_spin.json and the clippings burst effects/grass_cut_fx.json.
#
#   Grass Saw Tool     ToolController (GrassCutter): OnActivate -> ToolAppearance.Show, OnDeactivate -> Hide;
#                      ToolAppearance drops the mower in and then calls GrassSawMovementController.Initialize
#     Grass Saw        (inactive until shown) where the mower starts: on the ground at the plot's near end
#       Mower          dynamic body (no gravity, held upright and at its height), its solid box,
#                      GrassSawMovementController; faces +z (away from the plot camera)
#         Root         the model: deck, hood, engine, grass bag, handle, four wheels (Animator wheel_spin)
#         Blade        the cutting trigger under the deck (SawMove, clippings burst grass_cut_fx)
#       Fence          four invisible walls round the plot, so the mower stays on the grave
# Positions are in the level's space: the plate stands at the origin, the plot is centred at z -1.2.
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from template_helpers import mesh, obj  # noqa: E402

R = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")
START = (0, 0.02, -2.55)       # the mower's resting place: on the near kerb, its blade clear of every tuft
PLOT_Z, PLOT_W, PLOT_L = -1.2, 1.3, 2.2

RED, DARK, STEEL, CREAM, GRASS_BAG = (0.85, 0.16, 0.12), (0.13, 0.13, 0.14), (0.6, 0.62, 0.65), (0.95, 0.9, 0.7), (0.25, 0.45, 0.2)


def wheel(name, x, z, r):
    return obj(name, (x, r, z), components=[{"type": "Animator", "Controller": "wheel_spin"}], children=[
        obj("Tyre", rot=(0, 0, 90), m=mesh("Cylinder", radius=r, height=0.035, segments=18), color=DARK, matname="Mower Tyre"),
        obj("Hub", (x and (0.019 if x > 0 else -0.019), 0, 0), rot=(0, 0, 90), m=mesh("Cylinder", radius=r * 0.45, height=0.006,
            segments=12), color=CREAM, matname="Mower Hub"),
        obj("Spoke", ((0.021 if x > 0 else -0.021), 0, 0), m=mesh("Box", size=[0.004, r * 1.5, r * 0.3]), color=RED, matname="Mower Paint"),
    ])


model = [
    obj("Deck", (0, 0.085, 0.01), m=mesh("Box", size=[0.3, 0.06, 0.34]), color=RED, matname="Mower Paint"),
    obj("Skirt", (0, 0.05, 0.01), m=mesh("Box", size=[0.32, 0.03, 0.36]), color=DARK, matname="Mower Rubber"),
    obj("Hood", (0, 0.13, 0.05), scale=(1, 0.45, 1), m=mesh("Sphere", radius=0.12, longitudeSegments=18, latitudeSegments=10),
        color=RED, matname="Mower Paint"),
    obj("Engine", (0, 0.19, 0.05), m=mesh("Cylinder", radius=0.06, height=0.07, segments=16), color=STEEL, matname="Mower Steel"),
    obj("Engine Cap", (0, 0.235, 0.05), m=mesh("Cylinder", radius=0.035, height=0.025, segments=12), color=DARK, matname="Mower Rubber"),
    obj("Grass Bag", (0, 0.14, -0.22), m=mesh("Box", size=[0.22, 0.14, 0.14]), color=GRASS_BAG, matname="Mower Bag"),
    obj("Handle Left", (-0.1, 0.3, -0.27), rot=(-40, 0, 0), m=mesh("Cylinder", radius=0.012, height=0.4, segments=8),
        color=STEEL, matname="Mower Steel"),
    obj("Handle Right", (0.1, 0.3, -0.27), rot=(-40, 0, 0), m=mesh("Cylinder", radius=0.012, height=0.4, segments=8),
        color=STEEL, matname="Mower Steel"),
    obj("Grip", (0, 0.45, -0.39), m=mesh("Box", size=[0.24, 0.03, 0.03]), color=DARK, matname="Mower Rubber"),
    wheel("Wheel Front Left", -0.17, 0.13, 0.055),
    wheel("Wheel Front Right", 0.17, 0.13, 0.055),
    wheel("Wheel Back Left", -0.17, -0.12, 0.065),
    wheel("Wheel Back Right", 0.17, -0.12, 0.065),
]
wheels = [f"@Grass Saw/Mower/Root/Wheel {w}" for w in ("Front Left", "Front Right", "Back Left", "Back Right")]


def wall(name, centre, size):
    local = [centre[0] - START[0], 0.15, centre[2] - START[2]]
    return obj(name, local, components=[{"type": "BoxCollider", "size": list(size)}])


near, far = PLOT_Z - PLOT_L / 2 - 0.55, PLOT_Z + PLOT_L / 2 + 0.05
fence = [wall("Left", (-PLOT_W / 2 - 0.15, 0, PLOT_Z), (0.1, 0.3, PLOT_L + 1.2)),
         wall("Right", (PLOT_W / 2 + 0.15, 0, PLOT_Z), (0.1, 0.3, PLOT_L + 1.2)),
         wall("Near", (0, 0, near), (PLOT_W + 0.4, 0.3, 0.1)),
         wall("Far", (0, 0, far), (PLOT_W + 0.4, 0.3, 0.1))]

tool = {
    "name": "Grass Saw Tool",
    "components": [
        {"type": "ToolController", "ToolsType": "GrassCutter",
         "OnActivate": [{"target": "@", "component": "ToolAppearance", "method": "Show"}],
         "OnDeactivate": [{"target": "@", "component": "ToolAppearance", "method": "Hide"}]},
        {"type": "ToolAppearance", "Target": "@Grass Saw", "Model": "@Grass Saw/Mower/Root", "AppearSeconds": 0.4, "DropHeight": 0.6,
         "OnAppeared": [{"target": "@Grass Saw/Mower", "component": "GrassSawMovementController", "method": "Initialize"}]},
    ],
    "children": [{
        "name": "Grass Saw", "active": False, "transform": {"position": list(START)},
        "children": [
            {"name": "Mower",
             "components": [
                 {"type": "Rigidbody", "useGravity": False, "mass": 5,  # no gravity: the velocity set keeps it on its height
                  "constraints": "FreezeRotation"},
                 {"type": "BoxCollider", "size": [0.3, 0.16, 0.4], "center": [0, 0.1, 0]},
                 # The plot is 1.3 by 2.2 m: a full push drives 2 m a second (850 would be 17).
                 {"type": "GrassSawMovementController", "MovementSpeed": 100, "_body": "@Grass Saw/Mower", "_wheels": wheels,
                  "FreqVibr": 0.1, "hapticType": "LightImpact"},
             ],
             "children": [
                 {"name": "Root", "children": model},
                 {"name": "Blade", "transform": {"position": [0, 0.1, 0.02]},
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.34, 0.2, 0.4]},
                                 {"type": "SawMove", "MovementController": "@Grass Saw/Mower", "Force": 10,
                                  "GrassFx": "effects/grass_cut_fx"}]},
             ]},
            {"name": "Fence", "children": fence},
        ],
    }],
}

with open(os.path.join(R, "tools", "grass_saw_tool.json"), "w") as f:
    f.write("// The grass saw (written by scripts/gen_grass_saw_tool.py): a small mower driven with the on-screen\n"
            "// joystick over the plot; its blade cuts the grass tufts it touches. Shown by its tool controller.\n")
    f.write(json.dumps(tool, indent=1) + "\n")

spin = {
    "comment": "A wheel turning forward about its axle (x), one turn in 0.45 s; the mower sets the speed to 0 to hold it.",
    "default": "Spin",
    "states": [{"name": "Spin", "length": 0.45, "loop": True,
                "tracks": [{"property": "rotation", "keys": [[0, [0, 0, 0]], [1 / 3, [120, 0, 0]], [2 / 3, [240, 0, 0]],
                                                             [1, [360, 0, 0]]]}]}],
}
with open(os.path.join(R, "animators", "wheel_spin.json"), "w") as f:
    f.write(json.dumps(spin, indent=2) + "\n")

fx = {
    "components": [{
        "type": "ParticleSystem", "duration": 0.1, "startLifetime": [0.4, 0.7], "startSpeed": [0.6, 1.4],
        "startSize": [0.03, 0.06], "startRotation": [0, 360], "startColor": [0.45, 0.7, 0.25, 1], "gravityModifier": 0.4,
        "bursts": [{"time": 0, "count": 18}], "maxParticles": 24, "shape": "Sphere", "shapeRadius": 0.1,
        "colorOverLifeEnd": [0.6, 0.8, 0.3, 0.0], "sizeOverLifeEnd": 0.6, "blend": "Alpha", "stopAction": "Destroy"}],
}
with open(os.path.join(R, "effects", "grass_cut_fx.json"), "w") as f:
    f.write("// Grass clippings: a spray of green bits that flies up and falls where the mower cuts a tuft.\n"
            "// Destroys itself.\n")
    f.write(json.dumps(fx, indent=1) + "\n")
