#!/usr/bin/env python3
# Writes the graveyard's ground templates under <data>/resources/graveyard/, built from the
# procedural meshes. A cell's origin is the middle of its grave plot (1.3 x 2.2 m, long side
# along +Z); the headstone stands at the plot's head, 1.35 m up the Z axis. The green slot is
# placed at the headstone, so what stands in it (a restored tomb, an old tombstone) stands at the
# head, and what covers the plot inside it (leaves, grass) is laid 1.35 m back.
#   green_slot              the cell's plot: fresh turf inside a stone kerb (SlotPref)
#   tomb_shadow             the dark footing every headstone stands on (TombShadowPref)
#   ground                  a heaped earth mound over a coffin buried without levelling (GroundCemetaryPref)
#   non_grass_ground        a levelled earth bed in its kerb, the grass not grown back (NonGrassCemetaryPref)
#   leaves                  fallen leaves and litter on the next plot to vacuum (LeafsCemetaryPref)
#   grass                   shaggy grass on the next plot to mow (GrassCutCemetaryPref)
#   graveyard_field         the lawn, paths, hedges and trees the grid stands on
#   grid_camera             the grid camera rig, looking down on a cell from its offset (ObjectForMove)
#   setup_tomb_camera       the closer camera that watches a tomb land in its cell (SetupTombCam)
#   grid_joystick           the on-screen joystick of the grid view (DynamicJoystick)
#   samples/graveyard_sample   the sandbox: a 4 x 5 field with every kind of cell
# Usage: gen_graveyard_templates.py assets
import json, math, os, random, sys

root = sys.argv[1] if len(sys.argv) > 1 else "assets"
OUT = f"{root}/resources"
HEAD = 1.35       # the headstone's distance from the plot's middle
PLOT = (1.3, 2.2)  # width (X) and length (Z) of a plot
# The grid as the main scene lays it out (GraveyardController's Columns, Rows, StartCellPosition
# and CellPositionOffset there): one cell per entry of the shipped level list, cell (c, r) at
# (START[0] + STEP[0] * c, 0, START[1] + STEP[1] * r).
COLUMNS, ROWS = 4, 5
START = (-4.8, -8.0)
STEP = (3.2, 4.0)


def save(name, comment, data):
    path = f"{OUT}/{name}.json"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        for line in comment.strip().split("\n"):
            f.write(f"// {line}\n")
        f.write(json.dumps(data, indent=1) + "\n")


def r4(values):
    return [round(v, 4) for v in values]


def part(name, at=(0, 0, 0), shape=None, colour=None, material="Ground", turn=None, size=None, kids=None, extra=None, on=None):
    """One object: a name, a local pose, optionally a generated mesh with one coloured material."""
    o = {"name": name, "transform": {"position": r4(at)}}
    if turn: o["transform"]["rotation"] = r4(turn)
    if size: o["transform"]["scale"] = r4(size)
    if on is not None: o["active"] = on
    comps = []
    if shape:
        comps += [{"type": "MeshFilter", "mesh": shape},
                  {"type": "MeshRenderer", "material": {"name": material, "colors": {"_BaseColor": list(colour) + [1] * (4 - len(colour))}}}]
    comps += extra or []
    if comps: o["components"] = comps
    if kids: o["children"] = kids
    return o


def box(x, y, z):
    return {"generator": "Box", "size": r4([x, y, z])}


def ball(radius, lon=14, lat=8):
    return {"generator": "Sphere", "radius": radius, "longitudeSegments": lon, "latitudeSegments": lat}


def disc(radius, height, segments=24):
    return {"generator": "Cylinder", "radius": radius, "height": height, "segments": segments}


STONE = (0.7, 0.69, 0.65)
TURF = (0.36, 0.6, 0.22)
SOIL = (0.4, 0.28, 0.17)


def kerb(z0=0.0, height=0.09):
    """The stone border of a plot centred at (0, z0)."""
    w, l = PLOT
    t = 0.08
    return [part("Kerb Left", (-w / 2 - t / 2, height / 2, z0), box(t, height, l + 2 * t), STONE, "Kerb"),
            part("Kerb Right", (w / 2 + t / 2, height / 2, z0), box(t, height, l + 2 * t), STONE, "Kerb"),
            part("Kerb Foot", (0, height / 2, z0 - l / 2 - t / 2), box(w, height, t), STONE, "Kerb")]


