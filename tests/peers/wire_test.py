"""Known answers for the servers' codec, headers, cipher, framing and Lzma86:
codec bytes written by hand from the layouts, XTEA against published vectors
and against libtomcrypt (loaded through ctypes), Lzma86 against a stream that
the LZMA SDK's own encoder packed."""

import ctypes
import ctypes.util
import itertools
import os
import random
import struct
import unittest

import wire


def _swap_words(data):
    """Big-endian 32-bit words to little-endian ones and back."""
    return b"".join(data[i:i + 4][::-1] for i in range(0, len(data), 4))


class LibTomCrypt:
    """libtomcrypt's XTEA. It reads key and block as big-endian words; the
    wire reads them little-endian, so every word is swapped on the way."""

    def __init__(self):
        name = ctypes.util.find_library("tomcrypt") or "libtomcrypt.so.1"
        self.lib = ctypes.CDLL(name)
        self.schedule = ctypes.create_string_buffer(16384)  # larger than any symmetric_key

    def _setup(self, key):
        assert self.lib.xtea_setup(_swap_words(key), 16, 32, self.schedule) == 0

    def encipher(self, block, key):
        self._setup(key)
        out = ctypes.create_string_buffer(8)
        assert self.lib.xtea_ecb_encrypt(_swap_words(block), out, self.schedule) == 0
        return _swap_words(out.raw)

    def decipher(self, block, key):
        self._setup(key)
        out = ctypes.create_string_buffer(8)
        assert self.lib.xtea_ecb_decrypt(_swap_words(block), out, self.schedule) == 0
        return _swap_words(out.raw)


TOMCRYPT = LibTomCrypt()
KEY = b"0123456789abcdef"


class CodecTest(unittest.TestCase):
    def test_integers_are_big_endian(self):
        cases = [
            ("u8", 0xAB, "ab"),
            ("u16", 0x0102, "0102"),
            ("u32", 0x01020304, "01020304"),
            ("u64", 0x0102030405060708, "0102030405060708"),
            ("s16", -2, "fffe"),
            ("s32", -1, "ffffffff"),
        ]
        for kind, value, expected in cases:
            with self.subTest(kind):
                data = getattr(wire.Writer(), kind)(value).bytes()
                self.assertEqual(data.hex(), expected)
                self.assertEqual(getattr(wire.Reader(data), kind)(), value)

    def test_string_fields(self):
        cases = [
            ("abc", 36, "0004616263" "00"),
            ("abc", 3, "0003" "6162" "00"),      # cut to capacity - 1
            ("abc", 4, "0004" "616263" "00"),    # exactly capacity - 1 characters
            ("", 36, "0000"),
            ("a", 1, "0001" "00"),
        ]
        for text, capacity, expected in cases:
            with self.subTest(text=text, capacity=capacity):
                self.assertEqual(wire.Writer().string(text, capacity).bytes().hex(), expected)

    def test_string_decoding_keeps_capacity_and_consumes_the_count(self):
        cases = [
            ("000668656c6c6f00" "ff", 4, b"hel"),     # 6 counted, 3 kept
            ("0000" "ff", 4, b""),
            ("0003610062" "ff", 36, b"a"),            # stops at the NUL
        ]
        for data, capacity, expected in cases:
            with self.subTest(data=data):
                reader = wire.Reader(bytes.fromhex(data))
                self.assertEqual(reader.string(capacity), expected)
                self.assertEqual(reader.u8(), 0xFF)   # the next field is in place

    def test_short_input_is_refused(self):
        for data, read in [("01", wire.Reader.u16), ("000102", wire.Reader.u32),
                           ("0005616263", lambda r: r.string(36))]:
            with self.subTest(data=data):
                with self.assertRaises(wire.WireError):
                    read(wire.Reader(bytes.fromhex(data)))

    def test_header_word_order(self):
        self.assertEqual(wire.CSPHDR(1, 2, 3, 4, 5).pack().hex(),
                         "00000001" "00000002" "00000003" "00000004" "00000005")
        header = wire.PHDR.unpack(bytes.fromhex("00000018" "00000000" "00000000" "00002002" "00000000") + b"xy")
        self.assertEqual((header.length, header.message_id), (0x18, 0x2002))
        self.assertEqual(wire.server_package(0x2002, b"\x01\x02\x03\x04").hex(),
                         "00000018" "00000000" "00000000" "00002002" "00000000" "01020304")
        with self.assertRaises(wire.WireError):
            wire.CSPHDR.unpack(bytes(19))


