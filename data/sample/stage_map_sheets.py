#!/usr/bin/env python3
"""Writes the stage map's sprite sheet ui/stage_map (PNG and property list,
format 2) with the frames of ui_sheets.py's writer: the neutral picture a
reused stage button starts from, the stage icons of the sample's bg numbers,
the lock, the boss portraits (trimmed, with larger untrimmed sizes), the
stage frame of each kind and the button frame the portraits are measured
against, the chapter titles, the hub titles, the two star images, the marker,
the buy and arrow buttons, the chest and the stage's touch area. Run from this directory; the files
are kept in the tree."""
from ui_sheets import write


def stage_map_frames():
    # name, w, h, offset, source size (None: untrimmed)
    names = [("ui00_qiehuan_1.png", 60, 60, None), ("ui02_lock.png", 60, 60, None),
             ("ui07_button1.png", 64, 64, None)]
    names += [("ui02_m%d.png" % bg, 60, 60, None) for bg in range(1, 7)]
    names += [("ui02_rb%d_r.png" % role, 40, 44, ((1, -2), (48, 56)))
              for role in (14011, 14012, 14013, 14014, 14015, 14016)]
    names += [("ui02_frame_%d.png" % kind, 64, 64, None) for kind in range(3)]
    names += [("ui02_chapter_%d.png" % n, 80, 24, None) for n in range(1, 13)]
    names += [("ui02_title_%d.png" % kind, 96, 28, None) for kind in range(3)]
    names += [("ui02_star_off.png", 14, 14, None), ("ui02_star_on.png", 14, 14, None),
              ("ui02_marker.png", 20, 20, None), ("ui02_buy.png", 48, 24, None),
              ("ui02_prev.png", 32, 40, None), ("ui02_next.png", 32, 40, None),
              ("ui02_chest.png", 48, 48, None),
              ("ui02_hit.png", 60, 60, None)]
    frames, x, y, row = [], 0, 0, 0
    for name, w, h, trim in names:
        if x + w > 256:
            x, y, row = 0, y + row, 0
        offset, source = trim if trim else ((0, 0), (w, h))
        frames.append((name, x, y, w, h, False, offset, source))
        x, row = x + w, max(row, h)
    return frames, y + row


if __name__ == "__main__":
    frames, height = stage_map_frames()
    write("ui/stage_map", 256, height, frames)
