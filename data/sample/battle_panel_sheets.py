#!/usr/bin/env python3
"""Writes the sheet of the battle HUD's information panels "ui/ui_battle_panels":
the boss bar's seven layer colours, frame and trail, the role panel's bars and
quit button, the general rows' bar and defeated mark, the arena bars, the time
panel's icon, the buff icons, the portraits "ui02_rb%d_r.png" of the sample's
battle roles and the general heads "wj%d.png". Run from this directory; the
files are kept in the tree."""
from battle_hud_sheets import write_png_plist

PORTRAITS = [14000, 14001, 14002, 14003, 14011, 14012, 14013, 14014, 14015, 14016, 14503, 20001, 20002, 20003]
GENERALS = [14011, 14012, 14013, 14014, 14015, 14016]

FRAMES = ([("ui07_boss-xuecao%d.png" % i, 300, 20) for i in range(1, 8)] +
          [("ui07_boss_frame.png", 320, 30), ("ui07_boss_trail.png", 300, 20),
           ("ui07_hp_bar.png", 160, 14), ("ui07_mp_bar.png", 160, 10), ("ui07_quit.png", 30, 30),
           ("ui07_wj_hp.png", 6, 50), ("ui07_wj_dead.png", 40, 40),
           ("ui07_pk_frame.png", 300, 50), ("ui07_pk_hp.png", 280, 16), ("ui07_pk_mp.png", 280, 10),
           ("ui07_shijieBOSS.png", 40, 40)] +
          [("ui07_buff_%d.png" % i, 36, 36) for i in range(1, 5)] +
          [("ui02_rb%d_r.png" % r, 60, 60) for r in PORTRAITS] +
          [("wj%d.png" % g, 50, 50) for g in GENERALS])


def main():
    write_png_plist("ui/ui_battle_panels", FRAMES, exact=True)


if __name__ == "__main__":
    main()
