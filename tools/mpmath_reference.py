#!/usr/bin/env python3
"""Writes reference values of the special functions, computed with mpmath, to
tests/math/data/<name>.txt.

Usage: mpmath_reference.py [--out DIR] [NAME ...]     (no NAME: every function)

Each function is one entry of FUNCTIONS: a list of argument tuples (all exactly representable
doubles or ints, since script arguments are doubles) and a callable giving the exact value at
those arguments. File format, one case a line: the arguments, then the reference value with
25 significant digits, separated by spaces; '#' starts a comment line. Adding a function means
adding one entry; the output is deterministic.
"""
import argparse
import os
import random
import sys

import mpmath
from mpmath import mp, mpf

DIGITS = 25


def lin(a, b, n):
    """n doubles evenly spaced from a to b, both ends included."""
    return [float(a + (b - a) * i / (n - 1)) for i in range(n)]


def logs(a, b, n):
    """n doubles spaced evenly in log scale from a to b (both > 0)."""
    la, lb = mpmath.log(a), mpmath.log(b)
    return [float(mpmath.exp(la + (lb - la) * i / (n - 1))) for i in range(n)]


def rnd(a, b, n, seed):
    r = random.Random(seed)
    return [r.uniform(a, b) for _ in range(n)]


def around(points, rel=1e-9):
    """Each point and its two neighbours at a small relative distance (method switches)."""
    out = []
    for p in points:
        out += [p * (1 - rel), p, p * (1 + rel)]
    return out


def one(xs):
    return [(x,) for x in xs]


def with_orders(orders, xs):
    return [(n, x) for n in orders for x in xs]


def dps_for(x):
    """Enough working digits for arguments near 0 or 2 of the inverse error functions."""
    e = abs(mpmath.log10(abs(x))) if x != 0 else 0
    return int(40 + e)


def erfc_inv(x):
    with mpmath.workdps(dps_for(x) + 20):
        return mpmath.erfinv(1 - mpf(x))


def erf_inv(x):
    with mpmath.workdps(dps_for(1 - abs(x)) + 20):
        return mpmath.erfinv(mpf(x))


def dawson(x):
    x = mpf(x)
    return x * mpmath.hyp1f1(1, mpf(3) / 2, -x * x)


def sph(kind):
    """Spherical Bessel functions through the half-integer cylindrical ones."""
    def f(n, x):
        n, x = int(n), mpf(x)
        nu = n + mpf(1) / 2
        if kind == "j":
            return mpmath.sqrt(mpmath.pi / (2 * x)) * mpmath.besselj(nu, x)
        if kind == "y":
            return mpmath.sqrt(mpmath.pi / (2 * x)) * mpmath.bessely(nu, x)
        if kind == "i":
            return mpmath.sqrt(mpmath.pi / (2 * x)) * mpmath.besseli(nu, x)
        return mpmath.sqrt(2 / (mpmath.pi * x)) * mpmath.besselk(nu, x)  # k0 = e^-x/x
    return f


def hurwitz_em(s, q):
    """zeta(s, q) by direct summation of 2000 terms and a long Euler-Maclaurin tail at high
    precision. mpmath's own zeta(s, q) loses digits for large s and q (zeta(30, 100) is off
    by 2.5e-11), so it serves only as a cross-check."""
    with mpmath.workdps(60):
        s, q = mpf(s), mpf(q)
        n = 2000
        total = mpmath.fsum((q + k) ** -s for k in range(n))
        w = q + n
        total += w ** (1 - s) / (s - 1) + w ** -s / 2
        for j in range(1, 25):
            total += (mpmath.bernoulli(2 * j) / mpmath.factorial(2 * j)
                      * mpmath.rf(s, 2 * j - 1) * w ** (-s - 2 * j + 1))
        return total


# Starting points of the zeta inverses: each y was made from a known s, so the root is near it.
_ZETA_START = {}


def zeta_inverse_points(svals, q=None):
    """(y, [q]) cases where y is zeta(s[, q]) rounded to double; the reference is the exact s
    with zeta(s[, q]) = y, found by a secant search from s."""
    out = []
    for s in svals:
        y = float(mpmath.zeta(s) if q is None else hurwitz_em(s, q))
        _ZETA_START[(y, q)] = s
        out.append((y,) if q is None else (y, q))
    return out


