"""The fight screens (battle HUD, fight-end panel) and the coin tossed at the start of a fight, placed by
scenegen.py.

screens(sg) returns [MenuFight, MenuFightEnd]; coin(sg) returns the coin display that hangs in front of the
player's camera; fight_state(sg, player_path) the fight state's component.
"""

CAMERA = "Game/Player/Character/View/Camera"
# The type icons are drawn about a quarter of a unit wide on the coin.
ICON_PPU = 512


def screens(sg):
    bottom, centre, top = (0.5, 0), (0.5, 0.5), (0.5, 1)
    # The HUD's own rect spans the lower part of the screen: the code places its top edge 1544 up.
    menu_fight = sg.ui("MenuFight", sg.rect(bottom, bottom, (0, 1544), (1248, 1544), pivot=(0.5, 1)), [
        {"type": "MenuFight", "tCookies": "Canvas/MenuFight/bCookie/tCookies", "bCookie": "Canvas/MenuFight/bCookie",
         "bAttack": "Canvas/MenuFight/bAttack", "bSpecial": "Canvas/MenuFight/bSpecial",
         "levelBanner": "Canvas/MenuFight/bSpecial/LevelBanner", "tTurn": "Canvas/MenuFight/bSpecial/tTurn",
         "tShields": "Canvas/MenuFight/Shields/tShields", "tBoosts": "Canvas/MenuFight/Boosts/tBoosts",
         "bElement": "Canvas/MenuFight/bElement", "elementTab": "Canvas/MenuFight/ElementTab",
         "rewwardCookie": "Canvas/MenuFight/bCookie/Ad"}], [
        sg.ui("bAttack", sg.rect(bottom, bottom, (-390, 330), (340, 260)),
              [sg.img("#E53935", "Sprites/UI/ButtonRounded", True), {"type": "Button"}], [
            sg.ui("Icon", sg.rect(centre, centre, (0, 30), (130, 130)), [sg.img("#FFFFFF", "Sprites/Icons/Fight")]),
            sg.label("ATTACK", 46, r=sg.rect((0, 0), (1, 0.33)))]),
        sg.ui("bSpecial", sg.rect(bottom, bottom, (0, 330), (340, 260)),
              [sg.img("#8E44AD", "Sprites/UI/ButtonRounded", True), {"type": "Button"}], [
            sg.ui("Icon", sg.rect(centre, centre, (0, 30), (130, 130)), [sg.img("#FFFFFF", "Sprites/Icons/Ultimate")]),
            sg.label("SPECIAL", 46, r=sg.rect((0, 0), (1, 0.33))),
            sg.ui("LevelBanner", sg.rect(top, top, (0, 30), (320, 70)), [sg.img("#FFD54F", "Sprites/UI/ButtonRounded")],
                  [sg.label("LEVEL_5", 36, "#3E2723")], active=False),
            sg.ui("tTurn", sg.rect((1, 1), (1, 1), (-20, -20), (96, 96)),
                  [sg.img("#212121E6", "Sprites/UI/ButtonRounded"),
                   {"type": "Text", "text": "0", "fontSize": 60, "alignment": "MiddleCenter", "color": "#FFFFFF",
                    "raycastTarget": False, "fontStyle": "Bold"}], active=False)]),
        sg.ui("bCookie", sg.rect(bottom, bottom, (390, 330), (340, 260)),
              [sg.img("#8D6E63", "Sprites/UI/ButtonRounded", True), {"type": "Button"}], [
            sg.ui("Icon", sg.rect(centre, centre, (0, 30), (130, 130)), [sg.img("#FFFFFF", "Sprites/Icons/Cookie")]),
            sg.label("0", 50, name="tCookies", localised=False, r=sg.rect((0, 0), (1, 0.33))),
            sg.ui("Ad", sg.rect((1, 1), (1, 1), (-20, -20), (84, 84)),
                  [sg.img("#FFFFFF", "Sprites/UI/Star")], [sg.label("FIGHT_AD", 28, "#3E2723", name="Label")], active=False)]),
        sg.ui("Shields", sg.rect(bottom, bottom, (-470, 560), (210, 90)),
              [sg.img("#00000080", "Sprites/UI/ButtonRounded")], [
            sg.ui("Icon", sg.rect((0, 0.5), (0, 0.5), (50, 0), (70, 70)), [sg.img("#FFFFFF", "Sprites/Icons/Shield")]),
            sg.label("0", 50, name="tShields", localised=False, r=sg.rect((0.45, 0), (1, 1)))], active=False),
        sg.ui("Boosts", sg.rect(bottom, bottom, (-240, 560), (210, 90)),
              [sg.img("#00000080", "Sprites/UI/ButtonRounded")], [
            sg.ui("Icon", sg.rect((0, 0.5), (0, 0.5), (50, 0), (70, 70)), [sg.img("#FFFFFF", "Sprites/Icons/Boost")]),
            sg.label("0", 50, name="tBoosts", localised=False, r=sg.rect((0.45, 0), (1, 1)))], active=False),
        sg.button("bElement", "ELEMENTS", bottom, (430, 560), (300, 90), "#5C6BC0", 36),
        sg.panel("ElementTab", "#263238E6", sg.rect(bottom, bottom, (0, 1000), (1100, 700)),
                 [sg.label("ELEMENTS_TABLE", 44, bold=False, name="Table",
                           r=sg.rect((0, 0), (1, 1), (0, 0), (-60, -60)))], active=False),
    ], active=False)
    menu_fight_end = sg.ui("MenuFightEnd", sg.rect(), [
        sg.img("#00000080", raycast=True),
        {"type": "MenuFightEnd", "bNext": "Canvas/MenuFightEnd/bNext", "bDouble": "Canvas/MenuFightEnd/bDouble",
         "tNext": "Canvas/MenuFightEnd/bNext/Label", "tMoney": "Canvas/MenuFightEnd/Money/tMoney",
         "tReward": "Canvas/MenuFightEnd/tReward"}], [
        sg.panel("Card", "#263238E6", sg.rect(centre, centre, (0, 100), (1000, 820)), [
            sg.ui("Star", sg.rect(top, top, (0, -140), (220, 220)), [sg.img("#FFD54F", "Sprites/UI/Star")]),
            sg.label("FIGHT_WON", 56, bold=False, name="Caption", r=sg.rect((0, 0), (1, 0.3), (0, 0), (-80, 0)))]),
        sg.label("VICTORY", 120, "#FFD54F", name="tReward", r=sg.rect(centre, centre, (0, 140), (1000, 200))),
        sg.ui("Money", sg.rect(centre, centre, (0, -20), (500, 120)), [],
              [sg.label("0", 80, "#FFC107", name="tMoney", localised=False)], active=False),
        sg.button("bNext", "NEXT", bottom, (0, 520), (600, 200), "#43A047", 80),
        sg.button("bDouble", "DOUBLE", bottom, (0, 280), (600, 160), "#FFB300", 60, active=False),
    ], active=False)
    return [menu_fight, menu_fight_end]


