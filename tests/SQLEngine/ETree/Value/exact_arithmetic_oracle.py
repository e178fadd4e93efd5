#!/usr/bin/env python3
"""Prints exact numeric arithmetic cases with their results as Python's integers and decimal work them
out, for ETExactArithmeticTest.cpp, which runs this script and evaluates each case through an arithmetic
node. One case per line: operator, left, right, result scale, expected value (decimal texts that keep
their scale, or "range" where the value does not fit the result type DECIMAL(38, result scale)).

Sums, differences and products are decimal's exact ones, rounded half away from zero to the result
scale when finer; quotients are truncated toward zero to the result scale in integer arithmetic,
which decimal's rounded division cannot promise at every digit. Operands have up to
38 digits and scales 0 to 38; a result whose exact value outgrows the value type's sixteen 16-bit words
(a sign word included) is skipped where the digits it keeps could not serve the result scale, as no
result type could hold it.
"""

import random
import sys
from decimal import ROUND_HALF_UP, Decimal, getcontext

SEED = 20261218
CASES_PER_OPERATOR = 1500
MAX_WORDS = 16
RESULT_PRECISION = 38

getcontext().prec = 200


def text(unscaled, scale):
    """The decimal text of unscaled x 10^-scale, with exactly scale fractional digits."""
    digits = str(abs(unscaled)).rjust(scale + 1, "0")
    body = digits if scale == 0 else digits[:-scale] + "." + digits[-scale:]
    return ("-" if unscaled < 0 else "") + body


def operand(rng):
    digits = rng.randint(1, 38)
    scale = rng.randint(0, 38)
    unscaled = rng.randint(10 ** (digits - 1) if digits > 1 else 0, 10 ** digits - 1)
    return (-unscaled if rng.random() < 0.5 else unscaled), scale


def words(unscaled):
    """The words the value type holds an unscaled value in: its magnitude's, and a sign word."""
    return abs(unscaled).bit_length() // 16 + 2


def truncate_div(numerator, denominator):
    quotient = abs(numerator) // abs(denominator)
    return -quotient if (numerator < 0) != (denominator < 0) else quotient


def fits_words(unscaled):
    return words(unscaled) <= MAX_WORDS


def rounded(value, scale):
    """value half away from zero at scale when finer (ROUND_HALF_UP is that in decimal's terms)."""
    if value.as_tuple().exponent < -scale:
        return value.quantize(Decimal(1).scaleb(-scale), rounding=ROUND_HALF_UP)
    return value


def fitted(value, scale):
    """The text of a value of the result type, or "range" for one with more whole digits than it has."""
    return format(value, "f") if abs(value) < Decimal(10) ** (RESULT_PRECISION - scale) else "range"


def sum_case(rng, subtract):
    while True:
        (a, sa), (b, sb) = operand(rng), operand(rng)
        scale = max(sa, sb)
        exact = a * 10 ** (scale - sa) - b * 10 ** (scale - sb) if subtract else \
            a * 10 ** (scale - sa) + b * 10 ** (scale - sb)
        if fits_words(exact):
            break
    left, right = Decimal(text(a, sa)), Decimal(text(b, sb))
    result_scale = rng.randint(0, 38)
    result = rounded(left - right if subtract else left + right, result_scale)
    return ("-" if subtract else "+"), text(a, sa), text(b, sb), result_scale, fitted(result, result_scale)


def product_case(rng):
    while True:
        (a, sa), (b, sb) = operand(rng), operand(rng)
        result_scale = rng.randint(0, 38)
        # A product wider than the words keeps its 72 leading digits: enough when it is rounded to a
        # scale at least five digits coarser than its own.
        if fits_words(a * b) or result_scale <= sa + sb - 5:
            break
    product = rounded(Decimal(text(a, sa)) * Decimal(text(b, sb)), result_scale)
    return "*", text(a, sa), text(b, sb), result_scale, fitted(product, result_scale)


def quotient_case(rng):
    while True:
        (a, sa), (b, sb) = operand(rng), operand(rng)
        if b == 0:
            continue
        # The widest scale a quotient's result type has is 37.
        result_scale = rng.randint(0, 18) if rng.random() < 0.6 else rng.randint(19, 37)
        carried = max(18, result_scale + 1)
        if fits_words(truncate_div(a * 10 ** (carried + sb - sa), b) if carried + sb - sa >= 0 else a // b):
            break
    # Cut one place below the result's scale, whose digit then rounds half away from zero.
    shift = result_scale + 1 + sb - sa
    numerator = a * 10 ** shift if shift >= 0 else a
    denominator = b if shift >= 0 else b * 10 ** -shift
    finer = truncate_div(numerator, denominator)
    magnitude = (abs(finer) + 5) // 10
    quotient = text(-magnitude if finer < 0 else magnitude, result_scale)
    return "/", text(a, sa), text(b, sb), result_scale, fitted(Decimal(quotient), result_scale)


def negation_case(rng):
    a, sa = operand(rng)
    return "n", text(a, sa), "0", rng.randint(0, 38), text(-a, sa)


def main():
    rng = random.Random(SEED)
    makers = [lambda: sum_case(rng, False), lambda: sum_case(rng, True), lambda: product_case(rng),
              lambda: quotient_case(rng), lambda: negation_case(rng)]
    out = []
    for make in makers:
        for _ in range(CASES_PER_OPERATOR):
            out.append(" ".join(str(field) for field in make()))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
