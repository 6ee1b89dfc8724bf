#!/usr/bin/env python3
# Writes assets/resources/tools/tractor_tool.json (a farm tractor pulling a field roller, built
# from primitives) and assets/resources/samples/tractor_sample.json (the tractor stage stood up
# on a ploughed field with the on-screen joystick and a following camera).
#
#   Tractor            dynamic body (no gravity, held upright: the velocity set keeps it on the
#                      ground), its solid box on layer "Ignore Raycast" (so the ground ray, which
#                      tests "Default" only, never meets the tractor), MovementController; faces +z
#     Model            bonnet, grille, cab with glass and roof, exhaust, big rear wheels, small
#                      front wheels, drawbar and the roller behind
#     Raycaster        the ground ray's origin, over the roller, looking down
# The tractor's origin is on the ground between its rear wheels.
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from template_helpers import mesh, obj  # noqa: E402

R = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")

GREEN, DARK, STEEL, YELLOW, GLASS, RED = (0.16, 0.5, 0.2), (0.11, 0.11, 0.12), (0.55, 0.57, 0.6), (0.95, 0.78, 0.15), \
    (0.55, 0.75, 0.85), (0.8, 0.15, 0.1)
ROLLER_Z = -1.05  # the roller's axle, behind the rear wheels
TRACK = 1.0       # the reach 0.5 flattens a track one metre wide: the roller's width


def wheel(name, x, z, r, width, hub):
    return obj(name, (x, r, z), children=[
        obj("Tyre", rot=(0, 0, 90), m=mesh("Cylinder", radius=r, height=width, segments=24), color=DARK, matname="Tractor Tyre"),
        obj("Rim", ((width / 2 + 0.004) * (1 if x > 0 else -1), 0, 0), rot=(0, 0, 90),
            m=mesh("Cylinder", radius=r * hub, height=0.01, segments=18), color=YELLOW, matname="Tractor Rim"),
    ])


