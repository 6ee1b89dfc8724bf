# Small builders for the JSON templates the level scripts write (gen_level_content.py,
# gen_levels.py): a procedural mesh description, a material and one scene object.

def mesh(gen, **kw):
    d = {"generator": gen}; d.update(kw); return d

def mat(name, color, shader=None):
    m = {"name": name, "colors": {"_BaseColor": list(color) + ([1] if len(color) == 3 else [])}}
    if shader: m["shader"] = shader
    return m

def obj(name, pos=(0, 0, 0), rot=None, scale=None, m=None, color=None, matname="Default", shader=None,
        children=None, components=None, active=None, tag=None, layer=None):
    o = {"name": name}
    if tag: o["tag"] = tag
    if layer: o["layer"] = layer
    if active is not None: o["active"] = active
    t = {"position": [round(v, 4) for v in pos]}
    if rot: t["rotation"] = [round(v, 3) for v in rot]
    if scale: t["scale"] = [round(v, 4) for v in scale]
    o["transform"] = t
    comps = []
    if m:
        comps.append({"type": "MeshFilter", "mesh": m})
        comps.append({"type": "MeshRenderer", "material": mat(matname, color, shader)})
    if components: comps += components
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o
