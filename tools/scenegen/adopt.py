"""The adoption screen, the egg and the turntable on which eggs hatch and monsters evolve.

scenegen.py calls extend() once it has built the game object and the canvas.
"""
import math
import os

# The turntable stands far above every map, so its camera sees nothing of the world.
SCENE_POS = (0, 400, 0)
# The turntable's holder faces it so that the screen's own turn (-125 degrees) brings the spot to face the
# camera: the egg, the hatchling and the evolving monsters all look at the player.
STAND_YAW = 125
CAMERA_POS = (0, 1.7, 5.6)
LOOK_AT = (0, 0.75, 0)
HATCH_SECONDS = 2.0
EGG_SHELL = "Materials/AdoptShell"


def sg():
    import scenegen
    return scenegen


def egg():
    """The egg: eight shell pieces round its base, then the whole shell (the ninth renderer), the fractures
    left behind after the burst, the legendary horns, and the hatch clip that bursts it."""
    s = sg()
    s.mat("AdoptShell", "#FFF1D0", gloss=0.45)
    s.mat("AdoptFracture", "#FFF8E6")
    s.mat("AdoptHorn", "#FFD60A", gloss=0.7)
    shell = []
    for i in range(8):
        a = i * math.pi / 4
        shell.append(s.prim("Piece%d" % i, "Cube", EGG_SHELL,
                            (round(math.sin(a) * 0.35, 3), 0.3 + 0.04 * (i % 2), round(math.cos(a) * 0.35, 3)),
                            (0, round(math.degrees(a), 1), 45), (0.26, 0.26, 0.05)))
    shell.append(s.prim("Whole", "Sphere", EGG_SHELL, (0, 0.65, 0), (0, 0, 0), (0.9, 1.2, 0.9)))
    fractures = []
    for i in range(6):
        a = i * math.pi / 3 + 0.3
        fractures.append(s.prim("Fracture%d" % i, "Cube", "Materials/AdoptFracture",
                                (round(math.sin(a) * 0.75, 3), 0.05, round(math.cos(a) * 0.75, 3)),
                                (70, round(math.degrees(a), 1), 15 * (i % 3)), (0.28, 0.22, 0.05)))
    horns = [s.prim("HornL", "Cone", "Materials/AdoptHorn", (-0.28, 1.22, 0), (0, 0, 24), (0.16, 0.36, 0.16)),
             s.prim("HornR", "Cone", "Materials/AdoptHorn", (0.28, 1.22, 0), (0, 0, -24), (0.16, 0.36, 0.16))]
    wobble = []
    for k, t in enumerate([0, 0.3, 0.6, 0.9, 1.2, 1.45, 1.7, 1.85, 2.0]):
        angle = 0 if k in (0, 8) else (6 + 2 * k) * (1 if k % 2 else -1)
        wobble.append({"time": t, "value": [0, 0, angle]})
    s.write(os.path.join(s.RES, "Adopt", "EggHatch.controller.json"), {
        "name": "EggHatch", "parameters": [],
        "clips": [{"name": "Hatch", "duration": HATCH_SECONDS + 0.2, "loop": False,
                   "curves": [{"path": "Shell", "property": "localRotation", "tangents": "smooth", "keys": wobble},
                              {"path": "Shell", "property": "localScale", "tangents": "smooth", "keys": [
                                  {"time": 0, "value": [1, 1, 1]}, {"time": 1.7, "value": [1, 1, 1]},
                                  {"time": 1.95, "value": [1.08, 0.94, 1.08]}, {"time": 2.0, "value": [1, 1, 1]}]}],
                   "events": [{"time": HATCH_SECONDS, "function": "Explode"}]}],
        "states": [{"name": "Hatch", "clip": "Hatch"}], "defaultState": "Hatch"})
    s.write(os.path.join(s.RES, "Templates", "Egg.json"), {
        "name": "Egg",
        "components": [
            {"type": "Egg", "fractures": "Fractures", "legendaryHorns": "LegendaryHorns",
             "meshes": ["Shell/Piece%d" % i for i in range(8)] + ["Shell/Whole"]},
            {"type": "Animator", "controller": "Adopt/EggHatch"}],
        "children": [{"name": "Shell", "children": shell},
                     {"name": "Fractures", "active": False, "children": fractures},
                     {"name": "LegendaryHorns", "active": False, "children": horns}]},
        "The adoption egg: its hatch clip bursts it after %g s (event Explode). Written by tools/scenegen/adopt.py."
        % HATCH_SECONDS)


