#!/usr/bin/env python3
"""The stage battle road as the tests check it: the client host from the login
into the town, through the stage map into the battle of stage 101 and back,
against the road's servers (run_road.py with a "battle" section,
battle_road.py).

    battle_road_check.py --host BIN --data DIR --case victory|defeat|replay

Every case: message 1302 opens the stage map on stage 101, a tap on the stage
opens its tip and a tap on the tip's start asks for the group with exactly
the group request's six bytes (kind 0, map 101); the server's room answer
brings the start (game state 4), the loading scene and the battle, whose HUD
shows the stage's star conditions (its time limit as minutes and seconds and
its life threshold); back in the town the stage map is opened again and the
stage's tip's repeat is tapped.
victory: the own figure strong; the fight of the battle script is won, the
  server records the result request with win 1, the star result is shown,
  the stage map shows stage 101 with four full stars, and the tip's repeat
  reaches the stage map (command 18082, which it logs).
defeat: the roles notice gives the own figure very low HP and attack; the
  result request has win 0, the town's recovery command is 10075 when the
  battle is left (the ways-to-get-stronger dialog the town opens is closed
  before the stage map), and the tip of the unscored stage stays after the
  repeat with text 21879.
replay: the victory three times at once: the same seed again while the host
  sleeps random amounts between frames gives a byte-identical result request
  and an identical scene at the result; another seed changes the trace.

Exit 0 when every check holds, 1 with the failed checks otherwise.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
STAGE = 101
# Two stages cleared (no guide), not stage 101 (its story is told).
CLEARED = "102,103"
STRONG = '{"figure": {"hp": 50000, "atk": 3000}}'
WEAK = '{"figure": {"hp": 10, "atk": 1, "def": 0}}'
SEED, OTHER_SEED = 7, 8
JITTER_MS = 25
# The battle script's scene dump in the fight.
FIGHT_DUMP = 230
# Stamina for the stage's cost; the stage map opens the first three stages.
COUNTERS = '{"B0": 60, "F0": 3}'
# Stage 101's star conditions: 150 s and 30 % of the life.
STAR_TIME, STAR_LIFE = '"02:30"', '"30%"'
# The group request: u16 kind 0 (a stage), u32 map 101.
GROUP_REQUEST = "road: group request (0x204c): 000000000065"
REPEAT_LOGGED = "stage map: the repeated battles of stage %d" % STAGE
# Text 21879 of the sample's string table.
NOT_THREE_STARS = "Only a stage won with three stars can be repeated."


def run(args, figure, seed, extra=()):
    """The host's output of one road, and the main log lines the client wrote."""
    writable = tempfile.mkdtemp(prefix="zub-battle-road-")
    command = [sys.executable, os.path.join(HERE, "run_road.py"), "--host", args.host, "--data", args.data,
               "--writable", writable, "--login-results", "0x800A", "--map-scores", CLEARED, "--tmp", COUNTERS,
               "--battle-road", figure, "--input", os.path.join(args.data, "input", "login_existing.txt"),
               "--battle", str(STAGE), "--battle-input", os.path.join(args.data, "input", "battle_101.txt"),
               "--seed", str(seed), "--fixed-clock", "--seconds", "240"] + list(extra)
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        log = ""
        for path in sorted(glob.glob(os.path.join(writable, "log", "main*"))):
            with open(path, encoding="utf-8", errors="replace") as main_log:
                log += main_log.read()
    finally:
        shutil.rmtree(writable, ignore_errors=True)
    return done.returncode, done.stdout, log


def block(output, heading):
    """The scene dump that follows a heading line, up to the next line that is no tree line."""
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(heading):
            tree = []
            for row in lines[i + 1:]:
                if not (row.startswith(" ") or row.startswith("Scene") or row.startswith("notification:")):
                    break
                tree.append(row)
            return "\n".join(tree)
    return None


def line_starting(output, prefix):
    for line in output.splitlines():
        if line.startswith(prefix):
            return line
    return None


class Checks:
    def __init__(self):
        self.failed = []
        self.outputs = []

    def that(self, ok, what):
        print("%s: %s" % ("ok" if ok else "FAILED", what), flush=True)
        if not ok:
            self.failed.append(what)


