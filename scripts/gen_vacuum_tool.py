#!/usr/bin/env python3
# Writes assets/resources/tools/vacuum_tool.json: the vacuum pipe, built from primitives.
#
#   Vacuum Tool        ToolController (Vacuum): OnActivate -> ToolAppearance.Show, OnDeactivate -> Hide;
#                      ToolAppearance drops the pipe in and then calls VacuumController.CanUse
#     Vacuum           (inactive until shown) layer DragDrop, kinematic body, the pick-up box (a
#                      trigger, so the held pipe pushes nothing), VacuumController
#       Root           the model: nozzle, tube with stripes, grip, motor head, hose
#       Raycaster      the deform ray's origin, 0.35 above the mouth, looking down
#       Mouth          VacuumPoint: a small trigger with VacuumDestroyTriggerData
#       Activator      the suction trigger (VacuumTriggerData), shown while the pipe is held
#       VacuumFX       the suction swirl under the nozzle, shown while the pipe is held
# The tool's origin is on the ground under the nozzle.
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "tools")


def mat(name, color, shader=None):
    m = {"name": name, "colors": {"_BaseColor": list(color) + ([1] if len(color) == 3 else [])}}
    if shader:
        m["shader"] = shader
    return m


def part(name, gen, pos, color, matname, rot=None, scale=None, shader=None, **mesh):
    t = {"position": list(pos)}
    if rot:
        t["rotation"] = list(rot)
    if scale:
        t["scale"] = list(scale)
    m = {"generator": gen}
    m.update(mesh)
    return {"name": name, "transform": t,
            "components": [{"type": "MeshFilter", "mesh": m},
                           {"type": "MeshRenderer", "material": mat(matname, color, shader)}]}


ORANGE, DARK, STEEL, CREAM = (0.96, 0.5, 0.08), (0.16, 0.16, 0.18), (0.55, 0.57, 0.6), (0.98, 0.9, 0.55)
model = [
    part("Nozzle Rim", "Cylinder", (0, 0.02, 0), DARK, "Pipe Rubber", radius=0.08, height=0.03, segments=20),
    part("Nozzle", "Cylinder", (0, 0.09, 0), STEEL, "Pipe Steel", radius=0.065, height=0.12, segments=20),
    part("Tube", "Cylinder", (0, 0.57, 0), ORANGE, "Pipe Paint", radius=0.045, height=0.84, segments=16),
    part("Stripe Low", "Cylinder", (0, 0.36, 0), CREAM, "Pipe Stripe", radius=0.048, height=0.035, segments=16),
    part("Stripe High", "Cylinder", (0, 0.72, 0), CREAM, "Pipe Stripe", radius=0.048, height=0.035, segments=16),
    part("Grip", "Box", (0, 0.88, 0), DARK, "Pipe Rubber", size=[0.28, 0.05, 0.06]),
    part("Motor", "Sphere", (0, 1.06, 0.02), ORANGE, "Pipe Paint", scale=(1, 0.8, 1.25), radius=0.13,
         longitudeSegments=18, latitudeSegments=10),
    part("Motor Band", "Cylinder", (0, 1.06, 0.02), DARK, "Pipe Rubber", scale=(1, 1, 1.25), radius=0.132, height=0.03,
         segments=18),
    part("Hose", "Cylinder", (0.13, 1.16, 0.12), STEEL, "Pipe Hose", rot=(35, 0, -55), radius=0.035, height=0.42,
         segments=12),
]
swirl = [part(f"Swirl {k + 1}", "Cylinder", (0, 0.012 + 0.01 * k, 0), (0.92, 0.9, 0.82, 0.35 - 0.08 * k), "Suction Swirl",
              shader="Unlit/Transparent", radius=0.2 - 0.05 * k, height=0.006, segments=24) for k in range(3)]
swirl += [part(f"Dust {k + 1}", "Sphere", pos, (0.8, 0.72, 0.55, 0.6), "Suction Dust", shader="Unlit/Transparent",
               radius=0.018, longitudeSegments=6, latitudeSegments=4)
          for k, pos in enumerate([(0.12, 0.05, 0.03), (-0.09, 0.08, 0.08), (0.04, 0.11, -0.11), (-0.05, 0.04, -0.06)])]