model = [
    obj("Chassis", (0, 0.42, 0.25), m=mesh("Box", size=[0.5, 0.22, 1.5]), color=DARK, matname="Tractor Chassis"),
    obj("Bonnet", (0, 0.68, 0.55), m=mesh("Box", size=[0.5, 0.36, 0.9]), color=GREEN, matname="Tractor Paint"),
    obj("Grille", (0, 0.66, 1.005), m=mesh("Box", size=[0.42, 0.28, 0.02]), color=DARK, matname="Tractor Chassis"),
    obj("Headlight Left", (-0.17, 0.8, 1.01), rot=(90, 0, 0), m=mesh("Cylinder", radius=0.04, height=0.02, segments=12),
        color=(1, 0.95, 0.7), matname="Tractor Light"),
    obj("Headlight Right", (0.17, 0.8, 1.01), rot=(90, 0, 0), m=mesh("Cylinder", radius=0.04, height=0.02, segments=12),
        color=(1, 0.95, 0.7), matname="Tractor Light"),
    obj("Exhaust", (0.16, 1.05, 0.78), m=mesh("Cylinder", radius=0.03, height=0.45, segments=10), color=STEEL, matname="Tractor Steel"),
    obj("Cab Floor", (0, 0.62, -0.2), m=mesh("Box", size=[0.8, 0.1, 0.7]), color=GREEN, matname="Tractor Paint"),
    obj("Seat", (0, 0.78, -0.28), m=mesh("Box", size=[0.3, 0.2, 0.3]), color=DARK, matname="Tractor Chassis"),
    obj("Cab Glass", (0, 1.05, -0.2), m=mesh("Box", size=[0.74, 0.76, 0.64]), color=GLASS, matname="Tractor Glass"),
    obj("Roof", (0, 1.46, -0.2), m=mesh("Box", size=[0.86, 0.07, 0.76]), color=GREEN, matname="Tractor Paint"),
    obj("Post Front Left", (-0.38, 1.05, 0.11), m=mesh("Box", size=[0.05, 0.8, 0.05]), color=GREEN, matname="Tractor Paint"),
    obj("Post Front Right", (0.38, 1.05, 0.11), m=mesh("Box", size=[0.05, 0.8, 0.05]), color=GREEN, matname="Tractor Paint"),
    obj("Post Back Left", (-0.38, 1.05, -0.51), m=mesh("Box", size=[0.05, 0.8, 0.05]), color=GREEN, matname="Tractor Paint"),
    obj("Post Back Right", (0.38, 1.05, -0.51), m=mesh("Box", size=[0.05, 0.8, 0.05]), color=GREEN, matname="Tractor Paint"),
    obj("Mudguard Left", (-0.5, 0.98, -0.1), m=mesh("Box", size=[0.26, 0.04, 0.9]), color=GREEN, matname="Tractor Paint"),
    obj("Mudguard Right", (0.5, 0.98, -0.1), m=mesh("Box", size=[0.26, 0.04, 0.9]), color=GREEN, matname="Tractor Paint"),
    wheel("Wheel Rear Left", -0.5, -0.1, 0.45, 0.24, 0.55),
    wheel("Wheel Rear Right", 0.5, -0.1, 0.45, 0.24, 0.55),
    wheel("Wheel Front Left", -0.36, 0.78, 0.24, 0.14, 0.5),
    wheel("Wheel Front Right", 0.36, 0.78, 0.24, 0.14, 0.5),
    obj("Drawbar", (0, 0.3, (ROLLER_Z - 0.45) / 2), m=mesh("Box", size=[0.08, 0.06, abs(ROLLER_Z) - 0.05]), color=DARK,
        matname="Tractor Chassis"),
    obj("Roller Frame", (0, 0.36, ROLLER_Z), m=mesh("Box", size=[TRACK + 0.16, 0.05, 0.08]), color=RED, matname="Tractor Roller Paint"),
    obj("Roller Arm Left", (-(TRACK / 2 + 0.06), 0.26, ROLLER_Z), m=mesh("Box", size=[0.04, 0.22, 0.06]), color=RED,
        matname="Tractor Roller Paint"),
    obj("Roller Arm Right", (TRACK / 2 + 0.06, 0.26, ROLLER_Z), m=mesh("Box", size=[0.04, 0.22, 0.06]), color=RED,
        matname="Tractor Roller Paint"),
    obj("Roller", (0, 0.2, ROLLER_Z), rot=(0, 0, 90), m=mesh("Cylinder", radius=0.2, height=TRACK, segments=28), color=STEEL,
        matname="Tractor Steel"),
    obj("Roller Band Left", (-TRACK / 4, 0.2, ROLLER_Z), rot=(0, 0, 90), m=mesh("Cylinder", radius=0.205, height=0.05, segments=28),
        color=RED, matname="Tractor Roller Paint"),
    obj("Roller Band Right", (TRACK / 4, 0.2, ROLLER_Z), rot=(0, 0, 90), m=mesh("Cylinder", radius=0.205, height=0.05, segments=28),
        color=RED, matname="Tractor Roller Paint"),
]

tractor = {
    "name": "Tractor",
    "layer": "Ignore Raycast",
    "components": [
        {"type": "Rigidbody", "useGravity": False, "mass": 40, "constraints": "FreezeRotation"},
        {"type": "BoxCollider", "size": [1.3, 1.3, 2.8], "center": [0, 0.75, -0.05]},
        # 0.02 s x 80 = 1.6: a full push drives 1.6 m a second (the component's own 4.5 would be 0.09).
        {"type": "MovementController", "Speed": 80, "_body": "@", "_raycasterTransform": "@Raycaster",
         "_radius": 0.6, "_stepRadius": 0.1},
    ],
    "children": [
        {"name": "Model", "children": model},
        {"name": "Raycaster", "transform": {"position": [0, 0.6, ROLLER_Z]}},
    ],
}

with open(os.path.join(R, "tools", "tractor_tool.json"), "w") as f:
    f.write("// The tractor (written by scripts/gen_tractor_tool.py): a green farm tractor with a cab and big rear\n"
            "// wheels pulling a steel roller that flattens the ground under it; steered with the on-screen joystick.\n")
    f.write(json.dumps(tractor, indent=1) + "\n")

