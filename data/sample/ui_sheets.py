#!/usr/bin/env python3
"""Writes the interface sprite sheets under ui/: for each sheet a PNG (one flat
colour per frame, on a transparent ground) and its property list (format 2).
Run from this directory; the files are kept in the tree.

- ui/common: buttons and frames of the screens, one frame stored rotated and
  one trimmed (an offset and a larger source size).
- ui/items: 200 item icons of 16 x 16 in rows of 20, for the load benchmark."""
import struct
import zlib


def common_frames():
    # name, x, y, w, h, rotated, offset, source size
    return [
        ("btn_close.png", 0, 0, 40, 40, False, (0, 0), (40, 40)),
        ("btn_close_press.png", 40, 0, 40, 40, False, (0, 0), (40, 40)),
        ("btn_close_disable.png", 80, 0, 40, 40, False, (0, 0), (40, 40)),
        ("btn_long.png", 0, 40, 120, 44, False, (0, 0), (120, 44)),
        ("btn_long_press.png", 0, 84, 120, 44, False, (0, 0), (120, 44)),
        ("panel_bg.png", 120, 0, 64, 128, False, (0, 0), (64, 128)),
        ("bar_side.png", 0, 128, 16, 48, True, (0, 0), (16, 48)),
        ("dot_on.png", 48, 128, 12, 12, False, (1, -1), (16, 16)),
        ("dot_off.png", 60, 128, 12, 12, False, (1, -1), (16, 16)),
        ("frame_quality_1.png", 184, 0, 56, 56, False, (0, 0), (56, 56)),
        ("frame_quality_2.png", 184, 56, 56, 56, False, (0, 0), (56, 56)),
    ]


def item_frames():
    return [("item_%03d.png" % i, (i % 20) * 16, (i // 20) * 16, 16, 16, False, (0, 0), (16, 16))
            for i in range(200)]


def colour_of(index):
    return ((index * 67) % 200 + 40, (index * 131) % 200 + 40, (index * 29) % 200 + 40, 255)


def image(width, height, frames):
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for index, (_, x, y, w, h, rotated, _, _) in enumerate(frames):
        if rotated:
            w, h = h, w
        for row in range(y, y + h):
            pixels[row][x:x + w] = [colour_of(index)] * w
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def plist(texture, width, height, frames):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name, x, y, w, h, rotated, (ox, oy), (sw, sh) in frames:
        out += ['        <key>%s</key>' % name, '        <dict>',
                '            <key>frame</key>', '            <string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '            <key>offset</key>', '            <string>{%d,%d}</string>' % (ox, oy),
                '            <key>rotated</key>', '            <%s/>' % ("true" if rotated else "false"),
                '            <key>sourceSize</key>', '            <string>{%d,%d}</string>' % (sw, sh),
                '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>size</key>', '        <string>{%d,%d}</string>' % (width, height),
            '        <key>textureFileName</key>', '        <string>%s</string>' % texture,
            '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


def write(stem, width, height, frames):
    with open(stem + ".png", "wb") as f:
        f.write(image(width, height, frames))
    with open(stem + ".plist", "w") as f:
        f.write(plist(stem.split("/")[-1] + ".png", width, height, frames))


if __name__ == "__main__":
    write("ui/common", 240, 144, common_frames())
    write("ui/items", 320, 160, item_frames())
