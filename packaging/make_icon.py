#!/usr/bin/env python3
"""Draws atbasic's icon, a console window with the example game's "@" in it,
and writes it as a Windows .ico of 16, 32, 48 and 256 pixels, or as a PNG of
SIZE pixels (a multiple of 16: the page's icons for its manifest):

    make_icon.py OUT.ico
    make_icon.py --png SIZE OUT.png

The picture is pixel art on a 16 x 16 grid, scaled by whole numbers, so every
size is as sharp as the smallest; 256 is stored as PNG, the others as DIBs."""
import struct
import sys
import zlib

ART = [
    "................",
    ".TTTTTTTTTTTTTT.",
    ".TTTTTTTTTTTRRT.",
    ".BBBBBBBBBBBBBB.",
    ".BBBBYYYYYBBBBB.",
    ".BBBYBBBBBYBBBB.",
    ".BBYBBYYYBYBBBB.",
    ".BBYBYBBYBYBBBB.",
    ".BBYBYBBYBYBBBB.",
    ".BBYBBYYYYBBBBB.",
    ".BBBYBBBBBBBBBB.",
    ".BBBBYYYYBBBBBB.",
    ".BBBBBBBBBBBBBB.",
    ".BBWWWBBBBBBBBB.",
    ".BBBBBBBBBBBBBB.",
    "................",
]
# RGBA of each letter: title bar, close button, console, "@", cursor.
COLOURS = {".": (0, 0, 0, 0), "T": (192, 192, 200, 255), "R": (220, 40, 40, 255),
           "B": (16, 32, 128, 255), "Y": (255, 220, 0, 255), "W": (240, 240, 240, 255)}


def pixels(size):
    """Rows of RGBA tuples, top row first."""
    scale = size // len(ART)
    return [[COLOURS[ART[y // scale][x // scale]] for x in range(size)] for y in range(size)]


def dib(size):
    """A 32-bit BGRA DIB with its AND mask, as an .ico entry holds it."""
    rows = pixels(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colour + mask


def png(size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(sizes):
    images = [png(s) if s >= 256 else dib(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--png" and sys.argv[2].isdigit() and int(sys.argv[2]) % 16 == 0:
        image = png(int(sys.argv[2]))
        out = sys.argv[3]
    elif len(sys.argv) == 2:
        image = ico([16, 32, 48, 256])
        out = sys.argv[1]
    else:
        sys.exit(__doc__)
    with open(out, "wb") as f:
        f.write(image)


if __name__ == "__main__":
    main()
