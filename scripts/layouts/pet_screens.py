"""The pet screens' documents: the layouts of the summon and team screens (UI/WaitSummon.json,
WaitTeam.json with its storehouse, pet detail, talent wash and level-up panels, WaitTeamAnim.json)
and the summon pages' particle descriptions (Particle/Bubble-p.plist, Bubble-y.plist).

The layouts are drawn in the lobby's flat style, from coloured panels; the pictures their code
names (the sheets Combine/Share_UI, GameSkill_UI, DemonIcon, WaitTeam_UI and WaitTalentIcon) come
from scripts/draw-art, the pet screens' sounds from scripts/make-sounds. Part of
scripts/draw-layouts."""

from common import WHITE, key as frame_key, write

OUTLINE = {"color": [0, 0, 0, 255], "size": 2}


# ---------------------------------------------------------------- layout helpers

def panel(name, pos, size, color=None, children=None, **extra):
    """A lobby panel: named first, a colour without alpha opaque, its children last."""
    node = {"kind": "Panel", "name": name, "position": list(pos), "size": list(size)}
    if color is not None:
        node["backgroundColor"] = list(color) if len(color) == 4 else list(color) + [255]
    node.update(extra)
    if children:
        node["children"] = children
    return node


def text(name, pos, size, string, font=24, color=WHITE, outline=True, **extra):
    node = {"kind": "Text", "name": name, "position": list(pos)}
    if size is not None:  # a text without a size is placed by its anchor
        node["size"] = list(size)
    node.update({"text": string, "fontSize": font, "textColor": list(color)})
    if outline:
        node["outline"] = OUTLINE
    node.update(extra)
    return node


def button(name, pos, size, title, color, edge, font=26, **extra):
    node = {"kind": "Button", "name": name, "position": list(pos), "size": list(size), "title": title,
            "titleColor": WHITE, "titleFontSize": font,
            "children": [panel(name + "_BG", (0, 0), size, color, z=-2),
                         panel(name + "_Edge", (0, 0), (size[0], 6), edge, z=-1)]}
    node.update(extra)
    return node


def image(name, pos, size=None, **extra):
    node = {"kind": "ImageView", "name": name, "position": list(pos)}
    if size is not None:
        node["size"] = list(size)
        node["adaptToImage"] = False
    node.update(extra)
    return node


def disc(name, centre, radius, color, **extra):
    """A pixel disc: rows of panels stepping in toward the top and the bottom."""
    cx, cy = centre
    steps = [1.0, 0.96, 0.88, 0.76, 0.58, 0.3]
    rows = []
    band = radius / len(steps)
    for i, width in enumerate(steps):
        half = radius * width
        for sign, tag in ((1, "U"), (-1, "D")):
            y = cy + i * band if sign > 0 else cy - (i + 1) * band
            rows.append(panel("%s_%s%d" % (name, tag, i), (cx - half - 0, y), (2 * half, band), color))
    node = {"kind": "Widget", "name": name, "position": [0, 0], "size": [0, 0], "children": rows}
    node.update(extra)
    return node


def key(frame, value, tween=True):
    """A key frame of the lobby's documents, which always say whether it tweens."""
    return frame_key(frame, value, tween)


# ---------------------------------------------------------------- the summon screen

def egg(name, pos, shell, spots, visible=True):
    """A big pixel egg standing on (pos), 200 wide and 250 tall, with its spots."""
    rows = [(60, 0, 80), (30, 20, 140), (10, 50, 180), (0, 90, 200), (10, 150, 180), (30, 190, 140), (60, 225, 80)]
    parts = []
    for i, (x, y, w) in enumerate(rows):
        top = rows[i + 1][1] if i + 1 < len(rows) else 250
        parts.append(panel("%s_Row%d" % (name, i), (x, y), (w, top - y), shell))
    for i, (x, y) in enumerate([(50, 120), (120, 170), (90, 60), (140, 100), (40, 190)]):
        parts.append(panel("%s_Spot%d" % (name, i), (x, y), (26, 22), spots))
    parts.append(panel(name + "_Shine", (50, 170), (16, 40), [255, 255, 255, 150]))
    return {"kind": "Widget", "name": name, "position": list(pos), "size": [200, 250], "visible": visible,
            "children": parts}


