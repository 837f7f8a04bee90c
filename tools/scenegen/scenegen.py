#!/usr/bin/env python3
"""Writes the game scene, the monster species templates and their shared data under content/.

Run from the repository root after changing a species or a screen: python3 tools/scenegen/scenegen.py
The output is committed; the build does not run this tool.
"""
import json
import os
import sys

import fight
import walk

import quests

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "content", "Resources")
SCENES = os.path.join(ROOT, "content", "Scenes")

TYPES = ["WOOD", "WATER", "FIRE", "DARK", "LIGHT", "ULTIMATE"]
# Type colours: main, second, eyes.
TYPE_COLORS = {
    "WOOD": ("#58B947", "#2F7A2A"), "WATER": ("#3C9BE8", "#1C5FA8"), "FIRE": ("#F2672E", "#C22F1A"),
    "DARK": ("#6A4C9C", "#2E1F4A"), "LIGHT": ("#F7D54A", "#FFF4B8"), "ULTIMATE": ("#E8E8F0", "#C89BFF"),
}

# index, name, type, shape, evolution name. Each base species i has its evolution at i + 1.
BASES = [
    (0, "Sprout", "WOOD", "round", "Bloomhorn"),
    (2, "Splash", "WATER", "tall", "Tidefin"),
    (4, "Ember", "FIRE", "spiky", "Blazemaw"),
    (6, "Shade", "DARK", "ghost", "Nightclaw"),
    (8, "Glim", "LIGHT", "star", "Radiant"),
    (10, "Prism", "ULTIMATE", "cube", "Prismking"),
]
LEGENDARIES = [(56, "Leospio", "FIRE", "lion"), (57, "Silverwing", "LIGHT", "bird"), (58, "Goldenpaw", "ULTIMATE", "bear")]


def write(path, data, header=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if header:
            for line in header.splitlines():
                f.write("// " + line + "\n")
        json.dump(data, f, indent=1)
        f.write("\n")


def mat(name, color, shader="Standard", gloss=0.2):
    write(os.path.join(RES, "Materials", name + ".mat.json"),
          {"shader": shader, "color": color, "floats": {"_Glossiness": gloss}})
    return "Materials/" + name


def prim(name, mesh, material, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), children=None):
    o = {"name": name, "transform": {"position": list(pos), "rotation": list(rot), "scale": list(scale)},
         "components": [{"type": "MeshFilter", "sharedMesh": "Primitive/" + mesh},
                        {"type": "MeshRenderer", "sharedMaterials": [material]}]}
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------- monsters

