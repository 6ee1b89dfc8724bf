#!/usr/bin/env python3
# Writes the level templates, resources/levels/level_NN.json, one per entry of
# config/levels/level_settings_profile in the same order, both cohorts' level lists
# (config/levels_preset and the rich_rewards cohort's) naming them in that order, and the open
# grave's animator (animators/open_grave.json). Each template is one grave plot with the LevelController on its
# root and the stage objects its entry's tool list needs:
#
#   Level 0N                      LevelController (stage references, SpecificCellStages, GreenPlane,
#                                 SecondarySkinsTransforms)
#     GreenPlane                  lawn round the plot, shown on tomb-changing levels only
#     Ground                      colliders the dragged stone and coffin rest on (a hole over the pit)
#     Plot                        kerb stones and the soil bed (on coffin levels the open grave, its
#                                 soil bed covering the pit until the coffin stage opens it)
#     Mounts/Secondary Skin Mount where a copy of the secondary skin is placed
#     Stages/<Tool> Stage         one object per stage; leaves, grass, grave filling and the lawn
#                                 are created under (or carried by) theirs, centred on the plot
#     SpecificCellStages          the coffin stage (the coffin lies on it); hidden while the grinder works
#
# The tomb plate and the old tombstone are created at the root (the level start and the grinder
# stage do it), so the plate stands at the origin facing -Z and the plot lies in front of it,
# centred at (0, 0, PLOT_Z). Stage cameras index the main scene's level cameras: 0 the wide
# level view, 1 the stone close-up, 2 the plot seen from above, 3 the plot and the coffin in
# front of it from higher up, 4 the near view of the engraver's face, 5 the painter's view of the
# pattern card: each of those stages carries a "Camera View" child, the pose its camera takes when
# the stage starts, so that the face (or the card) is centred and fills a good part of a portrait
# phone's width whatever the plate's shape.
# Usage: gen_levels.py assets
import json, math, os, re, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from template_helpers import mesh, obj  # noqa: E402

root = sys.argv[1] if len(sys.argv) > 1 else "assets"
R = f"{root}/resources"

PLOT_Z = -1.2          # plot centre; the plate stands at the origin
PLOT_W, PLOT_L = 1.3, 2.2
PIT_W, PIT_L, PIT_D = 0.8, 2.0, 0.6
CAM_WIDE, CAM_STONE, CAM_PLOT, CAM_COFFIN, CAM_FACE, CAM_PATTERN = 0, 1, 2, 3, 4, 5
# the near views: height above the point looked at, distance in front of the plate
FACE_VIEW = (0.2, 1.05)     # at the face: the 0.3 m portrait takes about 40 % of the screen's width
PATTERN_VIEW = (0.3, 1.9)   # the 0.72 m pattern card about 55 %
# the painter looks at one height on every plate: the card slides over the same range on each
# (its centre 0.35..1.1), which then stays between the touch zone's foot and the Next button
PATTERN_AIM_Y = 0.9

def read(path):
    with open(f"{R}/{path}.json") as f:
        return json.loads(re.sub(r"^\s*//.*$", "", f.read(), flags=re.M))

def write(path, header, data):
    os.makedirs(os.path.dirname(f"{R}/{path}"), exist_ok=True)
    with open(f"{R}/{path}", "w") as f:
        f.write("".join(f"// {line}\n" for line in header.split("\n")) + json.dumps(data, indent=1) + "\n")

def box(size):
    return mesh("Box", size=[round(v, 4) for v in size])

def collider(size, center=None):
    c = {"type": "BoxCollider", "size": [round(v, 4) for v in size]}
    if center: c["center"] = [round(v, 4) for v in center]
    return c

SOIL = (0.33, 0.24, 0.15)
KERB = (0.5, 0.5, 0.46)

def kerb(weathered):
    col = (0.36, 0.4, 0.3) if weathered else KERB
    tilt = 1 if weathered else 0
    z = PLOT_Z
    return obj("Kerb", children=[
        obj("Kerb Left", (-PLOT_W / 2 - 0.07, 0.06, z), rot=(0, 0, 4 * tilt), m=box([0.12, 0.12, PLOT_L + 0.1]), color=col, matname="Kerb Stone"),
        obj("Kerb Right", (PLOT_W / 2 + 0.07, 0.05, z), rot=(0, 1.5 * tilt, -6 * tilt), m=box([0.12, 0.1, PLOT_L + 0.1]), color=col, matname="Kerb Stone"),
        obj("Kerb Front", (0, 0.05, z - PLOT_L / 2 - 0.07), rot=(3 * tilt, 0, 0), m=box([PLOT_W + 0.26, 0.1, 0.12]), color=col, matname="Kerb Stone")])

