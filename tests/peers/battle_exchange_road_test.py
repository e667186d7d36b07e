"""The in-battle exchange rules' bodies against bytes written by hand from the
layouts, and the decoding of the client's requests."""

import unittest

import battle_exchange_road


def hex_bytes(text):
    return bytes.fromhex("".join(text.replace("|", " ").split()))


class ExchangeBodyTest(unittest.TestCase):
    def test_a_hurt_report_is_read_field_by_field(self):
        body = hex_bytes("0000000c | 000e | 0000 | 000000fa | 000003e8 | 00000005")
        self.assertEqual(battle_exchange_road.decode_request(body),
                         (12, {"role": 0, "dealt": 250, "hp": 1000, "taken": 5}))

    def test_the_players_wanted_are_a_short(self):
        self.assertEqual(battle_exchange_road.decode_request(hex_bytes("00000014 0002 000a")), (20, {"count": 10}))

    def test_a_rank_answer_lists_its_items_then_the_own_one(self):
        item = battle_exchange_road.rank_answer(
            {"items": [{"rank": 1, "level": 30, "name": "ab", "damage": 9000, "share": 4500}],
             "own": {"rank": 2, "level": 12, "name": "c", "damage": 7, "share": 1}, "boss_hp": 5, "state": 7})
        self.assertEqual(item, hex_bytes(
            "00000000 | 0001 | 0001 001e 0003 616200 00002328 00001194"
            "| 0002 000c 0002 6300 00000007 00000001 | 00000005 | 00000007"))

    def test_a_notice_carries_its_sub_type_and_length(self):
        package = battle_exchange_road.entry_item({"master": [27, 20001]})
        self.assertEqual(package.message_id, 0x205A)
        self.assertEqual(package.body, hex_bytes("0000001b 0004 00004e21"))

    def test_an_answer_leads_with_a_word(self):
        package = battle_exchange_road.entry_item({"players": []})
        self.assertEqual(package.message_id, 0x2059)
        self.assertEqual(package.body, hex_bytes("00000000 00000015 0006 | 00000000 0000"))


if __name__ == "__main__":
    unittest.main()
