#!/usr/bin/env python3
"""Writes the pictures of the login and role-creation scenes: the login sheet
ui/ui_login (panel, emblem, buttons, server row and its state icons, name
field), the logo bg/game_logo2.png, the role-creation background
bg/chooserole.jpg and the role-selection marker armature effect/choose
("selector", playing "all"). Run from this directory; the files are kept in
the tree."""
import os

from display_sheets import skeleton, write_png_plist
from startup_sheets import flat_jpeg
from ui_sheets import image, write

LOGIN_FRAMES = [
    ("login_panel.png", 0, 0, 400, 120, False, (0, 0), (400, 120)),
    ("login_emblem.png", 0, 120, 80, 80, False, (0, 0), (80, 80)),
    ("btn_start.png", 80, 120, 120, 48, False, (0, 0), (120, 48)),
    ("btn_server.png", 200, 120, 100, 40, False, (0, 0), (100, 40)),
    ("btn_switch.png", 300, 120, 60, 40, False, (0, 0), (60, 40)),
    ("server_row.png", 0, 200, 180, 40, False, (0, 0), (180, 40)),
    ("server_new.png", 180, 200, 24, 24, False, (0, 0), (24, 24)),
    ("server_hot.png", 204, 200, 24, 24, False, (0, 0), (24, 24)),
    ("name_field.png", 228, 200, 160, 36, False, (0, 0), (160, 36)),
    ("btn_create.png", 0, 240, 120, 48, False, (0, 0), (120, 48)),
]

SELECTOR_FRAMES = [("selector_arrow", 24, 32)]

if __name__ == "__main__":
    write("ui/ui_login", 400, 288, LOGIN_FRAMES)
    os.makedirs("bg", exist_ok=True)
    with open("bg/game_logo2.png", "wb") as f:
        f.write(image(200, 80, [("logo", 0, 0, 200, 80, False, (0, 0), (200, 80))]))
    with open("bg/chooserole.jpg", "wb") as f:
        f.write(flat_jpeg(960, 640, 90))
    write_png_plist("effect/choose", SELECTOR_FRAMES)
    with open("effect/choose.xml", "w") as f:
        f.write(skeleton("choose", [("selector", [("main", None, 0, 0, 0, "selector_arrow")], [("all", 12, 1)])],
                         (("choose", 24, 32), SELECTOR_FRAMES)))