def summon_page(prefix, title, egg_shell, egg_spots, sky, price_icon, currency, ten_price, visible, pos):
    money = panel(prefix + "_PriceIcon", (214, 182), (34, 34), price_icon,
                  rotation=45 if currency == "diamond" else 0)
    return panel("WaitSummon_%sPage" % prefix, pos, (640, 820), None, visible=visible, children=[
        disc("WaitSummon_%sGlow" % prefix, (320, 390), 170, sky),
        panel("WaitSummon_%sPedestal" % prefix, (180, 226), (280, 26), [120, 90, 60]),
        panel("WaitSummon_%sPedestalTop" % prefix, (196, 252), (248, 10), [160, 125, 85]),
        egg("WaitSummon_%sEgg" % prefix, (220, 262), egg_shell, egg_spots),
        text("WaitSummon_%sName" % prefix, (120, 730), (400, 56), title, 40),
        text("WaitSummon_%sHint" % prefix, (120, 680), (400, 36), "<  swipe for the other egg  >", 20,
             [230, 230, 255]),
        money,
        text("WaitSummon_%sBuyNB" % prefix, (256, 176), (150, 46), "0", 30),
        button("WaitSummon_%sBuy" % prefix, (50, 60), (260, 96), "Summon x1", [220, 90, 120], [170, 40, 70], 30),
        button("WaitSummon_%sCoupon" % prefix, (50, 60), (260, 96), "Ticket x1", [80, 170, 90], [30, 120, 50], 30,
               visible=False),
        button("WaitSummon_%sBuy10" % prefix, (330, 60), (260, 96), "Summon x11", [232, 122, 40], [170, 80, 20], 30),
        text("WaitSummon_%sTenNote" % prefix, (330, 20), (260, 34),
             "%s: 11 pets" % ten_price, 20, [255, 230, 160]),
    ])


def result_single():
    again = [
        button("WaitSummon_GeneralBuyAgain", (50, 60), (260, 96), "Again", [220, 90, 120], [170, 40, 70], 30,
               visible=False),
        button("WaitSummon_HighBuyAgain", (50, 60), (260, 96), "Again", [150, 90, 200], [100, 40, 150], 30,
               visible=False),
        button("WaitSummon_GeneralCouponAgain", (50, 60), (260, 96), "Ticket again", [80, 170, 90], [30, 120, 50],
               28, visible=False),
        button("WaitSummon_HighCouponAgain", (50, 60), (260, 96), "Ticket again", [80, 170, 90], [30, 120, 50],
               28, visible=False),
    ]
    return panel("WaitSummon_Result", (0, 124), (640, 820), None, visible=False, cascadeOpacity=True, children=[
        disc("WaitSummon_ResultRays", (320, 420), 190, [255, 190, 70, 80]),
        disc("WaitSummon_ResultRaysIn", (320, 420), 120, [255, 235, 150, 110]),
        text("WaitSummon_ResultTitle", (120, 700), (400, 60), "A new pet!", 44, [255, 230, 120]),
        image("WaitSummon_Demon", (264, 360), (144, 150)),
        image("WaitSummon_DemonStar", (320, 320), anchor=[0.5, 0.5]),
    ] + again)


def result_ten():
    slots = []
    rows = [(4, 560), (4, 355), (3, 150)]
    k = 1
    for count, y in rows:
        left = 20 if count == 4 else 97
        for i in range(count):
            x = left + i * 155
            slots.append(panel("WaitSummon_Slot%d" % k, (x - 4, y - 50), (120, 170), [255, 255, 255, 40]))
            slots.append(image("WaitSummon_Demon%d" % k, (x, y), (140, 150)))
            slots.append(image("WaitSummon_DemonStar%d" % k, (x + 56, y - 34), anchor=[0.5, 0.5]))
            k += 1
    slots.append(text("WaitSummon_Result10Title", (120, 690), (400, 50), "Eleven new pets!", 36, [255, 230, 120]))
    slots.append(button("WaitSummon_GeneralBuy10Again", (50, 0), (260, 96), "Again x11", [232, 122, 40],
                        [170, 80, 20], 30, visible=False))
    slots.append(button("WaitSummon_HighBuy10Again", (50, 0), (260, 96), "Again x11", [150, 90, 200],
                        [100, 40, 150], 30, visible=False))
    return panel("WaitSummon_Result10", (0, 184), (640, 820), None, visible=False, cascadeOpacity=True,
                 children=slots)


