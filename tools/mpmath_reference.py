#!/usr/bin/env python3
"""Writes reference values of the special functions, computed with mpmath, to
tests/math/data/<name>.txt.

Usage: mpmath_reference.py [--out DIR] [--wide] [NAME ...]     (no NAME: every function)

--wide writes the larger sampling of the accuracy report (bench/math/data/) instead of the
test sets: magnitudes log-uniform over the whole argument range, dense next to every method
switch and next to the zeros of each function.

Each function is one entry of FUNCTIONS: a list of argument tuples (all exactly representable
doubles or ints, since script arguments are doubles) and a callable giving the exact value at
those arguments. File format, one case a line: the arguments, then the reference value with
25 significant digits, separated by spaces; '#' starts a comment line. Adding a function means
adding one entry; the output is deterministic.
"""
import argparse
import math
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


def hurwitz_em_precise(s, q):
    """hurwitz_em with the working precision raised for s < 0, where the direct terms and the
    tail cancel by up to 2000^(1 - s)."""
    with mpmath.workdps(60 + int(max(0, -s) * 4) + 20):
        s_, q_ = mpf(s), mpf(q)
        n = 2000
        total = mpmath.fsum((q_ + k) ** -s_ for k in range(n))
        w = q_ + n
        total += w ** (1 - s_) / (s_ - 1) + w ** -s_ / 2
        for j in range(1, 25):
            total += (mpmath.bernoulli(2 * j) / mpmath.factorial(2 * j)
                      * mpmath.rf(s_, 2 * j - 1) * w ** (-s_ - 2 * j + 1))
        return +total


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


# Far out on the oscillating side, as far as a double's phase is resolved (about -1.7e16).
AIRY_FAR = [-x for x in logs(1e3, 1.7e16, 14)]


# Roots 1 + 10^-k (y from about 10 to 1e15), and targets y beyond, up to the inverses' reach
# near 9.2e18, whose roots lie closer to 1 than a double next to 1 can: there zeta(s) is near
# 1/(s - 1).
NEXT_TO_THE_POLE = [1 + 10.0 ** -k for k in range(1, 16)] + [1.3, 1.05, 1 + 3e-7]
POLE_TARGETS = [3e15, 1e16, 1e17, 1e18, 9e18]


def zeta_inverse_targets(ys, q=None):
    """(y, [q]) cases for targets y next to the pole, the root searched from 1 + 1/y."""
    for y in ys:
        _ZETA_START[(y, q)] = None  # 1 + 1/y, formed at the working precision
    return [(y,) if q is None else (y, q) for y in ys]


def zeta_inverse(y, q=None):
    start = _ZETA_START[(y, q)]
    start = 1 + 1 / mpf(y) if start is None else mpf(start)
    f = mpmath.zeta if q is None else (lambda s: hurwitz_em(s, q))
    if y > 2:  # next to the pole the secant steps of zeta(s) - y overshoot; 1/zeta(s) is tame
        return mpmath.findroot(lambda s: 1 / f(s) - 1 / mpf(y), start)
    return mpmath.findroot(lambda s: f(s) - y, start)


# Airy/Bessel switches: Ai/Bi at +-2.09 and 8.3203353; Bessel J/Y at D = 13.69 + nu^2/4,
# I at 0.2 nu^2 + 25, K at 0.185 nu^2 + 25 and x = 1.5 + nu/2.
BESSEL_X = sorted(set(logs(1e-3, 60.0, 70) + lin(0.1, 40.0, 50) + [1.0, 2.0, 4.0, 5.0, 20.0]
                     + around([2.0, 24.0], 1e-12)))
# Where the oscillating functions once overflowed or lost digits: far out, and past 24 where the
# large-argument expansion takes over; orders 20 and 50 switch to it at n^2/8 = 50 and 312.5.
BESSEL_FAR = [30.0, 50.0 * (1 - 1e-12), 50.0 * (1 + 1e-12), 100.0, 312.0, 313.0, 1e3, 1e5,
              1.6e5, 3.3e7, 1e12, 1.6e12, 1e20, 1e300]


def bessel_zero_cases():
    """(kind, n, x), kind 0 for J and 1 for Y: zeros 1, 2, 4 and 7 of orders 0 and 1 rounded to
    double, one ULP either side, and points 1e-9 and 1e-4 away."""
    out = []
    for kind, zero in ((0, mpmath.besseljzero), (1, mpmath.besselyzero)):
        for n in (0, 1):
            for k in (1, 2, 4, 7):
                z = float(zero(n, k))
                xs = [z, math.nextafter(z, 0), math.nextafter(z, 100)] + near([z], (1e-9, 1e-4))
                out += [(kind, n, x) for x in sorted(set(xs))]
    return out


def bessel_high_order_zero_cases():
    """(kind, n, x): zeros 1, 3 and 8 of J and Y of orders 2, 5, 20, 50 and 100, and points 1e-6
    and 1e-4 away (values 1e-5 to 1e-2 of the amplitude), all in the recurrence range x > n,
    below and above x = 24."""
    out = []
    for kind, zero in ((0, mpmath.besseljzero), (1, mpmath.besselyzero)):
        for n in (2, 5, 20, 50, 100):
            for k in (1, 3, 8):
                z = float(zero(n, k))
                out += [(kind, n, x) for x in sorted(set(near([z], (1e-6, 1e-4)))) if x != z]
    return out


