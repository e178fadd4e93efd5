#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/DigitWords.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the words are read as 64-bit limbs");

using UInt128 = unsigned __int128;
using Int128 = __int128;

// The sixteen words seen as four 64-bit limbs, least significant first. Work is done here and the
// record's words are rewritten at the end, so that carries move 64 bits at a time.
struct TDWExactNumericTypeWide {
    uint64_t limb[4];
};

constexpr uint64_t kPow10[20] = {1ULL,
                                 10ULL,
                                 100ULL,
                                 1000ULL,
                                 10000ULL,
                                 100000ULL,
                                 1000000ULL,
                                 10000000ULL,
                                 100000000ULL,
                                 1000000000ULL,
                                 10000000000ULL,
                                 100000000000ULL,
                                 1000000000000ULL,
                                 10000000000000ULL,
                                 100000000000000ULL,
                                 1000000000000000ULL,
                                 10000000000000000ULL,
                                 100000000000000000ULL,
                                 1000000000000000000ULL,
                                 10000000000000000000ULL};
static_assert(sizeof(kPow10) / sizeof(kPow10[0]) == 20);
constexpr uint32_t kMaxPow10Step = 19;

// Decimal digits surely held by 0..15 bits.
constexpr uint8_t kDigitEstimate[16] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4};
static_assert(sizeof(kDigitEstimate) == 16);

constexpr char kTDWExactNumericTypeDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
static_assert(sizeof(kTDWExactNumericTypeDigitPairs) == 201);

constexpr uint16_t kTDWExactNumericTypeSignWordNegative = 0xFFFF;

inline bool IsZero(const TDWExactNumericTypeWide& x) {
    return (x.limb[0] | x.limb[1] | x.limb[2] | x.limb[3]) == 0;
}

inline bool IsNegative(const TDWExactNumericTypeWide& x) {
    return (x.limb[3] >> 63) != 0;
}

// Per word count, the bits of each limb that belong to the value.
struct KeepMasks {
    uint64_t limb[4];
};

constexpr std::array<KeepMasks, TDWExactNumericType::MAX_WORDS + 1> MakeKeepMasks() {
    std::array<KeepMasks, TDWExactNumericType::MAX_WORDS + 1> masks{};
    for (unsigned count = 0; count <= TDWExactNumericType::MAX_WORDS; ++count) {
        for (unsigned i = 0; i < 4; ++i) {
            const int bits = static_cast<int>(16 * count) - static_cast<int>(64 * i);
            masks[count].limb[i] = bits >= 64 ? ~0ULL : (bits <= 0 ? 0 : (1ULL << bits) - 1);
        }
    }
    return masks;
}

constexpr std::array<KeepMasks, TDWExactNumericType::MAX_WORDS + 1> kKeepMasks = MakeKeepMasks();

// Words beyond WordCount are not part of the value, so they are replaced by the sign word here
// whatever they hold.
inline TDWExactNumericTypeWide Load(const TDWExactNumericType& v) {
    TDWExactNumericTypeWide x;
    std::memcpy(x.limb, v.Words, sizeof x.limb);
    unsigned count = v.WordCount;
    if (count < 2 || count > TDWExactNumericType::MAX_WORDS) {
        count = count < 2 ? 2 : TDWExactNumericType::MAX_WORDS;
    }
    const uint64_t sign =
        static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(v.Words[count - 1])) >> 63);
    const KeepMasks& keep = kKeepMasks[count];
    for (int i = 0; i < 4; ++i) {
        x.limb[i] = (x.limb[i] & keep.limb[i]) | (sign & ~keep.limb[i]);
    }
    return x;
}

inline uint16_t CanonicalWordCount(const TDWExactNumericTypeWide& x) {
    const uint64_t sign = IsNegative(x) ? ~0ULL : 0;
    for (int i = 3; i >= 0; --i) {
        const uint64_t diff = x.limb[i] ^ sign;
        if (diff != 0) {
            const int bit = 63 - __builtin_clzll(diff);
            const int word = i * 4 + bit / 16;
            return static_cast<uint16_t>(std::max(2, word + 2));
        }
    }
    return 2;
}

// Writes a two's-complement value into the record. U must lie in -2^240 .. 2^240 - 1, which is
// exactly when the top word is a pure sign word; otherwise the record becomes invalid.
inline bool Store(TDWExactNumericType& v, const TDWExactNumericTypeWide& x) {
    const uint64_t top = x.limb[3] >> 48;
    if (top != 0 && top != kTDWExactNumericTypeSignWordNegative) {
        v.SetInvalid();
        return false;
    }
    // One 8-byte store per limb: the limbs sit in registers, and a wider copy through the stack would
    // stall on store forwarding.
    for (int i = 0; i < 4; ++i) {
        std::memcpy(v.Words + 4 * i, &x.limb[i], sizeof x.limb[i]);
    }
    v.WordCount = CanonicalWordCount(x);
    return true;
}

inline void NegateWide(TDWExactNumericTypeWide& x) {
    uint64_t carry = 1;
    for (uint64_t& limb : x.limb) {
        const uint64_t sum = ~limb + carry;
        carry = (carry != 0 && sum == 0) ? 1 : 0;
        limb = sum;
    }
}

inline TDWExactNumericTypeWide Magnitude(const TDWExactNumericTypeWide& x, bool& negative) {
    negative = IsNegative(x);
    TDWExactNumericTypeWide m = x;
    if (negative) {
        NegateWide(m);
    }
    return m;
}

// Stores sign and magnitude; a magnitude of 2^240 fits only as a negative value.
inline bool StoreMagnitude(TDWExactNumericType& v, bool negative, const TDWExactNumericTypeWide& magnitude) {
    const uint64_t top = magnitude.limb[3] >> 48;
    if (top != 0) {
        const bool isMinimum = negative && top == 1 && (magnitude.limb[3] & 0xFFFFFFFFFFFFULL) == 0 &&
                               (magnitude.limb[0] | magnitude.limb[1] | magnitude.limb[2]) == 0;
        if (!isMinimum) {
            v.SetInvalid();
            return false;
        }
    }
    TDWExactNumericTypeWide x = magnitude;
    if (negative) {
        NegateWide(x);
    }
    return Store(v, x);
}

inline bool AddWide(TDWExactNumericTypeWide& a, const TDWExactNumericTypeWide& b) {
    uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        const UInt128 sum = static_cast<UInt128>(a.limb[i]) + b.limb[i] + carry;
        a.limb[i] = static_cast<uint64_t>(sum);
        carry = static_cast<uint64_t>(sum >> 64);
    }
    return carry != 0;
}

inline void SubtractWide(TDWExactNumericTypeWide& a, const TDWExactNumericTypeWide& b) {
    uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const UInt128 difference = static_cast<UInt128>(a.limb[i]) - b.limb[i] - borrow;
        a.limb[i] = static_cast<uint64_t>(difference);
        borrow = static_cast<uint64_t>(difference >> 64) & 1;
    }
}

// Unsigned comparison: -1, 0, 1.
inline int CompareMagnitudes(const TDWExactNumericTypeWide& a, const TDWExactNumericTypeWide& b) {
    for (int i = 3; i >= 0; --i) {
        if (a.limb[i] != b.limb[i]) {
            return a.limb[i] < b.limb[i] ? -1 : 1;
        }
    }
    return 0;
}

// Two's-complement comparison: 1, 2, 3 as the record's comparison reports it.
inline int CompareSigned(const TDWExactNumericTypeWide& a, const TDWExactNumericTypeWide& b) {
    const int64_t ta = static_cast<int64_t>(a.limb[3]);
    const int64_t tb = static_cast<int64_t>(b.limb[3]);
    if (ta != tb) {
        return ta < tb ? 1 : 3;
    }
    for (int i = 2; i >= 0; --i) {
        if (a.limb[i] != b.limb[i]) {
            return a.limb[i] < b.limb[i] ? 1 : 3;
        }
    }
    return 2;
}

inline unsigned BitLength(const TDWExactNumericTypeWide& x) {
    for (int i = 3; i >= 0; --i) {
        if (x.limb[i] != 0) {
            return static_cast<unsigned>(i * 64 + 64 - __builtin_clzll(x.limb[i]));
        }
    }
    return 0;
}

// (high:low) / divisor where high < divisor; the quotient fits 64 bits.
inline uint64_t DivideWord(uint64_t high, uint64_t low, uint64_t divisor, uint64_t& remainder) {
#if defined(__x86_64__)
    uint64_t quotient;
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
    return quotient;
#else
    const UInt128 n = (static_cast<UInt128>(high) << 64) | low;
    remainder = static_cast<uint64_t>(n % divisor);
    return static_cast<uint64_t>(n / divisor);
#endif
}

// Returns the carry out of the top limb.
inline uint64_t MultiplySmall(TDWExactNumericTypeWide& x, uint64_t factor) {
    uint64_t carry = 0;
    for (uint64_t& limb : x.limb) {
        const UInt128 product = static_cast<UInt128>(limb) * factor + carry;
        limb = static_cast<uint64_t>(product);
        carry = static_cast<uint64_t>(product >> 64);
    }
    return carry;
}

inline uint64_t DivideSmall(TDWExactNumericTypeWide& x, uint64_t divisor) {
    uint64_t remainder = 0;
    for (int i = 3; i >= 0; --i) {
        if (remainder == 0 && x.limb[i] < divisor) {
            remainder = x.limb[i];
            x.limb[i] = 0;
            continue;
        }
        x.limb[i] = DivideWord(remainder, x.limb[i], divisor, remainder);
    }
    return remainder;
}

inline bool AddSmallValue(TDWExactNumericTypeWide& x, uint64_t addend) {
    const TDWExactNumericTypeWide a = {{addend, 0, 0, 0}};
    return AddWide(x, a);
}

TDWExactNumericTypeWide ShiftLeft(const TDWExactNumericTypeWide& x, unsigned bits) {
    TDWExactNumericTypeWide r = {{0, 0, 0, 0}};
    if (bits >= 256) {
        return r;
    }
    const unsigned limbs = bits / 64;
    const unsigned offset = bits % 64;
    for (int i = 3; i >= static_cast<int>(limbs); --i) {
        uint64_t v = x.limb[i - limbs] << offset;
        if (offset != 0 && i - static_cast<int>(limbs) - 1 >= 0) {
            v |= x.limb[i - limbs - 1] >> (64 - offset);
        }
        r.limb[i] = v;
    }
    return r;
}

