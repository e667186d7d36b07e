#!/usr/bin/env python3
"""Writes the sample sheets of the role displays: the figure armature
"warrior" (bones "stiff" and "chibang0", the movements a battle figure plays),
the small effect armatures the toolkit names (guide finger, task marker,
titles, stiff effect, shadow, protection, wing, animated button), and the
interface sheet of the displays' sprites. Each sheet is a PNG of plain colour
blocks, its property list and, for armatures, the armature XML. Run from this
directory; the files are kept in the tree."""
from armature_sheets import png, plist

FIGURE_FRAMES = [("warrior_body", 30, 50), ("warrior_mark", 6, 6), ("warrior_wing_pin", 4, 4)]

# (armature, frame, width, height, movements [(name, frames, loop)])
EFFECTS = [
    ("finger", "finger_tip", 20, 28, [("tap", 10, 1)]),
    ("marker", "marker_sign", 16, 24, [("renwu", 8, 1), ("weiwancheng", 8, 1), ("wancheng", 8, 1)]),
    ("title_a", "title_a_plate", 40, 12, [("idle", 10, 1)]),
    ("title_b", "title_b_plate", 40, 12, [("idle", 10, 1)]),
    ("title_c", "title_c_plate", 40, 12, [("idle", 10, 1)]),
    ("title_d", "title_d_plate", 48, 14, [("idle", 10, 1)]),
    ("stiff_effect", "stiff_star", 18, 18, [("stiff-effect", 4, 0)]),
    ("shadow", "shadow_disc", 36, 10, [("idle", 1, 0)]),
    ("shield", "shield_glow", 60, 60, [("glow", 12, 1)]),
    ("wing", "wing_feather", 50, 30, [("idle", 10, 1), ("run", 8, 1), ("atk1", 4, 0)]),
    ("button", "button_face", 40, 40, [("pulse", 10, 1), ("selected", 4, 0), ("unselected", 4, 0)]),
]

FIGURE_MOVES = [("idle", 10, 1), ("run", 8, 1), ("atk1", 4, 0), ("atk2", 4, 0), ("atk3", 4, 0), ("stiff", 3, 0),
                ("fly", 6, 0), ("fall", 4, 0), ("land", 3, 0), ("die", 6, 0), ("victory", 6, 0)]

UI_FRAMES = [("i10000102.png", 40, 12), ("name_bg_fang.png", 80, 24), ("title_1", 44, 16), ("title_2", 44, 16)]
# The critical-hit badge has a sheet of its own.
BADGE_FRAMES = [("ui07_baoji_t.png", 30, 20)]


def write_png_plist(path, frames, exact=False):
    """With exact, the frames keep their names as given (the shared writer
    adds ".png" to every name)."""
    x, entries, blocks = 0, [], []
    for i, (name, w, h) in enumerate(frames):
        entries.append((name[:-4] if exact and name.endswith(".png") else name, x, w, h))
        blocks.append((x, w, h, (30 + 50 * i % 200, 220 - 15 * i, 60 + 20 * i % 190, 255)))
        x += w
    with open(path + ".png", "wb") as f:
        f.write(png(x, max(h for (_, _, h) in frames), blocks))
    text = plist(entries, path.split("/")[1] + ".png")
    if exact:
        for (name, _, _) in frames:
            if not name.endswith(".png"):
                text = text.replace("<key>%s.png</key>" % name, "<key>%s</key>" % name)
    with open(path + ".plist", "w") as f:
        f.write(text)


def movement(name, frames, loop, bones):
    lines = ['\t\t\t<mov name="%s" dr="%d" to="0" drTW="%d" lp="%d" twE="NaN">' % (name, frames, frames, loop)]
    for (bone, x, y, z) in bones:
        lines.append('\t\t\t\t<b name="%s" sc="1" dl="0">' % bone)
        lines.append('\t\t\t\t\t<f x="%d" y="%d" z="%d" dr="%d"/>' % (x, y, z, frames))
        lines.append('\t\t\t\t</b>')
    lines.append('\t\t\t</mov>')
    return lines


def skeleton(name, armatures, atlas):
    out = ['<?xml version="1.0" encoding="utf-8"?>', '<skeleton name="%s" frameRate="30" version="1.0">' % name,
           '\t<armatures>']
    for (arm, bones, _) in armatures:
        out.append('\t\t<armature name="%s">' % arm)
        for (bone, parent, x, y, z, display) in bones:
            p = ' parent="%s"' % parent if parent else ''
            out.append('\t\t\t<b name="%s"%s x="%d" y="%d" z="%d">' % (bone, p, x, y, z))
            out.append('\t\t\t\t<d name="%s"/>' % display)
            out.append('\t\t\t</b>')
        out.append('\t\t</armature>')
    out += ['\t</armatures>', '\t<animations>']
    for (arm, bones, moves) in armatures:
        out.append('\t\t<animation name="%s">' % arm)
        for (mov, frames, loop) in moves:
            out += movement(mov, frames, loop, [(b, x, y, z) for (b, _, x, y, z, _) in bones])
        out.append('\t\t</animation>')
    out += ['\t</animations>', '\t<TextureAtlas name="%s" width="%d" height="%d">' % atlas[0]]
    for (frame, w, h) in atlas[1]:
        out.append('\t\t<SubTexture name="%s" pX="%d" pY="%d" width="%d" height="%d"/>' % (frame, w // 2, h // 2, w, h))
    out += ['\t</TextureAtlas>', '</skeleton>', '']
    return "\n".join(out)


def main():
    write_png_plist("figures/warrior", FIGURE_FRAMES)
    bones = [("body", None, 0, 0, 0, "warrior_body"), ("stiff", "body", 4, -60, 1, "warrior_mark"),
             ("chibang0", "body", -6, -90, 2, "warrior_wing_pin")]
    width = sum(w for (_, w, _) in FIGURE_FRAMES)
    with open("figures/warrior.xml", "w") as f:
        f.write(skeleton("warrior", [("warrior", bones, FIGURE_MOVES)],
                         (("warrior", width, 50), FIGURE_FRAMES)))

    effect_frames = [(frame, w, h) for (_, frame, w, h, _) in EFFECTS]
    write_png_plist("effect/marks", effect_frames)
    armatures = [(arm, [("main", None, 0, 0, 0, frame)], moves) for (arm, frame, _, _, moves) in EFFECTS]
    width = sum(w for (_, w, _) in effect_frames)
    with open("effect/marks.xml", "w") as f:
        f.write(skeleton("marks", armatures, (("marks", width, max(h for (_, _, h) in effect_frames)),
                                              effect_frames)))

    write_png_plist("ui/displays", UI_FRAMES, exact=True)
    write_png_plist("ui/badge", BADGE_FRAMES, exact=True)


if __name__ == "__main__":
    main()
