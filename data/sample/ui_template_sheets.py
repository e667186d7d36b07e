#!/usr/bin/env python3
"""Writes the two sheets the sample UI templates (ui/ui_default.xml) name, with
the sheet writer of ui_sheets.py. Run from this directory; the files are kept
in the tree.

- ui/tmpl_a: buttons with pressed ("_p") and disabled ("_d") frames, a button
  without them, a text sprite, a button background, a panel, a bar, the common
  sprites and the wait layer's background.
- ui/tmpl_b: a second sheet that also lists "shared.png" (the first registered
  sheet that lists a name is the one loaded), and item icons i11040-i11044 and
  i11060 for the item-icon tests."""
from ui_sheets import write


def frame(name, x, y, w, h):
    return (name, x, y, w, h, False, (0, 0), (w, h))


def sheet_a():
    return [
        frame("btn_ok.png", 0, 0, 80, 40),
        frame("btn_ok_p.png", 80, 0, 80, 40),
        frame("btn_ok_d.png", 160, 0, 80, 40),
        frame("btn_tab.png", 0, 40, 60, 30),
        frame("text_ok.png", 60, 40, 40, 20),
        frame("btn_bg.png", 100, 40, 90, 44),
        frame("panel.png", 190, 40, 64, 64),
        frame("bar.png", 0, 84, 100, 12),
        frame("shared.png", 100, 84, 20, 20),
        frame("quality_none.png", 120, 84, 20, 20),
        frame("marker_scroll.png", 140, 84, 10, 10),
        frame("wait_bg.png", 150, 84, 30, 30),
    ]


def sheet_b():
    icons = [frame("i%d.png" % item, 50 + i * 40, 0, 40, 40)
             for i, item in enumerate([11040, 11041, 11042, 11043, 11044, 11060])]
    return [frame("shared.png", 0, 0, 20, 20), frame("icon_b.png", 20, 0, 30, 30)] + icons


if __name__ == "__main__":
    write("ui/tmpl_a", 256, 128, sheet_a())
    write("ui/tmpl_b", 296, 40, sheet_b())