def bessel_taylor_seam_cases():
    """(kind, n, x), kind 0, 1, 2 for J, Y, K: the ends of the tabulated Taylor expansions of
    orders 0 and 1 (1.75 and 24.75) and the points halfway between two centres, where the
    series runs longest and the centre changes, with integer orders from the recurrence. K's
    polynomials are tabulated per centre (with the series about 0 below 1.75): every seam."""
    seams = [1.75 + 0.5 * i for i in range(0, 47, 3)] + [24.75]
    xs = sorted(set(near(seams, (1e-12,))))
    k_xs = sorted(set(near([1.75 + 0.5 * i for i in range(47)], (1e-12,))))
    return [(kind, n, x) for kind in (0, 1, 2) for n in (0, 1, 2, 5, 20)
            for x in (k_xs if kind == 2 else xs) if not (kind == 0 and n >= x)]


def bessel_any_kind(kind, n, x):
    return (mpmath.besselj, mpmath.bessely, mpmath.besselk)[int(kind)](int(n), x)


def bessel_recurred(kind, n, x):
    """J_n(x) (kind 0) or Y_n(x) (kind 1) for orders too large for mpmath's own series: Y by the
    upward recurrence from Y_0 and Y_1, J by Miller's backward recurrence from far above both n
    and x, normalised by J_0 or J_1 (whichever is the larger); both stable in that direction."""
    n, x = int(n), mpf(x)
    with mpmath.workdps(60):
        if kind == 1:
            a, b = mpmath.bessely(0, x), mpmath.bessely(1, x)
            for k in range(1, n):
                a, b = b, 2 * k / x * b - a
            return b if n >= 1 else a
        top = int(max(n, x)) + 60 * int(max(n, x) ** (1 / 3.0)) + 200
        hi, lo, want = mpf(0), mpf(1), None
        for k in range(top, 0, -1):
            hi, lo = lo, 2 * k / x * lo - hi  # lo = J_(k-1), hi = J_k (unnormalised)
            if k - 1 == n:
                want = lo
            if abs(lo) > mpf(10) ** 500:
                hi, lo = hi / mpf(10) ** 500, lo / mpf(10) ** 500
                want = want / mpf(10) ** 500 if want is not None else None
        j0, j1 = mpmath.besselj(0, x), mpmath.besselj(1, x)
        return want * (j0 / lo if abs(j0) > abs(j1) else j1 / hi)


def in_double_range(n, x):
    """Below the turning point J_n(x) ~ exp(-n (atanh t - t)), t = sqrt(1 - (x/n)^2)."""
    if x <= 0 or x >= n:
        return x > 0
    t = mpmath.sqrt(1 - (mpf(x) / n) ** 2)
    return n * (mpmath.atanh(t) - t) < 650


def bessel_large_order_cases():
    """(kind, n, x): orders 1e4 and 1e5 around the turning point x = n (from n^(1/3) to 1e3
    n^(1/3) on either side, across the change of method) and a few multiples of n beyond."""
    out = []
    for n in (10000, 100000):
        c = n ** (1 / 3.0)
        xs = [float(n), float(n - 1), float(n + 1)]
        xs += [float(round(n + sgn * k * c, 3)) for k in (0.5, 2, 8, 30, 100, 300, 1000)
               for sgn in (-1, 1)]
        xs += [n * 1.5, n * 3.0, n * 10.0]
        out += [(kind, n, x) for kind in (0, 1) for x in sorted(set(xs)) if in_double_range(n, x)]
    return out


def bessel_cases(orders, far=True, negative=False):
    xs = BESSEL_X + (BESSEL_FAR if far else [])
    cases = with_orders(orders, xs)
    if negative:
        cases += with_orders(orders, [-x for x in xs[::7]])
    return cases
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


def tiny_dps(x):
    """Working digits for differences of coth terms that cancel like 1/x near x = 0."""
    x = mpf(x)
    return 60 + (int(-2 * mpmath.log10(abs(x))) if x != 0 and abs(x) < 1 else 0)


def langevin_ref(x):
    with mpmath.workdps(tiny_dps(x)):
        x = mpf(x)
        return mpmath.coth(x) - 1 / x


def polylog_ref(n, x):
    """Li_n(x); mpmath's polylog(1, x) = -log(1 - x) loses tiny x, so the power series there."""
    x = mpf(x)
    if x != 0 and abs(x) < mpf("1e-4"):
        return mpmath.fsum(x ** k / mpf(k) ** n for k in range(1, 12))
    return mpmath.polylog(n, x)


def brillouin_ref(j, x):
    with mpmath.workdps(tiny_dps(x)):
        return _brillouin(j, x)


