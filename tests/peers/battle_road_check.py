#!/usr/bin/env python3
"""The stage battle road as the tests check it: the client host from the login
through the town into the battle of stage 101 and back, against the road's
servers (run_road.py with a "battle" section, battle_road.py).

    battle_road_check.py --host BIN --data DIR --case victory|defeat|replay

victory: the own figure strong; the fight of the battle script is won, the
  server records the result request with win 1, the star result is shown and
  the host gets back to the town.
defeat: the roles notice gives the own figure very low HP and attack; the
  result request has win 0 and the town's recovery command is 10075 when the
  battle is left.
replay: the victory three times at once: the same seed again while the host
  sleeps random amounts between frames gives a byte-identical result request
  and an identical scene at the result; another seed changes the trace.

Exit 0 when every check holds, 1 with the failed checks otherwise.
"""

import argparse
import os
import re
import subprocess
import sys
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


def run(args, figure, seed, extra=()):
    """The host's output of one road."""
    command = [sys.executable, os.path.join(HERE, "run_road.py"), "--host", args.host, "--data", args.data,
               "--login-results", "0x800A", "--map-scores", CLEARED, "--battle-road", figure,
               "--input", os.path.join(args.data, "input", "road_existing.txt"),
               "--battle", str(STAGE), "--battle-input", os.path.join(args.data, "input", "battle_101.txt"),
               "--seed", str(seed), "--fixed-clock", "--seconds", "240"] + list(extra)
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return done.returncode, done.stdout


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
    checks.that(code == 0, "the host got back to the town (exit %d)" % code)
    checks.that("battle: new group for stage %d" % STAGE in output, "the town asked for the stage's group")
    battle = block(output, "host: scene at battle frame %d:" % FIGHT_DUMP)
    checks.that(battle is not None and "BattleUILayer2" in battle and '"fighter' in battle,
                "the battle scene with its HUD and figures")
    loading = output.find("scene: LoadingLayer", output.find("battle: room"))
    checks.that(loading >= 0, "the loading scene between the town and the battle")
    request = line_starting(output, "road: result request: ")
    checks.that(request is not None and request.startswith("road: result request: win %d," % won),
                "the server recorded the result request with win %d: %s" % (won, request))
    checks.that(block(output, "battle: result: BattleLayer2") is not None, "the scene at the result")
    checks.that(line_starting(output, "battle: back in town: ") is not None, "back in the town after the battle")


def victory(args, checks):
    code, output = run(args, STRONG, SEED)
    checks.outputs.append(output)
    check_road(checks, code, output, 1)
    result = block(output, "battle: result: BattleLayer2") or ""
    checks.that(re.search(r'ArmatureDisplay [^\n]* "[^"]* jiesuan"', result) is not None and
                "CCjiesuan2UILayer" in result and result.count('"ui02_star_on.png"') == 3,
                "the star result on the screen, three stars")
    return output


def defeat(args, checks):
    code, output = run(args, WEAK, SEED)
    checks.outputs.append(output)
    check_road(checks, code, output, 0)
    result = block(output, "battle: result: BattleLayer2") or ""
    checks.that(re.search(r'ArmatureDisplay [^\n]* "[^"]* shibai"', result) is not None, "the defeat on the screen")
    left = line_starting(output, "battle: left at battle frame ")
    checks.that(left is not None and left.endswith("the town's recovery command 10075"),
                "the lost stage sets the town's command 10075: %s" % left)


def replay(args, checks):
    runs = {}
    plans = {"first": (SEED, ()), "jittered": (SEED, ("--jitter", str(JITTER_MS))), "other seed": (OTHER_SEED, ())}
    threads = [threading.Thread(target=lambda n=name, p=plan: runs.__setitem__(n, run(args, STRONG, p[0], p[1])))
               for name, plan in plans.items()]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    checks.outputs.extend(output for _, output in runs.values())

    def trace(name):
        code, output = runs[name]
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
