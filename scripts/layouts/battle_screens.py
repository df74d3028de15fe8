"""The battle screens' layout documents (docs/layout.md): the HUD ("Game", "GameFG", "GameSkill",
"GameBoss"), the background, the wall, the pause and result screens with the treasure box, and the
leader's role. The pictures they name are drawn by scripts/draw-art, which also writes the frame
lists of their sheets (Combine/Game_UI.json, GameMap.json). Part of scripts/draw-layouts."""

import json
import os

from common import CREAM, GOLD, NIGHT, ROOT, panel, track, write

G = "Resources/UI/Game/"


def text(name, position, words, size=24, colour=CREAM, box=None, **extra):
    widget = {"kind": "Text", "position": list(position), "text": words, "fontSize": size, "textColor": colour,
              "outline": {"color": NIGHT + [255], "size": 2}}
    if name:
        widget["name"] = name
    if box:
        widget["size"] = list(box)
    else:
        widget["anchor"] = [0.5, 0.5]
    widget.update(extra)
    return widget


def image(name, position, size, frame=None, **extra):
    widget = {"kind": "ImageView", "name": name, "position": list(position), "size": list(size)}
    if frame:
        widget["image"] = frame
    widget.update(extra)
    return widget


def button(name, position, size, normal, title=None, **extra):
    widget = {"kind": "Button", "name": name, "position": list(position), "size": list(size), "normal": normal,
              "pressed": normal}
    if title:
        widget.update({"title": title, "titleColor": NIGHT, "titleFontSize": 28})
    widget.update(extra)
    return widget


# --- the HUD -----------------------------------------------------------------------------------------

SLOTS = [(143, 190), (210, 193), (277, 195), (362, 195), (429, 194), (496, 191),
         (126, 120), (193, 123), (260, 125), (379, 125), (446, 123), (513, 120)]
SKILL_BUTTONS = [(8, 132), (8, 28), (552, 132), (552, 28)]
# Centre of the combined skill's square: between slots 9 and 10 (their boxes end at x 287 and begin at
# 352) and below the upper row (whose boxes begin at y 168).
COMBINED_ICON = (320, 126)


def hud():
    strip = [panel("GameStrip", (0, 0), (640, 224), NIGHT + [235]),
             panel("GameStripEdge", (0, 220), (640, 4), GOLD + [255])]
    for i, (x, y) in enumerate(SKILL_BUTTONS, 1):
        strip.append(button("GameOperating_Skill_%d" % i, (x, y), (80, 80), G + "UnderUI-%02d.png" % i))
        strip.append(panel(None, (x + 4, y - 12), (72, 8), [10, 8, 20, 255]))
        strip.append({"kind": "LoadingBar", "name": "GameOperating_Bar_%d" % i, "position": [x + 4, y - 12],
                      "size": [72, 8], "percent": 0, "color": [120, 200, 255]})
    for i, (x, y) in enumerate(SLOTS, 1):
        strip.append(panel(None, (x - 27, y - 27), (54, 54), [60, 48, 96, 255]))
        strip.append(panel("ElementPackIcon_%d" % i, (x - 24, y - 24), (48, 48), touchEnabled=True))
    strip.append(panel(None, (214, 6), (212, 54), [60, 48, 96, 200]))
    for i in range(4):
        strip.append(panel("ElementUse_%d" % (i + 1), (222 + i * 50, 12), (44, 44), [20, 14, 40, 255]))
    # The combined skill's square sits in the lower row's middle gap, clear of every slot.
    x, y = COMBINED_ICON
    strip.append(panel("ElementSkillIcon", (x - 29, y - 29), (58, 58), [20, 14, 40, 255], touchEnabled=True))
    # The top bar is thin and see-through, and so is the boss bar under it: monsters come down from
    # above the screen and are seen through both.
    top = [panel("GameInfo", (0, 1084), (640, 52), NIGHT + [130]),
           panel(None, (0, 1082), (640, 2), GOLD + [200]),
           text(None, (34, 1110), "Stage", 14, GOLD),
           text("GameInfo_LevelNB", (94, 1110), "01-01", 22),
           panel(None, (150, 1102), (230, 16), [10, 8, 20, 160]),
           {"kind": "LoadingBar", "name": "GameInfo_StarBar", "position": [152, 1104], "size": [226, 12],
            "percent": 0, "color": [255, 199, 64]},
           text(None, (265, 1126), "Time", 12, GOLD),
           text(None, (412, 1110), "Kills", 14, GOLD),
           text("GameInfo_KillNB", (458, 1110), "0", 22),
           text(None, (500, 1110), "Coins", 14, GOLD),
           text("GameInfo_MoneyNB", (548, 1110), "0", 22, GOLD),
           button("GameInfo_Pause", (592, 1088), (44, 44), G + "pause.png")]
    boss = image("GameBossHP", (170, 1056), (300, 24), G + "boss-bar.png", opacity=150, cascadeOpacity=True,
                 children=[{"kind": "LoadingBar", "name": "GameBossHP_HP", "position": [50, 6], "size": [241, 12],
                            "percent": 100, "color": [226, 52, 44]}])
    return {"version": 1, "root": {"kind": "Panel", "size": [640, 1136], "children": strip + top + [boss]}}