def monster_anims():
    """One controller for every species: the clips move the "Model" child."""
    def clip(name, duration, loop, keys, prop="localPosition", events=None):
        c = {"name": name, "duration": duration, "loop": loop,
             "curves": [{"path": "Model", "property": prop, "tangents": "smooth",
                         "keys": [{"time": t, "value": v} for t, v in keys]}]}
        if events:
            c["events"] = events
        return c

    clips = [
        clip("Idle", 1.6, True, [(0, [0, 0, 0]), (0.8, [0, 0.06, 0]), (1.6, [0, 0, 0])]),
        clip("Walk", 0.5, True, [(0, [0, 0, 0]), (0.25, [0, 0.18, 0]), (0.5, [0, 0, 0])]),
        clip("Attack", 0.5, False, [(0, [0, 0, 0]), (0.2, [0, 0.1, 0.6]), (0.5, [0, 0, 0])]),
        clip("Hit", 0.35, False, [(0, [0, 0, 0]), (0.1, [0, 0, -0.35]), (0.35, [0, 0, 0])]),
        clip("KnockOut", 0.6, False, [(0, [0, 0, 0]), (0.6, [0, 0, 90])], prop="localRotation"),
        clip("Eat", 0.6, False, [(0, [1, 1, 1]), (0.2, [1.15, 0.85, 1.15]), (0.4, [0.9, 1.1, 0.9]), (0.6, [1, 1, 1])],
             prop="localScale"),
        clip("Cry", 0.8, False, [(0, [0, 0, 0]), (0.2, [-20, 0, 0]), (0.6, [-20, 0, 0]), (0.8, [0, 0, 0])],
             prop="localRotation"),
    ]
    back = lambda: {"to": "Idle", "hasExitTime": True, "exitTime": 1}
    controller = {
        "name": "Monster",
        "parameters": [{"name": "Walk", "type": "bool"}, {"name": "KnockOut", "type": "bool"},
                       {"name": "Attack", "type": "trigger"}, {"name": "Special", "type": "trigger"},
                       {"name": "Hurt", "type": "trigger"}, {"name": "Eat", "type": "trigger"},
                       {"name": "Cry", "type": "trigger"}],
        "clips": clips,
        "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [
                {"to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}]}]},
            {"name": "Walk", "clip": "Walk", "transitions": [
                {"to": "Idle", "conditions": [{"parameter": "Walk", "mode": "ifNot"}]}]},
            {"name": "Attack", "clip": "Attack", "transitions": [back()]},
            {"name": "Hit", "clip": "Hit", "transitions": [back()]},
            {"name": "KnockOut", "clip": "KnockOut", "transitions": [
                {"to": "Idle", "conditions": [{"parameter": "KnockOut", "mode": "ifNot"}]}]},
            {"name": "Eat", "clip": "Eat", "transitions": [back()]},
            {"name": "Cry", "clip": "Cry", "transitions": [back()]},
        ],
        "anyState": [
            {"to": "KnockOut", "conditions": [{"parameter": "KnockOut", "mode": "if"}]},
            {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"}]},
            {"to": "Attack", "conditions": [{"parameter": "Special", "mode": "if"}]},
            {"to": "Hit", "conditions": [{"parameter": "Hurt", "mode": "if"}]},
            {"to": "Eat", "conditions": [{"parameter": "Eat", "mode": "if"}]},
            {"to": "Cry", "conditions": [{"parameter": "Cry", "mode": "if"}]},
        ],
        "defaultState": "Idle",
    }
    special_animation(controller)
    write(os.path.join(RES, "Monsters", "Anims", "Monster.controller.json"), controller)


def shape_parts(shape, main, second, evolved, legendary):
    """The body parts of one species, built from primitives around a body of height about 1."""
    eye = "Materials/MonsterEye"
    size = 1.2 if evolved else 1.0
    parts = []
    if shape == "round":
        parts.append(prim("Body", "Sphere", main, (0, 0.5, 0), scale=(1, 0.9, 1)))
        parts.append(prim("Leaf", "Cone", second, (0, 1.05, 0), scale=(0.35, 0.45, 0.35)))
        if evolved:
            parts.append(prim("HornL", "Cone", second, (-0.3, 1.0, 0), (0, 0, 25), (0.18, 0.4, 0.18)))
            parts.append(prim("HornR", "Cone", second, (0.3, 1.0, 0), (0, 0, -25), (0.18, 0.4, 0.18)))
    elif shape == "tall":
        parts.append(prim("Body", "Capsule", main, (0, 0.6, 0), scale=(0.7, 0.6, 0.7)))
        parts.append(prim("Fin", "Cube", second, (0, 0.9, -0.3), (30, 0, 0), (0.08, 0.5, 0.4)))
        if evolved:
            parts.append(prim("Tail", "Cone", second, (0, 0.3, -0.5), (-70, 0, 0), (0.3, 0.5, 0.3)))
    elif shape == "spiky":
        parts.append(prim("Body", "Sphere", main, (0, 0.5, 0), scale=(0.95, 0.85, 1.1)))
        for i, x in enumerate((-0.3, 0, 0.3)):
            parts.append(prim("Spike%d" % i, "Cone", second, (x, 0.95, -0.1), (-15, 0, -x * 40), (0.2, 0.4, 0.2)))
        if evolved:
            parts.append(prim("Jaw", "Cube", second, (0, 0.3, 0.45), scale=(0.6, 0.15, 0.3)))
    elif shape == "ghost":
        parts.append(prim("Body", "Capsule", main, (0, 0.65, 0), scale=(0.8, 0.55, 0.8)))
        parts.append(prim("Skirt", "Cone", main, (0, 0.2, 0), (180, 0, 0), (0.9, 0.35, 0.9)))
        if evolved:
            parts.append(prim("ClawL", "Cone", second, (-0.5, 0.6, 0.2), (0, 0, 90), (0.15, 0.35, 0.15)))
            parts.append(prim("ClawR", "Cone", second, (0.5, 0.6, 0.2), (0, 0, -90), (0.15, 0.35, 0.15)))
    elif shape == "star":
        parts.append(prim("Body", "Sphere", main, (0, 0.55, 0), scale=(0.85, 0.85, 0.85)))
        for i, r in enumerate((0, 72, 144, 216, 288)):
            parts.append(prim("Ray%d" % i, "Cone", second, (0, 0.55, -0.1), (0, 0, r), (0.18, 0.75 if evolved else 0.6, 0.18)))
    elif shape == "cube":
        parts.append(prim("Body", "Cube", main, (0, 0.5, 0), (0, 45, 0), (0.8, 0.8, 0.8)))
        parts.append(prim("Gem", "Sphere", second, (0, 1.05, 0), scale=(0.3, 0.3, 0.3)))
        if evolved:
            parts.append(prim("Crown", "Cylinder", second, (0, 1.25, 0), scale=(0.5, 0.08, 0.5)))
    elif shape == "lion":
        parts.append(prim("Body", "Capsule", main, (0, 0.55, 0), (90, 0, 0), (0.6, 0.55, 0.6)))
        parts.append(prim("Mane", "Sphere", second, (0, 0.85, 0.35), scale=(0.85, 0.85, 0.5)))
        parts.append(prim("Head", "Sphere", main, (0, 0.85, 0.55), scale=(0.5, 0.5, 0.5)))
    elif shape == "bird":
        parts.append(prim("Body", "Sphere", main, (0, 0.6, 0), scale=(0.7, 0.8, 0.9)))
        parts.append(prim("WingL", "Cube", second, (-0.55, 0.7, 0), (0, 0, 25), (0.7, 0.06, 0.5)))
        parts.append(prim("WingR", "Cube", second, (0.55, 0.7, 0), (0, 0, -25), (0.7, 0.06, 0.5)))
        parts.append(prim("Beak", "Cone", "Materials/MonsterBeak", (0, 0.7, 0.5), (90, 0, 0), (0.15, 0.25, 0.15)))
    elif shape == "bear":
        parts.append(prim("Body", "Sphere", main, (0, 0.55, 0), scale=(1.0, 1.0, 0.9)))
        parts.append(prim("EarL", "Sphere", second, (-0.32, 1.05, 0), scale=(0.25, 0.25, 0.15)))
        parts.append(prim("EarR", "Sphere", second, (0.32, 1.05, 0), scale=(0.25, 0.25, 0.15)))
        parts.append(prim("Belly", "Sphere", second, (0, 0.45, 0.3), scale=(0.55, 0.55, 0.3)))
    parts.append(prim("EyeL", "Sphere", eye, (-0.17, 0.68, 0.42), scale=(0.14, 0.18, 0.1)))
    parts.append(prim("EyeR", "Sphere", eye, (0.17, 0.68, 0.42), scale=(0.14, 0.18, 0.1)))
    if legendary:
        parts.append(prim("Halo", "Cylinder", "Materials/MonsterHalo", (0, 1.35, 0), scale=(0.6, 0.03, 0.6)))
    return parts, size


def stats_bar():
    """The stats bar of every monster: a small world-space canvas over its head."""
    def r(amin, amax, pos, size, pivot=(0.5, 0.5)):
        return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
                "anchoredPosition": list(pos), "sizeDelta": list(size)}
    image = lambda color, sprite="Sprites/UI/WhiteSquare", **kw: dict(
        {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False}, **kw)
    write(os.path.join(RES, "Monsters", "StatsTick.json"), {
        "name": "Tick", "components": [r((0.5, 0.5), (0.5, 0.5), (0, 0), (4, 70), (0.5, 0))],
        "children": [{"name": "Mark", "components": [r((0.5, 1), (0.5, 1), (0, 0), (4, 10), (0.5, 1)),
                                                   image("#FFFFFFB0")]}]})
    return {
        "name": "StatsBar", "transform": {"position": [0, 1.45, 0], "scale": [0.0032, 0.0032, 0.0032]},
        "components": [r((0.5, 0.5), (0.5, 0.5), (0, 0), (320, 120)), {"type": "Canvas", "renderMode": "WorldSpace"},
                       {"type": "LookAtConstraint", "rotationOffset": [0, 180, 0]},
                       {"type": "MonsterStatsBar", "monsterLevel": "StatsBar/Stats/Level", "iMonsterLevel": "StatsBar/Stats/LevelBadge",
                        "lookAtConstraint": "StatsBar", "healthBar": "StatsBar/Stats/Health/Fill", "xpBar": "StatsBar/Stats/Xp/Fill",
                        "gradient": {"colorKeys": [{"time": 0, "color": "#E53935"}, {"time": 0.5, "color": "#FDD835"},
                                              {"time": 1, "color": "#43A047"}]},
                        "tDamages": "StatsBar/Stats/Damages", "stats": "StatsBar/Stats", "fxKnock": "StatsBar/FxKnock",
                        "stepsBarParent": "StatsBar/Stats/Ring", "stepsBarTemplate": "Monsters/StatsTick",
                        "iCrits": "StatsBar/Stats/Crits", "iShield": "StatsBar/Stats/Shield", "iType": "StatsBar/Stats/Type",
                        "iTypeBonus": "StatsBar/Stats/Type/Bonus"}],
        "children": [
            {"name": "Stats", "components": [r((0, 0), (1, 1), (0, 0), (0, 0))], "children": [
                {"name": "Health", "components": [r((0, 0.45), (1, 0.75), (40, 0), (-80, 0)), image("#00000099")],
                 "children": [{"name": "Fill", "components": [r((0, 0), (1, 1), (0, 0), (-6, -6)),
                                                              image("#43A047", imageType="Filled", fillMethod="Horizontal",
                                                                    fillAmount=1)]}]},
                {"name": "Xp", "components": [r((0, 0.3), (1, 0.4), (40, 0), (-80, 0)), image("#00000099")],
                 "children": [{"name": "Fill", "components": [r((0, 0), (1, 1), (0, 0), (-4, -4)),
                                                              image("#4FC3F7", imageType="Filled", fillMethod="Horizontal",
                                                                    fillAmount=0)]}]},
                {"name": "LevelBadge", "components": [r((0, 0.5), (0, 0.5), (28, 8), (96, 96)),
                                                      image("#263238", "Sprites/UI/Circle")]},
                {"name": "Level", "components": [r((0, 0.5), (0, 0.5), (28, 8), (120, 70)),
                                                 {"type": "Text", "text": "Lvl.1", "fontSize": 30, "fontStyle": "Bold",
                                                  "alignment": "MiddleCenter", "color": "#FFFFFF", "raycastTarget": False}]},
                {"name": "Ring", "components": [r((0, 0.5), (0, 0.5), (28, 8), (0, 0))]},

                {"name": "Type", "components": [r((1, 0.5), (1, 0.5), (-20, 8), (64, 64)),
                                                image("#FFFFFF", "Sprites/Types/WOOD")],
                 "children": [{"name": "Bonus", "active": False,
                               "components": [r((0.5, 0.5), (0.5, 0.5), (0, 0), (96, 96)), image("#FFE08280", "Sprites/UI/Star")]}]},
                {"name": "Damages", "components": [r((0.5, 1), (0.5, 1), (0, 40), (300, 120)),
                                                   {"type": "Text", "text": "", "fontSize": 90, "fontStyle": "Bold",
                                                    "alignment": "MiddleCenter", "color": "#E60000", "raycastTarget": False}]},
                {"name": "Crits", "components": [r((0.5, 1), (0.5, 1), (0, 140), (160, 160)),
                                                 image("#FFFFFF00", "Sprites/UI/Star")]},
                {"name": "Shield", "components": [r((0.5, 1), (0.5, 1), (-120, 120), (120, 120)),
                                                  image("#FFFFFF00", "Sprites/Icons/Shield")]},
            ]},
            {"name": "FxKnock", "components": [
                {"type": "ParticleSystem", "randomSeed": 3,
                 "main": {"startLifetime": {"min": 0.8, "max": 1.2}, "startSpeed": {"min": 40, "max": 80},
                          "startSize": {"min": 20, "max": 36}, "startColor": "#FFF59DFF", "playOnAwake": False,
                          "loop": True},
                 "emission": {"rateOverTime": 12}},
                {"type": "ParticleSystemRenderer", "sharedMaterials": ["Materials/Sparkle"]}]},
        ]}