def soil_bed(name="Soil Bed"):
    return obj(name, (0, 0.01, PLOT_Z), m=box([PLOT_W, 0.02, PLOT_L]), color=SOIL, matname="Grave Soil")

def weeds(seed):
    # a fringe of weeds along the kerb: the plot is untended, but the middle is left for the stage content
    return obj("Weeds", children=[
        obj(f"Weeds {side}", (x, 0.02, PLOT_Z), m=mesh("GrassBlades", areaSize=[0.16, PLOT_L], bladeCount=90, minHeight=0.08,
                                                    maxHeight=0.22, width=0.02, lean=0.4, segments=3, baseColor=[0.22, 0.3, 0.12, 1],
                                                    tipColor=[0.55, 0.6, 0.28, 1], seed=seed + k),
            color=(1, 1, 1), matname="Weeds")
        for k, (side, x) in enumerate((("Left", -PLOT_W / 2 + 0.08), ("Right", PLOT_W / 2 - 0.08)))])

def ground(with_pit, tomb_changing=False):
    # What a dropped stone or coffin lands on: one slab, and on coffin levels the pit's earth walls.
    slab = obj("Ground", (0, -0.05, PLOT_Z / 2), components=[collider([8, 0.1, 8])])
    if tomb_changing:
        slab["children"] = [shredder_floor() | {"transform": {"position": [0, 0.1, 0]}}]
    if not with_pit:
        return slab
    H = 0.3
    ww, wl = (PLOT_W - PIT_W) / 2, (PLOT_L - PIT_L) / 2
    slab["children"] = slab.get("children", []) + [
        # at the walls' outer edge: a coffin let go roughly over the pit drops in rather than resting on them
        obj("Pit Wall Left", (-(PLOT_W / 2 + 0.01), 0.05 + H / 2, PLOT_Z - PLOT_Z / 2), components=[collider([0.1, H, PLOT_L])]),
        obj("Pit Wall Right", (PLOT_W / 2 + 0.01, 0.05 + H / 2, PLOT_Z - PLOT_Z / 2), components=[collider([0.1, H, PLOT_L])])]
    return slab

# Where the coffin starts, in the open grave's frame: lying beside the grave on its left, parallel
# to the pit so that it can be lowered straight in.
COFFIN_AT = (-1.25, 0.02, 0.0)
COFFIN_SIZE = (0.65, 1.96)  # its collider's footprint, x and z
# The grave's trigger: a small box round the pit's middle, up to 0.75 m (a carried coffin hangs
# higher), so a coffin let go with its middle over the pit goes in, even one that lands across a
# wall; the floor leaves out the pit and its walls (GRAVE_CATCH) so that such a coffin stays.
GRAVE_HEART = (0.1, 0.4)
GRAVE_CATCH = (1.5, 2.6)

def coffin_floor():
    # Round the pit (open only from the coffin stage on): a coffin landing here is put back where it
    # started. Trigger boxes cover 8 x 8 m round the grave up to 0.4 m, except the grave's catch and
    # the coffin's start (with a margin: the coffin lying there is not caught).
    H, R, M = 0.45, 4.0, 0.12
    holes = [(-GRAVE_CATCH[0] / 2, GRAVE_CATCH[0] / 2, -GRAVE_CATCH[1] / 2, GRAVE_CATCH[1] / 2),
             (COFFIN_AT[0] - COFFIN_SIZE[0] / 2 - M, COFFIN_AT[0] + COFFIN_SIZE[0] / 2 + M,
              COFFIN_AT[2] - COFFIN_SIZE[1] / 2 - M, COFFIN_AT[2] + COFFIN_SIZE[1] / 2 + M)]
    xs = sorted({-R, R} | {v for h in holes for v in h[:2]})
    zs = sorted({-R, R} | {v for h in holes for v in h[2:]})
    boxes = []
    for x0, x1 in zip(xs, xs[1:]):
        run = None  # merge the free cells of one column along z
        for z0, z1 in zip(zs, zs[1:]):
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            free = not any(h[0] <= cx <= h[1] and h[2] <= cz <= h[3] for h in holes)
            if free:
                run = (run[0], z1) if run else (z0, z1)
            if run and (not free or z1 == zs[-1]):
                boxes.append((x0, x1) + run)
                run = None
    return obj("Coffin Floor", components=[{"type": "CoffinFloorTriggerData"}] + [
        {"type": "BoxCollider", "isTrigger": True, "center": [round((x0 + x1) / 2, 4), H / 2 - 0.05, round((z0 + z1) / 2, 4)],
         "size": [round(x1 - x0, 4), H, round(z1 - z0, 4)]} for x0, x1, z0, z1 in boxes])

