#!/usr/bin/env python3
"""Writes the sample sheets of the battle HUD: the control sheet
"ui/ui_zhandou" (joystick, attack and skill buttons, the skill cover, combo,
auto-fight and hide-players toggles, the star panel's bars and marks, the
icons of skills in the soul range), the arena portraits "ui/ui_role_hd", the low-HP
warning "ui/bloodwarning", and the HUD's armatures "effect/battle_hud"
(countdown, auto-fight, results, skill ready, back hint) with the movements
the HUD plays. Run from this directory; the files are kept in the tree."""
from armature_sheets import png, plist
from display_sheets import skeleton


def write_png_plist(path, frames, exact=False):
    """Frames side by side in plain colours; with exact the names stay as given."""
    x, entries, blocks = 0, [], []
    for i, (name, w, h) in enumerate(frames):
        entries.append((name[:-4] if exact and name.endswith(".png") else name, x, w, h))
        blocks.append((x, w, h, ((40 + 37 * i) % 256, (200 + 53 * i) % 256, (90 + 71 * i) % 256, 255)))
        x += w
    with open(path + ".png", "wb") as f:
        f.write(png(x, max(h for (_, _, h) in frames), blocks))
    with open(path + ".plist", "w") as f:
        f.write(plist(entries, path.split("/")[1] + ".png"))

CONTROL_FRAMES = [("joystick_pad.png", 120, 120), ("joystick_button.png", 40, 40),
                  ("ui07_buttom-attack.png", 100, 100), ("ui07_buttom-attack-p.png", 100, 100),
                  ("ui07_skill_slot.png", 64, 64), ("sb15088.png", 64, 64),
                  ("ui07_lianji_bg.png", 120, 40), ("ui07_lianji_t.png", 50, 20),
                  ("ui07_guaji.png", 60, 60), ("ui07_guaji_p.png", 60, 60),
                  ("ui07_pingbi.png", 50, 50), ("ui07_pingbi_p.png", 50, 50),
                  ("ui07_star_bar.png", 160, 12), ("ui07_star_failed.png", 24, 24),
                  ("ui07_star_clear.png", 24, 24),
                  ("sb15001.png", 64, 64), ("sb15002.png", 64, 64)]
PORTRAIT_FRAMES = [("ui11_role_14001.png", 80, 100), ("ui11_role_14002.png", 80, 100)]
WARNING_FRAMES = [("ui_70_battlelblood.png", 96, 64)]

# (armature, frame, width, height, movements [(name, frames, loop)])
HUD_ARMATURES = [
    ("countdown", "countdown_digits", 80, 60, [("123GO", 90, 0), ("GO", 20, 1)]),
    ("auto_fight", "auto_fight_sign", 100, 30, [("tuoguan", 20, 1)]),
    ("result", "result_plate", 400, 200, [("jiesuan", 30, 0), ("shibai", 30, 0)]),
    ("result_light", "result_ray", 300, 300, [("jiesuan_zhuan", 40, 1)]),
    ("pk_result", "pk_plate", 400, 200, [("shengli", 30, 0), ("shibai", 30, 0)]),
    ("skill_ready", "ready_ring", 64, 64, [("idle", 12, 0)]),
    ("back_hint", "back_arrow", 80, 30, [("idle", 20, 1)]),
]


def main():
    write_png_plist("ui/ui_zhandou", CONTROL_FRAMES, exact=True)
    write_png_plist("ui/ui_role_hd", PORTRAIT_FRAMES, exact=True)
    write_png_plist("ui/bloodwarning", WARNING_FRAMES, exact=True)
    frames = [(frame, w, h) for (_, frame, w, h, _) in HUD_ARMATURES]
    write_png_plist("effect/battle_hud", frames)
    armatures = [(arm, [("main", None, 0, 0, 0, frame)], moves) for (arm, frame, _, _, moves) in HUD_ARMATURES]
    width = sum(w for (_, w, _) in frames)
    with open("effect/battle_hud.xml", "w") as f:
        f.write(skeleton("battle_hud", armatures, (("battle_hud", width, max(h for (_, _, h) in frames)), frames)))


if __name__ == "__main__":
    main()
