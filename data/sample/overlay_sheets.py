#!/usr/bin/env python3
"""Writes the sheet of the global overlay's parts (ui/overlay), with the sheet
writer of ui_sheets.py: the marquee bar, the floating text strip, the combat
panel, the guide mask's hole, the spinner (system icon 10000006), the locked
item background, the default item icon and one icon outside the item range. Run from this directory; the files are kept in the
tree."""
from ui_sheets import write


def frame(name, x, y, w, h):
    return (name, x, y, w, h, False, (0, 0), (w, h))


def overlay_frames():
    return [
        frame("ui33_ggbg.png", 0, 0, 600, 40),
        frame("ui07_ht1.png", 0, 40, 400, 32),
        frame("sys_001.png", 0, 72, 300, 80),
        frame("guide_mask.png", 300, 72, 64, 64),
        frame("i10000006.png", 364, 72, 48, 48),
        frame("item_bg_lock.png", 412, 72, 40, 40),
        frame("ui00_icon_di.png", 452, 72, 40, 40),
        frame("i14001.png", 492, 72, 40, 40),
    ]


if __name__ == "__main__":
    write("ui/overlay", 600, 152, overlay_frames())
