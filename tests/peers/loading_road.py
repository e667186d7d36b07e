"""The game server's side of a battle's loading, played by rule: the room, the
roles of the battle and the members' loading states.

A login road (login_road.py) with a "loading" section answers
    0x204c (new group)      0x204d {0, room, u16 battle type, map}, then the
                            "on_new_group" notices
    0x204e (group info)     0x204f {0, 0, 0, the one room with its members}
    0x205b (game state s)   nothing but the notices listed under "on_state"
                            for s (as a decimal text)
Notices (each with an optional "delay" in seconds after the trigger):
    {"game_state": [state, word]}   0x204a {state, word, room}
    {"roles": true}                 0x204b with the section's roles

    "loading": {"room": 7, "battle_type": 2, "map": 101, "kind": 2,
                "members": [{"uid": 10001, "name": "Zhao Yun"}, ...],
                "roles": [{"role": 1, "general": 0, "uid": 10001, "cfg": 14001,
                           "level": 12, "hp": 900}, ...],
                "on_new_group": [NOTICE, ...],
                "on_state": {"3": [NOTICE, ...], "16": [NOTICE, ...]}}

Every body is written here from the message layouts, independently of the
client's own codec.
"""

import wire
from scripted_server import Action, PackageItem

NAME = 36


def _number(value):
    return int(value, 0) if isinstance(value, str) else int(value)


def new_group_answer(loading):
    """0x204d: u32 result; u32 room; u16 battle type; u32 map."""
    return (wire.Writer().u32(0).u32(_number(loading.get("room", 7))).u16(_number(loading.get("battle_type", 2)))
            .u32(_number(loading.get("map", 101))).bytes())


def group_info_answer(loading):
    """0x204f: u32 result; u16; u32 stamp; u16 n, normal_group_info[n]: u32 room; u32 map;
    u16 n, {u32 uid; str[36] name; u32 x7}[n]."""
    members = loading.get("members", [])
    w = wire.Writer().u32(0).u16(0).u32(0).u16(1)
    w.u32(_number(loading.get("room", 7))).u32(_number(loading.get("map", 101))).u16(len(members))
    for m in members:
        w.u32(_number(m["uid"])).string(m.get("name", ""), NAME)
        for _ in range(7):
            w.u32(0)
    return w.bytes()


def game_state_notice(loading, state, word):
    """0x204a: u32 state; u32 word; u32 room."""
    return wire.Writer().u32(_number(state)).u32(_number(word)).u32(_number(loading.get("room", 7))).bytes()


def role_info_notice(loading):
    """0x204b: u16 kind; u16; u16 n, game_role_info[n]; u16 n, role_uid_and_name[n].
    game_role_info: u16 role id, general, level, x4; u32 owner uid, configuration, u32, combat;
    u16 x2; u32 HP; u32 x9; u32 x5 skill attacks; u32 x5 cool-downs.
    role_uid_and_name: u32 uid; str[36]; u32 configuration; u32; 16 bytes."""
    roles = loading.get("roles", [])
    w = wire.Writer().u16(_number(loading.get("kind", 2))).u16(0).u16(len(roles))
    for r in roles:
        w.u16(_number(r["role"])).u16(_number(r.get("general", 0))).u16(_number(r.get("level", 1)))
        for _ in range(4):
            w.u16(0)
        w.u32(_number(r["uid"])).u32(_number(r["cfg"])).u32(0).u32(100)
        w.u16(0).u16(0).u32(_number(r.get("hp", 1000)))
        for _ in range(9 + 5 + 5):
            w.u32(0)
    names = {}
    for m in loading.get("members", []):
        names[_number(m["uid"])] = m.get("name", "")
    owners = []
    for r in roles:
        if _number(r["uid"]) not in owners:
            owners.append(_number(r["uid"]))
    w.u16(len(owners))
    for uid in owners:
        w.u32(uid).string(names.get(uid, ""), NAME).u32(0).u32(0).raw(bytes(16))
    return w.bytes()


def notices(loading, entries):
    """The actions of a list of notices."""
    actions = []
    for entry in entries:
        if "game_state" in entry:
            state, word = entry["game_state"]
            item = PackageItem(0x204A, game_state_notice(loading, state, word))
        elif entry.get("roles"):
            item = PackageItem(0x204B, role_info_notice(loading))
        else:
            raise ValueError("a loading notice names game_state or roles: %r" % (entry,))
        actions.append(Action(delay=float(entry.get("delay", 0)), items=[item]))
    return actions


def actions(loading, message_id, body):
    """The rule's actions for a request, or None when the loading rules do not take it."""
    if message_id == 0x204C:
        return [Action(items=[PackageItem(0x204D, new_group_answer(loading))])] + notices(
            loading, loading.get("on_new_group", []))
    if message_id == 0x204E:
        return [Action(items=[PackageItem(0x204F, group_info_answer(loading))])]
    if message_id == 0x205B:
        state = wire.Reader(body).u32()
        return notices(loading, loading.get("on_state", {}).get(str(state), []))
    return None