def hud_foreground():
    # The wall's HP gauge over the strip's edge, right under the wall: frame f of 100 shows f percent.
    # Its fill is white, so that the colour track alone tints it green, yellow and red.
    return {"version": 1,
            "root": {"kind": "Panel", "children": [
                panel("GameFGGauge", (0, 222), (640, 8), [40, 10, 10, 220]),
                panel("GameFGHP", (0, 223), (640, 6), [255, 255, 255, 255]),
                image("GameFGSkillIconLight", (COMBINED_ICON[0] - 34, COMBINED_ICON[1] - 34), (68, 68), None,
                      children=[panel(None, (0, 0), (68, 68), GOLD + [90])]),
            ]},
            "timeline": {"duration": 100, "animations": [{"name": "HP", "start": 0, "end": 100}],
                         "tracks": [track("GameFGHP", "scale", [(0, [0.0, 1.0]), (100, [1.0, 1.0])]),
                                    track("GameFGHP", "color", [(0, [226, 52, 44]), (50, [240, 200, 60]),
                                                                (100, [90, 220, 90])])]}}


def combined_icon():
    return {"version": 1,
            "root": {"kind": "Panel", "position": [29, 29], "children": [
                image("GameSkillIcon", (0, 0), (54, 54), None, anchor=[0.5, 0.5])]},
            "timeline": {"duration": 40, "animations": [{"name": "PutIn", "start": 0, "end": 15},
                                                        {"name": "Use", "start": 20, "end": 40}],
                         "tracks": [track("GameSkillIcon", "scale", [(0, 0.2), (10, 1.25), (15, 1.0), (20, 1.0),
                                                                     (30, 1.6), (40, 1.0)]),
                                    track("GameSkillIcon", "opacity", [(0, 255), (20, 255), (38, 0), (40, 0)])]}}


def boss_intro():
    return {"version": 1,
            "root": {"kind": "Panel", "children": [
                panel("GameBossBanner", (-640, 560), (640, 120), [120, 10, 20, 220], children=[
                    text(None, (320, 60), "BOSS INCOMING!", 52, GOLD)])]},
            "timeline": {"duration": 120, "animations": [{"name": "Intro", "start": 0, "end": 120}],
                         "tracks": [track("GameBossBanner", "position", [(0, [-640, 560]), (15, [0, 560]),
                                                                         (100, [0, 560]), (120, [640, 560])])]}}


# --- background, wall and leader ----------------------------------------------------------------------

def background():
    return {"version": 1, "root": {"kind": "Panel", "size": [640, 1136], "backgroundColor": [40, 70, 40], "children": [
        image("GameBackGround_1", (0, 0), (640, 1136), G + "Map/meadow-1.jpg")]}}


# The wall stands on the HUD's strip, on its HP gauge, whole in view: its layer lies under the
# monsters, which strike it from the player line's top (y 242) and are drawn in front of it.
WALL_Y = 230


def life_wall():
    return {"version": 1,
            "root": {"kind": "Panel", "children": [
                image("GameLifeWall", (0, WALL_Y), (640, 56), G + "0000-1.png")]},
            "timeline": {"duration": 20, "animations": [{"name": "Hit", "start": 0, "end": 20}],
                         "tracks": [track("GameLifeWall", "position",
                                          [(0, [0, WALL_Y]), (4, [-8, WALL_Y - 4]), (8, [8, WALL_Y]), (12, [-5, WALL_Y - 2]),
                                           (16, [4, WALL_Y]), (20, [0, WALL_Y])])]}}


# The leader stands in front of the wall's left end, small; like the wall it lies under the monsters.
# Its node is placed at (320, 240) by the screen, its body moved and scaled from there.
LEADER_FEET = (-268, -6)
LEADER_SCALE = 0.45


