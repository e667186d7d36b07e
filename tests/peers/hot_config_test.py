"""The hot update's bodies against bytes written by hand from the layouts."""

import hashlib
import os
import tempfile
import unittest

import hot_config


def hex_bytes(text):
    return bytes.fromhex("".join(text.replace("|", " ").split()))


class HotConfigTest(unittest.TestCase):
    def setUp(self):
        handle, self.path = tempfile.mkstemp()
        os.write(handle, b"abcdefghij")
        os.close(handle)

    def tearDown(self):
        os.remove(self.path)

    def test_list_carries_the_files_digest_or_the_one_given(self):
        hot = {"text": "t", "list": [{"index": 2, "path": self.path}, {"index": "0x28", "digest": "ab"}]}
        digest = hashlib.md5(b"abcdefghij").hexdigest().encode().hex()
        self.assertEqual(hot_config.list_answer(hot), hex_bytes(
            "00000000 | 0002 7400 | 0002 | 00000002 0021" + digest + "00 | 00000028 0003 616200"))

    def test_chunks_cut_the_file(self):
        self.assertEqual(hot_config.chunks({"path": self.path, "chunk": 6}, 2), [
            hex_bytes("00000000 00000002 0000000a 00000000 00000006 616263646566"),
            hex_bytes("00000000 00000002 0000000a 00000006 00000004 6768696a")])

    def test_hostile_chunks(self):
        table = {"path": self.path, "chunk": 6}
        wrapping = hot_config.chunks(dict(table, hostile="wrapping_offset"), 2)[1]
        self.assertEqual(wrapping[:20], hex_bytes("00000000 00000002 0000000a fffffff8 00000012"))
        growing = hot_config.chunks(dict(table, hostile="growing_total"), 2)[1]
        self.assertEqual(growing[:20], hex_bytes("00000000 00000002 0000000b 00000006 00000004"))
        wrong = hot_config.chunks(dict(table, hostile="wrong_index"), 2)[0]
        self.assertEqual(wrong[:8], hex_bytes("00000000 00000003"))
        failed = hot_config.chunks({"result": 5}, 2)
        self.assertEqual(failed, [hex_bytes("00000005 00000002 00000000 00000000 00000000")])


if __name__ == "__main__":
    unittest.main()