# ---- cells ------------------------------------------------------------------------------------
save("graveyard/green_slot",
     "The green slot of a grid cell: a plot of fresh turf in a stone kerb. Its root stands at the\n"
     "headstone's place (the cell's TombShadowPositionInSlot), so a tomb put in the slot stands at\n"
     "the plot's head; the turf and kerb lie 1.35 m back, over the cell's middle.",
     part("Green Slot", (0, 0, HEAD), kids=[part("Turf", (0, 0.03, -HEAD), box(PLOT[0], 0.06, PLOT[1]), TURF, "Turf")]
          + kerb(-HEAD)))

save("graveyard/tomb_shadow",
     "The footing under every headstone of the grid: a low dark stone step with a soft shadow round it,\n"
     "so a tomb dropped into the cell stands on something and reads as standing, not floating.",
     part("Tomb Shadow", kids=[
         part("Shadow", (0, 0.012, 0), disc(0.5, 0.02, 28), (0.13, 0.17, 0.11), "Shadow", size=(1.55, 1, 0.62)),
         part("Footing", (0, 0.06, 0), box(1.25, 0.12, 0.42), (0.42, 0.41, 0.39), "Footing")]))

rnd = random.Random(7)
clods = [part(f"Clod {k + 1}", (rnd.uniform(-0.45, 0.45), 0.2 + rnd.uniform(0, 0.08), rnd.uniform(-0.9, 0.9)),
              ball(rnd.uniform(0.05, 0.09), 8, 5), (0.33, 0.23, 0.14), "Soil") for k in range(9)]
save("graveyard/ground",
     "The ground of a finished cell whose coffin was buried and never levelled: a heaped mound of fresh\n"
     "earth over the plot, with a few clods on it.",
     part("Ground", kids=[part("Mound", (0, 0.06, 0), ball(0.5, 24, 12), SOIL, "Soil", size=(1.25, 0.42, 2.1))] + clods))

rake = [part(f"Furrow {k + 1}", (0, 0.093, -0.9 + k * 0.3), box(1.2, 0.01, 0.04), (0.33, 0.23, 0.14), "Soil") for k in range(7)]
save("graveyard/non_grass_ground",
     "The ground of a finished cell whose grave was levelled but never grassed: the green slot is hidden\n"
     "and a flat raked bed of earth lies in its own kerb.",
     part("Non Grass Ground", kids=[part("Bed", (0, 0.045, 0), box(PLOT[0], 0.09, PLOT[1]), SOIL, "Soil")] + rake + kerb()))

rnd = random.Random(21)
autumn = [(0.85, 0.45, 0.12), (0.72, 0.3, 0.1), (0.9, 0.66, 0.2), (0.55, 0.33, 0.14), (0.8, 0.55, 0.18)]
heaps = [part(f"Leaf Heap {k + 1}", (x, 0.06, z - HEAD), ball(0.5, 18, 9), autumn[k], "Leaf Heap", size=(sx, 0.26, sz))
         for k, (x, z, sx, sz) in enumerate([(-0.25, -0.5, 0.75, 0.85), (0.28, 0.25, 0.65, 0.75), (-0.12, 0.78, 0.6, 0.5)])]
loose = [part(f"Leaf {k + 1}", (rnd.uniform(-0.62, 0.62), 0.075, rnd.uniform(-1.05, 1.05) - HEAD), ball(0.09, 8, 4),
              autumn[rnd.randrange(5)], "Leaf", turn=(0, rnd.uniform(0, 360), 0), size=(1, 0.12, 0.5)) for k in range(22)]
litter = [part("Bottle", (0.35, 0.11, -0.7 - HEAD), disc(0.05, 0.22, 12), (0.2, 0.5, 0.25), "Bottle Glass", turn=(0, 35, 90)),
          part("Can", (-0.4, 0.1, 0.45 - HEAD), disc(0.04, 0.13, 12), (0.85, 0.12, 0.1), "Can", turn=(0, -20, 90)),
          part("Paper", (0.1, 0.12, 0.95 - HEAD), ball(0.06, 6, 4), (0.94, 0.93, 0.88), "Paper")]
