#!/usr/bin/env python3
# Writes the procedural content the grave stages load, under <data>/resources/:
#   leafs/leafs_stage_0N_pref           leaves heaps (deformable, layer DeformableMesh) and litter (tag Item)
#   grass/grasscut_stage_0N_pref        grass tufts to mow (tag grass, trigger colliders)
#   grass/grass_fill_01_pref            new grass that grows over a finished grave (animator grass_fill_grow)
#   grave_filling/grave_filling_stage_0N_pref  the soil body of a filled grave, lumps to level (DeformableMesh)
#   coffins/coffin_0N_pref              the coffin to drag into the grave (layer DragDrop)
#   faces/face_0N_pref + faces/face_0N.png, face_0N_cover.png   the portraits to engrave (Mask1..Mask5)
#   face_masks/face_mask_0N_pref + .png             the stencil sheets laid over the plate for engraving
#   patterns/pattern_mask_0N_pref + patterns/pattern_0N.png, pattern_sheet_0N.png   painting stencils
#   samples/level_content_*_sample      sandbox scenes showing each set
# Usage: gen_level_content.py assets
import json, math, os, random, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_writer  # noqa: E402
from template_helpers import mat, mesh, obj  # noqa: E402

root = sys.argv[1] if len(sys.argv) > 1 else "assets"
R = f"{root}/resources"

def write(path, header, data):
    os.makedirs(os.path.dirname(f"{R}/{path}"), exist_ok=True)
    with open(f"{R}/{path}", "w") as f:
        f.write("".join(f"// {line}\n" for line in header.split("\n")) + json.dumps(data, indent=1) + "\n")

def write_png(path, w, h, rgba):
    os.makedirs(os.path.dirname(f"{R}/{path}"), exist_ok=True)
    png_writer.write_png(f"{R}/{path}", w, h, rgba)

def box_collider(size, trigger=False, center=None):
    c = {"type": "BoxCollider", "size": [round(v, 4) for v in size]}
    if trigger: c["isTrigger"] = True
    if center: c["center"] = list(center)
    return c

def progress_data(group, pieces):
    """The stage's progress component over the pieces of `group` that can be worked (a deformer on them)."""
    refs = [f"@{group}/{p['name']}" for p in pieces
            if any(c["type"] == "PeelingMeshDeformer" for c in p.get("components", []))]
    return {"type": "VacuumStageProgressData", "_deformables": refs}

def sphere_collider(radius, trigger=False):
    c = {"type": "SphereCollider", "radius": radius}
    if trigger: c["isTrigger"] = True
    return c

# ---------------------------------------------------------------------------------------------
# Pictures: functions of (x, y), y up, sampled 2x2 per pixel.
def render(w, h, shade, ss=2):
    px = bytearray(w * h * 4)
    for j in range(h):
        for i in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(ss):
                for si in range(ss):
                    x = (i + (si + 0.5) / ss) / w * 2 - 1
                    y = 1 - (j + (sj + 0.5) / ss) / h * 2
                    r, g, b, a = shade(x, y * h / w)
                    acc[0] += r * a; acc[1] += g * a; acc[2] += b * a; acc[3] += a
            n = ss * ss
            a = acc[3] / n
            o = (j * w + i) * 4
            if a > 0:
                px[o:o + 4] = bytes([min(255, int(acc[0] / acc[3] * 255)), min(255, int(acc[1] / acc[3] * 255)),
                                     min(255, int(acc[2] / acc[3] * 255)), min(255, int(a * 255 + 0.5))])
    return px