def _brillouin(j, x):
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
# Beyond the rational forms (from 1e9) up to the end of the doubles.
SICI_FAR = sorted(set(logs(1e8, 1e300, 40) + around([1e9], 1e-12) + [2.5e9, 1e10, 1e14]))
SICI_FAR_EXPONENTS = [9.2, 9.5, 10, 11, 12.3, 14, 17, 25, 60, 150, 299]
# Shi and Chi overflow a double just above 710.
SHICHI_X = sorted(set(logs(1e-8, 705.0, 80) + lin(0.5, 120.0, 60) + around([8.0, 18.0, 88.0])))
ELL_K = [0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99, 0.999999, -0.6]
ELL_PHI = [-7.0, -1.0, 0.2, 0.7, 1.2, 1.5707963267948966, 2.0, 3.5, 4.0, 10.0]
ELL_N = [-0.9, -0.5, -0.3, 0.0, 0.3, 0.8, 1.0, 3.0]
POLY_X = [-3.0, -1.0, -0.7, -0.2, 0.0, 0.3, 0.5, 0.9, 1.0, 2.5, 7.0]
LEG_X = [-1.0, -0.9, -0.5, -0.1, 0.0, 0.2, 0.5, 0.77, 0.99, 1.0]
POLYLOG_X = sorted(set(lin(-0.999, 0.999, 41) + [-50.0, -7.0, -2.0, -1.5, -1.0, 0.74, 0.75,
                                                 0.8, 0.81, 0.87, 0.875, 0.88, 0.99, 0.999999, 1.0]))


def near_multiples_of_pi(exponents, offset=0.0):
    """The doubles nearest (k + offset) pi for k near 10^e: there sin x (offset 0) or cos x
    (offset 0.5) is below the double spacing, and Ci or Si - pi/2 lives on the next term of its
    asymptotic form."""
    out = []
    for e in exponents:
        with mpmath.workdps(int(e) + 40):
            k = mpmath.nint(mpf(10) ** e / mp.pi)
            for dk in (0, 1, 7):
                out.append(float((k + dk + offset) * mp.pi))
    return out


def closest_to_multiples_of_pi(top, per_binade=2):
    """The doubles below top nearest to a multiple of pi, per_binade of them in each binade
    from 2 up: x = m 2^(e - 52) is nearest k pi where k pi 2^(52 - e) is nearest an integer,
    found for every k in 128-bit fixed point."""
    out = []
    with mpmath.workdps(80):
        for e in range(1, int(math.log2(top)) + 1):
            scale = 2 ** (52 - e)
            step = int(mp.pi * scale * 2 ** 128)
            lo, hi = 2.0 ** e, min(2.0 ** (e + 1), top)
            dist = []
            for k in range(math.ceil(lo / math.pi), math.floor(hi / math.pi) + 1):
                r = (k * step) & (2 ** 128 - 1)
                dist.append((min(r, 2 ** 128 - r), k))
            for _, k in sorted(dist)[:per_binade]:
                x = ((k * step + 2 ** 127) >> 128) / scale
                if lo <= x < hi:
                    out.append(x)
    return out


