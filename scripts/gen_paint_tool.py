#!/usr/bin/env python3
# Writes assets/resources/tools/paint_tool.json: the paint gun of the painter stage, built from
# primitives.
#
#   Paint Tool         ToolController (Painter): OnActivate -> ToolAppearance.Show, OnDeactivate -> Hide;
#                      ToolAppearance drops the gun in (the gun takes input from its enabling on)
#     Paint Gun        (inactive until shown) PaintController; its origin is the brush's centre,
#                      which the controller puts on the plate's face
#       Model          the gun, to the lower right of the brush and toward the camera, its nozzle
#                      aimed at the brush: paint cup, barrel, air cap, nozzle, handle, trigger, hose
#       Touch Pad      a wide trigger just in front of the plate's face: the press's ray meets it, so
#                      the gun follows the finger at the plate's depth, one to one on screen
#       Painter        the PaintSphere, shown while a finger is down
#       LaserBeam      the paint jet from the nozzle to the brush (a line renderer) with a mist of
#                      droplets at the nozzle and a splash on the plate (tinted with the paint colour)
import json
import math
import os

from template_helpers import mesh, obj

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "tools")


def part(name, gen, pos, color, matname, rot=None, shader=None, **shape):
    return obj(name, pos, rot=rot, m=mesh(gen, **shape), color=color, matname=matname, shader=shader)


# The nozzle's tip, relative to the brush's centre: right, down and toward the camera.
TIP = (0.12, -0.13, -0.2)
length = math.sqrt(sum(v * v for v in TIP))
aim = [-v / length for v in TIP]  # the gun's forward: from the tip to the brush
yaw = math.degrees(math.atan2(aim[0], aim[2]))
pitch = -math.degrees(math.asin(aim[1]))

RED, DARK, STEEL, BRASS, CUP = (0.8, 0.14, 0.12), (0.14, 0.14, 0.16), (0.62, 0.64, 0.68), (0.8, 0.62, 0.26), (0.92, 0.92, 0.9)
ALONG = (90, 0, 0)  # a cylinder (along local y) turned to lie along the gun's forward (z)
gun = [
    part("Nozzle", "Cylinder", (0, 0, -0.02), BRASS, "Gun Brass", rot=ALONG, radius=0.007, height=0.04, segments=12),
    part("Air Cap", "Cylinder", (0, 0, -0.05), BRASS, "Gun Brass", rot=ALONG, radius=0.019, height=0.025, segments=16),
    part("Barrel", "Cylinder", (0, 0, -0.12), RED, "Gun Paint", rot=ALONG, radius=0.03, height=0.12, segments=18),
    part("Back Cap", "Cylinder", (0, 0, -0.188), DARK, "Gun Rubber", rot=ALONG, radius=0.024, height=0.018, segments=16),
    part("Cup Neck", "Cylinder", (0, 0.04, -0.1), STEEL, "Gun Steel", radius=0.012, height=0.03, segments=12),
    part("Cup", "Cylinder", (0, 0.085, -0.1), CUP, "Gun Cup", radius=0.038, height=0.07, segments=20),
    part("Cup Lid", "Cylinder", (0, 0.124, -0.1), STEEL, "Gun Steel", radius=0.04, height=0.01, segments=20),
    part("Handle", "Box", (0, -0.075, -0.165), DARK, "Gun Rubber", rot=(-14, 0, 0), size=[0.032, 0.12, 0.042]),
    part("Trigger", "Box", (0, -0.045, -0.118), STEEL, "Gun Steel", rot=(12, 0, 0), size=[0.012, 0.055, 0.01]),
    part("Hose Fitting", "Cylinder", (0, -0.142, -0.18), BRASS, "Gun Brass", radius=0.011, height=0.03, segments=10),
    part("Hose", "Cylinder", (0, -0.2, -0.2), DARK, "Gun Hose", rot=(-20, 0, 0), radius=0.009, height=0.1, segments=10),
]

