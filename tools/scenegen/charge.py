"""The charge screen, its charge template and the nursery panel, for tools/scenegen/scenegen.py."""
import os


def _sg():
    import scenegen
    return scenegen


def charge_template():
    """One charge: a glowing dot thrown up the screen by its 2D body, burst by a press."""
    sg = _sg()
    sg.write(os.path.join(sg.RES, "Ui", "Charge.json"), {
        "name": "Charge",
        "components": [sg.rect((0.5, 0), (0.5, 0), (0, -100), (150, 150)),
                       sg.img("#B5E48C", "Sprites/UI/Circle", True),
                       {"type": "EventTrigger"},
                       # Mass 1: the up force is a throw of 3000 units/s; this gravity turns it back at about
                       # two thirds of the screen after 1.2 s.
                       {"type": "Rigidbody2D", "mass": 1, "gravityScale": 250, "drag": 0, "freezeRotation": True},
                       {"type": "UltimateCharge"}],
        "children": [sg.ui("Core", sg.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (80, 80)),
                           [sg.img("#FFFFFF", "Sprites/UI/Circle")]),
                     sg.ui("Spark", sg.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (60, 60)),
                           [sg.img("#FFF59D", "Sprites/UI/Star")])]})


def menu_ultimate():
    sg = _sg()
    centre, top = (0.5, 0.5), (0.5, 1)
    root = "Canvas/MenuUltimate"
    return sg.ui("MenuUltimate", sg.rect(), [
        sg.img("#0D1B2AB3", raycast=True),
        {"type": "MenuUltimate", "chargeTemplate": "Ui/Charge", "trash": root + "/Trash",
         "sJauge": root + "/sJauge", "iPerfect": root + "/iPerfect"}], [
        sg.label("CHARGE_TITLE", 84, "#FFD54F", name="Title", r=sg.rect(top, top, (0, -300), (1100, 140))),
        sg.label("CHARGE_HINT", 52, bold=False, name="Hint", r=sg.rect(top, top, (0, -420), (1100, 100))),
        sg.ui("sJauge", sg.rect(top, top, (0, -560), (960, 80)), [
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
             "transition": "None", "targetGraphic": root + "/sJauge/FillArea/Fill",
             "fillRect": root + "/sJauge/FillArea/Fill"}], [
            # The frame's sprite is dark inside: it is the gauge's back, under the fill.
            sg.ui("Frame", sg.rect(), [sg.img("#FFD54F", "Sprites/UI/GaugeFrame")]),
            sg.ui("FillArea", sg.rect((0, 0), (1, 1), (0, 0), (-24, -24)), [], [
                sg.ui("Fill", sg.rect((0, 0), (0, 1)), [sg.img("#FFFFFF", "Sprites/UI/Gauge")])])]),
        sg.ui("Trash", sg.rect()),
        # The image is switched, not the object: the sign shows only while its image is enabled.
        sg.ui("iPerfect", sg.rect(centre, centre, (0, 350), (420, 420)),
              [sg.img("#FFD54F", "Sprites/UI/Star", enabled=False)]),
    ], active=False)


def menu_nursery():
    sg = _sg()
    centre, top, bottom = (0.5, 0.5), (0.5, 1), (0.5, 0)
    root = "Canvas/MenuNursery"

    def column(name, key, x):
        return sg.ui(name + "Column", sg.rect(top, top, (x, -310), (530, 1210), pivot=(0.5, 1)),
                     [sg.img("#00000055")], [
            sg.label(key, 46, "#B2DFDB", name="Header", r=sg.rect((0, 1), (1, 1), (0, -45), (0, 90))),
            sg.ui(name, sg.rect((0, 0), (1, 1), (0, -45), (-20, -110)),
                  [{"type": "VerticalLayoutGroup", "spacing": 12, "childAlignment": "UpperCenter",
                    "childForceExpandWidth": False, "childForceExpandHeight": False}])])

    return sg.ui("MenuNursery", sg.rect(centre, centre, (0, 60), (1160, 2000)), [
        # Large panels stay square-cornered: the rounded sprite does not stretch this far.
        sg.img("#263238F2", raycast=True),
        {"type": "MenuNursery", "contentPlace": root + "/PlaceColumn/Place",
         "contentTake": root + "/TakeColumn/Take", "bTemplate": "Ui/ButtonMonster",
         "countText": root + "/Count/countText", "bBack": root + "/bBack"}], [
        sg.label("NURSERY", 80, name="Title", r=sg.rect(top, top, (0, -90), (1100, 130))),
        sg.label("NURSERY_HINT", 40, "#CFD8DC", False, name="Hint", r=sg.rect(top, top, (0, -215), (1080, 140))),
        column("Place", "NURSERY_TEAM", -280),
        column("Take", "NURSERY_IN", 280),
        sg.ui("Count", sg.rect(bottom, bottom, (0, 300), (640, 110)), [], [
            sg.label("NURSERY_COUNT", 46, bold=False, name="Caption", r=sg.rect((0, 0), (0.62, 1))),
            sg.label("0/3", 72, "#00FF00", name="countText", localised=False, r=sg.rect((0.62, 0), (1, 1)))]),
        sg.button("bBack", "BACK", bottom, (0, 140), (460, 170), "#3D4C6B", 60),
    ], active=False)


def screens():
    """The charge screen and the nursery panel, in canvas order; writes the charge template."""
    charge_template()
    return [menu_ultimate(), menu_nursery()]