tool = {
    "name": "Vacuum Tool",
    "components": [
        {"type": "ToolController", "ToolsType": "Vacuum",
         "OnActivate": [{"target": "@", "component": "ToolAppearance", "method": "Show"}],
         "OnDeactivate": [{"target": "@", "component": "ToolAppearance", "method": "Hide"}]},
        {"type": "ToolAppearance", "Target": "@Vacuum", "Model": "@Vacuum/Root", "AppearSeconds": 0.4, "DropHeight": 0.6,
         "OnAppeared": [{"target": "@Vacuum", "component": "VacuumController", "method": "CanUse"}]},
    ],
    "children": [{
        "name": "Vacuum", "active": False, "layer": "DragDrop",
        "transform": {"position": [0.5, 0.1, -0.9]},
        "components": [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.34, 1.25, 0.34], "center": [0, 0.62, 0]},
            {"type": "VacuumController", "ToolsType": "Vacuum", "ScaleSpeed": 1.5, "ItemMoveSpeed": 1.2,
             "VacuumPoint": "@Vacuum/Mouth", "_raycasterTransform": "@Vacuum/Raycaster", "_radius": 0.6, "_stepRadius": 0.1,
             "VacuumFX": "@Vacuum/VacuumFX", "Activator": "@Vacuum/Activator", "_addToY": 0, "_velocityMultiplier": 10,
             "_maxDistance": 100, "_dragAndDropLayerName": "DragDrop", "_dragPlaneMode": "BasedOnCurrentPosition",
             "DefaultPosition": [0.5, 0.1, -0.9], "RootObject": "@Vacuum/Root", "PercentForShowNext": 0.96,
             "_body": "@Vacuum"},
        ],
        "children": [
            {"name": "Root", "children": model},
            {"name": "Raycaster", "transform": {"position": [0, 0.35, 0]}},
            # the mouth takes whatever enters it, but never the grass the mower cuts later: its
            # layer does not meet the grass's (assets/config/layers.json)
            {"name": "Mouth", "layer": "VacuumMouth", "transform": {"position": [0, 0.05, 0]},
             "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.08},
                            {"type": "VacuumDestroyTriggerData", "VacuumController": "@Vacuum"}]},
            {"name": "Activator", "active": False, "transform": {"position": [0, 0.05, 0]},
             "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.38},
                            {"type": "VacuumTriggerData", "VacuumController": "@Vacuum", "NeedDestroy": False}]},
            {"name": "VacuumFX", "active": False, "children": swirl},
        ],
    }],
}

os.makedirs(ROOT, exist_ok=True)
with open(os.path.join(ROOT, "vacuum_tool.json"), "w") as f:
    f.write("// The vacuum pipe (written by scripts/gen_vacuum_tool.py): dragged over the grave it flattens the\n"
            "// leaf heaps and soil lumps under it and sucks up loose litter. Shown by its tool controller.\n")
    f.write(json.dumps(tool, indent=1) + "\n")

# The aligner's tool: the same pipe serving the aligner stage (ToolsType Aligner on both
# controllers), painted green so the two read apart.
GREEN = [0.28, 0.62, 0.3, 1]
paint = {"MeshRenderer": {"material": {"name": "Aligner Paint", "colors": {"_BaseColor": GREEN}}}}
aligner = {
    "template": "tools/vacuum_tool",
    "name": "Aligner Tool",
    "overrides": {
        ".": {"ToolController": {"ToolsType": "Aligner"}},
        "Vacuum": {"VacuumController": {"ToolsType": "Aligner"}},
        "Vacuum/Root/Tube": paint,
        "Vacuum/Root/Motor": paint,
    },
}
with open(os.path.join(ROOT, "aligner_tool.json"), "w") as f:
    f.write("// The aligner's tool (written by scripts/gen_vacuum_tool.py): the vacuum pipe serving the aligner stage,\n"
            "// which levels the lumps of a filled grave; green where the vacuum is orange.\n")
    f.write(json.dumps(aligner, indent=1) + "\n")
