"""Special-attack effects of every species and the combat hit effects, for scenegen.py.

An effect instance stands at the attacker's feet, facing the opponent along +z; the opponent stands about
LONG_DISTANCE_ATTACK (5) ahead. The charge builds up over two seconds, the blast comes close to the hit at
2.25 s. Every effect removes itself (FxLifetime) once its particles are gone.

MonsterGenericSpecial's TimedEffect entries shake the camera with strength = shakeDuration and duration =
shakeStrength: write the entries for that order.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "content", "Resources")

# The effect family of each species, by name.
FAMILY = {
    "Sprout": "Monster50Special", "Bloomhorn": "Monster30Special",
    "Splash": "Monster50Special", "Tidefin": "Monster3Special",
    "Ember": "Monster4Special", "Blazemaw": "Monster30Special",
    "Shade": "MonsterGenericSpecial", "Nightclaw": "Monster54Special",
    "Glim": "MonsterGenericSpecial", "Radiant": "Monster54Special",
    "Prism": "MonsterGenericSpecial", "Prismking": "Monster4Special",
    "Leospio": "Monster30Special", "Silverwing": "Monster3Special", "Goldenpaw": "Monster4Special",
}
TARGET = 5.0  # the opponent's distance ahead
SPARKLE = "Materials/Sparkle"
UP = [-90, 0, 0]  # turns a cone (which emits along +z) upward


def _write(rel, data):
    path = os.path.join(RES, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def _alpha(color, a):
    return color[:7] + "%02X" % a


def _mix(color, other, t):
    a = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(a, b))


def particles(name, color, life, speed, size, rate=0.0, burst=0, loop=True, shape=None, pos=(0, 0, 0),
              rot=(0, 0, 0), space="Local", seed=1, active=True, fade=True, shrink=None, max_particles=None,
              gravity=0.0, stretch=None, duration=None, play_on_awake=True):
    """One particle system object; `rate` per second while looping, `burst` particles at once."""
    ps = {"type": "ParticleSystem", "randomSeed": seed,
          "main": {"duration": duration if duration is not None else (2.0 if loop else life[1]), "loop": loop,
                   "startLifetime": {"min": life[0], "max": life[1]},
                   "startSpeed": {"min": speed[0], "max": speed[1]},
                   "startSize": {"min": size[0], "max": size[1]}, "startColor": color,
                   "gravityModifier": gravity, "playOnAwake": play_on_awake,
                   "maxParticles": max_particles or max(16, int(rate * life[1] * 1.3) + burst + 4),
                   "simulationSpace": space},
          "emission": {"rateOverTime": rate, "bursts": [{"time": 0, "count": burst}] if burst else []}}
    if shape:
        ps["shape"] = dict({"enabled": True}, **shape)
    else:
        ps["shape"] = {"enabled": False}
    if fade:
        ps["colorOverLifetime"] = {"enabled": True, "start": "#FFFFFFFF", "end": "#FFFFFF00"}
    if shrink is not None:
        ps["sizeOverLifetime"] = {"enabled": True, "start": 1, "end": shrink}
    renderer = {"type": "ParticleSystemRenderer", "sharedMaterials": [SPARKLE]}
    if stretch:
        renderer.update({"renderMode": "Stretch", "lengthScale": stretch})
    return {"name": name, "active": active, "transform": {"position": list(pos), "rotation": list(rot)},
            "components": [ps, renderer]}


def _sphere(r):
    return {"shapeType": "Sphere", "radius": r}


def _cone(angle, r):
    return {"shapeType": "Cone", "angle": angle, "radius": r}


def _charging(color, light, seed, orb=True):
    """The charge rig: converging sparks, ground dust, a glow, a sphere shell and the orb (unless orb is
    false), the aura."""
    out = [
        # Sparks drawn in from a shell around the body.
        particles("Charge", light + "FF", (0.35, 0.45), (-4.5, -3.5), (0.06, 0.14), rate=80, shape=_sphere(1.7),
                  pos=(0, 0.8, 0), seed=seed, shrink=0.3, stretch=1.5),
        particles("Dust", "#D8C8A870", (0.8, 1.2), (0.4, 1.4), (0.25, 0.5), rate=70, shape=_cone(75, 1.1),
                  pos=(0, 0.05, 0), rot=UP, space="World", seed=seed + 1, shrink=1.6),
        particles("Glow", _alpha(light, 0x1A), (0.25, 0.35), (0, 0), (8, 8), rate=14, pos=(0, 0.8, 0.3),
                  seed=seed + 2, max_particles=8),
        particles("Aura", _alpha(light, 0xB0), (0.5, 0.7), (1.5, 2.5), (0.25, 0.4), rate=36, shape=_cone(15, 0.7),
                  pos=(0, 0.1, 0), rot=UP, seed=seed + 4, active=False, shrink=0.2),
    ]
    if orb:
        out.append(particles("Sphere", _alpha(light, 0xC0), (0.3, 0.45), (0.1, 0.3), (0.08, 0.16), rate=50,
                             shape=_sphere(1.0), pos=(0, 0.8, 0), seed=seed + 3))
        out.append(particles("Orb", "#FFFFFFFF", (0.2, 0.3), (0, 0), (0.25, 0.25), rate=30, pos=(0, 1.0, 0.7),
                             seed=seed + 5, fade=False, max_particles=12))
    # The pillar rises on the opponent.
    out.append(particles("PillarBlast", light + "FF", (0.5, 0.9), (10, 16), (0.35, 0.7), burst=90, loop=False,
                         shape=_cone(6, 0.6), pos=(0, 0, TARGET), rot=UP, space="World", seed=seed + 6,
                         active=False, shrink=0.3, stretch=2.5))
    out.append(particles("PillarRing", _alpha(light, 0xE0), (0.4, 0.6), (5, 7), (0.3, 0.5), burst=50, loop=False,
                         shape=_cone(90, 0.3), pos=(0, 0.1, TARGET), rot=UP, space="World", seed=seed + 7,
                         active=False, shrink=0.2))
    return out


def _refs(cls, names):
    return dict({"type": cls}, **{field: path for field, path in names.items()})


def _charging_root(cls, name, color, light, seed, extra=None):
    children = _charging(color, light, seed, orb=cls != "Monster30Special")
    refs = {"charge": "Charge", "dust": "Dust", "glow": "Glow", "aura": "Aura", "pillarBlast": "PillarBlast"}
    if cls != "Monster30Special":
        refs.update({"sphere": "Sphere", "orb": "Orb"})
    # The ring goes up with the pillar: it is the pillar's child.
    pillar = next(c for c in children if c["name"] == "PillarBlast")
    ring = next(c for c in children if c["name"] == "PillarRing")
    children.remove(ring)
    ring["active"] = True
    ring["transform"] = {"position": [0, 0, 0.1], "rotation": [0, 0, 0]}
    pillar["children"] = [ring]
    comp = _refs(cls, refs)
    if extra:
        comp.update(extra["refs"])
        children += extra["children"]
    if cls == "Monster30Special":
        comp["timer"] = 2.1
    return comp, children


def _ball(color, light, seed):
    """Monster4Special's energy ball with its trail, its target spot and the explosion."""
    ball = particles("Genkidama", light + "FF", (0.15, 0.25), (0.3, 0.8), (0.6, 0.9), rate=70,
                     shape=_sphere(0.25), pos=(0, 1.4, 0.6), seed=seed + 8, active=False, shrink=0.4)
    # A steady white core inside the swirl.
    ball["children"] = [particles("Core", "#FFFFFFFF", (0.12, 0.12), (0, 0), (1.0, 1.0), rate=40, seed=seed + 10,
                                  fade=False, max_particles=8)]
    ball["components"].append({"type": "TrailRenderer", "time": 0.3, "startWidth": 0.6, "endWidth": 0.0,
                               "startColor": _alpha(light, 0xE0), "endColor": _alpha(color, 0x00),
                               "sharedMaterials": ["Materials/Trail"]})
    explosion = particles("Explosion", light + "FF", (0.4, 0.7), (4, 9), (0.3, 0.7), burst=120, loop=False,
                          shape=_sphere(0.4), pos=(0, 0.8, TARGET), space="World", seed=seed + 9, active=False,
                          shrink=0.2, stretch=1.8, play_on_awake=False)
    return {"refs": {"explosion": "Explosion", "genkidama": "Genkidama", "targetSpot": "TargetSpot"},
            "children": [ball, {"name": "TargetSpot", "transform": {"position": [0, 0.8, TARGET]}}, explosion]}