def sinc_kernel_points():
    """Arguments of sinc's double kernel (|x| = n pi/128 + u, 0.78 < |x| < 1.5 * 2^20): a point
    inside every table interval n mod 256 near the bottom and near the top of the range, the
    doubles either side of the switches between intervals ((n + 1/2) pi/128), points just
    above and below 2^-26 from multiples of pi/128 (where the kernel gives way), the doubles
    next to multiples of pi/2 up to the largest, the doubles nearest to multiples of pi (where
    sin x is smallest) and the ends of the range."""
    out = []
    with mpmath.workdps(50):
        theta = mp.pi / 128
        for base in (32, 2 ** 25):
            out += [float((base + n + mpf("0.37")) * theta) for n in range(256)]
        for n in [32, 33, 63, 64, 65, 127, 128, 191, 192, 255, 256, 4097, 2 ** 25 + 7,
                  64000000]:
            x = float((n + mpf(1) / 2) * theta)
            out += [math.nextafter(x, 0), x, math.nextafter(x, math.inf)]
        for n in [33, 64, 100, 128, 200, 256, 5000, 2 ** 25 + 3, 64000000]:
            for d in (mpf("0.99"), mpf("1.01")):
                out += [float(n * theta + d * mpf(2) ** -26), float(n * theta - d * mpf(2) ** -26)]
        for k in [1, 2, 3, 4, 7, 100, 12345, 600000, 1000000]:
            x = float(k * mp.pi / 2)
            out += [x, math.nextafter(x, 0), math.nextafter(x, math.inf),
                    math.nextafter(math.nextafter(x, math.inf), math.inf)]
    top = 1.5 * 2.0 ** 20
    out += [math.nextafter(0.78, 1.0), math.nextafter(top, 0), top - 1e-3, 1.0, 2.0, 100.0]
    out += closest_to_multiples_of_pi(top)
    return sorted(set(out + [-x for x in out[::5]]))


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
                                      + around([-2.09, 2.09, 8.3203353]) + AIRY_FAR))),
                        mpmath.airyai),
    "airy_bi": lambda: (one(sorted(set(lin(-60, 10, 141) + logs(1e-4, 103.0, 40)
                                      + around([-2.09, 2.09, 8.3203353]) + AIRY_FAR))),
                        mpmath.airybi),
    "rzeta": lambda: (one(sorted(set(lin(-60, 60, 121) + lin(-1, 1, 41) + lin(1.05, 11, 41)
                                    + rnd(-170, 126, 60, 7) + [-0.005, -0.01, 0.5, 2.5, 3.0]
                                    + around([-0.01, 10.0, 50.0])
                                    + around([-2.0, -18.0, -60.0, -150.0], 2e-15)) - {1.0})),
                      mpmath.zeta),
    "hzeta": lambda: ([(s, q) for s in [-3.5, -1.0, 0.5, 1.5, 2.0, 2.5, 3.0, 5.0, 10.0, 30.0]
                       for q in [0.1, 0.5, 1.0, 1.5, 2.0, 3.7, 10.0, 100.0, 1e5]]
                      + [(s, q) for s in [1.5, 2.0, 3.0, 5.0] for q in [1e7, 2e8, 1e12]]
                      + [(2.0, -0.5), (4.0, -2.5), (3.0, -0.25)]
                      + [(s, q) for s in [-8.0, -7.5, -6.0, -3.0, -2.9999999999, -1.0001, -0.5, -1e-10]
                         for q in around([0.5, 1.5, 2.0], 1e-12) + [0.01, 0.3, 1.0 + 2.0 ** -40, 1.9]
                         if not (q == 0.5 and s % 2 == 0)],  # exact zeros: no relative error
                      hurwitz_em_precise),
    "eta": lambda: (one(sorted(set(lin(-40, 70, 111) + lin(-1, 3, 41) + [1.0, 63.0, 64.0]
                                  + around([1.0], 1e-6) + around([1.0], 1e-10)
                                  + around([1.0], 1e-14)))),
                    mpmath.altzeta),
    "digamma": lambda: (one(sorted(set(lin(-9.75, 30, 160) + logs(1e-6, 1e20, 60)
                                      + [-0.5, 0.5, 1.0, 1.5, 2.0, 10.0, 1.46163214496836234]
                                      + around([1.4616321449683623], 4e-16)
                                      + around([1.4616321449683623], 1e-12))
                                  - {float(k) for k in range(-10, 1)})),
                        mpmath.digamma),
    "bessel_jn": lambda: (bessel_cases([0, 1, 2, 3, 7, 10, 20, 50], negative=True),
                          mpmath.besselj),
    "bessel_yn": lambda: (bessel_cases([0, 1, 2, 3, 7, 10, 20, 50]), mpmath.bessely),
    "bessel_in": lambda: (bessel_cases([0, 1, 2, 3, 5, 10, 20, 50], far=False, negative=True)
                          + with_orders([0, 1, 5, 50], [100.0, 320.0, 600.0, 700.0]),
                          mpmath.besseli),
    "bessel_kn": lambda: (bessel_cases([0, 1, 2, 3, 5, 10, 20], far=False)
                          + with_orders([0, 1, 5, 50], [100.0, 320.0, 600.0, 700.0]),
                          mpmath.besselk),
    "bessel_large_orders": lambda: (bessel_large_order_cases(), bessel_recurred),
    "bessel_jy_zeros": lambda: (bessel_zero_cases(),
                                lambda kind, n, x: (mpmath.besselj if kind == 0
                                                    else mpmath.bessely)(int(n), x)),
    "bessel_jy_zeros_high_orders": lambda: (bessel_high_order_zero_cases(),
                                            lambda kind, n, x: (mpmath.besselj if kind == 0
                                                                else mpmath.bessely)(int(n), x)),
    "bessel_taylor_seams": lambda: (bessel_taylor_seam_cases(), bessel_any_kind),
    "sph_bessel_jn": lambda: (with_orders([-31, -4, -1, 0, 1, 2, 3, 4, 7, 12, 30, 100], SPH_X),
                                  sph("j")),
    "sph_bessel_yn": lambda: (with_orders([-31, -4, -1, 0, 1, 2, 3, 4, 7, 12, 30, 100], SPH_X),
                                  sph("y")),
    "sph_bessel_in": lambda: (with_orders([-3, -1, 0, 1, 2, 3, 4, 7, 12, 30, 100], SPH_X),
                              sph("i")),
    "sph_bessel_kn": lambda: (with_orders([-4, -1, 0, 1, 2, 3, 4, 7, 12], SPH_X)
                              + with_orders([-16, 4, 10, 15, 20], [-15.0, -11.3, -7.2, -1.5]),
                              sph_k_any),
    "rzeta_inv": lambda: (zeta_inverse_points(lin(-1.9, 0.9, 15) + lin(1.1, 10, 25)
                                              + [20.0, 33.0, 45.5, 52.0] + NEXT_TO_THE_POLE)
                          + zeta_inverse_targets(POLE_TARGETS),
                          zeta_inverse),
    "hzeta_inv": lambda: (zeta_inverse_points(lin(1.2, 12, 20) + NEXT_TO_THE_POLE, 2.0)
                          + zeta_inverse_points(lin(1.2, 30, 20) + NEXT_TO_THE_POLE[::2], 3.5)
                          + zeta_inverse_points(NEXT_TO_THE_POLE[::3], 1e5)
                          + zeta_inverse_targets(POLE_TARGETS, 2.0),
                          zeta_inverse),
    # Exponential, elliptic, sine and cosine integrals, polynomials, polylogarithm, windows.
    "ei": lambda: (one(sorted(set(EXPINT_X + [-x for x in logs(1e-6, 700.0, 40)]
                                 + around([0.37250741078136663], 4e-16)
                                 + around([0.37250741078136663], 1e-9)
                                 + around([0.37250741078136663], 2e-2)))), mpmath.ei),
    "en": lambda: (with_orders([-2, 0, 1, 2, 3, 5, 10, 20, 49, 50, 51, 100, 1000, 100000], EN_X),
                   en_ref),
    "li": lambda: (one(sorted(set(logs(1e-300, 1e300, 80) + lin(0.05, 30.0, 60)
                                 + [0.5, 0.999, 1.001, 2.0, 1.45136923488338]))), mpmath.li),
    "shi": lambda: (one(sorted(set(SHICHI_X + [-x for x in SHICHI_X[::4]]))), mpmath.shi),
    "chi": lambda: (one(sorted(set(SHICHI_X + [-x for x in SHICHI_X[::4]]))), even(mpmath.chi)),
    "si": lambda: (one(sorted(set(SICI_X + [-x for x in SICI_X[::4]] + [1.5e10, 3e12]
                                 + SICI_FAR + near_multiples_of_pi(SICI_FAR_EXPONENTS, 0.5)))),
                   mpmath.si),
    "ci": lambda: (one(sorted(set(SICI_X + [-x for x in SICI_X[::4]]
                                 + around([0.6165054856207162, 3.3841804225511864], 1e-6)
                                 + SICI_FAR + near_multiples_of_pi(SICI_FAR_EXPONENTS)))),
                   even(mpmath.ci)),
    "sinc": lambda: (one(sorted(set(lin(-30.0, 30.0, 61) + logs(1e-8, 1e6, 40)
                                   + around([0.78, 1.5 * 2.0 ** 20], 1e-12)) - {0.0})),
                     lambda x: mpmath.sin(x) / x),
    "sinc_kernel": lambda: (one(sinc_kernel_points()), lambda x: mpmath.sin(x) / x),
    "sinhc": lambda: (one(sorted(set(lin(-30.0, 30.0, 61) + logs(1e-8, 700.0, 40)
                                    + around([2.0 ** -10, 1.0, 23.0, 40.0, 700.0], 1e-12))
                                - {0.0})),
                      lambda x: mpmath.sinh(x) / x),
    "jinc": lambda: (one(sorted(set(lin(-30.0, 30.0, 61) + logs(1e-6, 200.0, 30)
                                   + [13.5, 40.0, 91.7, 1.6e5, -1.6e5, 1e6, 1.6e12, -1.6e12])
                                - {0.0})),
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
    "polylog": lambda: (with_orders([-1, 0, 1, 2, 3, 4, 5, 8, 20], POLYLOG_X)
                        + with_orders([1, 2, 3], [-1e-10, 1e-10, -3e-30, 2e-300, -0.3]),
                        lambda n, x: (mpmath.inf if n < 2 and x == 1 else polylog_ref(n, x))),
    "brillouin": lambda: (with_orders([1, 2, 5, 50],
                                      sorted(set(lin(-5.0, 5.0, 21)
                                                 + [1e-12, 1e-5, 0.05, 0.2, 30.0]) - {0.0})),
                          brillouin_ref),
    "langevin": lambda: (one(sorted(set(lin(-10.0, 10.0, 41) + logs(1e-12, 40.0, 40)) - {0.0})),
                         lambda x: mpmath.coth(x) - 1 / mpf(x)),
    "boltzmann": lambda: (one([-11000.0, -745.0, -700.0, -100.0, -40.5, -1e-10, 0.0, 1e-10, 3.0,
                               40.0, 20000.0]), lambda x: 1 / (1 + mpmath.exp(-mpf(x)))),
    "boltzmann_inv": lambda: (one([5e-324, 1e-300, 1e-20, 1e-9, 0.25, 0.5, 0.75, 1 - 2 ** -52]),
                              lambda y: mpmath.log(mpf(y) / (1 - mpf(y)))),
    "hill_inv": lambda: ([(y, n) for y in [1e-300, 1e-9, 0.3, 0.8, 1 - 1e-9, 1 - 2 ** -52]
                          for n in [0.5, 2.0, -7.5]],
                         lambda y, n: (mpf(y) / (1 - mpf(y))) ** (1 / abs(mpf(n)))),
    "weibull": lambda: ([(x, k) for x in [1e-200, 1e-30, 1e-8, 0.5, 1.0, 3.0] for k in [0.5, 2.0, -5.0]],
                        lambda x, k: -mpmath.expm1(-mpf(x) ** abs(mpf(k)))),
    "weibull_inv": lambda: ([(y, k) for y in [5e-324, 1e-200, 1e-12, 0.5, 1 - 2 ** -52]
                             for k in [0.5, 2.0, -5.0]],
                            lambda y, k: (-mpmath.log1p(-mpf(y))) ** (1 / abs(mpf(k)))),
    "kaiser": lambda: ([(x, b) for x in [0.0, 1e-9, 0.05, 0.25, 0.5, 0.7, 0.99, 1 - 1e-9, 1.0]
                        for b in [0.5, 3.0, 8.6, 40.0, 300.0, 700.0]],
                       kaiser_ref),
}


