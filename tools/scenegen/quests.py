"""The quest chain: the quest panel, its row template and the quest button on the HUD.

Used by scenegen.py: screen(menu_game) writes the row template, puts the quest button on the HUD and returns
the panel.
"""
import os

import scenegen as sg

# The chain in order: kind (its event and icon), events needed, reward, reward quantity. Only kinds that some
# gameplay raises, and only rewards that pay.
CHAIN = [
    ("Fight", 2, "Candy", 5),
    ("Box", 2, "Cookie", 2),
    ("Training", 3, "Candy", 3),
    ("Revive", 1, "Cookie", 3),
    ("Ultimate", 1, "Adoption", 1),
    ("Adoption", 1, "Candy", 10),
    ("Fight", 5, "Cookie", 5),
    ("Evolution", 1, "Adoption", 1),
    ("BadgeWood", 1, "Candy", 15),
]
EVENTS = ["Fight", "Box", "BadgeWood", "BadgeWater", "BadgeEarth", "Training", "Adoption", "Evolution", "Ultimate",
          "Revive"]

PANEL = "Canvas/MenuQuests"
BUTTON = "Canvas/MenuGame/bQuest"


def row_template():
    rect, ui, img = sg.rect, sg.ui, sg.img
    centre, left = (0.5, 0.5), (0, 0.5)

    def text(name, value, size, r, color="#FFFFFF", align="MiddleCenter", fit=False, localised=False):
        comps = [{"type": "Text", "text": value, "fontSize": size, "fontStyle": "Bold", "alignment": align,
                  "color": color, "raycastTarget": False}]
        if fit:
            # Longer translations shrink instead of wrapping out of the row.
            comps[0].update({"resizeTextForBestFit": True, "resizeTextMinSize": 24, "resizeTextMaxSize": size})
        if localised:
            comps.append({"type": "I18nElement"})
        return ui(name, r, comps)

    sg.write(os.path.join(sg.RES, "Ui", "QuestBloc.json"), {
        "name": "QuestBloc",
        "components": [rect(centre, centre, (0, 0), (980, 240)),
                       {"type": "LayoutElement", "preferredWidth": 980, "preferredHeight": 240},
                       img("#3A4A52", "Sprites/UI/ButtonRounded"),
                       {"type": "QuestBloc", "bReward": "bReward", "quantityBar": "QuantityBar",
                        "questIcon": "RoundShadow/Round/QuestIcon", "rewardIcon": "RoundShadow/Round/RewardIcon",
                        "rewardIcon2": "bReward/RewardIcon2", "tQuestQuantity": "QuantityBar/tQuestQuantity",
                        "tRewardQuantity": "RoundShadow/Round/RewardIcon/tRewardQuantity",
                        "tRewardQuantity2": "bReward/tRewardQuantity2", "maskFiller": "QuantityBar/MaskFiller",
                        "round": "RoundShadow/Round", "roundShadow": "RoundShadow", "tQuestName": "tQuestName"}],
        "children": [
            ui("RoundShadow", rect(left, left, (130, -6), (190, 190)), [img("#00000059", "Sprites/UI/Circle")], [
                ui("Round", rect(centre, centre, (0, 6), (190, 190)), [img("#FFFFFF", "Sprites/UI/Circle")], [
                    ui("QuestIcon", rect(centre, centre, (0, 0), (130, 130)), [img("#FFFFFF", "Sprites/Icons/Fight")]),
                    ui("RewardIcon", rect(centre, centre, (0, 0), (130, 130)), [img("#FFFFFF", "Sprites/Icons/Candy")], [
                        ui("tRewardQuantity", rect((0.5, 0), (0.5, 0), (0, -4), (160, 60)), [
                            {"type": "Text", "text": "x0", "fontSize": 44, "fontStyle": "Bold",
                             "alignment": "MiddleCenter", "color": "#263238", "raycastTarget": False}], [
                            # Where the progress bar stood: shown with the armed reward, gone with the claim.
                            text("Claim", "QUEST_CLAIM", 40, rect(centre, centre, (370, 24), (520, 64)), "#A5D6A7",
                                 fit=True, localised=True)])],
                       active=False)])]),
            text("tQuestName", "", 40, rect(left, left, (500, 48), (520, 80)), align="MiddleLeft", fit=True),
            ui("QuantityBar", rect(left, left, (500, -45), (520, 64)), [img("#00000066", "Sprites/UI/ButtonRounded")], [
                ui("MaskFiller", rect((0, 0), (1, 1), (0, 0), (-8, -8)),
                   [img("#66BB6A", "Sprites/UI/ButtonRounded", imageType="Filled", fillMethod="Horizontal",
                        fillAmount=0)]),
                text("tQuestQuantity", "0/1", 44, rect())]),
            ui("bReward", rect((1, 0.5), (1, 0.5), (-110, 0), (170, 190)),
               [img("#FFB300", "Sprites/UI/ButtonRounded", True), {"type": "Button"}], [
                ui("RewardIcon2", rect(centre, centre, (0, 22), (100, 100)), [img("#FFFFFF", "Sprites/Icons/Candy")]),
                text("tRewardQuantity2", "x0", 44, rect((0, 0), (1, 0), (0, 36), (0, 60)))]),
        ]})
    return "Ui/QuestBloc"


def quest_button():
    rect, ui, img = sg.rect, sg.ui, sg.img
    tl = (0, 1)
    return ui("bQuest", rect(tl, tl, (170, -300), (260, 120)),
              [img("#26A69A", "Sprites/UI/ButtonRounded", True), {"type": "Button"},
               {"type": "DailyQuests", "bQuest": BUTTON, "menuQuest": PANEL,
                "notification": BUTTON + "/Notification"}], [
        sg.label("QUESTS", 44),
        ui("Notification", rect((1, 1), (1, 1), (-12, -12), (56, 56)), [img("#E53935", "Sprites/UI/Circle")],
           active=False)], active=False)


def panel(template):
    rect, ui, img = sg.rect, sg.ui, sg.img
    centre = (0.5, 0.5)
    return ui("MenuQuests", rect(centre, centre, (0, 250), (1100, 520)), [
        img("#263238E6", "Sprites/UI/ButtonRounded", True),
        {"type": "MenuQuests", "dailyQuests": BUTTON, "questBlocTemplate": template, "questsParent": PANEL + "/Quests",
         "questEvents": [{"eventName": n} for n in EVENTS],
         "quests": [{"quest": k, "quantity": q, "currentQuantity": 0, "reward": r, "rewardQuantity": n}
                    for k, q, r, n in CHAIN]}], [
        sg.label("QUESTS", 72, name="Title", r=rect((0, 1), (1, 1), (0, -80), (0, 140))),
        # Rows stand at one place: the next row covers the claimed one while it fades.
        ui("Quests", rect((0, 0), (1, 1), (0, -60), (-60, -160)))], active=False)


def screen(menu_game):
    """The quest panel; the quest button joins the HUD's buttons, under its overlays (minimap, rating)."""
    children = menu_game.setdefault("children", [])
    names = [c.get("name") for c in children]
    at = names.index("bElement") + 1 if "bElement" in names else len(children)
    children.insert(at, quest_button())
    return panel(row_template())
