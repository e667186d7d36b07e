"""A TCP server that speaks the client's framing and answers by a script.

It listens on 127.0.0.1 on a port the system picks, prints "PORT <n>" once
listening, deciphers and checks every frame it receives, records every package
and every fault in a record file, and answers as its JSON script says.

Script (every key optional; ids and words as numbers or "0x..." texts):

    {
      "on_connect": [ACTION, ...],           unsolicited, after each accept
      "on_message": {"0x2001": [ACTION, ...], "*": [ACTION, ...]},
      "heartbeat": {"answer": true, "offset": 0}   or {"answer": true, "time": N}
    }
or  {"per_connection": [SCRIPT, SCRIPT, ...]}  the n-th accepted connection
                                               plays the n-th script, the last
                                               one again for any later ones

An id without an entry (and no "*") is recorded and not answered; an empty
list is an explicit silence. ACTION, each with an optional "delay" in seconds
counted from the end of the previous action of the same list (the first from
the moment of the trigger):

    {"send": [ITEM, ...], "pauses": [{"frame": i, "byte": b, "delay": s}]}
        all items in one write, except that before byte b of item i the
        connection's output stops for s seconds (a pause holds every other
        answer too, so frames are never interleaved)
    {"close": true} or {"close": "reset"}   orderly close, or a reset
    {"stop_reading": true}                  receive nothing more (until resumed)
    {"resume_reading": true}                receive again
    {"delay": s}                            just wait
ITEM:
    {"id": ID, "body": HEX, "repeat": n, "words": [w0, w1, w2, w4], "bad_trailer": true}
        a package (PHDR + body repeated n times) enciphered and framed; PHDR
        word 0 is the package length and words 1, 2, 4 are 0 unless "words"
    {"id": ID, "fields": [FIELD, ...], ...}
        the same with the body encoded here from typed fields instead of
        "body": ["u8"|"u16"|"u32"|"s16"|"s32"|"u64", number], ["str", C, text]
        (a string field of capacity C), ["hex", HEX] (bytes as they stand)
    {"plain": HEX}  these bytes as the whole package (no PHDR added, never
                    packed), enciphered and framed: packages shorter than a
                    header, hand-made packed packages
    {"raw": HEX}    bytes written as they stand (bad length words, torn frames)

With --lzma86 (the connection option that compresses packages) every package
item and heartbeat answer is Lzma86-packed before it is enciphered, and every
package received is unpacked after deciphering; one that cannot be unpacked is
recorded as an error of kind "lzma86_<reason>" and dropped.

The heartbeat 0xF0F0FE10 is answered, when the script asks, with u16 0, u16 0
and u32 the server's time in seconds (now + offset, or the fixed "time"),
unless "on_message" names the heartbeat itself.

Record lines (one JSON object each; "ms" since the server started):
    {"event":"connect","conn":k}
    {"event":"package","conn":k,"length":L,"login1":..,"seq":..,"login2":..,"id":..,"uid":..,"body":HEX}
    {"event":"error","conn":k,"kind":"bad_length|bad_cipher_length|bad_trailer|short_package|lzma86_...","length":L}
    {"event":"sent","conn":k,"id":ID,"length":L}   or  {"event":"sent","conn":k,"raw":L}
    {"event":"closed","conn":k,"by":"peer|server|reset"}
A bad length word (below 4 or above --max-frame) cannot be resynchronised:
it is recorded and the server closes the connection.
"""

import argparse
import heapq
import itertools
import json
import select
import socket
import struct
import sys
import threading
import time
from dataclasses import dataclass, field

import wire
from peer_common import RecordFile, announce_port, fail, serve_until_released

HEARTBEAT_ID = 0xF0F0FE10


class ScriptError(ValueError):
    pass


# --- Script -------------------------------------------------------------------

