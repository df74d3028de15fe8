"""The battle world's pooled pieces: the monster HP bar, the element orb with
its trails, the skills' effect animations, the monsters' and the bonus runner's roles
and the creations that skills and ranged monsters put on the field. Layouts are our own layout documents
(docs/layout.md) built from coloured panels; the orb icons' sheet is drawn by scripts/draw-art.
Part of scripts/draw-layouts."""

from common import key, panel, write


# --- the monster HP bar ------------------------------------------------------------------------------

def hp_bar():
    return {
        "version": 1,
        "root": {"kind": "Node", "children": [
            panel("GameMonsterHPLv_Frame", (-32, -6), (64, 12), (24, 18, 30, 230), children=[
                panel("GameMonsterHPLv_Back", (2, 2), (60, 8), (90, 30, 36, 255)),
                {"kind": "LoadingBar", "name": "GameMonsterHPLv_HP", "position": [2, 2], "size": [60, 8],
                 "percent": 100, "direction": "left", "color": [226, 52, 44]},
                panel("GameMonsterHPLv_Shine", (2, 7), (60, 2), (255, 255, 255, 60)),
            ]),
            panel("GameMonsterHPLv_Badge", (-52, -10), (20, 20), (246, 196, 64, 255)),
            {"kind": "Text", "name": "GameMonsterHPLv_Lv", "position": [-42, 0], "anchor": [0.5, 0.5],
             "size": [20, 20], "text": "1", "fontSize": 14, "textColor": [60, 30, 0]},
        ]},
    }


# --- the element orb ---------------------------------------------------------------------------------

def orb_layout():
    def drop(name, side, start):
        return {"target": "GameElementOrb", "property": "position", "frames": [
            {"frame": start, "value": [40 * side, 0]},
            {"frame": start + 8, "value": [28 * side, 46]},
            {"frame": start + 16, "value": [12 * side, 24]},
            {"frame": start + 20, "value": [4 * side, 4]},
            {"frame": start + 24, "value": [0, 0]}]}
    # One position track over both ranges: LeftDown (frames 0-24) comes from the right, RightDown
    # (frames 25-49) from the left.
    left, right = drop("LeftDown", 1, 0), drop("RightDown", -1, 25)
    track = {"target": "GameElementOrb", "property": "position", "frames": left["frames"] + right["frames"]}
    return {
        "version": 1,
        "root": {"kind": "Node", "children": [
            {"kind": "Node", "name": "GameElementOrb", "children": [
                panel("GameElementShadow", (-14, -26), (28, 6), (0, 0, 0, 70)),
                {"kind": "ImageView", "name": "GameElementIcon", "anchor": [0.5, 0.5], "size": [40, 40]},
            ]},
        ]},
        "timeline": {"duration": 49, "animations": [
            {"name": "LeftDown", "start": 0, "end": 24}, {"name": "RightDown", "start": 25, "end": 49}],
            "tracks": [track, {"target": "GameElementIcon", "property": "scale", "frames": [
                {"frame": 0, "value": 0.6}, {"frame": 8, "value": 1.1}, {"frame": 24, "value": 1.0},
                {"frame": 25, "value": 0.6}, {"frame": 33, "value": 1.1}, {"frame": 49, "value": 1.0}]}]},
    }


TRAILS = {  # particle file stem: colour of its sparks
    "particle01": (70, 170, 255), "particle02": (190, 110, 255),
    "particle03": (110, 230, 110), "particle04": (255, 120, 40),
}


def trail(colour, size, life):
    """An orb's trail: our emitter document, which the engine reads for "Particle/X.plist"."""
    r, g, b = (round(c / 255.0, 6) for c in colour)
    return {"about": "An element orb's trail.", "maxParticles": 40, "duration": -1, "lifespan": life,
            "speed": 10, "angle": 0, "angleVariance": 360, "startSize": size, "finishSize": 0,
            "startColor": [r, g, b, 1], "finishColor": [r, g, b, 0]}


# --- the skills' effect animations --------------------------------------------------------------