# --- Wide sampling for the accuracy report -------------------------------------------------

def rlogs(a, b, n, seed):
    """n doubles log-uniformly distributed between a and b (both > 0), seeded."""
    r = random.Random(seed)
    la, lb = mpmath.log(a), mpmath.log(b)
    return [float(mpmath.exp(la + (lb - la) * r.random())) for _ in range(n)]


def near(points, rels=(1e-15, 1e-12, 1e-9, 1e-6, 1e-3)):
    """Points on both sides of each given point at several relative distances."""
    out = []
    for p in points:
        out.append(float(p))
        for e in rels:
            out += [float(p * (1 - e)), float(p * (1 + e))]
    return out


WIDE_ORDERS = [0, 1, 2, 3, 5, 7, 10, 15, 20, 30, 50, 100]


def bessel_wide_x(n, seed, zeros=None):
    """Whole range log-uniformly, the middle range densely, the switches of the methods (series
    at x^2 = 4(n + 1), Temme/Steed at 2, Hankel at 24 and n^2/8) and the first zeros."""
    xs = rlogs(1e-3, 1e300, 40, seed) + rlogs(1e-2, 1e4, 60, seed + 1)
    xs += rnd(2.0, 60.0, 30, seed + 2)
    xs += near([2 * (n + 1) ** 0.5, 2.0, 24.0, max(n * n / 8.0, 1.0)], (1e-12, 1e-6, 1e-2))
    if zeros:
        xs += near([float(zeros(n, k)) for k in (1, 2, 5)], (1e-9, 1e-6, 1e-3))
    return sorted(set(x for x in xs if x > 0))


