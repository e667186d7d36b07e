"""The game server's side of the in-battle exchanges, played by rule: the
requests of a running battle inside 0x2058 are decoded and recorded, and
answered as the road's "exchange" section lists under their sub-type.

    "exchange": {"14": [ENTRY, ...], "16": [...], "20": [...], ...}
or, to answer the n-th request of a sub-type with the n-th list (the last one
again for any later request), a list of lists: "20": [[ENTRY, ...], [ENTRY, ...]].

Every client request 0x2058 {u32 sub-type; u16 n; payload[n]} is recorded as
    {"event": "exchange", "sub_type": s, ...its fields}
with the fields of sub-types 12 (role, dealt, hp, taken), 14 and 22 (role),
16 (word) and 20 (count); then each ENTRY of its sub-type is sent, after its
optional "delay" in seconds. A sub-type without entries is not answered.
ENTRY (answers 0x2059 {u32 0; u32 sub-type; u16 n; payload}, notices 0x205a
{u32 sub-type; u16 n; payload}):
    {"rank": {"items": [ITEM, ...], "own": ITEM, "boss_hp": h, "state": s}}   answer 15
        ITEM: {"rank": r, "level": l, "name": text, "damage": d, "share": hundredths}
    {"activity": {"result": 0, "state": s, "seconds": t, "value": v, "own_damage": d}}   answer 17
    {"players": [PLAYER, ...]}                                              answer 21
    {"join": PLAYER}                                                        notice 18
        PLAYER: {"uid": u, "name": text, "cfg": c, "look": w}
    {"master": [sub-type, uid]}                                             notice 26 to 29
    {"sync": {"uid": u, "hurts": [{"role": r, "dealt": d, "hp": h, "taken": t}]}}   notice 3

Every body is written here from the message layouts, independently of the
client's own codec.
"""

import itertools

import wire
from scripted_server import Action, PackageItem

NAME = 36
# How often each sub-type was asked, by exchange section.
_asked = {}
INSIDE_REQUEST, INSIDE_ANSWER, INSIDE_NOTICE = 0x2058, 0x2059, 0x205A


def _number(value):
    return int(value, 0) if isinstance(value, str) else int(value)


def decode_request(body):
    """The sub-type and the recorded fields of a client's in-battle request."""
    r = wire.Reader(body)
    sub_type = r.u32()
    payload = wire.Reader(r.raw(r.u16()))
    fields = {}
    if sub_type == 12:
        fields = {"role": payload.u16(), "dealt": payload.u32(), "hp": payload.u32(), "taken": payload.u32()}
    elif sub_type in (14, 22):
        fields = {"role": payload.u32()}
    elif sub_type == 16:
        fields = {"word": payload.u32()}
    elif sub_type == 20:
        fields = {"count": payload.u16()}
    return sub_type, fields


def _rank_item(w, item):
    """game_rank_item: u16 rank; u16 level; str[36] name; u32 damage; u32 share."""
    w.u16(_number(item.get("rank", 0))).u16(_number(item.get("level", 0))).string(item.get("name", ""), NAME)
    w.u32(_number(item.get("damage", 0))).u32(_number(item.get("share", 0)))


def rank_answer(rank):
    """Sub-type 15: u32; u16 n, game_rank_item[n]; the own item; u32 boss HP; u32 state."""
    items = rank.get("items", [])
    w = wire.Writer().u32(0).u16(len(items))
    for item in items:
        _rank_item(w, item)
    _rank_item(w, rank.get("own", {}))
    return w.u32(_number(rank.get("boss_hp", 0))).u32(_number(rank.get("state", 0))).bytes()


def _activity_param(w):
    """game_activity_param: u16; u16; u32; u32; u64; u64; u32 (all 0 here)."""
    w.u16(0).u16(0).u32(0).u32(0).u64(0).u64(0).u32(0)


def activity_answer(activity):
    """Sub-type 17: u32 result; u16 state; u32 seconds; u32 value; the parameters; u32 own damage; u32."""
    w = wire.Writer().u32(_number(activity.get("result", 0))).u16(_number(activity.get("state", 0)))
    w.u32(_number(activity.get("seconds", 0))).u32(_number(activity.get("value", 0)))
    _activity_param(w)
    return w.u32(_number(activity.get("own_damage", 0))).u32(0).bytes()


def _player(w, player):
    """role_uid_and_name: u32 uid; str[36] name; u32 configuration; u32 looks; 16 bytes."""
    w.u32(_number(player["uid"])).string(player.get("name", ""), NAME)
    w.u32(_number(player.get("cfg", 0))).u32(_number(player.get("look", 0))).raw(bytes(16))


def players_answer(players):
    """Sub-type 21: u32; u16 n, role_uid_and_name[n]."""
    w = wire.Writer().u32(0).u16(len(players))
    for player in players:
        _player(w, player)
    return w.bytes()


def sync_notice(sync):
    """Sub-type 3: u32 sender uid; u16 0 role samples; u16 n, game_hurt_once[n]."""
    hurts = sync.get("hurts", [])
    w = wire.Writer().u32(_number(sync["uid"])).u16(0).u16(len(hurts))
    for h in hurts:
        w.u16(_number(h["role"])).u32(_number(h.get("dealt", 0))).u32(_number(h.get("hp", 0)))
        w.u32(_number(h.get("taken", 0)))
    return w.bytes()


def _answer(sub_type, payload):
    return PackageItem(INSIDE_ANSWER, wire.Writer().u32(0).u32(sub_type).u16(len(payload)).raw(payload).bytes())


def _notice(sub_type, payload):
    return PackageItem(INSIDE_NOTICE, wire.Writer().u32(sub_type).u16(len(payload)).raw(payload).bytes())


def entry_item(entry):
    """The package of one ENTRY."""
    if "rank" in entry:
        return _answer(15, rank_answer(entry["rank"]))
    if "activity" in entry:
        return _answer(17, activity_answer(entry["activity"]))
    if "players" in entry:
        return _answer(21, players_answer(entry["players"]))
    if "join" in entry:
        w = wire.Writer()
        _player(w, entry["join"])
        return _notice(18, w.bytes())
    if "master" in entry:
        sub_type, uid = entry["master"]
        return _notice(_number(sub_type), wire.Writer().u32(_number(uid)).bytes())
    if "sync" in entry:
        return _notice(3, sync_notice(entry["sync"]))
    raise ValueError("an exchange entry names rank, activity, players, join, master or sync: %r" % (entry,))


def actions(exchange, message_id, body, record):
    """The rule's actions for an in-battle request (recorded), or None for other messages."""
    if message_id != INSIDE_REQUEST:
        return None
    try:
        sub_type, fields = decode_request(body)
    except wire.WireError as error:
        record.write("exchange_error", reason=str(error))
        return []
    record.write("exchange", sub_type=sub_type, **fields)
    entries = exchange.get(str(sub_type), [])
    if entries and isinstance(entries[0], list):
        asked = _asked.setdefault((id(exchange), sub_type), itertools.count())
        entries = entries[min(next(asked), len(entries) - 1)]
    return [Action(delay=float(entry.get("delay", 0)), items=[entry_item(entry)]) for entry in entries]
