#!/usr/bin/env python3
"""Writes ExactNumericCases.inc: expected results of exact numeric operations, computed with Python's
decimal module, for TDWExactNumericTypeDifferentialTest.cpp.

The arithmetic comes from decimal; the representation rules of the value type (which exponent a result
carries, which low digits are dropped to stay within 16 sixteen-bit words) are modelled here, because
decimal has no notion of them. Sums, products and quotients are exact whenever the exact result fits
the words; only wider ones fall back to the rules that drop digits by word counts. Run again after changing it; the seed is fixed so the
output only changes when the script does:

    python3 tests/Support/TypedDataWrapper/generate_exact_numeric_cases.py
"""

import decimal
import os
import random
from decimal import Decimal

SEED = 20261216
MAX_WORDS = 16
MAX_ARITH_EXPONENT = 8191
DIVISION_MIN_EXPONENT = -18
WIDE_DIVISION_SCALE = 37

decimal.getcontext().prec = 400
decimal.getcontext().Emax = 999999
decimal.getcontext().Emin = -999999

LOW = -(1 << 240)
HIGH = (1 << 240) - 1


class Value:
    def __init__(self, unscaled, exponent, valid=True):
        self.u = unscaled
        self.e = exponent
        self.valid = valid

    def copy(self):
        return Value(self.u, self.e, self.valid)

    def set_invalid(self):
        self.u, self.e, self.valid = 0, 0, False

    def dec(self):
        return Decimal(self.u).scaleb(self.e)


def word_count(u):
    w = 2
    while not (-(1 << (16 * (w - 1))) <= u < (1 << (16 * (w - 1)))):
        w += 1
    return w


def fits(u):
    return LOW <= u <= HIGH


def truncate_div_pow10(u, n):
    q = Decimal(u).scaleb(-n).to_integral_value(rounding=decimal.ROUND_DOWN)
    return int(q)


def increase_scale(v, n):
    e = v.e - n
    if e <= -(MAX_ARITH_EXPONENT + 1):
        v.set_invalid()
        return
    u = int(Decimal(v.u).scaleb(n))
    if not fits(u):
        v.set_invalid()
        return
    v.u, v.e = u, e


def decrease_scale(v, n):
    e = v.e + n
    if e >= MAX_ARITH_EXPONENT + 1:
        v.set_invalid()
        return
    v.u, v.e = truncate_div_pow10(v.u, n), e


def align_with_loss(x, y, d):
    if x.u == 0:
        if y.u == 0:
            x.u, x.e, y.u, y.e = 0, 0, 0, 0
        else:
            x.u, x.e = 0, y.e
        return
    if y.u == 0 or d >= 80:
        y.u, y.e = 0, x.e
        return
    b = 4 * (15 - word_count(x.u))
    if b >= 0:
        increase_scale(x, b)
    else:
        decrease_scale(x, -b)
    decrease_scale(y, d - b)


def align(a, b):
    d = a.e - b.e
    if d > 0:
        if word_count(a.u) + (d + 3) // 4 < MAX_WORDS:
            increase_scale(a, d)
        else:
            align_with_loss(a, b, d)
    elif d < 0:
        if word_count(b.u) + (-d + 3) // 4 < MAX_WORDS:
            increase_scale(b, -d)
        else:
            align_with_loss(b, a, -d)


def result(v, u, e):
    if not fits(u) or not -32767 <= e <= 32767:
        return Value(0, 0, False)
    return Value(u, e, v)


def unscaled_at(d, e):
    return int(d.scaleb(-e))


def fits_exponent(e):
    return abs(e) <= MAX_ARITH_EXPONENT


def add_sub(a, b, subtract):
    if a.e != b.e:
        e = min(a.e, b.e)
        coarser = a if a.e > b.e else b
        if fits_exponent(e) and abs(coarser.u) * 10 ** (coarser.e - e) < (1 << 241):
            total = a.dec() - b.dec() if subtract else a.dec() + b.dec()
            u = unscaled_at(total, e)
            if fits(u):
                return Value(u, e)
    a, b = a.copy(), b.copy()
    if a.e != b.e:
        align(a, b)
        if not (a.valid and b.valid):
            return Value(0, 0, False)
    total = a.dec() - b.dec() if subtract else a.dec() + b.dec()
    return result(True, unscaled_at(total, a.e), a.e)


