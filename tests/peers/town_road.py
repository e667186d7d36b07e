"""The game server's town rules, on top of the login road (login_road.py):
with a "town" section in the road's "game" section the game server answers as
the town needs it, and can drop the connection on command.

    0x2006 (player info)    0x2007 {0, the uid asked, parts 0x1 | 0x8 | 0x1000 |
                            0x800000: the head record and totals, with "tmp"
                            also 0x2: the temporary counters; the generals
                            (general 0 the own figure, of the road's
                            "figure"), the tasks, the game roles; the system record}
    0x209a (misc data)      0x209b {0, the uid asked, parts 0x4: the settings
                            block (section 0, the unlock bits), with
                            "map_scores" also 0x10: the stages cleared; the
                            tail with the last word 0xFFFFFFFF (no group)}
    0x2048 (online players) 0x2049 {0, 0, 0 (the list replaces), the road's players}
    0x2065 (friends)        0x2066 {0, the road's friend uids}

Town section (every key optional):
    "town": {"figure": 14001, "unlock_bits": "0xFFFFFFFF",
             "tasks": [{"id": 10001, "kind": 0, "state": 1, "progress": 0}],
             "players": [{"uid": 20001, "name": "Guan Yu", "level": 20}],
             "friends": [20001],
             "map_scores": [{"map": 102, "stars": 3}],
             "tmp": {"B0": 60, "F0": 3},
             "drop_after": "0x2065"}
"tmp" names temporary counters by their group letter and index (A0-A12, B0-B9,
C0-C9, D0-D9, E0-E19, F0-F5, G0-G4); the others are 0.
"drop_after" names a request after whose answer the server closes the connection.

Every body is written here from the message layouts, independently of the
client's own codec.
"""

import wire

NAME = 36
PLAYER_PARTS = 0x1 | 0x8 | 0x1000 | 0x800000
MISC_PARTS = 0x4
MAP_SCORES = 0x10
NO_GROUP = 0xFFFFFFFF
TMP_INFO = 0x2
# tmp_info's groups in wire order: the letter, the count, u32 or u16.
TMP_GROUPS = (("A", 13, 4), ("B", 10, 2), ("C", 10, 2), ("D", 10, 4), ("E", 20, 4), ("F", 6, 4), ("G", 5, 4))


def _number(value):
    return int(value, 0) if isinstance(value, str) else int(value)


def _kernel(w, uid, name, vip):
    """player_kernel_info: u32 uid; str[36] name; u64; u32 x5; u32[4]; u32; u32 recharge total;
    u16 VIP level; u8; u8; u32; u32."""
    w.u32(uid).string(name, NAME).u64(0)
    for _ in range(5 + 4 + 2):
        w.u32(0)
    return w.u16(vip).u8(0).u8(0).u32(0).u32(0)


def _tmp_info(w, tmp):
    """tmp_info: u32; u32[12]; u16[10]; u16[10]; u32[10]; u32[20]; u32[6]; u32[5] (A0-A12, B, C, D, E, F, G)."""
    unknown = set(tmp) - {"%s%d" % (letter, i) for letter, count, _ in TMP_GROUPS for i in range(count)}
    if unknown:
        raise ValueError("no temporary counters %s" % ", ".join(sorted(unknown)))
    for letter, count, size in TMP_GROUPS:
        for i in range(count):
            value = _number(tmp.get("%s%d" % (letter, i), 0))
            if size == 4:
                w.u32(value)
            else:
                w.u16(value)


