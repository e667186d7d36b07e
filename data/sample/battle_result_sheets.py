#!/usr/bin/env python3
"""Writes the sample sheets of the battle result: the result armatures
"effect/battle_result" (named apart from the HUD sheet's: the result plate with the bones the star panel follows
and the nested star armature "xingxing-001" with one movement per star count,
the result light, the arena result plate) and the result sheet
"ui/ui_battle_result" (empty and full stars, the result portraits, the item
slot). Run from this directory;
the files are kept in the tree."""
from battle_hud_sheets import write_png_plist
from display_sheets import movement

UI_FRAMES = [("ui07_star_empty.png", 40, 40), ("ui07_star_full.png", 40, 40),
             ("ui73_role_14001.png", 120, 160), ("ui73_role_14002.png", 120, 160),
             ("ui07_result_slot.png", 70, 70)]

ARMATURE_FRAMES = [("jiesuan_plate", 400, 200), ("jiesuan_ray", 300, 300), ("jiesuan_pk_plate", 400, 200),
                   ("jiesuan_mark", 8, 8), ("star_one", 60, 40), ("star_two", 100, 40), ("star_three", 140, 40)]

# The result plate's bones (name, x, y, displays); the armature stands at the
# design origin of 960 x 640, so the bones are placed in design points.
RESULT_BONES = [("main", 480, 420, ["jiesuan_plate"]),
                ("xingxing-001", 480, 560, ["xingxing-001*"]),
                ("xing_e_1", 400, 500, ["jiesuan_mark"]), ("xing_e_2", 480, 510, ["jiesuan_mark"]),
                ("xing_e_3", 560, 500, ["jiesuan_mark"]),
                ("lable_e_1", 330, 330, ["jiesuan_mark"]), ("lable_e_2", 330, 290, ["jiesuan_mark"]),
                ("lable_e_3", 330, 250, ["jiesuan_mark"]),
                ("dian", 180, 300, ["jiesuan_mark"]),
                ("item_1", 360, 150, ["jiesuan_mark"]), ("item_2", 440, 150, ["jiesuan_mark"]),
                ("item_3", 520, 150, ["jiesuan_mark"]), ("item_4", 600, 150, ["jiesuan_mark"])]
RESULT_MOVES = [("jiesuan", 30, 0), ("shibai", 30, 0), ("jipo", 40, 0)]
STAR_MOVES = ["one", "two", "three"]


def bone_lines(name, x, y, z, displays):
    out = ['\t\t\t<b name="%s" x="%d" y="%d" z="%d">' % (name, x, y, z)]
    for d in displays:
        if d.endswith("*"):
            out.append('\t\t\t\t<d name="%s" isArmature="1"/>' % d[:-1])
        else:
            out.append('\t\t\t\t<d name="%s"/>' % d)
    out.append('\t\t\t</b>')
    return out


def skeleton():
    out = ['<?xml version="1.0" encoding="utf-8"?>', '<skeleton name="battle_result" frameRate="30" version="1.0">',
           '\t<armatures>', '\t\t<armature name="battle_result">']
    for z, (name, x, y, displays) in enumerate(RESULT_BONES):
        out += bone_lines(name, x, y, z, displays)
    out += ['\t\t</armature>', '\t\t<armature name="xingxing-001">']
    out += bone_lines("star", 0, 0, 0, ["star_one", "star_two", "star_three"])
    out += ['\t\t</armature>']
    for (arm, frame) in (("battle_result_light", "jiesuan_ray"), ("battle_pk_result", "jiesuan_pk_plate")):
        out += ['\t\t<armature name="%s">' % arm] + bone_lines("main", 480, 420, 0, [frame]) + ['\t\t</armature>']
    out += ['\t</armatures>', '\t<animations>', '\t\t<animation name="battle_result">']
    for (mov, frames, loop) in RESULT_MOVES:
        out += movement(mov, frames, loop, [(b, x, y, z) for z, (b, x, y, _) in enumerate(RESULT_BONES)])
    out += ['\t\t</animation>', '\t\t<animation name="xingxing-001">']
    # One movement per star count, each showing its own display of the star bone.
    for index, mov in enumerate(STAR_MOVES):
        out += ['\t\t\t<mov name="%s" dr="10" to="0" drTW="10" lp="1" twE="NaN">' % mov,
                '\t\t\t\t<b name="star" sc="1" dl="0">',
                '\t\t\t\t\t<f x="0" y="0" z="0" dI="%d" dr="10"/>' % index,
                '\t\t\t\t</b>', '\t\t\t</mov>']
    out += ['\t\t</animation>']
    for (arm, moves) in (("battle_result_light", [("jiesuan_zhuan", 40, 1)]), ("battle_pk_result", [("shengli", 30, 0),
                                                                                     ("shibai", 30, 0)])):
        out.append('\t\t<animation name="%s">' % arm)
        for (mov, frames, loop) in moves:
            out += movement(mov, frames, loop, [("main", 480, 420, 0)])
        out.append('\t\t</animation>')
    width = sum(w for (_, w, _) in ARMATURE_FRAMES)
    out += ['\t</animations>', '\t<TextureAtlas name="battle_result" width="%d" height="%d">'
            % (width, max(h for (_, _, h) in ARMATURE_FRAMES))]
    for (frame, w, h) in ARMATURE_FRAMES:
        out.append('\t\t<SubTexture name="%s" pX="%d" pY="%d" width="%d" height="%d"/>' % (frame, w // 2, h // 2, w, h))
    out += ['\t</TextureAtlas>', '</skeleton>', '']
    return "\n".join(out)


def main():
    write_png_plist("ui/ui_battle_result", UI_FRAMES, exact=True)
    write_png_plist("effect/battle_result", ARMATURE_FRAMES)
    with open("effect/battle_result.xml", "w") as f:
        f.write(skeleton())


if __name__ == "__main__":
    main()