def leader():
    with open(os.path.join(ROOT, "Leader", "Leader_1.json")) as source:
        role = json.load(source)
    figure = [c for c in role["root"]["children"] if c.get("kind") != "Text"]
    role["root"] = {"kind": "Node", "position": [0, 0], "children": [
        {"kind": "Node", "name": "LeaderBody", "position": list(LEADER_FEET), "scale": LEADER_SCALE,
         "children": figure}]}
    for old in role["timeline"]["tracks"]:
        if old["target"] == "Leader_1":
            old["target"] = "LeaderBody"
    timeline = role["timeline"]
    start = timeline["duration"] + 1
    timeline["duration"] = start + 30
    timeline["animations"] = [a for a in timeline["animations"] if a["name"] != "Atk"]
    timeline["animations"].append({"name": "Atk", "start": start, "end": start + 30})
    k = LEADER_SCALE
    timeline["tracks"].append(track("LeaderBody", "scale", [(start, k), (start + 8, [1.12 * k, 0.92 * k]),
                                                            (start + 16, [0.95 * k, 1.1 * k]), (start + 30, k)]))
    return role


# --- pause --------------------------------------------------------------------------------------------

def pause():
    totals = {"kind": "ImageView", "name": "GamePause_Data", "size": [500, 70], "children": [
        panel(None, (0, 0), (500, 70), [60, 48, 96, 255]),
        text(None, (90, 35), "Attack", 22, GOLD), text("GamePause_AtkNB", (190, 35), "0", 28),
        text(None, (320, 35), "HP", 22, GOLD), text("GamePause_HPNB", (410, 35), "0", 28)]}
    orbs = [image("GamePause_E%dBM" % i, (330 + i * 34, 58), (30, 30), None) for i in range(1, 5)]
    skill = {"kind": "ImageView", "name": "GamePause_Panel1", "size": [500, 100], "children": [
        panel(None, (0, 4), (500, 92), [40, 32, 72, 255]),
        image("GamePause_SkillIconBM", (12, 18), (64, 64), None),
        text("GamePause_SkillLvName", (84, 54), "", 22, GOLD, box=(230, 30)),
        text("GamePause_PS", (84, 8), "", 13, CREAM, box=(410, 36))] + orbs}
    talent = {"kind": "ImageView", "name": "GamePause_Panel2", "size": [500, 44], "children": [
        panel(None, (0, 2), (500, 40), [32, 26, 58, 255]),
        text("GamePause_TalentPS", (14, 4), "", 18, CREAM, box=(472, 36))]}
    buttons = [button("GamePause_Play", (220, 250), (200, 72), G + "button-gold.png", "Resume"),
               button("GamePause_Again", (100, 160), (200, 72), G + "button-blue.png", "Restart"),
               button("GamePause_Map", (340, 160), (200, 72), G + "button-blue.png", "Lobby")]
    card = panel("GamePause_Card", (40, 130), (560, 880), NIGHT + [245], children=[
        text(None, (280, 830), "Paused", 48, GOLD),
        text(None, (280, 780), "Your team", 24, CREAM),
        {"kind": "ListView", "name": "GamePause_SkillListView", "position": [30, 220], "size": [500, 530],
         "margin": 8, "children": [totals, skill, talent]}])
    for b in buttons:
        b["position"] = [b["position"][0] - 40, b["position"][1] - 130]
    card["children"] += buttons
    return {"version": 1, "root": {"kind": "Panel", "size": [640, 1136], "backgroundColor": [0, 0, 0, 150],
                                   "touchEnabled": True, "children": [card]}}


# --- result and treasure --------------------------------------------------------------------------------

