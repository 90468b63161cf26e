#!/usr/bin/env python3
"""Writes the manual page velloc(1) to standard output.

Usage: velloc_manpage.py VELLOC DOCS_DIR VERSION
The options and the exit status come from `VELLOC --help`, the parts of the script API and the
host's own functions from the reference in DOCS_DIR (reference.md and host.md), so that nothing
is written twice.
"""
import re
import subprocess
import sys


def roff(text):
    """Plain text as roff: backslashes and leading dots or quotes made harmless."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M)


def markdown_plain(text):
    """A Markdown table cell as plain text."""
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    return text.replace("`", "").replace("\\|", "|").replace("\\*", "*").strip()


def help_sections(help_text):
    """(usage lines, description, options [(names, text)], exit status)."""
    blocks = help_text.strip("\n").split("\n\n")
    usage = [re.sub(r"^(usage:)?\s*", "", l) for l in blocks[0].splitlines()]
    description, options, status = [], [], ""
    for block in blocks[1:]:
        if block.startswith("Options:"):
            for line in block.splitlines()[1:]:
                # "  -h, --help      text", "  --plugin PATH   text", "  --no-wait-views text"
                m = re.match(r"^  ((?:-[-\w]*(?:, )?)+(?: [A-Z]+)?)(?: +(.*))?$", line)
                if m:
                    options.append([m.group(1), m.group(2) or ""])
                else:
                    options[-1][1] += " " + line.strip()
        elif block.startswith("Exit status:"):
            status = " ".join(block[len("Exit status:"):].split())
        else:
            description.append(" ".join(block.split()))
    return usage, description, options, status


def table_rows(markdown, heading=None):
    """Rows of the Markdown tables (below HEADING when given) as lists of plain cells."""
    rows, inside = [], heading is None
    for line in markdown.splitlines():
        if line.startswith("#"):
            inside = heading is None or line.lstrip("# ").strip() == heading
            continue
        if not inside or not line.startswith("|") or set(line) <= set("|-"):
            continue
        cells = [markdown_plain(c) for c in re.split(r"(?<!\\)\|", line)[1:-1]]
        if cells and cells[0] not in ("Declaration", "Part", "Family", "Section"):
            rows.append(cells)
    return rows


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    velloc, docs, version = sys.argv[1:]
    help_text = subprocess.run([velloc, "--help"], check=True, capture_output=True,
                               text=True).stdout
    usage, description, options, status = help_sections(help_text)
    with open(f"{docs}/reference.md", encoding="utf-8") as f:
        index = f.read()
    with open(f"{docs}/host.md", encoding="utf-8") as f:
        host = f.read()

    out = [f'.TH VELLOC 1 "" "kestrix {version}" "User Commands"',
           ".SH NAME", "velloc \\- run AngelScript scripts with the Kestrix standard library",
           ".SH SYNOPSIS"]
    for u in usage:
        out += [roff(u), ".br"]
    out.append(".SH DESCRIPTION")
    for para in description:
        out += [roff(para), ".PP"]
    out.append(".SH OPTIONS")
    for names, text in options:
        out += [".TP", "\\fB" + roff(names) + "\\fR", roff(text)]
    out += [".SH EXIT STATUS", roff(status), ".SH SCRIPT API",
            roff("What a script can call, by part; the full reference, with every declaration, "
                 "its failure result and errno and an example per family, is in "
                 "/usr/share/doc/kestrix/docs/reference.md.")]
    for cells in table_rows(index):
        what = " ".join(cells[1:])
        if re.fullmatch(r"\d+ of \d+", what):
            what += " declarations described"
        out += [".TP", "\\fB" + roff(cells[0]) + "\\fR", roff(what)]
    out += [".SH HOST FUNCTIONS", roff("Functions of velloc itself, besides the plug-in's:")]
    for cells in table_rows(host, "Host functions"):
        out += [".TP", "\\fB" + roff(cells[0]) + "\\fR", roff(cells[1])]
    out += [".SH EDITORS",
            roff("velloc --lsp is a language server for any editor with a Language Server "
                 "Protocol client: diagnostics from the compiler (also of #include'd files), "
                 "completion with declarations and descriptions, hover, signature help, document "
                 "symbols and go to definition. velloc --dap is a debug adapter (Debug Adapter "
                 "Protocol): breakpoints, stepping, variables and evaluation in a frame. velloc "
                 "--predefined > as.predefined gives editor extensions that read such a file the "
                 "whole API. The README's Editors section shows how to set up Neovim and the VS "
                 "Code extension."),
            ".SH FILES",
            ".TP", roff("/usr/lib/<multiarch>/kestrix/"),
            roff("the host library, the plug-in KESTRIX32.so and the window library, found "
                 "from velloc's own place"),
            ".TP", roff("/usr/share/doc/kestrix/"), roff("the reference and the examples"),
            ".SH SEE ALSO", roff("/usr/share/doc/kestrix/README.md")]
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
