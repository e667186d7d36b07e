"""The account server and the game server of the client's login road, played
by rule on top of the scripted server.

With --road FILE (a JSON road, below) the server answers the requests of the
login road itself; an id that the connection's script names is answered by the
script instead, so a test can still break any step (a script's "heartbeat" entry takes
the heartbeat too). Without --road it is the plain scripted server.

The account server answers
    0x1001 (server list)    0x1002 {result, "", recent pairs, servers}
    0x1003 (version check)  0x1004 {result, version text}
    0x20d6 (login notices)  0x20d7 {0, 0, notice texts}
the game server answers
    0x2001 (login)          0x2002 {result, the account name sent, "", 0, uid,
                            login number, role creation time, 0, pay server, pay flag}
                            with the next of "login_results" (0 once they are used up)
    0x2004 (registration)   0x2005 {result, "", 0, uid, login number, 0}
    0x2006 (player info)    0x2007 {0, the uid asked, parts 0x1: the head record
                            with the name, the totals with the level; the system record}
    0x209a (misc data)      0x209b {0, the uid asked, parts 0, the always-present tail}
    0x211a (hot list)       0x211b {0, "", no files}, or with a "hot" section
                            the list, pushes and chunks of hot_config.py
    0xF0F0FE10 (heartbeat)  {u16 0, u16 0, u32 the server's time in seconds}

Road (every key optional):
    {
      "account": {"servers": [{"id": 1, "name": "Luoyang", "host": "127.0.0.1",
                               "port": 7101, "flags": 0, "weight": 3}],
                  "recent": [{"weight": 5, "server_id": 1}],
                  "result": 0, "version_text": "<root/>", "notices": ["..."]},
      "game": {"uid": 10001, "name": "Zhao Yun", "level": 12, "vip": 1,
               "login_results": [32778, 0], "login_number": 7,
               "role_create_time": 1700000000, "pay_server": 1, "pay_flag": 0,
               "register_result": 0, "town": {...}},
      "new_account": {...},
      "loading": {...}      the battle loading's rules (loading_road.py)
      "exchange": {...}     the in-battle exchanges' rules (battle_exchange_road.py)
      "battle": {...}       a stage battle's rules (battle_road.py)
    }
(every battle result request is also recorded decoded: battle_result.py).
(the new-account road: new_account_road.py; the "town" section: town_road.py).
Numbers may also be "0x..." texts.

Every body is written here from the message layouts, independently of the
client's own codec.
"""

import argparse
import functools
import json
import sys
import threading
import time

import battle_result
import battle_exchange_road
import battle_road
import hot_config
import new_account_road
import loading_road
import town_road
import wire
from scripted_server import Action, PackageItem, ScriptedServer, main as scripted_main

HEARTBEAT_ID = 0xF0F0FE10

# Capacities of the string fields, from the layouts.
NAME = 36
ACCOUNT = 128
VERSION_TEXT = 65280
NOTICE = 2048
HOT_BASE = 512


def _number(value):
    return int(value, 0) if isinstance(value, str) else int(value)


# --- Bodies -------------------------------------------------------------------

def server_list(road):
    """0x1002: u32 result; str[36]; u16 n, {u32 weight, u32 id}[n]; u16 n, server_t[n]."""
    account = road.get("account", {})
    w = wire.Writer().u32(_number(account.get("result", 0))).string("", NAME)
    recent = account.get("recent", [])
    w.u16(len(recent))
    for pair in recent:
        w.u32(_number(pair["weight"])).u32(_number(pair["server_id"]))
    servers = account.get("servers", [])
    w.u16(len(servers))
    for s in servers:
        w.u32(_number(s["id"])).string(s.get("name", ""), NAME).string(s.get("host", "127.0.0.1"), NAME)
        w.u16(_number(s["port"])).u32(_number(s.get("flags", 0))).u32(_number(s.get("weight", 0)))
    return w.bytes()


def version_check(road):
    """0x1004: u32 result; str[65280] version text."""
    account = road.get("account", {})
    return wire.Writer().u32(0).string(account.get("version_text", ""), VERSION_TEXT).bytes()


def login_notices(road):
    """0x20d7: u32; u32; u16 n, then str[2048][n]."""
    notices = road.get("account", {}).get("notices", [])
    w = wire.Writer().u32(0).u32(0).u16(len(notices))
    for text in notices:
        w.string(text, NOTICE)
    return w.bytes()


def login_request_account(body):
    """The account name of a 0x2001 body (str[128] first)."""
    return wire.Reader(body).string(ACCOUNT)


def login_answer(game, result, account):
    """0x2002: u32 result; str[128]; str[36]; u32; u32 uid; u32 login number; u32; u32; u32 pay server; u32 pay flag."""
    w = wire.Writer().u32(result).string(account, ACCOUNT).string("", NAME).u32(0)
    w.u32(_number(game.get("uid", 10001))).u32(_number(game.get("login_number", 7)))
    w.u32(_number(game.get("role_create_time", 1700000000))).u32(0)
    w.u32(_number(game.get("pay_server", 1))).u32(_number(game.get("pay_flag", 0)))
    return w.bytes()


def register_answer(game):
    """0x2005: u32 result; str[128]; u32; u32 uid; u32 login number; u32."""
    w = wire.Writer().u32(_number(game.get("register_result", 0))).string("", ACCOUNT).u32(0)
    w.u32(_number(game.get("uid", 10001))).u32(_number(game.get("login_number", 7))).u32(0)
    return w.bytes()


