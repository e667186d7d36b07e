#!/usr/bin/env python3
"""Writes the pictures of the stage tip and the stage guide, and the scene
sheets of the stage sections:

- ui/stage_tip: the tip's background "ui72_guanqiaxinxiBG.png" and the guide's
  four mode pictures "ui75_*.png";
- the sheets that etc/scene_resource.xml names for scenes 2 and 3 (river_reed,
  river_shadow, pass_gate, pass_tower, pass_shadow, pass_rock): each a
  property list with one frame on a flat JPEG texture "<name>.jpg", the
  extension bsh_ext gives them.
Run from this directory; the files are kept in the tree."""
from startup_sheets import flat_jpeg
from ui_sheets import plist, write

SCENE_SHEETS = ["river_reed", "river_shadow", "pass_gate", "pass_tower", "pass_shadow", "pass_rock"]


def tip_frames():
    frames = [("ui72_guanqiaxinxiBG.png", 0, 0, 320, 240, False, (0, 0), (320, 240))]
    for i, mode in enumerate(("jingyingfuben", "mowangfuben", "jingjichang", "wujinzhita")):
        frames.append(("ui75_%s.png" % mode, i * 80, 240, 80, 60, False, (0, 0), (80, 60)))
    return frames


if __name__ == "__main__":
    write("ui/stage_tip", 320, 300, tip_frames())
    for i, name in enumerate(SCENE_SHEETS):
        with open(name + ".jpg", "wb") as f:
            f.write(flat_jpeg(64, 32, 60 + 20 * i))
        with open(name + ".plist", "w") as f:
            f.write(plist(name + ".jpg", 64, 32, [(name + ".png", 0, 0, 64, 32, False, (0, 0), (64, 32))]))
