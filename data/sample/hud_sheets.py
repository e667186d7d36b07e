#!/usr/bin/env python3
"""Writes the town HUD's sprite sheet ui/hud (PNG and property list, format 2)
with the frames of ui_sheets.py's writer: the bottom strip's nine-slice frame,
the hint dot, the counter's ground, the menu buttons, the stamina bar, the
role portrait and the icons of the unlock popup. Run from this directory; the
files are kept in the tree."""
from ui_sheets import image, write


def hud_frames():
    # name, x, y, w, h, rotated, offset, source size
    names = [
        ("ui07_bg.png", 0, 0, 96, 48),
        ("ui07_tishengtishi.png", 96, 0, 16, 16),
        ("ui07_num_bg.png", 112, 0, 24, 20),
        ("hud_btn.png", 0, 48, 60, 60),
        ("hud_bar.png", 60, 48, 100, 12),
        ("ui02_rb14001_r.png", 160, 48, 64, 64),
        ("ui07_jingyingfuben.png", 0, 112, 40, 40),
        ("ui07_moguifuben.png", 40, 112, 40, 40),
        ("ui07_jingjichang.png", 80, 112, 40, 40),
        ("ui07-pata.png", 120, 112, 40, 40),
        ("hud_row.png", 0, 152, 200, 40),
    ]
    return [(n, x, y, w, h, False, (0, 0), (w, h)) for n, x, y, w, h in names]


if __name__ == "__main__":
    write("ui/hud", 224, 192, hud_frames())
    # The page of fnt/default.fnt: ten digit cells in one row.
    with open("fnt/default.png", "wb") as f:
        f.write(image(128, 32, [("digits", 0, 0, 100, 20, False, (0, 0), (100, 20))]))
