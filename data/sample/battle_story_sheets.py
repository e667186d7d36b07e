#!/usr/bin/env python3
"""Writes the sample sheets of the battle's story dialogue and revive screens:
"ui/ui_talk" (the speech panel's frame, the speaker's name ground, and the
portraits the sample dialogues show: a role in the range that has "ui11_role_"
portraits, the fallback portrait 14917 and the monster 20001's own "ui02_rb"
portrait) and "ui/ui_relife" (the revive screens' buttons and option tabs).
Run from this directory; the files are kept in the tree."""
from battle_hud_sheets import write_png_plist

TALK_FRAMES = [("ui00_di_2.png", 60, 60), ("talker_name_bg.png", 240, 32),
               ("ui11_role_14005.png", 80, 100), ("ui11_role_14917.png", 80, 100),
               ("ui02_rb20001_h.png", 90, 110)]
RELIFE_FRAMES = [("relife_button.png", 100, 44), ("relife_option.png", 100, 40)]


def main():
    write_png_plist("ui/ui_talk", TALK_FRAMES, exact=True)
    write_png_plist("ui/ui_relife", RELIFE_FRAMES, exact=True)


if __name__ == "__main__":
    main()