class XteaBlockTest(unittest.TestCase):
    # Published XTEA vectors (32 cycles), written with big-endian words as
    # they are published; the wire's words are little-endian.
    PUBLISHED = [
        ("000102030405060708090a0b0c0d0e0f", "4142434445464748", "497df3d072612cb5"),
        ("00000000000000000000000000000000", "4141414141414141", "ed23375a821a8c2d"),
        ("00000000000000000000000000000000", "0000000000000000", "dee9d4d8f7131ed9"),
    ]

    def test_published_vectors(self):
        for key, plain, cipher in self.PUBLISHED:
            with self.subTest(key=key, plain=plain):
                key_le = _swap_words(bytes.fromhex(key))
                plain_le = _swap_words(bytes.fromhex(plain))
                cipher_le = _swap_words(bytes.fromhex(cipher))
                self.assertEqual(wire.xtea_encipher_block(plain_le, key_le), cipher_le)
                self.assertEqual(wire.xtea_decipher_block(cipher_le, key_le), plain_le)

    def test_agrees_with_libtomcrypt(self):
        rng = random.Random(7)
        for _ in range(50):
            key = bytes(rng.randrange(256) for _ in range(16))
            block = bytes(rng.randrange(256) for _ in range(8))
            cipher = wire.xtea_encipher_block(block, key)
            self.assertEqual(cipher, TOMCRYPT.encipher(block, key))
            self.assertEqual(wire.xtea_decipher_block(cipher, key), block)
            self.assertEqual(TOMCRYPT.decipher(cipher, key), block)


def _xor(a, b):
    return bytes(x ^ y for x, y in zip(a, b))


class ChainedModeTest(unittest.TestCase):
    def test_lengths(self):
        for plain, expected in [(1, 16), (7, 16), (8, 16), (9, 24), (20, 32), (28, 40)]:
            with self.subTest(plain=plain):
                self.assertEqual(len(wire.encipher(os.urandom(plain), KEY)), expected)
                self.assertEqual(wire.cipher_length(plain), expected)

    def test_matches_chaining_over_libtomcrypt_blocks(self):
        # The padded string and the chaining written out here from the layout,
        # every block through libtomcrypt: C0 = E(P0), Ci = E(Pi ^ Ci-1) ^ Pi-1.
        for length in (1, 7, 8, 9, 20, 33):
            with self.subTest(length=length):
                plain = bytes(range(0x40, 0x40 + length))
                pad = (8 - length % 8) % 8
                filler = itertools.count(0xA0)

                def fixed_random(n):
                    return bytes(next(filler) & 0xFF for _ in range(n))

                head = (0xA0 & 0xF8) | pad
                padded = bytes([head]) + bytes(range(0xA1, 0xA1 + pad)) + plain + bytes(7)
                blocks = [padded[i:i + 8] for i in range(0, len(padded), 8)]
                expected = [TOMCRYPT.encipher(blocks[0], KEY)]
                for i in range(1, len(blocks)):
                    expected.append(_xor(TOMCRYPT.encipher(_xor(blocks[i], expected[-1]), KEY), blocks[i - 1]))
                cipher = wire.encipher(plain, KEY, random_bytes=fixed_random)
                self.assertEqual(cipher, b"".join(expected))
                self.assertEqual(wire.decipher(cipher, KEY), plain)

    def test_head_byte_carries_the_pad_count(self):
        for length in range(1, 17):
            with self.subTest(length=length):
                first = wire.xtea_decipher_block(wire.encipher(bytes(length), KEY)[:8], KEY)
                self.assertEqual(first[0] & 7, (8 - length % 8) % 8)

    def test_random_head_and_pad(self):
        # 9 bytes leave 7 pad bytes and 5 head bits to chance; 16 bytes only
        # the 5 head bits, so they are compared over many encipherments.
        plain = b"nine byte"
        first, second = wire.encipher(plain, KEY), wire.encipher(plain, KEY)
        self.assertNotEqual(first, second)
        self.assertEqual(wire.decipher(first, KEY), plain)
        self.assertEqual(wire.decipher(second, KEY), plain)
        self.assertGreater(len({wire.encipher(b"sixteen bytes ok", KEY) for _ in range(20)}), 1)

    def test_refusals(self):
        good = wire.encipher(b"x" * 20, KEY)
        damaged_last = good[:-1] + bytes([good[-1] ^ 0x40])
        cases = [
            ("empty", b"", "bad_cipher_length"),
            ("one block", good[:8], "bad_cipher_length"),
            ("not whole blocks", good[:12], "bad_cipher_length"),
            ("trailer set", wire.encipher(b"x" * 20, KEY, bad_trailer=True), "bad_trailer"),
            ("last block damaged", damaged_last, "bad_trailer"),
            ("other key", good, "bad_trailer"),
        ]
        for name, cipher, reason in cases:
            with self.subTest(name):
                key = b"fedcba9876543210" if name == "other key" else KEY
                with self.assertRaises(wire.CipherError) as caught:
                    wire.decipher(cipher, key)
                self.assertEqual(caught.exception.reason, reason)


