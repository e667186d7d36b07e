"""The result decoder against requests written by hand from the layouts."""

import unittest

import battle_result
import wire


def hex_bytes(text):
    return bytes.fromhex("".join(text.replace("|", " ").split()))


# A game_role_info: role 1, general 0, level 12, four u16; uid 10442, configuration 14001,
# u32, combat 100; two u16; HP 900; nine u32; ten u32 of skills.
ROLE = ("0001 0000 000c 0000 0000 0000 0000 | 000028ca 000036b1 00000000 00000064 | 0000 0000 | 00000384"
        + " 00000000" * 19)

# Sub-type 7: won, 42 s, type 0, map 101, one score {role 1, combo 7, 3 hits taken, 55 %, 40 s},
# then the md5 text "ab12".
ONE_SCORE = ("0001 002a 0000 00000065 | 0001 | 00000001 00000007 00000003 00000037 00000028 0000 0000 | "
             + ROLE + " | 0005 61623132 00")


class ResultDecoderTest(unittest.TestCase):
    def test_a_result_with_one_score(self):
        fields = battle_result.decode_result(hex_bytes(ONE_SCORE))
        self.assertEqual({"win": 1, "seconds": 42, "battle_type": 0, "map": 101, "count": 1, "md5": "ab12",
                          "e0_role": 1, "e0_combo": 7, "e0_taken": 3, "e0_hp": 55, "e0_time": 40,
                          "e0_record_role": 1, "e0_general": 0, "e0_uid": 10442, "e0_cfg": 14001,
                          "e0_max_hp": 900}, fields)

    def test_a_result_without_scores_nor_map(self):
        fields = battle_result.decode_result(hex_bytes("0000 0005 0002 00000131 | 0000 | 0000"))
        self.assertEqual({"win": 0, "seconds": 5, "battle_type": 2, "map": 305, "count": 0, "md5": ""}, fields)

    def test_faulty_requests_are_refused(self):
        for name, body in (("short", "0001 002a 0000 0000"),
                           ("more than 64 scores", "0001 002a 0000 00000065 0041"),
                           ("trailing bytes", "0000 0005 0002 00000131 0000 0000 ff")):
            with self.subTest(name):
                with self.assertRaises(wire.WireError):
                    battle_result.decode_result(hex_bytes(body))

    def test_only_sub_type_7_is_recorded(self):
        class Record:
            def __init__(self):
                self.lines = []

            def write(self, event, **fields):
                self.lines.append(dict(fields, event=event))

        record = Record()
        payload = hex_bytes("0000 0005 0002 00000131 0000 0000")
        battle_result.record(record, 0, 0x2058, hex_bytes("00000001 0004 01020304"))
        battle_result.record(record, 0, 0x2059, hex_bytes("00000007 000e") + payload)
        battle_result.record(record, 1, 0x2058, hex_bytes("00000007 000e") + payload)
        battle_result.record(record, 2, 0x2058, hex_bytes("00000007 0010") + payload)
        self.assertEqual(["result", "result_error"], [line["event"] for line in record.lines])
        self.assertEqual(payload.hex(), record.lines[0]["payload"])
        self.assertEqual(2, record.lines[1]["conn"])


if __name__ == "__main__":
    unittest.main()
