"""The player's hands (their animator, clips and clip events), the pet panel and its training gauge.

scenegen.py calls place(game, canvas) once the scene's roots are built.
"""
import os

from scenegen import RES, write, mat, prim, rect, ui, img, label, button

HANDS_PATH = "Game/Player/Character/View/Camera/Hands"
PET = "Canvas/MenuGame/MenuPet"
GAUGE = PET + "/Training"

# Clip event times (seconds into the clip).
THROW_CREATE, THROW_DROP, THROW_LENGTH = 0.2, 0.6, 1.0
STEP_TIMES = (0.15, 0.45)


def _keys(*pairs):
    return [{"time": t, "value": list(v)} for t, v in pairs]


def _throw(name, hand, create, drop):
    # The arm winds back, flicks forward at the release and settles; the hand's position stays free for the
    # show and hide tweens.
    return {"name": name, "duration": THROW_LENGTH, "loop": False,
            "curves": [{"path": hand, "property": "localRotation", "tangents": "smooth",
                        "keys": _keys((0, (0, 0, 0)), (THROW_CREATE, (35, 0, 0)), (0.45, (30, 0, 0)),
                                      (THROW_DROP, (-45, 0, 0)), (0.8, (-20, 0, 0)), (THROW_LENGTH, (0, 0, 0)))}],
            "events": [{"time": THROW_CREATE, "function": create}, {"time": THROW_DROP, "function": drop}]}


