#!/usr/bin/env python3
"""Runs the client host's road through the scenes against an account
server, a game server and an HTTP update server of its own on loopback.

The two game-protocol servers play the login road (login_road.py, with its
town rules, and with --new-account the new-account road) in this process,
each on a port the system picks, under the network key of the data
directory's settings. The account server lists the game server and answers
the version check with the packaged application version (id 0), a shown
version (id 2), the HTTP server's URL prefix (id 8) and one newer data file
(id 10) with its MD5, which the HTTP server serves. The account server itself
reaches the host through the writable directory's update tree, whose
"etc/server_table.xml" shadows the packaged one, as a downloaded update
would. The host's output passes through.

Once the host exits 0 (the town was shown) the game server must have
recorded the walk request 0x208b; this program's exit code is then 0, and 1
with the reason otherwise; another exit of the host is passed on.

    run_road.py --host BIN [--data DIR] [--writable DIR] [--name N]
                [--level L] [--new-account] [--login-results R,R,...]
                [--account-script JSON] [host options]

--battle-road JSON gives the game server a stage battle's rules (battle_road.py)
and --map-scores the stages the player has cleared (map ids, comma separated),
--tmp the player's temporary counters (JSON, town_road.py's "tmp");
with a battle the game server's record of the in-battle envelopes follows the
host's output (battle_road.report).

--account-script gives the account server a script (scripted_server.py) whose
entries come before the road's answers, for example to close each connection.

With --expect-exit N and --expect-line TEXT (the tests' use, the line
repeatable) it exits 0 only when the host exits with N (and, for 0, the walk
was recorded) and the lines were printed, and 1 otherwise.

--copy-data runs the host on a copy of the data directory whose own
"etc/server_table.xml" names the account server, with no update tree.
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

import battle_road
import wire
from http_server import UpdateServer
from login_road import RoadServer
from peer_common import RecordFile
from scripted_server import load_scripts

ACCOUNT_SERVER_ID = 9
GAME_SERVER_ID = 1
GAME_SERVER_NAME = "Luoyang"
WALK_REQUEST = 0x208B
# The main general: the first role of role creation, whose town armature (+10000) the sample has.
TOWN_FIGURE = 14000
# The newer data file the update brings.
UPDATE_ID = 10
UPDATE_DIR, UPDATE_FILE = "etc", "update_note.xml"
UPDATE_CONTENT = b'<?xml version="1.0" encoding="utf-8"?>\n<root><note text="Loopback update 2"/></root>\n'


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


def packaged_version(data_dir, entry_id):
    """The version of an id in the package's "etc/version_table.xml"."""
    with open(os.path.join(data_dir, "etc", "version_table.xml"), encoding="utf-8") as table:
        found = re.search(r'<item id="%d" v="([^"]+)"' % entry_id, table.read())
    if not found:
        raise ValueError("no version %d in %s/etc/version_table.xml" % (entry_id, data_dir))
    return int(found.group(1), 0)


def version_text(data_dir, http_port):
    """The version check's answer: the packaged application version, a shown
    version, the URL prefix and the one newer file."""
    digest = hashlib.md5(UPDATE_CONTENT).hexdigest()
    return ("<root><item id='0' v='%d'/><item id='2' v='%d'/>"
            "<item id='8' v='3' d='http://127.0.0.1:%d/' f='-'/>"
            "<item id='%d' v='%d' d='%s' f='%s' c='%s'/></root>"
            % (packaged_version(data_dir, 0), packaged_version(data_dir, 2) + 1, http_port, UPDATE_ID,
               packaged_version(data_dir, UPDATE_ID) + 1, UPDATE_DIR, UPDATE_FILE, digest))