def bessel_wide(zeros=None, negative=False):
    out = []
    for i, n in enumerate(WIDE_ORDERS):
        xs = bessel_wide_x(n, 100 + i, zeros)
        if negative:
            xs += [-x for x in xs[::3]]
        out += [(n, x) for x in xs]
    return out


def sph_wide(negative_orders, negative_x=False, top=1e300):
    """top: the end of the range; 1e300 for j and y, about 700 for i and k, which overflow or
    underflow a double beyond."""
    out = []
    for i, n in enumerate(negative_orders + [0, 1, 2, 3, 4, 7, 10, 12, 15, 20, 30, 100]):
        xs = rlogs(1e-3, 1e3, 50, 300 + i) + rnd(1.0, 40.0, 20, 400 + i)
        xs += rlogs(1e3, top, 12, 600 + i) if top > 1e3 else []
        if negative_x:
            xs += [-x for x in rnd(1.0, 30.0, 20, 500 + i)]
        out += [(n, x) for x in sorted(set(xs))]
    return out


def jzero(n, k):
    return mpmath.besseljzero(n, k)


def yzero(n, k):
    return mpmath.besselyzero(n, k)


WIDE = {
    "bessel_jn": lambda: (bessel_wide(jzero, negative=True), mpmath.besselj),
    "bessel_yn": lambda: (bessel_wide(yzero), mpmath.bessely),
    "bessel_in": lambda: ([(n, x) for n, x in bessel_wide(negative=True) if abs(x) < 720],
                          mpmath.besseli),
    "bessel_kn": lambda: ([(n, x) for n, x in bessel_wide() if x < 720], mpmath.besselk),
    "jinc": lambda: (one(sorted(set(rlogs(1e-6, 1e300, 150, 11) + rlogs(1.0, 200.0, 100, 12)
                                   + [-x for x in rlogs(1e-3, 1e15, 60, 13)]
                                   + near([float(jzero(1, k)) for k in (1, 2, 3, 10)])))),
             lambda x: mpmath.besselj(1, x) / x),
    "sph_bessel_jn": lambda: (sph_wide([-4, -1]), sph("j")),
    "sph_bessel_yn": lambda: (sph_wide([-4, -1]), sph("y")),
    "sph_bessel_in": lambda: (sph_wide([-3, -1], top=700.0), sph("i")),
    "sph_bessel_kn": lambda: (sph_wide([-4, -1], negative_x=True, top=700.0), sph_k_any),
}


def signed(xs, seed, every=3):
    """xs and the negatives of every third of them."""
    return sorted(set(xs + [-x for x in xs[::every]]))


def zeta_trivial_zeros():
    return near([-2.0 * k for k in range(1, 40, 3)], (1e-15, 1e-12, 1e-6))


def uniform_pairs(xs, ys, n, seed):
    r = random.Random(seed)
    return [(r.choice(xs), r.choice(ys)) for _ in range(n)]


