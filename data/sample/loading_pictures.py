#!/usr/bin/env python3
"""Writes the pictures of the loading scene: the backgrounds bg/loading1.jpg,
bg/loading2.jpg and bg/guide2.jpg (bg/loading0.jpg comes from
startup_sheets.py; each has its own size so that a test can tell them
apart) and the sheet effect/loading.* of armature 54902, the runner on the
progress bar with its movement "jiazai". Run from this directory; the files
are kept in the tree."""
from display_sheets import skeleton, write_png_plist
from startup_sheets import flat_jpeg

RUNNER_FRAMES = [("loading_runner", 24, 24)]


def main():
    for (name, width, tone) in (("loading1", 482, 90), ("loading2", 484, 110), ("guide2", 486, 150)):
        with open("bg/%s.jpg" % name, "wb") as f:
            f.write(flat_jpeg(width, 320, tone))
    write_png_plist("effect/loading", RUNNER_FRAMES)
    with open("effect/loading.xml", "w") as f:
        f.write(skeleton("loading", [("runner", [("main", None, 0, 0, 0, "loading_runner")], [("jiazai", 12, 1)])],
                         (("loading", 24, 24), RUNNER_FRAMES)))


if __name__ == "__main__":
    main()