def shredder_floor():
    # Tomb-changing levels: the floor round the shredder. Switched on at each drop of the old stone,
    # it puts a stone that lands anywhere but in the shredder back where it stood.
    return obj("Shredder Floor", (0, 0.05, PLOT_Z / 2), components=[
        {"type": "BoxCollider", "enabled": False, "isTrigger": True, "size": [8, 0.2, 8]},
        {"type": "ShredderFloorTriggerData", "TargetTag": "Item", "Collider": "@Ground/Shredder Floor"}])

def open_grave():
    # The scene's ground is a plane at y = 0, so the pit is built up from it: a dark floor just
    # above the ground between walls of dug earth. Covered by the soil bed until the coffin stage
    # opens it (animator open_grave, state Open).
    dark, wall = (0.12, 0.08, 0.05), (0.3, 0.21, 0.13)
    H = 0.3  # height of the earth walls round the pit
    ww, wl = (PLOT_W - PIT_W) / 2, (PLOT_L - PIT_L) / 2
    walls = [obj("Pit Floor", (0, 0.006, 0), m=box([PIT_W, 0.012, PIT_L]), color=dark, matname="Pit Soil"),
             obj("Wall Left", (-(PIT_W + ww) / 2, H / 2, 0), m=box([ww, H, PLOT_L]), color=wall, matname="Dug Earth"),
             obj("Wall Right", ((PIT_W + ww) / 2, H / 2, 0), m=box([ww, H, PLOT_L]), color=wall, matname="Dug Earth"),
             obj("Wall Head", (0, H / 2, (PIT_L + wl) / 2), m=box([PIT_W, H, wl]), color=wall, matname="Dug Earth"),
             obj("Wall Foot", (0, H / 2, -(PIT_L + wl) / 2), m=box([PIT_W, H, wl]), color=wall, matname="Dug Earth"),
             obj("Spoil Heap", (PLOT_W / 2 + 0.4, 0.0, 0.3), scale=(0.6, 0.45, 1.4), m=mesh("Sphere", radius=0.5, longitudeSegments=18, latitudeSegments=9),
                 color=(0.38, 0.27, 0.17), matname="Dug Earth"),
             # where the coffin arrives: the grave's one-shot trigger completes the coffin stage
             obj("Grave Trigger", (0, 0.4, 0), components=[
                 {"type": "BoxCollider", "size": [GRAVE_HEART[0], 0.7, GRAVE_HEART[1]], "isTrigger": True},
                 {"type": "CustomTriggerData", "TargetTag": "Coffin", "TrigerOnce": True,
                  "OnTriggered": [{"target": "@Plot/Open Grave/Pit/Grave Trigger", "component": "GraveRestData",
                                   "method": "SettleCoffin"},
                                  {"target": "@SpecificCellStages/Coffin Stage", "component": "DragDropCoffinStageData",
                                   "method": "ForceComplete"}]},
                 # the coffin comes to lie straight on the pit's floor
                 {"type": "GraveRestData", "Rest": "@Plot/Open Grave/Pit/Coffin Rest", "SettleSeconds": 0.35}]),
             obj("Coffin Rest", (0, 0.012, 0)),
             coffin_floor()]
    return obj("Open Grave", (0, 0, PLOT_Z), components=[{"type": "Animator", "Controller": "open_grave"}],
               children=[soil_bed("Cover") | {"transform": {"position": [0, 0.01, 0]}}, obj("Pit", children=walls, active=False)])

def camera_view(view, drop=0.0):
    up, back = view
    pitch = math.degrees(math.atan2(up, back))
    return obj("Camera View", (0, up - drop, -back), rot=(pitch, 0, 0))

def stage(name, component, pos=(0, 0, 0), rot=None, children=None, **fields):
    c = {"type": component}; c.update(fields)
    return obj(name, pos, rot=rot, components=[c], children=children)

ORDER = ["TombChanging", "Vacuum", "GrassCutter", "Grinder", "Cleaner", "Engraver", "Painter", "CoffinDragDrop",
         "Aligner", "GrassFilling"]

