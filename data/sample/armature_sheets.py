#!/usr/bin/env python3
"""Writes the armature sprite sheets: for each sheet a PNG with its frames side
by side (each frame a plain colour block) and the property list that names
them (format 2). Run from this directory; the files are kept in the tree."""
import struct
import zlib

SHEETS = {
    "player/vanguard": [("vanguard_body", 32, 48), ("vanguard_arm", 12, 32), ("vanguard_hand", 10, 10),
                        ("vanguard_head", 24, 24), ("vanguard_head_hurt", 24, 24), ("vanguard_pole", 4, 48),
                        ("vanguard_cloth", 24, 16)],
    "player/strategist": [("strategist_body", 28, 48), ("strategist_fan", 16, 16), ("ranger_body", 28, 44),
                          ("ranger_bow", 8, 36)],
    "monster/bandits": [("bandit_body", 30, 40), ("bandit_blade", 8, 30), ("archer_body", 26, 40),
                        ("chief_body", 44, 60), ("chief_axe", 20, 40)],
    "effect/hits": [("spark_core", 16, 16), ("spark_ray", 32, 4), ("fire_ring", 40, 40)],
}


def png(width, height, blocks):
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            colour = (0, 0, 0, 0)
            for (bx, bw, bh, c) in blocks:
                if bx <= x < bx + bw and y < bh:
                    colour = c
            row += bytes(colour)
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(b"".join(rows)))
            + chunk(b"IEND", b""))


def plist(frames, image):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for (name, x, w, h) in frames:
        out += ['        <key>%s.png</key>' % name, '        <dict>',
                '            <key>frame</key>', '            <string>{{%d,0},{%d,%d}}</string>' % (x, w, h),
                '            <key>offset</key>', '            <string>{0,0}</string>',
                '            <key>rotated</key>', '            <false/>',
                '            <key>sourceColorRect</key>', '            <string>{{0,0},{%d,%d}}</string>' % (w, h),
                '            <key>sourceSize</key>', '            <string>{%d,%d}</string>' % (w, h),
                '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>textureFileName</key>', '        <string>%s</string>' % image,
            '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


def main():
    for sheet, entries in SHEETS.items():
        x = 0
        frames, blocks = [], []
        for i, (name, w, h) in enumerate(entries):
            frames.append((name, x, w, h))
            blocks.append((x, w, h, (40 * (i + 1) % 256, 200 - 20 * i, 90 + 25 * i, 255)))
            x += w
        width, height = x, max(h for (_, _, h) in entries)
        base = sheet.split("/")[1]
        with open(sheet + ".png", "wb") as f:
            f.write(png(width, height, blocks))
        with open(sheet + ".plist", "w") as f:
            f.write(plist(frames, base + ".png"))


if __name__ == "__main__":
    main()
