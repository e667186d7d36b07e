"""The game server's side of a stage battle, played by rule on top of the
login road (login_road.py) when the road has a "battle" section: the room,
the start, the roles, the in-battle envelope and the way out.

    0x204c (new group)      0x204d {0, room, u16 battle type, the map asked for}
    0x205b state 4 (start)  0x205c {0, 4, 0}, 0x204a {2, 0, room} (to the
                            loading scene) and the roles notice 0x204b: the
                            loading scene waits for the roles before it
                            reports state 3
    0x205b state 3 (loaded) 0x204a {4, 0, room} (the battle starts) and the
                            "on_start" entries
    0x205b other states     0x205c {0, state, 0}
    0x2058 sub-type 7       the result: 0x205a sub-type 9 {stars (the win
                            word's: "stars" when won, else 0), 0 x 6, map id,
                            result id} and 0x2028 {result id, coin, 0, exp,
                            honour, extra, 0 x 5, the reward items}
    0x2058 other sub-types  recorded only, unless "on_sub" lists entries for it
    0x20d8 (revive)         0x20d9 {result, 0, 0}: "revive_result", 0 by default
    0x2052 (leave group)    0x2053 {0, 0}

The roles notice holds the own figure (role 1, general 0: the road's uid,
name, level and town figure) and then the "generals" (roles 2, 3, ...), each
with the combat words of "figure" or of its own entry (hp, atk, def, skill_atk,
skill_def, crit, crit_damage, crit_resist, bonus, reduction).

    "battle": {"room": 7, "battle_type": 0, "stars": 3, "result_id": 9001,
               "figure": {"hp": 5000, "atk": 400},
               "generals": [{"cfg": 14011, "level": 10, "hp": 3000}],
               "reward": {"coin": 100, "exp": 20, "honour": 0, "extra": 0,
                          "items": [{"id": 11003, "amount": 1}]},
               "case": "drop_after_result" | "no_answer" | "silence",
               "revive_result": 21208,
               "on_start": [ENTRY, ...],
               "on_sub": {"14": [ENTRY, ...]}}

Cases: "drop_after_result" closes the connection once the result's answers
are out; "no_answer" leaves the result unanswered; "silence" answers nothing
at all (heartbeats included) once the battle has started.

An ENTRY is one envelope the server sends, with an optional "delay" in
seconds after its trigger:
    {"master": 26|27|28|29, "uid": U}     0x205a, CGIGameAiMasterNotify
    {"join": PLAYER}                      0x205a sub-type 18, the player joined
    {"samples": {"uid": U, "roles": [[u16, u16, u16, u8, u8], ...],
                 "hurts": [[role, u32, u32, u32], ...]}}
                                          0x205a sub-type 3
    {"rank": {"items": [RANK, ...], "own": RANK, "boss_hp": n, "state": s}}
                                          0x2059 sub-type 15
    {"activity": {"result": 0, "state": s, "time": t, "value": v,
                  "param": [u16, u16, u32, u32, u64, u64, u32]}}
                                          0x2059 sub-type 17
    {"players": [PLAYER, ...]}            0x2059 sub-type 21
    {"rewards": {"items": [REWARD, ...], "own": REWARD, "second": REWARD,
                 "kind": k}}              0x2059 sub-type 23
    {"notice": SUB, "fields": [FIELD, ...]} or {"answer": SUB, "fields": [...]}
                                          any sub-message from typed fields
                                          (scripted_server.py's FIELD)
PLAYER: {"uid": U, "name": "...", "cfg": 14001, "word2": 0, "look": [4 x u32]}
RANK: {"half1": 0, "half2": 0, "name": "...", "word1": 0, "word2": 0}
REWARD: RANK's keys and "word3" to "word6".

Every body is written here from the message layouts, independently of the
client's own codec.
"""

import json
import threading

import battle_result
import wire
from scripted_server import Action, PackageItem, _fields

NAME = 36
OWN_ROLE = 1
GAME_STATE = 0x204A
COMBAT = ("hp", "atk", "def", "skill_atk", "skill_def", "crit", "crit_damage", "crit_resist", "bonus", "reduction")
ANSWERED = {15, 17, 21, 23}


def _number(value):
    return int(value, 0) if isinstance(value, str) else int(value)


def _get(entry, key, default=0):
    return _number(entry.get(key, default))


# --- Bodies -------------------------------------------------------------------