WIDE.update({
    "erfc_inv": lambda: (one(sorted(set(rlogs(1e-300, 1.0, 150, 21) + rnd(0.0, 2.0, 80, 22)[1:]
                                       + [2 - x for x in rlogs(1e-16, 1.0, 60, 23)]))),
                         erfc_inv),
    "erf_inv": lambda: (one(signed(rlogs(1e-300, 0.5, 120, 24)
                                   + [1 - x for x in rlogs(1e-16, 0.5, 80, 25)], 26)), erf_inv),
    "airy_ai": lambda: (one(sorted(set(rnd(-1000.0, 103.0, 120, 27) + signed(rlogs(1e-8, 100.0, 60, 28), 29)
                                      + [-x for x in rlogs(1e3, 1e300, 40, 127)]
                                      + near([-2.09, 2.09, 8.3203353], (1e-15, 1e-9, 1e-4, 1e-2))
                                      + near([float(mpmath.airyaizero(k)) for k in (1, 2, 5, 20)],
                                             (1e-12, 1e-6, 1e-3))))),
                        mpmath.airyai),
    "airy_bi": lambda: (one(sorted(set(rnd(-1000.0, 103.0, 120, 30) + signed(rlogs(1e-8, 100.0, 60, 31), 32)
                                      + [-x for x in rlogs(1e3, 1e300, 40, 130)]
                                      + near([-2.09, 2.09, 8.3203353], (1e-15, 1e-9, 1e-4, 1e-2))
                                      + near([float(mpmath.airybizero(k)) for k in (1, 2, 5, 20)],
                                             (1e-12, 1e-6, 1e-3))))),
                        mpmath.airybi),
    # Below -170.6243 zeta and eta are 0 by definition (the reflection's gamma function
    # overflows a double there): the sampling ends at that edge.
    "rzeta": lambda: (one(sorted(set(rnd(-170.0, 126.0, 120, 33) + zeta_trivial_zeros()
                                    + rlogs(126.0, 1e300, 20, 133) + rnd(-170.6243, -160.0, 10, 134)
                                    + [1 + x for x in rlogs(1e-12, 200.0, 60, 34)]
                                    + [1 - x for x in rlogs(1e-12, 1.0, 30, 35)]) - {1.0})),
                      mpmath.zeta),
    "eta": lambda: (one(sorted(set(rnd(-100.0, 80.0, 100, 36) + [1 + x for x in rlogs(1e-14, 1.0, 40, 37)]
                                  + rlogs(80.0, 1e300, 20, 136) + rnd(-170.6243, -100.0, 20, 137)
                                  + [1 - x for x in rlogs(1e-14, 1.0, 40, 38)] + zeta_trivial_zeros()))),
                    mpmath.altzeta),
    "dawson": lambda: (one(signed(rlogs(1e-300, 1e300, 150, 145) + rnd(0.0, 12.0, 60, 146)[1:]
                                  + near([0.9241388730, 3.25, 6.25], (1e-12, 1e-6, 1e-3)), 147)),
                       dawson),
    "digamma": lambda: (one(sorted(set(rlogs(1e-300, 1e300, 120, 39)
                                      + [-x for x in rnd(0.0, 50.0, 60, 40)]
                                      + [-x for x in rlogs(50.0, 4e15, 30, 140)]
                                      + near([1.4616321449683623], (1e-16, 4e-16, 1e-15, 1e-12, 1e-6, 1e-3))
                                      + near([-0.5040830082644554, -1.5734984731623904],
                                             (1e-12, 1e-6)))
                                  - {float(k) for k in range(-60, 1)})),
                        mpmath.digamma),
    "ei": lambda: (one(sorted(set(signed(rlogs(1e-300, 700.0, 150, 41), 42)
                                 + near([0.37250741078136663], (1e-16, 4e-16, 1e-15, 1e-12, 1e-6, 1e-3, 2e-2))
                                 + near([2.0, 6.0, 10.0, 20.0, 40.0], (1e-12, 1e-3))))),
                   mpmath.ei),
    "en": lambda: ([(n, x) for n in [0, 1, 2, 3, 7, 20, 60, 200]
                    for x in sorted(set(rlogs(1e-6, 700.0, 30, 43 + n) + [1.0, 2.0]))], en_ref),
    "li": lambda: (one(sorted(set(rlogs(1e-300, 1e300, 120, 44) + rnd(0.0, 3.0, 40, 45)[1:]
                                 + near([1.4513692348833810], (1e-15, 1e-12, 1e-6, 1e-3))
                                 + near([1.0], (1e-14, 1e-8, 1e-3))) - {1.0})), mpmath.li),
    "si": lambda: (one(signed(rlogs(1e-300, 1e300, 200, 46) + near([4.0, 8.0, 1e9], (1e-12, 1e-3))
                              + near_multiples_of_pi(range(1, 300, 12), 0.5), 47)),
                   mpmath.si),
    "ci": lambda: (one(signed(rlogs(1e-300, 1e300, 200, 48)
                              + near([0.6165054856207162, 3.3841804225511864, 6.4270477440503686],
                                     (1e-12, 1e-6, 1e-3)) + near([4.0, 8.0, 1e9], (1e-12, 1e-3))
                              + near_multiples_of_pi(range(1, 300, 12)), 49)), even(mpmath.ci)),
    # Shi and Chi overflow a double from about 717.7 on.
    "shi": lambda: (one(signed(rlogs(1e-300, 717.0, 150, 50) + near([8.0, 18.0, 88.0], (1e-12, 1e-3)), 51)),
                    mpmath.shi),
    "chi": lambda: (one(signed(rlogs(1e-300, 717.0, 150, 52)
                               + near([0.5238225713898644, 8.0, 18.0, 88.0], (1e-12, 1e-6, 1e-3)), 53)),
                    even(mpmath.chi)),
    "sinc": lambda: (one(signed(rlogs(1e-300, 1e300, 200, 54) + rnd(0.5, 100.0, 100, 55), 56)),
                     lambda x: mpmath.sin(x) / x),
    "sinhc": lambda: (one(signed(rlogs(1e-300, 709.0, 200, 57) + rnd(0.5, 30.0, 60, 58), 59)),
                      lambda x: mpmath.sinh(x) / x),
    "comp_ellint_1": lambda: (one(sorted(set(signed(rnd(0.0, 1.0, 100, 60)[1:], 61)
                                             + [1 - x for x in rlogs(1e-16, 0.1, 40, 62)]
                                             + rlogs(1e-300, 0.1, 20, 63)))),
                              lambda k: mpmath.ellipk(mpf(k) ** 2)),
    "comp_ellint_2": lambda: (one(sorted(set(signed(rnd(0.0, 1.0, 100, 64)[1:], 65)
                                             + [1 - x for x in rlogs(1e-16, 0.1, 40, 66)]
                                             + rlogs(1e-300, 0.1, 20, 67)))),
                              lambda k: mpmath.ellipe(mpf(k) ** 2)),
    "polygamma": lambda: ([(n, x) for n in [0, 1, 2, 3, 6]
                           for x in sorted(set(rlogs(1e-6, 1e8, 25, 68 + n) + rnd(-9.9, 0.0, 8, 75 + n)
                                               + rlogs(1e8, 1e300 if n < 2 else 10.0 ** (300 / n),
                                                       10, 141 + n)))
                           if x > 0 or x != int(x)]  # poles at 0, -1, -2, ... only
                          + [(0, x) for x in near([1.4616321449683623], (1e-16, 4e-16, 1e-12, 1e-6))],
                          lambda n, x: mpmath.psi(n, x)),
    "polylog": lambda: (with_orders([1, 2, 3, 4, 8],
                                    sorted(set(rnd(-50.0, 1.0, 60, 80) + signed(rlogs(1e-300, 0.9, 60, 81), 82, 2)
                                               + [1 - x for x in rlogs(1e-15, 0.1, 20, 83)]))),
                        polylog_ref),
    "brillouin": lambda: (with_orders([1, 2, 5, 50], signed(rlogs(1e-300, 700.0, 60, 84), 85)),
                          brillouin_ref),
    "langevin": lambda: (one(signed(rlogs(1e-300, 1e300, 120, 86) + rnd(0.01, 3.0, 40, 87), 88)),
                         langevin_ref),
    "kaiser": lambda: (uniform_pairs(sorted(set(rnd(0.0, 1.0, 60, 89) + rlogs(1e-12, 0.01, 15, 90)
                                                 + [1 - x for x in rlogs(1e-12, 0.01, 15, 91)])),
                                      rlogs(0.01, 700.0, 60, 92), 300, 93), kaiser_ref),
    "hzeta": lambda: (uniform_pairs(sorted(set(rnd(-5.0, 40.0, 80, 106) + [1 + x for x in rlogs(1e-9, 1.0, 20, 107)])),
                                    sorted(set(rlogs(1e-2, 1e6, 60, 108))), 200, 109),
                      hurwitz_em_precise),
    "boltzmann": lambda: (one(signed(rlogs(1e-300, 11000.0, 150, 94) + rnd(-800.0, 50.0, 60, 95), 96, 1)),
                          lambda x: 1 / (1 + mpmath.exp(-mpf(x)))),
    "boltzmann_inv": lambda: (one(sorted(set(rlogs(1e-300, 0.5, 120, 97) + rnd(0.0, 1.0, 60, 98)[1:]
                                             + [1 - x for x in rlogs(1e-16, 0.5, 50, 99)]))),
                              lambda y: mpmath.log(mpf(y) / (1 - mpf(y)))),
    "hill_inv": lambda: ([(y, n) for y in sorted(set(rlogs(1e-300, 0.5, 40, 100) + rnd(0.0, 1.0, 20, 101)[1:]
                                                    + [1 - x for x in rlogs(1e-16, 0.5, 30, 102)]))
                          for n in [0.5, 1.0, 2.0, 7.5]],
                         lambda y, n: (mpf(y) / (1 - mpf(y))) ** (1 / mpf(n))),
    "weibull": lambda: ([(x, k) for x in rlogs(1e-100, 30.0, 60, 103) for k in [0.5, 1.0, 2.0, 5.0]],
                        lambda x, k: -mpmath.expm1(-mpf(x) ** k)),
    "weibull_inv": lambda: ([(y, k) for y in sorted(set(rlogs(1e-300, 0.5, 40, 104)
                                                        + [1 - x for x in rlogs(1e-16, 0.5, 20, 105)]))
                             for k in [0.5, 1.0, 2.0, 5.0]],
                            lambda y, k: (-mpmath.log1p(-mpf(y))) ** (1 / mpf(k))),
})


def sph_k_any(n, x):
    """k_n(x) = e^-x p_n(1/x) / x with the reverse Bessel polynomial, for either sign of x."""
    n, x = int(n), mpf(x)
    m = n if n >= 0 else -n - 1
    poly = mpmath.fsum(mpmath.factorial(m + k) / (mpmath.factorial(k) * mpmath.factorial(m - k))
                       / (2 * x) ** k for k in range(m + 1))
    return mpmath.exp(-x) * poly / x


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


def write(name, out_dir, table):
    cases, f = table[name]()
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
    ap.add_argument("--out")
    ap.add_argument("--wide", action="store_true")
    ap.add_argument("names", nargs="*")
    args = ap.parse_args()
    table = WIDE if args.wide else FUNCTIONS
    out = args.out or os.path.join(here, "..", *(("bench", "math", "data") if args.wide
                                                 else ("tests", "math", "data")))
    names = args.names or list(table)
    unknown = [n for n in names if n not in table]
    if unknown:
        sys.exit(f"unknown function(s): {', '.join(unknown)}; known: {', '.join(table)}")
    os.makedirs(out, exist_ok=True)
    for n in names:
        write(n, out, table)


if __name__ == "__main__":
    main()