save("graveyard/leaves",
     "Fallen leaves and litter on the next plot of the grid when its level starts with the vacuum: heaps\n"
     "and loose leaves in autumn colours, a bottle, a can and a paper. A decoration only (no tags, no\n"
     "colliders). It is put in the cell's green slot, so it is laid 1.35 m back from the slot's root.",
     part("Leaves", kids=heaps + loose + litter))

tufts = []
rnd = random.Random(33)
for row in range(6):
    for col in range(4):
        x = (col - 1.5) * 0.3 + rnd.uniform(-0.04, 0.04)
        z = (row - 2.5) * 0.36 + rnd.uniform(-0.04, 0.04)
        h = rnd.uniform(0.3, 0.45)
        tufts.append(part(f"Tuft {len(tufts) + 1}", (x, 0.05, z - HEAD),
                          {"generator": "GrassBlades", "areaSize": [0.3, 0.3], "bladeCount": 40, "minHeight": h * 0.6, "maxHeight": h,
                           "width": 0.03, "lean": 0.4, "seed": 900 + len(tufts), "baseColor": [0.22, 0.42, 0.12, 1],
                           "tipColor": [0.7, 0.78, 0.3, 1]}, (1, 1, 1), "Grass", turn=(0, rnd.uniform(0, 360), 0)))
save("graveyard/grass",
     "Shaggy overgrown grass on the next plot of the grid when its level mows: tall tufts, yellowing at\n"
     "the tips, over the whole plot. A decoration only. It goes inside the leaves when the level also\n"
     "vacuums, else into the green slot; both stand at the headstone, so it is laid 1.35 m back.",
     part("Grass", kids=tufts))

# ---- the field --------------------------------------------------------------------------------
x0, x1 = START[0] - STEP[0] / 2, START[0] + STEP[0] * (COLUMNS - 0.5)  # the field's sides
z0, z1 = START[1] - 2.2, START[1] + STEP[1] * (ROWS - 1) + 2.6        # its foot and head
cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
field_kids = [part("Lawn", (cx, -0.01, cz + 10), {"generator": "Plane", "size": [60, 70], "segments": [12, 14]}, (0.27, 0.42, 0.2), "Lawn")]
for c in range(COLUMNS + 1):  # gravel paths between the columns and along the sides
    field_kids.append(part(f"Path {c + 1}", (START[0] + STEP[0] * (c - 0.5), 0.005, cz), box(0.9, 0.01, z1 - z0), (0.62, 0.57, 0.48), "Gravel"))
field_kids.append(part("Cross Path", (cx, 0.006, z0 - 0.5), box(x1 - x0 + 0.9, 0.01, 1.2), (0.62, 0.57, 0.48), "Gravel"))
for side, x in (("West", x0 - 4.5), ("East", x1 + 4.5)):
    field_kids.append(part(f"Hedge {side}", (x, 0.4, cz + 3), box(1.0, 0.8, z1 - z0 + 10), (0.14, 0.3, 0.15), "Hedge"))
field_kids.append(part("Hedge North", (cx, 0.4, z1 + 5), box(x1 - x0 + 10, 0.8, 1.0), (0.14, 0.3, 0.15), "Hedge"))
rnd = random.Random(5)
for k, (x, z) in enumerate([(x0 - 3.5, z1 + 1), (x1 + 3.8, z1 + 2), (x0 - 3.5, z0 + 2), (x1 + 3.8, z0 + 3), (cx + 2, z1 + 7)]):
    h = rnd.uniform(1.2, 1.7)
    field_kids.append(part(f"Yew {k + 1}", (x, 0, z), kids=[
        part("Trunk", (0, h / 2, 0), disc(0.2, h, 10), (0.33, 0.22, 0.15), "Bark"),
        part("Crown", (0, h + 1.0, 0), ball(1.2, 16, 10), (0.12, 0.27, 0.14), "Yew", size=(1, 1.4, 1))]))
save("graveyard/graveyard_field",
     f"The ground the graveyard grid stands on: a lawn, gravel paths between the columns of graves and\n"
     f"across the foot of the field, hedges on three sides and a few yews. Part of the grid view's root; laid\n"
     f"out for the main scene's grid ({COLUMNS} x {ROWS} cells from {START}, {STEP[0]} m between columns, {STEP[1]} m between rows).",
     part("Graveyard Field", kids=field_kids))