# The sample -------------------------------------------------------------------------------------
FIELD_Z, FIELD = 2.2, (6.0, 6.0)   # the tractor starts at the world origin, at the field's near end


def wall(name, pos, size):
    return obj(name, pos, components=[{"type": "BoxCollider", "size": list(size)}])


half_x, half_z = FIELD[0] / 2, FIELD[1] / 2
fence = [wall("Left", (-half_x - 0.9, 0.6, 0), (0.2, 1.2, FIELD[1] + 3)),
         wall("Right", (half_x + 0.9, 0.6, 0), (0.2, 1.2, FIELD[1] + 3)),
         wall("Near", (0, 0.6, -half_z - 1.6), (FIELD[0] + 2, 1.2, 0.2)),
         wall("Far", (0, 0.6, half_z + 1.6), (FIELD[0] + 2, 1.2, 0.2))]

field = obj("Field", (0, 0, FIELD_Z), active=False, children=[
    obj("Soil", (0, -0.03, 0), m=mesh("Box", size=[FIELD[0] + 0.6, 0.06, FIELD[1] + 0.6]), color=(0.33, 0.22, 0.13),
        matname="Rolled Soil"),
    obj("Furrows", (0, 0.001, 0), tag="DeformableMesh", components=[
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "material": {"name": "Ploughed Soil", "colors": {"_BaseColor": [0.45, 0.3, 0.17, 1]}}},
        {"type": "FurrowedGround", "Size": list(FIELD), "Spacing": 0.05, "FurrowPitch": 0.32, "FurrowHeight": 0.12,
         "Roughness": 0.015, "Seed": 7},
        # The ray meets this flat box; the deformer squashes the furrows' height only.
        {"type": "BoxCollider", "size": [FIELD[0], 0.02, FIELD[1]], "center": [0, -0.01, 0]},
        {"type": "PeelingMeshDeformer", "_recalculateNormals": True, "_strengthX": 1, "_strengthY": 0.12, "_strengthZ": 1},
    ]),
    obj("Fence", children=fence),
])

sample = {
    "name": "Tractor Sample",
    "components": [
        {"type": "TractorSampleDriver", "Stage": "@Stage", "Joystick": "@Joystick Canvas/Joystick",
         "ProgressText": "@Joystick Canvas/Progress", "CameraPosition": [0, 6, -5.5], "CameraEuler": [42, 0, 0],
         "BlendSeconds": 1.2},
    ],
    "children": [
        {"name": "Stage",
         "components": [{"type": "TractorStageController", "_stageObjects": ["@Stage/Field", "@Stage/Tractor"],
                         "_deformables": ["@Stage/Field/Furrows"], "_movementController": "@Stage/Tractor",
                         "_camera": "@Stage/Stage Camera", "_completionThreshold": 0.8}],
         "children": [
             field,
             {"name": "Tractor", "template": "tools/tractor_tool", "active": False,
              "overrides": {".": {"MovementController": {"_joystick": "@Joystick Canvas/Joystick"}}}},
             {"name": "Stage Camera", "active": False,
              "components": [{"type": "VirtualCamera", "Priority": 20, "Follow": "@Stage/Tractor", "LookAt": "@Stage/Tractor",
                              "FollowOffset": [0, 6.2, -5.4], "FieldOfView": 55}]},
         ]},
        {"name": "Joystick Canvas", "template": "graveyard/grid_joystick",
         "children": [
             {"name": "Progress", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                  "anchoredPosition": [0, -60], "sizeDelta": [-80, 120]},
                 {"type": "Text", "text": "", "fontSize": 64, "alignment": "MiddleCenter", "color": [1, 1, 1, 1],
                  "raycastTarget": False}]},
         ]},
    ],
}

with open(os.path.join(R, "samples", "tractor_sample.json"), "w") as f:
    f.write("// The tractor stage on its own (written by scripts/gen_tractor_tool.py): `yewfield --sample\n"
            "// samples/tractor_sample`. Drag anywhere with the finger (the mouse) to steer the tractor over the\n"
            "// ploughed field; its roller flattens the furrows it passes over. At 80 % the field is done.\n")
    f.write(json.dumps(sample, indent=1) + "\n")