TDWExactNumericTypeWide ShiftRight(const TDWExactNumericTypeWide& x, unsigned bits) {
    TDWExactNumericTypeWide r = {{0, 0, 0, 0}};
    if (bits >= 256) {
        return r;
    }
    const unsigned limbs = bits / 64;
    const unsigned offset = bits % 64;
    for (unsigned i = 0; i + limbs < 4; ++i) {
        uint64_t v = x.limb[i + limbs] >> offset;
        if (offset != 0 && i + limbs + 1 < 4) {
            v |= x.limb[i + limbs + 1] << (64 - offset);
        }
        r.limb[i] = v;
    }
    return r;
}

// Multiplies by 10^digits; false when the product reaches 2^241 (never representable).
bool MultiplyPow10(TDWExactNumericTypeWide& x, uint32_t digits) {
    while (digits > 0 && !IsZero(x)) {
        const uint32_t step = std::min(digits, kMaxPow10Step);
        if (MultiplySmall(x, kPow10[step]) != 0 || (x.limb[3] >> 49) != 0) {
            return false;
        }
        digits -= step;
    }
    return true;
}

// Divides by 10^digits toward zero.
void DividePow10(TDWExactNumericTypeWide& x, uint32_t digits) {
    while (digits > 0 && !IsZero(x)) {
        const uint32_t step = std::min(digits, kMaxPow10Step);
        DivideSmall(x, kPow10[step]);
        digits -= step;
    }
}

// Long division of magnitudes in 32-bit digits (Knuth's algorithm D). numerator holds numDigits
// digits, divisor divDigits digits with a non-zero top digit; quotient receives numDigits - divDigits + 1
// digits and remainder divDigits digits.
void DivideDigits(const uint32_t* numerator, int numDigits, const uint32_t* divisor, int divDigits,
                  uint32_t* quotient, uint32_t* remainder) {
    constexpr uint64_t base = 1ULL << 32;
    if (divDigits == 1) {
        uint64_t rest = 0;
        for (int j = numDigits - 1; j >= 0; --j) {
            const uint64_t part = rest * base + numerator[j];
            quotient[j] = static_cast<uint32_t>(part / divisor[0]);
            rest = part - static_cast<uint64_t>(quotient[j]) * divisor[0];
        }
        remainder[0] = static_cast<uint32_t>(rest);
        return;
    }
    const int shift = __builtin_clz(divisor[divDigits - 1]);
    uint32_t vn[16];
    uint32_t un[17];
    for (int i = divDigits - 1; i > 0; --i) {
        vn[i] = static_cast<uint32_t>((static_cast<uint64_t>(divisor[i]) << shift) |
                                      (static_cast<uint64_t>(divisor[i - 1]) >> (32 - shift)));
    }
    vn[0] = divisor[0] << shift;
    un[numDigits] = static_cast<uint32_t>(static_cast<uint64_t>(numerator[numDigits - 1]) >> (32 - shift));
    for (int i = numDigits - 1; i > 0; --i) {
        un[i] = static_cast<uint32_t>((static_cast<uint64_t>(numerator[i]) << shift) |
                                      (static_cast<uint64_t>(numerator[i - 1]) >> (32 - shift)));
    }
    un[0] = numerator[0] << shift;
    for (int j = numDigits - divDigits; j >= 0; --j) {
        const uint64_t top = static_cast<uint64_t>(un[j + divDigits]) * base + un[j + divDigits - 1];
        uint64_t qhat = top / vn[divDigits - 1];
        uint64_t rhat = top - qhat * vn[divDigits - 1];
        while (qhat >= base || qhat * vn[divDigits - 2] > base * rhat + un[j + divDigits - 2]) {
            --qhat;
            rhat += vn[divDigits - 1];
            if (rhat >= base) {
                break;
            }
        }
        int64_t borrow = 0;
        int64_t t = 0;
        for (int i = 0; i < divDigits; ++i) {
            const uint64_t p = qhat * vn[i];
            t = static_cast<int64_t>(un[i + j]) - borrow - static_cast<int64_t>(p & 0xFFFFFFFFULL);
            un[i + j] = static_cast<uint32_t>(t);
            borrow = static_cast<int64_t>(p >> 32) - (t >> 32);
        }
        t = static_cast<int64_t>(un[j + divDigits]) - borrow;
        un[j + divDigits] = static_cast<uint32_t>(t);
        quotient[j] = static_cast<uint32_t>(qhat);
        if (t < 0) {
            --quotient[j];
            uint64_t carry = 0;
            for (int i = 0; i < divDigits; ++i) {
                const uint64_t sum = static_cast<uint64_t>(un[i + j]) + vn[i] + carry;
                un[i + j] = static_cast<uint32_t>(sum);
                carry = sum >> 32;
            }
            un[j + divDigits] = static_cast<uint32_t>(un[j + divDigits] + carry);
        }
    }
    for (int i = 0; i < divDigits; ++i) {
        remainder[i] = static_cast<uint32_t>((static_cast<uint64_t>(un[i]) >> shift) |
                                             (static_cast<uint64_t>(un[i + 1]) << (32 - shift)));
    }
}

int SignificantDigits32(const uint32_t* digits, int count) {
    while (count > 0 && digits[count - 1] == 0) {
        --count;
    }
    return count;
}

// quotient := numerator / divisor, remainder := numerator mod divisor for magnitudes of up to
// numLimbs limbs; divisor must not be zero.
void DivideMagnitudes(const uint64_t* numerator, int numLimbs, const TDWExactNumericTypeWide& divisor,
                      uint64_t* quotient, TDWExactNumericTypeWide& remainder) {
    uint32_t u[16];
    uint32_t v[8];
    for (int i = 0; i < numLimbs; ++i) {
        u[2 * i] = static_cast<uint32_t>(numerator[i]);
        u[2 * i + 1] = static_cast<uint32_t>(numerator[i] >> 32);
    }
    for (int i = 0; i < 4; ++i) {
        v[2 * i] = static_cast<uint32_t>(divisor.limb[i]);
        v[2 * i + 1] = static_cast<uint32_t>(divisor.limb[i] >> 32);
    }
    const int m = SignificantDigits32(u, 2 * numLimbs);
    const int n = SignificantDigits32(v, 8);
    uint32_t q[16] = {};
    uint32_t r[8] = {};
    if (m < n) {
        std::copy(u, u + m, r);
    } else {
        DivideDigits(u, m, v, n, q, r);
    }
    for (int i = 0; i < numLimbs; ++i) {
        quotient[i] = static_cast<uint64_t>(q[2 * i]) | (static_cast<uint64_t>(q[2 * i + 1]) << 32);
    }
    for (int i = 0; i < 4; ++i) {
        remainder.limb[i] = static_cast<uint64_t>(r[2 * i]) | (static_cast<uint64_t>(r[2 * i + 1]) << 32);
    }
}