def _number(value, what):
    if isinstance(value, bool):
        raise ScriptError("%s must be a number, got %r" % (what, value))
    if isinstance(value, int):
        number = value
    elif isinstance(value, str):
        try:
            number = int(value, 0)
        except ValueError:
            raise ScriptError("%s must be a number, got %r" % (what, value)) from None
    else:
        raise ScriptError("%s must be a number, got %r" % (what, value))
    if not 0 <= number <= 0xFFFFFFFF:
        raise ScriptError("%s %d does not fit 32 bits" % (what, number))
    return number


def _seconds(value, what):
    if isinstance(value, bool) or not isinstance(value, (int, float)) or value < 0:
        raise ScriptError("%s must be a non-negative number of seconds, got %r" % (what, value))
    return float(value)


def _hex(value, what):
    if not isinstance(value, str):
        raise ScriptError("%s must be a hexadecimal text" % what)
    try:
        return bytes.fromhex("".join(value.split()))
    except ValueError:
        raise ScriptError("%s is not hexadecimal: %r" % (what, value)) from None


def _only(obj, allowed, what):
    if not isinstance(obj, dict):
        raise ScriptError("%s must be an object" % what)
    unknown = set(obj) - set(allowed)
    if unknown:
        raise ScriptError("%s has unknown keys %s" % (what, sorted(unknown)))


@dataclass
class PackageItem:
    message_id: int
    body: bytes
    words: tuple = None
    bad_trailer: bool = False

    def encode(self, key, pack):
        return wire.enciphered_frame(pack(wire.server_package(self.message_id, self.body, self.words)), key,
                                     bad_trailer=self.bad_trailer)


@dataclass
class PlainItem:
    data: bytes

    def encode(self, key, pack):
        return wire.enciphered_frame(self.data, key)


@dataclass
class RawItem:
    data: bytes

    def encode(self, key, pack):
        return self.data


@dataclass
class HeartbeatAnswer:
    offset: float = 0
    fixed_time: int = None

    def encode(self, key, pack):
        now = self.fixed_time if self.fixed_time is not None else int(time.time() + self.offset)
        body = wire.Writer().u16(0).u16(0).u32(now & 0xFFFFFFFF).bytes()
        return wire.enciphered_frame(pack(wire.server_package(HEARTBEAT_ID, body)), key)

    @property
    def message_id(self):
        return HEARTBEAT_ID


def _item(obj, what):
    if isinstance(obj, dict) and "raw" in obj:
        _only(obj, ["raw"], what)
        return RawItem(_hex(obj["raw"], what + ".raw"))
    if isinstance(obj, dict) and "plain" in obj:
        _only(obj, ["plain"], what)
        return PlainItem(_hex(obj["plain"], what + ".plain"))
    _only(obj, ["id", "body", "fields", "repeat", "words", "bad_trailer"], what)
    if "body" in obj and "fields" in obj:
        raise ScriptError("%s has both a body and fields" % what)
    if "id" not in obj:
        raise ScriptError("%s needs an id or raw bytes" % what)
    repeat = obj.get("repeat", 1)
    if isinstance(repeat, bool) or not isinstance(repeat, int) or repeat < 0:
        raise ScriptError("%s.repeat must be a count" % what)
    words = obj.get("words")
    if words is not None:
        if not isinstance(words, list) or len(words) != 4:
            raise ScriptError("%s.words must list words 0, 1, 2 and 4" % what)
        words = tuple(_number(w, what + ".words") for w in words)
    body = _fields(obj["fields"], what + ".fields") if "fields" in obj else _hex(obj.get("body", ""), what + ".body")
    return PackageItem(_number(obj["id"], what + ".id"), body * repeat, words, bool(obj.get("bad_trailer", False)))


_NUMBER_FIELDS = ("u8", "u16", "u32", "s16", "s32", "u64")


