#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets (tests/fuzz/*_fuzzer.cpp) into
tests/fuzz/corpus/TARGET/seed-*. Each seed follows its target's input layout (the first bytes
choose modes, code pages or lengths; see the target). Runs of ./dev fuzz grow the corpus from
these; the committed corpus is the seeds plus the minimised finds."""
import io
import struct
import sys
import zipfile
from pathlib import Path

root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "tests/fuzz/corpus"


def put(target, name, data):
    d = root / target
    d.mkdir(parents=True, exist_ok=True)
    (d / f"seed-{name}").write_bytes(data)


def zip_bytes(entries, compression=zipfile.ZIP_STORED, zip64=False, comment=b"", prefix=b""):
    buf = io.BytesIO()
    buf.write(prefix)
    with zipfile.ZipFile(buf, "w", compression) as z:
        z.comment = comment
        for name, data in entries:
            if name.endswith("/"):
                z.writestr(zipfile.ZipInfo(name), b"")
            else:
                with z.open(name, "w", force_zip64=zip64) as f:
                    f.write(data)
    return buf.getvalue()


# zip: mode, code-page index, regex length and regex, then the archive.
text = b"first line\r\nsecond\rthird\nlast"
archives = {
    "stored": zip_bytes([("a.txt", text), ("dir/", b""), ("dir/b.txt", b"x" * 40)]),
    "deflate": zip_bytes([("a.txt", text * 8), ("\u00fcml\u00e4ut.txt", "gr\u00fc\u00df".encode())],
                         zipfile.ZIP_DEFLATED),
    "bzip2": zip_bytes([("b.txt", text * 4)], zipfile.ZIP_BZIP2),
    "zip64": zip_bytes([("big.txt", text)], zipfile.ZIP_DEFLATED, zip64=True),
    "stub": zip_bytes([("s.txt", b"\xef\xbb\xbfbom line\r\n")], prefix=b"MZ stub " * 8,
                      comment=b"a comment"),
    "utf16": zip_bytes([("w.txt", "\ufeffwide\r\nlines".encode("utf-16-le"))]),
}
for i, (name, data) in enumerate(archives.items()):
    for mode, cp, rex in ((0x0F, 0, b""), (0x3E, 1, b"\\.txt$"), (0x05, 6, b"dir/"),
                          (0x1C, 7, b"[")):
        put("zip", f"{name}-{mode:02x}", bytes([mode, cp, len(rex)]) + rex + data)

# codepage: code-page index (see the target's table), mode, bytes.
samples = [
    (34, 0, "Gr\u00fc\u00dfe \u65e5\u672c\r\nzwei\r".encode()),
    (34, 0, b"\xc0\xaf\xed\xa0\x80\xf0\x9f\x98\x80"),
    (7, 0, "\u65e5\u672c\u8a9e\r\n".encode("cp932")),
    (8, 0, "\u4e2d\u6587".encode("gb2312")),
    (32, 0, "\u4e2d\u6587\U0001F600".encode("gb18030")),
    (30, 0, "\u65e5\u672c".encode("iso2022_jp")),
    (33, 0, "a+b \u00e9".encode("utf-7")),
    (15, 0, bytes(range(0x80, 0x100))),
    (11, 1, "a\r\nb\ud800".encode("utf-16-le", "surrogatepass") + b"\x00\xdc\x41"),
    (34, 1, "\U0001F600\r\r\n\n".encode("utf-16-le") + b"\x00\xd8"),
    (22, 1, "x\u20ac".encode("utf-16-le")),
    (35, 0, b"unknown code page"),
]
for i, (cp, mode, data) in enumerate(samples):
    put("codepage", f"{i:02d}", bytes([cp, mode]) + data)

# path: repeat byte and text, twice.
paths = [
    (b"/a/b/../c/./d/", b"/a/x"), (b"../../x", b"y/z"), (b"  /spaced/ ", b"/"),
    (b"a//b///c", b"a/b"), (b"/", b"/.."), (b"x/", b"../y")]
for i, (a, b) in enumerate(paths):
    put("path", f"{i:02d}", b"\x00" + a + b"\x00\x00" + b)
put("path", "long", b"\xf5" + b"abcd/" + b"\x00\xf1" + b"../" )

# wildcard: wide flag, repeat count, pattern, name.
for i, (p, n) in enumerate([(b"*.*", b"readme"), (b"a?c*", b"abcde"), (b"*a*b*c", b"xaxbxc"),
                            (b"*?*?", b"ab"), (b"a.*", b"a"), (b"**x", b"yyyyx")]):
    put("wildcard", f"{i:02d}", b"\x00\x02" + p + b"\x00" + n)
put("wildcard", "pair", b"\x01\x00" + "?.txt".encode("utf-16-le") + b"\x00\x00" +
    "\U0001F600.txt".encode("utf-16-le"))

# file_filters: wide flag, then the list.
for i, lst in enumerate([b"Text files\x00*.txt;*.log\x00All\x00*.*\x00",
                         b"\x00*.c\x00Odd\x00", b" \x00 ; \x00Img\x00*.png *.jp?\x00",
                         b"X\x00*.[ch]\x00"]):
    put("file_filters", f"{i:02d}", b"\x00" + lst)
put("file_filters", "wide", b"\x01" + "D\u00e9\x00*.\u00fc\x00".encode("utf-16-le"))

# datetime_format: mode, pattern.
for i, (mode, pat) in enumerate([(0, b"dddd, MMMM dd, yyyy"), (0, b"hh':'mm tt 'o''clock'"),
                                 (2, "H\u00e9 z a AP 'q".encode()), (0, b"yyyyyyy ddddd MMMMM t"),
                                 (1, b"Cdd/MM/y"), (1, b"T"), (1, b"s"), (1, b"C\xff\xfe")]):
    put("datetime_format", f"{i:02d}", bytes([mode]) + pat)

# page_call: mode (0 call, 1 filter, 2 replies), then its parts.
put("page_call", "call", b"\x00\x03\x01\x00\x01\x03\x01" + struct.pack("<d", 2.5) +
    b"\x03\x02hi" + b"\x02\x01")
put("page_call", "filter", b"\x01Text|*.txt|All|*.*")
put("page_call", "badfilter", b"\x01a|b|c")
put("page_call", "reply", b"\x02run()\x00id\x00err \"q\"\x00val\\\x00a\x00b\u2028".replace(b"\\u2028", "\u2028".encode()))

# html_commands: timer interval, setup, then steps (pull budget, event) and commands.
put("html_commands", "title", b"\x10\x00\x00" + b"\x08\x00" + b"\x00\x01\x01" +
    b"\x20\x00\x30\x00\x00" + b"\x01\x03abc" * 5 + b"\x00\x01\x01")
put("html_commands", "read", b"\x00\x00\x00" + b"\x08\x00" + b"\x0a\x00\x01" + b"\x10\x00\x10\x00\x00" +
    b"\x01\x02ab" * 4 + b"\x00\x01\x01" + b"\x03\x03\x01\x02ok")
put("html_commands", "close", b"\x00\x00\x00" + b"\x08\x01\x00\x05\x00\x01" + b"\x0c\x00\x00\x03")

# dotnet_text: mode, text, then a number's bits.
for i, t in enumerate([b" -123 ", b"1,234.5e+3", b"Infinity", b"-NaN", b"18446744073709551616",
                       b"error CS1002: ; expected\r\nline two\r", b"\xa0+0\t"]):
    put("dotnet_text", f"{i:02d}", b"\x00" + t + b"\x00" + struct.pack("<d", -1.5e300))

# jscript_values: mode, requested kind, then the value or the call.
put("jscript_values", "text", b"\x00\x01caf\xe9 123\x00")
put("jscript_values", "number", b"\x01\x04" + struct.pack("<d", 1e21))
put("jscript_values", "wide", b"\x08\x01" + "\ud83d".encode("utf-16-le", "surrogatepass") + b"A\x00")
put("jscript_values", "call", b"\x02\x01\x00\x01\x00 42 \x00")
put("jscript_values", "sum", b"\x02\x04\x08\x02\x04" + struct.pack("<d", 0.5) + b"\x02" +
    struct.pack("<Q", 7))

# script_string: mode, options, width, then value(s) or text.
put("script_string", "int", b"\x00\x02+0\x14" + struct.pack("<q", -42))
put("script_string", "hex", b"\x01\x01H\x08" + struct.pack("<Q", 0xDEADBEEF))
put("script_string", "float", b"\x02\x01e\x00" + struct.pack("<d", 1e300) + b"\x11")
put("script_string", "fixed", b"\x02\x02l0\xfa\x00\x01" + struct.pack("<d", -1e308) + b"\x05")
put("script_string", "parse", b"\x03\x00\x00+1.5e-400xyz")
