# Makes the damaged archives that zip_errno.vs reads: run in this folder (python3 make_fixtures.py).
import struct
import zipfile

with zipfile.ZipFile("damaged.zip", "w") as z:
    z.writestr("good.txt", "one\ntwo\n", compress_type=zipfile.ZIP_STORED)
    z.writestr("bad.txt", "one\ntwo\n", compress_type=zipfile.ZIP_STORED)
    z.writestr("lzma.txt", "one\ntwo\n" * 50, compress_type=zipfile.ZIP_DEFLATED)
data = bytearray(open("damaged.zip", "rb").read())
# bad.txt: a byte of its data flipped, so that its CRC-32 no longer matches.
at = data.index(b"bad.txt") + len(b"bad.txt") + 4
data[at] ^= 0x20
# lzma.txt: its method changed to LZMA (14) in both headers.
for sig, field in ((b"PK\x03\x04", 8), (b"PK\x01\x02", 10)):
    pos = -1
    while True:
        pos = data.find(sig, pos + 1)
        if pos < 0:
            break
        name_len = struct.unpack_from("<H", data, pos + (26 if sig == b"PK\x03\x04" else 28))[0]
        start = pos + (30 if sig == b"PK\x03\x04" else 46)
        if data[start:start + name_len] == b"lzma.txt":
            struct.pack_into("<H", data, pos + field, 14)
open("damaged.zip", "wb").write(bytes(data))