def summon_timeline():
    """Frame 0 rests on the normal page, 54 on the high page; the swipes slide the pages, the summons
    shake the egg, flash and show the results."""
    G, H = "WaitSummon_GeneralPage", "WaitSummon_HighPage"
    HG, HH = "WaitSummon_HatchGeneral", "WaitSummon_HatchHigh"
    FL, R1, R10, OK = "WaitSummon_Flash", "WaitSummon_Result", "WaitSummon_Result10", "WaitSummon_OK"
    GA, HA = "WaitSummon_GeneralBuy10Again", "WaitSummon_HighBuy10Again"
    tracks = {}

    def put(target, prop, frame, value, tween=True):
        tracks.setdefault((target, prop), []).append(key(frame, value, tween))

    def rest(frame, normal):
        put(G, "visible", frame, normal)
        put(H, "visible", frame, not normal)
        put(G, "position", frame, [0, 124], False)
        put(H, "position", frame, [0, 124], False)
        for hidden in (HG, HH, FL, R1, R10, OK, GA, HA):
            put(hidden, "visible", frame, False)

    def slide(start, end, leaving, coming, direction):
        """`leaving` slides off by `direction` * 640 while `coming` slides in from the other side."""
        rest(start, leaving == G)
        put(coming, "visible", start, True)
        put(leaving, "position", start, [0, 124])
        put(leaving, "position", end, [640 * direction, 124], False)
        put(coming, "position", start, [-640 * direction, 124])
        put(coming, "position", end, [0, 124], False)
        put(leaving, "visible", end, False)

    def summon(start, hatch, result, again):
        rest(start, True)
        put(G, "visible", start, False)
        put(hatch, "visible", start, True)
        for i, angle in enumerate([0, -10, 10, -14, 14, -18, 18, -10, 0]):
            put(hatch, "rotation", start + i * 5, angle)
        put(hatch, "scale", start, 1.0)
        put(hatch, "scale", start + 38, 1.25, False)
        flash = start + 38
        put(hatch, "visible", flash + 2, False)
        put(FL, "visible", flash, True)
        put(FL, "opacity", start, 255, False)
        put(FL, "opacity", flash, 255)
        put(FL, "opacity", flash + 14, 0, False)
        put(FL, "visible", flash + 14, False)
        put(result, "visible", flash + 2, True)
        put(result, "opacity", start, 0, False)
        put(result, "opacity", flash + 2, 0)
        put(result, "opacity", flash + 18, 255, False)
        put(OK, "visible", flash + 20, True)
        if again:
            put(again, "visible", flash + 20, True)
        return flash + 22

    animations = []
    rest(0, True)
    slide(1, 20, G, H, 1)
    animations.append(("General_R", 1, 20))
    slide(21, 40, G, H, -1)
    animations.append(("General_L", 21, 40))
    rest(54, False)
    slide(55, 74, H, G, 1)
    animations.append(("High_R", 55, 74))
    slide(75, 94, H, G, -1)
    animations.append(("High_L", 75, 94))
    end = summon(100, HG, R1, None)
    animations.append(("GeneralSummon", 100, end))
    end = summon(170, HH, R1, None)
    animations.append(("HighSummon", 170, end))
    end = summon(240, HG, R10, GA)
    animations.append(("GeneralSummon10", 240, end))
    end = summon(320, HH, R10, HA)
    animations.append(("HighSummon10", 320, end))
    duration = end
    for (target, prop), frames in tracks.items():
        frames.sort(key=lambda f: f["frame"])
    return {"duration": duration,
            "animations": [{"name": n, "start": s, "end": e} for n, s, e in animations],
            "tracks": [{"target": t, "property": p, "frames": f} for (t, p), f in tracks.items()]}


def summon_layout():
    night = [40, 30, 80]
    stars = [panel("WaitSummon_Star%d" % i, (x, y), (6, 6), [255, 250, 200, 200])
             for i, (x, y) in enumerate([(40, 700), (130, 780), (200, 600), (450, 610), (520, 710), (600, 760),
                                         (80, 560), (580, 580), (30, 360), (610, 400)])]
    hatch_general = egg("WaitSummon_HatchGeneral", (220, 450), [250, 240, 210], [120, 190, 90], visible=False)
    hatch_high = egg("WaitSummon_HatchHigh", (220, 450), [255, 215, 90], [150, 90, 200], visible=False)
    for hatch in (hatch_general, hatch_high):
        hatch["anchor"] = [0.5, 0.1]
        hatch["position"] = [320, 475]
    root = {"kind": "Panel", "size": [640, 1136], "children": [
        panel("WaitSummon_BG", (0, 124), (640, 916), night, children=stars),
        panel("WaitSummon_Ground", (0, 124), (640, 150), [60, 50, 110]),
        image("WaitSummonTouch", (0, 124), (640, 820), touchEnabled=True),
        summon_page("General", "Meadow Egg", [250, 240, 210], [120, 190, 90], [120, 200, 140, 70],
                    [250, 200, 40], "coin", "10000 coins", True, (0, 124)),
        summon_page("High", "Star Egg", [255, 215, 90], [150, 90, 200], [200, 150, 255, 80],
                    [110, 220, 255], "diamond", "300 diamonds", False, (0, 124)),
        hatch_general,
        hatch_high,
        panel("WaitSummon_Flash", (0, 124), (640, 916), [255, 255, 240], visible=False),
        result_single(),
        result_ten(),
        button("WaitSummon_OK", (330, 184), (260, 96), "OK", [70, 150, 220], [20, 100, 170], 32, visible=False),
        panel("WaitSummon_TitleBar", (0, 960), (640, 80), [20, 20, 50, 200]),
        text("WaitSummon_Title", (170, 972), (300, 56), "Summon", 40, [255, 230, 120]),
        button("WaitSummon_Shop", (20, 972), (130, 56), "Shop", [60, 170, 110], [10, 120, 60], 26),
        button("WaitSummon_Close", (560, 968), (64, 64), "X", [200, 70, 70], [140, 30, 30], 32),
    ]}
    write("UI/WaitSummon.json", {"version": 1, "root": root, "timeline": summon_timeline()})


