#!/usr/bin/env python3
"""Writes the pictures of the start-up scene: the sheets ui/preload (the
progress bar), ui/preload2 (the question box's button) and ui/notrim (the wait cursor's fallback frame),
the picture bg/game_logo3.png and the placeholder font fnt/fzcy.ttf (labels
use the fixed metric; only its presence is read) and the two JPEG pictures
bg/loading0.jpg and bg/logo.jpg (baseline, one grey component, one flat tone).
Run from this directory; the files are kept in the tree."""
import os
import struct

from ui_sheets import image, write

def flat_jpeg(width, height, tone):
    """A baseline JPEG of one grey tone: every 8 x 8 block holds only its DC
    coefficient; the Huffman tables hold just the symbols used."""
    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    level = tone - 128  # the DC of a flat block over a quantiser of 8
    size = abs(level).bit_length()
    amplitude = level if level >= 0 else level + (1 << size) - 1
    bits = "10" + (format(amplitude, "0%db" % size) if size else "") + "0"  # first block: DC, then EOB
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    bits += "00" * (blocks - 1)  # the rest: DC difference 0 ("0"), EOB ("0")
    bits += "1" * (-len(bits) % 8)
    scan = bytearray()
    for i in range(0, len(bits), 8):
        byte = int(bits[i:i + 8], 2)
        scan.append(byte)
        if byte == 0xFF:
            scan.append(0)
    counts = lambda lengths: bytes(lengths + [0] * (16 - len(lengths)))
    return (b"\xff\xd8"
            + segment(0xE0, b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0")
            + segment(0xDB, b"\0" + bytes([8] * 64))
            + segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\0")
            # DC: category 0 as "0", the first block's category as "10"
            + segment(0xC4, b"\x00" + counts([1, 1]) + bytes([0, size]))
            # AC: only the end of block, as "0"
            + segment(0xC4, b"\x10" + counts([1]) + b"\0")
            + segment(0xDA, b"\x01\x01\x00\x00\x3f\x00")
            + bytes(scan) + b"\xff\xd9")


if __name__ == "__main__":
    write("ui/preload", 400, 44, [
        ("loading_progress_bg.png", 0, 0, 400, 24, False, (0, 0), (400, 24)),
        ("loading_progress_fg.png", 0, 24, 396, 18, False, (0, 0), (396, 18)),
    ])
    write("ui/preload2", 144, 40, [("loading_tip_bg.png", 0, 0, 64, 32, False, (0, 0), (64, 32)),
                                   ("btn_ok.png", 64, 0, 80, 40, False, (0, 0), (80, 40))])
    write("ui/notrim", 128, 64, [("ui00_loge.png", 0, 0, 128, 64, False, (0, 0), (128, 64))])
    os.makedirs("bg", exist_ok=True)
    with open("bg/game_logo3.png", "wb") as f:
        f.write(image(96, 48, [("logo", 0, 0, 96, 48, False, (0, 0), (96, 48))]))
    with open("bg/loading0.jpg", "wb") as f:
        f.write(flat_jpeg(480, 320, 70))
    with open("bg/logo.jpg", "wb") as f:
        f.write(flat_jpeg(200, 100, 230))
    os.makedirs("fnt", exist_ok=True)
    with open("fnt/fzcy.ttf", "wb") as f:
        f.write(b"placeholder font: labels use the fixed metric\n")
