"""The pets' role files Demon/<Demon_Path>.json: each kind's figure (the picture
Demon/<Demon_Path>.png that scripts/art/DrawArt.cpp draws) standing on its shadow over its name,
larger as the kind's rank rises, and bobbing in its "Stand" animation. The rank itself is not
drawn here: the screens show it in stars under the figure."""

import json
import os

from common import ROOT, WHITE, panel, track, write

SHADOW = [0, 0, 0, 70]
NAME_OUTLINE = {"color": [0, 0, 0, 255], "size": 2}
# The figure stands this high above the role's origin and bobs up by BOB at half time.
FOOT, BOB, DURATION = 20, 8, 60


def figure(path, name, rank):
    scale = round((72 + 8 * rank) / 88, 3)
    shadow = 60 + 8 * rank
    body = {"kind": "ImageView", "name": "Body", "position": [0, FOOT], "anchor": [0.5, 0],
            "image": "Demon/%s.png" % path, "imageType": "file", "scale": scale}
    label = {"kind": "Text", "name": "Name", "position": [-70, -18], "size": [140, 24], "text": name,
             "fontSize": 18, "textColor": WHITE, "outline": NAME_OUTLINE}
    root = {"kind": "Node", "position": [70, 20],
            "children": [panel("Shadow", (-shadow / 2, 22), (shadow, 8), SHADOW), body, label]}
    timeline = {"duration": DURATION, "animations": [{"name": "Stand", "start": 0, "end": DURATION}],
                "tracks": [track("Body", "position",
                                 [(0, [0, FOOT]), (DURATION // 2, [0, FOOT + BOB]), (DURATION, [0, FOOT])])]}
    return {"version": 1, "root": root, "timeline": timeline}


def main():
    with open(os.path.join(ROOT, "Data", "Demon.json")) as table:
        kinds = json.load(table)
    for kind in kinds:
        path = kind["Demon_Path"]
        if not os.path.exists(os.path.join(ROOT, "Demon", path + ".png")):
            raise SystemExit("no picture Demon/%s.png for %s" % (path, kind["Demon_Name"]))
        write("Demon/%s.json" % path, figure(path, kind["Demon_Name"], kind["Demon_Rank"]))
