"""The game server's side of the configuration hot update, played by rule from
the "hot" section of a login road (login_road.py), with real files.

    "hot": {
      "list": [{"index": 2, "path": "/abs/string_table2.xml"},     digest of the file
               {"index": 40, "digest": "0123..."}],                 or as given
      "text": "update text",
      "pushes": [{"after": 0.2, "delay": 0, "repeat": 1, "list": [...]}],
                                                 0x211e after the list
      "tables": {"2": {"path": "/abs/file", "chunk": 1000, "after": 0,
                       "result": 0, "hostile": "growing_total"}}
    }

0x211a is answered with 0x211b {0, text, the list} and then, each "after"
seconds later than the one before, the pushes 0x211e {text, list, delay}
("repeat" copies of each in one write).
0x211c {u32 index} is answered with the chunks 0x211d {result, index, total,
offset, length, bytes} of the table's file cut at "chunk" bytes, all in one
write ("after" seconds later); a non-zero "result" gives one empty chunk with that result instead. A
"hostile" kind replaces the chunks (T is the file's size):
    growing_total    {T, 0, chunk} then the rest with total T + 1
    wrapping_offset  {T, 0, chunk} then offset 2^32 - 8 with T + 8 bytes (the
                     file and 8 more), so that offset + length wraps to T in
                     32 bits
    first_at_500     {T, 500, T - 500} then {T, 0, 500}
    wrong_index      the chunks as usual for index + 1
Every body is written here from the message layouts.
"""

import hashlib

import wire
from scripted_server import Action, PackageItem, _number as scripted_number

HOT_BASE = 512
DIGEST = 36

LIST_ANSWER = 0x211B
CONTEXT_REQUEST = 0x211C
CONTEXT_ANSWER = 0x211D
PUSH = 0x211E


def _number(value):
    return scripted_number(value, "a hot-update number")


def _read(path):
    with open(path, "rb") as table:
        return table.read()


def _entries(writer, entries):
    """u16 n, then {u32 index, str[36] digest}[n]: the digest given, or that of the file."""
    writer.u16(len(entries))
    for entry in entries:
        digest = entry["digest"] if "digest" in entry else hashlib.md5(_read(entry["path"])).hexdigest()
        writer.u32(_number(entry["index"])).string(digest, DIGEST)
    return writer


def list_answer(hot):
    """0x211b: u32 result; str[512] text; the entries."""
    return _entries(wire.Writer().u32(0).string(hot.get("text", ""), HOT_BASE), hot.get("list", [])).bytes()


def push(hot, entry):
    """0x211e: str[512] text; the entries; u32 delay in seconds."""
    writer = _entries(wire.Writer().string(hot.get("text", ""), HOT_BASE), entry.get("list", []))
    return writer.u32(_number(entry.get("delay", 0))).bytes()


def chunk(result, index, total, offset, data):
    """0x211d: u32 result; u32 index; u32 total; u32 offset; u32 length; the bytes."""
    w = wire.Writer().u32(result).u32(index).u32(total & 0xFFFFFFFF).u32(offset & 0xFFFFFFFF).u32(len(data))
    return w.raw(data).bytes()


def chunks(table, index):
    """The bodies of 0x211d that answer one 0x211c for a table."""
    result = _number(table.get("result", 0))
    if result:
        return [chunk(result, index, 0, 0, b"")]
    data = _read(table["path"])
    total = len(data)
    size = _number(table.get("chunk", 1000))
    hostile = table.get("hostile")
    if hostile == "growing_total":
        return [chunk(0, index, total, 0, data[:size]), chunk(0, index, total + 1, size, data[size:])]
    if hostile == "wrapping_offset":
        return [chunk(0, index, total, 0, data[:size]), chunk(0, index, total, 2 ** 32 - 8, data + bytes(8))]
    if hostile == "first_at_500":
        return [chunk(0, index, total, 500, data[500:]), chunk(0, index, total, 0, data[:500])]
    if hostile == "wrong_index":
        index += 1
    elif hostile is not None:
        raise ValueError("unknown hostile chunk kind %r" % hostile)
    return [chunk(0, index, total, offset, data[offset:offset + size]) for offset in range(0, total, size)]


def actions(hot, message_id, body):
    """The actions that answer a hot-update request, or None for other ids."""
    if message_id == 0x211A:
        out = [Action(items=[PackageItem(LIST_ANSWER, list_answer(hot))])]
        for entry in hot.get("pushes", []):
            items = [PackageItem(PUSH, push(hot, entry))] * int(entry.get("repeat", 1))
            out.append(Action(delay=float(entry.get("after", 0)), items=items))
        return out
    if message_id == CONTEXT_REQUEST:
        index = wire.Reader(body).u32()
        table = hot.get("tables", {}).get(str(index))
        if table is None:
            return []
        return [Action(delay=float(table.get("after", 0)),
                       items=[PackageItem(CONTEXT_ANSWER, b) for b in chunks(table, index)])]
    return None
