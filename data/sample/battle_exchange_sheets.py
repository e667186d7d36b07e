#!/usr/bin/env python3
"""Writes the sample sheet of the battle HUD's exchange panels,
"ui/ui_battle_exchange": the time panel's icons (world boss, timed clear,
survival) and the plain backs of the time, ranking and join panels. Run from
this directory; the files are kept in the tree."""
from battle_hud_sheets import write_png_plist

EXCHANGE_FRAMES = [("ui07_shijieBOSS.png", 40, 40), ("ui07_xianshi_tg.png", 40, 40),
                   ("ui07_xianshi_sc.png", 40, 40), ("ui07_exchange_back.png", 32, 32)]


def main():
    write_png_plist("ui/ui_battle_exchange", EXCHANGE_FRAMES, exact=True)


if __name__ == "__main__":
    main()