def coin(sg):
    """The coin display in front of the view: a disc whose two faces carry the monsters' icons. The Coin
    object turns about x and jumps; the disc lies in its xy plane, facing the camera."""
    path = CAMERA + "/CoinFlip"
    sg.mat("CoinGold", "#FFC83D", gloss=0.7)
    sg.mat("CoinRim", "#C8901A", gloss=0.5)
    return {"name": "CoinFlip", "active": False, "transform": {"position": [0, -0.12, 1.1]}, "components": [
        {"type": "CoinFlip", "coin": path + "/Coin", "iconAlly": path + "/Coin/Ally", "iconEnemy": path + "/Coin/Enemy"}],
        "children": [{"name": "Coin", "children": [
            sg.prim("Disc", "Cylinder", "Materials/CoinGold", rot=(90, 0, 0), scale=(0.36, 0.012, 0.36)),
            sg.prim("Rim", "Cylinder", "Materials/CoinRim", rot=(90, 0, 0), scale=(0.38, 0.008, 0.38)),
            {"name": "Ally", "transform": {"position": [0, 0, -0.014]},
             "components": [{"type": "SpriteRenderer", "pixelsPerUnit": ICON_PPU}]},
            {"name": "Enemy", "transform": {"position": [0, 0, 0.014], "rotation": [180, 0, 0]},
             "components": [{"type": "SpriteRenderer", "pixelsPerUnit": ICON_PPU}]},
        ]}]}


def fight_state(player):
    # The cookie is held where the hands' scene puts it (the left hand's grip, which throws it).
    return {"type": "PlayerFightState", "state": player, "coinFlip": CAMERA + "/CoinFlip"}