def start_update_server(root, record_dir):
    """The HTTP update server on `root`, holding the newer file."""
    os.makedirs(os.path.join(root, UPDATE_DIR), exist_ok=True)
    with open(os.path.join(root, UPDATE_DIR, UPDATE_FILE), "wb") as served:
        served.write(UPDATE_CONTENT)
    server = UpdateServer(root, RecordFile(os.path.join(record_dir, "http.jsonl")), [], [], [])
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def walk_recorded(record_dir):
    """Whether the game server received the walk request."""
    with open(os.path.join(record_dir, "game.jsonl"), encoding="utf-8") as record:
        return any(line.get("event") == "package" and line.get("id") == WALK_REQUEST
                   for line in map(json.loads, record))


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
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0], allow_abbrev=False)
    parser.add_argument("--host", required=True, help="the zub_host program")
    parser.add_argument("--data", default="data/sample", help="the app package's assets")
    parser.add_argument("--writable", help="the app's writable directory (default: a fresh temporary one)")
    parser.add_argument("--name", default="Zhao Yun", help="the player's role name")
    parser.add_argument("--level", type=int, default=12, help="the player's level")
    parser.add_argument("--new-account", action="store_true", help="the account has no role until it registers one")
    parser.add_argument("--login-results", default="", help="results of the logins in turn, then 0")
    parser.add_argument("--account-script", type=json.loads, help="a script for the account server (JSON)")
    parser.add_argument("--battle-road", type=json.loads, help="the game server's stage battle rules (JSON)")
    parser.add_argument("--map-scores", default="", help="map ids of the stages cleared")
    parser.add_argument("--tmp", type=json.loads, help="the player's temporary counters by name (JSON, town_road.py)")
    parser.add_argument("--expect-exit", type=int, help="the host's exit code a test expects")
    parser.add_argument("--expect-line", action="append", default=[], help="a line a test expects (repeatable)")
    parser.add_argument("--copy-data", action="store_true",
                        help="run on a copy of the data directory whose own server table names the account server")
    args, host_args = parser.parse_known_args(argv)

    key = wire.parse_key(network_key(args.data).hex())
    records = tempfile.mkdtemp(prefix="zub-road-")
    writable = args.writable or tempfile.mkdtemp(prefix="zub-host-")
    results = [int(r, 0) for r in args.login_results.split(",") if r]
    road = {"game": {"uid": 10442, "name": args.name, "level": 1 if args.new_account else args.level,
                     "login_results": results, "town": {"figure": TOWN_FIGURE}}}
    if args.new_account:
        road["new_account"] = {}
    if args.battle_road is not None:
        road["battle"] = args.battle_road
    if args.tmp is not None:
        road["game"]["town"]["tmp"] = args.tmp
    if args.map_scores:
        road["game"]["town"]["map_scores"] = [{"map": int(m, 0)} for m in args.map_scores.split(",")]
    game = start_server("game", road, key, records)
    http = start_update_server(os.path.join(records, "served"), records)
    account = start_server("account", {"account": {
        "servers": [{"id": GAME_SERVER_ID, "name": GAME_SERVER_NAME, "host": "127.0.0.1", "port": game.port,
                     "flags": 0, "weight": 10}],
        "notices": ["Welcome to the loopback test camp."],
        "version_text": version_text(args.data, http.server_address[1]),
    }}, key, records, args.account_script)
    data = args.data
    if args.copy_data:
        data = os.path.join(records, "data")
        shutil.copytree(args.data, data)
        etc = os.path.join(data, "etc")
    else:
        etc = os.path.join(writable, "update", "etc")
    os.makedirs(etc, exist_ok=True)
    with open(os.path.join(etc, "server_table.xml"), "w", encoding="utf-8") as table:
        table.write(server_table(account.port))
    print("road servers: account 127.0.0.1:%d, game 127.0.0.1:%d, update http://127.0.0.1:%d/"
          % (account.port, game.port, http.server_address[1]), flush=True)
    command = [args.host, "--data", data, "--writable", writable] + host_args
    testing = args.expect_exit is not None or bool(args.expect_line)
    try:
        run = subprocess.run(command, stdout=subprocess.PIPE if testing else None, text=True)
        exit_code, verdict = run.returncode, None
        if exit_code == 0 and walk_recorded(records):
            verdict = "road: the game server recorded the walk (0x%x)" % WALK_REQUEST
        elif exit_code == 0 and args.battle_road is None:
            verdict, exit_code = "road: stopped: the game server recorded no walk (0x%x)" % WALK_REQUEST, 1
        if args.battle_road is not None:
            verdict = "\n".join(filter(None, [verdict] + battle_road.report(os.path.join(records, "game.jsonl"))))
    finally:
        http.shutdown()
        shutil.rmtree(records, ignore_errors=True)
        if not args.writable and testing:
            shutil.rmtree(writable, ignore_errors=True)
    output = (run.stdout or "") + (verdict + "\n" if verdict else "")
    sys.stdout.write(output)
    sys.stdout.flush()
    if not testing:
        return exit_code
    lines = output.splitlines()
    if args.expect_exit is not None and run.returncode != args.expect_exit:
        print("expected exit %d, the host exited %d" % (args.expect_exit, run.returncode), flush=True)
        return 1
    if args.expect_exit == 0 and exit_code != 0:
        return 1
    for line in args.expect_line:
        if line not in lines:
            print("expected the line %r" % line, flush=True)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
