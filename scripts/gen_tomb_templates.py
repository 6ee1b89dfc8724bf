#!/usr/bin/env python3
# Writes the procedural tomb looks under <data>/resources/tombs/: for each of the six tomb types
# the new plate (tomb_new_0N_pref, with its TombPlateData), the restored variant
# (tomb_restored_0N_pref) and the old tombstone (tomb_old_0N_pref). Usage: gen_tomb_templates.py assets
import json, os, sys
root = sys.argv[1]
os.makedirs(f"{root}/resources/tombs", exist_ok=True)

def mesh(gen, **kw):
    d = {"generator": gen}; d.update(kw); return d
def obj(name, pos=(0,0,0), rot=None, scale=None, m=None, color=None, mat="Stone", children=None, components=None, active=None):
    o = {"name": name}
    t = {"position": list(pos)}
    if rot: t["rotation"] = list(rot)
    if scale: t["scale"] = list(scale)
    o["transform"] = t
    comps = []
    if m:
        comps.append({"type": "MeshFilter", "mesh": m})
        comps.append({"type": "MeshRenderer", "material": {"name": mat, "colors": {"_BaseColor": list(color) + [1]}}})
    if components: comps += components
    if comps: o["components"] = comps
    if children: o["children"] = children
    if active is not None: o["active"] = active
    return o

# Six distinct stones: (title, plate shape, width, height, depth, stone colour, text colour, extras)
tombs = [
  ("Rounded granite headstone", "rounded", 1.0, 1.3, 0.16, (0.62, 0.62, 0.60), (0.12, 0.12, 0.13)),
  ("Black polished slab on a plinth", "square", 0.95, 1.35, 0.14, (0.13, 0.13, 0.15), (0.93, 0.80, 0.45)),
  ("White marble cross", "cross", 0.8, 1.15, 0.14, (0.90, 0.89, 0.86), (0.20, 0.20, 0.24)),
  ("Wide red granite stone", "wide", 1.5, 0.95, 0.18, (0.52, 0.27, 0.24), (0.96, 0.92, 0.85)),
  ("Sandstone pillar with a ball", "pillar", 0.75, 1.55, 0.2, (0.80, 0.70, 0.50), (0.25, 0.18, 0.10)),
  ("Grey stone between two columns", "columns", 1.05, 1.2, 0.15, (0.48, 0.52, 0.50), (0.95, 0.95, 0.92)),
]

def plate_parts(shape, w, h, d, col):
    """The visible stone: returns (plate mesh description, extra decoration children)."""
    extra = []
    if shape == "rounded":
        m = mesh("RoundedSlab", size=[w, h, d], cornerRadius=0.04, cornerSegments=3)
        extra.append(obj("Rounded Top", (0, h / 2, 0), rot=(90, 0, 0), m=mesh("Cylinder", radius=w / 2, height=d, segments=32), color=col))
    elif shape == "square":
        m = mesh("RoundedSlab", size=[w, h, d], cornerRadius=0.02, cornerSegments=2)
    elif shape == "cross":
        m = mesh("RoundedSlab", size=[w, h, d], cornerRadius=0.04, cornerSegments=3)
        extra.append(obj("Cross Upright", (0, h / 2 + 0.26, 0), m=mesh("Box", size=[0.16, 0.55, d]), color=col))
        extra.append(obj("Cross Bar", (0, h / 2 + 0.36, 0), m=mesh("Box", size=[0.48, 0.14, d]), color=col))
    elif shape == "wide":
        m = mesh("RoundedSlab", size=[w, h, d], cornerRadius=0.12, cornerSegments=5)
    elif shape == "pillar":
        m = mesh("RoundedSlab", size=[w, h, d], cornerRadius=0.06, cornerSegments=3)
        extra.append(obj("Cap", (0, h / 2 + 0.04, 0), m=mesh("Box", size=[w + 0.08, 0.08, d + 0.08]), color=col))
        extra.append(obj("Ball", (0, h / 2 + 0.2, 0), m=mesh("Sphere", radius=0.13, longitudeSegments=16, latitudeSegments=10), color=col))
    else:  # columns
        m = mesh("RoundedSlab", size=[w, h, d], cornerRadius=0.05, cornerSegments=3)
        for side in (-1, 1):
            extra.append(obj("Column " + ("Left" if side < 0 else "Right"), (side * (w / 2 + 0.09), 0, 0),
                             m=mesh("Cylinder", radius=0.09, height=h + 0.1, segments=14), color=[c * 0.85 for c in col]))
            extra.append(obj("Column Top " + ("Left" if side < 0 else "Right"), (side * (w / 2 + 0.09), h / 2 + 0.09, 0),
                             m=mesh("Sphere", radius=0.1, longitudeSegments=12, latitudeSegments=8), color=[c * 0.85 for c in col]))
    return m, extra