from specials import special, special_animation  # noqa: E402  (each species' special-attack effect and the hit effects)


def monster(index, name, mtype, shape, evolved, legendary):
    main_c, second_c = TYPE_COLORS[mtype]
    main = mat("Monster" + name, main_c)
    second = mat("Monster" + name + "Accent", second_c)
    parts, size = shape_parts(shape, main, second, evolved, legendary)
    meshes = ["Model/" + p["name"] for p in parts if not p["name"].startswith("Eye")]
    tpl = {
        "name": name, "tag": "Monster",
        "components": [
            {"type": "Monster", "index": index, "monsterType": mtype, "isEvolution": evolved, "isLegendary": legendary,
             "scale": size, "fightScale": size, "enemyScale": 0.6 * size, "maxSize": 1.6 * size, "growthRate": 0.025,
             "hideScale": 0.35 * size,
             "specialTemplate": special(name, main_c), "mouthSpot": "Model/Mouth", "statsBar": "StatsBar",
             "meshes": meshes, "_level": 1},
            {"type": "Animator", "controller": "Monsters/Anims/Monster"},
            {"type": "MonsterAnimationSound"},
            {"type": "NavMeshAgent", "speed": 3.5, "stoppingDistance": 0.5},
            {"type": "CapsuleCollider", "center": [0, 0.6, 0], "radius": 0.55, "height": 1.3},
        ],
        "children": [
            {"name": "Model", "components": [{"type": "Outline", "enabled": False, "color": "#FFEB04FF", "width": 4}],
             "children": parts + [{"name": "Mouth", "transform": {"position": [0, 0.55, 0.5]}}]},
            stats_bar(),
        ]}
    write(os.path.join(RES, "Monsters", name + ".json"), tpl,
          "%s, species %d (%s%s)." % (name, index, mtype, ", evolved" if evolved else ", legendary" if legendary else ""))
    return {"index": index, "image": "Sprites/Types/" + mtype, "monster": "Monsters/" + name, "color": main_c,
            "isEvolution": evolved, "isLegendary": legendary}