STAGE_NAMES = {
    "TombChanging": "Old Tomb Stage", "Vacuum": "Vacuum Stage", "GrassCutter": "Grass Cut Stage", "Grinder": "Grinder Stage",
    "Cleaner": "Cleaner Stage", "Engraver": "Engraver Stage", "Painter": "Painter Stage", "CoffinDragDrop": "Coffin Stage",
    "Aligner": "Aligner Stage", "GrassFilling": "Grass Fill Stage",
}
CONTROLLER_FIELD = {
    "TombChanging": "DragDropOldTombStageData", "Vacuum": "VacuumStageData", "GrassCutter": "GrassCutStageData",
    "Grinder": "GrinderStageData", "Cleaner": "CleanerStageData", "Engraver": "EngraverStageData",
    "Painter": "PainterStageData", "CoffinDragDrop": "DragDropCoffinStageData", "Aligner": "AlignerStageData",
    "GrassFilling": "GrassFillStageData",
}

def level(n, entry, description):
    tools = entry["ToolsOnLevel"]
    tomb = read(f"tombs/tomb_new_{int(entry['TombType'][4:]):02d}_pref")
    plate = next(c for c in tomb["children"] if c["name"] == "Plate")
    plate_y = plate["transform"]["position"][1]
    paint = next(c for c in plate["children"] if c["name"] == "Paint")["transform"]["position"]
    crust = len(next(c for c in plate["children"] if c["name"] == "Rock")["children"])
    face_at = (paint[0], plate_y + paint[1], paint[2] - 0.004)  # the face mask lies on the face
    coffin = "CoffinDragDrop" in tools
    tomb_changing = entry["FirstTool"] == "TombChanging"

    stages = []
    for tool in tools:
        name = STAGE_NAMES[tool]
        if tool == "TombChanging":
            # the level start puts the old stone on its own layer; the drag plane sits a little above
            # the ground, well under the level camera
            stages.append(stage(name, "DragDropOldTombStageData", CameraIndex=CAM_WIDE,
                                _dragAndDropLayerName="OldTombstone", _addToY=0.6))
        elif tool == "Vacuum":
            stages.append(stage(name, "VacuumStageData", (0, 0.02, PLOT_Z), CameraIndex=CAM_PLOT))
        elif tool == "GrassCutter":
            stages.append(stage(name, "GrassCutStageData", (0, 0.02, PLOT_Z), CameraIndex=CAM_PLOT))
        elif tool == "Grinder":
            stages.append(stage(name, "GrinderStageData", CameraIndex=CAM_STONE, NeedProgress=crust, MaterialId=0,
                                CanFailure=n > 2, TargetFloatValue=1))
        elif tool == "Cleaner":
            stages.append(stage(name, "CleanerStageData", CameraIndex=CAM_STONE))
        elif tool == "Engraver":
            stages.append(stage(name, "EngraverStageData", face_at, CameraIndex=CAM_FACE,
                                CameraView=f"@Stages/{name}/Camera View", children=[camera_view(FACE_VIEW)]))
        elif tool == "Painter":
            # the pattern card starts over the plate's middle (it is lowered 0.1 on activation)
            stages.append(stage(name, "PainterStageData", (0, plate_y + 0.1, paint[2] - 0.006), CameraIndex=CAM_PATTERN,
                                CameraView=f"@Stages/{name}/Camera View",
                                children=[camera_view(PATTERN_VIEW, plate_y + 0.1 - PATTERN_AIM_Y)]))
        elif tool == "Aligner":
            stages.append(stage(name, "AlignerStageData", (0, 0.02, PLOT_Z), CameraIndex=CAM_PLOT))
        elif tool == "GrassFilling":
            stages.append(stage(name, "GrassFillStageData", (0, 0.022, PLOT_Z), CameraIndex=CAM_PLOT,
                                GrassAnimator=f"@Stages/{name}/Grass Fill", ACTION_NAME="Grass_Grow", Multiplier="GrowSpeed", Speed=0.1,
                                children=[{"template": "grass/grass_fill_01_pref", "name": "Grass Fill"}]))
    cell = []
    if coffin:
        # the coffin is created on the stage, lying beside the grave, parallel to the pit
        cell.append(stage("Coffin Stage", "DragDropCoffinStageData", (COFFIN_AT[0], COFFIN_AT[1], PLOT_Z + COFFIN_AT[2]),
                          CameraIndex=CAM_COFFIN, DefaultPosition=[0, 0, 0], DefaultRotation=[0, 0, 0], _addToY=0.8,
                          OnActivateStage=[{"target": "@Plot/Open Grave", "component": "Animator",
                                            "method": "Play", "argument": "Open"}]))
    controller = {"type": "LevelController",
                  "SpecificCellStages": "@SpecificCellStages", "GreenPlane": "@GreenPlane",
                  "SecondarySkinsTransforms": ["@Mounts/Secondary Skin Mount"]}
    for tool in tools:
        where = "SpecificCellStages" if tool == "CoffinDragDrop" else "Stages"
        controller[CONTROLLER_FIELD[tool]] = f"@{where}/{STAGE_NAMES[tool]}"

    plot = [kerb(tomb_changing)]
    plot.append(open_grave() if coffin else soil_bed())
    if tomb_changing: plot.append(weeds(n * 10))
    template = {
        "name": f"Level {n:02d}",
        "components": [controller],
        "children": [
            obj("GreenPlane", (0, 0.004, PLOT_Z / 2), active=False, m=box([24, 0.008, 24]), color=(0.31, 0.45, 0.21), matname="Lawn"),
            ground(coffin, tomb_changing),
            obj("Plot", children=plot),
            obj("Mounts", children=[obj("Secondary Skin Mount", (0.95, 0.02, -0.35), rot=(0, -30, 0))]),
            obj("Stages", children=stages),
            obj("SpecificCellStages", children=cell),
        ],
    }
    write(f"levels/level_{n:02d}.json",
          f"Level {n:02d} (written by scripts/gen_levels.py): {description}\n"
          f"Tools: {', '.join(tools)}; opens with {entry['FirstTool']}.", template)