def hands_controller():
    write(os.path.join(RES, "Player", "Hands.controller.json"), {
        "name": "Hands",
        "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Both", "type": "bool", "default": True},
                       {"name": "ThrowCandy", "type": "trigger"}, {"name": "ThrowCookie", "type": "trigger"}],
        "clips": [
            {"name": "Rest", "duration": 2, "loop": True, "curves": [
                {"path": "", "property": "localPosition", "tangents": "smooth",
                 "keys": _keys((0, (0, 0, 0)), (1, (0, 0.01, 0)), (2, (0, 0, 0)))}]},
            {"name": "Walk", "duration": 0.6, "loop": True, "curves": [
                {"path": "", "property": "localPosition", "tangents": "smooth",
                 "keys": _keys((0, (0, 0, 0)), (0.15, (0.01, 0.025, 0)), (0.3, (0, 0, 0)), (0.45, (-0.01, 0.025, 0)),
                               (0.6, (0, 0, 0)))}],
             "events": [{"time": t, "function": "FootstepSound"} for t in STEP_TIMES]},
            _throw("ThrowCandy", "HandR", "CreateCandy", "DropCandy"),
            _throw("ThrowCookie", "HandL", "CreateCookie", "DropCookie"),
        ],
        "states": [
            {"name": "Rest", "clip": "Rest", "transitions": [{"to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}]}]},
            {"name": "Walk", "clip": "Walk", "transitions": [{"to": "Rest", "conditions": [{"parameter": "Walk", "mode": "ifNot"}]}]},
            {"name": "ThrowCandy", "clip": "ThrowCandy", "transitions": [{"to": "Rest", "hasExitTime": True, "exitTime": 1}]},
            {"name": "ThrowCookie", "clip": "ThrowCookie", "transitions": [{"to": "Rest", "hasExitTime": True, "exitTime": 1}]},
        ],
        "anyState": [{"to": "ThrowCandy", "conditions": [{"parameter": "ThrowCandy", "mode": "if"}]},
                     {"to": "ThrowCookie", "conditions": [{"parameter": "ThrowCookie", "mode": "if"}]}],
        "defaultState": "Rest"})


def hand(name, x, mirror):
    # Seen from behind, low in the view: a gloved hand with raised fingers and a sleeve going down out of view.
    # The grip sits below the hand's pivot, so the throw's rotation swings it in an arc.
    # The palm draws its materials over one another: both skin slots carry the same glove and the kept middle
    # one is a faint additive sheen, so nothing fights over the same pixels.
    glove, shine = "Materials/PlayerGlove", "Materials/PlayerGloveShine"
    fingers = [prim("Finger%d" % i, "Capsule", glove, (dx * mirror, 0.055 + dy, 0.005), (-15, 0, -8 * dx / 0.03 * mirror),
                    (0.024, 0.038, 0.024))
               for i, (dx, dy) in enumerate(((-0.033, -0.004), (-0.011, 0.004), (0.011, 0.004), (0.033, -0.006)))]
    grip = {"name": "Grip", "transform": {"position": [0, -0.11, 0], "scale": [0.8, 0.8, 0.8]}, "children": [
        prim("Arm", "Capsule", "Materials/PlayerSleeve", (0.01 * mirror, -0.15, -0.05), (25, 0, -8 * mirror), (0.085, 0.12, 0.085)),
        prim("Cuff", "Cylinder", glove, (0, -0.05, -0.01), (20, 0, 0), (0.09, 0.018, 0.09)),
        {"name": "Palm", "transform": {"position": [0, 0, 0], "rotation": [10, 0, 0], "scale": [0.095, 0.085, 0.06]},
         "components": [{"type": "MeshFilter", "sharedMesh": "Primitive/Sphere"},
                        {"type": "MeshRenderer", "sharedMaterials": [glove, shine, glove]}]},
        prim("Thumb", "Capsule", glove, (-0.05 * mirror, 0.005, 0.01), (0, 0, -50 * mirror), (0.026, 0.04, 0.026)),
    ] + fingers + [{"name": "HeldSpot", "transform": {"position": [0, 0.06, 0.06]}}]}
    return {"name": name, "transform": {"position": [x, -0.5, 0.45]}, "children": [grip]}


def hands():
    mat("PlayerSleeve", "#1E88E5")
    mat("PlayerGlove", "#FFFFFF")
    mat("PlayerGloveShine", "#FFFFFF1A", shader="Particles/Additive")
    return {"name": "Hands", "components": [{"type": "Animator", "controller": "Player/Hands"},
                                            {"type": "AnimationEvent"}],
            "children": [hand("HandL", -0.1, -1), hand("HandR", 0.1, 1)]}


# ---------------------------------------------------------------- the candy and the cookie

def throwables():
    # Held in the hand, then tweened along their throw: no body and no collider, so that nothing pulls them out
    # of the hand and the centre pick never stops on one in flight.
    wrap = mat("CandyWrap", "#FF4FA3", gloss=0.7)
    stripe = mat("CandyStripe", "#FFFFFF", gloss=0.5)
    write(os.path.join(RES, "Templates", "Candy.json"), {"name": "Candy", "children": [
        prim("Sweet", "Sphere", wrap, scale=(0.065, 0.055, 0.055)),
        prim("Band", "Cylinder", stripe, rot=(0, 0, 90), scale=(0.058, 0.009, 0.058)),
        prim("TwistL", "Cone", wrap, (-0.046, 0, 0), (0, 0, -90), (0.045, 0.028, 0.045)),
        prim("TwistR", "Cone", wrap, (0.046, 0, 0), (0, 0, 90), (0.045, 0.028, 0.045))]})
    dough = mat("CookieDough", "#C98A4B", gloss=0.1)
    chip = mat("CookieChip", "#4E2A14", gloss=0.3)
    chips = [prim("Chip%d" % i, "Sphere", chip, (x, 0.007, z), scale=(0.014, 0.009, 0.014))
             for i, (x, z) in enumerate(((0.02, 0.008), (-0.015, 0.02), (-0.008, -0.022), (0.022, -0.018), (0, 0)))]
    write(os.path.join(RES, "Templates", "Cookie.json"), {"name": "Cookie", "children": [
        prim("Dough", "Cylinder", dough, rot=(75, 0, 0), scale=(0.09, 0.01, 0.09)),
        {"name": "Chips", "transform": {"rotation": [75, 0, 0]}, "children": chips}]})


# ---------------------------------------------------------------- pet panel and training gauge


def fitted(widget, smallest=24):
    """A longer translation shrinks to its one line instead of wrapping out of the rect."""
    text = next(c for c in widget["components"] if c.get("type") == "Text")
    text.update({"resizeTextForBestFit": True, "resizeTextMinSize": smallest, "resizeTextMaxSize": text["fontSize"]})
    return widget


def training_gauge():
    bottom, top = (0.5, 0), (0.5, 1)
    bar_w, bar_h = 1000, 120
    zone_w = round(bar_w / 0.76)  # the green halves' full width; the judgement scales by 0.76 too

    def half(name, side, fill_origin):
        # A half of the bar clips a green image as wide as the zone at fill 1; the fill grows out from the centre.
        return ui(name, rect((0, 0) if side < 0 else (0.5, 0), (0.5, 1) if side < 0 else (1, 1)),
                  [{"type": "RectMask2D"}],
                  [ui("j" + name, rect((0.5, 0.5), (0.5, 0.5), ((-bar_w / 4) * side, 0), (zone_w, bar_h)),
                      [img("#4CAF50", imageType="Filled", fillMethod="Horizontal", fillOrigin=fill_origin,
                           fillAmount=0.85)])])

    bar = ui("Bar", rect((0.5, 0.5), (0.5, 0.5), (0, -10), (bar_w, bar_h)), [img("#E53935", "Sprites/UI/WhiteSquare")], [
        half("L", -1, 1), half("R", 1, 0),
        ui("Centre", rect((0.5, 0), (0.5, 1), (0, 0), (6, 0)), [img("#FFFFFF99")]),
        ui("Arrow", rect((0.5, 0.5), (0.5, 0.5), (0, 176), (1, 1)), [], [
            ui("Tip", rect((0.5, 0.5), (0.5, 0.5), (0, -40), (70, 70), pivot=(0.5, 1)),
               [img("#FFFFFF", "Sprites/UI/Circle")]),
            ui("Needle", rect((0.5, 0.5), (0.5, 0.5), (0, -90), (16, 150), pivot=(0.5, 1)), [img("#212121")]),
        ]),
    ])
    return ui("Training", rect(top, top, (0, 240), (1200, 400)), [
        img("#263238F7", "Sprites/UI/ButtonRounded", True),
        {"type": "Training", "arrow": GAUGE + "/Bar/Arrow", "jaugeL": GAUGE + "/Bar/L/jL",
         "jaugeR": GAUGE + "/Bar/R/jR", "bBack": GAUGE + "/bBack", "combos": GAUGE + "/tCombo",
         "rect": GAUGE + "/Bar", "_timing": 1}], [
        fitted(label("TRAINING_HINT", 42, bold=False, name="Hint", r=rect((0, 1), (1, 1), (0, -45), (-260, 70)))),
        bar,
        label("Combo x2", 64, "#0000FF", name="tCombo", localised=False,
              r=rect(bottom, bottom, (0, 48), (600, 90))),
        button("bBack", None, (1, 1), (-62, -55), (100, 100), "#3D4C6B", icon="Sprites/UI/Close"),
    ], active=False)


def menu_pet():
    top, bottom = (0.5, 1), (0.5, 0)
    tl, tr = (0, 1), (1, 1)

    def pet_button(name, key, x, color, icon):
        return ui(name, rect(bottom, bottom, (x, 150), (270, 190)),
                  [img(color, "Sprites/UI/ButtonRounded", True), {"type": "Button"}],
                  [ui("Icon", rect((0.5, 1), (0.5, 1), (0, -55), (80, 80)), [img("#FFFFFF", icon)]),
                   label(key, 42, r=rect((0, 0), (1, 0), (0, 45), (0, 70)))])

    evolve = pet_button("bEvolve", "EVOLVE", 435, "#8E44AD", "Sprites/Icons/Evolution")
    evolve["children"].append(ui("Banner", rect((0.5, 1), (0.5, 1), (0, 30), (250, 60)),
                                 [img("#FFD54F", "Sprites/UI/ButtonRounded")], [label("LEVEL_10", 34, "#3E2723")]))
    healing = ui("bHealing", rect(bottom, bottom, (0, 370), (460, 150)),
                 [img("#E53935", "Sprites/UI/ButtonRounded", True), {"type": "Button"}],
                 [label("REVIVE", 50, r=rect((0, 0), (1, 1), (0, 12), (0, -30))),
                  ui("Gauge", rect((0, 0), (1, 0), (0, 24), (-50, 22)), [img("#00000066")],
                     [ui("iHeal", rect(), [img("#FFFFFF", imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
                  ui("Ad", rect((1, 1), (1, 1), (-12, -12), (64, 64)), [img("#FFD54F", "Sprites/UI/Star")])],
                 active=False)
    return ui("MenuPet", rect(bottom, bottom, (0, 560), (1200, 520)), [
        img("#26323855", "Sprites/UI/ButtonRounded"),
        {"type": "MenuPet", "tCandies": PET + "/Candies/tCandies", "bCandy": PET + "/bCandy", "bGoOut": PET + "/bGoOut",
         "bTraining": PET + "/bTraining", "bEvolve": PET + "/bEvolve", "bHealing": PET + "/bHealing",
         "bHide": PET + "/bHide", "iTraining": PET + "/Energy/iTraining", "instantEvolveBanner": PET + "/bEvolve/Banner",
         "iHeal": PET + "/bHealing/Gauge/iHeal", "healReward": PET + "/bHealing/Ad", "trainingJauge": GAUGE,
         "iUnhide": "Sprites/UI/StarEmpty", "iHide": "Sprites/UI/Star"}], [
        pet_button("bGoOut", "GO_OUT", -435, "#FF9E1A", "Sprites/Icons/Fight"),
        pet_button("bCandy", "CANDY", -145, "#298CFA", "Sprites/Icons/Candy"),
        pet_button("bTraining", "TRAINING", 145, "#43A047", "Sprites/Icons/Training"),
        evolve, healing,
        button("bHide", None, tr, (-70, -60), (110, 110), "#3D4C6B", icon="Sprites/UI/Star"),
        ui("Candies", rect(tl, tl, (170, -60), (300, 100)), [img("#00000066", "Sprites/UI/ButtonRounded")],
           [ui("Icon", rect((0, 0.5), (0, 0.5), (55, 0), (80, 80)), [img("#FFFFFF", "Sprites/Icons/Candy")]),
            label("0", 56, name="tCandies", localised=False, r=rect((0, 0), (1, 1), (40, 0), (-80, 0)))]),
        ui("Energy", rect(top, top, (0, -60), (460, 44)), [img("#00000066", "Sprites/UI/ButtonRounded")],
           [ui("iTraining", rect((0, 0), (1, 1), (0, 0), (-12, -12)),
               [img("#66BB6A", imageType="Filled", fillMethod="Horizontal", fillAmount=1)]),
            label("ENERGY", 30, name="Label", r=rect())]),
        training_gauge(),
    ], active=False)


# ---------------------------------------------------------------- placing

def _find(node, path):
    for name in path.split("/")[1:]:
        node = next(c for c in node.get("children", []) if c["name"] == name)
    return node


def _component(node, kind):
    return next(c for c in node["components"] if c["type"] == kind)


def place(game, canvas):
    hands_controller()
    throwables()
    camera = _find(game, "Game/Player/Character/View/Camera")
    camera["children"] = [c for c in camera["children"] if c["name"] != "Hands"] + [hands()]
    player = _find(game, "Game/Player")
    _component(player, "PlayerHomeState")["candySpot"] = HANDS_PATH + "/HandR/Grip/HeldSpot"
    fight = _component(player, "PlayerFightState")
    fight.setdefault("cookieSpot", HANDS_PATH + "/HandL/Grip/HeldSpot")
    skins = _component(player, "SkinManager")
    skins["hand"] = [HANDS_PATH + "/HandL/Grip/Palm", HANDS_PATH + "/HandR/Grip/Palm"]
    # Skin 0 is the hands' own look; skin 1 is sold in the shop.
    gold = mat("PlayerGloveGold", "#FFC107", gloss=0.6)
    skins["skins"] = [{"mat": ["Materials/PlayerGlove", "Materials/PlayerGlove"]}, {"mat": [gold, gold]}]
    menu_game = _find(canvas, "Canvas/MenuGame")
    menu_game["children"] = [menu_pet() if c["name"] == "MenuPet" else c for c in menu_game["children"]]