def catalogue():
    mat("MonsterEye", "#1B1B24", gloss=0.8)
    mat("MonsterBeak", "#FFB300")
    mat("MonsterHalo", "#FFF59D", shader="Unlit/Color")
    write(os.path.join(RES, "Materials", "Sparkle.mat.json"), {"shader": "Particles/Additive", "color": "#FFFFFF"})
    monster_anims()
    entries = []
    for index, name, mtype, shape, evo in BASES:
        entries.append(monster(index, name, mtype, shape, False, False))
        entries.append(monster(index + 1, evo, mtype, shape, True, False))
    for index, name, mtype, shape in LEGENDARIES:
        entries.append(monster(index, name, mtype, shape, False, True))
    return entries


# ---------------------------------------------------------------- UI

def rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def ui(name, r, comps=(), children=(), active=True):
    o = {"name": name, "components": [r] + list(comps)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def img(color, sprite="Sprites/UI/WhiteSquare", raycast=False, **kw):
    return dict({"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}, **kw)


def label(key, size=64, color="#FFFFFF", bold=True, align="MiddleCenter", localised=True, name="Label", r=None):
    comps = [{"type": "Text", "text": key, "fontSize": size, "alignment": align, "color": color,
              "raycastTarget": False, **({"fontStyle": "Bold"} if bold else {})}]
    if localised:
        comps.append({"type": "I18nElement"})
    return ui(name, r or rect(), comps)


def button(name, key, anchor, pos, size, color="#298CFA", font=64, icon=None, active=True, localised=True):
    children = []
    if icon:
        children.append(ui("Icon", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (size[1] * 0.6, size[1] * 0.6)),
                           [img("#FFFFFF", icon)]))
    if key:
        children.append(label(key, font, localised=localised))
    return ui(name, rect(anchor, anchor, pos, size),
              [img(color, "Sprites/UI/ButtonRounded", True), {"type": "Button"}], children, active)


def panel(name, color, r, children=(), active=True, comps=()):
    return ui(name, r, [img(color, "Sprites/UI/ButtonRounded", True)] + list(comps), children, active)


def screens():
    top, bottom, centre = (0.5, 1), (0.5, 0), (0.5, 0.5)
    tl, tr, bl, br = (0, 1), (1, 1), (0, 0), (1, 0)

    menu_home = ui("MenuHome", rect(), [{"type": "MenuHome", "bPlay": "Canvas/MenuHome/bPlay",
                                          "bSetting": "Canvas/MenuHome/bSetting"}], [
        ui("Title", rect(top, top, (0, -420), (1100, 300)), [
            {"type": "Text", "text": "Mirafen", "fontSize": 190, "fontStyle": "Bold", "alignment": "MiddleCenter",
             "color": "#FFFFFF", "raycastTarget": False}]),
        label("TITLE_TAGLINE", 60, "#FFFFFF", False, name="Tagline", r=rect(top, top, (0, -620), (1100, 120))),
        button("bPlay", "PLAY", bottom, (0, 420), (700, 230), "#FF9E1A", 96),
        button("bSetting", None, tr, (-120, -140), (160, 160), "#3D4C6B", icon="Sprites/UI/Settings"),
    ])

    def pet_button(name, key, x, color="#298CFA"):
        return button(name, key, bottom, (x, 150), (270, 170), color, 44)

    menu_pet = ui("MenuPet", rect(bottom, bottom, (0, 560), (1200, 520)), [
        {"type": "MenuPet", "tCandies": "Canvas/MenuGame/MenuPet/Candies/tCandies",
         "bCandy": "Canvas/MenuGame/MenuPet/bCandy", "bGoOut": "Canvas/MenuGame/MenuPet/bGoOut",
         "bTraining": "Canvas/MenuGame/MenuPet/bTraining", "bEvolve": "Canvas/MenuGame/MenuPet/bEvolve",
         "bHealing": "Canvas/MenuGame/MenuPet/bHealing", "bHide": "Canvas/MenuGame/MenuPet/bHide",
         "iTraining": "Canvas/MenuGame/MenuPet/Energy/iTraining",
         "instantEvolveBanner": "Canvas/MenuGame/MenuPet/bEvolve/Banner",
         "iHeal": "Canvas/MenuGame/MenuPet/bHealing/iHeal", "healReward": "Canvas/MenuGame/MenuPet/bHealing/Ad",
         "iUnhide": "Sprites/UI/Circle", "iHide": "Sprites/UI/Close"}], [
        pet_button("bGoOut", "GO_OUT", -435, "#FF9E1A"),
        pet_button("bCandy", "CANDY", -145),
        pet_button("bTraining", "TRAINING", 145),
        ui("bEvolve", rect(bottom, bottom, (435, 150), (270, 170)),
           [img("#8E44AD", "Sprites/UI/ButtonRounded", True), {"type": "Button"}],
           [label("EVOLVE", 44), ui("Banner", rect((0.5, 1), (0.5, 1), (0, 30), (250, 60)), [img("#FFD54F")],
                                    [label("LEVEL_10", 34, "#3E2723")])]),
        ui("bHealing", rect(bottom, bottom, (0, 360), (420, 140)),
           [img("#E53935", "Sprites/UI/ButtonRounded", True), {"type": "Button"}],
           [label("REVIVE", 48), ui("iHeal", rect((0, 0), (1, 0), (0, 8), (-30, 14)),
                                     [img("#FFFFFF", imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
            ui("Ad", rect((1, 1), (1, 1), (-10, -10), (60, 60)), [img("#FFFFFF", "Sprites/UI/Star")])], active=False),
        button("bHide", None, tr, (-70, -60), (110, 110), "#3D4C6B", icon="Sprites/UI/Close"),
        ui("Candies", rect(tl, tl, (170, -60), (300, 100)), [img("#00000066", "Sprites/UI/ButtonRounded")],
           [ui("Icon", rect((0, 0.5), (0, 0.5), (55, 0), (80, 80)), [img("#FFFFFF", "Sprites/Icons/Candy")]),
            label("0", 56, name="tCandies", localised=False, r=rect((0, 0), (1, 1), (40, 0), (-80, 0)))]),
        ui("Energy", rect(top, top, (0, -60), (460, 40)), [img("#00000066")],
           [ui("iTraining", rect(), [img("#66BB6A", imageType="Filled", fillMethod="Horizontal", fillAmount=1)])]),
    ], active=False)

    menu_out = ui("MenuOut", rect(), [{"type": "MenuOut", "bHome": "Canvas/MenuGame/MenuOut/bHome",
                                        "money": "Canvas/MenuGame/MenuOut/Money",
                                        "tMoney": "Canvas/MenuGame/MenuOut/Money/tMoney"}], [
        button("bHome", "HOME", bl, (200, 620), (300, 170), "#43A047", 56),
        ui("Money", rect(top, top, (0, -140), (360, 110)), [img("#00000066", "Sprites/UI/ButtonRounded")],
           [ui("Coin", rect((0, 0.5), (0, 0.5), (60, 0), (80, 80)), [img("#FFC107", "Sprites/UI/Circle")]),
            label("0", 60, name="tMoney", localised=False, r=rect((0, 0), (1, 1), (40, 0), (-80, 0)))]),
    ], active=False)

    minimap = ui("MenuMinimap", rect(), [
        img("#000000AA", raycast=True),
        {"type": "MenuMinimap", "minimapRect": "Canvas/MenuGame/MenuMinimap/Map",
         "playerRect": "Canvas/MenuGame/MenuMinimap/Map/Player", "pRect": "Canvas/MenuGame/MenuMinimap/Map/Icon",
         "parentObject": "Canvas/MenuGame/MenuMinimap/Map/Icons",
         "spriteObjects": ["Sprites/UI/Circle", "Sprites/Icons/Box", "Sprites/Icons/Candy", "Sprites/Icons/Fight",
                           "Sprites/Icons/Xp", "Sprites/Icons/Skin"],
         "bClose": "Canvas/MenuGame/MenuMinimap/bClose", "_maXW": 120, "_maxYW": 120}], [
        ui("Map", rect(centre, centre, (0, 0), (1100, 1100)), [img("#7CB342", "Sprites/UI/ButtonRounded")], [
            ui("Icons", rect()),
            ui("Icon", rect(centre, centre, (0, 0), (44, 44)), [img("#FFFFFF", "Sprites/UI/Circle")], active=False),
            ui("Player", rect(centre, centre, (0, 0), (70, 70)), [img("#FFFFFF", "Sprites/UI/ButtonRound")]),
        ]),
        # On the map's top-right corner, clear of the HUD buttons behind the veil.
        button("bClose", None, centre, (530, 560), (150, 150), "#E53935", icon="Sprites/UI/Close"),
    ], active=False)

    element_tab = panel("ElementTab", "#263238E6", rect(centre, centre, (0, 200), (1000, 900)), [
        label("ELEMENTS_TITLE", 64, name="Title", r=rect((0, 1), (1, 1), (0, -80), (0, 120))),
        label("ELEMENTS_TABLE", 48, bold=False, name="Table", r=rect((0, 0), (1, 1), (0, -60), (-80, -220))),
    ], active=False)

    menu_game = ui("MenuGame", rect(), [
        {"type": "MenuGame", "bBack": "Canvas/MenuGame/bBack", "menuPet": "Canvas/MenuGame/MenuPet",
         "menuAgro": "Canvas/MenuGame/MenuAgro", "menuBox": "Canvas/MenuGame/MenuBox",
         "menuNurse": "Canvas/MenuGame/MenuNurse", "menuArticle": "Canvas/MenuGame/MenuArticle",
         "menuArena": "Canvas/MenuGame/MenuArena", "bAdopt": "Canvas/MenuGame/AdoptGroup/bAdopt",
         "tPastilleValue": "Canvas/MenuGame/AdoptGroup/bAdopt/Pastille/tPastilleValue",
         "pastilleAdopt": "Canvas/MenuGame/AdoptGroup/bAdopt/Pastille",
         "bAdoptLegendary": "Canvas/MenuGame/LegendaryGroup/bAdoptLegendary", "menuOut": "Canvas/MenuGame/MenuOut",
         "menuMinimap": "Canvas/MenuGame/MenuMinimap", "bMiniMap": "Canvas/MenuGame/bMiniMap",
         "bElement": "Canvas/MenuGame/bElement", "elementTab": "Canvas/MenuGame/ElementTab",
         "ratePopup": "Canvas/MenuGame/RatePopup"}], [
        ui("Crosshair", rect(centre, centre, (0, 0), (28, 28)), [img("#FFFFFFAA", "Sprites/UI/Circle")]),
        button("bBack", "BACK", tl, (170, -140), (260, 140), "#3D4C6B", 52),
        button("bMiniMap", "MAP", tr, (-170, -140), (260, 140), "#3D4C6B", 52),
        button("bElement", "ELEMENTS", tr, (-170, -300), (260, 120), "#5C6BC0", 40),
        ui("AdoptGroup", rect(br, br, (-170, 960), (280, 180)), [], [
            ui("bAdopt", rect(), [img("#EC407A", "Sprites/UI/ButtonRounded", True), {"type": "Button"}], [
                label("ADOPT", 56),
                ui("Pastille", rect((1, 1), (1, 1), (-10, -10), (80, 80)), [img("#E53935", "Sprites/UI/Circle")],
                   [label("0", 48, name="tPastilleValue", localised=False)], active=False)])]),
        ui("LegendaryGroup", rect(br, br, (-170, 1170), (280, 160)), [], [
            button("bAdoptLegendary", "LEGENDARY", centre, (0, 0), (280, 160), "#FFB300", 40)]),
        element_tab, menu_out, menu_pet,
        *walk.prompts(sys.modules[__name__]),
        minimap,
        {"template": "Loomkit/RatePopup", "name": "RatePopup"},
    ])

    menu_adopt = ui("MenuAdopt", rect(), [
        img("#1A237ECC", raycast=True),
        {"type": "MenuAdopt", "bMonsters": CATALOGUE, "nbMonsterToIgnore": 0,
         "bBack": "Canvas/MenuAdopt/bBack", "bRefresh": "Canvas/MenuAdopt/bRefresh",
         "adoptView": "Canvas/MenuAdopt/adoptView", "content": "Canvas/MenuAdopt/adoptView/content",
         "buttonTemplate": "Ui/ButtonMonster", "legendariesAdoptView": "Canvas/MenuAdopt/legendariesAdoptView",
         "iAdopt": "Canvas/MenuAdopt/iAdopt"}], [
        label("ADOPT_TITLE", 90, name="Title", r=rect(top, top, (0, -300), (1100, 160))),
        ui("adoptView", rect(centre, centre, (0, 250), (1150, 900)), [img("#00000055", "Sprites/UI/ButtonRounded")], [
            ui("content", rect((0, 0), (1, 1), (0, 0), (-40, -40)),
               [{"type": "GridLayoutGroup", "cellSize": [340, 380], "spacing": [30, 30]}] if False else
               [{"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
                 "childForceExpandWidth": False, "childForceExpandHeight": False}])]),
        ui("legendariesAdoptView", rect(centre, centre, (0, -420), (1150, 380)),
           [img("#FFB30044", "Sprites/UI/ButtonRounded")], [
            label("LEGENDARIES", 52, name="Title", r=rect((0, 1), (1, 1), (0, -40), (0, 80))),
            ui("List", rect((0, 0), (1, 1), (0, -30), (-40, -100)),
               [{"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
                 "childForceExpandWidth": False, "childForceExpandHeight": False}])]),
        ui("iAdopt", rect(bottom, bottom, (0, 560), (800, 50)),
           [img("#EC407A", imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
        button("bRefresh", "REFRESH", bottom, (-230, 400), (400, 160), "#5C6BC0", 52),
        button("bBack", "BACK", bottom, (230, 400), (400, 160), "#3D4C6B", 52),
    ])

    menu_lose = ui("MenuLose", rect(), [img("#00000099", raycast=True),
                                        {"type": "MenuLose", "bRetry": "Canvas/MenuLose/bRetry",
                                         "tMoneyLosed": "Canvas/MenuLose/Loss/tMoneyLosed"}], [
        label("LOST", 130, name="Title", r=rect(centre, centre, (0, 400), (1100, 200))),
        ui("Loss", rect(centre, centre, (0, 150), (700, 140)), [], [
            label("MONEY_LOST", 60, bold=False, name="Caption", r=rect((0, 0), (0.65, 1))),
            label("0", 80, "#FFC107", name="tMoneyLosed", localised=False, r=rect((0.65, 0), (1, 1)))]),
        button("bRetry", "RETRY", bottom, (0, 500), (600, 200), "#FF9E1A", 80),
    ], active=False)
    menu_win = ui("MenuWin", rect(), [img("#00000099", raycast=True),
                                      {"type": "MenuWin", "bNext": "Canvas/MenuWin/bNext"}], [
        label("WON", 130, name="Title", r=rect(centre, centre, (0, 300), (1100, 200))),
        button("bNext", "NEXT", bottom, (0, 500), (600, 200), "#43A047", 80),
    ], active=False)

    menu_fight, menu_fight_end = fight.screens(sys.modules[__name__])
    menu_go_home = ui("MenuGoHome", rect(bottom, bottom, (0, 900), (500, 200)), [
        {"type": "MenuGoHome", "bHome": "Canvas/MenuGoHome/bHome"}],
        [button("bHome", "GO_HOME", centre, (0, 0), (480, 180), "#43A047", 60)], active=False)
    menu_quests = quests.screen(menu_game)
    return [menu_home, menu_game, menu_adopt, menu_lose, menu_win, menu_fight, menu_fight_end, menu_go_home,
            menu_quests] + __import__("charge").screens()


def button_monster():
    write(os.path.join(RES, "Ui", "ButtonMonster.json"), {
        "name": "ButtonMonster",
        "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (200, 240)),
                       {"type": "LayoutElement", "preferredWidth": 200, "preferredHeight": 240},
                       img("#FFFFFF", "Sprites/UI/ButtonRounded", True), {"type": "Button"},
                       {"type": "ButtonMonster", "image": "Image", "outline": ".", "iType": "Type", "button": "."}],
        "children": [ui("Image", rect(centre_a(), centre_a(), (0, 10), (150, 150)), [img("#FFFFFF", "Sprites/Types/WOOD")]),
                     ui("Type", rect((1, 1), (1, 1), (-30, -30), (50, 50)), [img("#FFFFFF", "Sprites/UI/Circle")])]})


def centre_a():
    return (0.5, 0.5)


# ---------------------------------------------------------------- scene

def hands():
    write(os.path.join(RES, "Player", "Hands.controller.json"), {
        "name": "Hands",
        "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Both", "type": "bool"},
                       {"name": "ThrowCandy", "type": "trigger"}, {"name": "ThrowCookie", "type": "trigger"}],
        "clips": [
            {"name": "Rest", "duration": 2, "loop": True, "curves": [
                {"path": "", "property": "localPosition", "tangents": "smooth",
                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0.01, 0]}, {"time": 2, "value": [0, 0, 0]}]}]},
            {"name": "Walk", "duration": 0.6, "loop": True, "curves": [
                {"path": "", "property": "localPosition", "tangents": "smooth",
                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [0, 0.03, 0]}, {"time": 0.6, "value": [0, 0, 0]}]}]},
        ],
        "states": [
            {"name": "Rest", "clip": "Rest", "transitions": [{"to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}]}]},
            {"name": "Walk", "clip": "Walk", "transitions": [{"to": "Rest", "conditions": [{"parameter": "Walk", "mode": "ifNot"}]}]}],
        "defaultState": "Rest"})
    mat("PlayerSkin", "#F1C27D")
    mat("PlayerSleeve", "#1E88E5")
    mat("PlayerGlove", "#FFFFFF")
    def hand(name, x):
        return {"name": name, "transform": {"position": [x, -0.5, 0.5]}, "children": [
            prim("Arm", "Capsule", "Materials/PlayerSleeve", (0, -0.05, -0.1), (70, 0, 0), (0.12, 0.16, 0.12)),
            {"name": "Palm", "transform": {"position": [0, 0.02, 0.08], "scale": [0.13, 0.1, 0.14]},
             "components": [{"type": "MeshFilter", "sharedMesh": "Primitive/Sphere"},
                            {"type": "MeshRenderer", "sharedMaterials": ["Materials/PlayerGlove", "Materials/PlayerSkin",
                                                                         "Materials/PlayerGlove"]}]}]}
    return [hand("HandL", -0.2), hand("HandR", 0.2)]


def scene(entries):
    import glob
    def listed(folder):
        out = []
        for f in sorted(glob.glob(os.path.join(RES, folder, "*.json"))):
            n = os.path.basename(f).split(".")[0]
            out.append({"name": n, "template": folder + "/" + n})
        return out
    resources = {"type": "ResourcesManager", "numberMaps": 5, "ignoreFirstMapRandom": 2,
                 "templates": listed("Templates"), "FX": listed("FX"), "arena": listed("Arenas"),
                 "colosseum": listed("Colosseums"),
                 "icons": [{"name": n, "image": "Sprites/Icons/" + n} for n in
                           ["Candy", "Cookie", "Xp", "BigXp", "Shield", "Boost", "BadgeWood", "BadgeWater", "BadgeEarth",
                            "BadgeCrystal", "Adoption", "Skin", "Fight", "Box", "Training", "Evolution", "Ultimate", "Revive"]],
                 "iconsType": ["Sprites/Types/" + t for t in TYPES]}
    if os.path.exists(os.path.join(RES, "FX", "PickupFx.json")):
        resources["pickupFx"] = "FX/PickupFx"
    mat("Trail", "#FFFFFF", shader="Particles/Additive")
    game = {
        "name": "Game",
        "components": [
            {"type": "Game", "menuHome": "Canvas/MenuHome", "menuGame": "Canvas/MenuGame", "menuLose": "Canvas/MenuLose",
             "menuWin": "Canvas/MenuWin", "menuAdopt": "Canvas/MenuAdopt", "menuFight": "Canvas/MenuFight",
             "menuFightEnd": "Canvas/MenuFightEnd", "menuPet": "Canvas/MenuGame/MenuPet",
             "menuGoHome": "Canvas/MenuGoHome", "menuQuests": "Canvas/MenuQuests", "menuUltimate": "Canvas/MenuUltimate",
             "menuNursery": "Canvas/MenuNursery", "dayNightManager": "Game/DayNightManager"},
            {"type": "DataManager"}, {"type": "PanController"},
            {"type": "AdvertyManager", "KEY_AND": "mirafen-ingame-ads", "mfCamera": "Game/Player/Character/View/Camera"},
        ],
        "children": [
            # The world's catalogue (templates, effects, arenas, icons, map choice) is the world's own data.
            dict({"template": "World/Catalogue", "name": "ResourcesManager"}) if os.path.exists(
                os.path.join(RES, "World", "Catalogue.json")) else {"name": "ResourcesManager", "components": [resources]},
            {"name": "Player", "tag": "Player", "components": [
                {"type": "Rigidbody", "useGravity": False, "constraints": "FreezeRotation", "drag": 0},
                {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
                {"type": "Player", "animator": "Game/Player/Character/View/Camera/Hands", "rigidbody": "Game/Player",
                 "hands": ["Game/Player/Character/View/Camera/Hands/HandL", "Game/Player/Character/View/Camera/Hands/HandR"],
                 "stateManager": "Game/Player", "skinManager": "Game/Player", "character": "Game/Player/Character",
                 "fxWeather": "Game/Player/FxWeather"},
                {"type": "PlayerStateManager", "fightState": "Game/Player", "homeState": "Game/Player", "outState": "Game/Player"},
                {"type": "PlayerHomeState", "state": "Game/Player", "candySpot": "Game/Player/Character/View/Camera/Hands/HandR"},
                {"type": "PlayerOutState", "state": "Game/Player", "speed": 6, "_runSpeed": 10,
                 "followPoint": "Game/Player/FollowPoint"},
                fight.fight_state("Game/Player"),
                {"type": "SkinManager", "hand": ["Game/Player/Character/View/Camera/Hands/HandL/Palm",
                                                 "Game/Player/Character/View/Camera/Hands/HandR/Palm"],
                 "skins": [{"mat": ["Materials/PlayerSkin", "Materials/PlayerGlove"]}]},
            ], "children": [
                {"name": "Character", "transform": {"position": [0, 1.55, 0], "rotation": [10, 0, 0]}, "children": [
                    {"name": "View", "children": [
                        {"name": "Camera", "tag": "MainCamera", "components": [
                            {"type": "Camera", "fieldOfView": 75, "nearClipPlane": 0.05, "farClipPlane": 300,
                             "backgroundColor": "#5FD6FF"},
                            {"type": "AudioListener"}, {"type": "Cam", "mfCamera": "Game/Player/Character/View/Camera"}],
                         "children": [{"name": "Hands", "components": [
                             {"type": "Animator", "controller": "Player/Hands"}], "children": hands()},
                             fight.coin(sys.modules[__name__])]}]}]},
                {"name": "FollowPoint", "transform": {"position": [1.2, 0, -1.5]}},
                {"name": "FxWeather", "active": False, "transform": {"position": [0, 4, 3]}, "components": [
                    {"type": "ParticleSystem", "randomSeed": 5,
                     "main": {"startLifetime": {"min": 1, "max": 1.5}, "startSpeed": {"min": 6, "max": 8},
                              "startSize": {"min": 0.03, "max": 0.06}, "startColor": "#B3E5FCAA", "simulationSpace": "World"},
                     "emission": {"rateOverTime": 60}, "shape": {"enabled": True, "shapeType": "Box", "boxSize": [12, 0.2, 12]}},
                    {"type": "ParticleSystemRenderer", "sharedMaterials": ["Materials/Sparkle"]}]},
            ]},
            {"name": "DayNightManager", "components": [
                {"type": "DayNightManager", "sceneLight": "Game/DayNightManager/Sun",
                 "fxWind": "Game/DayNightManager/Wind", "fxRain": "Game/DayNightManager/Rain",
                 "fxFire": "Game/DayNightManager/Fire"}],
             "children": [
                 {"name": "Sun", "transform": {"rotation": [50, -30, 0]}, "components": [
                     {"type": "Light", "lightType": "Directional", "color": "#FFF4D6", "intensity": 1.1}]},
                 {"name": "Fill", "transform": {"rotation": [25, 150, 0]}, "components": [
                     {"type": "Light", "lightType": "Directional", "color": "#A8C4FF", "intensity": 0.35}]},
                 weather_fx("Wind", "#FFFFFF66", 0.08), weather_fx("Rain", "#81D4FAAA", 0.04),
                 weather_fx("Fire", "#FF8A65AA", 0.07)]},
            {"name": "Trail", "components": [
                {"type": "TrailRenderer", "time": 0.25, "startWidth": 0.02, "endWidth": 0.0, "startColor": "#FFFFFFCC",
                 "endColor": "#FFFFFF00", "sharedMaterials": ["Materials/Trail"]},
                {"type": "TrailUI", "trailRenderer": "Game/Trail"}]},
        ]}
    canvas = {"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1248, 2688],
         "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0}], "children": screens()}
    __import__("adopt").extend(game, canvas, entries)
    __import__("home").place(game, canvas)
    write(os.path.join(SCENES, "Game.json"), {"roots": [game, canvas]},
          "The game scene: Game with its managers, the player rig, the day/night manager and one canvas holding\n"
          "every screen. Written by tools/scenegen/scenegen.py.")


def weather_fx(name, color, size):
    return {"name": name, "active": False, "transform": {"position": [0, 8, 0]}, "components": [
        {"type": "ParticleSystem", "randomSeed": 9,
         "main": {"startLifetime": {"min": 1.5, "max": 2.5}, "startSpeed": {"min": 4, "max": 7},
                  "startSize": {"min": size, "max": size * 2}, "startColor": color, "simulationSpace": "World"},
         "emission": {"rateOverTime": 80}, "shape": {"enabled": True, "shapeType": "Box", "boxSize": [40, 0.5, 40]}},
        {"type": "ParticleSystemRenderer", "sharedMaterials": ["Materials/Sparkle"]}]}


CATALOGUE = []

if __name__ == "__main__":
    CATALOGUE.extend(catalogue())
    button_monster()
    walk.articles(sys.modules[__name__])
    scene(CATALOGUE)
