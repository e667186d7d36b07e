"""The wire format as the servers see it: the big-endian codec of message
bodies, the two package headers, the XTEA chained cipher, the length framing
and the Lzma86 packing of the connection option that compresses packages.

Written from the layouts alone, so that a mistake in the client's own codec
cannot be repeated here and hide.
"""

import lzma
import os
import struct
from dataclasses import astuple, dataclass


class WireError(ValueError):
    """A body or header that does not follow the layout (short, bad count)."""


class CipherError(ValueError):
    """A cipher text that the receiver must refuse; `reason` says why."""

    def __init__(self, reason):
        super().__init__(reason)
        self.reason = reason


# --- Codec -------------------------------------------------------------------

def _writes(layout):
    def write(self, value):
        self._out += struct.pack(layout, value)
        return self
    return write


def _reads(layout):
    def read(self):
        return struct.unpack(layout, self._take(struct.calcsize(layout)))[0]
    return read


class Writer:
    """Appends fields in wire order: integers big-endian, strings counted."""

    def __init__(self):
        self._out = bytearray()

    u8 = _writes(">B")
    u16 = _writes(">H")
    u32 = _writes(">I")
    s16 = _writes(">h")
    s32 = _writes(">i")

    def u64(self, value):
        # The high 32-bit word first, then the low word, each big-endian.
        return self.u32(value >> 32).u32(value & 0xFFFFFFFF)

    def string(self, text, capacity):
        """A string field of the given capacity (terminating NUL included)."""
        if not 1 <= capacity <= 0xFFFF:
            raise WireError("string capacity %d outside 1..65535" % capacity)
        data = text.encode() if isinstance(text, str) else bytes(text)
        data = data.split(b"\0", 1)[0]
        if not data:
            return self.u16(0)
        if len(data) + 1 > 0xFFFF:
            raise WireError("string of %d bytes cannot be counted in 16 bits" % len(data))
        count = min(len(data) + 1, capacity)
        self.u16(count)
        self._out += data[:count - 1] + b"\0"
        return self

    def raw(self, data):
        self._out += bytes(data)
        return self

    def bytes(self):
        return bytes(self._out)


class Reader:
    """Reads fields in wire order; reading past the end raises WireError."""

    def __init__(self, data):
        self._data = bytes(data)
        self._pos = 0

    def _take(self, count):
        if count < 0 or self._pos + count > len(self._data):
            raise WireError("need %d bytes at offset %d of %d" % (count, self._pos, len(self._data)))
        chunk = self._data[self._pos:self._pos + count]
        self._pos += count
        return chunk

    u8 = _reads(">B")
    u16 = _reads(">H")
    u32 = _reads(">I")
    s16 = _reads(">h")
    s32 = _reads(">i")

    def u64(self):
        high = self.u32()
        return (high << 32) | self.u32()

    def string(self, capacity):
        """The text of a string field, as bytes without the NUL: at most
        capacity - 1 bytes are kept, and all counted bytes are consumed."""
        count = self.u16()
        if count == 0:
            return b""
        stored = self._take(count)[:min(count, capacity)]
        return stored[:-1].split(b"\0", 1)[0]

    def raw(self, count):
        return self._take(count)

    def remaining(self):
        return len(self._data) - self._pos


# --- Package headers ----------------------------------------------------------

HEADER_SIZE = 20


class _HeaderWords:
    """Both package headers are five u32 words in field order."""

    def pack(self):
        return struct.pack(">5I", *astuple(self))

    @classmethod
    def unpack(cls, data):
        if len(data) < HEADER_SIZE:
            raise WireError("package header needs 20 bytes, got %d" % len(data))
        return cls(*struct.unpack(">5I", data[:HEADER_SIZE]))


@dataclass
class PHDR(_HeaderWords):
    """Header of a package from a server: only the message id is read by the
    client; word 0 customarily holds the package length."""
    length: int = 0
    word1: int = 0
    word2: int = 0
    message_id: int = 0
    word4: int = 0


@dataclass
class CSPHDR(_HeaderWords):
    """Header of a request from the client to a server."""
    login1: int = 0
    sequence: int = 0
    login2: int = 0
    message_id: int = 0
    uid: int = 0