# ---------------------------------------------------------------- the team screen

def team_layout():
    forest = [34, 70, 60]
    pages = []
    for t in range(1, 6):
        slots = []
        for s in range(1, 5):
            x = 8 + (s - 1) * 158
            slots.append(disc("WaitTeamDemon_P%dSpot%d" % (t, s), (x + 75, 110), 70, [255, 255, 255, 26]))
            slots.append(image("WaitTeamDemon_P%dDemon%d" % (t, s), (x, 5), (150, 200), touchEnabled=True))
            slots.append(image("WaitTeamDemon_P%dStar%d" % (t, s), (x + 75, 36), anchor=[0.5, 0.5]))
        pages.append(panel("WaitTeamDemon_P%d" % t, (0, 0), (640, 230), [50, 100, 80, 120], children=slots))
    tabs = []
    for i in range(1, 6):
        tabs.append(image("WaitTeam_Team%d" % i, (250 + (i - 1) * 76, 880), (68, 48), children=[
            text("WaitTeam_Team%dNB" % i, (0, 0), (68, 48), str(i), 26)]))
    rows = [
        image("WaitTeamData_Panel1", (0, 0), (580, 70), children=[
            panel("WaitTeamData_Panel1_BG", (0, 0), (580, 70), [0, 0, 0, 90], z=-1),
            panel("WaitTeamData_Panel1_AtkIcon", (20, 20), (30, 30), [230, 90, 60]),
            text("WaitTeamData_Panel1_Atk", (56, 14), (110, 42), "Attack", 24),
            text("WaitTeamData_Panel1_AtkNB", (166, 14), (110, 42), "0", 30, [255, 230, 120]),
            panel("WaitTeamData_Panel1_HPIcon", (310, 20), (30, 30), [90, 200, 90]),
            text("WaitTeamData_Panel1_HP", (346, 14), (90, 42), "HP", 24),
            text("WaitTeamData_Panel1_HPNB", (436, 14), (120, 42), "0", 30, [255, 230, 120]),
        ]),
        image("WaitTeamData_Panel2", (0, 0), (580, 100), children=[
            panel("WaitTeamData_Panel2_BG", (0, 0), (580, 100), [30, 20, 60, 120], z=-1),
            image("WaitTeamData_SkillIconBM", (10, 36), (58, 58)),
            text("WaitTeamData_SkillLvName", (80, 52), (300, 36), "Lv1", 24, [255, 230, 120]),
            text("WaitTeamData_PS", (6, 4), (568, 30), "", 12),
        ] + [image("WaitTeamData_E%dBM" % j, (390 + (j - 1) * 44, 52), (36, 36)) for j in range(1, 5)]),
        image("WaitTeamData_Panel3", (0, 0), (580, 48), children=[
            panel("WaitTeamData_Panel3_BG", (0, 0), (580, 48), [0, 0, 0, 60], z=-1),
            text("WaitTeamData_TalentPS", (8, 4), (564, 40), "", 15),
        ]),
    ]
    info = image("WaitTeamData", (20, 136), (600, 420), children=[
        panel("WaitTeamData_BG", (0, 0), (600, 420), [15, 30, 40, 220], z=-1),
        panel("WaitTeamData_Edge", (0, 414), (600, 6), [255, 200, 90]),
        text("WaitTeamData_Title", (150, 374), (300, 38), "Team info", 28, [255, 230, 120]),
        {"kind": "ListView", "name": "WaitTeamData_ListView", "position": [10, 88], "size": [580, 282],
         "direction": "vertical", "margin": 6, "children": rows},
        button("WaitTeamData_Button", (190, 14), (220, 64), "Storehouse", [70, 150, 220], [20, 100, 170], 28),
    ])
    delete = image("WaitTeamMS", (80, 300), (480, 440), visible=False, z=10, children=[
        panel("WaitTeamMS_Shade", (-80, -176), (640, 916), [0, 0, 0, 150], z=-2),
        panel("WaitTeamMS_BG", (0, 0), (480, 440), [40, 30, 60], z=-1),
        panel("WaitTeamMS_Edge", (0, 434), (480, 6), [255, 200, 90]),
        text("WaitTeamMS_Title", (40, 380), (400, 44), "Pets released!", 30, [255, 230, 120]),
        text("WaitTeamMS_Note", (40, 350), (400, 28), "You received:", 20),
        {"kind": "ListView", "name": "WaitTeamMSListView", "position": [20, 100], "size": [440, 240],
         "direction": "vertical", "margin": 6, "children": [
             image("WaitTeamMSP1", (0, 0), (440, 50), children=[
                 panel("WaitTeamMSP1_BG", (0, 0), (440, 50), [0, 0, 0, 90], z=-1),
                 panel("WaitTeamMSP1_Icon", (12, 12), (26, 26), [140, 220, 255], rotation=45),
                 text("WaitTeamMSP1_Name", (50, 5), (260, 40), "", 22),
                 text("WaitTeamMSP1_NB", (310, 5), (120, 40), "X 0", 24, [255, 230, 120]),
             ])]},
        button("WaitTeamMS_Y", (140, 20), (200, 64), "OK", [70, 150, 220], [20, 100, 170], 30),
    ])
    root = {"kind": "Panel", "size": [640, 1136], "children": [
        panel("WaitTeam_BG", (0, 124), (640, 916), forest, children=[
            panel("WaitTeam_BGStripe%d" % i, (0, 100 + i * 160), (640, 60), [40, 80, 68]) for i in range(5)]),
        panel("WaitTeam_TitleBar", (0, 960), (640, 80), [20, 40, 30, 200]),
        text("WaitTeam_Title", (170, 972), (300, 56), "Teams", 40, [255, 230, 120]),
        button("WaitTeam_BMClose", (560, 968), (64, 64), "X", [200, 70, 70], [140, 30, 30], 32),
        image("WaitTeam_Leader", (20, 805), (200, 150)),
        text("WaitTeam_TeamLabel", (250, 836), (370, 36), "Swipe the pets to change team", 20,
             [230, 255, 230]),
        {"kind": "PageView", "name": "WaitTeam_Demon", "position": [0, 570], "size": [640, 230],
         "children": pages},
        info,
    ] + tabs + [depot_layout(), pet_data_layout(), talent_layout(), level_layout(), delete]}
    write("UI/WaitTeam.json", {"version": 1, "root": root})