def particles(name, color, looping, rate, burst, size, speed, lifetime):
    emission = {"rateOverTime": rate}
    if burst:
        emission["bursts"] = [{"time": 0, "count": burst}]
    return {"name": name, "transform": {"position": [0, 0.7, 0]}, "components": [
        {"type": "ParticleSystem", "randomSeed": 11,
         "main": {"duration": 1, "loop": looping, "playOnAwake": False, "startLifetime": {"min": lifetime * 0.6, "max": lifetime},
                  "startSpeed": {"min": speed * 0.5, "max": speed}, "startSize": {"min": size * 0.5, "max": size},
                  "startColor": color, "simulationSpace": "World"},
         "emission": emission, "shape": {"enabled": True, "shapeType": "Sphere", "radius": 0.6},
         "colorOverLifetime": {"enabled": True, "start": "#FFFFFFFF", "end": "#FFFFFF00"}},
        {"type": "ParticleSystemRenderer", "sharedMaterials": ["Materials/Sparkle"]}]}


def turntable():
    """The scene both adoption and evolution play on, with its own camera and lights."""
    s = sg()
    s.mat("AdoptPedestal", "#3949AB", gloss=0.15)
    s.mat("AdoptPedestalRim", "#FFD54F", gloss=0.6)
    s.mat("AdoptBackdrop", "#1A237E", shader="Unlit/Color")
    dx, dy, dz = (LOOK_AT[i] - CAMERA_POS[i] for i in range(3))
    pitch = round(math.degrees(math.atan2(-dy, math.hypot(dx, dz))), 2)
    root = "Game/AdoptScene"
    return {"name": "AdoptScene", "active": False, "transform": {"position": list(SCENE_POS)}, "children": [
        {"name": "Stand", "transform": {"rotation": [0, STAND_YAW, 0]}, "children": [
            {"name": "Turntable", "children": [
                s.prim("Pedestal", "Cylinder", "Materials/AdoptPedestal", (0, -0.08, 0), (0, 0, 0), (1.6, 0.08, 1.6)),
                s.prim("Rim", "Cylinder", "Materials/AdoptPedestalRim", (0, -0.1, 0), (0, 0, 0), (1.72, 0.07, 1.72)),
                {"name": "Spot"}]}]},
        {"name": "Backdrop", "transform": {"position": [0, 2, -6], "scale": [30, 30, 0.2]}, "components": [
            {"type": "MeshFilter", "sharedMesh": "Primitive/Cube"},
            {"type": "MeshRenderer", "sharedMaterials": ["Materials/AdoptBackdrop"]}]},
        {"name": "Camera", "transform": {"position": list(CAMERA_POS), "rotation": [pitch, 180, 0]}, "components": [
            {"type": "Camera", "fieldOfView": 52, "nearClipPlane": 0.1, "farClipPlane": 40, "depth": 1,
             "clearFlags": "SolidColor", "backgroundColor": "#1A237E"}]},
        {"name": "KeyLight", "transform": {"position": [1.8, 3.2, 3.2]}, "components": [
            {"type": "Light", "lightType": "Point", "color": "#FFF3E0", "intensity": 0.9, "range": 12}]},
        {"name": "RimLight", "transform": {"position": [-2.2, 2.4, -1.8]}, "components": [
            {"type": "Light", "lightType": "Point", "color": "#9FA8FF", "intensity": 0.8, "range": 9}]},
        particles("EffectEvolve", "#FFF59DFF", True, 45, 0, 0.16, 1.2, 1.2),
        particles("EffectEvolveExplode", "#FFFFFFFF", False, 0, 90, 0.3, 5, 0.9),
    ]}, {"adoptScene": root, "spot": root + "/Stand/Turntable/Spot",
         "effectEvolve": root + "/EffectEvolve", "effectEvolveExplode": root + "/EffectEvolveExplode"}