def server_package(message_id, body, words=None):
    """PHDR + body as a server sends it: word 0 the package length, the other
    unread words 0 unless `words` gives (word0, word1, word2, word4)."""
    body = bytes(body)
    if words is None:
        words = (HEADER_SIZE + len(body), 0, 0, 0)
    w0, w1, w2, w4 = words
    return PHDR(w0, w1, w2, message_id, w4).pack() + body


# --- XTEA ---------------------------------------------------------------------

DELTA = 0x9E3779B9
ROUNDS = 32
MASK = 0xFFFFFFFF


def _key_words(key):
    if len(key) != 16:
        raise ValueError("an XTEA key has 16 bytes, got %d" % len(key))
    return struct.unpack("<4I", key)


def xtea_encipher_block(block, key, rounds=ROUNDS):
    """One 8-byte block; key and block words are little-endian."""
    k = _key_words(key)
    y, z = struct.unpack("<2I", block)
    total = 0
    for _ in range(rounds):
        y = (y + ((((z << 4) ^ (z >> 5)) + z) ^ (total + k[total & 3]))) & MASK
        total = (total + DELTA) & MASK
        z = (z + ((((y << 4) ^ (y >> 5)) + y) ^ (total + k[(total >> 11) & 3]))) & MASK
    return struct.pack("<2I", y, z)


def xtea_decipher_block(block, key, rounds=ROUNDS):
    k = _key_words(key)
    y, z = struct.unpack("<2I", block)
    total = (DELTA * rounds) & MASK
    for _ in range(rounds):
        z = (z - ((((y << 4) ^ (y >> 5)) + y) ^ (total + k[(total >> 11) & 3]))) & MASK
        total = (total - DELTA) & MASK
        y = (y - ((((z << 4) ^ (z >> 5)) + z) ^ (total + k[total & 3]))) & MASK
    return struct.pack("<2I", y, z)


def _xor(a, b):
    return bytes(x ^ y for x, y in zip(a, b))


TRAILER = 7


def pad_count(length):
    return (8 - length % 8) % 8


def cipher_length(length):
    """Bytes of cipher text for a plain string of `length` bytes."""
    return length + pad_count(length) + 1 + TRAILER


def encipher(plain, key, random_bytes=os.urandom, bad_trailer=False):
    """The chained mode: head byte (pad count in the low 3 bits), the pad, the
    plain bytes and a 7-byte zero trailer, enciphered block by block with
    C0 = E(P0), Ci = E(Pi ^ Ci-1) ^ Pi-1. `bad_trailer` puts a non-zero byte in
    the trailer, to build a frame the receiver must refuse."""
    plain = bytes(plain)
    if not plain:
        raise ValueError("nothing to encipher")
    pad = pad_count(len(plain))
    head = (random_bytes(1)[0] & 0xF8) | pad
    trailer = bytearray(TRAILER)
    if bad_trailer:
        trailer[-1] = 0x01
    padded = bytes([head]) + random_bytes(pad) + plain + bytes(trailer)
    out = bytearray()
    previous_plain = bytes(8)
    previous_cipher = bytes(8)
    for start in range(0, len(padded), 8):
        block = padded[start:start + 8]
        if start == 0:
            cipher = xtea_encipher_block(block, key)
        else:
            cipher = _xor(xtea_encipher_block(_xor(block, previous_cipher), key), previous_plain)
        out += cipher
        previous_plain, previous_cipher = block, cipher
    return bytes(out)


def decipher(cipher, key):
    """The plain bytes of a chained cipher text; CipherError for a length
    that is not a whole number of blocks above one, or a non-zero trailer."""
    cipher = bytes(cipher)
    if len(cipher) <= 8 or len(cipher) % 8:
        raise CipherError("bad_cipher_length")
    padded = bytearray()
    previous_plain = bytes(8)
    previous_cipher = bytes(8)
    for start in range(0, len(cipher), 8):
        block = cipher[start:start + 8]
        if start == 0:
            plain = xtea_decipher_block(block, key)
        else:
            plain = _xor(xtea_decipher_block(_xor(block, previous_plain), key), previous_cipher)
        padded += plain
        previous_plain, previous_cipher = plain, block
    if any(padded[-TRAILER:]):
        raise CipherError("bad_trailer")
    pad = padded[0] & 7
    length = len(padded) - pad - 1 - TRAILER
    if length <= 0:
        raise CipherError("empty")
    return bytes(padded[1 + pad:1 + pad + length])


