#!/usr/bin/env python3
"""The everyday scripts of examples/everyday against what Python's standard library gives for the
same folder tree or data: each script runs through velloc beside its Python equivalent and both
outputs must agree. Usage: everyday_test.py VELLOC EXAMPLES_DIR"""
import collections
import csv
import io
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

import mpmath

VELLOC = sys.argv[1] if len(sys.argv) > 1 else "velloc"
EXAMPLES = sys.argv[2] if len(sys.argv) > 2 else "examples/everyday"


def velloc(script, *args, stdin=b"", env=None):
    path = os.path.join(EXAMPLES, script)
    r = subprocess.run([VELLOC, path, *args], input=stdin, capture_output=True, timeout=120,
                       env=env)
    return r.returncode, r.stdout.decode(), r.stderr.decode()


def make_tree(root, seed=7):
    """Nested folders, files of many sizes and extensions, a hidden file, names with spaces and
    a link to a file (walked as a file) and one to a folder (not followed)."""
    rng = random.Random(seed)
    exts = [".txt", ".JPG", ".bin", ".csv", "", ".tar.gz", ".md"]
    words = ["alpha", "beta", "needle", "gamma", "delta", "needle in a haystack", "omega"]
    for d in ["", "docs", "docs/old", "pics", "pics/2024 trip", "empty", "src/lib/deep"]:
        os.makedirs(os.path.join(root, d), exist_ok=True)
        if d == "empty":
            continue
        for i in range(rng.randint(2, 6)):
            name = "f%d%s" % (i, rng.choice(exts))
            lines = [" ".join(rng.choice(words) for _ in range(rng.randint(0, 6)))
                     for _ in range(rng.randint(0, 30))]
            with open(os.path.join(root, d, name), "w") as f:
                f.write("\n".join(lines) + ("\n" if lines else ""))
    with open(os.path.join(root, ".hidden"), "w") as f:
        f.write("needle\n")
    with open(os.path.join(root, "pics", "big.JPG"), "wb") as f:
        f.write(bytes(rng.getrandbits(8) for _ in range(300000)))
    first_doc = sorted(n for n in os.listdir(os.path.join(root, "docs")) if n.startswith("f"))[0]
    os.symlink("docs/" + first_doc, os.path.join(root, "link_to_file.txt"))
    os.symlink("docs", os.path.join(root, "link_to_folder"))


def walk_files(root):
    """Files below root as the scripts walk them: names sorted, links to folders not followed,
    links to files included (when they resolve)."""
    out = []

    def visit(folder):
        names = sorted(os.listdir(folder))
        for n in names:
            p = os.path.join(folder, n)
            if not os.path.isdir(p):
                out.append(p)
        for n in names:
            p = os.path.join(folder, n)
            if os.path.isdir(p) and not os.path.islink(p):
                visit(p)

    visit(root)
    return out