EFFECTS = {  # name: (colours of the rays, ray count, frames, ray length)
    "HitSpark": ([(255, 250, 200), (255, 200, 80)], 6, 18, 40),
    "FlameBurst": ([(255, 120, 30), (255, 210, 60)], 8, 30, 90),
    "FrostNova": ([(150, 220, 255), (240, 250, 255)], 8, 30, 110),
    "ShadowDrop": ([(120, 60, 180), (40, 10, 70)], 5, 30, 80),
    "Meteor": ([(255, 90, 20), (255, 180, 60)], 10, 40, 140),
    "Whirl": ([(120, 240, 160), (230, 255, 240)], 6, 36, 90),
    "Abyss": ([(70, 20, 110), (170, 90, 230)], 8, 40, 130),
    "PrismRay": ([(255, 120, 200), (130, 220, 255)], 12, 30, 120),
    "SummonSmoke": ([(200, 200, 210), (150, 150, 170)], 7, 30, 70),
}


def effect(name, colours, rays, frames, length):
    children, tracks = [], []
    core = "%sCore" % name
    children.append(panel(core, (0, 0), (36, 36), colours[1] + (220,), anchor=[0.5, 0.5]))
    for i in range(rays):
        ray = "%sRay%d" % (name, i)
        children.append(panel(ray, (0, 0), (10, length), colours[i % 2] + (230,), anchor=[0.5, 0.0],
                              rotation=360.0 * i / rays))
        tracks.append({"target": ray, "property": "scale", "frames": [
            {"frame": 0, "value": [0.4, 0.1]}, {"frame": frames // 2, "value": [1.0, 1.0]},
            {"frame": frames, "value": [0.2, 1.2]}]})
    tracks += [
        {"target": core, "property": "scale", "frames": [
            {"frame": 0, "value": 0.3}, {"frame": frames // 3, "value": 1.6}, {"frame": frames, "value": 0.4}]},
        {"target": name, "property": "opacity", "frames": [
            {"frame": 0, "value": 255}, {"frame": frames * 2 // 3, "value": 230}, {"frame": frames, "value": 0}]},
        {"target": name, "property": "rotation", "frames": [
            {"frame": 0, "value": 0}, {"frame": frames, "value": 40}]},
    ]
    return {"version": 1,
            "root": {"kind": "Node", "cascadeOpacity": True, "children": children},
            "timeline": {"duration": frames, "animations": [{"name": "Play", "start": 0, "end": frames}],
                         "tracks": tracks}}


# --- unit roles ----------------------------------------------------------------------------------------
# A role's timeline holds every animation its unit plays, one after the other. The rig (everything
# but the shadow) bobs, lunges, flashes and falls; the root fades out at the end of "Die" and
# "Flee". Lengths: a step of the walk in 0.5 s, a blow in 1/3 s, a flinch in 0.2 s, a death in 0.6 s.

ROLE_ANIMATIONS = [("Walk", 30), ("Stand", 40), ("Atk", 20), ("Hit", 12), ("Die", 36), ("Cheer", 30), ("Flee", 30)]

MONSTERS = {  # stem: (body width, body height, body colour, belly colour, feature)
    "SproutSlime": (66, 52, (110, 200, 90), (190, 240, 160), "sprout"),
    "ThornBeetle": (76, 56, (120, 70, 40), (200, 150, 90), "horn"),
    "SeedSpitter": (58, 68, (90, 160, 60), (230, 210, 120), "snout"),
    "MeadowHopper": (52, 46, (170, 210, 70), (240, 250, 180), "ears"),
    "SlimeKing": (86, 70, (70, 180, 120), (170, 240, 200), "crown"),
    "ElderTreant": (100, 112, (110, 80, 50), (90, 160, 70), "leaves"),
    "CinderImp": (58, 58, (220, 80, 40), (255, 190, 90), "horns"),
    "LavaGolem": (80, 78, (90, 60, 60), (255, 120, 40), "cracks"),
    "FlameArcher": (54, 70, (200, 60, 50), (250, 200, 120), "bow"),
    "AshWisp": (50, 50, (150, 140, 150), (255, 160, 90), "flame"),
    "ImpChieftain": (78, 84, (180, 40, 40), (255, 170, 80), "crown"),
    "MagmaTitan": (104, 122, (70, 40, 40), (255, 100, 30), "cracks"),
    "TreasureThief": (56, 56, (90, 80, 140), (250, 220, 90), "sack"),
}


def darker(colour, f=0.55):
    return tuple(int(c * f) for c in colour)


def creature_parts(w, h, body, belly, feature):
    parts = [
        panel("Body", (0, 0), (w, h), body + (255,), anchor=[0.5, 0.5], children=[
            panel("Belly", (w * 0.2, h * 0.08), (w * 0.6, h * 0.45), belly + (255,)),
            panel("Outline", (0, 0), (w, 3), darker(body) + (255,)),
        ]),
        panel("FootL", (-w * 0.28, -h * 0.5), (w * 0.26, h * 0.14), darker(body) + (255,), anchor=[0.5, 0.5]),
        panel("FootR", (w * 0.28, -h * 0.5), (w * 0.26, h * 0.14), darker(body) + (255,), anchor=[0.5, 0.5]),
    ]
    for side, name in ((-1, "EyeL"), (1, "EyeR")):
        parts.append(panel(name, (side * w * 0.2, h * 0.18), (w * 0.2, w * 0.2), (255, 255, 255, 255),
                           anchor=[0.5, 0.5], children=[
                               panel(name + "Pupil", (w * 0.06, w * 0.02), (w * 0.09, w * 0.11), (30, 20, 30, 255))]))
    accent = darker(belly, 0.9)
    if feature == "sprout":
        parts.append(panel("Sprout", (0, h * 0.6), (8, 18), (60, 150, 50, 255), anchor=[0.5, 0.5],
                           children=[panel("Leaf", (6, 10), (16, 8), (120, 220, 90, 255))]))
    elif feature in ("horn", "horns"):
        for side in ((0,) if feature == "horn" else (-1, 1)):
            parts.append(panel("Horn%d" % (side + 1), (side * w * 0.25, h * 0.58), (10, 20), accent + (255,),
                               anchor=[0.5, 0.5], rotation=side * 20.0))
    elif feature == "snout":
        parts.append(panel("Snout", (0, -h * 0.05), (w * 0.3, h * 0.18), darker(body, 0.4) + (255,), anchor=[0.5, 0.5]))
    elif feature == "ears":
        for side in (-1, 1):
            parts.append(panel("Ear%d" % (side + 1), (side * w * 0.22, h * 0.62), (10, 26), body + (255,),
                               anchor=[0.5, 0.5], rotation=side * 15.0))
    elif feature == "crown":
        parts.append(panel("Crown", (0, h * 0.58), (w * 0.5, 16), (250, 210, 60, 255), anchor=[0.5, 0.5],
                           children=[panel("Gem", (w * 0.25 - 5, 4), (10, 8), (220, 40, 80, 255))]))
    elif feature == "leaves":
        for i, x in enumerate((-0.35, 0.0, 0.35)):
            parts.append(panel("Leaves%d" % i, (x * w, h * 0.55), (w * 0.42, h * 0.3), belly + (255,), anchor=[0.5, 0.5]))
    elif feature == "cracks":
        for i, (x, y, r) in enumerate(((-0.2, 0.0, 30.0), (0.15, -0.2, -25.0), (0.1, 0.3, 60.0))):
            parts.append(panel("Crack%d" % i, (x * w, y * h), (w * 0.3, 4), belly + (255,), anchor=[0.5, 0.5], rotation=r))
    elif feature == "bow":
        parts.append(panel("Bow", (w * 0.5, 0), (6, h * 0.8), (120, 70, 30, 255), anchor=[0.5, 0.5]))
    elif feature == "flame":
        parts.append(panel("Flame", (0, h * 0.6), (w * 0.4, h * 0.4), belly + (230,), anchor=[0.5, 0.5], rotation=45.0))
    elif feature == "sack":
        parts.append(panel("Sack", (w * 0.45, h * 0.1), (w * 0.45, h * 0.5), (250, 220, 90, 255), anchor=[0.5, 0.5],
                           children=[panel("Coin", (w * 0.12, h * 0.3), (10, 10), (255, 250, 180, 255))]))
    return parts


def role_timeline(stem, h):
    """Every animation of ROLE_ANIMATIONS over one timeline; tracks on the rig and the root."""
    animations, position, scale, colour, rotation, opacity = [], [], [], [], [], []
    frame = 0
    for name, length in ROLE_ANIMATIONS:
        start, end = frame, frame + length
        animations.append({"name": name, "start": start, "end": end})
        mid = start + length // 2
        if name == "Walk":
            position += [key(start, [0, 0]), key(mid, [0, 5]), key(end, [0, 0])]
            rotation += [key(start, -4.0), key(mid, 4.0), key(end, -4.0)]
        elif name == "Stand":
            scale += [key(start, [1.0, 1.0]), key(mid, [1.04, 0.96]), key(end, [1.0, 1.0])]
        elif name == "Atk":
            position += [key(start, [0, 6]), key(start + 6, [0, 12]), key(mid + 2, [0, -h * 0.35]), key(end, [0, 0])]
            scale += [key(start, [1.0, 1.0]), key(mid, [1.15, 0.9]), key(end, [1.0, 1.0])]
        elif name == "Hit":
            colour += [key(start, [255, 90, 90]), key(end, [255, 255, 255])]
            position += [key(start, [0, 8]), key(end, [0, 0])]
        elif name == "Die":
            colour += [key(start, [255, 120, 120]), key(end, [120, 120, 120])]
            scale += [key(start, [1.0, 1.0]), key(start + 8, [1.2, 0.7]), key(end, [0.4, 0.2])]
            rotation += [key(start, 0.0), key(end, 90.0)]
            opacity += [key(start, 255), key(mid, 220), key(end, 0)]
        elif name == "Cheer":
            position += [key(start, [0, 0]), key(mid, [0, 26]), key(end, [0, 0])]
            scale += [key(start, [1.0, 1.0]), key(mid, [0.92, 1.1]), key(end, [1.0, 1.0])]
        elif name == "Flee":
            rotation += [key(start, 0.0), key(end, 720.0)]
            scale += [key(start, [1.0, 1.0]), key(end, [0.1, 0.1])]
            opacity += [key(start, 255), key(end, 0)]
        # every animation ends where the next starts from rest
        for track, rest in ((position, [0, 0]), (scale, [1.0, 1.0]), (colour, [255, 255, 255]), (rotation, 0.0),
                            (opacity, 255)):
            if track and track[-1]["frame"] < end:
                track.append(key(end, rest))
            track.append({"frame": end, "value": rest, "tween": False}) if track else None
        frame = end + 1
    # Before its first key frame a track shows that key's value: every track starts at rest.
    for track, rest in ((position, [0, 0]), (scale, [1.0, 1.0]), (colour, [255, 255, 255]), (rotation, 0.0),
                        (opacity, 255)):
        if track and track[0]["frame"] > 0:
            track.insert(0, {"frame": 0, "value": rest, "tween": False})
    tracks = [{"target": "Rig", "property": p, "frames": f} for p, f in
              (("position", position), ("scale", scale), ("color", colour), ("rotation", rotation)) if f]
    tracks.append({"target": stem, "property": "opacity", "frames": opacity})
    return {"duration": frame - 1, "animations": animations, "tracks": tracks}


def monster_role(stem, w, h, body, belly, feature):
    return {"version": 1,
            "root": {"kind": "Node", "cascadeOpacity": True, "children": [
                panel("Shadow", (0, -h * 0.55), (w * 0.9, 10), (0, 0, 0, 70), anchor=[0.5, 0.5]),
                {"kind": "Node", "name": "Rig", "cascadeOpacity": True, "cascadeColor": True,
                 "children": creature_parts(w, h, body, belly, feature)},
            ]},
            "timeline": role_timeline(stem, h)}


# --- creations -----------------------------------------------------------------------------------------
# Projectiles play "Start" once, fly with "Walk" and end with "Die"; the storm sentinel (a
# projector) faces its target with front and back ("B_") stands, blows and deaths.

SHOTS = {  # stem: (width, height, core colour, glow colour)
    "SeedShot": (24, 24, (150, 110, 50), (210, 240, 120)),
    "FlameArrow": (16, 40, (255, 120, 30), (255, 220, 120)),
    "MagmaOrb": (40, 40, (230, 70, 20), (255, 170, 60)),
    "TidalWave": (180, 70, (40, 120, 230), (180, 230, 255)),
    "SentinelBolt": (20, 40, (120, 240, 200), (230, 255, 250)),
}


def shot_role(stem, w, h, core, glow):
    return {"version": 1,
            "root": {"kind": "Node", "cascadeOpacity": True, "children": [
                {"kind": "Node", "name": "Rig", "cascadeOpacity": True, "children": [
                    panel("Glow", (0, 0), (w * 1.3, h * 1.2), glow + (120,), anchor=[0.5, 0.5]),
                    panel("Core", (0, 0), (w, h), core + (255,), anchor=[0.5, 0.5]),
                    panel("Tip", (0, h * 0.4), (w * 0.5, h * 0.25), glow + (255,), anchor=[0.5, 0.5]),
                ]}]},
            "timeline": {"duration": 44, "animations": [
                {"name": "Start", "start": 0, "end": 8}, {"name": "Walk", "start": 9, "end": 29},
                {"name": "Die", "start": 30, "end": 44}],
                "tracks": [
                    {"target": "Rig", "property": "scale", "frames": [
                        key(0, [0.2, 0.2]), key(8, [1.0, 1.0]), key(9, [1.0, 1.0]), key(19, [1.1, 0.95]),
                        key(29, [1.0, 1.0]), key(30, [1.0, 1.0]), key(44, [1.8, 1.8])]},
                    {"target": stem, "property": "opacity", "frames": [
                        key(0, 120), key(8, 255), key(30, 255), key(44, 0)]}]}}


def sentinel_role():
    stem = "StormSentinel"
    parts = [
        panel("Shadow", (0, -58), (70, 10), (0, 0, 0, 70), anchor=[0.5, 0.5]),
        {"kind": "Node", "name": "Rig", "cascadeOpacity": True, "cascadeColor": True, "children": [
            panel("Pillar", (0, -10), (44, 90), (70, 110, 160, 255), anchor=[0.5, 0.5]),
            panel("Head", (0, 44), (60, 30), (110, 200, 240, 255), anchor=[0.5, 0.5]),
            panel("Front", (0, 44), (30, 12), (240, 255, 255, 255), anchor=[0.5, 0.5]),
            panel("Back", (0, 56), (30, 6), (40, 70, 110, 255), anchor=[0.5, 0.5], visible=False),
        ]}]
    names = [("Start", 20), ("Stand", 40), ("B_Stand", 40), ("Atk", 20), ("B_Atk", 20), ("Die", 30), ("B_Die", 30)]
    animations, scale, front, back, opacity = [], [], [], [], []
    frame = 0
    for name, length in names:
        start, end = frame, frame + length
        animations.append({"name": name, "start": start, "end": end})
        facing_back = name.startswith("B_")
        front.append({"frame": start, "value": not facing_back, "tween": False})
        back.append({"frame": start, "value": facing_back, "tween": False})
        if name == "Start":
            scale += [key(start, [1.0, 0.1]), key(end, [1.0, 1.0])]
        elif name.endswith("Stand"):
            scale += [key(start, [1.0, 1.0]), key(start + length // 2, [1.0, 1.05]), key(end, [1.0, 1.0])]
        elif name.endswith("Atk"):
            scale += [key(start, [1.0, 1.0]), key(start + 6, [1.2, 0.85]), key(end, [1.0, 1.0])]
        else:
            scale += [key(start, [1.0, 1.0]), key(end, [0.3, 0.1])]
            opacity += [key(start, 255), key(end, 0)]
        opacity += [] if name.endswith("Die") else [key(start, 255), key(end, 255)]
        frame = end + 1
    return {"version": 1, "root": {"kind": "Node", "cascadeOpacity": True, "children": parts},
            "timeline": {"duration": frame - 1, "animations": animations, "tracks": [
                {"target": "Rig", "property": "scale", "frames": scale},
                {"target": "Front", "property": "visible", "frames": front},
                {"target": "Back", "property": "visible", "frames": back},
                {"target": stem, "property": "opacity", "frames": opacity}]}}


def main():
    write("UI/GameMonsterHPLv.json", hp_bar())
    write("UI/GameElement.json", orb_layout())
    for stem, colour in TRAILS.items():
        write("Particle/%s.json" % stem, trail(colour, 18, 0.5))
        write("Particle/%sa.json" % stem, trail(tuple(min(255, c + 80) for c in colour), 10, 0.8))
    for name, (colours, rays, frames, length) in EFFECTS.items():
        write("Effect/%s.json" % name, effect(name, colours, rays, frames, length))
    for stem, (w, h, body, belly, feature) in MONSTERS.items():
        write("Monster/%s.json" % stem, monster_role(stem, w, h, body, belly, feature))
    for stem, (w, h, core, glow) in SHOTS.items():
        write("Skill/%s.json" % stem, shot_role(stem, w, h, core, glow))
    write("Skill/StormSentinel.json", sentinel_role())

