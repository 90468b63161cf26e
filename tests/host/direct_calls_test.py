#!/usr/bin/env python3
"""Scripts run by the engine's interpreter alone (VELLOC_DIRECT_CALLS=0) and with the host's
runner of plain stretches and direct calls: output, errors and exit status must be the same,
the runner must really have taken over, and the integer and double results must be what
Python's arithmetic gives for the same loops. Usage: direct_calls_test.py VELLOC SCRIPTS_DIR"""
import os
import subprocess
import sys
import unittest

VELLOC = sys.argv[1] if len(sys.argv) > 1 else "velloc"
SCRIPTS = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__),
                                                              "direct_scripts")


def run(script, direct):
    env = dict(os.environ)
    env.pop("VELLOC_DIRECT_CALLS", None)
    if not direct:
        env["VELLOC_DIRECT_CALLS"] = "0"
    r = subprocess.run([VELLOC, "--test-hooks", os.path.join(SCRIPTS, script)],
                       capture_output=True, timeout=120, env=env)
    return r.returncode, r.stdout.decode(errors="replace"), r.stderr.decode(errors="replace")


def wrap(v, bits, signed):
    v &= (1 << bits) - 1
    return v - (1 << bits) if signed and v >> (bits - 1) else v


def cdiv(a, b):  # C's division truncates toward zero
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


def cmod(a, b):
    return a - b * cdiv(a, b)


def number_loop():
    """The first loop of numbers.vs, in Python's exact integers and IEEE doubles."""
    i32 = lambda v: wrap(v, 32, True)
    u32 = lambda v: wrap(v, 32, False)
    i64 = lambda v: wrap(v, 64, True)
    u64 = lambda v: wrap(v, 64, False)
    h, divs, mods, u, udivs, l, ldivs, q, d = 17, 0, 0, 3, 0, 5, 0, 7, 0.5
    for i in range(-500, 500):
        h = i32(h * 31 + i)
        h = i32(h ^ (u32(h) >> 7))  # >> on int is a logical shift in scripts
        u = u32(u * 1664525 + 1013904223)
        u = u32(u ^ (u << 13))
        l = i64(l * 6364136223846793005 + i)
        q = u64(q ^ (q >> 3))
        q = u64(q + u64(i) * 0x9E3779B97F4A7C15)
        if i != 0:
            divs = i32(divs + cdiv(1000003, i))
            mods = i32(mods + cmod(1000003, i))
            ldivs = i64(ldivs + cdiv(h * 1000, i) + cmod(l, i))
            udivs = u32(udivs + u // u32(i + 1000) + u % u32(i + 1000))
        d = d * 1.0000001 + i / 7.0
    return {"h": h, "u": u, "l": l, "q": wrap(q, 64, True), "divs": divs, "mods": mods,
            "ldivs": ldivs, "udivs": udivs, "d": d}


class DirectCalls(unittest.TestCase):
    def test_same_behaviour_both_ways(self):
        for script in ["numbers.vs", "strings.vs", "failures.vs", "plugin_maths.vs", "arrays.vs"]:
            with self.subTest(script=script):
                direct, plain = run(script, True), run(script, False)
                self.assertEqual(direct, plain)
                self.assertNotIn("FAIL", direct[1])

    def test_failures_report_where_they_happen(self):
        status, out, err = run("failures.vs", True)
        self.assertEqual(status, 1)
        self.assertIn("kind 0 i 0: Divide by zero", out)
        self.assertIn("kind 4 i 1: Overflow in integer division", out)
        self.assertIn("kind 5 i 2: Out of range", out)
        self.assertNotIn("never", out)
        self.assertIn("failures.vs:45:", err)
        self.assertIn("Null pointer access", err)

    def test_results_match_python(self):
        status, out, err = run("numbers.vs", True)
        self.assertEqual((status, err), (0, ""))
        got = dict(line.split(" ", 1) for line in out.splitlines())
        for name, want in number_loop().items():
            with self.subTest(name=name):
                value = float(got[name]) if isinstance(want, float) else int(got[name])
                self.assertEqual(value, want)

    def test_runner_takes_over_only_when_on(self):
        on, off = run("engaged.vs", True), run("engaged.vs", False)
        self.assertEqual((on[0], off[0]), (0, 0))
        self.assertGreater(int(on[1]), 0)
        self.assertEqual(int(off[1]), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