jet_mist = {"name": "Nozzle Mist", "transform": {"position": list(TIP), "rotation": [round(pitch, 2), round(yaw, 2), 0]},
            "components": [{"type": "ParticleSystem", "looping": True, "duration": 1, "startLifetime": [0.15, 0.3],
                            "startSpeed": [0.4, 0.9], "startSize": [0.012, 0.025], "startColor": [1, 1, 1, 1],
                            "rateOverTime": 60, "maxParticles": 40, "shape": "Cone", "shapeRadius": 0.005,
                            "shapeAngle": 12, "colorOverLifeEnd": [1, 1, 1, 0], "sizeOverLifeEnd": 1.8,
                            "blend": "Alpha"}]}
splash = {"name": "Splash", "transform": {"position": [0, 0, -0.01], "rotation": [180, 0, 0]},
          "components": [{"type": "ParticleSystem", "looping": True, "duration": 1, "startLifetime": [0.12, 0.25],
                          "startSpeed": [0.1, 0.35], "startSize": [0.01, 0.022], "startColor": [1, 1, 1, 1],
                          "rateOverTime": 50, "maxParticles": 30, "shape": "Sphere", "shapeRadius": 0.02,
                          "colorOverLifeEnd": [1, 1, 1, 0], "sizeOverLifeEnd": 0.6, "blend": "Alpha"}]}

tool = {
    "name": "Paint Tool",
    "components": [
        {"type": "ToolController", "ToolsType": "Painter",
         "OnActivate": [{"target": "@", "component": "ToolAppearance", "method": "Show"}],
         "OnDeactivate": [{"target": "@", "component": "ToolAppearance", "method": "Hide"}]},
        {"type": "ToolAppearance", "Target": "@Paint Gun", "Model": "@Paint Gun/Model", "AppearSeconds": 0.4,
         "DropHeight": 0.6},
    ],
    "children": [{
        "name": "Paint Gun", "active": False,
        "transform": {"position": [0, 0.8, -0.08]},
        "components": [
            {"type": "PaintController", "ObjectForMove": "@Paint Gun", "Painter": "@Paint Gun/Painter",
             "PaintSphere": "@Paint Gun/Painter", "CameraIndex": 5, "LaserBeam": "@Paint Gun/LaserBeam",
             "AdditionalEffects": ["@Paint Gun/LaserBeam/Nozzle Mist", "@Paint Gun/LaserBeam/Splash"],
             "XLimits": [-0.5, 0.5], "YLimits": [0.3, 1.35], "FreqVibr": 0.1, "hapticType": "LightImpact"},
        ],
        "children": [
            {"name": "Model", "children": [
                {"name": "Gun", "transform": {"position": list(TIP), "rotation": [round(pitch, 2), round(yaw, 2), 0]},
                 "children": gun}]},
            {"name": "Touch Pad", "transform": {"position": [0, 0, -0.012]},
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.4, 0.004]}]},
            {"name": "Painter", "active": False,
             "components": [{"type": "PaintSphere", "Radius": 0.045, "Hardness": 0.8, "BlendMode": "AlphaBlend",
                             "Opacity": 1.0, "Rate": "PerStamp", "UseMasks": True}]},
            {"name": "LaserBeam", "active": False,
             "components": [{"type": "LineRenderer", "positions": [list(TIP), [0, 0, 0]], "useWorldSpace": False,
                             "startWidth": 0.012, "endWidth": 0.05, "startColor": [1, 1, 1, 0.95],
                             "endColor": [1, 1, 1, 0.55],
                             "material": {"name": "Paint Jet", "colors": {"_Color": [1, 1, 1, 1]},
                                          "shader": "Unlit/Transparent"}}],
             "children": [jet_mist, splash]},
        ],
    }],
}

os.makedirs(ROOT, exist_ok=True)
with open(os.path.join(ROOT, "paint_tool.json"), "w") as f:
    f.write("// The paint gun (written by scripts/gen_paint_tool.py): slid over the plate from the touch zone, it\n"
            "// sprays the level's paint colour through the stencil while a finger is down. Shown by its tool controller.\n")
    f.write(json.dumps(tool, indent=1) + "\n")