def zeta_inverse(y, q=None):
    start = mpf(_ZETA_START[(y, q)])
    if q is None:
        return mpmath.findroot(lambda s: mpmath.zeta(s) - y, start)
    return mpmath.findroot(lambda s: hurwitz_em(s, q) - y, start)


# Airy/Bessel switches: Ai/Bi at +-2.09 and 8.3203353; Bessel J/Y at D = 13.69 + nu^2/4,
# I at 0.2 nu^2 + 25, K at 0.185 nu^2 + 25 and x = 1.5 + nu/2.
BESSEL_X = sorted(set(logs(1e-3, 60.0, 70) + lin(0.1, 40.0, 50) + [1.0, 2.0, 4.0, 5.0, 20.0]))
SPH_X = sorted(set(logs(1e-2, 200.0, 60)))

# --- Exponential and elliptic integrals, orthogonal polynomials, polylogarithm, sine integrals ---

def en_ref(n, x):
    """E_|n|(x). mpmath's expint cancels badly at large orders and arguments, so the working
    precision is doubled until two successive values agree to well beyond the digits written."""
    n = abs(int(n))
    dps, prev = 60, None
    while True:
        with mpmath.workdps(dps):
            v = mpmath.expint(n, mpf(x))
        if prev is not None and abs(v - prev) <= abs(v) * mpf(10) ** (-DIGITS - 5):
            return v
        prev, dps = v, dps * 2
        if dps > 20000:
            raise RuntimeError(f"E_{n}({x}) does not settle")


def even(f):
    return lambda x: f(abs(mpf(x)))


def laguerre_sum(n, a, x):
    """L_n^(a)(x) by its finite sum, exact at every x (hypergeometric forms stall at x = 0)."""
    x = mpf(x)
    return mpmath.fsum((-1) ** k * mpmath.binomial(n + a, n - k) * x ** k / mpmath.factorial(k)
                       for k in range(n + 1))


