"""The battle rules' bodies against bytes written by hand from the layouts, and
the game server playing a stage battle by rule and by its cases."""

import json
import os
import tempfile
import unittest

import battle_road
from peer_test_support import scripted_peer
from scripted_server_test import Client


def hex_bytes(text):
    return bytes.fromhex("".join(text.replace("|", " ").split()))


GAME = {"uid": 9, "name": "ab", "level": 12, "town": {"figure": 14001}}
# A result request: win 1, 20 s, battle type 0, map 101, no scores, an empty text.
WON = hex_bytes("0001 0014 0000 00000065 | 0000 | 0001 00")
LOST = hex_bytes("0000 0014 0000 00000065 | 0000 | 0001 00")


def envelope(sub_type, payload):
    return hex_bytes("%08x %04x" % (sub_type, len(payload))) + payload


class BattleBodyTest(unittest.TestCase):
    def test_the_roles_notice_holds_the_own_figure_and_its_generals(self):
        battle = {"kind": 0, "figure": {"hp": 900, "atk": 40}, "generals": [{"cfg": 14011, "level": 3, "hp": 500}]}
        # the figure's defence stays the road's default, 50; a general takes the figure's words but its own HP
        role = "0000 " * 4 + "| 00000009 {cfg} 00000000 00000064 | 0000 0000 | {hp} 00000028 00000032 " + "00000000 " * 17
        self.assertEqual(battle_road.roles_notice(GAME, battle), hex_bytes(
            "0000 0000 | 0002"
            "| 0001 0000 000c " + role.format(cfg="000036b1", hp="00000384") +
            "| 0002 0001 0003 " + role.format(cfg="000036bb", hp="000001f4") +
            # one owner: uid; name; configuration; u32; u32[4]
            "| 0001 | 00000009 | 0003 616200 | 000036b1 | 00000000 | " + "00000000 " * 4))

    def test_the_result_answers_follow_the_win_word(self):
        battle = {"stars": 2, "result_id": 77, "reward": {"coin": 5, "exp": 6, "honour": 7, "extra": 8,
                                                          "items": [{"id": 11003, "amount": 2}]}}
        tail = "00000000 " * 6 + "| 00000065 | 0000004d"
        self.assertEqual(battle_road.result_notice(battle, WON), hex_bytes("00000002 | " + tail))
        self.assertEqual(battle_road.result_notice(battle, LOST), hex_bytes("00000000 | " + tail))
        self.assertEqual(battle_road.reward_notice(battle), hex_bytes(
            "0000004d 00000005 00000000 00000006 00000007 00000008 | " + "00000000 " * 5 +
            "| 0001 | 00000001 00002afb 00000000 00000002 00000000 | 0000 0000 0000 | 00000000 ffffffff"))

    def test_entries_become_notices_and_answers(self):
        cases = [
            ({"master": 26, "uid": 9}, 0x205A, "0000001a 0004 00000009"),
            ({"join": {"uid": 5, "name": "x", "cfg": 14002}}, 0x205A,
             "00000012 0020 | 00000005 0002 7800 000036b2 00000000 " + "00000000 " * 4),
            ({"samples": {"uid": 5, "roles": [[1, 2, 3, 4, 5]], "hurts": [[1, 10, 20, 30]]}}, 0x205A,
             "00000003 001e | 00000005 | 0001 0001 0002 0003 04 05 | 0001 0001 0000000a 00000014 0000001e"),
            ({"rank": {"items": [{"name": "a", "word1": 3}], "boss_hp": 1000, "state": 7}}, 0x2059,
             "00000000 0000000f 002c | 00000000 0001 | 0000 0000 0002 6100 00000003 00000000"
             "| 0000 0000 0000 00000000 00000000 | 000003e8 00000007"),
            ({"notice": 30, "fields": [["u32", 1]]}, 0x205A, "0000001e 0004 00000001"),
        ]
        for entry, message_id, body in cases:
            with self.subTest(entry=entry):
                item = battle_road.entry_item(entry)
                self.assertEqual((item.message_id, item.body), (message_id, hex_bytes(body)))
        with self.assertRaises(ValueError):
            battle_road.entry_item({"master": 3, "uid": 1})


