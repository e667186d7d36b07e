#!/usr/bin/env python3
"""Writes the widget sheet ui/widgets (PNG and property list) with the writer of
ui_sheets.py: a slider bar and thumb, the focus and track backgrounds of the
focus lists, tab and check looks, a button background and the page dots.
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
        ("btn_bg.png", 80, 70, 100, 40, False, (0, 0), (100, 40)),
        ("btn_bg_p.png", 180, 70, 100, 40, False, (0, 0), (100, 40)),
        ("text_ok.png", 0, 110, 60, 24, False, (0, 0), (60, 24)),
        ("edit_bg.png", 60, 110, 60, 30, False, (0, 0), (60, 30)),
        ("page_dot.png", 120, 110, 16, 16, False, (0, 0), (16, 16)),
        ("page_dot_on.png", 136, 110, 16, 16, False, (0, 0), (16, 16)),
    ]


if __name__ == "__main__":
    ui_sheets.write("ui/widgets", 280, 144, widget_frames())