def player_info(game, uid):
    """0x2007 with the town's parts, in the layout's order: kernel and calc (0x1),
    generals (0x8), tasks (0x1000), game roles (0x800000), then system_info."""
    town = game.get("town", {})
    figure = _number(town.get("figure", 14001))
    level = _number(game.get("level", 1))
    tmp = town.get("tmp")
    w = wire.Writer().u32(0).u32(uid).u32(PLAYER_PARTS | (TMP_INFO if tmp is not None else 0))
    _kernel(w, uid, game.get("name", ""), _number(game.get("vip", 0)))
    # player_calc: u32 main general; u16 level; u32 total combat; u32 own combat; u16 x3
    w.u32(figure).u16(level).u32(100).u32(100).u16(0).u16(0).u16(0)
    if tmp is not None:
        _tmp_info(w, tmp)
    # general_info list: u32 general id (0: the own figure); u32 configuration id; u32 experience;
    # u32 level; u32 announce; u32
    w.u16(1).u32(0).u32(figure).u32(0).u32(level).u32(0).u32(0)
    # task_info list: u32 x 6 {0, task id, kind, state, progress, 0}
    tasks = town.get("tasks", [])
    w.u16(len(tasks))
    for t in tasks:
        w.u32(0).u32(_number(t["id"])).u32(_number(t.get("kind", 0))).u32(_number(t.get("state", 1)))
        w.u32(_number(t.get("progress", 0))).u32(0)
    # game_role_info list: u16 x 7 (role id, general id: 0 the own figure, ...); u32 x 4 (uid, role
    # configuration id, ...); u16; u16; u32 x 10; u32[5]; u32[5]
    w.u16(1).u16(1)  # one role: role id 1
    for _ in range(6):
        w.u16(0)
    w.u32(uid).u32(figure).u32(0).u32(0).u16(0).u16(0)
    for _ in range(10 + 5 + 5):
        w.u32(0)
    # system_info: u32; u32
    return w.u32(0).u32(0).bytes()


def misc_data(game, uid):
    """0x209b with the settings block: u32 result; u32 uid; u32 parts; player_settings
    {u32[4] battle unlocks; u32 unlock bits; u32 unlocked-scene bits; u32[8] settings, the first
    the current section}; with parts 0x10 a list (u16 count) of mapscore_info {u32 map;
    u32; u32 stars}; u32; u32; list (s16 count) of role_uid_and_name; u32; u16 storage
    count; u32 the group (none)."""
    town = game.get("town", {})
    scores = town.get("map_scores")
    w = wire.Writer().u32(0).u32(uid).u32(MISC_PARTS | (MAP_SCORES if scores is not None else 0))
    for _ in range(4):
        w.u32(0)
    w.u32(_number(town.get("unlock_bits", "0xFFFFFFFF"))).u32(0)
    w.u32(0)  # section 0
    for _ in range(7):
        w.u32(0)
    if scores is not None:
        w.u16(len(scores))
        for score in scores:
            w.u32(_number(score["map"])).u32(0).u32(_number(score.get("stars", 3)))
    return w.u32(0).u32(0).u16(0).u32(0).u16(0).u32(NO_GROUP).bytes()


def online_players(game):
    """0x2049: u32 result; u16; u16 0 (the list replaces); u16 n, then player_kernel_simple[n]:
    u32 uid; str[36] name; u32 A; u32 B; u32 C; u16 D; u16 E; u16 F; u32[4] G; u16 H; u16 I;
    u16 J; u16 K; u32 L; u32[4] M."""
    players = game.get("town", {}).get("players", [])
    w = wire.Writer().u32(0).u16(0).u16(0).u16(len(players))
    for p in players:
        w.u32(_number(p["uid"])).string(p.get("name", ""), NAME)
        w.u32(_number(p.get("level", 1))).u32(0).u32(0).u16(0).u16(0).u16(0)
        for _ in range(4):
            w.u32(0)
        w.u16(0).u16(0).u16(0).u16(0).u32(0)
        for _ in range(4):
            w.u32(0)
    return w.bytes()


def friends(game):
    """0x2066: u32 result; u16 n, then friend_info[n]: u32; u32 friend uid; u32; u32 x 5."""
    uids = game.get("town", {}).get("friends", [])
    w = wire.Writer().u32(0).u16(len(uids))
    for uid in uids:
        w.u32(0).u32(_number(uid))
        for _ in range(6):
            w.u32(0)
    return w.bytes()


def answer(game, message_id, body, asked_uid):
    """(id, body) of the town's rule for a request, or None (the login road's rules then)."""
    rules = {
        0x2006: lambda: (0x2007, player_info(game, asked_uid(body))),
        0x209A: lambda: (0x209B, misc_data(game, asked_uid(body))),
        0x2048: lambda: (0x2049, online_players(game)),
        0x2065: lambda: (0x2066, friends(game)),
    }
    rule = rules.get(message_id)
    return rule() if rule else None


def drops_after(game, message_id):
    """Whether the connection closes once the answer to this request is sent."""
    drop = game.get("town", {}).get("drop_after")
    return drop is not None and _number(drop) == message_id