def result():
    rows = [("Monsters beaten", 1), ("Wall left", 2), ("Coins dropped", 3), ("Stage reward", 4),
            ("Star bonus", 5), ("Double bonus", 6), ("Total", 7)]
    figures = []
    for i, (label, data) in enumerate(rows):
        y = 540 - i * 50
        colour = GOLD if data == 7 else CREAM
        if data == 7:
            figures.append(panel(None, (60, y + 34), (440, 3), GOLD + [255]))
        figures.append(text(None, (70, y), label, 24, colour, box=(260, 34)))
        figures.append(text("GameResult_Data%d" % data, (330, y), "0" if data != 2 else "100%", 28, colour,
                            box=(160, 34)))
    stars = []
    tracks = []
    for i in range(3):
        name = "GameResult_Star%d" % (i + 1)
        x = 170 + i * 110
        stars.append(image("GameResult_StarOff%d" % (i + 1), (x - 40, 620 + (20 if i == 1 else 0)), (80, 80),
                           G + "star-off.png"))
        stars.append(image(name, (x, 660 + (20 if i == 1 else 0)), (80, 80), G + "star-on.png", anchor=[0.5, 0.5],
                           visible=False))
    # Result<n> (n stars): one range of 40 frames each; the lit stars pop in one after the other.
    animations = []
    for n in range(4):
        start = n * 41
        animations.append({"name": "Result%d" % n, "start": start, "end": start + 40})
    for i in range(3):
        name = "GameResult_Star%d" % (i + 1)
        vis, scale = [], []
        for n in range(4):
            start = n * 41
            lit = i < n
            at = start + 8 + i * 10
            vis += [(start, False, False)]
            if lit:
                vis += [(at, True, False)]
                scale += [(start, 0.1), (at, 0.1), (at + 6, 1.35), (at + 10, 1.0), (start + 40, 1.0)]
            else:
                scale += [(start, 1.0), (start + 40, 1.0)]
        tracks.append(track(name, "visible", vis))
        tracks.append(track(name, "scale", scale))
    tracks.append(track("GameResult_Card", "scale", [(n * 41 + f, v) for n in range(4) for f, v in
                                                     ((0, 0.85), (6, 1.03), (10, 1.0), (40, 1.0))]))
    card = panel("GameResult_Card", (40, 150), (560, 860), NIGHT + [245], anchor=[0, 0], children=[
        text("GameResult_Title", (280, 790), "Battle result", 44, GOLD)] + stars + figures + [
        button("GameResult_Next", (180, 110), (200, 72), G + "button-gold.png", "Next",
               disabled=G + "button-grey.png"),
        button("GameResult_Again", (40, 20), (200, 72), G + "button-blue.png", "Again"),
        button("GameResult_Map", (320, 20), (200, 72), G + "button-blue.png", "Lobby"),
        # A treasure box put away for later: its chest opens the box panel again.
        panel("GameResult_TBoxPanel", (440, 586), (110, 120), visible=False, children=[
            button("GameResult_TBox", (7, 32), (96, 84), G + "chest-shut.png"),
            text(None, (55, 14), "Your box", 20, GOLD)])])
    return {"version": 1,
            "root": {"kind": "Panel", "size": [640, 1136], "backgroundColor": [0, 0, 0, 160], "touchEnabled": True,
                     "children": [card]},
            "timeline": {"duration": 163, "animations": animations, "tracks": tracks}}


def treasure():
    box = panel("GameTreasure_Panel", (70, 300), (500, 540), [48, 30, 80, 255], children=[
        text(None, (250, 500), "Treasure box!", 40, GOLD),
        text(None, (250, 456), "You beat the treasure thief.", 20, CREAM),
        image("GameTreasure_Shut", (175, 270), (150, 130), G + "chest-shut.png"),
        image("GameTreasure_Open", (175, 270), (150, 130), G + "chest-open.png", visible=False),
        # The prize rises out of the open chest and rests on its lid, under the two lines of text.
        image("GameTreasure_Item", (210, 300), (80, 80), None, visible=False),
        text("GameTreasure_ItemName", (250, 230), "", 28, GOLD),
        button("GameTreasure_Button1", (150, 120), (200, 72), G + "button-gold.png", "Open"),
        button("GameTreasure_Button3", (150, 30), (200, 72), G + "button-blue.png", "Later"),
        button("GameTreasure_Button2", (444, 484), (48, 48), G + "close.png")])
    return {"version": 1,
            "root": {"kind": "Panel", "size": [640, 1136], "backgroundColor": [0, 0, 0, 120], "touchEnabled": True,
                     "children": [box]},
            "timeline": {"duration": 70, "animations": [{"name": "Start", "start": 0, "end": 20},
                                                        {"name": "Open", "start": 30, "end": 70}],
                         "tracks": [
                             track("GameTreasure_Panel", "scale", [(0, 0.3), (14, 1.05), (20, 1.0), (70, 1.0)]),
                             track("GameTreasure_Shut", "visible", [(0, True, False), (40, False, False)]),
                             track("GameTreasure_Open", "visible", [(0, False, False), (40, True, False)]),
                             track("GameTreasure_Item", "visible", [(0, False, False), (44, True, False)]),
                             track("GameTreasure_Item", "position", [(0, [210, 300]), (44, [210, 300]),
                                                                     (60, [210, 360]), (70, [210, 350])])]}}


def main():
    write("UI/Game.json", hud())
    write("UI/GameFG.json", hud_foreground())
    write("UI/GameSkill.json", combined_icon())
    write("UI/GameBoss.json", boss_intro())
    write("UI/GameBackGround.json", background())
    write("UI/GameLifeWall.json", life_wall())
    write("UI/GamePause.json", pause())
    write("UI/GameResult.json", result())
    write("UI/GameTreasure.json", treasure())
    write("Leader/Leader.json", leader())

