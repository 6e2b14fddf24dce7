#!/usr/bin/env python3
"""Writes the seed icons in corpus/icon. Run by hand when they need to
change; the build and the tests use the checked-in files only."""
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "icon")


def dib32(size, rgb):
    """A 32-bit DIB as an icon holds it: header (height doubled), BGRA
    pixels bottom-up with a one-pixel frame, then the AND mask (all 0)."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for y in range(size):
        for x in range(size):
            edge = x in (0, size - 1) or y in (0, size - 1)
            r, g, b = (0, 0, 0) if edge else rgb
            pixels += bytes((b, g, r, 0xFF))
    mask_row = ((size + 31) // 32) * 4
    return header + bytes(pixels) + bytes(mask_row * size)


def png(size, rgb):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + bytes(rgb + (0xFF,)) * size for _ in range(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def icon(images, kind=1):
    """images: (size, bits, data); 256 is written as 0."""
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        d = size % 256
        out += struct.pack("<BBBBHHII", d, d, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, data in images)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("valid-16.ico", icon([(16, 32, dib32(16, (0x1E, 0x5A, 0xC8)))]))
write("valid-16-32-png.ico", icon([(16, 32, dib32(16, (0xE6, 0x46, 0x1E))),
                                   (32, 32, dib32(32, (0x28, 0xA0, 0x32))),
                                   (48, 32, png(48, (0x80, 0x40, 0xC0)))]))
# A cursor: type 2, hot spot where an icon has planes and bits.
write("cursor-16.cur", icon([(16, 32, dib32(16, (0, 0, 0)))], kind=2))
write("empty", b"")
write("header-only", struct.pack("<HHH", 0, 1, 1))