def player_info(game, uid):
    """0x2007 with parts 0x1: u32 result; u32 uid; u32 parts; player_kernel_info; player_calc; system_info."""
    w = wire.Writer().u32(0).u32(uid).u32(0x1)
    # player_kernel_info: u32 uid; str[36] name; u64; u32 x5; u32[4]; u32; u32 recharge total;
    # u16 VIP level; u8; u8; u32; u32
    w.u32(uid).string(game.get("name", ""), NAME).u64(0)
    for _ in range(5):
        w.u32(0)
    for _ in range(4):
        w.u32(0)
    w.u32(0).u32(0).u16(_number(game.get("vip", 0))).u8(0).u8(0).u32(0).u32(0)
    # player_calc: u32 main general; u16 level; u32 total combat; u32 own combat; u16 x3
    w.u32(_number(game.get("role", 14000))).u16(_number(game.get("level", 1))).u32(100).u32(100).u16(0).u16(0).u16(0)
    # system_info: u32; u32
    w.u32(0).u32(0)
    return w.bytes()


def misc_data(uid):
    """0x209b with parts 0: u32 result; u32 uid; u32 parts; u32; u32; list (s16 count);
    u32; u16 storage count; u32."""
    return wire.Writer().u32(0).u32(uid).u32(0).u32(0).u32(0).u16(0).u32(0).u16(0).u32(0).bytes()


def hot_config_list():
    """0x211b: u32 result; str[512] base text; u16 n, then {u32 id, str[36] digest}[n]."""
    return wire.Writer().u32(0).string("", HOT_BASE).u16(0).bytes()


def heartbeat_answer():
    """0xF0F0FE10: u16 0; u16 0; u32 the server's time in seconds."""
    return wire.Writer().u16(0).u16(0).u32(int(time.time()) & 0xFFFFFFFF).bytes()


def asked_uid(body):
    """The uid of a 0x2006 or 0x209a body {u32 uid; u32 parts}."""
    return wire.Reader(body).u32()


# --- The server ---------------------------------------------------------------

class RoadServer(ScriptedServer):
    """A scripted server that answers the login road by rule."""

    def __init__(self, road, name, *args, **kwargs):
        super().__init__(name, *args, **kwargs)
        self.road = road
        self._lock = threading.Lock()
        self._login_results = [_number(r) for r in road.get("game", {}).get("login_results", [])]
        self._new_account = new_account_road.NewAccount(road["new_account"]) if "new_account" in road else None
        self._battle = battle_road.BattleRoad(road.get("game", {}), road["battle"]) if "battle" in road else None

    def next_login_result(self):
        with self._lock:
            return self._login_results.pop(0) if self._login_results else 0

    def actions_for(self, connection, header, body):
        message_id = header.message_id
        battle_result.record(self.record, connection.index, message_id, body)
        script = connection.script
        if message_id in script.on_message or (message_id == HEARTBEAT_ID and script.heartbeat is not None):
            return script.actions_for(message_id)
        if self.name != "account" and self._battle:
            battle = self._battle.actions(message_id, body)
            if battle is not None:
                return battle
        if self.name != "account" and "hot" in self.road:
            hot = hot_config.actions(self.road["hot"], message_id, body)
            if hot is not None:
                return hot
        if self.name != "account" and "loading" in self.road:
            loading = loading_road.actions(self.road["loading"], message_id, body)
            if loading is not None:
                return loading
        if self.name != "account" and "exchange" in self.road:
            exchange = battle_exchange_road.actions(self.road["exchange"], message_id, body, self.record)
            if exchange is not None:
                return exchange
        answer = self.answer(message_id, body)
        if answer is not None:
            actions = [Action(items=[PackageItem(answer[0], answer[1])])]
            if self.name != "account" and town_road.drops_after(self.road.get("game", {}), message_id):
                actions.append(Action(close="server"))
            return actions
        return super().actions_for(connection, header, body)

    def answer(self, message_id, body):
        """(id, body) of the rule's answer, or None."""
        game = self.road.get("game", {})
        if self.name == "account":
            rules = {
                0x1001: lambda: (0x1002, server_list(self.road)),
                0x1003: lambda: (0x1004, version_check(self.road)),
                0x20D6: lambda: (0x20D7, login_notices(self.road)),
            }
        else:
            town = town_road.answer(game, message_id, body, asked_uid) if "town" in game else None
            if town is not None:
                return town
            rules = {
                0x2001: lambda: (0x2002, login_answer(game, self.next_login_result(), login_request_account(body))),
                0x2004: lambda: (0x2005, register_answer(game)),
                0x2006: lambda: (0x2007, player_info(game, asked_uid(body))),
                0x209A: lambda: (0x209B, misc_data(asked_uid(body))),
                0x211A: lambda: (0x211B, hot_config_list()),
            }
            if self._new_account:
                rules.update(self._new_account.rules(game, body))
        rules[HEARTBEAT_ID] = lambda: (HEARTBEAT_ID, heartbeat_answer())
        rule = rules.get(message_id)
        return rule() if rule else None


def load_road(path):
    with open(path, encoding="utf-8") as road_file:
        road = json.load(road_file)
    if not isinstance(road, dict):
        raise ValueError("a road is a JSON object")
    return road


def main(name, argv):
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--road")
    args, rest = parser.parse_known_args(argv)
    if args.road is None:
        scripted_main(name, rest)
        return
    try:
        road = load_road(args.road)
    except (OSError, ValueError) as error:
        print("peer: %s server: %s" % (name, error), file=sys.stderr, flush=True)
        sys.exit(2)
    scripted_main(name, rest, server_class=functools.partial(RoadServer, road))
