"""What every layout document shares: where it is written and how, key frames and tracks, the
palette of the drawn pictures and the battle's panels."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources")

# The pictures' night, gold and cream (scripts/art/DrawArt.cpp) in 0-255 channels.
NIGHT = [26, 18, 51]
GOLD = [255, 199, 64]
CREAM = [255, 245, 220]
WHITE = [255, 255, 255]


def write(path, document):
    """Writes `document` to Resources/`path`, one member a line, indented one space a level."""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


def key(frame, value, tween=None):
    """A key frame; it says whether it tweens only when `tween` is given."""
    frame = {"frame": frame, "value": value}
    if tween is not None:
        frame["tween"] = tween
    return frame


def track(target, prop, frames):
    """A timeline track from (frame, value) or (frame, value, tween) tuples."""
    return {"target": target, "property": prop, "frames": [key(*k) for k in frames]}


def panel(name, position, size, colour=None, **extra):
    """A battle panel: its place first, its name (when it has one) after its colour."""
    widget = {"kind": "Panel", "position": list(position), "size": list(size)}
    if colour is not None:
        widget["backgroundColor"] = list(colour)
    if name:
        widget["name"] = name
    widget.update(extra)
    return widget
