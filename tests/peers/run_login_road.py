#!/usr/bin/env python3
"""Runs the client host's login road against an account server and a game
server of its own on loopback.

Both servers play the login road (login_road.py) in this process, each on a
port the system picks, under the network key of the data directory's
settings. The account server lists the game server; the account server
itself reaches the host through the writable directory's update tree, whose
"etc/server_table.xml" shadows the packaged one, as a downloaded update would.
The host's output passes through, and its exit code is this program's.

    run_login_road.py --host BIN [--data DIR] [--writable DIR] [--name N]
                      [--level L] [--login-results R,R,...]
                      [--account-script JSON] [host options]

--account-script gives the account server a script (scripted_server.py) whose
entries come before the road's answers, for example to close each connection.

With --expect-exit N and --expect-line TEXT (the tests' use) it exits 0 only
when the host exits with N and printed the line TEXT, and 1 otherwise.
"""

import argparse
import functools
import json
import os
import shutil
import subprocess
import sys
import tempfile

import wire
from login_road import RoadServer
from peer_common import RecordFile
from scripted_server import load_scripts

ACCOUNT_SERVER_ID = 9
GAME_SERVER_ID = 1
GAME_SERVER_NAME = "Luoyang"


def network_key(data_dir):
    """The "network_key" of the data directory's settings, as the client reads them."""
    with open(os.path.join(data_dir, "settings.ini"), encoding="utf-8") as settings:
        for line in settings:
            text = line.strip()
            if text.startswith("#") or "=" not in text:
                continue
            name, value = (part.strip() for part in text.split("=", 1))
            if name == "network_key":
                return value.encode()
    raise ValueError("no network_key in %s/settings.ini" % data_dir)


def server_table(port):
    return ('<?xml version="1.0" encoding="utf-8"?>\n<root>\n\t<servers>\n'
            '\t\t<item id="%d" name="Loopback account server" ip="127.0.0.1" port="%d" type="2" flag="0" sort="0" />\n'
            '\t</servers>\n</root>\n' % (ACCOUNT_SERVER_ID, port))


def start_server(name, road, key, record_dir, script=None):
    server = RoadServer(road, name, key, load_scripts(script or {}),
                        RecordFile(os.path.join(record_dir, name + ".jsonl")), 1 << 20)
    server.start()
    return server


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--host", required=True, help="the zub_host program")
    parser.add_argument("--data", default="data/sample", help="the app package's assets")
    parser.add_argument("--writable", help="the app's writable directory (default: a fresh temporary one)")
    parser.add_argument("--name", default="Zhao Yun", help="the player's role name")
    parser.add_argument("--level", type=int, default=12, help="the player's level")
    parser.add_argument("--login-results", default="", help="results of the logins in turn, then 0")
    parser.add_argument("--account-script", type=json.loads, help="a script for the account server (JSON)")
    parser.add_argument("--expect-exit", type=int, help="the host's exit code a test expects")
    parser.add_argument("--expect-line", help="a line a test expects the host to print")
    args, host_args = parser.parse_known_args(argv)

    key = wire.parse_key(network_key(args.data).hex())
    records = tempfile.mkdtemp(prefix="zub-road-")
    writable = args.writable or tempfile.mkdtemp(prefix="zub-host-")
    results = [int(r, 0) for r in args.login_results.split(",") if r]
    game = start_server("game", {"game": {"uid": 10442, "name": args.name, "level": args.level,
                                          "login_results": results}}, key, records)
    account = start_server("account", {"account": {
        "servers": [{"id": GAME_SERVER_ID, "name": GAME_SERVER_NAME, "host": "127.0.0.1", "port": game.port,
                     "flags": 0, "weight": 10}],
        "notices": ["Welcome to the loopback test camp."],
    }}, key, records, args.account_script)
    etc = os.path.join(writable, "update", "etc")
    os.makedirs(etc, exist_ok=True)
    with open(os.path.join(etc, "server_table.xml"), "w", encoding="utf-8") as table:
        table.write(server_table(account.port))
    print("road servers: account 127.0.0.1:%d, game 127.0.0.1:%d" % (account.port, game.port), flush=True)
    command = [args.host, "--data", args.data, "--writable", writable] + host_args
    try:
        if args.expect_exit is None and args.expect_line is None:
            return subprocess.call(command)
        run = subprocess.run(command, stdout=subprocess.PIPE, text=True)
    finally:
        shutil.rmtree(records, ignore_errors=True)
        if not args.writable and (args.expect_exit is not None or args.expect_line is not None):
            shutil.rmtree(writable, ignore_errors=True)
    sys.stdout.write(run.stdout)
    lines = run.stdout.splitlines()
    if args.expect_exit is not None and run.returncode != args.expect_exit:
        print("expected exit %d, the host exited %d" % (args.expect_exit, run.returncode), flush=True)
        return 1
    if args.expect_line is not None and args.expect_line not in lines:
        print("expected the line %r" % args.expect_line, flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
