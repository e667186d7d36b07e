"""The town rules' bodies against bytes written by hand from the layouts, and
the game server answering them by rule and dropping the connection on command."""

import json
import os
import tempfile
import unittest

import town_road
from peer_test_support import scripted_peer
from scripted_server_test import Client


def hex_bytes(text):
    return bytes.fromhex("".join(text.replace("|", " ").split()))


GAME = {"uid": 9, "name": "ab", "level": 12, "vip": 2,
        "town": {"figure": 14001, "unlock_bits": "0x0000000f",
                 "tasks": [{"id": 10001, "kind": 0, "state": 2, "progress": 1}],
                 "players": [{"uid": 20001, "name": "Gu", "level": 20}], "friends": [20001, 20002],
                 "drop_after": "0x2065"}}


class TownBodyTest(unittest.TestCase):
    def test_player_info_carries_the_town_parts(self):
        self.assertEqual(town_road.player_info(GAME, 9), hex_bytes(
            "00000000 00000009 00801009"
            # player_kernel_info: uid; name; u64; nine u32; two u32; VIP; u8; u8; u32; u32
            "| 00000009 | 0003 616200 | 0000000000000000 | " + "00000000 " * 11 + "| 0002 | 00 00 | 00000000 00000000"
            # player_calc: the figure; level; two combat totals; three u16
            "| 000036b1 | 000c | 00000064 00000064 | 0000 0000 0000"
            # generals: one, general 0 of the figure at level 12
            "| 0001 | 00000000 000036b1 00000000 0000000c 00000000 00000000"
            # tasks: one {0, id, kind, state, progress, 0}
            "| 0001 | 00000000 00002711 00000000 00000002 00000001 00000000"
            # game roles: one; u16 x 7 (role 1, general 0: the own figure); u32 x 4 (uid, figure); two u16; 20 u32
            "| 0001 | 0001 0000 0000 0000 0000 0000 0000 | 00000009 000036b1 00000000 00000000 | 0000 0000 | "
            + "00000000 " * 20 +
            # system_info
            "| 00000000 00000000"))

    def test_the_temporary_counters_follow_the_head_record(self):
        game = dict(GAME, town=dict(GAME["town"], tmp={"A12": 7, "B0": 60, "C9": 2, "F0": 3, "G4": "0x10"}))
        body = town_road.player_info(game, 9)
        self.assertEqual(body[8:12], hex_bytes("0080100b"))
        # after the result, uid and flags, the head record (73 bytes with its two-letter name) and the totals (20)
        tmp = body[12 + 73 + 20:][:4 * 13 + 2 * 20 + 4 * 41]
        self.assertEqual(tmp, hex_bytes(
            # A0-A12, A12 last; B0-B9 (u16), B0 first; C0-C9, C9 last; D0-D9; E0-E19
            "00000000 " * 12 + "00000007 | 003c " + "0000 " * 9 + "| " + "0000 " * 9 + "0002 | " + "00000000 " * 30 +
            # F0-F5, F0 first; G0-G4, G4 last
            "| 00000003 " + "00000000 " * 5 + "| " + "00000000 " * 4 + "00000010"))
        with self.assertRaises(ValueError):
            town_road.player_info(dict(GAME, town={"tmp": {"B10": 1}}), 9)

    def test_misc_data_carries_the_settings_block_and_no_group(self):
        self.assertEqual(town_road.misc_data(GAME, 9), hex_bytes(
            "00000000 00000009 00000004"
            # player_settings: four battle unlocks; the unlock bits; the scene bits; eight words, section 0 first
            "| 00000000 00000000 00000000 00000000 | 0000000f | 00000000 | " + "00000000 " * 8 +
            # the tail: two words; an empty list; a word; no storage; the group word
            "| 00000000 00000000 | 0000 | 00000000 | 0000 | ffffffff"))

    def test_online_players_and_friends(self):
        self.assertEqual(town_road.online_players(GAME), hex_bytes(
            "00000000 0000 0000 | 0001 | 00004e21 | 0003 477500 | 00000014 00000000 00000000 | 0000 0000 0000"
            "| " + "00000000 " * 4 + "| 0000 0000 0000 0000 | 00000000 | " + "00000000 " * 4))
        self.assertEqual(town_road.friends(GAME), hex_bytes(
            "00000000 | 0002 | 00000000 00004e21 " + "00000000 " * 6 + "| 00000000 00004e22 " + "00000000 " * 6))


class TownServerTest(unittest.TestCase):
    def test_the_town_rules_answer_and_the_connection_drops_on_command(self):
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        path = os.path.join(directory.name, "road.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"game": GAME}, f)
        peer = scripted_peer("game_server.py", {}, extra=("--road", path))
        self.addCleanup(peer.close)
        client = Client(peer.port)
        self.addCleanup(client.close)
        client.send(0x2006, hex_bytes("00000009 80ffffff"))
        client.send(0x209A, hex_bytes("00000009 0000ffff"), seq=2)
        client.send(0x2048, hex_bytes("0000"), seq=3)
        answers = client.receive(3)
        self.assertEqual([h.message_id for h, _ in answers], [0x2007, 0x209B, 0x2049])
        self.assertEqual(answers[0][1], town_road.player_info(GAME, 9))
        self.assertEqual(answers[1][1], town_road.misc_data(GAME, 9))
        self.assertEqual(answers[2][1], town_road.online_players(GAME))
        client.send(0x2065, hex_bytes("00000000"), seq=4)
        (header, body), = client.receive(1)
        self.assertEqual((header.message_id, body), (0x2066, town_road.friends(GAME)))
        self.assertEqual(peer.wait_records("closed", 1)[0]["by"], "server")


if __name__ == "__main__":
    unittest.main()
