#!/usr/bin/env python3
"""Writes the sample sheet of the town's own armatures: the portal at the map's
right end, the level-up effect over the own role, the walk-target marker and
the lantern that decorates the town's ground map. A PNG of plain colour
blocks, its property list and the armature XML. Run from this directory; the
files are kept in the tree."""
from display_sheets import skeleton, write_png_plist

# (armature, frame, width, height, movements [(name, frames, loop)])
TOWN = [
    ("portal", "portal_gate", 120, 180, [("idle", 12, 1)]),
    ("level_up", "level_up_ring", 80, 80, [("shengji", 15, 0)]),
    ("walk_marker", "walk_marker_ring", 30, 12, [("idle", 8, 1)]),
    ("lantern", "lantern_glow", 24, 36, [("sway", 20, 1)]),
]


def main():
    frames = [(frame, w, h) for (_, frame, w, h, _) in TOWN]
    write_png_plist("effect/town", frames)
    armatures = [(arm, [("main", None, 0, 0, 0, frame)], moves) for (arm, frame, _, _, moves) in TOWN]
    width = sum(w for (_, w, _) in frames)
    with open("effect/town.xml", "w") as f:
        f.write(skeleton("town", armatures, (("town", width, max(h for (_, _, h) in frames)), frames)))


if __name__ == "__main__":
    main()