# --- Lzma86 -------------------------------------------------------------------

LZMA86_HEADER_SIZE = 14
LZMA86_DICTIONARY = 1 << 16
_LC, _LP, _PB = 3, 0, 2


class Lzma86Error(ValueError):
    """Packed bytes that the receiver must refuse; `reason` says why."""

    def __init__(self, reason):
        super().__init__(reason)
        self.reason = reason


def _lzma86_filters(x86, dict_size, lc, lp, pb):
    filters = [{"id": lzma.FILTER_LZMA1, "dict_size": dict_size, "lc": lc, "lp": lp, "pb": pb}]
    if x86:
        filters.insert(0, {"id": lzma.FILTER_X86})
    return filters


def lzma86_pack(data):
    """The Lzma86 layout: a filter byte (0, none), the LZMA properties byte
    (pb * 5 + lp) * 9 + lc, the dictionary size (u32 little-endian), the
    unpacked size (u64 little-endian), then the raw LZMA stream."""
    data = bytes(data)
    stream = lzma.compress(data, format=lzma.FORMAT_RAW,
                           filters=_lzma86_filters(False, LZMA86_DICTIONARY, _LC, _LP, _PB))
    props = (_PB * 5 + _LP) * 9 + _LC
    return bytes([0, props]) + struct.pack("<IQ", LZMA86_DICTIONARY, len(data)) + stream


def lzma86_unpack(packed, max_size):
    """The unpacked bytes; Lzma86Error for a bad header, a declared size above
    max_size (refused before decoding) or a stream that does not give it."""
    packed = bytes(packed)
    if len(packed) < LZMA86_HEADER_SIZE:
        raise Lzma86Error("short_header")
    filter_byte, props = packed[0], packed[1]
    dict_size, size = struct.unpack("<IQ", packed[2:LZMA86_HEADER_SIZE])
    if filter_byte > 1 or props >= 9 * 5 * 5:
        raise Lzma86Error("bad_header")
    if size > max_size:
        raise Lzma86Error("too_large")
    lc, lp, pb = props % 9, props // 9 % 5, props // 45
    decoder = lzma.LZMADecompressor(format=lzma.FORMAT_RAW, filters=_lzma86_filters(
        filter_byte == 1, max(dict_size, 4096), lc, lp, pb))
    try:
        data = decoder.decompress(packed[LZMA86_HEADER_SIZE:], max_length=size)
    except lzma.LZMAError:
        raise Lzma86Error("bad_stream") from None
    if len(data) != size:
        raise Lzma86Error("bad_stream")
    return data


# --- Framing ------------------------------------------------------------------

LENGTH_SIZE = 4


def frame(payload):
    """A frame: u32 big-endian length counting itself, then the payload."""
    return struct.pack(">I", LENGTH_SIZE + len(payload)) + bytes(payload)


def enciphered_frame(package, key, **cipher_options):
    return frame(encipher(package, key, **cipher_options))


class FrameError(ValueError):
    """A length word that no frame can have: the stream cannot be resynchronised."""

    def __init__(self, length):
        super().__init__("bad frame length %d" % length)
        self.length = length


class FrameSplitter:
    """Cuts a byte stream into frames. `feed` yields each payload as it is
    complete; a length word below 4 or above `max_length` raises FrameError
    once the frames before it have been yielded."""

    def __init__(self, max_length):
        self._buffer = bytearray()
        self._max_length = max_length

    def feed(self, data):
        self._buffer += data
        return self._complete_frames()

    def _complete_frames(self):
        while len(self._buffer) >= LENGTH_SIZE:
            (length,) = struct.unpack(">I", self._buffer[:LENGTH_SIZE])
            if length < LENGTH_SIZE or length > self._max_length:
                raise FrameError(length)
            if len(self._buffer) < length:
                return
            payload = bytes(self._buffer[LENGTH_SIZE:length])
            del self._buffer[:length]
            yield payload

    def pending(self):
        return len(self._buffer)


def parse_key(text):
    """A 16-byte key from 32 hexadecimal digits."""
    key = bytes.fromhex(text)
    if len(key) != 16:
        raise ValueError("the network key needs 32 hexadecimal digits")
    return key