def assoc_legendre_ref(l, m, x):
    """P_l^m(x) with the Condon-Shortley phase, from the exact coefficients of P_l (hypergeometric
    forms stall where the value is 0)."""
    x, am = mpf(x), abs(m)
    coeffs = {l - 2 * k: mpf((-1) ** k * mpmath.binomial(l, k) * mpmath.binomial(2 * l - 2 * k, l))
              / 2 ** l for k in range(l // 2 + 1)}
    deriv = mpmath.fsum(c * mpmath.ff(p, am) * x ** (p - am) for p, c in coeffs.items() if p >= am)
    v = (-1) ** am * (1 - x * x) ** (mpf(am) / 2) * deriv
    if m < 0:
        v = (-1) ** am * mpmath.factorial(l - am) / mpmath.factorial(l + am) * v
    return v


def brillouin_ref(j, x):
    j, x = mpf(int(j)), mpf(x)
    a, b = 2 * j, 2 * j + 1
    return (b / a) * mpmath.coth(b * x / a) - (1 / a) * mpmath.coth(x / a)


def kaiser_ref(x, beta):
    t = 2 * mpf(x) - 1
    return mpmath.besseli(0, beta * mpmath.sqrt(1 - t * t)) / mpmath.besseli(0, beta)


EXPINT_X = sorted(set(logs(1e-6, 700.0, 90) + lin(0.1, 70.0, 60)
                      + around([2.0, 4.0, 8.0, 16.0, 32.0, 64.0])))
EN_X = sorted(set(logs(1e-4, 200.0, 40) + [0.5, 1.0, 1.5, 10.0]))
SICI_X = sorted(set(logs(1e-8, 1e8, 80) + lin(0.2, 40.0, 60) + around([4.0, 8.0])))
# Shi and Chi overflow a double just above 710.
SHICHI_X = sorted(set(logs(1e-8, 705.0, 80) + lin(0.5, 120.0, 60) + around([8.0, 18.0, 88.0])))
ELL_K = [0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99, 0.999999, -0.6]
ELL_PHI = [-7.0, -1.0, 0.2, 0.7, 1.2, 1.5707963267948966, 2.0, 3.5, 4.0, 10.0]
ELL_N = [-0.9, -0.5, -0.3, 0.0, 0.3, 0.8, 1.0, 3.0]
POLY_X = [-3.0, -1.0, -0.7, -0.2, 0.0, 0.3, 0.5, 0.9, 1.0, 2.5, 7.0]
LEG_X = [-1.0, -0.9, -0.5, -0.1, 0.0, 0.2, 0.5, 0.77, 0.99, 1.0]
POLYLOG_X = sorted(set(lin(-0.999, 0.999, 41) + [-50.0, -7.0, -2.0, -1.5, -1.0, 0.74, 0.75,
                                                 0.8, 0.81, 0.87, 0.875, 0.88, 0.99, 0.999999, 1.0]))


FUNCTIONS = {
    "erfc_inv": lambda: (one(sorted(set(logs(1e-300, 1e-3, 60) + lin(0.001, 1.999, 81)
                                       + [2 - x for x in logs(1e-15, 1e-3, 20)]
                                       + around([0.2706705664732254, 2 * (1 - 0.8646647167633873)])))),
                         erfc_inv),
    "erf_inv": lambda: (one(sorted(set(lin(-0.999, 0.999, 81) + logs(1e-12, 0.5, 40)
                                      + [-x for x in logs(1e-12, 0.5, 20)]
                                      + [1 - x for x in logs(1e-16, 1e-3, 30)]))),
                        erf_inv),
    "dawson": lambda: (one(sorted(set(lin(-10, 10, 81) + logs(1e-6, 1e10, 80)
                                     + around([3.25, 6.25, 1e9])))),
                       dawson),
    "airy_ai": lambda: (one(sorted(set(lin(-60, 10, 141) + logs(1e-4, 103.0, 40)
                                      + around([-2.09, 2.09, 8.3203353])))),
                        mpmath.airyai),
    "airy_bi": lambda: (one(sorted(set(lin(-60, 10, 141) + logs(1e-4, 103.0, 40)
                                      + around([-2.09, 2.09, 8.3203353])))),
                        mpmath.airybi),
    "rzeta": lambda: (one(sorted(set(lin(-60, 60, 121) + lin(-1, 1, 41) + lin(1.05, 11, 41)
                                    + rnd(-170, 126, 60, 7) + [-0.005, -0.01, 0.5, 2.5, 3.0]
                                    + around([-0.01, 10.0, 50.0])) - {1.0})),
                      mpmath.zeta),
    "hzeta": lambda: ([(s, q) for s in [-3.5, -1.0, 0.5, 1.5, 2.0, 2.5, 3.0, 5.0, 10.0, 30.0]
                       for q in [0.1, 0.5, 1.0, 1.5, 2.0, 3.7, 10.0, 100.0, 1e5]]
                      + [(s, q) for s in [1.5, 2.0, 3.0, 5.0] for q in [1e7, 2e8, 1e12]]
                      + [(2.0, -0.5), (4.0, -2.5), (3.0, -0.25)],
                      hurwitz_em),
    "eta": lambda: (one(sorted(set(lin(-40, 70, 111) + lin(-1, 3, 41) + [1.0, 63.0, 64.0]))),
                    mpmath.altzeta),
    "digamma": lambda: (one(sorted(set(lin(-9.75, 30, 160) + logs(1e-6, 1e20, 60)
                                      + [-0.5, 0.5, 1.0, 1.5, 2.0, 10.0, 1.46163214496836234])
                                  - {float(k) for k in range(-10, 1)})),
                        mpmath.digamma),
    "bessel_jn": lambda: (with_orders([0, 1, 2, 3, 5, 10, 20, 50], BESSEL_X), mpmath.besselj),
    "bessel_yn": lambda: (with_orders([0, 1, 2, 3, 5, 10, 20], BESSEL_X), mpmath.bessely),
    "bessel_in": lambda: (with_orders([0, 1, 2, 3, 5, 10, 20, 50], BESSEL_X), mpmath.besseli),
    "bessel_kn": lambda: (with_orders([0, 1, 2, 3, 5, 10, 20], BESSEL_X), mpmath.besselk),
    "sph_bessel_jn": lambda: (with_orders([-31, -4, -1, 0, 1, 2, 3, 4, 7, 12, 30, 100], SPH_X),
                                  sph("j")),
    "sph_bessel_yn": lambda: (with_orders([-31, -4, -1, 0, 1, 2, 3, 4, 7, 12, 30, 100], SPH_X),
                                  sph("y")),
    "sph_bessel_in": lambda: (with_orders([-3, -1, 0, 1, 2, 3, 4, 7, 12, 30, 100], SPH_X),
                              sph("i")),
    "sph_bessel_kn": lambda: (with_orders([-4, -1, 0, 1, 2, 3, 4, 7, 12], SPH_X), sph("k")),
    "rzeta_inv": lambda: (zeta_inverse_points(lin(-1.9, 0.9, 15) + lin(1.1, 10, 25)),
                          zeta_inverse),
    "hzeta_inv": lambda: (zeta_inverse_points(lin(1.2, 12, 20), 2.0)
                          + zeta_inverse_points(lin(1.2, 30, 20), 3.5),
                          zeta_inverse),
    # Exponential, elliptic, sine and cosine integrals, polynomials, polylogarithm, windows.
    "ei": lambda: (one(sorted(set(EXPINT_X + [-x for x in logs(1e-6, 700.0, 40)]))), mpmath.ei),
    "en": lambda: (with_orders([-2, 0, 1, 2, 3, 5, 10, 20, 49, 50, 51, 100, 1000, 100000], EN_X),
                   en_ref),
    "li": lambda: (one(sorted(set(logs(1e-300, 1e300, 80) + lin(0.05, 30.0, 60)
                                 + [0.5, 0.999, 1.001, 2.0, 1.45136923488338]))), mpmath.li),
    "si": lambda: (one(sorted(set(SICI_X + [-x for x in SICI_X[::4]]))), mpmath.si),
    "ci": lambda: (one(sorted(set(SICI_X + [-x for x in SICI_X[::4]]))), even(mpmath.ci)),
    "shi": lambda: (one(sorted(set(SHICHI_X + [-x for x in SHICHI_X[::4]]))), mpmath.shi),
    "chi": lambda: (one(sorted(set(SHICHI_X + [-x for x in SHICHI_X[::4]]))), even(mpmath.chi)),
    "sinc": lambda: (one(sorted(set(lin(-30.0, 30.0, 61) + logs(1e-8, 1e6, 40)) - {0.0})),
                     lambda x: mpmath.sin(x) / x),
    "sinhc": lambda: (one(sorted(set(lin(-30.0, 30.0, 61) + logs(1e-8, 700.0, 40)) - {0.0})),
                      lambda x: mpmath.sinh(x) / x),
    "jinc": lambda: (one(sorted(set(lin(-30.0, 30.0, 61) + logs(1e-6, 200.0, 30)) - {0.0})),
                     lambda x: mpmath.besselj(1, x) / x),
    "comp_ellint_1": lambda: (one(ELL_K), lambda k: mpmath.ellipk(mpf(k) ** 2)),
    "comp_ellint_2": lambda: (one(ELL_K + [1.0]), lambda k: mpmath.ellipe(mpf(k) ** 2)),
    "comp_ellint_3": lambda: ([(k, n) for k in ELL_K for n in ELL_N],
                              lambda k, n: mpmath.ellippi(-mpf(n), mpf(k) ** 2)),
    "ellint_1": lambda: ([(k, p) for k in ELL_K for p in ELL_PHI],
                         lambda k, p: mpmath.ellipf(p, mpf(k) ** 2)),
    "ellint_2": lambda: ([(k, p) for k in ELL_K + [1.0] for p in ELL_PHI],
                         lambda k, p: mpmath.ellipe(p, mpf(k) ** 2)),
    "ellint_3": lambda: ([(k, n, p) for k in [0.0, 0.5, 0.9] for n in ELL_N for p in ELL_PHI],
                         lambda k, n, p: mpmath.ellippi(-mpf(n), p, mpf(k) ** 2)),
    "hermite": lambda: (with_orders([0, 1, 2, 3, 5, 10, 30, 100], POLY_X),
                        lambda n, x: mpmath.hermite(n, x)),
    "laguerre": lambda: (with_orders([-6, -2, -1, 0, 1, 2, 3, 5, 10, 30, 100], POLY_X),
                         lambda n, x: laguerre_sum(n, 0, x) if n >= 0
                         else mpmath.exp(x) * laguerre_sum(-n - 1, 0, -mpf(x))),
    "assoc_laguerre": lambda: ([(n, a, x) for n in [0, 1, 2, 5, 12] for a in [0, 1, 3, 10]
                               for x in POLY_X],
                               laguerre_sum),
    "legendre": lambda: (with_orders([-5, -1, 0, 1, 2, 3, 6, 20, 101], LEG_X),
                         lambda n, x: mpmath.legendre(n if n >= 0 else -n - 1, x)),
    "assoc_legendre": lambda: ([(l, m, x) for l in [0, 1, 2, 3, 6, 15] for m in [-3, -1, 0, 1, 2, 5]
                               for x in LEG_X[1:-1] if abs(m) <= l],
                               assoc_legendre_ref),
    "polygamma": lambda: ([(n, x) for n in [-1, 0, 1, 2, 3, 6]
                           for x in [0.1, 0.5, 1.0, 1.5, 2.0, 3.0, 7.25, 30.0, 1000.0]],
                          lambda n, x: mpmath.loggamma(x) if n < 0 else mpmath.psi(n, x)),
    "polylog": lambda: (with_orders([-1, 0, 1, 2, 3, 4, 5, 8, 20], POLYLOG_X),
                        lambda n, x: (mpmath.inf if n < 2 and x == 1 else mpmath.polylog(n, x))),
    "brillouin": lambda: (with_orders([1, 2, 5, 50],
                                      sorted(set(lin(-5.0, 5.0, 21)
                                                 + [1e-12, 1e-5, 0.05, 0.2, 30.0]) - {0.0})),
                          brillouin_ref),
    "langevin": lambda: (one(sorted(set(lin(-10.0, 10.0, 41) + logs(1e-12, 40.0, 40)) - {0.0})),
                         lambda x: mpmath.coth(x) - 1 / mpf(x)),
    "kaiser": lambda: ([(x, b) for x in [0.0, 0.05, 0.25, 0.5, 0.7, 0.99, 1.0]
                        for b in [0.5, 3.0, 8.6, 40.0]],
                       kaiser_ref),
}


def fmt_arg(a):
    return str(a) if isinstance(a, int) else repr(float(a))


def fmt_value(v):
    if mpmath.isnan(v):
        return "nan"
    if mpmath.isinf(v):
        return "inf" if v > 0 else "-inf"
    if isinstance(v, mpmath.mpc):
        v = v.real
    return mpmath.nstr(v, DIGITS, min_fixed=1, max_fixed=0)


def write(name, out_dir):
    cases, f = FUNCTIONS[name]()
    mp.dps = 50
    lines = [f"# {name}: reference values by tools/mpmath_reference.py (mpmath {mpmath.__version__})",
             "# arguments..., value"]
    for args in cases:
        with mpmath.workdps(50):
            v = f(*args)
        lines.append(" ".join([fmt_arg(a) for a in args] + [fmt_value(v)]))
    path = os.path.join(out_dir, f"{name}.txt")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    print(f"{path}: {len(cases)} cases")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "tests", "math", "data"))
    ap.add_argument("names", nargs="*")
    args = ap.parse_args()
    names = args.names or list(FUNCTIONS)
    unknown = [n for n in names if n not in FUNCTIONS]
    if unknown:
        sys.exit(f"unknown function(s): {', '.join(unknown)}; known: {', '.join(FUNCTIONS)}")
    os.makedirs(args.out, exist_ok=True)
    for n in names:
        write(n, args.out)


if __name__ == "__main__":
    main()