def new_group_answer(battle, body):
    """0x204d: u32 result; u32 room; u16 battle type; u32 map (the request's u16 kind; u32 map)."""
    reader = wire.Reader(body)
    reader.u16()
    game_map = reader.u32()
    return wire.Writer().u32(0).u32(_get(battle, "room", 7)).u16(_get(battle, "battle_type")).u32(game_map).bytes()


def set_state_answer(state):
    """0x205c: u32 result; u32 state; u32."""
    return wire.Writer().u32(0).u32(state).u32(0).bytes()


def game_state_notice(battle, state, word=0):
    """0x204a: u32 state; u32 word; u32 room."""
    return wire.Writer().u32(state).u32(word).u32(_get(battle, "room", 7)).bytes()


def _role(w, role_id, general, level, uid, cfg, combat):
    """game_role_info: u16 role id, general, level, x4; u32 owner uid, configuration, u32, u32;
    u16 x2; u32 HP, attack, defence, skill attack, skill defence, critical rate, critical damage,
    critical resistance, bonus, reduction; u32 x5 skill values; u32 x5 cool-downs."""
    w.u16(role_id).u16(general).u16(level).u16(0).u16(0).u16(0).u16(0)
    w.u32(uid).u32(cfg).u32(0).u32(100).u16(0).u16(0)
    for key in COMBAT:
        w.u32(_get(combat, key))
    for _ in range(10):
        w.u32(0)


def roles_notice(game, battle):
    """0x204b: u16 kind; u16; u16 n, game_role_info[n]; u16 n, role_uid_and_name[n]
    (u32 uid; str[36] name; u32 configuration; u32; u32[4])."""
    uid = _get(game, "uid", 10001)
    level = _get(game, "level", 1)
    figure = _get(game.get("town", {}), "figure", 14001)
    combat = dict({"hp": 5000, "atk": 400, "def": 50}, **battle.get("figure", {}))
    generals = battle.get("generals", [])
    w = wire.Writer().u16(_get(battle, "kind")).u16(0).u16(1 + len(generals))
    _role(w, OWN_ROLE, 0, level, uid, figure, combat)
    for i, general in enumerate(generals):
        _role(w, OWN_ROLE + 1 + i, i + 1, _get(general, "level", level), uid, _get(general, "cfg"),
              dict(combat, **general))
    w.u16(1).u32(uid).string(game.get("name", ""), NAME).u32(figure).u32(0)
    for _ in range(4):
        w.u32(0)
    return w.bytes()


def result_notice(battle, request):
    """Sub-type 9: nine u32 {stars, 0 x 5, 0, map id, result id}, from the result request
    (u16 win; u16 seconds; u16 battle type; u32 map; ...)."""
    reader = wire.Reader(request)
    won = reader.u16()
    reader.u16()
    reader.u16()
    game_map = reader.u32()
    stars = _get(battle, "stars", 3) if won else 0
    w = wire.Writer().u32(stars)
    for _ in range(6):
        w.u32(0)
    return w.u32(game_map).u32(_get(battle, "result_id", 9001)).bytes()


def reward_notice(battle):
    """0x2028: eleven u32 {result id, coin, 0, exp, honour, extra, 0 x 5}; u16 n, item_info[n]:
    u32 uid; u32 base id; u32 upgrade; u32 amount; u32; u16[3]; u32; u32 position (-1)."""
    reward = battle.get("reward", {"coin": 100, "exp": 20, "items": [{"id": 11003, "amount": 1}]})
    w = wire.Writer().u32(_get(battle, "result_id", 9001)).u32(_get(reward, "coin")).u32(0)
    w.u32(_get(reward, "exp")).u32(_get(reward, "honour")).u32(_get(reward, "extra"))
    for _ in range(5):
        w.u32(0)
    items = reward.get("items", [])
    w.u16(len(items))
    for i, item in enumerate(items):
        w.u32(i + 1).u32(_get(item, "id")).u32(0).u32(_get(item, "amount", 1)).u32(0)
        w.u16(0).u16(0).u16(0).u32(0).u32(0xFFFFFFFF)
    return w.bytes()


def envelope(sub_type, payload, answer=False):
    """0x205a {u32 sub-type; u16 n; bytes[n]}, or 0x2059 with a leading u32 before them."""
    w = wire.Writer()
    if answer:
        w.u32(0)
    return (0x2059 if answer else 0x205A), w.u32(sub_type).u16(len(payload)).raw(payload).bytes()