def _fields(fields, what):
    """A body encoded from typed fields with the peer's own codec."""
    if not isinstance(fields, list):
        raise ScriptError("%s must be a list" % what)
    w = wire.Writer()
    for i, field in enumerate(fields):
        where = "%s[%d]" % (what, i)
        if not isinstance(field, list) or not field or not isinstance(field[0], str):
            raise ScriptError("%s must be [kind, ...]" % where)
        kind = field[0]
        if kind in _NUMBER_FIELDS and len(field) == 2:
            value = field[1]
            if isinstance(value, str):
                value = int(value, 0)
            if isinstance(value, bool) or not isinstance(value, int):
                raise ScriptError("%s needs a number" % where)
            try:
                getattr(w, kind)(value)
            except struct.error:
                raise ScriptError("%s: %r does not fit %s" % (where, value, kind)) from None
        elif kind == "str" and len(field) == 3 and isinstance(field[2], str):
            w.string(field[2], _number(field[1], where + " capacity"))
        elif kind == "hex" and len(field) == 2:
            w.raw(_hex(field[1], where))
        else:
            raise ScriptError("%s: unknown field %r" % (where, field))
    return w.bytes()


@dataclass
class Action:
    delay: float = 0
    items: list = None          # send
    pauses: list = field(default_factory=list)  # (item index, byte, seconds)
    close: str = None           # "server" or "reset"
    stop_reading: bool = False
    resume_reading: bool = False


def _action(obj, what):
    _only(obj, ["delay", "send", "pauses", "close", "stop_reading", "resume_reading"], what)
    kinds = [k for k in ("send", "close", "stop_reading", "resume_reading") if k in obj]
    if len(kinds) > 1:
        raise ScriptError("%s does more than one thing: %s" % (what, kinds))
    action = Action(delay=_seconds(obj.get("delay", 0), what + ".delay"))
    if "send" in obj:
        if not isinstance(obj["send"], list):
            raise ScriptError("%s.send must be a list" % what)
        action.items = [_item(item, "%s.send[%d]" % (what, i)) for i, item in enumerate(obj["send"])]
        for i, pause in enumerate(obj.get("pauses", [])):
            where = "%s.pauses[%d]" % (what, i)
            _only(pause, ["frame", "byte", "delay"], where)
            index = pause.get("frame")
            if isinstance(index, bool) or not isinstance(index, int) or not 0 <= index < len(action.items):
                raise ScriptError("%s.frame must index the send list" % where)
            offset = pause.get("byte", 0)
            if isinstance(offset, bool) or not isinstance(offset, int) or offset < 0:
                raise ScriptError("%s.byte must be a byte offset" % where)
            action.pauses.append((index, offset, _seconds(pause.get("delay", 0), where + ".delay")))
    elif "pauses" in obj:
        raise ScriptError("%s has pauses but nothing to send" % what)
    if "close" in obj:
        if obj["close"] is True:
            action.close = "server"
        elif obj["close"] == "reset":
            action.close = "reset"
        else:
            raise ScriptError("%s.close must be true or \"reset\"" % what)
    if "stop_reading" in obj:
        if obj["stop_reading"] is not True:
            raise ScriptError("%s.stop_reading must be true" % what)
        action.stop_reading = True
    if "resume_reading" in obj:
        if obj["resume_reading"] is not True:
            raise ScriptError("%s.resume_reading must be true" % what)
        action.resume_reading = True
    return action


def _actions(obj, what):
    if not isinstance(obj, list):
        raise ScriptError("%s must be a list of actions" % what)
    return [_action(a, "%s[%d]" % (what, i)) for i, a in enumerate(obj)]


@dataclass
class Script:
    on_connect: list = field(default_factory=list)
    on_message: dict = field(default_factory=dict)
    default: list = None
    heartbeat: HeartbeatAnswer = None

    def actions_for(self, message_id):
        if message_id in self.on_message:
            return self.on_message[message_id]
        if message_id == HEARTBEAT_ID and self.heartbeat is not None:
            return [Action(items=[self.heartbeat])]
        return self.default or []