def main():
    profile = read("config/levels/level_settings_profile")
    descriptions = [
        "the first grave, on a tidy plot: the new rounded granite plate is ground, cleaned and engraved.",
        "a black polished slab on a tidy plot: ground, cleaned, engraved and given a painted pattern.",
        "an overgrown grave; the old cross goes into the shredder, the grass is mowed, then the new\n"
        "marble cross is ground, cleaned and engraved.",
        "a new grave: the wide red granite stone is ground, cleaned, engraved and painted, then the coffin\n"
        "is lowered into the open grave and the grave is filled.",
        "a new grave on a tidy plot: the sandstone pillar is ground, cleaned, engraved and painted, the coffin\n"
        "is lowered, the fresh earth is levelled and new grass grows over it.",
        "the whole restoration: the old stone into the shredder, leaves vacuumed, grass mowed, the stone\n"
        "between two columns ground, cleaned, engraved and painted, the coffin lowered, the earth levelled\n"
        "and the lawn grown.",
    ]
    doing = {"TombChanging": "the old stone goes into the shredder", "Vacuum": "the leaves are vacuumed",
             "GrassCutter": "the grass is mowed", "Grinder": "the new stone is ground", "Cleaner": "cleaned",
             "Engraver": "engraved", "Painter": "painted", "CoffinDragDrop": "the coffin is lowered",
             "Aligner": "the earth is levelled", "GrassFilling": "the lawn grows"}
    for n, entry in enumerate(profile["Levels"], start=1):
        if n <= len(descriptions):
            text = descriptions[n - 1]
        else:
            steps = [doing[t] for t in ORDER if t in entry["ToolsOnLevel"]]
            text = "a grave of tomb type " + entry["TombType"][4:] + ": " + ", ".join(steps) + "."
        level(n, entry, text)
    # Both cohorts play the templates in the level list's order: entry i is template i.
    for preset in ("config/levels_preset", "config/services/cohorts/rich_rewards/levels_preset"):
        data = read(preset)
        data["Levels"] = [f"levels/level_{n:02d}" for n in range(1, len(profile["Levels"]) + 1)]
        with open(f"{R}/{preset}.json", "w") as f:
            f.write(json.dumps(data, indent=2) + "\n")
    anim = {"comment": "The open grave of a coffin level: covered by its soil bed until the coffin stage plays Open.",
            "default": "Covered",
            "states": [{"name": "Covered", "length": 0.1, "loop": True,
                        "tracks": [{"property": "active", "path": "Pit", "keys": [[0, False]]},
                                   {"property": "active", "path": "Cover", "keys": [[0, True]]}]},
                       {"name": "Open", "length": 0.1, "loop": True,
                        "tracks": [{"property": "active", "path": "Pit", "keys": [[0, True]]},
                                   {"property": "active", "path": "Cover", "keys": [[0, False]]}]}]}
    with open(f"{R}/animators/open_grave.json", "w") as f:
        f.write(json.dumps(anim, indent=2) + "\n")
    print("levels written:", len(profile["Levels"]))

main()