GOLD_TEXT = [255, 230, 120]
BLUE, BLUE_EDGE = [70, 150, 220], [20, 100, 170]
GREEN, GREEN_EDGE = [60, 170, 110], [10, 120, 60]
RED, RED_EDGE = [200, 70, 70], [140, 30, 30]
PURPLE, PURPLE_EDGE = [150, 90, 200], [100, 50, 150]


def coin(name, pos, size=26):
    return panel(name, pos, (size, size), [250, 200, 40], children=[
        panel(name + "_In", (size * 0.25, size * 0.25), (size * 0.5, size * 0.5), [255, 235, 140])])


def diamond(name, pos, size=24):
    """A square turned on its corner about its own centre, so it stands where a coin of its size
    would and level with the price beside it."""
    centre = (pos[0] + size / 2, pos[1] + size / 2)
    return panel(name, centre, (size, size), [110, 220, 255], rotation=45, anchor=[0.5, 0.5])


def depot_layout():
    """The storehouse: a full-height panel (so its space is the screen's) whose visible part lies
    under the team pages; twenty icons a page, the drop targets over the team page slots."""
    icons = []
    for i in range(20):
        col, row = i % 5, i // 5
        icons.append(image("WaitTeamDepot_Demo%d" % (i + 1), (22 + col * 116, 246 - row * 80), (80, 80)))
    buy = button("WaitTeamDepot_BuyButton", (180, 90), (240, 90), "30", PURPLE, PURPLE_EDGE, 34, visible=False)
    buy["children"] += [
        diamond("WaitTeamDepot_BuyDiamond", (30, 34)),
        text("WaitTeamDepot_BuyText", (-60, 110), (360, 40), "+20 places", 30, GOLD_TEXT),
        text("WaitTeamDepot_BuyNote", (-100, 160), (440, 30), "Expand the storehouse", 20, [220, 220, 240]),
    ]
    page = {"kind": "Panel", "name": "WaitTeamDepot_Panel1", "size": [600, 340], "children": [
        {"kind": "Widget", "name": "WaitTeamDepot_DemoBox", "size": [600, 340], "children": icons}, buy]}
    sort = {"kind": "Button", "name": "WaitTeamDepot_Button4", "position": [245, 128], "size": [150, 60],
            "imageType": "frame", "titleFontSize": 20, "children": [
                text("WaitTeamDepot_Text4", (40, 14), (106, 30), "By rank", 20)]}
    targets = [image("WaitTeamDepot_Demon%d" % s, (8 + (s - 1) * 158, 575), (150, 200)) for s in range(1, 5)]
    return image("WaitTeamDepot", (0, 0), (640, 570), visible=False, children=[
        panel("WaitTeamDepot_BG", (0, 124), (640, 446), [15, 30, 40, 230], z=-1),
        panel("WaitTeamDepot_Edge", (0, 564), (640, 6), [255, 200, 90]),
        text("WaitTeamDepot_Title", (20, 528), (300, 34), "Storehouse", 26, GOLD_TEXT),
        # The page and the count sit against the slash, however many digits they take.
        text("WaitTeamDepot_NewPanel", (532, 545), None, "1", 26, anchor=[1, 0.5]),
        text("WaitTeamDepot_Slash", (530, 528), (20, 34), "/", 26),
        text("WaitTeamDepot_MaxPanel", (548, 545), None, "1", 26, anchor=[0, 0.5]),
        {"kind": "PageView", "name": "WaitTeamDepot_PageView", "position": [20, 190], "size": [600, 340],
         "children": [page]},
        button("WaitTeamDepot_Button1", (20, 128), (200, 60), "Release", RED, RED_EDGE, 26),
        sort,
        button("WaitTeamDepot_Button3", (220, 128), (200, 60), "Release chosen", RED, RED_EDGE, 24, visible=False),
        button("WaitTeamDepot_Button2", (420, 128), (200, 60), "Team info", BLUE, BLUE_EDGE, 26),
    ] + targets + [image("WaitTeamDepot_DemonUP", (0, 0), (1, 1), z=20)])