def _jump_splash(color, light, seed):
    comp = {"type": "Monster50Special", "floorArea": "FloorArea", "jump": "Jump", "splash": "Splash"}
    children = [
        # A ring of motes marking the ground under the opponent.
        particles("FloorArea", _alpha(light, 0xC0), (0.5, 0.8), (0.3, 0.8), (0.2, 0.35), rate=60,
                  shape=_cone(0, 1.6), pos=(0, 0.05, TARGET), rot=UP, seed=seed, active=False, shrink=0.5),
        particles("Jump", _alpha(light, 0xE0), (0.5, 0.8), (3, 6), (0.2, 0.4), burst=60, loop=False,
                  shape=_cone(35, 0.6), pos=(0, 0.05, 0), rot=UP, space="World", seed=seed + 1, active=False,
                  gravity=0.6, shrink=0.3),
        particles("Splash", light + "FF", (0.6, 1.0), (5, 10), (0.25, 0.55), burst=110, loop=False,
                  shape=_cone(55, 0.8), pos=(0, 0.05, TARGET), rot=UP, space="World", seed=seed + 2, active=False,
                  gravity=1.2, shrink=0.3, stretch=1.4),
    ]
    return comp, children


def _generic(color, light, seed):
    """Three strikes on the opponent, each with its shake (strength in shakeDuration, see the module note)."""
    spots = [(-0.9, 1.2), (0.9, 0.9), (0, 0.8)]
    children, effects = [], []
    for i, (x, y) in enumerate(spots):
        last = i == len(spots) - 1
        # Additive particles: the light tint shows on any ground, a dark type colour would not.
        children.append(particles("Strike%d" % i, (_mix(light, "#FFFFFF", 0.4) if last else light) + "FF",
                                  (0.4, 0.7), (3, 9) if last else (2, 6), (0.3, 0.7) if last else (0.25, 0.5),
                                  burst=110 if last else 50, loop=False, shape=_sphere(0.5 if last else 0.3),
                                  pos=(x, y, TARGET), space="World", seed=seed + i, active=False, shrink=0.2,
                                  stretch=1.6, play_on_awake=False))
        effects.append({"effect": "Strike%d" % i, "timer": [1.0, 1.6, 2.25][i],
                        "shakeDuration": 1.0 if last else 0.3, "shakeStrength": 0.4 if last else 0.15})
    children.append(particles("Gather", _alpha(light, 0xC0), (0.4, 0.5), (-3, -2), (0.1, 0.2), rate=50,
                              shape=_sphere(1.4), pos=(0, 0.8, 0), seed=seed + 5, shrink=0.3, duration=2.25))
    return {"type": "MonsterGenericSpecial", "effects": effects}, children


