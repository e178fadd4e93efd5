#!/usr/bin/env python3
"""Prints interval arithmetic cases with their results as Python's exact fractions work them out, for
ETIntervalArithmeticTest.cpp, which runs this script and evaluates each case through an arithmetic node.

Each interval is its signed total of the last whole field plus a fraction of 10^-p; the result of every
operation is the exact value truncated toward zero to whole units (10^-p seconds for the types with
seconds), split back into fields, and positive when zero. One line per case:

    op type p left-sign left-fields number-type number result-sign result-fields

fields are comma-separated, whole fields first and the fraction last; for + and - the number is a second
interval written sign:fields. Every interval type meets every number type at precisions 0, 1, 6 and 9.
Floating numbers are quarters (products) and powers of two from 0.25 to 8 (quotients), where double
arithmetic is exact.
"""

import random
from fractions import Fraction

SEED = 20261218
CASES = 3

# Units of each whole field in the last whole field, and whether a fraction follows.
TYPES = [
    ([1], False),                     # single field
    ([12, 1], False),                 # year to month
    ([24, 1], False),                 # day to hour
    ([1440, 60, 1], False),           # day to minute
    ([60, 1], False),                 # hour to minute
    ([86400, 3600, 60, 1], True),     # day to second
    ([3600, 60, 1], True),            # hour to second
    ([60, 1], True),                  # minute to second
    ([1], True),                      # second
]

INTEGERS = {"TINYINT": (-128, 127), "UTINYINT": (0, 255), "SMALLINT": (-32768, 32767), "USMALLINT": (0, 65535),
            "INTEGER": (-2 ** 31, 2 ** 31 - 1), "UINTEGER": (0, 2 ** 32 - 1), "BIGINT": (-2 ** 63, 2 ** 63 - 1),
            "UBIGINT": (0, 2 ** 64 - 1)}
NUMBER_TYPES = list(INTEGERS) + ["REAL", "DOUBLE", "DECIMAL"]


def fields_of(units, has_fraction, total, fraction):
    out = []
    for unit in units:
        out.append(total // unit)
        total %= unit
    if has_fraction:
        out.append(fraction)
    return ",".join(str(f) for f in out)


def interval(rng, units, has_fraction, scale):
    total = rng.randint(0, 10 ** 6 * units[0])
    fraction = rng.randint(0, scale - 1) if has_fraction else 0
    negative = rng.random() < 0.5
    value = Fraction(total) + Fraction(fraction, scale)
    return (-value if negative else value), negative, fields_of(units, has_fraction, total, fraction)


def number(rng, kind, dividing):
    if kind in INTEGERS:
        lo, hi = INTEGERS[kind]
        while True:
            n = rng.randint(max(lo, -100), min(hi, 100))
            if n != 0 or not dividing:
                return Fraction(n), str(n)
    if kind in ("REAL", "DOUBLE"):
        x = rng.choice([0.25, 0.5, 1.0, 2.0, 4.0, 8.0]) * rng.choice([1, -1]) if dividing else rng.randint(-80, 80) / 4
        return Fraction(x), repr(x)
    while True:
        d = Fraction(rng.randint(-10000, 10000), 1000)
        if not dividing or abs(d) >= Fraction(1, 100):
            return d, "%.3f" % float(d)


def result(units, has_fraction, scale, value):
    whole_units = abs(value) * scale
    truncated = whole_units.numerator // whole_units.denominator
    negative = value < 0 and truncated != 0
    return ("1" if negative else "0") + " " + fields_of(units, has_fraction, truncated // scale, truncated % scale)


def main():
    rng = random.Random(SEED)
    lines = []
    for index, (units, has_fraction) in enumerate(TYPES):
        for precision in ([0, 1, 6, 9] if has_fraction else [0]):
            scale = 10 ** precision if has_fraction else 1
            for _ in range(CASES):
                for op in "+-":
                    a, a_neg, a_fields = interval(rng, units, has_fraction, scale)
                    b, b_neg, b_fields = interval(rng, units, has_fraction, scale)
                    value = a + b if op == "+" else a - b
                    lines.append("%s %d %d %d %s I %d:%s %s" % (op, index, precision, a_neg, a_fields, b_neg, b_fields,
                                                              result(units, has_fraction, scale, value)))
                for kind in NUMBER_TYPES:
                    for op in "*/":
                        a, a_neg, a_fields = interval(rng, units, has_fraction, scale)
                        n, n_text = number(rng, kind, op == "/")
                        value = a * n if op == "*" else a / n
                        lines.append("%s %d %d %d %s %s %s %s" % (op, index, precision, a_neg, a_fields, kind, n_text,
                                                                result(units, has_fraction, scale, value)))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