def pet_data_layout():
    rows = [
        image("WaitTeamDemonData_Name", (0, 0), (520, 50), children=[
            panel("WaitTeamDemonData_Name_BG", (0, 0), (520, 50), [0, 0, 0, 90], z=-1),
            text("WaitTeamDemonData_NameText", (10, 6), (500, 38), "", 28, GOLD_TEXT)]),
        image("WaitTeamDemonData_Panel1", (0, 0), (520, 100), children=[
            panel("WaitTeamDemonData_Panel1_BG", (0, 0), (520, 100), [30, 20, 60, 120], z=-1),
            image("WaitTeamDemonData_SkillIconBM", (10, 36), (58, 58)),
            text("WaitTeamDemonData_SkillLvName", (80, 52), (260, 36), "Lv1", 24, GOLD_TEXT),
            text("WaitTeamDemonData_PS", (6, 4), (508, 30), "", 12),
        ] + [image("WaitTeamDemonData_E%dBM" % j, (340 + (j - 1) * 44, 52), (36, 36)) for j in range(1, 5)]),
        image("WaitTeamDemonData_Panel2", (0, 0), (520, 48), children=[
            panel("WaitTeamDemonData_Panel2_BG", (0, 0), (520, 48), [0, 0, 0, 60], z=-1),
            text("WaitTeamDemonData_TalentPS", (8, 4), (504, 40), "", 15)]),
    ]
    return image("WaitTeamDemonData", (40, 140), (560, 820), visible=False, z=5, children=[
        panel("WaitTeamDemonData_Shade", (-40, -16), (640, 900), [0, 0, 0, 140], z=-2),
        panel("WaitTeamDemonData_BG", (0, 0), (560, 820), [30, 45, 70], z=-1),
        panel("WaitTeamDemonData_Edge", (0, 814), (560, 6), [255, 200, 90]),
        text("WaitTeamDemonData_Title", (130, 760), (300, 44), "Pet", 32, GOLD_TEXT),
        button("WaitTeamDemonData_Close", (486, 750), (60, 60), "X", RED, RED_EDGE, 30),
        # The floor the figure stands on: under its feet and shadow, above the name it carries.
        panel("WaitTeamDemonData_Stage", (130, 512), (300, 24), [255, 255, 255, 30]),
        image("WaitTeamDemonData_Demon", (205, 480), (150, 200)),
        image("WaitTeamDemonData_Star", (280, 715), anchor=[0.5, 0.5]),
        button("WaitTeamDemonData_L", (20, 540), (80, 100), "<", BLUE, BLUE_EDGE, 40),
        button("WaitTeamDemonData_R", (460, 540), (80, 100), ">", BLUE, BLUE_EDGE, 40),
        panel("WaitTeamDemonData_AtkIcon", (60, 424), (30, 30), [230, 90, 60]),
        text("WaitTeamDemonData_Atk", (96, 418), (100, 42), "Attack", 24),
        text("WaitTeamDemonData_AtkNB", (196, 418), (90, 42), "0", 30, GOLD_TEXT),
        panel("WaitTeamDemonData_HPIcon", (310, 424), (30, 30), [90, 200, 90]),
        text("WaitTeamDemonData_HP", (346, 418), (70, 42), "HP", 24),
        text("WaitTeamDemonData_HPNB", (416, 418), (100, 42), "0", 30, GOLD_TEXT),
        {"kind": "ListView", "name": "WaitTeamDemonData_ListView", "position": [20, 110], "size": [520, 300],
         "direction": "vertical", "margin": 6, "children": rows},
        button("WaitTeamDemonData_Button1", (30, 20), (230, 72), "Level up", GREEN, GREEN_EDGE, 28),
        button("WaitTeamDemonData_Button3", (300, 20), (230, 72), "Talents", PURPLE, PURPLE_EDGE, 28),
    ])