def _player(w, player):
    """role_uid_and_name: u32 uid; str[36] name; u32 configuration; u32; u32[4]."""
    w.u32(_get(player, "uid")).string(player.get("name", ""), NAME).u32(_get(player, "cfg", 14001))
    w.u32(_get(player, "word2"))
    look = player.get("look", [0, 0, 0, 0])
    for value in look:
        w.u32(_number(value))


def _rank(w, item, extra=0):
    """game_rank_item: u16; u16; str[36] name; u32; u32 (game_rank_reward_item: four u32 more)."""
    w.u16(_get(item, "half1")).u16(_get(item, "half2")).string(item.get("name", ""), NAME)
    for n in range(1, 3 + extra):
        w.u32(_get(item, "word%d" % n))


def _samples(w, samples):
    """CGIGameSyncNotify: u32 uid; u16 n, role_sync_item[n] (u16 x3, u8 x2); u16 m, game_hurt_once[m]
    (u16 role; u32 x3)."""
    w.u32(_get(samples, "uid"))
    roles = samples.get("roles", [])
    w.u16(len(roles))
    for r in roles:
        w.u16(_number(r[0])).u16(_number(r[1])).u16(_number(r[2])).u8(_number(r[3])).u8(_number(r[4]))
    hurts = samples.get("hurts", [])
    w.u16(len(hurts))
    for h in hurts:
        w.u16(_number(h[0])).u32(_number(h[1])).u32(_number(h[2])).u32(_number(h[3]))


def _rank_answer(w, rank):
    """CGIGameGetRankResponse: u32; u16 n, game_rank_item[n]; game_rank_item own; u32 boss HP; u32 state."""
    items = rank.get("items", [])
    w.u32(0).u16(len(items))
    for item in items:
        _rank(w, item)
    _rank(w, rank.get("own", {}))
    w.u32(_get(rank, "boss_hp")).u32(_get(rank, "state"))


def _activity(w, activity):
    """CGIGameGetActivityStateResponse: u32 result; u16 state; u32 time; u32 value;
    game_activity_param (u16; u16; u32; u32; u64; u64; u32); u32; u32."""
    w.u32(_get(activity, "result")).u16(_get(activity, "state")).u32(_get(activity, "time"))
    w.u32(_get(activity, "value"))
    param = [_number(v) for v in activity.get("param", [0] * 7)]
    w.u16(param[0]).u16(param[1]).u32(param[2]).u32(param[3]).u64(param[4]).u64(param[5]).u32(param[6])
    w.u32(0).u32(0)


def _players(w, players):
    """CGIGameGetRandPlayerResponse: u32; u16 n, role_uid_and_name[n]."""
    w.u32(0).u16(len(players))
    for player in players:
        _player(w, player)


def _rewards(w, rewards):
    """CGIGameGetActivityRewardResponse: u32; u16 n, game_rank_reward_item[n]; two more; u32 kind."""
    items = rewards.get("items", [])
    w.u32(0).u16(len(items))
    for item in items:
        _rank(w, item, 4)
    _rank(w, rewards.get("own", {}), 4)
    _rank(w, rewards.get("second", {}), 4)
    w.u32(_get(rewards, "kind"))


BUILDERS = {
    "samples": (3, _samples),
    "rank": (15, _rank_answer),
    "activity": (17, _activity),
    "join": (18, _player),
    "players": (21, _players),
    "rewards": (23, _rewards),
}


def entry_item(entry):
    """The package of one ENTRY."""
    if "master" in entry:
        sub_type = _number(entry["master"])
        if sub_type not in (26, 27, 28, 29):
            raise ValueError("a master notice is sub-type 26 to 29: %r" % (entry,))
        return PackageItem(*envelope(sub_type, wire.Writer().u32(_get(entry, "uid")).bytes()))
    for key, (sub_type, build) in BUILDERS.items():
        if key in entry:
            w = wire.Writer()
            build(w, entry[key])
            return PackageItem(*envelope(sub_type, w.bytes(), sub_type in ANSWERED))
    for key, answer in (("notice", False), ("answer", True)):
        if key in entry:
            payload = _fields(entry.get("fields", []), "battle entry")
            return PackageItem(*envelope(_number(entry[key]), payload, answer))
    raise ValueError("a battle entry names master, %s, notice or answer: %r" % (", ".join(BUILDERS), entry))