class EverydayScripts(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="kx_everyday_")
        self.tree = os.path.join(self.dir, "tree")
        make_tree(self.tree)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def rel(self, p):
        return os.path.relpath(p, self.tree)

    def test_largest_files(self):
        files = [(os.path.getsize(p), self.rel(p)) for p in walk_files(self.tree)]
        files.sort(key=lambda e: (-e[0], e[1]))
        want = "".join("%10d  %s\n" % e for e in files[:7])
        status, out, err = velloc("largest.vs", self.tree, "7")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, want)

    def test_rename_extensions(self):
        before = walk_files(self.tree)
        want_moves = ["%s -> %s" % (self.rel(p), self.rel(p[:-4] + ".jpg"))
                      for p in before if p.endswith(".JPG")]
        want_tree = sorted(p[:-4] + ".jpg" if p.endswith(".JPG") else p for p in before)
        status, out, err = velloc("rename_ext.vs", self.tree)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out.splitlines(), want_moves)
        self.assertEqual(sorted(walk_files(self.tree)), want_tree)
        self.assertGreater(len(want_moves), 1)

    def test_zip_a_tree_reads_back_in_zipfile(self):
        archive = os.path.join(self.dir, "tree.zip")
        files = walk_files(self.tree)
        status, out, err = velloc("zip_tree.vs", self.tree, archive)
        self.assertEqual((status, err), (0, ""))
        total = sum(os.path.getsize(p) for p in files)
        self.assertEqual(out, "%d files, %d bytes\n" % (len(files), total))
        with zipfile.ZipFile(archive) as z:
            self.assertIsNone(z.testzip())
            self.assertEqual(sorted(z.namelist()), sorted(self.rel(p) for p in files))
            for p in files:
                with open(p, "rb") as f:
                    self.assertEqual(z.read(self.rel(p)), f.read(), p)

    def test_bessel_table_against_mpmath(self):
        table = os.path.join(self.dir, "bessel.csv")
        status, out, err = velloc("bessel_csv.vs", table, "0.25", "30")
        self.assertEqual((status, err, out), (0, "", "121 rows\n"))
        with open(table, newline="") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows[0], ["x", "j0", "j1", "y0"])
        mpmath.mp.dps = 30
        for row in rows[1:]:
            x = float(row[0])
            refs = [mpmath.besselj(0, x), mpmath.besselj(1, x),
                    mpmath.bessely(0, x) if x > 0 else -mpmath.inf]
            for text, ref in zip(row[1:], refs):
                got = float(text)
                if mpmath.isinf(ref):
                    self.assertEqual(got, -math.inf)
                    continue
                # Written as the shortest text that reads back: a relative error near 1e-16,
                # but absolute near the functions' zeros.
                self.assertLessEqual(abs(got - float(ref)), 1e-15 * max(1.0, abs(float(ref))),
                                     (x, text, ref))

    def test_calculator_against_python(self):
        rng = random.Random(3)
        exprs = ["1 + 2 * 3", "2 ** 10", "2 ** 3 ** 2", "-7 % 3", "7 % -3", "(1 + 2) * (3 - 4) / 8",
                 "1 / 3", "0.1 + 0.2", "-(2 ** 0.5)", "  4  ", "1e300 * 10", "3 - -3"]
        for _ in range(60):
            a, b, c = (rng.randint(1, 99) for _ in range(3))
            op1, op2 = rng.choice("+-*/"), rng.choice("+-*/%")
            exprs.append("(%d %s %d) %s %d" % (a, op1, b, op2, c))
        want = [float(eval(e)) for e in exprs]
        status, out, err = velloc("calc.vs", stdin=("\n".join(exprs) + "\n").encode())
        self.assertEqual((status, err), (0, ""))
        got = out.splitlines()
        self.assertEqual(len(got), len(want))
        for e, g, w in zip(exprs, got, want):
            # Python's float % rounds its own way; everything else is the same IEEE arithmetic.
            self.assertAlmostEqual(float(g), w, delta=1e-12 * max(1.0, abs(w)), msg=e)
        status, out, err = velloc("calc.vs", stdin=b"1 +\n(2\n3 3\n")
        self.assertEqual(status, 1)
        self.assertEqual(len(err.splitlines()), 3, err)

    def test_sizes_by_extension(self):
        sums = collections.defaultdict(lambda: [0, 0])
        for p in walk_files(self.tree):
            name = os.path.basename(p)
            dot = name.rfind(".")
            ext = name[dot:] if dot > 0 else "(none)"
            sums[ext][0] += 1
            sums[ext][1] += os.path.getsize(p)
        rows = sorted(sums.items(), key=lambda e: (-e[1][1], e[0]))
        want = "".join("%s\t%d\t%d\n" % (k, n, b) for k, (n, b) in rows)
        status, out, err = velloc("ext_sizes.vs", self.tree)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, want)

    def test_word_count_of_standard_input(self):
        cases = [b"", b"one", b"one two\nthree\n", b"  lead\ttabs \r\n\n\nend", bytes(range(256)) * 40]
        for data in cases:
            want = "%d %d %d\n" % (data.count(b"\n"), len(data.split()), len(data))
            status, out, err = velloc("word_count.vs", stdin=data)
            self.assertEqual((status, out, err), (0, want, ""), data[:20])

    def test_find_text(self):
        want = []
        for p in walk_files(self.tree):
            with open(p, "rb") as f:
                for i, line in enumerate(f.read().split(b"\n")[:-1], 1):
                    if b"needle" in line:
                        want.append("%s:%d:%s" % (self.rel(p), i, line.decode()))
        status, out, err = velloc("find_text.vs", "needle", self.tree)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out.splitlines(), want)
        self.assertGreater(len(want), 3)
        self.assertEqual(velloc("find_text.vs", "not there at all", self.tree)[0], 1)

    def test_csv_sums(self):
        rng = random.Random(5)
        path = os.path.join(self.dir, "sales.csv")
        with open(path, "w", newline="") as f:
            w = csv.writer(f, lineterminator="\r\n")
            w.writerow(["region", "item", "amount"])
            for _ in range(500):
                w.writerow([rng.choice(["north", "south", "east", "west"]), "x",
                            "%.2f" % rng.uniform(-50, 500)])
        sums, order = {}, []
        with open(path, newline="") as f:
            for row in csv.DictReader(f):
                if row["region"] not in sums:
                    order.append(row["region"])
                    sums[row["region"]] = 0.0
                sums[row["region"]] += float(row["amount"])
        status, out, err = velloc("csv_sum.vs", path, "region", "amount")
        self.assertEqual((status, err), (0, ""))
        got = [line.split(",") for line in out.splitlines()]
        self.assertEqual([g[0] for g in got], order)
        for k, v in got:
            self.assertEqual(float(v), sums[k], k)  # the same additions in the same order
        status, out, err = velloc("csv_sum.vs", path, "region", "price")
        self.assertEqual((status, out, err), (1, "", "no column price\n"))

    def test_environment_and_exit_from_a_function(self):
        env = dict(os.environ, KX_A="one", KX_EMPTY="")
        env.pop("KX_MISSING", None)
        status, out, err = velloc("env_check.vs", "KX_A", "KX_EMPTY", env=env)
        self.assertEqual((status, out, err), (0, "KX_A=one\nKX_EMPTY=(empty)\n", ""))
        status, out, err = velloc("env_check.vs", "KX_A", "KX_MISSING", "KX_EMPTY", env=env)
        self.assertEqual((status, out, err), (3, "KX_A=one\n", "KX_MISSING is not set\n"))

    def test_backup_copies_only_what_is_newer(self):
        backup = os.path.join(self.dir, "backup")
        files = walk_files(self.tree)
        status, out, err = velloc("backup_newer.vs", self.tree, backup)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out.splitlines()[-1], "%d copied" % len(files))
        for p in files:
            with open(p, "rb") as a, open(os.path.join(backup, self.rel(p)), "rb") as b:
                self.assertEqual(a.read(), b.read())
        # One file changes later (a second on: the times are compared to the second).
        changed = [p for p in files if not os.path.islink(p)][2]
        later = time.time() + 5
        with open(changed, "a") as f:
            f.write("more\n")
        os.utime(changed, (later, later))
        status, out, err = velloc("backup_newer.vs", self.tree, backup)
        self.assertEqual((status, out, err), (0, "copied %s\n1 copied\n" % self.rel(changed), ""))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
