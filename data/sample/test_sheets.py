#!/usr/bin/env python3
"""Writes the pictures of the developer test tools: the sheets ui/ui_common0
(the test buttons), ui/ui_common1 (the drag cells) and ui/ui_common2 (a cell's
content), which the start-up scene's test hook adds for ui/test.xml, and the
test scene's greeting picture bg/greeting.png and close button pictures
ui/close_normal.png and ui/close_selected.png.
Run from this directory; the files are kept in the tree."""
from ui_sheets import image, write


def whole(name, w, h):
    return (name, 0, 0, w, h, False, (0, 0), (w, h))


if __name__ == "__main__":
    write("ui/ui_common0", 100, 40, [whole("test_btn.png", 100, 40)])
    write("ui/ui_common1", 64, 64, [whole("test_cell.png", 64, 64)])
    write("ui/ui_common2", 48, 48, [whole("test_icon.png", 48, 48)])
    for path, w, h in (("bg/greeting.png", 160, 80), ("ui/close_normal.png", 48, 48),
                       ("ui/close_selected.png", 48, 48)):
        with open(path, "wb") as f:
            f.write(image(w, h, [whole("picture", w, h)]))
