"""Round trips with the game and account servers from a Python client over
loopback: answers, heartbeat, unsolicited packages, faults recorded, closes."""

import socket
import struct
import time
import unittest

import wire
from peer_test_support import TEST_KEY_HEX, scripted_peer

KEY = bytes.fromhex(TEST_KEY_HEX)
HEARTBEAT = 0xF0F0FE10


class Client:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.splitter = wire.FrameSplitter(1 << 20)
        self.frames = []

    def send(self, message_id, body=b"", seq=1, uid=0, login=(0, 0)):
        package = wire.CSPHDR(login[0], seq, login[1], message_id, uid).pack() + body
        self.sock.sendall(wire.enciphered_frame(package, KEY))

    def receive(self, count=1):
        """The next `count` packages as (PHDR, body)."""
        while len(self.frames) < count:
            data = self.sock.recv(65536)
            if not data:
                raise ConnectionError("server closed")
            self.frames += self.splitter.feed(data)
        taken, self.frames = self.frames[:count], self.frames[count:]
        packages = [wire.decipher(f, KEY) for f in taken]
        return [(wire.PHDR.unpack(p), p[wire.HEADER_SIZE:]) for p in packages]

    def close(self):
        self.sock.close()


class ScriptedServerTest(unittest.TestCase):
    def start(self, script, server="game_server.py"):
        peer = scripted_peer(server, script)
        self.addCleanup(peer.close)
        return peer

    def connect(self, peer):
        client = Client(peer.port)
        self.addCleanup(client.close)
        return client

    def test_answers_and_records_by_message_id(self):
        for server in ("game_server.py", "account_server.py"):
            with self.subTest(server):
                peer = self.start({"on_message": {
                    "0x2001": [{"send": [{"id": "0x2002", "body": "00000000 0007"},
                                         {"id": 0x2003, "body": "ab", "repeat": 3}]}],
                    "0x2010": []}}, server)
                client = self.connect(peer)
                client.send(0x2010, b"\x09", seq=7)            # silence
                client.send(0x2001, b"\x01\x02", seq=8, uid=42, login=(5, 6))
                (h1, b1), (h2, b2) = client.receive(2)
                self.assertEqual((h1.message_id, h1.length, b1.hex()), (0x2002, 26, "000000000007"))
                self.assertEqual((h2.message_id, b2.hex()), (0x2003, "ababab"))
                packages = peer.wait_records("package", 2)
                self.assertEqual(
                    [(p["id"], p["seq"], p["uid"], p["login1"], p["login2"], p["body"], p["length"])
                     for p in packages],
                    [(0x2010, 7, 0, 0, 0, "09", 4 + 32), (0x2001, 8, 42, 5, 6, "0102", 4 + 32)])
                self.assertEqual([(s["id"], s["conn"]) for s in peer.wait_records("sent", 2)],
                                 [(0x2002, 0), (0x2003, 0)])

    def test_heartbeat_answer(self):
        cases = [({"answer": True, "time": 1234567890}, lambda t: t == 1234567890),
                 ({"answer": True}, lambda t: abs(t - time.time()) < 5),
                 ({"answer": True, "offset": -3600}, lambda t: abs(t + 3600 - time.time()) < 5)]
        for heartbeat, good_time in cases:
            with self.subTest(heartbeat):
                client = self.connect(self.start({"heartbeat": heartbeat}))
                client.send(HEARTBEAT, b"\x00\x00", uid=9)
                [(header, body)] = client.receive()
                self.assertEqual(header.message_id, HEARTBEAT)
                reader = wire.Reader(body)
                self.assertEqual((reader.u16(), reader.u16()), (0, 0))
                self.assertTrue(good_time(reader.u32()))
                self.assertEqual(reader.remaining(), 0)

    def test_heartbeat_unanswered_unless_asked(self):
        peer = self.start({"on_message": {"0x2001": [{"send": [{"id": "0x2002"}]}]}})
        client = self.connect(peer)
        client.send(HEARTBEAT, b"\x00\x00")
        client.send(0x2001)
        [(header, _)] = client.receive()
        self.assertEqual(header.message_id, 0x2002)   # nothing came before it

    def test_unsolicited_packages_and_delays(self):
        peer = self.start({"on_connect": [{"send": [{"id": "0x20d7", "body": "01"}]},
                                          {"delay": 0.3, "send": [{"id": "0x20d7", "body": "02"}]}]})
        client = self.connect(peer)
        started = time.monotonic()
        [(_, first)] = client.receive()
        [(_, second)] = client.receive()
        self.assertEqual((first, second), (b"\x01", b"\x02"))
        self.assertGreaterEqual(time.monotonic() - started, 0.25)

    def test_bodies_encoded_from_typed_fields(self):
        fields = [["u32", 7], ["u16", "0x12"], ["s16", -2], ["u8", 255], ["u64", 0x100000002],
                  ["str", 36, "Zhao"], ["str", 36, ""], ["s32", -1], ["hex", "beef"]]
        peer = self.start({"on_connect": [{"send": [{"id": "0x2064", "fields": fields}]}]})
        client = self.connect(peer)
        [(_, body)] = client.receive()
        self.assertEqual(body.hex(), "00000007" "0012" "fffe" "ff" "0000000100000002"
                         "0005" + b"Zhao\0".hex() + "0000" "ffffffff" "beef")

    def test_torn_frames_follow_the_pauses(self):
        items = [{"id": 0x2100 + n, "body": "11" * (8 * n + 3)} for n in range(3)]
        peer = self.start({"on_message": {"0x2001": [{"send": items,
                                                      "pauses": [{"frame": 2, "byte": 10, "delay": 1.0}]}]}})
        client = self.connect(peer)
        client.send(0x2001)
        lengths = [4 + wire.cipher_length(20 + 8 * n + 3) for n in range(3)]
        cut = lengths[0] + lengths[1] + 10
        early = b""
        while len(early) < cut:
            early += client.sock.recv(cut - len(early) + 100)
        self.assertEqual(len(early), cut)          # two and a half frames, then the pause
        client.sock.settimeout(0.2)
        with self.assertRaises(socket.timeout):
            client.sock.recv(100)
        client.sock.settimeout(5)
        client.frames = list(client.splitter.feed(early))
        self.assertEqual([h.message_id for h, _ in client.receive(3)], [0x2100, 0x2101, 0x2102])

    def test_faults_are_recorded_and_the_connection_kept(self):
        peer = self.start({"on_message": {"0x2001": [{"send": [{"id": "0x2002"}]}]}})
        client = self.connect(peer)
        header = wire.CSPHDR(0, 1, 0, 0x2001, 0).pack()
        client.sock.sendall(wire.enciphered_frame(header, KEY, bad_trailer=True))
        client.sock.sendall(wire.frame(bytes(12)))                       # not whole blocks
        client.sock.sendall(wire.enciphered_frame(header[:12], KEY))     # shorter than a header
        client.send(0x2001)
        [(reply, _)] = client.receive()
        self.assertEqual(reply.message_id, 0x2002)
        self.assertEqual([(e["kind"], e["length"]) for e in peer.wait_records("error", 3)],
                         [("bad_trailer", 36), ("bad_cipher_length", 16), ("short_package", 28)])
        self.assertEqual(len(peer.records("package")), 1)

    def test_bad_length_word_closes(self):
        for length in (0, 3, (1 << 20) + 1):
            with self.subTest(length=length):
                peer = self.start({})
                client = self.connect(peer)
                client.send(0x2001)                        # recorded before the bad word
                client.sock.sendall(struct.pack(">I", length) + bytes(8))
                self.assertEqual(client.sock.recv(10), b"")
                [error] = peer.wait_records("error", 1)
                self.assertEqual((error["kind"], error["length"]), ("bad_length", length))
                self.assertEqual(peer.wait_records("closed", 1)[0]["by"], "server")
                self.assertEqual(len(peer.records("package")), 1)

    def test_raw_bytes_close_and_reset(self):
        peer = self.start({"per_connection": [
            {"on_connect": [{"send": [{"raw": "00000000"}]}, {"close": True}]},
            {"on_message": {"*": [{"close": "reset"}]}},
        ]})
        first = self.connect(peer)
        self.assertEqual(first.sock.recv(10), b"\x00\x00\x00\x00")
        self.assertEqual(first.sock.recv(10), b"")
        second = self.connect(peer)
        second.send(0x2222)
        with self.assertRaises(ConnectionResetError):
            while second.sock.recv(10):
                pass
        self.assertEqual([(c["conn"], c["by"]) for c in peer.wait_records("closed", 2)],
                         [(0, "server"), (1, "reset")])
        third = self.connect(peer)        # the last script plays again
        third.send(0x2222)
        self.assertEqual(peer.wait_records("closed", 3)[2]["conn"], 2)

    def test_stop_reading_lets_the_client_fill_the_buffers(self):
        peer = self.start({"on_message": {"0x2001": [{"stop_reading": True}]}})
        client = self.connect(peer)
        client.send(0x2001)
        peer.wait_records("package", 1)
        time.sleep(0.2)
        client.sock.setblocking(False)
        sent = 0
        with self.assertRaises(BlockingIOError):
            while sent < 256 << 20:
                sent += client.sock.send(bytes(65536))
        self.assertGreater(sent, 0)

    def test_reading_resumes_and_nothing_is_lost(self):
        peer = self.start({"on_message": {"0x2001": [{"stop_reading": True}, {"delay": 0.6, "resume_reading": True}],
                                          "*": []}})
        client = self.connect(peer)
        client.send(0x2001)
        [trigger] = peer.wait_records("package", 1)
        time.sleep(0.2)                                # the receiver has seen the stop
        for seq in range(2, 202):
            client.send(0x2002, bytes(1000), seq=seq)
        packages = peer.wait_records("package", 201, timeout=20)
        self.assertEqual([p["seq"] for p in packages], list(range(1, 202)))
        self.assertGreaterEqual(packages[1]["ms"] - trigger["ms"], 500)

    def test_plain_items_are_the_whole_package(self):
        peer = self.start({"on_connect": [{"send": [{"plain": "0102030405"}, {"plain": "ff" * 30}]}]})
        client = self.connect(peer)
        while len(client.frames) < 2:
            client.frames += client.splitter.feed(client.sock.recv(65536))
        self.assertEqual([wire.decipher(f, KEY) for f in client.frames], [bytes.fromhex("0102030405"), b"\xff" * 30])

    def test_lzma86_packs_both_ways(self):
        peer = scripted_peer("game_server.py", {
            "on_message": {"0x2001": [{"send": [{"id": "0x2002", "body": "ab" * 100}, {"plain": "0002"}]}]},
            "heartbeat": {"answer": True, "time": 7}}, extra=["--lzma86"])
        self.addCleanup(peer.close)
        client = self.connect(peer)
        request = wire.CSPHDR(1, 2, 3, 0x2001, 4).pack() + b"body"
        client.sock.sendall(wire.enciphered_frame(wire.lzma86_pack(request), KEY))
        client.sock.sendall(wire.enciphered_frame(request, KEY))                 # not packed
        client.sock.sendall(wire.enciphered_frame(wire.lzma86_pack(wire.CSPHDR(0, 3, 0, HEARTBEAT, 4).pack()
                                                                   + b"\0\0"), KEY))
        while len(client.frames) < 3:
            client.frames += client.splitter.feed(client.sock.recv(65536))
        answer, plain, beat = [wire.decipher(f, KEY) for f in client.frames]
        self.assertEqual(wire.lzma86_unpack(answer, 1000), wire.server_package(0x2002, b"\xab" * 100))
        self.assertEqual(plain, b"\0\x02")                                          # plain items stay plain
        self.assertEqual(wire.PHDR.unpack(wire.lzma86_unpack(beat, 1000)).message_id, HEARTBEAT)
        [package, heartbeat] = peer.wait_records("package", 2)
        self.assertEqual((package["id"], package["seq"], package["body"]), (0x2001, 2, "626f6479"))
        self.assertEqual(heartbeat["id"], HEARTBEAT)
        self.assertEqual([e["kind"] for e in peer.records("error")], ["lzma86_too_large"])   # the CSPHDR read as a header

    def test_bad_script_or_key_ends_before_the_port(self):
        cases = [({"on_message": {"0x2001": [{"sned": []}]}}, TEST_KEY_HEX, "unknown keys"),
                 ({"on_message": {"nine": []}}, TEST_KEY_HEX, "must be a number"),
                 ({"on_connect": [{"send": [{"id": 1}], "pauses": [{"frame": 1}]}]}, TEST_KEY_HEX,
                  "must index"),
                 ({"on_connect": [{"send": [{"id": 1, "fields": [["u16", 70000]]}]}]}, TEST_KEY_HEX,
                  "does not fit"),
                 ({"on_connect": [{"send": [{"id": 1, "fields": [["f32", 1]]}]}]}, TEST_KEY_HEX,
                  "unknown field"),
                 ({}, "0011", "32 hexadecimal digits")]
        for script, key, message in cases:
            with self.subTest(message):
                with self.assertRaises(RuntimeError) as caught:
                    scripted_peer("game_server.py", script, key_hex=key)
                self.assertIn(message, str(caught.exception))

    def test_ends_when_its_input_closes(self):
        peer = self.start({})
        peer.process.stdin.close()
        self.assertEqual(peer.process.wait(5), 0)


if __name__ == "__main__":
    unittest.main()
