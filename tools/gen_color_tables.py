#!/usr/bin/env python3
"""Builds the colour picker's named-colour tables.

Usage:
  gen_color_tables.py OUTPUT.cpp
      writes the C++ tables from tools/data/color_names.json
  gen_color_tables.py --extract PACKAGE_DIR
      refreshes tools/data/color_names.json from an unpacked copy of the npm package
      color-name-lists (its dist/colorlists.json), keeping only the lists and fields used here

Every name comes from an openly licensed collection (see NOTICE); the few rows that head a table
are fixed here. Values are written as Windows COLORREF 0x00BBGGRR.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data", "color_names.json")

# Lists taken from color-name-lists, with the fields kept for each.
SOURCES = {
    "html": ("name",),
    "japaneseTraditional": ("name", "romanized"),
    "sanzoWadaI": ("name",),
    "chineseTraditional": ("name",),
    "nbsIscc": ("name",),
    "xkcd": ("name",),
    "werner": ("name",),
    "leCorbusier": ("name",),
    "german": ("name",),
    "ridgway": ("name",),
}
# How many rows of each list the tables use (the copy keeps just these).
KEEP = {"xkcd": 15, "german": 32, "ridgway": 175, "chineseTraditional": 318}

WEB_ORDER = """Black Dimgray Gray Darkgray Silver Lightgray Gainsboro Whitesmoke White Snow Ghostwhite
Floralwhite Linen Antiquewhite Papayawhip Blanchedalmond Bisque Moccasin Navajowhite Peachpuff Mistyrose
Lavenderblush Seashell Oldlace Ivory Honeydew Mintcream Azure Aliceblue Lavender Lightsteelblue
Lightslategray Slategray Steelblue Royalblue Midnightblue Navy Darkblue Mediumblue Blue Dodgerblue
Cornflowerblue Deepskyblue Lightskyblue Skyblue Lightblue Powderblue Paleturquoise Lightcyan Cyan Aqua
Turquoise Mediumturquoise Darkturquoise Lightseagreen Cadetblue Darkcyan Teal Darkslategray Darkgreen
Green Forestgreen Seagreen Mediumseagreen Mediumaquamarine Darkseagreen Aquamarine Palegreen Lightgreen
Springgreen Mediumspringgreen Lawngreen Chartreuse Greenyellow Lime Limegreen Yellowgreen Darkolivegreen
Olivedrab Olive Darkkhaki Palegoldenrod Cornsilk Beige Lightyellow Lightgoldenrodyellow Lemonchiffon
Wheat Burlywood Tan Khaki Yellow Gold Orange Sandybrown Darkorange Goldenrod Peru Darkgoldenrod
Chocolate Sienna Saddlebrown Maroon Darkred Brown Firebrick Indianred Rosybrown Darksalmon Lightcoral
Salmon Lightsalmon Coral Tomato Orangered Red Crimson Mediumvioletred Deeppink Hotpink Palevioletred
Pink Lightpink Thistle Magenta Fuchsia Violet Plum Orchid Mediumorchid Darkorchid Darkviolet
Darkmagenta Purple Indigo Darkslateblue Blueviolet Mediumpurple Slateblue Mediumslateblue""".split()

COUNTS = {"web": 140, "world": 285, "europe": 206, "america": 177, "japan": 470, "china": 319}


def hex_rgb(h):
    h = h.lstrip("#")
    return int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)


def extract(package_dir):
    with open(os.path.join(package_dir, "dist", "colorlists.json"), encoding="utf-8") as f:
        full = json.load(f)
    out = {"source": "color-name-lists 3.33.2 (npm), dist/colorlists.json", "lists": {}, "meta": {}}
    for key, fields in SOURCES.items():
        rows = full["lists"][key][: KEEP.get(key)]
        kept = []
        for row in rows:
            item = {"hex": row["hex"]}
            for field in fields:
                item[field] = row[field] if field in row else row["meta"][field]
            kept.append(item)
        out["lists"][key] = kept
        meta = full["meta"][key]
        out["meta"][key] = {k: meta[k] for k in ("title", "source", "license") if k in meta}
    with open(DATA, "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=1)
        f.write("\n")


def rows(lists, key, field="name", skip=()):
    return [(r[field], hex_rgb(r["hex"])) for r in lists[key] if r["name"] not in skip]


def build_tables(lists):
    html = {r["name"]: hex_rgb(r["hex"]) for r in lists["html"]}
    web = [(n, html[n.lower()]) for n in WEB_ORDER]

    # The universal (ISCC-NBS) designations between fixed first and last rows; xkcd's survey
    # names fill the rest.
    world = [("Coral Red", (239, 133, 125)), ("Poppy Red", (234, 85, 80)), ("Red", (234, 85, 80))]
    world += rows(lists, "nbsIscc", skip=("Black",))
    world += rows(lists, "xkcd")[: COUNTS["world"] - 1 - len(world)]
    world.append(("Black", (0, 0, 0)))

    # European nomenclatures: Werner (Edinburgh), Le Corbusier's palette, German names.
    europe = [("Baby Pink", (255, 198, 214))]
    europe += rows(lists, "werner") + rows(lists, "leCorbusier")
    europe += rows(lists, "german")[: COUNTS["europe"] - len(europe)]

    # Ridgway's Color Standards and Color Nomenclature (Washington, 1912).
    america = [("American Red", (191, 10, 48)), ("Buckeye Red", (255, 0, 0))]
    america += rows(lists, "ridgway")[: COUNTS["america"] - len(america)]

    # Traditional colours of Japan, then Wada Sanzo's dictionary, then the romanised forms of
    # the traditional names.
    japan = [("桜色", (254, 244, 244))]
    japan += rows(lists, "japaneseTraditional", skip=("桜色",))
    japan += rows(lists, "sanzoWadaI")
    japan += rows(lists, "japaneseTraditional", "romanized", skip=("桜色",))[
        : COUNTS["japan"] - len(japan)]

    china = [("粉鳳仙", (234, 192, 206))]
    china += rows(lists, "chineseTraditional", skip=("粉鳳仙",))[: COUNTS["china"] - 1]

    tables = {"web": web, "world": world, "europe": europe, "america": america,
              "japan": japan, "china": china}
    for key, table in tables.items():
        if len(table) != COUNTS[key]:
            sys.exit(f"gen_color_tables: {key} has {len(table)} rows, {COUNTS[key]} wanted")
    return tables


def c_string(name):
    out = []
    for ch in name:
        if ch in "\\\"":
            out.append("\\" + ch)
        elif ord(ch) < 0x20:
            out.append(f"\\x{ord(ch):02x}")
        else:
            out.append(ch)
    return "u\"" + "".join(out) + "\""


def write_cpp(path, tables):
    lines = ["// Generated by tools/gen_color_tables.py from tools/data/color_names.json; do not edit.",
             "#include \"named_colors.h\"", "", "namespace kx::pickers {", ""]
    for key, table in tables.items():
        lines.append(f"const orvex_class_color_colorname_t col_{key}[{len(table)}] = {{")
        for name, (r, g, b) in table:
            lines.append(f"    {{0x00{b:02X}{g:02X}{r:02X}u, {c_string(name)}}},")
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace kx::pickers")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--extract":
        extract(sys.argv[2])
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(DATA, encoding="utf-8") as f:
        data = json.load(f)
    write_cpp(sys.argv[1], build_tables(data["lists"]))


if __name__ == "__main__":
    main()
