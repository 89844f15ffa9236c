#!/usr/bin/env python3
"""Cuts a rectangle out of a 24-bit bottom-up BMP and writes it as a PNG.

bmp_to_png.py SCREEN.bmp LEFT TOP RIGHT BOTTOM OUT.png (the rectangle is clamped to the picture).
"""
import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    if bits != 24:
        raise SystemExit(f"{path}: {bits}-bit pictures are not read")
    row_bytes = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y
        start = offset + source * row_bytes
        row = data[start:start + width * 3]
        rows.append(swap_bgr(row))
    return width, abs(height), rows


def swap_bgr(row):
    out = bytearray(row)
    out[0::3], out[2::3] = row[2::3], row[0::3]
    return bytes(out)


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def main():
    source, left, top, right, bottom, target = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
    width, height, rows = read_bmp(source)
    left, top = max(0, left), max(0, top)
    right, bottom = min(width, right), min(height, bottom)
    cut = [row[left * 3:right * 3] for row in rows[top:bottom]]
    write_png(target, right - left, bottom - top, cut)


if __name__ == "__main__":
    main()