def legendary_button(entry, i):
    s = sg()
    path = "Canvas/MenuAdopt/legendariesAdoptView/List/Legendary%d" % entry["index"]
    return s.ui("Legendary%d" % entry["index"], s.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (220, 250)), [
        {"type": "LayoutElement", "preferredWidth": 220, "preferredHeight": 250},
        s.img(entry["color"], "Sprites/UI/ButtonRounded", True), {"type": "Button"},
        {"type": "LegendaryAdoptButton", "monster": entry, "iType": path + "/Type", "button": path}], [
        s.ui("Image", s.rect((0.5, 0.5), (0.5, 0.5), (0, 15), (150, 150)), [s.img("#FFFFFF", entry["image"])]),
        s.ui("Type", s.rect((1, 1), (1, 1), (-32, -32), (54, 54)), [s.img("#FFFFFF", "Sprites/UI/Circle")]),
        s.ui("Crown", s.rect((0.5, 0), (0.5, 0), (0, 30), (120, 30)), [s.img("#FFD600", "Sprites/UI/ButtonRounded")])])


def menu(entries, scene_refs):
    s = sg()
    top, bottom, centre = (0.5, 1), (0.5, 0), (0.5, 0.5)
    legendaries = [e for e in entries if e["isLegendary"]]
    return s.ui("MenuAdopt", s.rect(), [
        dict({"type": "MenuAdopt", "bMonsters": entries, "nbMonsterToIgnore": 0,
              "bBack": "Canvas/MenuAdopt/bBack", "bRefresh": "Canvas/MenuAdopt/adoptView/bRefresh",
              "adoptView": "Canvas/MenuAdopt/adoptView", "content": "Canvas/MenuAdopt/adoptView/content",
              "buttonTemplate": "Ui/ButtonMonster", "legendariesAdoptView": "Canvas/MenuAdopt/legendariesAdoptView",
              "iAdopt": "Canvas/MenuAdopt/adoptView/iAdopt/Fill"}, **scene_refs)], [
        # The offer covers the view; the hatch and the evolution show the turntable through an empty screen.
        s.ui("adoptView", s.rect(), [s.img("#0D1445D9", raycast=True)], [
            s.label("ADOPT_TITLE", 96, name="Title", r=s.rect(top, top, (0, -330), (1150, 170))),
            s.label("ADOPT_PICK", 52, bold=False, name="Subtitle", r=s.rect(top, top, (0, -470), (1150, 110))),
            s.ui("Panel", s.rect(centre, centre, (0, 420), (1200, 420)),
                 [s.img("#FFFFFF22", "Sprites/UI/ButtonRounded")]),
            s.ui("content", s.rect(centre, centre, (0, 420), (1180, 300)),
                 [{"type": "HorizontalLayoutGroup", "spacing": 18, "childAlignment": "MiddleCenter",
                   "childForceExpandWidth": False, "childForceExpandHeight": False}]),
            s.ui("iAdopt", s.rect(bottom, bottom, (0, 610), (820, 46)), [s.img("#00000088", "Sprites/UI/ButtonRounded")], [
                s.ui("Fill", s.rect(), [s.img("#EC407A", imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
            s.button("bRefresh", "REFRESH", bottom, (-240, 400), (420, 160), "#5C6BC0", 52)]),
        s.ui("legendariesAdoptView", s.rect(centre, centre, (0, -330), (1150, 420)),
             [s.img("#FFB30055", "Sprites/UI/ButtonRounded")], [
            s.label("LEGENDARIES", 56, name="Title", r=s.rect((0, 1), (1, 1), (0, -50), (0, 90))),
            s.ui("List", s.rect((0, 0), (1, 1), (0, -40), (-40, -120)),
                 [{"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter",
                   "childForceExpandWidth": False, "childForceExpandHeight": False}],
                 [legendary_button(e, i) for i, e in enumerate(legendaries)])]),
        s.button("bBack", "BACK", bottom, (240, 400), (420, 160), "#3D4C6B", 52),
    ])


def extend(game, canvas, entries):
    """Puts the turntable under the game object and the adoption screen in place of the canvas' plain one."""
    egg()
    scene, refs = turntable()
    game["children"].append(scene)
    screens = canvas["children"]
    for i, screen in enumerate(screens):
        if screen.get("name") == "MenuAdopt":
            screens[i] = menu(entries, refs)
            return
    screens.append(menu(entries, refs))