def talent_layout():
    slots = []
    for i in range(10):
        col, row = i % 5, i // 5
        slots.append(image("WaitTeamDemonTalent_Talent%d" % (i + 1), (40 + col * 100, 430 - row * 120), (80, 80),
                           children=[text("WaitTeamDemonTalent_Talent%dLv" % (i + 1), (0, -30), (80, 28), "Lv1", 20)]))
    box = image("WaitTeamDemonTalent_Box", (40, 430), (80, 80), z=3, children=[
        panel("WaitTeamDemonTalent_BoxT", (-6, 80), (92, 6), [255, 230, 90]),
        panel("WaitTeamDemonTalent_BoxB", (-6, -6), (92, 6), [255, 230, 90]),
        panel("WaitTeamDemonTalent_BoxL", (-6, 0), (6, 80), [255, 230, 90]),
        panel("WaitTeamDemonTalent_BoxR", (80, 0), (6, 80), [255, 230, 90])])
    pays = []
    for n, (label, colour, edge, icon) in enumerate((("Coins", GOLD_TEXT, [200, 150, 20], coin),
                                                     ("Diamonds", [110, 200, 240], [40, 130, 190], diamond),
                                                     ("Scroll", PURPLE, PURPLE_EDGE, None))):
        x = 30 + n * 170
        pays.append(button("WaitTeamDemonTalent_Button%d" % (n + 1), (x, 110), (160, 70), label,
                           [min(255, c) for c in colour][:3] if n else [220, 170, 40], edge, 26))
        if icon is not None:
            pays.append(icon("WaitTeamDemonTalent_PayIcon%d" % (n + 1), (x + 20, 64)))
            pays.append(text("WaitTeamDemonTalent_ButtonNB%d" % (n + 1), (x + 50, 56), (110, 40), "0", 26))
        else:
            pays.append(text("WaitTeamDemonTalent_ButtonNB3", (x + 20, 56), (140, 40), "1 scroll", 24))
    return image("WaitTeamDemonTalent", (40, 200), (560, 640), visible=False, z=6, children=[
        panel("WaitTeamDemonTalent_Shade", (-40, -76), (640, 900), [0, 0, 0, 120], z=-2),
        panel("WaitTeamDemonTalent_BG", (0, 0), (560, 640), [45, 30, 70], z=-1),
        panel("WaitTeamDemonTalent_Edge", (0, 634), (560, 6), [255, 200, 90]),
        text("WaitTeamDemonTalent_Title", (100, 580), (360, 44), "Re-roll a talent", 32, GOLD_TEXT),
        button("WaitTeamDemonTalent_Close", (486, 570), (60, 60), "X", RED, RED_EDGE, 30),
        text("WaitTeamDemonTalent_Hint", (40, 530), (480, 30), "Choose the talent to re-roll", 20, [220, 220, 240]),
        panel("WaitTeamDemonTalent_PSBG", (30, 200), (500, 60), [0, 0, 0, 90]),
        text("WaitTeamDemonTalent_PS", (40, 206), (480, 48), "", 22),
    ] + slots + [box] + pays)