class BattleServerTest(unittest.TestCase):
    def start(self, battle):
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        path = os.path.join(directory.name, "road.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"game": GAME, "battle": battle}, f)
        peer = scripted_peer("game_server.py", {}, extra=("--road", path))
        self.addCleanup(peer.close)
        client = Client(peer.port)
        self.addCleanup(client.close)
        return peer, client

    def test_the_battle_from_the_group_to_the_way_out(self):
        battle = {"room": 3, "on_start": [{"master": 26, "uid": 9}], "on_sub": {"14": [{"rank": {}}]}}
        peer, client = self.start(battle)
        client.send(0x204C, hex_bytes("0000 00000065"))
        (header, body), = client.receive(1)
        self.assertEqual((header.message_id, body), (0x204D, hex_bytes("00000000 00000003 0000 00000065")))
        client.send(0x205B, hex_bytes("00000004"), seq=2)
        answers = client.receive(3)
        self.assertEqual([h.message_id for h, _ in answers], [0x205C, 0x204A, 0x204B])
        self.assertEqual(answers[1][1], hex_bytes("00000002 00000000 00000003"))
        self.assertEqual(answers[2][1], battle_road.roles_notice(GAME, battle))
        client.send(0x205B, hex_bytes("00000003"), seq=3)
        answers = client.receive(3)
        self.assertEqual([h.message_id for h, _ in answers], [0x205C, 0x204A, 0x205A])
        self.assertEqual(answers[1][1], hex_bytes("00000004 00000000 00000003"))
        client.send(0x2058, envelope(12, hex_bytes("0000 00000000 00000000 00000000")), seq=4)
        client.send(0x2058, envelope(14, hex_bytes("00000001")), seq=5)
        (header, body), = client.receive(1)
        self.assertEqual(header.message_id, 0x2059, "sub-type 12 is only recorded; 14 has its entry")
        client.send(0x2058, envelope(7, WON), seq=6)
        answers = client.receive(2)
        self.assertEqual([h.message_id for h, _ in answers], [0x205A, 0x2028])
        self.assertEqual(answers[0][1], envelope(9, battle_road.result_notice(battle, WON)))
        client.send(0x2052, hex_bytes("00000003"), seq=7)
        (header, body), = client.receive(1)
        self.assertEqual((header.message_id, body), (0x2053, hex_bytes("00000000 00000000")))
        subs = [battle_road.battle_result.decode_envelope(bytes.fromhex(r["body"]))[0]
                for r in peer.wait_records("package", 9) if r["id"] == 0x2058]
        self.assertEqual(subs, [12, 14, 7])
        self.assertEqual(battle_road.report(peer.record_path)[:4], [
            "road: group request (0x204c): 000000000065", "road: state request (0x205b): 00000004",
            "road: state request (0x205b): 00000003", "road: in-battle sub-types sent: 12 x1, 14 x1, 7 x1"])

    def test_the_cases(self):
        peer, client = self.start({"case": "drop_after_result", "revive_result": 21208})
        client.send(0x20D8, hex_bytes("00000000 00000000"))
        (header, body), = client.receive(1)
        self.assertEqual((header.message_id, body), (0x20D9, hex_bytes("000052d8 00000000 00000000")))
        client.send(0x2058, envelope(7, LOST), seq=2)
        self.assertEqual([h.message_id for h, _ in client.receive(2)], [0x205A, 0x2028])
        self.assertEqual(peer.wait_records("closed", 1)[0]["by"], "server")

        for case in ("no_answer", "silence"):
            with self.subTest(case):
                peer, client = self.start({"case": case})
                client.send(0x205B, hex_bytes("00000003"))
                self.assertEqual([h.message_id for h, _ in client.receive(2)], [0x205C, 0x204A])
                client.send(0x2058, envelope(7, WON), seq=2)
                client.send(0x2052, hex_bytes("00000007"), seq=3)
                if case == "no_answer":
                    self.assertEqual(client.receive(1)[0][0].message_id, 0x2053, "only the result goes unanswered")
                else:
                    client.sock.settimeout(1.0)
                    with self.assertRaises(OSError):
                        client.receive(1)


if __name__ == "__main__":
    unittest.main()