def multiply(a, b):
    e = a.e + b.e
    if not fits_exponent(e):
        return Value(0, 0, False)
    if b.u == 0:
        return Value(0, 0, True)
    # The exact product loses its lowest digits, toward zero, only when it outgrows the words.
    p = a.u * b.u
    while not fits(p):
        p = truncate_div_pow10(p, 1)
        e += 1
    return result(True, p, e) if fits_exponent(e) else Value(0, 0, False)


def divide(a, b, t=DIVISION_MIN_EXPONENT):
    gap = a.e - b.e
    k = max(gap - t, 0)
    if k <= 81 and b.u != 0 and fits_exponent(a.e - k) and fits_exponent(gap - k):
        q = abs(a.u) * 10 ** k // abs(b.u)
        q = -q if (a.u < 0) != (b.u < 0) else q
        if fits(q):
            return Value(q, gap - k)
    a, b = a.copy(), b.copy()
    gap = a.e - b.e
    if gap > t:
        k = gap - t
        if word_count(a.u) + (k + 3) // 4 < MAX_WORDS:
            increase_scale(a, k)
        else:
            n = 4 * (MAX_WORDS - word_count(a.u))
            if n:
                increase_scale(a, n)
            if word_count(b.u) > 8:
                decrease_scale(b, 4 * (word_count(b.u) - 8))
        if not (a.valid and b.valid):
            return Value(0, 0, False)
    e = a.e - b.e
    if abs(e) > MAX_ARITH_EXPONENT or b.u == 0:
        return Value(0, 0, False)
    # Both operands now stand at the exponents that make the quotient's exponent e, so the unscaled
    # quotient is decimal's integer division (toward zero) of the unscaled operands.
    return result(True, int(Decimal(a.u) // Decimal(b.u)), e)


def remainder(a, b):
    if abs(a.dec()) < abs(b.dec()):
        return a.copy()
    e = min(a.e, b.e)
    r = a.dec() % b.dec()
    return result(True, unscaled_at(r, e), e)


def round_to_scale(a, scale):
    if a.e >= -scale:
        return a.copy()
    q = a.dec().quantize(Decimal(1).scaleb(-scale), rounding=decimal.ROUND_HALF_UP)
    return result(True, unscaled_at(q, -scale), -scale)


def truncate_to_scale(a, scale):
    target = -scale
    if a.e < target:
        q = a.dec().quantize(Decimal(1).scaleb(target), rounding=decimal.ROUND_DOWN)
        return result(True, unscaled_at(q, target), target)
    v = a.copy()
    if a.e > target:
        increase_scale(v, a.e - target)
    return v


def compare(a, b):
    x, y = a.dec(), b.dec()
    return 1 if x < y else (2 if x == y else 3)


def random_unscaled(rng, max_digits=72):
    digits = rng.choice([1, 2, 5, 9, 10, 18, 19, 20, 30, 38, 39, 50, 60, 70, 72, rng.randint(1, max_digits)])
    digits = min(digits, max_digits)
    u = rng.randint(10 ** (digits - 1) if digits > 1 else 0, 10**digits - 1)
    if rng.random() < 0.1:
        u = rng.choice([0, 1, 65535, 65536, 2**64 - 1, 2**64, 2**128 - 1, 2**239, HIGH])
    return -u if rng.random() < 0.5 else u


def random_value(rng, max_digits=72, spread=30):
    return Value(random_unscaled(rng, max_digits), rng.randint(-spread, spread))


def cpp_value(v):
    return '"%d", %d' % (v.u, v.e)


def arithmetic_cases(rng):
    rows = []
    for _ in range(200):
        a = random_value(rng)
        b = random_value(rng, spread=rng.choice([0, 5, 30, 120]))
        rows.append(("Add", a, b, add_sub(a, b, False)))
        rows.append(("Subtract", a, b, add_sub(a, b, True)))
        rows.append(("Compare", a, b, Value(compare(a, b), 0)))
    for _ in range(100):
        # One column's values: one exponent, often the same number of words.
        a = random_value(rng, max_digits=40)
        b = Value(random_unscaled(rng, 40), a.e)
        if rng.random() < 0.2:
            b.u = a.u + rng.choice([-1, 0, 1])
        rows.append(("Compare", a, b, Value(compare(a, b), 0)))
    for _ in range(200):
        a = random_value(rng)
        b = random_value(rng)
        rows.append(("Multiply", a, b, multiply(a, b)))
    for _ in range(200):
        a = random_value(rng, spread=25)
        b = random_value(rng, max_digits=rng.choice([4, 19, 40, 72]), spread=25)
        if b.u == 0:
            b.u = 7
        rows.append(("Divide", a, b, divide(a, b)))
        rows.append(("Remainder", a, b, remainder(a, b)))
    for _ in range(150):
        a = random_value(rng, spread=20)
        scale = rng.randint(-10, 40)
        rows.append(("Round", a, Value(0, scale), round_to_scale(a, scale)))
        rows.append(("Truncate", a, Value(0, scale), truncate_to_scale(a, scale)))
    # A generator of its own, so that the cases above and the texts below stay as they were.
    wide_rng = random.Random(SEED + 1)
    for _ in range(150):
        # Operands of DECIMAL(38, s) columns and the widest results the engine asks of them: a product
        # of up to 76 digits, sums of values 38 digits apart in scale, quotients to 37 fractional digits.
        a = Value(random_unscaled(wide_rng, 38), -wide_rng.randint(0, 38))
        b = Value(random_unscaled(wide_rng, wide_rng.choice([9, 29, 38])), -wide_rng.randint(0, 38))
        rows.append(("Add", a, b, add_sub(a, b, False)))
        rows.append(("Subtract", a, b, add_sub(a, b, True)))
        rows.append(("Multiply", a, b, multiply(a, b)))
        if b.u != 0:
            rows.append(("Divide", a, b, divide(a, b)))
            rows.append(("DivideWide", a, b, divide(a, b, -WIDE_DIVISION_SCALE)))
    # Neighbours of the word and digit limits.
    edges = [Value(HIGH, 0), Value(LOW, 0), Value(10**72 - 1, 0), Value(-(10**72 - 1), -5),
             Value(10**38 - 1, -10), Value(2**127, 0), Value(1, 0), Value(-1, 0)]
    for a in edges:
        for b in edges:
            rows.append(("Add", a, b, add_sub(a, b, False)))
            rows.append(("Subtract", a, b, add_sub(a, b, True)))
            rows.append(("Multiply", a, b, multiply(a, b)))
            rows.append(("Divide", a, b, divide(a, b)))
            rows.append(("Compare", a, b, Value(compare(a, b), 0)))
    return rows


def ascii_digits(rng, n, nonzero_first=False):
    s = "".join(rng.choice("0123456789") for _ in range(n))
    if nonzero_first and n:
        s = rng.choice("123456789") + s[1:]
    return s


def text_case(rng):
    """A text with its expected (valid, unscaled, exponent); invalid texts come from the grammar's
    rejections only, never from what decimal happens to accept."""
    sign = rng.choice(["", "", "-", "+"])
    leading = "0" * rng.choice([0, 0, 1, 3])
    int_digits = ascii_digits(rng, rng.choice([0, 1, 3, 18, 38, 60, 72, 73]), True)
    has_point = rng.random() < 0.6
    frac_digits = ascii_digits(rng, rng.choice([0, 1, 2, 5, 20, 38])) if has_point else ""
    if has_point and rng.random() < 0.2:
        frac_digits += "0" * rng.randint(1, 4)
    exp_text = ""
    exponent_value = 0
    if rng.random() < 0.3:
        exponent_value = rng.randint(-400, 400) if rng.random() < 0.1 else rng.randint(-40, 40)
        exp_text = rng.choice("eE") + (("+" if rng.random() < 0.3 and exponent_value >= 0 else "") +
                                       str(exponent_value))
    mantissa = leading + int_digits + ("." + frac_digits if has_point else "")
    text = sign + mantissa + exp_text
    if not (int_digits + frac_digits + leading):
        return text, None
    all_digits = (int_digits + frac_digits).lstrip("0") or "0"
    if has_point:
        trailing = 0
        fraction = len(frac_digits)
        significant = all_digits
    else:
        stripped = all_digits.rstrip("0") or "0"
        trailing = len(all_digits) - len(stripped) if all_digits != "0" else 0
        fraction = 0
        significant = stripped
    if len(significant) > 72:
        return text, None
    exponent = trailing - fraction + exponent_value
    if not -32767 <= exponent <= 32767 or not -32767 <= fraction - exponent_value <= 32767:
        return text, None
    d = Decimal(text)
    u = int(d.scaleb(-exponent))
    return text, Value(u, exponent)


def format_value(v, leading_zero):
    digits = str(abs(v.u))
    if v.e >= 0:
        body = digits + "0" * v.e
    else:
        s = -v.e
        if len(digits) > s:
            body = digits[:-s] + "." + digits[-s:]
        else:
            body = ("0" if leading_zero else "") + "." + digits.rjust(s, "0")
    return ("-" if v.u < 0 else "") + body


def text_cases(rng):
    rows = []
    seen = set()
    while len(rows) < 500:
        text, value = text_case(rng)
        if text in seen:
            continue
        seen.add(text)
        rows.append((text, value))
    garbage = ["", "-", "+", ".", "-.", "1,5", "1.2.3", "--1", "1e1.5", " 1", "1 ", "1e", "1e+", "e5",
               "1x", "0x10", "1e99999", "1" + "0" * 72 + ".5", "1." + "0" * 80, "1e32768", "10e32767",
               "1.5e-32767", "++1", "1e--1", "\t1", "1d5"]
    for text in garbage:
        rows.append((text, None))
    good = ["0", "-0", "000", "+0.000", "500", "500.0", "-0012.3400", "1.5E3", "+.5", ".0e5", "5.",
            "1e32767", "1e-32767", "1" + "0" * 80, "9" * 72, "-" + "9" * 72, "0.00", "-0.005"]
    for text in good:
        rows.append(text_case_fixed(text))
    return rows


def text_case_fixed(text):
    body = text.lstrip("+-")
    mantissa, _, exp_text = body.replace("E", "e").partition("e")
    exponent_value = int(exp_text) if exp_text else 0
    int_part, point, frac = mantissa.partition(".")
    all_digits = (int_part + frac).lstrip("0") or "0"
    if point:
        significant, trailing, fraction = all_digits, 0, len(frac)
    else:
        stripped = all_digits.rstrip("0") or "0"
        trailing = len(all_digits) - len(stripped) if all_digits != "0" else 0
        significant, fraction = stripped, 0
    exponent = trailing - fraction + exponent_value
    return text, Value(int(Decimal(text).scaleb(-exponent)), exponent)


def c_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t") + '"'


def main():
    rng = random.Random(SEED)
    out = ["// Generated by generate_exact_numeric_cases.py from Python's decimal module; do not edit.",
           "// clang-format off", ""]
    out.append("constexpr ArithmeticCase kArithmeticCases[] = {")
    for op, a, b, r in arithmetic_cases(rng):
        out.append('    {Op::%s, %s, %s, %s, %d, %s},' % (
            op, cpp_value(a), cpp_value(b), '"%d"' % r.u, r.e, "true" if r.valid else "false"))
    out.append("};")
    out.append("")
    out.append("constexpr TextCase kTextCases[] = {")
    for text, v in text_cases(rng):
        if v is None:
            out.append('    {%s, false, "0", 0, nullptr, nullptr},' % c_string(text))
        elif abs(v.e) > 100:
            # Texts thousands of characters long add nothing the shorter ones do not test.
            out.append('    {%s, true, "%d", %d, nullptr, nullptr},' % (c_string(text), v.u, v.e))
        else:
            out.append('    {%s, true, "%d", %d, "%s", "%s"},' % (
                c_string(text), v.u, v.e, format_value(v, True), format_value(v, False)))
    out.append("};")
    out.append("// clang-format on")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ExactNumericCases.inc")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