// Full 256 x 256 product of magnitudes into eight limbs.
void MultiplyFull(const TDWExactNumericTypeWide& a, const TDWExactNumericTypeWide& b,
                  uint64_t (&product)[8]) {
    std::fill(product, product + 8, 0);
    for (int i = 0; i < 4; ++i) {
        if (a.limb[i] == 0) {
            continue;
        }
        uint64_t carry = 0;
        for (int j = 0; j < 4; ++j) {
            const UInt128 t = static_cast<UInt128>(a.limb[i]) * b.limb[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        product[i + 4] = carry;
    }
}

// Eight limbs: room for a full product, or a sixteen-word magnitude times 10^81, so that exact results
// are formed before anything is cut.
inline void MultiplyLimbsSmall(uint64_t (&x)[8], uint64_t factor) {
    uint64_t carry = 0;
    for (uint64_t& limb : x) {
        const UInt128 product = static_cast<UInt128>(limb) * factor + carry;
        limb = static_cast<uint64_t>(product);
        carry = static_cast<uint64_t>(product >> 64);
    }
}

inline void DivideLimbsSmall(uint64_t (&x)[8], uint64_t divisor) {
    uint64_t remainder = 0;
    for (int i = 7; i >= 0; --i) {
        x[i] = DivideWord(remainder, x[i], divisor, remainder);
    }
}

inline unsigned LimbsBitLength(const uint64_t (&x)[8]) {
    for (int i = 7; i >= 0; --i) {
        if (x[i] != 0) {
            return 64 * i + 64 - __builtin_clzll(x[i]);
        }
    }
    return 0;
}

// A magnitude in eight limbs that the record can hold with the given sign.
inline bool LimbsFitRecord(const uint64_t (&x)[8], bool negative) {
    const unsigned bits = LimbsBitLength(x);
    if (bits <= 240) {
        return true;
    }
    return negative && bits == 241 && (x[0] | x[1] | x[2] | (x[3] & 0xFFFFFFFFFFFFULL)) == 0;
}

// Drops the fewest low decimal digits (toward zero) that let the magnitude fit the record; returns
// their count.
uint32_t CutLimbsToRecord(uint64_t (&x)[8], bool negative) {
    uint32_t dropped = 0;
    if (!LimbsFitRecord(x, negative)) {
        // 10^n <= 2^(excess bits) for this n, so the first step never drops a digit too many.
        uint32_t n = (LimbsBitLength(x) - 241) * 30103U / 100000U;
        dropped = n;
        while (n > 0) {
            const uint32_t step = std::min(n, kMaxPow10Step);
            DivideLimbsSmall(x, kPow10[step]);
            n -= step;
        }
    }
    while (!LimbsFitRecord(x, negative)) {
        DivideLimbsSmall(x, 10);
        ++dropped;
    }
    return dropped;
}

inline TDWExactNumericTypeWide LowLimbs(const uint64_t (&x)[8]) {
    return TDWExactNumericTypeWide{{x[0], x[1], x[2], x[3]}};
}

// Writes the decimal digits of a magnitude right to left, ending just before end; returns their
// count (at least one). 73 characters always suffice.
unsigned WriteMagnitude(TDWExactNumericTypeWide x, char* end) {
    char* p = end;
    auto writeChunk = [&p, end](uint64_t value, bool pad) {
        char* const stop = p - 19;
        while (value >= 100) {
            const unsigned pair = static_cast<unsigned>(value % 100);
            value /= 100;
            p -= 2;
            std::memcpy(p, kTDWExactNumericTypeDigitPairs + 2 * pair, 2);
        }
        if (value >= 10) {
            p -= 2;
            std::memcpy(p, kTDWExactNumericTypeDigitPairs + 2 * value, 2);
        } else if (value != 0 || !pad || p == end) {
            *--p = static_cast<char>('0' + value);
        }
        if (pad) {
            while (p > stop) {
                *--p = '0';
            }
        }
    };
    while ((x.limb[1] | x.limb[2] | x.limb[3]) != 0) {
        writeChunk(DivideSmall(x, kPow10[19]), true);
    }
    if (x.limb[0] != 0 || p == end) {
        writeChunk(x.limb[0], false);
    }
    return static_cast<unsigned>(end - p);
}

inline bool FitsArithExponent(int32_t e) {
    return e >= -TDWExactNumericType::MAX_ARITH_EXPONENT && e <= TDWExactNumericType::MAX_ARITH_EXPONENT;
}

}  // namespace

// ---- Construction and setters ---------------------------------------------------------------------

void TDWExactNumericType::SetZero(int16_t exponent) {
    Status = 0;
    Exponent = exponent;
    WordCount = 2;
    std::memset(Words, 0, sizeof Words);
}

void TDWExactNumericType::SetInteger(int16_t exponent, int32_t value) {
    SetInteger(exponent, static_cast<int64_t>(value));
}

void TDWExactNumericType::SetInteger(int16_t exponent, uint32_t value) {
    SetInteger(exponent, static_cast<uint64_t>(value));
}

void TDWExactNumericType::SetInteger(int16_t exponent, int64_t value) {
    Status = 0;
    Exponent = exponent;
    const uint64_t sign = value < 0 ? ~0ULL : 0;
    const TDWExactNumericTypeWide x = {{static_cast<uint64_t>(value), sign, sign, sign}};
    Store(*this, x);
}

void TDWExactNumericType::SetInteger(int16_t exponent, uint64_t value) {
    Status = 0;
    Exponent = exponent;
    const TDWExactNumericTypeWide x = {{value, 0, 0, 0}};
    Store(*this, x);
}

void TDWExactNumericType::SetInvalid() {
    SetZero(0);
    Status = 1;
}

// ---- Canonical form and sign -------------------------------------------------------------------------

void TDWExactNumericType::Normalize() {
    const uint16_t sign = Words[WordCount - 1];
    if (sign != 0 && sign != kTDWExactNumericTypeSignWordNegative) {
        return;
    }
    while (WordCount > 2 && Words[WordCount - 2] == sign) {
        --WordCount;
    }
}

int TDWExactNumericType::GetSign() const {
    if (Words[WordCount - 1] != 0) {
        return 1;
    }
    for (int i = WordCount - 2; i >= 0; --i) {
        if (Words[i] != 0) {
            return 3;
        }
    }
    return 2;
}

uint32_t TDWExactNumericType::GetBitLength() const {
    return BitLength(Load(*this));
}

TDWExactNumericType& TDWExactNumericType::NegateUnchecked() {
    TDWExactNumericTypeWide x = Load(*this);
    NegateWide(x);
    Store(*this, x);
    return *this;
}

// ---- Comparison and alignment ------------------------------------------------------------------------

namespace {

// Orders |x| x 10^xExponent against |y| x 10^yExponent exactly, whatever the distance between the
// exponents: the one with the larger exponent is scaled up in 512 bits, which holds every 16-word
// magnitude times 10^79; from 80 digits apart a non-zero magnitude with the larger exponent is the
// larger outright. Returns -1, 0 or 1.
int CompareScaledMagnitudes(const TDWExactNumericTypeWide& x, int32_t xExponent,
                            const TDWExactNumericTypeWide& y, int32_t yExponent) {
    if (xExponent == yExponent) {
        return CompareMagnitudes(x, y);
    }
    if (xExponent < yExponent) {
        return -CompareScaledMagnitudes(y, yExponent, x, xExponent);
    }
    if (IsZero(x)) {
        return IsZero(y) ? 0 : -1;
    }
    const int32_t d = xExponent - yExponent;
    if (d >= 80) {
        return 1;
    }
    uint64_t scaled[8] = {x.limb[0], x.limb[1], x.limb[2], x.limb[3], 0, 0, 0, 0};
    for (int32_t left = d; left > 0;) {
        const uint32_t step = std::min<uint32_t>(static_cast<uint32_t>(left), kMaxPow10Step);
        uint64_t carry = 0;
        for (uint64_t& limb : scaled) {
            const UInt128 t = static_cast<UInt128>(limb) * kPow10[step] + carry;
            limb = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        left -= static_cast<int32_t>(step);
    }
    for (int i = 7; i >= 0; --i) {
        const uint64_t yl = i < 4 ? y.limb[i] : 0;
        if (scaled[i] != yl) {
            return scaled[i] < yl ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace

// Exact even where aligning the operands would drop digits, so that sorting and grouping never see
// two different values as equal.
int TDWExactNumericType::CompareValues(const TDWExactNumericType& other) const {
    const bool negative = (Words[WordCount - 1] & 0x8000U) != 0;
    const bool otherNegative = (other.Words[other.WordCount - 1] & 0x8000U) != 0;
    if (negative != otherNegative) {
        return negative ? 1 : 3;
    }
    const TDWExactNumericTypeWide a = Load(*this);
    const TDWExactNumericTypeWide b = Load(other);
    if (Exponent == other.Exponent) {
        return CompareSigned(a, b);
    }
    bool ignored;
    const int order =
        CompareScaledMagnitudes(Magnitude(a, ignored), Exponent, Magnitude(b, ignored), other.Exponent);
    return (negative ? -order : order) + 2;
}

void TDWExactNumericType::Align(TDWExactNumericType& other) {
    const int32_t d = static_cast<int32_t>(Exponent) - other.Exponent;
    if (d > 0) {
        if (WordCount + (d + 3) / 4 < MAX_WORDS) {
            IncreaseScale(static_cast<uint16_t>(d));
        } else {
            AlignWithLoss(*this, other, d);
        }
    } else if (d < 0) {
        if (other.WordCount + (-d + 3) / 4 < MAX_WORDS) {
            other.IncreaseScale(static_cast<uint16_t>(-d));
        } else {
            AlignWithLoss(other, *this, -d);
        }
    }
}

void TDWExactNumericType::AlignWithLoss(TDWExactNumericType& x, TDWExactNumericType& y, int32_t d) {
    const auto clearWords = [](TDWExactNumericType& v, int16_t exponent) {
        const uint16_t status = v.Status;
        v.SetZero(exponent);
        v.Status = status;
    };
    if (x.GetSign() == 2) {
        if (y.GetSign() == 2) {
            clearWords(x, 0);
            clearWords(y, 0);
        } else {
            clearWords(x, y.Exponent);
        }
        return;
    }
    if (y.GetSign() == 2 || d >= 80) {
        clearWords(y, x.Exponent);
        return;
    }
    const int32_t b = 4 * (15 - static_cast<int32_t>(x.WordCount));
    if (b >= 0) {
        x.IncreaseScale(static_cast<uint16_t>(b));
    } else {
        x.DecreaseScale(static_cast<uint16_t>(-b));
    }
    y.DecreaseScale(static_cast<uint16_t>(d - b));
}

namespace {

// Sum or difference of two records at one exponent, written to out (which may be either operand).
template <bool subtract>
__attribute__((always_inline)) inline void AddAtOneExponent(const TDWExactNumericType& a,
                                                            const TDWExactNumericType& b,
                                                            TDWExactNumericType& out) {
    TDWExactNumericTypeWide wx = Load(a);
    const TDWExactNumericTypeWide wy = Load(b);
    if (subtract) {
        SubtractWide(wx, wy);
    } else {
        AddWide(wx, wy);
    }
    out.Status = a.Status | b.Status;
    out.Exponent = a.Exponent;
    Store(out, wx);
}

// Sum or difference at the smaller exponent, the operand with the larger one scaled up exactly; false,
// with a untouched, when the scaled operand or the result would not fit.
bool AddAlignedExactly(TDWExactNumericType& a, const TDWExactNumericType& b, bool subtract) {
    const int32_t e = std::min(a.Exponent, b.Exponent);
    if (!FitsArithExponent(e)) {
        return false;
    }
    TDWExactNumericTypeWide x = Load(a);
    TDWExactNumericTypeWide y = Load(b);
    TDWExactNumericTypeWide& coarser = a.Exponent > b.Exponent ? x : y;
    bool negative;
    TDWExactNumericTypeWide m = Magnitude(coarser, negative);
    if (!MultiplyPow10(m, static_cast<uint32_t>(std::abs(a.Exponent - b.Exponent)))) {
        return false;
    }
    if (negative) {
        NegateWide(m);
    }
    coarser = m;
    // Both lie within 2^241 of zero, so 256 bits hold the result without overflow.
    if (subtract) {
        SubtractWide(x, y);
    } else {
        AddWide(x, y);
    }
    const uint64_t top = x.limb[3] >> 48;
    if (top != 0 && top != kTDWExactNumericTypeSignWordNegative) {
        return false;
    }
    a.Status |= b.Status;
    a.Exponent = static_cast<int16_t>(e);
    return Store(a, x);
}

}  // namespace

// ---- Arithmetic -----------------------------------------------------------------------------------------

void TDWExactNumericType::AddInPlace(const TDWExactNumericType& other) {
    if (Exponent == other.Exponent) {
        if (!AddNarrow(*this, other, false, *this)) {
            AddAtOneExponent<false>(*this, other, *this);
        }
        return;
    }
    if (AddAlignedExactly(*this, other, false)) {
        return;
    }
    const bool wasValid = (Status | other.Status) == 0;
    TDWExactNumericType b = other;
    Align(b);
    Status |= b.Status;
    if (wasValid && Status != 0) {
        SetInvalid();
        return;
    }
    TDWExactNumericTypeWide a = Load(*this);
    AddWide(a, Load(b));
    Store(*this, a);
}

void TDWExactNumericType::SubtractInPlace(const TDWExactNumericType& other) {
    if (Exponent == other.Exponent) {
        if (!AddNarrow(*this, other, true, *this)) {
            AddAtOneExponent<true>(*this, other, *this);
        }
        return;
    }
    if (AddAlignedExactly(*this, other, true)) {
        return;
    }
    const bool wasValid = (Status | other.Status) == 0;
    TDWExactNumericType b = other;
    Align(b);
    Status |= b.Status;
    if (wasValid && Status != 0) {
        SetInvalid();
        return;
    }
    TDWExactNumericTypeWide a = Load(*this);
    SubtractWide(a, Load(b));
    Store(*this, a);
}

// Products of values that need no precision cut and fit 128 bits take one 128-bit multiply.
bool TDWExactNumericType::MultiplyNarrow(const TDWExactNumericType& a, const TDWExactNumericType& b,
                                         TDWExactNumericType& out) {
    if (a.WordCount + b.WordCount > MAX_WORDS) {
        return false;
    }
    __int128 x;
    __int128 y;
    __int128 product;
    const int32_t e = static_cast<int32_t>(a.Exponent) + b.Exponent;
    if (!FitsArithExponent(e) || !Load128(a, x) || !Load128(b, y) || __builtin_mul_overflow(x, y, &product)) {
        return false;
    }
    out.Status = 0;
    // A zero multiplier gives zero at exponent 0, as the general path does.
    out.Exponent = static_cast<int16_t>(y == 0 ? 0 : e);
    Store128(out, product);
    return true;
}

void TDWExactNumericType::MultiplyInPlace(const TDWExactNumericType& other) {
    const bool wasValid = (Status | other.Status) == 0;
    if (wasValid && MultiplyNarrow(*this, other, *this)) {
        return;
    }
    bool negative;
    bool otherNegative;
    const TDWExactNumericTypeWide ma = Magnitude(Load(*this), negative);
    const TDWExactNumericTypeWide mb = Magnitude(Load(other), otherNegative);
    int32_t e = static_cast<int32_t>(Exponent) + other.Exponent;
    if (!FitsArithExponent(e)) {
        SetInvalid();
        return;
    }
    const uint16_t status = Status | other.Status;
    if (IsZero(mb)) {
        SetZero(0);
        Status = status;
        return;
    }
    // The whole product is formed first and only its own lowest digits are dropped when it outgrows
    // the words: cutting the operands instead would spoil digits far above the cut.
    const bool productNegative = negative != otherNegative;
    uint64_t product[8];
    MultiplyFull(ma, mb, product);
    e += static_cast<int32_t>(CutLimbsToRecord(product, productNegative));
    if (!FitsArithExponent(e)) {
        SetInvalid();
        return;
    }
    Status = status;
    Exponent = static_cast<int16_t>(e);
    StoreMagnitude(*this, productNegative, LowLimbs(product));
}

namespace {

// Beyond this the dividend times the power of ten could outgrow eight limbs.
constexpr int32_t kExactDivisionMaxScaleUp = 81;

}  // namespace

bool TDWExactNumericType::DivideExact(const TDWExactNumericType& divisor, int32_t minExponent) {
    const int32_t gap = static_cast<int32_t>(Exponent) - divisor.Exponent;
    const int32_t k = gap > minExponent ? gap - minExponent : 0;
    bool negative;
    bool divisorNegative;
    const TDWExactNumericTypeWide ma = Magnitude(Load(*this), negative);
    const TDWExactNumericTypeWide mb = Magnitude(Load(divisor), divisorNegative);
    if (k > kExactDivisionMaxScaleUp || IsZero(mb) ||
        !FitsArithExponent(static_cast<int32_t>(Exponent) - k) || !FitsArithExponent(gap - k)) {
        return false;
    }
    uint64_t numerator[8] = {ma.limb[0], ma.limb[1], ma.limb[2], ma.limb[3], 0, 0, 0, 0};
    for (int32_t n = k; n > 0;) {
        const uint32_t step = std::min(static_cast<uint32_t>(n), kMaxPow10Step);
        MultiplyLimbsSmall(numerator, kPow10[step]);
        n -= static_cast<int32_t>(step);
    }
    uint64_t quotient[8];
    TDWExactNumericTypeWide remainder;
    DivideMagnitudes(numerator, 8, mb, quotient, remainder);
    const bool quotientNegative = negative != divisorNegative;
    if (!LimbsFitRecord(quotient, quotientNegative)) {
        return false;
    }
    Status |= divisor.Status;
    Exponent = static_cast<int16_t>(gap - k);
    StoreMagnitude(*this, quotientNegative, LowLimbs(quotient));
    return true;
}

void TDWExactNumericType::DivideInPlace(const TDWExactNumericType& divisor, int32_t minExponent) {
    // The word-count path below is exact while the scaled dividend surely fits the words; beyond, the
    // path through eight limbs is exact whenever the quotient fits, leaving the word-count path only
    // quotients too wide for the record at the asked exponent.
    const int32_t scaleUp = std::max(static_cast<int32_t>(Exponent) - divisor.Exponent - minExponent, 0);
    if (WordCount + (scaleUp + 3) / 4 >= MAX_WORDS && DivideExact(divisor, minExponent)) {
        return;
    }
    const bool wasValid = (Status | divisor.Status) == 0;
    TDWExactNumericType b = divisor;
    const int32_t gap = static_cast<int32_t>(Exponent) - b.Exponent;
    if (gap > minExponent) {
        const int32_t k = gap - minExponent;
        if (WordCount + (k + 3) / 4 < MAX_WORDS) {
            IncreaseScale(static_cast<uint16_t>(k));
        } else {
            const int32_t n = 4 * (MAX_WORDS - WordCount);
            if (n != 0) {
                IncreaseScale(static_cast<uint16_t>(n));
            }
            if (b.WordCount > 8) {
                b.DecreaseScale(static_cast<uint16_t>(4 * (b.WordCount - 8)));
            }
        }
        if (wasValid && (Status | b.Status) != 0) {
            SetInvalid();
            return;
        }
    }
    bool negative;
    bool divisorNegative;
    TDWExactNumericTypeWide ma = Magnitude(Load(*this), negative);
    const TDWExactNumericTypeWide mb = Magnitude(Load(b), divisorNegative);
    const int32_t e = static_cast<int32_t>(Exponent) - b.Exponent;
    if (!FitsArithExponent(e)) {
        SetInvalid();
        return;
    }
    Status |= b.Status;
    Exponent = static_cast<int16_t>(e);
    if ((mb.limb[0] >> 16 | mb.limb[1] | mb.limb[2] | mb.limb[3]) == 0) {
        const uint64_t m = mb.limb[0];
        if (m == 0) {
            SetInvalid();
            return;
        }
        DivideSmall(ma, m);
    } else if (BitLength(ma) < BitLength(mb)) {
        ma = TDWExactNumericTypeWide{{0, 0, 0, 0}};
    } else {
        TDWExactNumericTypeWide quotient;
        TDWExactNumericTypeWide remainder;
        DivideMagnitudes(ma.limb, 4, mb, quotient.limb, remainder);
        ma = quotient;
    }
    StoreMagnitude(*this, negative != divisorNegative, ma);
}

void TDWExactNumericType::DivideBinary(const TDWExactNumericType& divisor, TDWExactNumericType& quotient) {
    bool ignored;
    const TDWExactNumericTypeWide a = Magnitude(Load(*this), ignored);
    const TDWExactNumericTypeWide b = Magnitude(Load(divisor), ignored);
    quotient.SetZero(Exponent);
    if (IsZero(b)) {
        quotient.SetInvalid();
        return;
    }
    if (BitLength(a) < BitLength(b)) {
        return;
    }
    TDWExactNumericTypeWide q;
    TDWExactNumericTypeWide r;
    DivideMagnitudes(a.limb, 4, b, q.limb, r);
    Store(quotient, q);
    Store(*this, r);
}

// ---- Small-number operations -------------------------------------------------------------------------

void TDWExactNumericType::MultiplyBySmall(uint16_t multiplier) {
    bool negative;
    TDWExactNumericTypeWide m = Magnitude(Load(*this), negative);
    if (MultiplySmall(m, multiplier) != 0) {
        SetInvalid();
        return;
    }
    StoreMagnitude(*this, negative, m);
}

void TDWExactNumericType::AddSmall(uint16_t addend) {
    TDWExactNumericTypeWide x = Load(*this);
    AddSmallValue(x, addend);
    Store(*this, x);
}

uint16_t TDWExactNumericType::DivideBySmall(uint16_t divisor) {
    if (divisor == 0) {
        SetInvalid();
        return 0;
    }
    bool negative;
    TDWExactNumericTypeWide m = Magnitude(Load(*this), negative);
    const uint64_t remainder = DivideSmall(m, divisor);
    StoreMagnitude(*this, negative, m);
    return static_cast<uint16_t>(remainder);
}

void TDWExactNumericType::ShiftLeftBits(uint32_t bits) {
    bool negative;
    const TDWExactNumericTypeWide m = Magnitude(Load(*this), negative);
    if (IsZero(m)) {
        return;
    }
    if (BitLength(m) + bits > 241) {
        SetInvalid();
        return;
    }
    StoreMagnitude(*this, negative, ShiftLeft(m, bits));
}

void TDWExactNumericType::ShiftRightBits(uint32_t bits) {
    bool negative;
    const TDWExactNumericTypeWide m = Magnitude(Load(*this), negative);
    StoreMagnitude(*this, negative, ShiftRight(m, bits));
}

// ---- Powers of ten ---------------------------------------------------------------------------------------

void TDWExactNumericType::IncreaseScale(uint16_t digits) {
    const int32_t e = static_cast<int32_t>(Exponent) - digits;
    if (e <= -(MAX_ARITH_EXPONENT + 1)) {
        SetInvalid();
        return;
    }
    Exponent = static_cast<int16_t>(e);
    bool negative;
    TDWExactNumericTypeWide m = Magnitude(Load(*this), negative);
    if (!MultiplyPow10(m, digits)) {
        SetInvalid();
        return;
    }
    StoreMagnitude(*this, negative, m);
}

void TDWExactNumericType::DecreaseScale(uint16_t digits) {
    const int32_t e = static_cast<int32_t>(Exponent) + digits;
    if (e >= MAX_ARITH_EXPONENT + 1) {
        SetInvalid();
        return;
    }
    Exponent = static_cast<int16_t>(e);
    bool negative;
    TDWExactNumericTypeWide m = Magnitude(Load(*this), negative);
    DividePow10(m, digits);
    StoreMagnitude(*this, negative, m);
}

void TDWExactNumericType::Rescale(int32_t targetExponent) {
    if (!FitsArithExponent(targetExponent)) {
        SetInvalid();
        return;
    }
    if (targetExponent < Exponent) {
        IncreaseScale(static_cast<uint16_t>(Exponent - targetExponent));
    } else if (targetExponent > Exponent) {
        DecreaseScale(static_cast<uint16_t>(targetExponent - Exponent));
    }
}

void TDWExactNumericType::FitToDigits(uint16_t maxDigits, int32_t targetExponent) {
    if (targetExponent != Exponent) {
        Rescale(targetExponent);
    }
    if (WordCount <= maxDigits / 5 + 1) {
        return;
    }
    bool negative;
    TDWExactNumericTypeWide m = Magnitude(Load(*this), negative);
    // From 73 digits on every 16-word magnitude fits.
    if (maxDigits > 72) {
        return;
    }
    TDWExactNumericTypeWide limit = {{1, 0, 0, 0}};
    MultiplyPow10(limit, maxDigits);
    if (CompareMagnitudes(m, limit) < 0) {
        return;
    }
    TDWExactNumericTypeWide quotient;
    TDWExactNumericTypeWide remainder;
    DivideMagnitudes(m.limb, 4, limit, quotient.limb, remainder);
    Status = 1;
    StoreMagnitude(*this, negative, remainder);
}

void TDWExactNumericType::RoundToExponent(int32_t targetExponent) {
    int32_t drop = targetExponent - Exponent;
    if (drop <= 0) {
        return;
    }
    if (targetExponent > INT16_MAX) {
        SetInvalid();
        return;
    }
    bool negative;
    TDWExactNumericTypeWide m = Magnitude(Load(*this), negative);
    Exponent = static_cast<int16_t>(targetExponent);
    while (drop > static_cast<int32_t>(kMaxPow10Step) && !IsZero(m)) {
        DivideSmall(m, kPow10[kMaxPow10Step]);
        drop -= kMaxPow10Step;
    }
    if (drop > static_cast<int32_t>(kMaxPow10Step)) {
        StoreMagnitude(*this, negative, m);  // all dropped digits were zero
        return;
    }
    const uint64_t remainder = DivideSmall(m, kPow10[drop]);
    if (remainder / kPow10[drop - 1] >= 5) {
        AddSmallValue(m, 1);
    }
    StoreMagnitude(*this, negative, m);
}

// ---- Decimal digits
// ------------------------------------------------------------------------------------------

void TDWExactNumericType::BuildFromDigits(uint32_t count, int16_t exponent, const char* digits) {
    uint32_t i = 0;
    while (i < count && digits[i] == '0') {
        ++i;
    }
    SetZero(exponent);
    TDWExactNumericTypeWide m = {{0, 0, 0, 0}};
    while (i < count) {
        const uint32_t step = std::min(count - i, kMaxPow10Step);
        uint64_t chunk = 0;
        for (uint32_t k = 0; k < step; ++k) {
            chunk = chunk * 10 + static_cast<uint64_t>(digits[i + k] - '0');
        }
        if (MultiplySmall(m, kPow10[step]) != 0 || AddSmallValue(m, chunk)) {
            SetInvalid();
            return;
        }
        i += step;
    }
    StoreMagnitude(*this, false, m);
}

bool TDWExactNumericType::WriteUnscaledDigits(uint32_t length, char* buffer, uint32_t& firstDigit) const {
    uint32_t pos = length;
    if (Exponent > 0) {
        const uint32_t zeros = std::min<uint32_t>(static_cast<uint32_t>(Exponent), length);
        pos -= zeros;
        std::memset(buffer + pos, '0', zeros);
    }
    char digits[80];
    bool negative;
    const unsigned count = WriteMagnitude(Magnitude(Load(*this), negative), digits + sizeof digits);
    const uint32_t take = std::min<uint32_t>(count, pos);
    pos -= take;
    std::memcpy(buffer + pos, digits + sizeof digits - take, take);
    std::memset(buffer, '0', pos);
    firstDigit = pos;
    return Status == 0;
}

// ---- Integers
// -------------------------------------------------------------------------------------------------

namespace {

// The value truncated toward zero to exponent 0; false when that overflows or the value is invalid.
bool TruncatedInteger(const TDWExactNumericType& v, TDWExactNumericTypeWide& out) {
    TDWExactNumericType c = v;
    if (c.Exponent < 0) {
        c.DecreaseScale(static_cast<uint16_t>(-c.Exponent));
    } else if (c.Exponent > 0) {
        c.IncreaseScale(static_cast<uint16_t>(c.Exponent));
    }
    if (c.Status != 0) {
        return false;
    }
    out = Load(c);
    return true;
}

bool FitsInt64(const TDWExactNumericTypeWide& x) {
    const uint64_t sign = static_cast<uint64_t>(static_cast<int64_t>(x.limb[0]) >> 63);
    return x.limb[1] == sign && x.limb[2] == sign && x.limb[3] == sign;
}

}  // namespace

bool TDWExactNumericType::ExtractInt32(int32_t& out) const {
    TDWExactNumericTypeWide x;
    if (!TruncatedInteger(*this, x) || !FitsInt64(x)) {
        return false;
    }
    const int64_t value = static_cast<int64_t>(x.limb[0]);
    if (value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool TDWExactNumericType::ExtractInt64(int64_t& out) const {
    TDWExactNumericTypeWide x;
    if (!TruncatedInteger(*this, x) || !FitsInt64(x)) {
        return false;
    }
    out = static_cast<int64_t>(x.limb[0]);
    return true;
}

bool TDWExactNumericType::ExtractUInt32(uint32_t& out) const {
    if (GetSign() == 1) {
        return false;
    }
    TDWExactNumericTypeWide x;
    if (!TruncatedInteger(*this, x) || (x.limb[0] >> 32 | x.limb[1] | x.limb[2] | x.limb[3]) != 0) {
        return false;
    }
    out = static_cast<uint32_t>(x.limb[0]);
    return true;
}

bool TDWExactNumericType::ExtractUInt64(uint64_t& out) const {
    TDWExactNumericTypeWide x;
    if (!TruncatedInteger(*this, x) || (x.limb[1] | x.limb[2] | x.limb[3]) != 0) {
        return false;
    }
    out = x.limb[0];
    return true;
}

// ---- Binary floating point
// -----------------------------------------------------------------------------------

namespace {

// The value as "-digits" "e" exponent: the digits and a sign fill at most 74 characters, the
// exponent at most 7.
constexpr std::size_t kScientificRoom = 96;

std::size_t WriteScientific(const TDWExactNumericType& v, char (&out)[kScientificRoom]) {
    bool negative;
    char digits[80];
    char* const digitsEnd = digits + sizeof digits;
    const std::size_t count = WriteMagnitude(Magnitude(Load(v), negative), digitsEnd);
    std::size_t pos = 0;
    if (negative) {
        out[pos++] = '-';
    }
    std::memcpy(out + pos, digitsEnd - count, count);
    pos += count;
    out[pos++] = 'e';
    return static_cast<std::size_t>(std::to_chars(out + pos, out + kScientificRoom, v.Exponent).ptr - out);
}

}  // namespace

// Through the decimal text reader, which rounds correctly once: scaling the integer by a power of
// ten rounds twice (and gives zero below 1e-308, where the power overflows), and a float taken
// from that double rounds a third time.
void TDWExactNumericType::ComputeDouble(double& out) const {
    char text[kScientificRoom];
    const std::size_t length = WriteScientific(*this, text);
    out = NumberConverter::ConvertCharsWithLengthToDouble(text, length, true);
}

void TDWExactNumericType::ComputeFloat(float& out) const {
    char text[kScientificRoom];
    const std::size_t length = WriteScientific(*this, text);
    out = NumberConverter::ConvertCharsWithLengthToSingle(text, length, true);
}

namespace {

// Sets v from an IEEE 754 sign, biased exponent field and fraction; the field's all-ones value
// (NaN, infinity) was rejected by the caller.
bool SetFromBinary(TDWExactNumericType& v, bool negative, int32_t field, uint64_t fraction, int fractionBits,
                   int32_t bias) {
    uint64_t significand = fraction;
    int32_t power;
    if (field != 0) {
        significand |= 1ULL << fractionBits;
        power = field - bias;
    } else {
        power = 1 - bias;
    }
    v.SetInteger(0, significand);
    if (power != 0) {
        v.ScaleByPowerOfTwo(static_cast<int16_t>(power));
        if (v.Status != 0) {
            v.SetInvalid();
            return false;
        }
    }
    if (negative && v.GetSign() != 2) {
        v.NegateUnchecked();
    }
    return true;
}

}  // namespace

bool TDWExactNumericType::SetFromDoubleBits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int32_t field = static_cast<int32_t>((bits >> 52) & 0x7FF);
    if (field == 0x7FF) {
        SetInvalid();
        return false;
    }
    return SetFromBinary(*this, (bits >> 63) != 0, field, bits & ((1ULL << 52) - 1), 52, 1075);
}

bool TDWExactNumericType::SetFromFloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int32_t field = static_cast<int32_t>((bits >> 23) & 0xFF);
    if (field == 0xFF) {
        SetInvalid();
        return false;
    }
    return SetFromBinary(*this, (bits >> 31) != 0, field, bits & ((1U << 23) - 1), 23, 150);
}

// The digits and exponent of the result follow from the order of the steps: right shifts are
// interleaved with just enough decimal scaling to keep the digits that matter within 16 words.
void TDWExactNumericType::ScaleByPowerOfTwo(int16_t exponent) {
    int32_t n = exponent;
    while (n < 0 && Words[0] == 0 && GetSign() != 2) {
        ShiftRightBits(16);
        n += 16;
    }
    if (n < 0 && GetSign() == 2) {
        // Dropping zero words from zero never meets a non-zero word.
        n += 16 * ((-n + 15) / 16);
    }
    if (n > 0) {
        const int32_t w = std::min<int32_t>(n / 16, MAX_WORDS - WordCount);
        if (w > 0) {
            ShiftLeftBits(static_cast<uint32_t>(16 * w));
            n -= 16 * w;
        }
        while (n > 0) {
            if (Status != 0) {
                SetInvalid();
                return;
            }
            const int32_t i = std::min(n / 16, 14);
            const int32_t j = std::min(n - 16 * i, 15);
            TDWExactNumericType factor;
            factor.SetZero(0);
            factor.Words[i] = static_cast<uint16_t>(1U << j);
            factor.WordCount = static_cast<uint16_t>(i + 2);
            MultiplyInPlace(factor);
            n -= 16 * i + j;
        }
        if (Status != 0) {
            SetInvalid();
        }
        return;
    }
    int32_t b = -n;
    while (b > 0) {
        int32_t length = static_cast<int32_t>(GetBitLength());
        if (length < 239) {
            const int32_t room = 239 - length;
            const int32_t k = std::min(b, 4 * (room / 16) + kDigitEstimate[room % 16]);
            if (k > 0) {
                IncreaseScale(static_cast<uint16_t>(k));
                if (Status != 0) {
                    SetZero(0);
                    return;
                }
            }
        }
        length = static_cast<int32_t>(GetBitLength());
        int32_t s = std::min(length, b);
        if (length > 120) {
            s = std::min(s, length - 120);
        }
        if (length < 236 && b > 236 - length) {
            s = std::min(s, length + b - 236);
        }
        if (s == length) {
            SetZero(0);
            return;
        }
        ShiftRightBits(static_cast<uint32_t>(s));
        b -= s;
    }
}

// ==== The value type ==================================================================================

namespace {

constexpr uint32_t kMaxSignificantDigits = 72;
constexpr int32_t kMaxParsedExponent = 32767;
// 10^38 - 1 lies below 2^127, so any 38 digits and their negation fit a signed 128-bit value.
constexpr std::size_t kMaxDigitsIn128 = 38;

// The digits between begin and end (a point among them is skipped), at most kMaxDigitsIn128 of them,
// as one magnitude: 19 digits at a time in 64 bits, then folded into 128.
UInt128 ReadDigits128(const char* begin, const char* end) {
    UInt128 magnitude = 0;
    uint64_t chunk = 0;
    uint32_t inChunk = 0;
    for (const char* p = begin; p < end; ++p) {
        if (*p == '.') {
            continue;
        }
        chunk = chunk * 10 + static_cast<uint64_t>(*p - '0');
        if (++inChunk == kMaxPow10Step) {
            magnitude = magnitude * kPow10[kMaxPow10Step] + chunk;
            chunk = 0;
            inChunk = 0;
        }
    }
    return magnitude * kPow10[inChunk] + chunk;
}

[[noreturn]] void ThrowSupportError(SupportErrorCode code, std::vector<orvex_wstring> params) {
    throw SupportException(SupportError(code), params);
}

[[noreturn]] void ThrowArithmeticError(const char* what) {
    ThrowSupportError(SE_TDW_NUMERIC_ARITHMETIC_ERROR, {orvex_wstring(what)});
}

void CheckValidForArithmetic(const TDWExactNumericType& v, const char* operation) {
    if (v.Status != 0) {
        ThrowArithmeticError(operation);
    }
}

void CheckValidForText(const TDWExactNumericType& v, const char* operation) {
    if (v.Status != 0) {
        ThrowSupportError(SE_TDW_NUMERIC_OPERATION_ON_INVALID, {orvex_wstring(operation)});
    }
}

[[noreturn]] void ThrowOutOfRange(const TDWExactNumericType& v, const char* typeName) {
    ThrowSupportError(SE_TDW_NUMERIC_OUT_OF_RANGE_ERROR,
                      {orvex_wstring(v.ToString(true)), orvex_wstring(typeName)});
}

// The throwing form of each getter: the same conversion, with out-of-range turned into the error.
template <class T, class Get>
T ValueOrThrow(const TDWExactNumericType& v, Get get, const char* typeName) {
    bool outOfRange;
    const T value = get(outOfRange);
    if (outOfRange) {
        ThrowOutOfRange(v, typeName);
    }
    return value;
}

uint32_t DigitCount(TDWExactNumericTypeWide m) {
    if (IsZero(m)) {
        return 0;
    }
    uint32_t count = 0;
    while ((m.limb[1] | m.limb[2] | m.limb[3]) != 0) {
        DivideSmall(m, kPow10[kMaxPow10Step]);
        count += kMaxPow10Step;
    }
    uint32_t digits = 1;
    while (digits < 20 && m.limb[0] >= kPow10[digits]) {
        ++digits;
    }
    return count + digits;
}

// Drops digits from a magnitude toward zero.
void DropDigits(TDWExactNumericTypeWide& m, int64_t digits) {
    while (digits > 0 && !IsZero(m)) {
        const uint32_t step = static_cast<uint32_t>(std::min<int64_t>(digits, kMaxPow10Step));
        DivideSmall(m, kPow10[step]);
        digits -= step;
    }
}

// Sets the value's magnitude (sign kept) and an exponent that need not lie within the arithmetic range;
// one outside 16 bits makes the value invalid.
void SetMagnitudeAndExponent(TDWExactNumericType& v, bool negative, const TDWExactNumericTypeWide& m,
                             int64_t exponent) {
    if (exponent < INT16_MIN + 1 || exponent > INT16_MAX) {
        v.SetInvalid();
        return;
    }
    v.Exponent = static_cast<int16_t>(exponent);
    StoreMagnitude(v, negative, m);
}

}  // namespace

TDWExactNumericType::TDWExactNumericType(int8_t value) : TDWExactNumericType() {
    Set(value);
}

TDWExactNumericType::TDWExactNumericType(uint8_t value) : TDWExactNumericType() {
    Set(value);
}

TDWExactNumericType::TDWExactNumericType(int16_t value) : TDWExactNumericType() {
    Set(value);
}

TDWExactNumericType::TDWExactNumericType(uint16_t value) : TDWExactNumericType() {
    Set(value);
}

TDWExactNumericType::TDWExactNumericType(int32_t value) : TDWExactNumericType() {
    Set(value);
}

TDWExactNumericType::TDWExactNumericType(uint32_t value) : TDWExactNumericType() {
    Set(value);
}

TDWExactNumericType::TDWExactNumericType(int64_t value) : TDWExactNumericType() {
    Set(value);
}

TDWExactNumericType::TDWExactNumericType(uint64_t value) : TDWExactNumericType() {
    Set(value);
}

TDWExactNumericType::TDWExactNumericType(float value) : TDWExactNumericType() {
    Set(value);
}

TDWExactNumericType::TDWExactNumericType(double value) : TDWExactNumericType() {
    Set(value);
}

TDWExactNumericType::TDWExactNumericType(const char* text, std::size_t length, bool throwOnError)
    : TDWExactNumericType() {
    Parse(text, length, throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const char* text, bool throwOnError) : TDWExactNumericType() {
    Parse(text, throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const std::string& text, bool throwOnError) : TDWExactNumericType() {
    Parse(text, throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const orvex_wstring& text, bool throwOnError)
    : TDWExactNumericType() {
    Parse(text, throwOnError);
}

void TDWExactNumericType::Set(int8_t value) {
    SetInteger(0, static_cast<int64_t>(value));
}

void TDWExactNumericType::Set(uint8_t value) {
    SetInteger(0, static_cast<uint64_t>(value));
}

void TDWExactNumericType::Set(int16_t value) {
    SetInteger(0, static_cast<int64_t>(value));
}

void TDWExactNumericType::Set(uint16_t value) {
    SetInteger(0, static_cast<uint64_t>(value));
}

void TDWExactNumericType::Set(int32_t value) {
    SetInteger(0, static_cast<int64_t>(value));
}

void TDWExactNumericType::Set(uint32_t value) {
    SetInteger(0, static_cast<uint64_t>(value));
}

void TDWExactNumericType::Set(int64_t value) {
    SetInteger(0, value);
}

void TDWExactNumericType::Set(uint64_t value) {
    SetInteger(0, value);
}

void TDWExactNumericType::Set(double value) {
    if (!SetFromDoubleBits(value)) {
        ThrowSupportError(SE_TDW_NUMERIC_VALUE_ERROR,
                          {orvex_wstring(NumberConverter::ConvertDoubleToString(value))});
    }
    CutToSignificantDigits(false);
}

void TDWExactNumericType::Set(float value) {
    if (!SetFromFloatBits(value)) {
        ThrowSupportError(SE_TDW_NUMERIC_VALUE_ERROR,
                          {orvex_wstring(NumberConverter::ConvertSingleToString(value))});
    }
    CutToSignificantDigits(true);
}

// A double carries 17 significant digits (16 for a whole number), a float 7; a float that is a whole
// number of 8 to 16 digits is kept as it is, since every such float is exact.
void TDWExactNumericType::CutToSignificantDigits(bool fromFloat) {
    bool negative;
    const int32_t digits = static_cast<int32_t>(DigitCount(Magnitude(Load(*this), negative)));
    int32_t keep;
    if (fromFloat) {
        if (Exponent >= 0 && digits > 7 && digits <= 16) {
            return;
        }
        keep = 7;
    } else {
        keep = Exponent < 0 ? 17 : 16;
    }
    if (digits > keep) {
        RoundToExponent(static_cast<int32_t>(Exponent) + digits - keep);
    }
}

// ---- Parsing
// -------------------------------------------------------------------------------------------------

void TDWExactNumericType::Parse(const char* text, std::size_t length, bool throwOnError) {
    if (length != 0 && ParsePlainText(text, length)) {
        return;
    }
    Status = 0;
    Exponent = 0;
    if (ParseText(text, length)) {
        return;
    }
    SetInvalid();
    if (throwOnError) {
        const int32_t shown = static_cast<int32_t>(std::min<std::size_t>(length, INT32_MAX));
        ThrowSupportError(SE_TDW_NUMERIC_STRING_ERROR, {orvex_wstring(text, shown)});
    }
}

void TDWExactNumericType::Parse(const char* text, bool throwOnError) {
    Parse(text, std::strlen(text), throwOnError);
}

void TDWExactNumericType::Parse(const std::string& text, bool throwOnError) {
    Parse(text.data(), text.size(), throwOnError);
}

void TDWExactNumericType::Parse(const orvex_wstring& text, bool throwOnError) {
    const std::string narrow = text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
    Parse(narrow.data(), narrow.size(), throwOnError);
}

// Column and parameter values are nearly always plain: a sign, at most 19 digits and a point. One pass
// reads them into 64 bits; anything else (no digit, more digits, an exponent, any other character) is
// left to the general reader, which gives the same value for plain text too.
bool TDWExactNumericType::ParsePlainText(const char* text, std::size_t length) {
    const char* p = text;
    const char* const end = text + length;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    uint64_t value = 0;
    std::size_t digits = 0;
    const char* point = nullptr;
    // Each run of digits is taken eight at a time while it lasts, then one at a time; the words are
    // tried only where a run starts, so that the last few digits of a run cost no failed attempts.
    while (true) {
        // Past 19 digits the value wraps, but the text is then refused below anyway.
        while (end - p >= 8 && DigitWords::AreEightDigits(DigitWords::Load(p))) {
            value = value * 100000000 + DigitWords::EightDigitsValue(DigitWords::Load(p));
            digits += 8;
            p += 8;
        }
        for (; p < end && static_cast<unsigned char>(*p - '0') <= 9; ++p) {
            value = value * 10 + static_cast<unsigned char>(*p - '0');
            ++digits;
        }
        if (p == end) {
            break;
        }
        if (*p != '.' || point != nullptr) {
            return false;
        }
        point = p++;
    }
    if (digits == 0 || digits > kMaxPow10Step) {
        return false;
    }
    int32_t exponent = point == nullptr ? 0 : -static_cast<int32_t>(end - point - 1);
    if (point == nullptr && value != 0) {
        while (value % 10 == 0) {
            value /= 10;
            ++exponent;
        }
    }
    Status = 0;
    Exponent = static_cast<int16_t>(exponent);
    Store128(*this, negative ? -static_cast<Int128>(value) : static_cast<Int128>(value));
    return true;
}

// Leading zeros are never significant; trailing zeros are, after a point, and otherwise move into the
// exponent. Zeros with a point and nothing else ("0.", "0.e5", "00.00E-3") are read as zero, as "0.0"
// and ".0e5" are.
bool TDWExactNumericType::ParseText(const char* text, std::size_t length) {
    if (length == 0) {
        return false;
    }
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') {
        i = 1;
    }
    const std::size_t start = i;
    std::size_t point = length;  // none
    for (; i < length; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point != length) {
                return false;
            }
            point = i;
        } else if (c < '0' || c > '9') {
            break;
        }
    }
    const std::size_t end = i;
    const bool hasPoint = point != length;
    if (end - start - (hasPoint ? 1 : 0) == 0) {
        return false;
    }
    std::size_t first = start;
    while (first < end && (text[first] == '0' || text[first] == '.')) {
        ++first;
    }
    const int64_t fraction = hasPoint ? static_cast<int64_t>(end - point - 1) : 0;
    if (fraction > kMaxParsedExponent) {
        return false;
    }
    int64_t trailing = 0;
    std::size_t last = end;  // one past the last significant digit
    if (first < end && !hasPoint) {
        while (text[last - 1] == '0') {
            --last;
        }
        trailing = static_cast<int64_t>(end - last);
    }
    int64_t e = 0;
    if (end < length) {
        if (text[end] != 'e' && text[end] != 'E') {
            return false;
        }
        try {
            e = NumberConverter::ConvertCharsWithLengthToInt16(text + end + 1, length - end - 1, true);
        } catch (const ErrorException&) {
            return false;  // a bad or out-of-range exponent is a bad number text
        } catch (const std::exception&) {
            return false;
        }
    }
    const int64_t exponent = trailing - fraction + e;
    if (fraction - e < -kMaxParsedExponent || fraction - e > kMaxParsedExponent ||
        exponent < -kMaxParsedExponent || exponent > kMaxParsedExponent) {
        return false;
    }
    const std::size_t span = last > first ? last - first : 0;
    const bool pointInside = hasPoint && point >= first && point < last;
    if (span - (pointInside ? 1 : 0) <= kMaxDigitsIn128) {
        // Nearly every text has few enough digits for a 128-bit magnitude: read them straight from the
        // text, without the digit copy, the 256-bit build and a separate negation.
        Status = 0;
        Exponent = static_cast<int16_t>(exponent);
        const UInt128 magnitude = ReadDigits128(text + first, text + last);
        Store128(*this, negative ? -static_cast<Int128>(magnitude) : static_cast<Int128>(magnitude));
        return true;
    }
    char digits[kMaxSignificantDigits];
    uint32_t count = 0;
    for (std::size_t k = first; k < last; ++k) {
        if (text[k] == '.') {
            continue;
        }
        if (count == kMaxSignificantDigits) {
            return false;
        }
        digits[count++] = text[k];
    }
    BuildFromDigits(count, static_cast<int16_t>(exponent), digits);
    if (negative) {
        NegateUnchecked();
    }
    return true;
}

// ---- Text
// ------------------------------------------------------------------------------------------------------

namespace {

// The text of a valid value; zeroAsCharArray gives the single "0" for a zero at exponent 0 or below.
std::size_t FormatValue(const TDWExactNumericType& v, bool includeLeadingZero, bool zeroAsCharArray,
                        std::string& out) {
    bool negative;
    char digits[80];
    char* const digitsEnd = digits + sizeof digits;
    const TDWExactNumericTypeWide m = Magnitude(Load(v), negative);
    const std::size_t count = WriteMagnitude(m, digitsEnd);
    const char* const d = digitsEnd - count;
    const int32_t exponent = v.Exponent;
    const bool isZero = IsZero(m);
    std::size_t pos = 0;
    if (exponent >= 0 || (zeroAsCharArray && isZero)) {
        const std::size_t zeros = exponent > 0 ? static_cast<std::size_t>(exponent) : 0;
        out.resize(negative + count + zeros);
        if (negative) {
            out[pos++] = '-';
        }
        std::memcpy(&out[pos], d, count);
        std::memset(&out[pos + count], '0', zeros);
        return out.size();
    }
    const std::size_t scale = static_cast<std::size_t>(-exponent);
    if (count > scale) {
        out.resize(negative + count + 1);
        if (negative) {
            out[pos++] = '-';
        }
        std::memcpy(&out[pos], d, count - scale);
        pos += count - scale;
        out[pos++] = '.';
        std::memcpy(&out[pos], d + count - scale, scale);
        return out.size();
    }
    out.resize(negative + (includeLeadingZero ? 1 : 0) + 1 + scale);
    if (negative) {
        out[pos++] = '-';
    }
    if (includeLeadingZero) {
        out[pos++] = '0';
    }
    out[pos++] = '.';
    std::memset(&out[pos], '0', scale - count);
    std::memcpy(&out[pos + scale - count], d, count);
    return out.size();
}

}  // namespace

std::string TDWExactNumericType::ToString(bool includeLeadingZero) const {
    CheckValidForText(*this, "ToString");
    std::string out;
    FormatValue(*this, includeLeadingZero, false, out);
    return out;
}

AutoPtr<char[]> TDWExactNumericType::ToCharArray(std::size_t& length, bool includeLeadingZero) const {
    CheckValidForText(*this, "ToCharArray");
    std::string text;
    length = FormatValue(*this, includeLeadingZero, true, text);
    AutoPtr<char[]> out(new char[length + 1]);
    std::memcpy(out.get(), text.c_str(), length + 1);
    return out;
}

// ---- Operators
// ---------------------------------------------------------------------------------------------

TDWExactNumericType TDWExactNumericType::AddSlow(const TDWExactNumericType& other) const {
    TDWExactNumericType result(*this);
    result.AddInPlace(other);
    if (result.Status != 0) {
        ThrowArithmeticError("+");
    }
    return result;
}

TDWExactNumericType TDWExactNumericType::operator+(int32_t other) const {
    return *this + TDWExactNumericType(other);
}

TDWExactNumericType& TDWExactNumericType::operator+=(const TDWExactNumericType& other) {
    AddInPlace(other);
    if (Status != 0) {
        ThrowArithmeticError("+");
    }
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator+=(int32_t other) {
    return *this += TDWExactNumericType(other);
}

TDWExactNumericType TDWExactNumericType::SubtractSlow(const TDWExactNumericType& other) const {
    TDWExactNumericType result(*this);
    result.SubtractInPlace(other);
    if (result.Status != 0) {
        ThrowArithmeticError("-");
    }
    return result;
}

TDWExactNumericType& TDWExactNumericType::operator-=(const TDWExactNumericType& other) {
    SubtractInPlace(other);
    if (Status != 0) {
        ThrowArithmeticError("-");
    }
    return *this;
}

TDWExactNumericType TDWExactNumericType::operator*(const TDWExactNumericType& other) const {
    TDWExactNumericType result{Uninitialized{}};
    if ((Status | other.Status) == 0 && MultiplyNarrow(*this, other, result)) {
        return result;
    }
    result = *this;
    result *= other;
    return result;
}

TDWExactNumericType& TDWExactNumericType::operator*=(const TDWExactNumericType& other) {
    MultiplyInPlace(other);
    if (Status != 0) {
        ThrowArithmeticError("*");
    }
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator*=(int32_t other) {
    return *this *= TDWExactNumericType(other);
}

TDWExactNumericType operator*(int32_t left, const TDWExactNumericType& right) {
    TDWExactNumericType result(left);
    result *= right;
    return result;
}

namespace {
constexpr int32_t kQuotientMinExponent = -18;
}  // namespace

TDWExactNumericType TDWExactNumericType::operator/(const TDWExactNumericType& other) const {
    TDWExactNumericType result(*this);
    result /= other;
    return result;
}

TDWExactNumericType TDWExactNumericType::Divide(const TDWExactNumericType& divisor, int16_t scale) const {
    TDWExactNumericType result(*this);
    result.DivideInPlace(divisor, std::min(kQuotientMinExponent, -static_cast<int32_t>(scale)));
    if (result.Status != 0) {
        ThrowArithmeticError("/");
    }
    return result;
}

TDWExactNumericType TDWExactNumericType::operator/(uint64_t count) const {
    return *this / TDWExactNumericType(count);
}

TDWExactNumericType& TDWExactNumericType::operator/=(const TDWExactNumericType& other) {
    DivideInPlace(other, kQuotientMinExponent);
    if (Status != 0) {
        ThrowArithmeticError("/");
    }
    return *this;
}

// The remainder is formed at the smaller exponent without forming the quotient: when the dividend has
// the larger exponent, its magnitude is reduced modulo the divisor 19 digits at a time, so operands of
// any exponent distance are exact and the time does not grow with the quotient.
TDWExactNumericType TDWExactNumericType::operator%(const TDWExactNumericType& other) const {
    TDWExactNumericType result(*this);
    result %= other;
    return result;
}

TDWExactNumericType& TDWExactNumericType::operator%=(const TDWExactNumericType& other) {
    const uint16_t status = Status | other.Status;
    bool negative;
    bool ignored;
    TDWExactNumericTypeWide a = Magnitude(Load(*this), negative);
    TDWExactNumericTypeWide b = Magnitude(Load(other), ignored);
    if (IsZero(b)) {
        SetInvalid();
        return *this;
    }
    if (CompareScaledMagnitudes(a, Exponent, b, other.Exponent) < 0) {
        Status = status;
        return *this;
    }
    TDWExactNumericTypeWide remainder;
    uint64_t quotient[8];
    if (Exponent <= other.Exponent) {
        // |b| scaled to a's exponent is at most |a|, so it fits.
        MultiplyPow10(b, static_cast<uint32_t>(other.Exponent - Exponent));
        DivideMagnitudes(a.limb, 4, b, quotient, remainder);
    } else {
        DivideMagnitudes(a.limb, 4, b, quotient, remainder);
        for (int32_t left = Exponent - other.Exponent; left > 0;) {
            const uint32_t step = std::min<uint32_t>(static_cast<uint32_t>(left), kMaxPow10Step);
            uint64_t widened[5] = {remainder.limb[0], remainder.limb[1], remainder.limb[2], remainder.limb[3],
                                   0};
            uint64_t carry = 0;
            for (uint64_t& limb : widened) {
                const UInt128 t = static_cast<UInt128>(limb) * kPow10[step] + carry;
                limb = static_cast<uint64_t>(t);
                carry = static_cast<uint64_t>(t >> 64);
            }
            DivideMagnitudes(widened, 5, b, quotient, remainder);
            left -= static_cast<int32_t>(step);
        }
        Exponent = other.Exponent;
    }
    Status = status;
    StoreMagnitude(*this, negative, remainder);
    return *this;
}

// ---- Sign, scale and tests
// ---------------------------------------------------------------------------------

void TDWExactNumericType::Negate() {
    CheckValidForArithmetic(*this, "Negate");
    NegateUnchecked();
}

void TDWExactNumericType::Round(int16_t scale) {
    CheckValidForArithmetic(*this, "Round");
    RoundToExponent(-static_cast<int32_t>(scale));
}

// Only rescales: keeping just as many digits as the old positive exponent would turn 500 (stored as
// 5 x 10^2) into an invalid value at scale 0.
void TDWExactNumericType::SetScale(int16_t scale) {
    if (Exponent == 0) {
        return;
    }
    Rescale(-static_cast<int32_t>(scale));
}

void TDWExactNumericType::TruncateToScale(int16_t scale) {
    const int32_t target = -static_cast<int32_t>(scale);
    if (Exponent < target) {
        const bool negative = GetSign() == 1;
        if (negative) {
            Negate();
        }
        bool ignored;
        TDWExactNumericTypeWide m = Magnitude(Load(*this), ignored);
        DropDigits(m, static_cast<int64_t>(target) - Exponent);
        SetMagnitudeAndExponent(*this, negative, m, target);
    } else if (Exponent > target) {
        IncreaseScale(static_cast<uint16_t>(Exponent - target));
    }
}

void TDWExactNumericType::TruncateToPrecisionAndScale(int32_t precision, int16_t scale) {
    TruncateToScale(scale);
    const int32_t digits = GetPrecision();
    if (digits <= precision) {
        return;
    }
    bool negative;
    TDWExactNumericTypeWide m = Magnitude(Load(*this), negative);
    const int64_t drop = static_cast<int64_t>(digits) - std::max(precision, 0);
    DropDigits(m, drop);
    SetMagnitudeAndExponent(*this, negative, m, Exponent + drop);
}

bool TDWExactNumericType::HasFraction() const {
    CheckValidForArithmetic(*this, "HasFraction");
    if (Exponent >= 0) {
        return false;
    }
    bool negative;
    TDWExactNumericTypeWide m = Magnitude(Load(*this), negative);
    for (int32_t left = -static_cast<int32_t>(Exponent); left > 0 && !IsZero(m);) {
        const uint32_t step = std::min<uint32_t>(static_cast<uint32_t>(left), kMaxPow10Step);
        if (DivideSmall(m, kPow10[step]) != 0) {
            return true;
        }
        left -= static_cast<int32_t>(step);
    }
    return false;
}

int32_t TDWExactNumericType::GetPrecision() const {
    CheckValidForText(*this, "GetPrecision");
    bool negative;
    const int32_t digits = static_cast<int32_t>(DigitCount(Magnitude(Load(*this), negative)));
    if (Exponent >= 0) {
        return digits + Exponent;
    }
    return std::max(digits, -static_cast<int32_t>(Exponent));
}

// ---- Conversions
// ---------------------------------------------------------------------------------------------

double TDWExactNumericType::GetDouble(bool& outOfRange) const {
    CheckValidForArithmetic(*this, "GetDouble");
    double d;
    ComputeDouble(d);
    outOfRange = std::isinf(d);
    return d;
}

double TDWExactNumericType::GetDouble() const {
    CheckValidForArithmetic(*this, "GetDouble");
    bool outOfRange;
    const double d = GetDouble(outOfRange);
    if (outOfRange) {
        ThrowOutOfRange(*this, "double");
    }
    return d;
}

float TDWExactNumericType::GetSingle(bool& outOfRange) const {
    CheckValidForArithmetic(*this, "GetSingle");
    float f;
    ComputeFloat(f);
    outOfRange = std::isinf(f);
    return f;
}

float TDWExactNumericType::GetSingle() const {
    CheckValidForArithmetic(*this, "GetSingle");
    bool outOfRange;
    const float f = GetSingle(outOfRange);
    if (outOfRange) {
        ThrowOutOfRange(*this, "float");
    }
    return f;
}

namespace {

template <class T>
T SignedInRange(const TDWExactNumericType& v, bool& outOfRange) {
    int64_t value = 0;
    outOfRange = !v.ExtractInt64(value) || value < std::numeric_limits<T>::min() ||
                 value > std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// Negative values are out of range before any truncation.
template <class T>
T UnsignedInRange(const TDWExactNumericType& v, bool& outOfRange) {
    uint32_t value = 0;
    outOfRange = !v.ExtractUInt32(value) || value > std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

}  // namespace

int8_t TDWExactNumericType::GetInt8(bool& outOfRange) const {
    CheckValidForArithmetic(*this, "GetInt8");
    return SignedInRange<int8_t>(*this, outOfRange);
}

int8_t TDWExactNumericType::GetInt8() const {
    return ValueOrThrow<int8_t>(
        *this, [this](bool& outOfRange) { return GetInt8(outOfRange); }, "int8");
}

int16_t TDWExactNumericType::GetInt16(bool& outOfRange) const {
    CheckValidForArithmetic(*this, "GetInt16");
    return SignedInRange<int16_t>(*this, outOfRange);
}

int16_t TDWExactNumericType::GetInt16() const {
    return ValueOrThrow<int16_t>(
        *this, [this](bool& outOfRange) { return GetInt16(outOfRange); }, "int16");
}

int32_t TDWExactNumericType::GetInt32(bool& outOfRange) const {
    CheckValidForArithmetic(*this, "GetInt32");
    return SignedInRange<int32_t>(*this, outOfRange);
}

int32_t TDWExactNumericType::GetInt32() const {
    return ValueOrThrow<int32_t>(
        *this, [this](bool& outOfRange) { return GetInt32(outOfRange); }, "int32");
}

int64_t TDWExactNumericType::GetInt64(bool& outOfRange) const {
    CheckValidForArithmetic(*this, "GetInt64");
    return SignedInRange<int64_t>(*this, outOfRange);
}

int64_t TDWExactNumericType::GetInt64() const {
    return ValueOrThrow<int64_t>(
        *this, [this](bool& outOfRange) { return GetInt64(outOfRange); }, "int64");
}

uint8_t TDWExactNumericType::GetUInt8(bool& outOfRange) const {
    CheckValidForArithmetic(*this, "GetUInt8");
    return UnsignedInRange<uint8_t>(*this, outOfRange);
}

uint8_t TDWExactNumericType::GetUInt8() const {
    return ValueOrThrow<uint8_t>(
        *this, [this](bool& outOfRange) { return GetUInt8(outOfRange); }, "uint8");
}

uint16_t TDWExactNumericType::GetUInt16(bool& outOfRange) const {
    CheckValidForArithmetic(*this, "GetUInt16");
    return UnsignedInRange<uint16_t>(*this, outOfRange);
}

uint16_t TDWExactNumericType::GetUInt16() const {
    return ValueOrThrow<uint16_t>(
        *this, [this](bool& outOfRange) { return GetUInt16(outOfRange); }, "uint16");
}

uint32_t TDWExactNumericType::GetUInt32(bool& outOfRange) const {
    CheckValidForArithmetic(*this, "GetUInt32");
    return UnsignedInRange<uint32_t>(*this, outOfRange);
}

uint32_t TDWExactNumericType::GetUInt32() const {
    return ValueOrThrow<uint32_t>(
        *this, [this](bool& outOfRange) { return GetUInt32(outOfRange); }, "uint32");
}

uint64_t TDWExactNumericType::GetUInt64(bool& outOfRange) const {
    CheckValidForArithmetic(*this, "GetUInt64");
    uint64_t value = 0;
    outOfRange = !ExtractUInt64(value);
    return value;
}

uint64_t TDWExactNumericType::GetUInt64() const {
    return ValueOrThrow<uint64_t>(
        *this, [this](bool& outOfRange) { return GetUInt64(outOfRange); }, "uint64");
}

}  // namespace Orvex::Support