def ell(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1

def over(layers, x, y):
    """First layer (painted last wins) whose test passes."""
    col = None
    for test, c in layers:
        if test(x, y): col = c
    return col

SKIN = (0.86, 0.74, 0.6); SKIN_D = (0.55, 0.42, 0.32); DARK = (0.16, 0.12, 0.1)
CREAM = (0.95, 0.91, 0.8); GOLD = (0.72, 0.58, 0.3)
SHEET_MARGIN = 1.25  # the engraving stencil's sheet, as a multiple of the portrait's size

def portrait(variant):
    hair = [(0.8, 0.8, 0.78), (0.32, 0.22, 0.14), (0.14, 0.1, 0.08), (0.55, 0.5, 0.46), (0.4, 0.3, 0.2)][variant]
    cloth = [(0.3, 0.24, 0.36), (0.2, 0.22, 0.28), (0.42, 0.16, 0.18), (0.22, 0.26, 0.2), (0.3, 0.28, 0.26)][variant]
    def shade(x, y):
        # the porcelain oval of a grave portrait: a gold rim round a cream ground
        e = (x / 0.98) ** 2 + (y / 1.22) ** 2
        if e > 1: return (0, 0, 0, 0)
        if e > 0.86: return GOLD + (1,)
        L = [(lambda x, y: True, CREAM)]
        L.append((lambda x, y: ell(x, y, 0, -1.2, 0.78, 0.55), cloth))                       # shoulders
        L.append((lambda x, y: abs(x) < 0.16 and -0.75 < y < -0.3, SKIN_D))                    # neck
        if variant in (0, 2):  # women: collar brooch / necklace
            L.append((lambda x, y: ell(x, y, 0, -0.78, 0.08, 0.06), GOLD))
        if variant == 2:       # long hair behind the head
            L.append((lambda x, y: ell(x, y, 0, -0.05, 0.5, 0.72) and y < 0.6, hair))
        L.append((lambda x, y: ell(x, y, 0, 0.05, 0.36, 0.48), SKIN))                          # head
        L.append((lambda x, y: ell(x, y, -0.37, 0.02, 0.06, 0.1) or ell(x, y, 0.37, 0.02, 0.06, 0.1), SKIN_D))  # ears
        if variant == 0:   # grey hair with a bun on top
            L.append((lambda x, y: ell(x, y, 0, 0.3, 0.4, 0.3) and y > 0.26, hair))
            L.append((lambda x, y: ell(x, y, 0, 0.62, 0.18, 0.14), hair))
        elif variant == 1: # short side-parted hair
            L.append((lambda x, y: ell(x, y, 0, 0.3, 0.39, 0.28) and y > 0.3 - 0.15 * x, hair))
        elif variant == 2: # fringe
            L.append((lambda x, y: ell(x, y, 0, 0.32, 0.4, 0.3) and y > 0.3, hair))
        elif variant == 3: # bald top, hair at the sides
            L.append((lambda x, y: (ell(x, y, -0.33, 0.12, 0.08, 0.16) or ell(x, y, 0.33, 0.12, 0.08, 0.16)), hair))
        else:              # flat cap
            L.append((lambda x, y: ell(x, y, 0, 0.34, 0.42, 0.24) and y > 0.3, hair))
            L.append((lambda x, y: ell(x, y, -0.05, 0.3, 0.5, 0.06) and x < 0.35, DARK))
        # brows, eyes, nose, mouth
        L.append((lambda x, y: (ell(x, y, -0.14, 0.17, 0.09, 0.025) or ell(x, y, 0.14, 0.17, 0.09, 0.025)), DARK))
        L.append((lambda x, y: (ell(x, y, -0.14, 0.09, 0.05, 0.035) or ell(x, y, 0.14, 0.09, 0.05, 0.035)), DARK))
        L.append((lambda x, y: abs(x - 0.01) < 0.025 and -0.12 < y < 0.05, SKIN_D))
        L.append((lambda x, y: ell(x, y, 0, -0.22, 0.13, 0.05) and y < -0.21, (0.55, 0.25, 0.22)))
        if variant == 1:   # moustache
            L.append((lambda x, y: ell(x, y, 0, -0.16, 0.15, 0.04), hair))
        if variant == 3:   # glasses
            L.append((lambda x, y: (0.065 < math.hypot(x + 0.14, y - 0.09) < 0.095) or (0.065 < math.hypot(x - 0.14, y - 0.09) < 0.095)
                      or (abs(y - 0.1) < 0.015 and abs(x) < 0.05), DARK))
        if variant == 4:   # beard
            L.append((lambda x, y: ell(x, y, 0, -0.24, 0.33, 0.28) and y < -0.12 and not ell(x, y, 0, -0.22, 0.1, 0.04), hair))
        return over(L, x, y) + (1,)
    return shade

def face_cover(seed):
    """The polished dark stone over a portrait, in the portrait's oval: what the engraver cuts away."""
    def shade(x, y):
        e = (x / 0.98) ** 2 + (y / 1.22) ** 2
        if e > 1: return (0, 0, 0, 0)
        h = math.sin(x * 127.1 + y * 311.7 + seed * 74.7) * 43758.5453
        grain = (h - math.floor(h)) * 0.05 - 0.025
        sheen = 0.07 * max(0.0, 1 - abs(x + y * 0.6 - 0.35) / 0.28)  # a soft highlight across the polish
        rim = 0.04 if e > 0.86 else 0.0
        v = 0.16 + grain + sheen + rim
        return (v, v + 0.01, v + 0.03, 1)
    return shade

# Painting patterns: alpha shapes (where paint passes); shown on a stencil card.
def pattern_shape(variant):
    def rose(x, y, cx, cy, r):
        d = math.hypot(x - cx, y - cy); a = math.atan2(y - cy, x - cx)
        return d < r * (0.75 + 0.25 * math.cos(5 * a))
    def star(x, y, cx, cy, r):
        d = math.hypot(x - cx, y - cy); a = math.atan2(y - cy, x - cx) + math.pi / 2
        k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
        return d < r * (0.38 + 0.62 * abs(1 - 2 * k) ** 2.2)
    def heart(x, y, cx, cy, s):
        u = (x - cx) / s; v = (y - cy) / s + 0.25
        return (u * u + v * v - 0.5) ** 3 - u * u * v ** 3 <= 0
    def leaf(x, y, cx, cy, ang, s):
        c, sn = math.cos(ang), math.sin(ang)
        u = ((x - cx) * c + (y - cy) * sn) / s; v = (-(x - cx) * sn + (y - cy) * c) / s
        return u * u / 1.0 + v * v / 0.16 < 1
    def test(x, y):
        if variant == 0:   # a vine: wavy stem with leaves along it
            if abs(y - 0.18 * math.sin(x * 5)) < 0.035 and abs(x) < 0.92: return True
            for k in range(-4, 5):
                cx = k * 0.2; cy = 0.18 * math.sin(cx * 5)
                if leaf(x, y, cx + 0.05, cy + (0.1 if k % 2 else -0.1), 0.8 if k % 2 else -0.8, 0.1): return True
            return False
        if variant == 1:   # three roses
            return any(rose(x, y, cx, 0, 0.24) for cx in (-0.6, 0, 0.6)) or (abs(y + 0.32) < 0.03 and abs(x) < 0.8)
        if variant == 2:   # a row of stars
            return any(star(x, y, cx, 0, r) for cx, r in ((-0.66, 0.2), (-0.22, 0.26), (0.22, 0.26), (0.66, 0.2)))
        if variant == 3:   # hearts
            return any(heart(x, y, cx, 0, s) for cx, s in ((-0.6, 0.2), (0, 0.28), (0.6, 0.2)))
        # a cross with rays
        if (abs(x) < 0.07 and abs(y) < 0.4) or (abs(y - 0.12) < 0.07 and abs(x) < 0.26): return True
        a = math.atan2(y - 0.12, x); d = math.hypot(x, y - 0.12)
        return 0.3 < d < 0.37 and (a * 12 / math.pi) % 2 < 0.8
    return test

def main():
    # ---- pictures ----------------------------------------------------------------------------
    for v in range(5):
        n = v + 1
        write_png(f"faces/face_{n:02d}.png", 128, 160, render(128, 160, portrait(v)))
        write_png(f"faces/face_{n:02d}_cover.png", 96, 120, render(96, 120, face_cover(n)))
        # the engraving stencil: a light blue sheet with the portrait's oval cut out, a dashed white
        # rim round the cut-out and a faint silhouette of the figure in it: "engrave here"
        figure = portrait(v)
        def sheet(x, y, figure=figure):
            if abs(x) > 0.98 or abs(y) > 1.22: return (0, 0, 0, 0)
            edge = abs(x) > 0.93 or abs(y) > 1.17
            x, y = x * SHEET_MARGIN, y * SHEET_MARGIN  # the sheet reaches past the portrait on every side
            e = (x / 0.98) ** 2 + (y / 1.22) ** 2
            if e <= 0.92:
                r, g, b, a = figure(x, y)
                on_figure = a > 0 and abs(r - CREAM[0]) + abs(g - CREAM[1]) + abs(b - CREAM[2]) > 0.15
                return (0.9, 0.95, 1, 0.28) if on_figure else (0, 0, 0, 0)
            if e <= 1.08 and (math.atan2(y / 1.22, x / 0.98) * 12 / math.pi) % 2 < 1.2:
                return (1, 1, 1, 0.95)
            return ((0.1, 0.25, 0.5, 0.95) if edge else (0.42, 0.66, 0.94, 0.85))
        write_png(f"face_masks/face_mask_{n:02d}.png", 96, 120, render(96, 120, sheet))
        shape = pattern_shape(v)
        write_png(f"patterns/pattern_{n:02d}.png", 192, 96,
                  render(192, 96, lambda x, y: (1, 1, 1, 1) if shape(x, y) else (0, 0, 0, 0)))
        def card(x, y, shape=shape):
            if shape(x, y): return (0, 0, 0, 0)
            edge = abs(x) > 0.96 or abs(y) > 0.46
            return (0.45, 0.33, 0.2, 1) if edge else (0.82, 0.7, 0.5, 0.9)
        write_png(f"patterns/pattern_sheet_{n:02d}.png", 192, 96, render(192, 96, card))

    names = ["an old woman with a bun", "a man with a moustache", "a woman with long dark hair",
             "a balding man with glasses", "a bearded man in a flat cap"]
    pattern_names = ["a leafy vine", "three roses", "a row of stars", "three hearts", "a cross with rays"]
    quad = lambda w, h: mesh("Plane", size=[w, h])
    # The picture quads face the camera (-Z): a Plane turned -90 degrees about X.
    FACE_W, FACE_H = 0.3, 0.375
    for v in range(5):
        n = v + 1
        face = {"name": f"Face {n}",
                "components": [{"type": "EngraverFaceData", "ChangeCounter": "@Painted", "Painted": "@Painted", "Full": "@Full"}],
                "children": [
                    # the portrait under the stone cover, brought out where the engraver cuts the cover away
                    obj("Portrait", pos=(0, 0, 0.001), rot=(-90, 0, 0), m=quad(FACE_W, FACE_H), color=(1, 1, 1, 1),
                        matname="Portrait", shader="Unlit/Transparent",
                        components=[{"type": "PaintableTexture", "Image": f"faces/face_{n:02d}",
                                     "Size": [FACE_W, FACE_H], "Plane": "XZ"}]),
                    obj("Painted", rot=(-90, 0, 0), m=quad(FACE_W, FACE_H), color=(1, 1, 1, 1), matname="Engraving",
                        shader="Unlit/Transparent",
                        components=[{"type": "PaintableTexture", "Image": f"faces/face_{n:02d}_cover",
                                     "Size": [FACE_W, FACE_H], "Plane": "XZ"},
                                    {"type": "ChangeCounter", "Reference": "Start", "Mask": f"faces/face_{n:02d}"}]),
                    obj("Full", pos=(0, 0, -0.002), rot=(-90, 0, 0), m=quad(FACE_W, FACE_H), color=(1, 1, 1, 1),
                        matname="Portrait", shader="Unlit/Transparent", active=False,
                        components=[{"type": "PaintableTexture", "Image": f"faces/face_{n:02d}",
                                     "Size": [FACE_W, FACE_H], "Plane": "XZ"}])]}
        write(f"faces/face_{n:02d}_pref.json",
              f"Face {n} ({names[v]}): the porcelain portrait the engraver brings out on the plate's Paint\n"
              f"object. Painted is the polished stone cover the engraving brush cuts away (erases) over the\n"
              f"Portrait; its counter measures the engraved share inside the portrait; Full is the finished\n"
              f"portrait, shown on completion.", face)
        mask = {"name": f"Face Mask {n}",
                "components": [{"type": "PaintMask", "Size": [FACE_W, FACE_H], "Image": f"faces/face_{n:02d}", "Channel": "Alpha"},
                               box_collider([FACE_W * SHEET_MARGIN, FACE_H * SHEET_MARGIN, 0.004], trigger=True),
                               {"type": "PatternController", "ObjectForMove": "@"}],
                "children": [obj("Sheet", pos=(0, 0, -0.003), rot=(-90, 0, 0), m=quad(FACE_W * SHEET_MARGIN, FACE_H * SHEET_MARGIN),
                                 color=(1, 1, 1, 1), matname="Stencil Sheet", shader="Unlit/Transparent",
                                 components=[{"type": "PaintableTexture", "Image": f"face_masks/face_mask_{n:02d}",
                                              "Size": [FACE_W, FACE_H], "Plane": "XZ"}])]}
        write(f"face_masks/face_mask_{n:02d}_pref.json",
              f"Face mask {n}: the engraving stencil for face {n}, a blue sheet with the portrait's oval cut\n"
              f"out; the engraving passes only inside the portrait.", mask)
        PW, PH = 0.72, 0.36
        pat = {"name": f"Pattern Mask {n}",
               "components": [{"type": "PaintMask", "Size": [PW, PH], "Image": f"patterns/pattern_{n:02d}", "Channel": "Alpha"},
                              box_collider([PW, PH, 0.004], trigger=True),
                              # the plates' faces stand between 0.35 and 1.1 m above the ground
                              {"type": "PatternController", "ObjectForMove": "@", "YLimits": [0.35, 1.1]}],
               "children": [obj("Card", pos=(0, 0, -0.003), rot=(-90, 0, 0), m=quad(PW, PH), color=(1, 1, 1, 1),
                                matname="Stencil Card", shader="Unlit/Transparent",
                                components=[{"type": "PaintableTexture", "Image": f"patterns/pattern_sheet_{n:02d}",
                                             "Size": [PW, PH], "Plane": "XZ"}])]}
        write(f"patterns/pattern_mask_{n:02d}_pref.json",
              f"Pattern mask {n} ({pattern_names[v]}): the painting stencil, a card with the pattern cut out,\n"
              f"moved over the plate with a finger before the brush paints through it.", pat)

    # ---- leaves and litter ----------------------------------------------------------------------
    leaf_cols = [(0.78, 0.42, 0.12), (0.86, 0.62, 0.16), (0.62, 0.24, 0.1), (0.55, 0.4, 0.16), (0.9, 0.74, 0.3)]
    def leaves_stage(n, seed, heaps, litter_kinds):
        rnd = random.Random(seed)
        kids = []
        for k, (x, z, rx, rz) in enumerate(heaps):
            col = leaf_cols[k % 3]
            heap_leaves = []
            for q in range(14):  # leaves lying on the heap, loose: the pipe sucks them up too
                a = rnd.uniform(0, 2 * math.pi); d = rnd.uniform(0, 0.85)
                heap_leaves.append(obj(f"Leaf {q + 1}", pos=(math.cos(a) * d * 0.5, 0.5 * (1 - d * d) ** 0.5 + 0.02, math.sin(a) * d * 0.5),
                                       rot=(rnd.uniform(-20, 20), rnd.uniform(0, 360), rnd.uniform(-20, 20)), scale=(1 / rx, 1 / 0.22, 1 / rz),
                                       m=mesh("Sphere", radius=0.07, longitudeSegments=8, latitudeSegments=4), color=leaf_cols[rnd.randrange(5)],
                                       matname="Leaf", tag="Item", components=[box_collider([0.14, 0.05, 0.14])]))
            # scaled on its own child so the deformed vertices stay in the heap's local space
            kids.append(obj(f"Leaf Heap {k + 1}", pos=(x, 0.0, z), scale=(rx, 0.22, rz), layer="DeformableMesh",
                            m=mesh("Sphere", radius=0.5, longitudeSegments=24, latitudeSegments=12), color=col, matname="Leaf Heap",
                            components=[{"type": "MeshCollider"}, {"type": "PeelingMeshDeformer", "_recalculateNormals": True, "_collisionDetection": True}],
                            children=heap_leaves))
        items = []
        for q in range(10):  # loose leaves, sucked up one by one
            x = rnd.uniform(-0.6, 0.6); z = rnd.uniform(-1.0, 1.0)
            items.append(obj(f"Loose Leaf {q + 1}", pos=(x, 0.02, z), rot=(0, rnd.uniform(0, 360), 0), scale=(1, 0.12, 0.45),
                             tag="Item", m=mesh("Sphere", radius=0.08, longitudeSegments=8, latitudeSegments=4),
                             color=leaf_cols[rnd.randrange(5)], matname="Leaf", components=[box_collider([0.16, 0.2, 0.16])]))
        for q, kind in enumerate(litter_kinds):
            x = rnd.uniform(-0.55, 0.55); z = rnd.uniform(-0.9, 0.9); yaw = rnd.uniform(0, 360)
            if kind == "bottle":
                items.append(obj(f"Bottle {q + 1}", pos=(x, 0.05, z), rot=(0, yaw, 90), tag="Item",
                                 m=mesh("Cylinder", radius=0.045, height=0.2, segments=12), color=(0.2, 0.5, 0.25, 0.85),
                                 matname="Bottle Glass", components=[box_collider([0.1, 0.28, 0.1])],
                                 children=[obj("Neck", pos=(0, 0.14, 0), m=mesh("Cylinder", radius=0.018, height=0.08, segments=8),
                                               color=(0.2, 0.5, 0.25, 0.85), matname="Bottle Glass")]))
            elif kind == "can":
                items.append(obj(f"Can {q + 1}", pos=(x, 0.035, z), rot=(0, yaw, 90), tag="Item",
                                 m=mesh("Cylinder", radius=0.035, height=0.12, segments=12), color=(0.85, 0.12, 0.1),
                                 matname="Can", components=[box_collider([0.08, 0.13, 0.08])],
                                 children=[obj("Band", m=mesh("Cylinder", radius=0.036, height=0.03, segments=12), color=(0.9, 0.9, 0.88), matname="Can Band")]))
            elif kind == "paper":
                items.append(obj(f"Crumpled Paper {q + 1}", pos=(x, 0.04, z), tag="Item",
                                 m=mesh("Sphere", radius=0.05, longitudeSegments=6, latitudeSegments=4), color=(0.94, 0.93, 0.88),
                                 matname="Paper", components=[sphere_collider(0.06)]))
            elif kind == "stick":
                items.append(obj(f"Stick {q + 1}", pos=(x, 0.02, z), rot=(0, yaw, 90), tag="Item",
                                 m=mesh("Cylinder", radius=0.015, height=0.35, segments=6), color=(0.36, 0.24, 0.14),
                                 matname="Wood", components=[box_collider([0.04, 0.36, 0.04])]))
            elif kind == "wrapper":
                items.append(obj(f"Wrapper {q + 1}", pos=(x, 0.01, z), rot=(0, yaw, 0), tag="Item",
                                 m=mesh("Box", size=[0.12, 0.01, 0.07]), color=(0.2, 0.45, 0.85), matname="Wrapper",
                                 components=[box_collider([0.14, 0.05, 0.09])]))
        stage = {"name": f"Leafs Stage {n}", "components": [progress_data("Heaps", kids)],
                 "children": [obj("Heaps", children=kids), obj("Litter", children=items)]}
        write(f"leafs/leafs_stage_{n:02d}_pref.json",
              f"Leaves and litter {n} on a grave plot (about 1.3 x 2.2 m, centred on the root): autumn leaf heaps to\n"
              f"vacuum flat (layer DeformableMesh, mesh collider) and loose leaves and rubbish (tag Item) to suck up.", stage)
    leaves_stage(1, 11, [(-0.25, -0.55, 0.7, 0.8), (0.3, 0.2, 0.6, 0.7), (-0.15, 0.75, 0.55, 0.5)], ["bottle", "paper", "stick", "can"])
    leaves_stage(2, 22, [(0.0, -0.3, 1.0, 1.0), (0.1, 0.6, 0.8, 0.7)], ["can", "can", "wrapper", "paper", "stick"])
    leaves_stage(3, 33, [(-0.3, -0.7, 0.55, 0.55), (0.3, -0.1, 0.6, 0.6), (-0.25, 0.4, 0.55, 0.6), (0.25, 0.85, 0.5, 0.45)],
                 ["bottle", "bottle", "wrapper", "stick", "stick", "paper"])

    # ---- grass to cut ---------------------------------------------------------------------------
    def grass_stage(n, seed, cols, rows, tall):
        rnd = random.Random(seed)
        tufts = []
        for r in range(rows):
            for c in range(cols):
                x = (c - (cols - 1) / 2) * (1.2 / cols) + rnd.uniform(-0.05, 0.05)
                z = (r - (rows - 1) / 2) * (2.1 / rows) + rnd.uniform(-0.05, 0.05)
                h = tall * rnd.uniform(0.85, 1.15)
                tufts.append(obj(f"Grass Tuft {len(tufts) + 1}", pos=(x, 0, z), rot=(0, rnd.uniform(0, 360), 0), tag="grass", layer="Details",
                                 m=mesh("GrassBlades", areaSize=[0.26, 0.26], bladeCount=45, minHeight=h * 0.6, maxHeight=h,
                                        width=0.025, lean=0.35, seed=seed * 100 + len(tufts),
                                        baseColor=[0.2, 0.4, 0.12, 1], tipColor=[0.6, 0.8, 0.3, 1] if n != 2 else [0.72, 0.72, 0.32, 1]),
                                 color=(1, 1, 1), matname="Grass", components=[box_collider([0.28, h, 0.28], trigger=True, center=[0, h / 2, 0])]))
        stage = {"name": f"Grass Cut Stage {n}", "components": [{"type": "GrassProgressCheckerData", "NeedProgress": len(tufts)}],
                 "children": tufts}
        write(f"grass/grasscut_stage_{n:02d}_pref.json",
              f"Overgrown grass {n} on a grave plot: {len(tufts)} tufts (tag grass, trigger colliders), one unit of the\n"
              f"grass-cut stage each; the mower's blade cuts a tuft when it touches it.", stage)
        return len(tufts)
    counts = [grass_stage(1, 5, 3, 5, 0.32), grass_stage(2, 6, 4, 6, 0.38), grass_stage(3, 7, 3, 4, 0.26)]

    # ---- grass that grows over the finished grave -------------------------------------------------
    fill = {"name": "Grass Fill", "components": [{"type": "Animator", "Controller": "grass_fill_grow"}],
            "children": [obj("Lawn", scale=(0.001, 0.001, 0.001), children=[
                obj("Turf", pos=(0, 0.02, 0), m=mesh("Box", size=[1.3, 0.04, 2.2]), color=(0.24, 0.46, 0.16), matname="Turf"),
                obj("Blades", pos=(0, 0.04, 0), m=mesh("GrassBlades", areaSize=[1.25, 2.15], bladeCount=900, minHeight=0.06,
                                                          maxHeight=0.14, width=0.02, seed=77), color=(1, 1, 1), matname="Grass")])]}
    write("grass/grass_fill_01_pref.json",
          "New grass that grows over a finished grave while the player holds the screen: the animator's state\n"
          "Grass_Grow raises the lawn; its speed is the float parameter GrowSpeed (0 stands still).", fill)
    anim = {"comment": "New grass on a finished grave: nothing at first, then the lawn grows from flat to full height. The state's speed is the GrowSpeed parameter, so it grows only while the stage keeps GrowSpeed above 0; at 0.1 it takes 2.5 seconds of holding.",
            "default": "Grass_Grow", "parameters": {"GrowSpeed": 0.0},
            "states": [{"name": "Grass_Grow", "length": 0.25, "speedParameter": "GrowSpeed",
                        "tracks": [{"property": "scale", "path": "Lawn", "interpolation": "smooth",
                                    "keys": [[0, [0.001, 0.001, 0.001]], [0.02, [1, 0.02, 1]], [1, [1, 1, 1]]]}]}]}
    os.makedirs(f"{R}/animators", exist_ok=True)
    with open(f"{R}/animators/grass_fill_grow.json", "w") as f:
        f.write(json.dumps(anim, indent=2) + "\n")

    # ---- grave filling ----------------------------------------------------------------------------
    def filling(n, seed, soil):
        rnd = random.Random(seed)
        lumps = []
        for k in range(7):
            x = rnd.uniform(-0.28, 0.28); z = -0.85 + k * 0.28 + rnd.uniform(-0.05, 0.05)
            lumps.append(obj(f"Soil Lump {k + 1}", pos=(x, 0.07, z), scale=(rnd.uniform(0.5, 0.75), rnd.uniform(0.2, 0.3), rnd.uniform(0.4, 0.55)),
                             layer="DeformableMesh", m=mesh("Sphere", radius=0.5, longitudeSegments=20, latitudeSegments=10),
                             color=[c * rnd.uniform(0.9, 1.05) for c in soil], matname="Soil",
                             components=[{"type": "MeshCollider"}, {"type": "PeelingMeshDeformer", "_recalculateNormals": True, "_collisionDetection": True}]))
        stones = [obj(f"Stone {k + 1}", pos=(rnd.uniform(-0.5, 0.5), 0.05, rnd.uniform(-0.95, 0.95)), rot=(rnd.uniform(0, 40), rnd.uniform(0, 360), 0),
                      scale=(1, 0.6, 0.8), m=mesh("Sphere", radius=0.05, longitudeSegments=8, latitudeSegments=5),
                      color=(0.5, 0.48, 0.45), matname="Pebble") for k in range(5)]
        body = {"name": f"Grave Filling {n}",
                "components": [progress_data("Lumps", lumps), {"type": "GraveFillingData", "DeactivateWhenDone": ["@Stones", "@Shovel"]}],
                "children": [obj("Soil Bed", pos=(0, -0.03, 0), m=mesh("Box", size=[1.2, 0.1, 2.1]), color=[c * 0.85 for c in soil], matname="Soil"),
                             obj("Mound", pos=(0, 0.02, 0), scale=(1.15, 0.16, 2.05), m=mesh("Sphere", radius=0.5, longitudeSegments=20, latitudeSegments=10),
                                 color=[c * 0.92 for c in soil], matname="Soil"),
                             obj("Lumps", children=lumps), obj("Stones", children=stones),
                             obj("Shovel", pos=(0.5, 0.05, 0.25), rot=(90, 0, 0), children=[
                                 obj("Handle", m=mesh("Cylinder", radius=0.02, height=0.8, segments=8), color=(0.55, 0.38, 0.2), matname="Wood"),
                                 obj("Blade", pos=(0, -0.48, 0), m=mesh("Box", size=[0.2, 0.22, 0.02]), color=(0.5, 0.52, 0.55), matname="Steel")])]}
        write(f"grave_filling/grave_filling_stage_{n:02d}_pref.json",
              f"Grave filling {n}: the soil body of a filled grave, 1.2 x 2.1 m centred on the root, with lumps of fresh\n"
              f"earth to level (layer DeformableMesh, mesh collider; squashing their vertices flattens them) and a\n"
              f"few pebbles and a shovel left on it.", body)
    filling(1, 41, (0.38, 0.26, 0.16))
    filling(2, 42, (0.3, 0.22, 0.16))

    # ---- coffins ----------------------------------------------------------------------------------
    def coffin(n, wood, trim, cross):
        L, W, H = 1.9, 0.56, 0.36
        kids = [obj("Body", pos=(0, H * 0.42, 0), m=mesh("RoundedSlab", size=[W, H * 0.84, L], cornerRadius=0.06, cornerSegments=3), color=wood, matname="Coffin Wood"),
                obj("Head Flare", pos=(0, H * 0.42, 0.45), m=mesh("RoundedSlab", size=[W * 1.12, H * 0.84, 0.5], cornerRadius=0.06, cornerSegments=3), color=wood, matname="Coffin Wood"),
                obj("Lid", pos=(0, H * 0.9, 0.05), m=mesh("RoundedSlab", size=[W * 1.16, 0.07, L * 1.03], cornerRadius=0.05, cornerSegments=3), color=[c * 1.12 for c in wood], matname="Coffin Lid"),
                obj("Lid Top", pos=(0, H * 0.98, 0.05), m=mesh("RoundedSlab", size=[W * 0.9, 0.05, L * 0.9], cornerRadius=0.05, cornerSegments=3), color=[c * 1.2 for c in wood], matname="Coffin Lid")]
        if cross:
            kids.append(obj("Cross Upright", pos=(0, H * 1.02 + 0.01, 0.12), m=mesh("Box", size=[0.07, 0.02, 0.6]), color=trim, matname="Brass"))
            kids.append(obj("Cross Bar", pos=(0, H * 1.02 + 0.012, 0.27), m=mesh("Box", size=[0.3, 0.02, 0.07]), color=trim, matname="Brass"))
        for side in (-1, 1):
            for k, z in enumerate((-0.55, 0.0, 0.55)):
                kids.append(obj(f"Handle {'L' if side < 0 else 'R'}{k + 1}", pos=(side * (W / 2 + 0.03), H * 0.5, z), rot=(90, 0, 0),
                                m=mesh("Capsule", radius=0.022, height=0.2, segments=8, capRings=2), color=trim, matname="Brass"))
        root_obj = {"name": f"Coffin {n}", "layer": "DragDrop", "tag": "Coffin",
                    "components": [box_collider([W * 1.16, H, L * 1.03], center=[0, H / 2, 0]), {"type": "Rigidbody", "mass": 40}],
                    "children": kids}
        write(f"coffins/coffin_{n:02d}_pref.json",
              f"Coffin {n}: a wooden coffin (1.9 m long, head end toward +Z) with brass handles, on the layer the\n"
              f"drag ray hits (DragDrop), with a box collider and a body so it can be lifted and dropped into the grave.", root_obj)
    coffin(1, (0.45, 0.27, 0.14), (0.85, 0.7, 0.3), True)
    coffin(2, (0.22, 0.13, 0.08), (0.8, 0.8, 0.78), False)

    # ---- sandbox samples --------------------------------------------------------------------------
    # The sandbox looks along +Z at a phone-shaped window: two plots a row, rows one behind the other.
    PLOT = [(-0.75, 0, -0.3), (0.75, 0, -0.3), (-0.75, 0, 2.3), (0.75, 0, 2.3)]
    def sample(name, header, children):
        write(f"samples/{name}.json", header, {"name": name.replace("_", " ").title(), "children": children})
    sample("level_content_faces_sample", "The five faces (Mask1..Mask5) in front of their engraving stencils, finished portraits shown.",
           [obj(f"Face Set {n}", pos=((n - 3) * 0.7, 1.2, 0), children=[
               {"template": f"faces/face_{n:02d}_pref", "transform": {"position": [0, 0.45, 0], "scale": [2, 2, 2]},
                "overrides": {"Full": {"active": True}}},
               {"template": f"face_masks/face_mask_{n:02d}_pref", "transform": {"position": [0, -0.45, 0], "scale": [1.6, 1.6, 1.6]}}])
            for n in range(1, 6)])
    sample("level_content_patterns_sample", "The five painting stencils (Mask1..Mask5) on a stone slab, one above the other.",
           [obj("Slab", pos=(0, 1.1, 0.05), m=mesh("Box", size=[2.6, 2.4, 0.05]), color=(0.55, 0.55, 0.53), matname="Stone")] +
           [{"template": f"patterns/pattern_mask_{n:02d}_pref", "name": f"Pattern {n}",
             "transform": {"position": [-0.62 if n % 2 else 0.62, 2.0 - (n - 1) // 2 * 0.8 if n < 5 else 0.4, 0], "scale": [1.6, 1.6, 1.6]}}
            for n in range(1, 6)])
    sample("level_content_leafs_sample", "The three leaves-and-litter sets on their plots: 1 and 2 in front, 3 behind.",
           [obj(f"Plot {n}", pos=PLOT[n - 1], children=[
               obj("Soil", pos=(0, 0.005, 0), m=mesh("Box", size=[1.3, 0.01, 2.2]), color=(0.32, 0.24, 0.15), matname="Soil"),
               {"template": f"leafs/leafs_stage_{n:02d}_pref"}]) for n in range(1, 4)])
    sample("level_content_grass_sample", "The three grass-cut sets (1 and 2 in front, 3 behind) and, behind on the right, the grass fill fully grown.",
           [obj(f"Plot {n}", pos=PLOT[n - 1], children=[
               obj("Soil", pos=(0, 0.005, 0), m=mesh("Box", size=[1.3, 0.01, 2.2]), color=(0.32, 0.24, 0.15), matname="Soil"),
               {"template": f"grass/grasscut_stage_{n:02d}_pref"}]) for n in range(1, 4)] +
           [{"template": "grass/grass_fill_01_pref", "transform": {"position": list(PLOT[3])},
             "overrides": {".": {"Animator": {"enabled": False}}, "Lawn": {"transform": {"scale": [1, 1, 1]}}}}])
    sample("level_content_grave_sample", "The two grave fillings in front and the two coffins behind, on a floor.",
           [obj("Floor", pos=(0, -0.05, 0.5), components=[box_collider([8, 0.1, 6])])] +
           [{"template": f"grave_filling/grave_filling_stage_{n:02d}_pref", "transform": {"position": [PLOT[n - 1][0], 0.03, PLOT[n - 1][2]]}} for n in (1, 2)] +
           [{"template": f"coffins/coffin_{n:02d}_pref", "transform": {"position": [(n - 1.5) * 1.2, 0, 2.4]}} for n in (1, 2)])
    print("grass units per set:", counts)

main()