class FramingTest(unittest.TestCase):
    def test_length_counts_itself(self):
        self.assertEqual(wire.frame(b"abc").hex(), "00000007" "616263")
        self.assertEqual(wire.frame(b"").hex(), "00000004")

    def test_two_and_a_half_frames_then_the_rest(self):
        frames = [wire.frame(bytes([n]) * (n + 8)) for n in range(3)]
        stream = b"".join(frames)
        cut = len(frames[0]) + len(frames[1]) + len(frames[2]) // 2
        splitter = wire.FrameSplitter(1 << 20)
        self.assertEqual(list(splitter.feed(stream[:cut])), [bytes([0]) * 8, bytes([1]) * 9])
        self.assertEqual(splitter.pending(), len(frames[2]) // 2)
        self.assertEqual(list(splitter.feed(stream[cut:])), [bytes([2]) * 10])
        self.assertEqual(splitter.pending(), 0)

    def test_length_word_byte_by_byte(self):
        splitter = wire.FrameSplitter(100)
        data = wire.frame(b"payload")
        got = []
        for i in range(len(data)):
            got += splitter.feed(data[i:i + 1])
        self.assertEqual(got, [b"payload"])

    def test_impossible_lengths(self):
        for length in (0, 3, 101, 0xFFFFFFFF):
            with self.subTest(length=length):
                splitter = wire.FrameSplitter(100)
                frames = splitter.feed(wire.frame(b"before") + struct.pack(">I", length))
                self.assertEqual(next(frames), b"before")   # what came first still counts
                with self.assertRaises(wire.FrameError) as caught:
                    next(frames)
                self.assertEqual(caught.exception.length, length)


class Lzma86Test(unittest.TestCase):
    TEXT = b"the network thread frames, enciphers and sends each request; the network thread"
    # The LZMA SDK's LzmaEncode (level 4, 64 KiB dictionary, no end marker)
    # of TEXT behind the hand-built header: filter 0, properties 5d, the
    # dictionary size and the unpacked size (79) little-endian.
    SDK_PACKED = bytes.fromhex(
        "00" "5d00000100" "4f00000000000000"
        "003a1a08ce76ac87386381071a916fbb12fb682f5cb3fa13af4f025c0579b5b2934275f78041cf40e8a55b"
        "249089859b4b8fe4318b280ca43b705cac0cb95078bb6000")

    def test_unpacks_the_sdk_stream(self):
        self.assertEqual(wire.lzma86_unpack(self.SDK_PACKED, 1000), self.TEXT)

    def test_packs_under_the_same_header(self):
        packed = wire.lzma86_pack(self.TEXT)
        self.assertEqual(packed[:wire.LZMA86_HEADER_SIZE], self.SDK_PACKED[:wire.LZMA86_HEADER_SIZE])
        self.assertEqual(wire.lzma86_unpack(packed, len(self.TEXT)), self.TEXT)
        self.assertEqual(wire.lzma86_unpack(wire.lzma86_pack(b""), 0), b"")

    def test_refusals(self):
        sdk = self.SDK_PACKED
        cases = [("short_header", sdk[:13], 1000),
                 ("bad_header", b"\x02" + sdk[1:], 1000),
                 ("bad_header", sdk[:1] + b"\xe1" + sdk[2:], 1000),
                 ("too_large", sdk, 78),
                 ("too_large", sdk[:6] + struct.pack("<Q", 1 << 40) + sdk[14:], 1 << 20),
                 ("bad_stream", sdk[:-12], 1000)]
        for reason, packed, limit in cases:
            with self.subTest(reason=reason, limit=limit):
                with self.assertRaises(wire.Lzma86Error) as caught:
                    wire.lzma86_unpack(packed, limit)
                self.assertEqual(caught.exception.reason, reason)


if __name__ == "__main__":
    unittest.main()
