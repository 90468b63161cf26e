#!/usr/bin/env python3
"""Reads a 24-bit BMP independently of the writer and checks it against the test pattern:
pixel (row r from the top, column c) has red r, green c, blue r ^ c. Exit status 0 when it does."""
import struct
import sys


def fail(text):
    print(text, file=sys.stderr)
    sys.exit(1)


def main(path):
    data = open(path, "rb").read()
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    if magic != b"BM":
        fail("not a BMP file")
    if size != len(data):
        fail(f"header size {size}, file {len(data)}")
    (hsize, width, height, planes, bits, compression, image_size, xppm, yppm, used,
     important) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    if (hsize, width, height, planes, bits, compression) != (40, 256, 256, 1, 24, 0):
        fail(f"unexpected header {hsize} {width} {height} {planes} {bits} {compression}")
    stride = (width * 3 + 3) // 4 * 4
    if image_size not in (0, stride * height) or offset + stride * height > len(data):
        fail("pixel data does not fit")
    for stored in range(height):
        row = height - 1 - stored  # bottom-up
        base = offset + stored * stride
        for c in range(width):
            b, g, r = data[base + 3 * c: base + 3 * c + 3]
            if (r, g, b) != (row, c, row ^ c):
                fail(f"pixel row {row} column {c}: {(r, g, b)}")
    print("ok")


if __name__ == "__main__":
    main(sys.argv[1])