def _script(obj, what):
    _only(obj, ["on_connect", "on_message", "heartbeat"], what)
    script = Script(on_connect=_actions(obj.get("on_connect", []), what + ".on_connect"))
    on_message = obj.get("on_message", {})
    if not isinstance(on_message, dict):
        raise ScriptError("%s.on_message must map ids to action lists" % what)
    for key, actions in on_message.items():
        where = "%s.on_message[%s]" % (what, key)
        if key == "*":
            script.default = _actions(actions, where)
        else:
            script.on_message[_number(key, where)] = _actions(actions, where)
    heartbeat = obj.get("heartbeat")
    if heartbeat is not None:
        _only(heartbeat, ["answer", "offset", "time"], what + ".heartbeat")
        if heartbeat.get("answer", True):
            fixed = heartbeat.get("time")
            offset = heartbeat.get("offset", 0)
            if isinstance(offset, bool) or not isinstance(offset, (int, float)):
                raise ScriptError("%s.heartbeat.offset must be a number of seconds" % what)
            script.heartbeat = HeartbeatAnswer(
                offset=offset,
                fixed_time=None if fixed is None else _number(fixed, what + ".heartbeat.time"))
    return script


def load_scripts(obj):
    """The scripts of the connections in accept order (the last repeats)."""
    if isinstance(obj, dict) and "per_connection" in obj:
        _only(obj, ["per_connection"], "script")
        scripts = obj["per_connection"]
        if not isinstance(scripts, list) or not scripts:
            raise ScriptError("per_connection must list at least one script")
        return [_script(s, "per_connection[%d]" % i) for i, s in enumerate(scripts)]
    return [_script(obj, "script")]


# --- Connections --------------------------------------------------------------

class Connection:
    """One accepted client: a receiving thread that checks and records each
    frame, and a sending thread that runs the scheduled actions in time order."""

    def __init__(self, server, sock, index, script):
        self.server = server
        self.sock = sock
        self.index = index
        self.script = script
        self._lock = threading.Condition()
        self._queue = []            # (due, order, actions, position)
        self._order = itertools.count()
        self._closed = False
        self._stop_reading = False
        self._splitter = wire.FrameSplitter(server.max_frame)

    def start(self):
        self.server.record.write("connect", conn=self.index)
        self.schedule(self.script.on_connect)
        threading.Thread(target=self._receive_loop, daemon=True).start()
        threading.Thread(target=self._send_loop, daemon=True).start()

    # scheduling
    def schedule(self, actions, position=0):
        """Action `position` of the list falls due its delay from now."""
        if position >= len(actions):
            return
        with self._lock:
            due = time.monotonic() + actions[position].delay
            heapq.heappush(self._queue, (due, next(self._order), actions, position))
            self._lock.notify()

    def _next_due(self):
        with self._lock:
            while not self._closed:
                if self._queue:
                    wait = self._queue[0][0] - time.monotonic()
                    if wait <= 0:
                        return heapq.heappop(self._queue)
                    self._lock.wait(wait)
                else:
                    self._lock.wait()
            return None

    def _send_loop(self):
        while True:
            entry = self._next_due()
            if entry is None:
                return
            _, _, actions, position = entry
            try:
                self._run(actions[position])
            except OSError:
                self.close("peer")
                return
            self.schedule(actions, position + 1)

    def _run(self, action):
        if action.items is not None:
            self._send(action)
        if action.close:
            self.close(action.close)
        if action.stop_reading:
            self._stop_reading = True
        if action.resume_reading:
            self._stop_reading = False

    def _send(self, action):
        chunks = [item.encode(self.server.key, self.server.pack) for item in action.items]
        stream = b"".join(chunks)
        starts = list(itertools.accumulate([0] + [len(c) for c in chunks]))
        cuts = sorted((starts[i] + min(b, len(chunks[i])), s) for i, b, s in action.pauses)
        written = 0
        for cut, seconds in cuts:
            self.sock.sendall(stream[written:cut])
            written = cut
            time.sleep(seconds)
        self.sock.sendall(stream[written:])
        for item, chunk in zip(action.items, chunks):
            if isinstance(item, (RawItem, PlainItem)):
                self.server.record.write("sent", conn=self.index, raw=len(chunk))
            else:
                self.server.record.write("sent", conn=self.index, id=item.message_id, length=len(chunk))

    # receiving
    def _receive_loop(self):
        while not self._closed:
            if self._stop_reading:
                time.sleep(0.05)
                continue
            try:
                ready, _, _ = select.select([self.sock], [], [], 0.05)
                if not ready:
                    continue
                data = self.sock.recv(65536)
            except (OSError, ValueError):
                self.close("peer")
                return
            if not data:
                self.close("peer")
                return
            try:
                for payload in self._splitter.feed(data):
                    self._receive(payload)
            except wire.FrameError as error:
                self.server.record.write("error", conn=self.index, kind="bad_length", length=error.length)
                self.close("server")
                return

    def _receive(self, payload):
        length = wire.LENGTH_SIZE + len(payload)
        try:
            package = wire.decipher(payload, self.server.key)
        except wire.CipherError as error:
            self.server.record.write("error", conn=self.index, kind=error.reason, length=length)
            return
        if self.server.lzma86:
            try:
                package = wire.lzma86_unpack(package, self.server.max_frame)
            except wire.Lzma86Error as error:
                self.server.record.write("error", conn=self.index, kind="lzma86_" + error.reason, length=length)
                return
        if len(package) < wire.HEADER_SIZE:
            self.server.record.write("error", conn=self.index, kind="short_package", length=length)
            return
        header = wire.CSPHDR.unpack(package)
        body = package[wire.HEADER_SIZE:]
        self.server.record.write("package", conn=self.index, length=length, login1=header.login1,
                                 seq=header.sequence, login2=header.login2, id=header.message_id,
                                 uid=header.uid, body=body.hex())
        self.schedule(self.server.actions_for(self, header, body))

    def close(self, by):
        with self._lock:
            if self._closed:
                return
            self._closed = True
            self._lock.notify_all()
        try:
            if by == "reset":
                self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            else:
                self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()
        self.server.record.write("closed", conn=self.index, by=by)