def entry_actions(entries):
    return [Action(delay=float(entry.get("delay", 0)), items=[entry_item(entry)]) for entry in entries]


# --- The rules ----------------------------------------------------------------

class BattleRoad:
    """The rules of one server; "silence" holds from the battle's start on."""

    def __init__(self, game, battle):
        self.game = game
        self.battle = battle
        self._lock = threading.Lock()
        self._started = False

    def silent(self):
        with self._lock:
            return self._started and self.battle.get("case") == "silence"

    def _start(self):
        with self._lock:
            self._started = True

    def actions(self, message_id, body):
        """The rule's actions for a request, [] for one it swallows, None for one it does not take."""
        if self.silent():
            return []
        battle = self.battle
        send = lambda *items: Action(items=list(items))
        if message_id == 0x204C:
            return [send(PackageItem(0x204D, new_group_answer(battle, body)))]
        if message_id == 0x205B:
            state = wire.Reader(body).u32()
            answer = PackageItem(0x205C, set_state_answer(state))
            if state == 4:
                return [send(answer, PackageItem(GAME_STATE, game_state_notice(battle, 2)),
                             PackageItem(0x204B, roles_notice(self.game, battle)))]
            if state == 3:
                self._start()
                return [send(answer, PackageItem(GAME_STATE, game_state_notice(battle, 4)))] + entry_actions(
                    battle.get("on_start", []))
            return [send(answer)]
        if message_id == 0x2058:
            reader = wire.Reader(body)
            sub_type = reader.u32()
            payload = reader.raw(reader.u16())
            if sub_type == 7:
                return self._result(payload)
            return entry_actions(battle.get("on_sub", {}).get(str(sub_type), []))
        if message_id == 0x20D8:
            return [send(PackageItem(0x20D9, wire.Writer().u32(_get(battle, "revive_result")).u32(0).u32(0).bytes()))]
        if message_id == 0x2052:
            return [send(PackageItem(0x2053, wire.Writer().u32(0).u32(0).bytes()))]
        return None

    def _result(self, request):
        case = self.battle.get("case")
        if case == "no_answer":
            return []
        actions = [Action(items=[PackageItem(*envelope(9, result_notice(self.battle, request))),
                                 PackageItem(0x2028, reward_notice(self.battle))])]
        if case == "drop_after_result":
            actions.append(Action(close="server"))
        return actions


# --- The record -----------------------------------------------------------------

GROUP_REQUEST, STATE_REQUEST = 0x204C, 0x205B


def report(record_path):
    """The lines that tell what the battle sent: each group request (0x204c) and game-state
    request (0x205b) as hexadecimal, the in-battle sub-types in order of first use with their
    counts, and each result request (sub-type 7) as hexadecimal and decoded (battle_result.py's
    record)."""
    counts = {}
    results = []
    requests = []
    with open(record_path, encoding="utf-8") as record:
        for line in map(json.loads, record):
            if line.get("event") == "package" and line.get("id") in (GROUP_REQUEST, STATE_REQUEST):
                requests.append("road: %s request (0x%x): %s" % (
                    "group" if line["id"] == GROUP_REQUEST else "state", line["id"], line["body"]))
            elif line.get("event") == "package" and line.get("id") == 0x2058:
                sub_type = battle_result.decode_envelope(bytes.fromhex(line["body"]))[0]
                counts[sub_type] = counts.get(sub_type, 0) + 1
            elif line.get("event") in ("result", "result_error"):
                results.append(line)
    lines = requests + [
        "road: in-battle sub-types sent: " + (", ".join("%d x%d" % item for item in counts.items()) or "none")]
    for result in results:
        if result["event"] == "result_error":
            lines.append("road: result request that does not decode: " + result["reason"])
            continue
        lines.append("road: result request (0x2058/7): " + result["payload"])
        scores = "; ".join("role %d combo %d taken %d hp %d%% time %d" % tuple(
            result["e%d_%s" % (i, key)] for key in ("role", "combo", "taken", "hp", "time"))
            for i in range(result["count"]))
        lines.append("road: result request: win %d, %d s, battle type %d, map %d, scores [%s], md5 %s" % (
            result["win"], result["seconds"], result["battle_type"], result["map"], scores, result["md5"]))
    return lines
