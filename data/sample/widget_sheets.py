#!/usr/bin/env python3
"""Writes the widget sheet ui/widgets (PNG and property list) with the writer of
ui_sheets.py: a slider bar and thumb, the focus and track sprites of focus
lists, and tab and check looks.
Run from this directory; the files are kept in the tree."""
import ui_sheets


def widget_frames():
    # name, x, y, w, h, rotated, offset, source size
    return [
        ("slider_bar.png", 0, 0, 200, 20, False, (0, 0), (200, 20)),
        ("slider_thumb.png", 200, 0, 20, 30, False, (0, 0), (20, 30)),
        ("focus_bg.png", 0, 30, 40, 40, False, (0, 0), (40, 40)),
        ("track_bg.png", 40, 30, 40, 40, False, (0, 0), (40, 40)),
        ("tab.png", 80, 30, 80, 40, False, (0, 0), (80, 40)),
        ("tab_p.png", 160, 30, 80, 40, False, (0, 0), (80, 40)),
        ("check.png", 0, 70, 40, 40, False, (0, 0), (40, 40)),
        ("check_p.png", 40, 70, 40, 40, False, (0, 0), (40, 40)),
    ]


if __name__ == "__main__":
    ui_sheets.write("ui/widgets", 240, 110, widget_frames())
