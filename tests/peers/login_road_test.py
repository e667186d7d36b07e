"""The login road's bodies against bytes written by hand from the layouts, and
the game and account servers answering it by rule, a script's entry first."""

import json
import os
import tempfile
import time
import unittest

import login_road
from peer_test_support import scripted_peer
from scripted_server_test import Client


def hex_bytes(text):
    return bytes.fromhex("".join(text.replace("|", " ").split()))


class BodyTest(unittest.TestCase):
    def test_server_list(self):
        road = {"account": {"recent": [{"weight": 5, "server_id": "0x2"}],
                            "servers": [{"id": 2, "name": "Ye", "host": "127.0.0.1", "port": 7102,
                                         "flags": "0x1000", "weight": 3}]}}
        self.assertEqual(login_road.server_list(road), hex_bytes(
            "00000000 | 0000 | 0001 00000005 00000002 | 0001 00000002 0003 596500"
            "| 000a 3132372e302e302e3100 | 1bbe | 00001000 | 00000003"))

    def test_login_answer_echoes_the_account(self):
        game = {"uid": 10442, "login_number": 7, "role_create_time": 1700000000, "pay_server": 1, "pay_flag": 0}
        self.assertEqual(login_road.login_answer(game, 0x800A, "u_t"), hex_bytes(
            "0000800a | 0004 755f7400 | 0000 | 00000000 | 000028ca | 00000007 | 6553f100 | 00000000"
            "| 00000001 | 00000000"))
        request = hex_bytes("0004 755f7400 0006 7461727600 00000001 0000 0000 7fffffff")
        self.assertEqual(login_road.login_request_account(request), b"u_t")

    def test_player_info_carries_the_head_part(self):
        body = login_road.player_info({"name": "ab", "level": 12, "vip": 2}, 9)
        self.assertEqual(body, hex_bytes(
            "00000000 00000009 00000001"
            # player_kernel_info: uid; name; u64; five u32; u32[4]; u32; recharge; VIP; u8; u8; u32; u32
            "| 00000009 | 0003 616200 | 0000000000000000 | " + "00000000 " * 9 +
            "| 00000000 00000000 | 0002 | 00 00 | 00000000 00000000"
            # player_calc: main general; level; two combat totals; three u16
            "| 000036b0 | 000c | 00000064 00000064 | 0000 0000 0000"
            # system_info
            "| 00000000 00000000"))

    def test_misc_data_and_hot_list_are_their_empty_forms(self):
        self.assertEqual(login_road.misc_data(9), hex_bytes(
            "00000000 00000009 00000000 | 00000000 00000000 | 0000 | 00000000 | 0000 | 00000000"))
        self.assertEqual(login_road.hot_config_list(), hex_bytes("00000000 0000 0000"))


class RoadServerTest(unittest.TestCase):
    def start(self, server, road, script):
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        path = os.path.join(directory.name, "road.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(road, f)
        peer = scripted_peer(server, script, extra=("--road", path))
        self.addCleanup(peer.close)
        client = Client(peer.port)
        self.addCleanup(client.close)
        return peer, client

    def test_game_server_answers_by_rule_and_the_script_comes_first(self):
        peer, client = self.start("game_server.py", {"game": {"uid": 5, "name": "Cao", "level": 3,
                                                             "login_results": ["0x800A"]}},
                                  {"on_message": {"0x209a": []}})
        login = hex_bytes("0004 755f7400 0006 7461727600 00000001 0000 0000 7fffffff")
        client.send(0x2001, login)
        client.send(0x2001, login, seq=2)
        (first, body1), (second, body2) = client.receive(2)
        self.assertEqual((first.message_id, second.message_id), (0x2002, 0x2002))
        self.assertEqual(body1[:4], hex_bytes("0000800a"))
        self.assertEqual(body2[:4], hex_bytes("00000000"), "the results in turn, then 0")
        client.send(0x209a, hex_bytes("00000005 0000ffff"), seq=3)  # the script's silence
        client.send(0x2006, hex_bytes("00000005 80ffffff"), seq=4)
        (header, body), = client.receive(1)
        self.assertEqual(header.message_id, 0x2007)
        self.assertEqual(body, login_road.player_info({"name": "Cao", "level": 3}, 5))
        client.send(login_road.HEARTBEAT_ID, hex_bytes("0000"), seq=5)
        (header, body), = client.receive(1)
        self.assertEqual(header.message_id, login_road.HEARTBEAT_ID)
        self.assertAlmostEqual(int.from_bytes(body[4:8], "big"), time.time(), delta=5)
        self.assertEqual([r["id"] for r in peer.wait_records("package", 5)], [0x2001, 0x2001, 0x209A, 0x2006,
                                                                              login_road.HEARTBEAT_ID])

    def test_account_server_answers_the_three_requests(self):
        road = {"account": {"servers": [{"id": 1, "name": "A", "port": 1}], "notices": ["hi"],
                            "version_text": "<root/>"}}
        _, client = self.start("account_server.py", road, {})
        client.send(0x1003, hex_bytes("0004 00000001 00000003 00000001 00000001"))
        client.send(0x20D6, hex_bytes("00000000"), seq=2)
        client.send(0x1001, hex_bytes("0000"), seq=3)
        answers = client.receive(3)
        self.assertEqual([h.message_id for h, _ in answers], [0x1004, 0x20D7, 0x1002])
        self.assertEqual(answers[0][1], hex_bytes("00000000 0008 3c726f6f742f3e00"))
        self.assertEqual(answers[1][1], hex_bytes("00000000 00000000 0001 0003 686900"))
        self.assertEqual(answers[2][1], login_road.server_list(road))


if __name__ == "__main__":
    unittest.main()