# ---- cameras and joystick -----------------------------------------------------------------------
# Both cameras are placed by their offset from a cell (their world position at start); their
# rotation stays. The rig looks down at the plot from behind its foot, so the cell sits in the
# middle of the phone screen with the row behind it and the neighbouring columns at the sides.
save("graveyard/grid_camera",
     "The grid camera rig: a virtual camera placed at this offset from a cell, looking down on it. Shown\n"
     "in the grid view only; it pans from cell to cell. Its priority is above the level cameras'.",
     part("Grid Camera", (0, 9, -8), turn=(38, 0, 0), on=False,
          extra=[{"type": "VirtualCamera", "Priority": 20, "FieldOfView": 55}]))
save("graveyard/setup_tomb_camera",
     "The tomb set-up camera: a virtual camera at this offset from a cell, close and low, watching the\n"
     "restored tomb drop onto the plot's head. Shown in the set-up view only.",
     part("Setup Tomb Camera", (0, 3.6, -4.2), turn=(28, 0, 0), on=False,
          extra=[{"type": "VirtualCamera", "Priority": 20, "FieldOfView": 55}]))
save("graveyard/grid_joystick",
     "The grid view's on-screen joystick, on a canvas of its own under the interface: the whole screen is its\n"
     "touch area; the ring and knob appear under the finger. The canvas stays on; the joystick object is\n"
     "shown in the grid view and by the tools that steer with it.",
     {"name": "Grid Joystick",
      "components": [{"type": "Canvas", "sortOrder": 1}],
      "children": [{
          "name": "Joystick", "active": False,
          "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Image", "color": [1, 1, 1, 0]},
              {"type": "DynamicJoystick", "background": "@Joystick/Background", "handle": "@Joystick/Background/Handle"}],
          "children": [{
              "name": "Background", "active": False,
              "components": [{"type": "RectTransform", "sizeDelta": [260, 260]},
                             {"type": "Image", "sprite": "ui/icons/circle", "color": [1, 1, 1, 0.25], "raycastTarget": False}],
              "children": [{"name": "Handle",
                            "components": [{"type": "RectTransform", "sizeDelta": [110, 110]},
                                           {"type": "Image", "sprite": "ui/icons/circle", "color": [1, 1, 1, 0.6],
                                            "raycastTarget": False}]}]}]}]})

# ---- sandbox ------------------------------------------------------------------------------------
cells = []
looks = ["restored", "restored_ground", "restored_nongrass", "old", "leaves", "leaves_grass", "grass", "empty"]
for c in range(4):
    for r in range(2):
        i = c * 2 + r
        look = looks[r * 4 + c]
        kids = [{"template": "graveyard/tomb_shadow", "transform": {"position": [0, 0, HEAD]}}]
        slot = {"template": "graveyard/green_slot"}
        inner = []
        if look.startswith("restored"): inner.append({"template": f"tombs/tomb_restored_{i % 6 + 1:02d}_pref"})
        if look == "old": inner.append({"template": f"tombs/tomb_old_{i % 6 + 1:02d}_pref"})
        if look.startswith("leaves"):
            inner.append({"template": "graveyard/leaves"} if look == "leaves" else
                         {"template": "graveyard/leaves", "children": [{"template": "graveyard/grass"}]})
        if look == "grass": inner.append({"template": "graveyard/grass"})
        if inner: slot["children"] = inner
        if look == "restored_nongrass": slot["active"] = False
        kids.append(slot)
        if look == "restored_ground": kids.append({"template": "graveyard/ground"})
        if look == "restored_nongrass":
            kids.append({"template": "graveyard/non_grass_ground"})
            kids.append({"template": f"tombs/tomb_restored_{i % 6 + 1:02d}_pref", "transform": {"position": [0, 0, HEAD]}})
        cells.append(part(f"cell_{c}_{r}_id_{i}", (1.9 * (c - 1.5), 0, 3.4 * (r - 0.5)), kids=kids))
save("samples/graveyard_sample",
     "The graveyard sandbox: a 4 x 2 grid showing every kind of cell (front row, left to right: restored\n"
     "tomb, restored on an earth mound, restored on a bare bed, old tombstone; back row: leaves, leaves with\n"
     "grass, grass, an empty plot).",
     {"name": "Graveyard Sample", "children": [part("Grid", kids=cells)]})