def level_layout():
    halves = []
    for n, (stem, title, colour, items) in enumerate((("Atk", "Attack", [230, 90, 60], (3, 4, 5)),
                                                      ("HP", "HP", [90, 200, 90], (6, 7, 8)))):
        x = 20 + n * 270
        halves += [
            panel("WaitTeamLvUP_%sBG" % stem, (x, 110), (250, 420), [0, 0, 0, 80], z=-1),
            panel("WaitTeamLvUP_%sIcon" % stem, (x + 20, 480), (30, 30), colour),
            text("WaitTeamLvUP_%sTitle" % stem, (x + 56, 474), (120, 42), title, 28),
            text("WaitTeamLvUP_%sLv" % stem, (x + 10, 420), (50, 40), "Lv", 26, [220, 220, 240]),
            text("WaitTeamLvUP_%sLvNB" % stem, (x + 56, 420), (60, 40), "1", 30, GOLD_TEXT),
            panel("WaitTeamLvUP_%sValueIcon" % stem, (x + 130, 430), (20, 20), colour),
            text("WaitTeamLvUP_%sNB" % stem, (x + 154, 420), (90, 40), "0", 30),
        ]
        for k, item in enumerate(items):
            y = 350 - k * 56
            halves.append(image("WaitTeamLvUP_%sIcon%d" % (stem, k + 1), (x + 24, y), (48, 48),
                                image="Resources/ItemIcon/item-%02d.png" % item))
            halves.append(text("WaitTeamLvUP_%sIconNB%d" % (stem, k + 1), (x + 90, y + 4), (140, 40), "0/0", 26))
        halves += [coin("WaitTeamLvUP_%sCoin" % stem, (x + 34, 192)),
                   text("WaitTeamLvUP_%sUPNB" % stem, (x + 90, 184), (140, 40), "0", 28, GOLD_TEXT),
                   button("WaitTeamLvUP_%sUP" % stem, (x + 25, 120), (200, 56), "Raise", GREEN, GREEN_EDGE, 26)]
    return image("WaitTeamLvUP", (40, 240), (560, 600), visible=False, z=6, children=[
        panel("WaitTeamLvUP_Shade", (-40, -116), (640, 900), [0, 0, 0, 120], z=-2),
        panel("WaitTeamLvUP_BG", (0, 0), (560, 600), [30, 60, 50], z=-1),
        panel("WaitTeamLvUP_Edge", (0, 594), (560, 6), [255, 200, 90]),
        text("WaitTeamLvUP_Title", (130, 540), (300, 44), "Level up", 32, GOLD_TEXT),
        button("WaitTeamLvUP_Close", (486, 530), (60, 60), "X", RED, RED_EDGE, 30),
        text("WaitTeamLvUP_Note", (30, 40), (500, 50), "Each level takes crystals and coins", 20, [220, 220, 240]),
    ] + halves)


def team_anim_layout():
    glow = [panel("WaitTeamAnim_Glow", (20, 4), (160, 30), [255, 230, 120, 90]),
            panel("WaitTeamAnim_GlowIn", (50, 10), (100, 18), [255, 250, 200, 140]),
            panel("WaitTeamAnim_Base", (30, 0), (140, 12), [90, 70, 50])]
    tracks = [{"target": "WaitTeamAnim_Glow", "property": "opacity",
               "frames": [key(0, 90), key(30, 200), key(60, 90)]},
              {"target": "WaitTeamAnim_GlowIn", "property": "opacity",
               "frames": [key(0, 140), key(30, 255), key(60, 140)]}]
    write("UI/WaitTeamAnim.json", {"version": 1,
                                         "root": {"kind": "Panel", "size": [200, 40], "children": glow},
                                         "timeline": {"duration": 60, "animations": [
                                             {"name": "Glow", "start": 0, "end": 60}], "tracks": tracks}})


# ---------------------------------------------------------------- particles

def particles():
    """Our emitter documents: the game names them "Particle/X.plist" and the engine reads the JSON
    document of the same stem."""
    for stem, name, colour in (("Bubble-p", "normal", [0.7, 0.95, 0.75]), ("Bubble-y", "high", [1.0, 0.85, 0.3])):
        write("Particle/%s.json" % stem, {
            "about": "Rising bubbles behind the %s summon page." % name,
            "maxParticles": 40, "duration": -1, "lifespan": 2.5, "speed": 60, "angle": 90, "angleVariance": 25,
            "sourceVariance": [240, 0], "startSize": 18, "finishSize": 6,
            "startColor": colour + [0.8], "finishColor": colour + [0.0]})


def main():
    summon_layout()
    team_layout()
    team_anim_layout()
    particles()
