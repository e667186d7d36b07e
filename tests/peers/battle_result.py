"""The battle result as the game server reads it: every in-battle request
0x2058 of sub-type 7 that reaches a road server is decoded here and recorded
as one "result" line beside its "package" line:

    {"event": "result", "conn": k, "win": .., "seconds": .., "battle_type": ..,
     "map": .., "count": n, "md5": "..", "payload": HEX,
     "e0_role": .., "e0_combo": .., "e0_taken": .., "e0_hp": .., "e0_time": ..,
     "e0_record_role": .., "e0_general": .., "e0_uid": .., "e0_cfg": .., "e0_max_hp": .., ...}

or, for a request that does not decode, {"event": "result_error", "conn": k,
"reason": ".."}.

Layouts (big-endian, strings counted):
    envelope 0x2058     u32 sub-type; u16 length; the sub-message
    sub-type 7          u16 win; u16 seconds; u16 battle type; u32 map id;
                        u16 n, player_score_t[n] (at most 64); str[36] md5 text
    player_score_t      u32 role id, best combo, hits taken, HP percent, fight
                        seconds; u16 x2; game_role_info
    game_role_info      u16 role id, general, level, x4; u32 owner uid,
                        configuration, u32, u32; u16 x2; u32 HP; u32 x9;
                        u32 x5 skill values; u32 x5 cool-downs

Written from the message layouts, independently of the client's own codec.
"""

import wire

GAME_INSIDE_REQUEST = 0x2058
RESULT_SUB_TYPE = 7
SCORE_CAPACITY = 64
MD5 = 36


def _role_record(reader):
    role, general, _level = reader.u16(), reader.u16(), reader.u16()
    for _ in range(4):
        reader.u16()
    uid, cfg = reader.u32(), reader.u32()
    reader.u32()
    reader.u32()
    reader.u16()
    reader.u16()
    max_hp = reader.u32()
    for _ in range(9 + 5 + 5):
        reader.u32()
    return {"record_role": role, "general": general, "uid": uid, "cfg": cfg, "max_hp": max_hp}


def decode_result(payload):
    """The fields of a sub-type 7 payload as a flat dict; raises wire.WireError."""
    reader = wire.Reader(payload)
    fields = {"win": reader.u16(), "seconds": reader.u16(), "battle_type": reader.u16(), "map": reader.u32()}
    count = reader.u16()
    if count > SCORE_CAPACITY:
        raise wire.WireError("%d scores, more than %d" % (count, SCORE_CAPACITY))
    fields["count"] = count
    for i in range(count):
        entry = {"role": reader.u32(), "combo": reader.u32(), "taken": reader.u32(), "hp": reader.u32(),
                 "time": reader.u32()}
        reader.u16()
        reader.u16()
        entry.update(_role_record(reader))
        for key, value in entry.items():
            fields["e%d_%s" % (i, key)] = value
    fields["md5"] = reader.string(MD5).decode("latin-1")
    if reader.remaining():
        raise wire.WireError("%d bytes after the md5 text" % reader.remaining())
    return fields


def decode_envelope(body):
    """(sub-type, payload) of a 0x2058 body; raises wire.WireError."""
    reader = wire.Reader(body)
    sub_type, length = reader.u32(), reader.u16()
    payload = reader.raw(length)
    if reader.remaining():
        raise wire.WireError("%d bytes after the payload" % reader.remaining())
    return sub_type, payload


def record(record_file, conn, message_id, body):
    """Records the decoded result when the package is one."""
    if message_id != GAME_INSIDE_REQUEST:
        return
    try:
        sub_type, payload = decode_envelope(body)
        if sub_type != RESULT_SUB_TYPE:
            return
        fields = decode_result(payload)
    except wire.WireError as error:
        record_file.write("result_error", conn=conn, reason=str(error))
        return
    record_file.write("result", conn=conn, payload=payload.hex(), **fields)
