#!/usr/bin/env python3
"""Writes the battle's own figures: the sample roles' fighter "fighter" (bones
"stiff" and "chibang0"; every movement the stage plays on a role: idle, run,
atk1-atk5, skill1-skill5, stiff, fly, fall, land, die, victory) and the
bullets' "bolt" (idle, run, die). One sheet, figures/fighters.*, of plain
colour blocks; run from this directory; the files are kept in the tree."""
from display_sheets import skeleton, write_png_plist

FRAMES = [("fighter_body", 32, 56), ("fighter_mark", 6, 6), ("fighter_wing_pin", 4, 4), ("bolt_core", 24, 12)]

FIGHTER_MOVES = ([("idle", 10, 1), ("run", 8, 1)] + [("atk%d" % n, 4, 0) for n in range(1, 6)] +
                 [("skill%d" % n, 8, 0) for n in range(1, 6)] +
                 [("stiff", 3, 0), ("fly", 6, 0), ("fall", 4, 0), ("land", 3, 0), ("die", 6, 0), ("victory", 6, 0)])
BOLT_MOVES = [("idle", 6, 1), ("run", 6, 1), ("die", 4, 0)]


def main():
    write_png_plist("figures/fighters", FRAMES)
    fighter = [("body", None, 0, 0, 0, "fighter_body"), ("stiff", "body", 4, -64, 1, "fighter_mark"),
               ("chibang0", "body", -6, -94, 2, "fighter_wing_pin")]
    bolt = [("main", None, 0, 0, 0, "bolt_core")]
    width = sum(w for (_, w, _) in FRAMES)
    with open("figures/fighters.xml", "w") as f:
        f.write(skeleton("fighters", [("fighter", fighter, FIGHTER_MOVES), ("bolt", bolt, BOLT_MOVES)],
                         (("fighters", width, max(h for (_, _, h) in FRAMES)), FRAMES)))


if __name__ == "__main__":
    main()