def check_road(checks, code, output, won):
    """What every battle road shows, won or lost."""
    checks.that(code == 0, "the host got back to the town and took the tip's repeat (exit %d)" % code)
    hub = block(output, "stage map: the hub with stage %d:" % STAGE)
    checks.that(hub is not None and "CCLevelCopyUILayer" in hub, "message 1302 opened the stage map")
    tip = block(output, "stage map: the tip of stage %d:" % STAGE)
    checks.that(tip is not None and "CCcopy_infoUILayer" in tip, "the tap on the stage opened its tip")
    checks.that(line_starting(output, "stage map: tap start at ") is not None, "the tip's start was tapped")
    requests = [line for line in output.splitlines() if line.startswith("road: group request ")]
    checks.that(requests == [GROUP_REQUEST], "the server recorded one group request, kind 0 and map 101: %s" % requests)
    states = [line.rsplit(" ", 1)[1] for line in output.splitlines() if line.startswith("road: state request ")]
    checks.that(states[:2] == ["00000004", "00000003"], "the start (state 4), then loaded (state 3): %s" % states)
    checks.that("battle: room 7, battle type 0, map %d" % STAGE in output, "the room's answer for the stage")
    loading = output.find("battle: the loading scene, target 2", output.find("battle: room"))
    checks.that(loading >= 0, "the loading scene of a battle (target 2) between the town and the battle")
    battle = block(output, "host: scene at battle frame %d:" % FIGHT_DUMP)
    checks.that(battle is not None and "BattleUILayer2" in battle and '"fighter' in battle,
                "the battle scene with its HUD and figures")
    panel = re.search(r"CCfuben_startipUILayer[^\n]*\n((?:\s+Label[^\n]*\n)+)", (battle or "") + "\n")
    checks.that(panel is not None and STAR_TIME in panel.group(1) and STAR_LIFE in panel.group(1),
                "the star panel with the stage's %s and %s" % (STAR_TIME, STAR_LIFE))
    request = line_starting(output, "road: result request: ")
    checks.that(request is not None and request.startswith("road: result request: win %d," % won),
                "the server recorded the result request with win %d: %s" % (won, request))
    checks.that(block(output, "battle: result: BattleLayer2") is not None, "the scene at the result")
    checks.that(line_starting(output, "battle: back in town: ") is not None, "back in the town after the battle")
    again = output.find("stage map: the hub with stage %d:" % STAGE, output.find("battle: back in town: "))
    checks.that(again >= 0, "the stage map opened again in the town")


def the_button_after_the_battle(output):
    """The dump of stage 101's button when the stage map opened again after the battle."""
    heading = "stage map: the button of stage %d:" % STAGE
    back = output.find("battle: back in town: ")
    return block(output[back:], heading) if back >= 0 else None


def victory(args, checks):
    code, output, log = run(args, STRONG, SEED)
    checks.outputs.append(output)
    check_road(checks, code, output, 1)
    result = block(output, "battle: result: BattleLayer2") or ""
    checks.that(re.search(r'ArmatureDisplay [^\n]* "[^"]* jiesuan"', result) is not None and
                "CCjiesuan2UILayer" in result and result.count('"ui02_star_on.png"') == 3,
                "the star result on the screen, three stars")
    button = the_button_after_the_battle(output) or ""
    stars = re.findall(r"Sprite tag=1[0-3] [^\n]*", button)
    checks.that(len(stars) == 4 and all('"ui02_star_on.png"' in star and "hidden" not in star for star in stars),
                "stage 101 on the stage map with four full stars (common sprite 60): %s" % stars)
    checks.that("stage map: the tip handed the repeat to the hub and closed" in output,
                "the three-star stage's tip handed the repeat over and closed")
    checks.that(REPEAT_LOGGED in log, "the stage map got the repeat (command 18082) and logged it")
    return output


def defeat(args, checks):
    code, output, log = run(args, WEAK, SEED)
    checks.outputs.append(output)
    check_road(checks, code, output, 0)
    result = block(output, "battle: result: BattleLayer2") or ""
    checks.that(re.search(r'ArmatureDisplay [^\n]* "[^"]* shibai"', result) is not None, "the defeat on the screen")
    left = line_starting(output, "battle: left at battle frame ")
    checks.that(left is not None and left.endswith("the town's recovery command 10075"),
                "the lost stage sets the town's command 10075: %s" % left)
    checks.that("stage map: the tip stayed after the repeat" in output and REPEAT_LOGGED not in log,
                "the unscored stage's tip stays after the repeat, which the stage map never gets")
    after = block(output, "stage map: after the repeat:") or ""
    checks.that('"%s"' % NOT_THREE_STARS in after, "the floating text says why (text 21879)")


def replay(args, checks):
    runs = {}
    plans = {"first": (SEED, ()), "jittered": (SEED, ("--jitter", str(JITTER_MS))), "other seed": (OTHER_SEED, ())}
    threads = [threading.Thread(target=lambda n=name, p=plan: runs.__setitem__(n, run(args, STRONG, p[0], p[1])))
               for name, plan in plans.items()]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    checks.outputs.extend(output for _, output, _ in runs.values())

    def trace(name):
        code, output, _ = runs[name]
        return (code, line_starting(output, "road: result request (0x2058/7): "),
                block(output, "battle: result: BattleLayer2"))

    first, jittered, other = trace("first"), trace("jittered"), trace("other seed")
    checks.that(first[0] == 0 and first[1] is not None and first[2], "the first run reached its result and the town")
    checks.that(first[1] == jittered[1], "the same seed gives a byte-identical result request under jitter")
    checks.that(first[2] == jittered[2], "the same seed gives an identical scene at the result under jitter")
    checks.that(other[0] == 0 and (other[1], other[2]) != (first[1], first[2]), "another seed changes the trace")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--host", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--case", required=True, choices=["victory", "defeat", "replay"])
    args = parser.parse_args(argv)
    checks = Checks()
    {"victory": victory, "defeat": defeat, "replay": replay}[args.case](args, checks)
    if checks.failed:
        for output in checks.outputs:
            print("---- the host's output\n" + output, flush=True)
        print("%d checks failed" % len(checks.failed), flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