def special(name, color):
    """Writes the species' effect template and returns its resource path."""
    cls = FAMILY.get(name, "MonsterGenericSpecial")
    light = _mix(color, "#FFFFFF", 0.55)
    seed = 11 + sum(map(ord, name)) % 97
    if cls in ("Monster3Special", "Monster54Special", "Monster30Special"):
        comp, children = _charging_root(cls, name, color, light, seed)
    elif cls == "Monster4Special":
        comp, children = _charging_root(cls, name, color, light, seed, _ball(color, light, seed))
    elif cls == "Monster50Special":
        comp, children = _jump_splash(color, light, seed)
    else:
        comp, children = _generic(color, light, seed)
    _write("Monsters/Specials/" + name, {
        "name": name + "Special",
        "components": [comp, {"type": "FxLifetime", "lifetime": 4.5, "stopBefore": 1.2}],
        "children": children})
    combat_fx()
    return "Monsters/Specials/" + name


_COMBAT_WRITTEN = []


def combat_fx():
    """The hit, knock-out and stun effects the combat instantiates by name."""
    if _COMBAT_WRITTEN:
        return
    _COMBAT_WRITTEN.append(True)
    # The hit lands at the defender's centre: the sparks leave its body fast and the flash is wider than it.
    hit = particles("HitEffect", "#FFB347FF", (0.25, 0.4), (6, 11), (0.14, 0.28), burst=30, loop=False,
                    shape=_sphere(0.3), space="World", seed=21, shrink=0.2, stretch=2.0)
    hit["children"] = [
        particles("Flash", "#FFF6D8FF", (0.15, 0.15), (0, 0), (1.8, 1.8), burst=1, loop=False, seed=22,
                  shrink=1.8),
        particles("Ring", "#FFFFFFC0", (0.2, 0.25), (4, 5), (0.14, 0.2), burst=20, loop=False,
                  shape=_cone(90, 0.05), rot=(0, 0, 0), seed=23, shrink=0.4),
    ]
    hit["components"].append({"type": "FxLifetime", "lifetime": 1.0})
    _write("FX/HitEffect", hit)

    puff = particles("PuffEffect", "#F1F1F1D0", (0.5, 0.9), (0.8, 2.2), (0.35, 0.65), burst=36, loop=False,
                     shape=_sphere(0.4), space="World", seed=24, shrink=1.6)
    puff["components"].append({"type": "FxLifetime", "lifetime": 1.5})
    _write("FX/PuffEffect", puff)

    # Stars circling over the stunned monster's stats group (instantiated turned -90 about x).
    stun = particles("StunEffect", "#FFFF3FFF", (0.6, 0.9), (0.2, 0.5), (0.15, 0.3), rate=14, loop=True,
                     shape=_cone(0, 0.45), space="Local", seed=25, shrink=0.5, duration=1.5)
    stun["components"].append({"type": "FxLifetime", "lifetime": 1.6})
    _write("FX/StunEffect", stun)


def special_animation(controller):
    """Gives the monsters' controller its own special-attack clip: the model winds up through the charge and
    lunges at the blast. Its events call MonsterAnimationSound (ChargeAttack, BigAttack) on the monster."""
    controller["clips"].append({
        "name": "Special", "duration": 2.4, "loop": False,
        "curves": [{"path": "Model", "property": "localPosition", "tangents": "smooth", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [0, 0.15, -0.12]},
            {"time": 1.9, "value": [0, 0.22, -0.18]}, {"time": 2.05, "value": [0, 0.05, 0.5]},
            {"time": 2.4, "value": [0, 0, 0]}]}],
        "events": [{"time": 0.05, "function": "ChargeAttack"}, {"time": 2.0, "function": "BigAttack"}]})
    controller["states"].append({"name": "Special", "clip": "Special",
                                 "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]})
    for t in controller["anyState"]:
        if any(c["parameter"] == "Special" for c in t["conditions"]):
            t["to"] = "Special"
