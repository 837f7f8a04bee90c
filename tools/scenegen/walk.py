"""The outdoor prompts and the shop's articles, placed by scenegen.py.

prompts(sg) returns the five world prompts of the outdoor HUD; articles(sg) writes the shop's article
templates World/Article0..2 (each map's shop stands one on each of its three places).
"""
import os

# index (saved purchase count suffix, and the skin number a skin pickup carries), name, price, limit (0: none),
# pickup template, goods colour, goods mesh.
ARTICLES = [
    (0, "Candy", 50, 0, "Templates/CandyDroppable", "#FF5CA8", "Sphere"),
    (2, "Cookie", 100, 3, "Templates/CookieDroppable", "#C68642", "Cylinder"),
    (1, "Skin", 500, 1, "Templates/SkinDroppable", "#7E57C2", "Cube"),
]


def prompts(sg):
    bottom, centre = (0.5, 0), (0.5, 0.5)

    def prompt(cls, key, color, field="bBreak"):
        return sg.ui(cls, sg.rect(bottom, bottom, (0, 480), (700, 200)),
                     [{"type": cls, field: "Canvas/MenuGame/%s/%s" % (cls, field)}],
                     [sg.button(field, key, centre, (0, 0), (640, 180), color, 64)], active=False)

    return [
        prompt("MenuAgro", "FIGHT", "#E53935", "bFight"),
        prompt("MenuBox", "BREAK", "#8D6E63"),
        prompt("MenuNurse", "NURSERY", "#26A69A"),
        prompt("MenuArticle", "BUY", "#FFB300", "bBuy"),
        prompt("MenuArena", "GO", "#5C6BC0", "bGo"),
    ]


def world_text(sg, name, text, pos, size, font, color="#FFFFFF", localised=False, active=True, plate=None):
    """A small world-space canvas facing the shop's door, with one text."""
    comps = [{"type": "Text", "text": text, "fontSize": font, "fontStyle": "Bold", "alignment": "MiddleCenter",
              "color": color, "raycastTarget": False}]
    if localised:
        comps.append({"type": "I18nElement"})
    children = []
    if plate:
        children.append(sg.ui("Plate", sg.rect(), [sg.img(plate, "Sprites/UI/ButtonRounded")]))
    children.append(sg.ui("Label", sg.rect(), comps))
    o = {"name": name, "transform": {"position": list(pos), "rotation": [0, 180, 0], "scale": [0.004, 0.004, 0.004]},
         "components": [{"type": "RectTransform", "sizeDelta": list(size)}, {"type": "Canvas", "renderMode": "WorldSpace"}],
         "children": children}
    if not active:
        o["active"] = False
    return o


def articles(sg):
    res = sg.RES
    sg.write(os.path.join(res, "World", "ArticleAnimator.controller.json"),
             {"parameters": [{"name": "Give", "type": "trigger"}], "states": [{"name": "Idle"}], "defaultState": "Idle"})
    plate = sg.mat("ShopPlate", "#F5F5F5")
    for number, (index, name, price, limit, pickup, color, mesh) in enumerate(ARTICLES):
        goods = sg.mat("Shop" + name, color, gloss=0.5)
        model = {"name": "Model", "children": [
            sg.prim("Base", "Cylinder", plate, (0, 0.04, 0), scale=(0.7, 0.04, 0.7)),
            # Resting on the plate: a candy ball, a cookie disc, a skin box.
            sg.prim("Goods", mesh, goods, (0, 0.16 if mesh == "Cylinder" else 0.28, 0),
                    (0, 30, 0) if mesh == "Cube" else (0, 0, 0),
                    (0.4, 0.4, 0.4) if mesh != "Cylinder" else (0.45, 0.08, 0.45)),
        ]}
        article = {"type": "Article", "price": price, "index": index, "tPrice": "Price/Label",
                   "articleObject": "Model", "droppable": pickup, "animator": ".",
                   "outOFOrder": "SoldOut", "spriteId": 0}
        children = [model, world_text(sg, "Price", str(price), (0, 0.85, 0.2), (260, 110), 72, "#3E2723",
                                      plate="#FFC107")]
        if limit:
            article.update({"hasLimit": True, "limit": limit, "limitParent": "Limit", "tLimit": "Limit/Label"})
            children.append(world_text(sg, "Limit", "%d/%d" % (limit, limit), (0, 1.3, 0.2), (200, 80), 56,
                                       active=False, plate="#37474F"))
        children.append(world_text(sg, "SoldOut", "SHOP_SOLD_OUT", (0, 0.45, 0.35), (320, 110), 56,
                                   localised=True, active=False, plate="#E53935"))
        sg.write(os.path.join(res, "World", "Article%d.json" % number), {
            "name": "Article" + str(number),
            "components": [
                article,
                {"type": "Animator", "controller": "World/ArticleAnimator"},
                {"type": "BoxCollider", "center": [0, 0.2, 0], "size": [1, 1.2, 1]},
                {"type": "Outline", "enabled": False, "color": "#00FF00FF", "width": 4},
            ],
            "children": children,
        }, "Shop article %s: %d money%s. Written by tools/scenegen/walk.py." % (
            name, price, ", %d in stock" % limit if limit else ""))