class ScriptedServer:
    """Accepts any number of connections on 127.0.0.1; subclasses may override
    `actions_for` to answer by rule where a fixed script is not enough."""

    def __init__(self, name, key, scripts, record, max_frame, lzma86=False):
        self.name = name
        self.key = key
        self.scripts = scripts
        self.record = record
        self.max_frame = max_frame
        self.lzma86 = lzma86
        self._listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._listener.bind(("127.0.0.1", 0))
        self._listener.listen(16)
        self.port = self._listener.getsockname()[1]

    def pack(self, package):
        """A package as it goes on the wire before encipherment."""
        return wire.lzma86_pack(package) if self.lzma86 else package

    def actions_for(self, connection, header, body):
        return connection.script.actions_for(header.message_id)

    def start(self):
        threading.Thread(target=self._accept_loop, daemon=True).start()

    def _accept_loop(self):
        for index in itertools.count():
            try:
                sock, _ = self._listener.accept()
            except OSError:
                return
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            script = self.scripts[min(index, len(self.scripts) - 1)]
            Connection(self, sock, index, script).start()


def main(name, argv, server_class=ScriptedServer):
    parser = argparse.ArgumentParser(prog=name + "_server.py",
                                     description="Scripted %s server for the networked tests." % name)
    parser.add_argument("--key", required=True, help="network key, 32 hexadecimal digits")
    parser.add_argument("--script", required=True, help="JSON script file")
    parser.add_argument("--record", required=True, help="record file (JSON lines) to write")
    parser.add_argument("--lifetime", type=float, default=600, help="seconds before the server ends itself")
    parser.add_argument("--max-frame", type=int, default=1 << 20, help="largest frame length accepted")
    parser.add_argument("--lzma86", action="store_true", help="packages are Lzma86-packed both ways")
    args = parser.parse_args(argv)
    try:
        key = wire.parse_key(args.key)
        with open(args.script, encoding="utf-8") as script_file:
            scripts = load_scripts(json.load(script_file))
    except (OSError, ValueError) as error:
        fail("%s server: %s" % (name, error))
    server = server_class(name, key, scripts, RecordFile(args.record), args.max_frame, args.lzma86)
    server.start()
    announce_port(server.port)
    serve_until_released(args.lifetime)