def text(name, y, size, col, z):
    return obj(name, (0, y, z), components=[{"type": "TextMesh", "text": "", "characterSize": size, "color": list(col) + [1],
                                              "anchor": "MiddleCenter", "alignment": "Center"}])

for i, (title, shape, w, h, d, col, tcol) in enumerate(tombs, start=1):
    front = -d / 2 - 0.006
    plate_mesh, extra = plate_parts(shape, w, h, d, col)
    plate_y = 0.12 + h / 2
    dirt = (0.36, 0.27, 0.16)
    # The dirt the spray gun washes off: grime over the whole face (tombs/plate_dirt, from
    # scripts/gen_spray_tool.py; its change counter counts the texels still dirtier than the
    # counter's alpha tolerance) and loose bits on the layer "Details" that fall when the jet meets them (their boxes reach 5 cm
    # round them, as far as the jet's splash).
    blotches = [obj("Dirt Coat", (0, 0, front - 0.003), rot=(-90, 0, 0), components=[
        {"type": "MeshFilter", "mesh": mesh("Plane", size=[w, h])},
        {"type": "MeshRenderer", "material": {"name": "Dirt Coat", "colors": {"_BaseColor": [1, 1, 1, 1]},
                                              "shader": "Unlit/Transparent"}},
        {"type": "PaintableTexture", "Image": "tombs/plate_dirt", "Size": [w, h], "Plane": "XZ"},
        {"type": "ChangeCounter", "Reference": "Color", "Color": [0, 0, 0, 0], "Tolerance": [1, 1, 1, 0.08]}])]
    bits = [("Moss", (-0.3, -0.42), (0.07, 0.035), (0.28, 0.38, 0.18)), ("Moss", (0.05, -0.44), (0.09, 0.03), (0.3, 0.42, 0.2)),
            ("Moss", (0.33, -0.4), (0.06, 0.035), (0.26, 0.36, 0.16)), ("Leaf", (-0.22, 0.36), (0.05, 0.025), (0.72, 0.42, 0.12)),
            ("Leaf", (0.28, 0.05), (0.045, 0.022), (0.62, 0.3, 0.1)), ("Leaf", (-0.05, -0.12), (0.05, 0.024), (0.78, 0.55, 0.16)),
            ("Mud", (0.2, 0.3), (0.035, 0.03), (0.3, 0.22, 0.13)), ("Mud", (-0.32, 0.02), (0.03, 0.028), (0.27, 0.2, 0.12))]
    for k, (kind, (x, y), (rx, ry), bit_col) in enumerate(bits):
        bit = obj(f"{kind} {k + 1}", (x * w, y * h, front - 0.02), rot=(0, 0, 25 * ((k % 3) - 1)), scale=(1, ry / rx, 0.35),
                  m=mesh("Sphere", radius=rx, longitudeSegments=12, latitudeSegments=6), color=bit_col, mat=kind,
                  components=[{"type": "BoxCollider", "size": [2 * rx + 0.1, (2 * ry + 0.1) * rx / ry, 0.06]}])
        bit["layer"] = "Details"
        blotches.append(bit)
    if shape == "rounded":  # the same grime on the rounded top, washed too but not counted
        blotches.append(obj("Dirt Top", (0, h / 2 + w / 4, front - 0.003), rot=(-90, 0, 0), components=[
            {"type": "MeshFilter", "mesh": mesh("Plane", size=[w, w / 2])},
            {"type": "MeshRenderer", "material": {"name": "Dirt Coat", "colors": {"_BaseColor": [1, 1, 1, 1]},
                                                  "shader": "Unlit/Transparent"}},
            {"type": "PaintableTexture", "Image": "tombs/plate_dirt_dome", "Size": [w, w / 2], "Plane": "XZ"}]))
    crust_col = (0.44, 0.41, 0.37)
    rock = [obj("Crust", (0, 0, front - 0.02), m=mesh("RoundedSlab", size=[w * 0.92, h * 0.86, 0.05], cornerRadius=0.08, cornerSegments=3), color=crust_col, mat="Crust")]
    for k, (x, y, r) in enumerate([(-0.25, 0.25, 0.16), (0.22, -0.1, 0.2), (0.05, 0.3, 0.12), (-0.18, -0.3, 0.15)]):
        rock.append(obj(f"Lump {k+1}", (x * w, y * h, front - 0.05), scale=(1, 0.8, 0.45),
                        m=mesh("Sphere", radius=r, longitudeSegments=10, latitudeSegments=6), color=[c * 0.9 for c in crust_col], mat="Crust"))
    for piece in rock:  # the grinder's disc cuts what carries this tag
        piece["tag"] = "Piece"
    plate_children = extra + [
        text("Name", h * 0.24, min(0.14, w * 0.14), tcol, front),
        text("Years", h * 0.07, min(0.1, w * 0.11), tcol, front),
        text("Text", -h * 0.11, min(0.085, w * 0.092), tcol, front),
        obj("Paint", (0, -h * 0.28, front)),
        # The face's paint coat: clear until the paint gun sprays it (turned so its plane faces the camera).
        obj("DirtSurface", (0, 0, front), rot=(-90, 0, 0), components=[
            {"type": "MeshFilter", "mesh": mesh("Plane", size=[w, h])},
            {"type": "MeshRenderer", "material": {"name": "Plate Coat", "colors": {"_BaseColor": [1, 1, 1, 1]},
                                                  "shader": "Unlit/Transparent"}},
            {"type": "PaintableTexture", "Width": 128, "Height": 160, "Color": list(dirt) + [0], "Size": [w, h],
             "Plane": "XZ"}]),
        obj("Dirty", children=blotches),
        obj("Rock", children=rock),
    ]
    base_w = (w + 0.4) if shape == "columns" else (w + 0.2)
    # what the grinder's disc touches: each crust piece by a static box round its shape; the plinth
    # (MainPiece) stands out in front of the face, so a disc driven down onto it grinds the stone
    rock[0]["components"].append({"type": "BoxCollider", "size": [w * 0.92, h * 0.86, 0.05]})
    for piece in rock[1:]:
        r = piece["components"][0]["mesh"]["radius"]
        piece["components"].append({"type": "BoxCollider", "size": [2 * r, 2 * r, 2 * r]})
    plate = {
        "name": f"Tomb Plate {i}",
        "components": [{"type": "TombPlateData", "MainMeshRenderer": "@Plate", "CleanPercent": 0.05,
                        "ChangeCounter": "@Plate/Dirty/Dirt Coat", "Paintable": "@Plate/DirtSurface",
                        "Name": "@Plate/Name", "Years": "@Plate/Years", "Text": "@Plate/Text",
                        "Dirty": "@Plate/Dirty", "Rock": "@Plate/Rock", "Paint": "@Plate/Paint"}],
        "children": [dict(obj("Base", (0, 0.06, 0), m=mesh("Box", size=[base_w, 0.12, d + 0.2]), color=[c * 0.8 for c in col],
                              components=[{"type": "BoxCollider", "size": [base_w, 0.12, d + 0.2]}]), tag="MainPiece"),
                     obj("Plate", (0, plate_y, 0), m=plate_mesh, color=col, children=plate_children)],
    }
    header = f"// Tomb type {i}: {title}. The new plate a grave gets: a stone crust (Rock) over dirt\n// (Dirty) over the face, where the name, years and epitaph are written.\n"
    with open(f"{root}/resources/tombs/tomb_new_{i:02d}_pref.json", "w") as f:
        f.write(header + json.dumps(plate, indent=1) + "\n")
    restored = {"template": f"tombs/tomb_new_{i:02d}_pref", "name": f"Restored Tomb {i}",
                "overrides": {"Plate/Dirty": {"active": False}, "Plate/Rock": {"active": False}}}
    with open(f"{root}/resources/tombs/tomb_restored_{i:02d}_pref.json", "w") as f:
        f.write(f"// Tomb type {i}: {title}, restored, as it stands in a finished grid cell: no crust, no dirt.\n" + json.dumps(restored, indent=1) + "\n")
    # The old tombstone: the same kind of stone, weathered dark, chipped and leaning.
    old_col = [c * 0.55 + 0.12 for c in (0.5, 0.48, 0.44)]
    old = {"name": f"Old Tombstone {i}", "transform": {"rotation": [0, 0, -7 if i % 2 else 6]},
           "children": [obj("Stone", (0, plate_y * 0.92, 0), rot=(4, 0, 0), m=plate_mesh, color=old_col, mat="Old Stone",
                            scale=(0.95, 0.92, 1),
                            children=[obj("Crack", (0.1 * w, 0.1 * h, -d / 2 - 0.004), rot=(0, 0, 60),
                                          m=mesh("Box", size=[0.03, h * 0.45, 0.01]), color=(0.15, 0.14, 0.13), mat="Crack"),
                                      obj("Moss", (-0.15 * w, h * 0.35, -d / 2 - 0.01), scale=(1, 0.45, 0.2),
                                          m=mesh("Sphere", radius=0.22, longitudeSegments=12, latitudeSegments=6), color=(0.25, 0.36, 0.16), mat="Moss"),
                                      ] + [dict(e, components=[e["components"][0], {"type": "MeshRenderer", "material": {"name": "Old Stone", "colors": {"_BaseColor": list(old_col) + [1]}}}]) for e in extra]),
                        obj("Sunken Base", (0, 0.03, 0), m=mesh("Box", size=[w + 0.1, 0.08, d + 0.15]), color=[c * 0.8 for c in old_col], mat="Old Stone")]}
    with open(f"{root}/resources/tombs/tomb_old_{i:02d}_pref.json", "w") as f:
        f.write(f"// Tomb type {i}: the old, weathered tombstone the grave had before (dragged into the shredder).\n" + json.dumps(old, indent=1) + "\n")
