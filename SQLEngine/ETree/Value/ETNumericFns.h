// ETNumericFns: the numeric scalar functions, as operations over ETComputedFnT (ABS, CEILING, FLOOR,
// MOD, ROUND, SIGN, TRUNCATE over every numeric value type; the double functions) and the nodes of
// PI and RAND.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ETNullaryFn.h"
#include "SQLEngine/SEUtils.h"
#include "Support/CriticalSection.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

using Support::TDWExactNumericType;

namespace ETNumeric {

// Raises ScalarFnRangeError naming the function.
[[noreturn]] void ThrowRange(const char16_t* function);

// The exact forms, which the templates below route to.
TDWExactNumericType ExactCeiling(const TDWExactNumericType& x);
TDWExactNumericType ExactFloor(const TDWExactNumericType& x);
TDWExactNumericType ExactRound(const TDWExactNumericType& x, int32_t places);
TDWExactNumericType ExactTruncate(const TDWExactNumericType& x, int32_t places);
TDWExactNumericType ExactMod(const TDWExactNumericType& a, const TDWExactNumericType& b);

// x (float or double) rounded half away from zero at 10^-places as the shortest decimal text that
// reads back as x stands: the value as written, not its binary neighbour, so 2.675 is 2.68 and 1.005
// is 1.01 though their doubles lie just below. ScalarFnRangeError where it rounds past the largest value.
template <class T>
T FloatingRound(T x, int32_t places);

// x truncated (toward zero) at 10^-places, in double.
double DoubleTruncate(double x, int32_t places);

// x rounded or truncated at 10^-places in exact integer arithmetic; false when the result leaves
// [minimum, maximum].
bool IntegerRound(__int128 x, int32_t places, bool truncate, __int128 minimum, __int128 maximum,
                  __int128& out);

// base to the power exponent; a whole exponent repeats to the last bit everywhere.
double Power(double base, double exponent);

// result, or ScalarFnRangeError naming the function where a finite x gave an infinite result: an
// overflow, not a value.
double CheckFinite(double result, double x, const char16_t* function);

// The generator of RAND: one state per thread, starting at 1, so statements on different threads
// never disturb each other's sequences. Draws lie in 0..32767.
void SeedRand(uint32_t seed);
int32_t DrawRand();

template <class T>
constexpr bool kIsInteger = std::is_integral_v<T>;
template <class T>
constexpr bool kIsExact = std::is_same_v<T, TDWExactNumericType>;

template <class T>
T Abs(const T& x) {
    if constexpr (kIsExact<T>) {
        TDWExactNumericType result(x);
        if (result.GetSign() == 1) {
            result.Negate();
        }
        return result;
    } else if constexpr (std::is_floating_point_v<T>) {
        return x < 0 ? x * -1 : x;
    } else if constexpr (std::is_signed_v<T>) {
        // The most negative value has no positive counterpart in its type.
        if (x == std::numeric_limits<T>::min()) {
            ThrowRange(u"ABS");
        }
        return x < 0 ? static_cast<T>(-x) : x;
    } else {
        return x;
    }
}

template <class T, bool kCeiling>
T CeilingOrFloor(const T& x) {
    if constexpr (kIsExact<T>) {
        return kCeiling ? ExactCeiling(x) : ExactFloor(x);
    } else if constexpr (std::is_same_v<T, float>) {
        return kCeiling ? std::ceil(x) : std::floor(x);
    } else if constexpr (std::is_same_v<T, double>) {
        return kCeiling ? std::ceil(x) : std::floor(x);
    } else {
        // An integer is its own ceiling and floor: no trip through double to lose digits on.
        return x;
    }
}

template <class T, bool kTruncate>
T RoundOrTruncate(const T& x, int32_t places) {
    if constexpr (kIsExact<T>) {
        return kTruncate ? ExactTruncate(x, places) : ExactRound(x, places);
    } else if constexpr (std::is_floating_point_v<T>) {
        return kTruncate ? static_cast<T>(DoubleTruncate(x, places)) : FloatingRound(x, places);
    } else {
        __int128 result = 0;
        if (!IntegerRound(x, places, kTruncate, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                          result)) {
            ThrowRange(kTruncate ? u"TRUNCATE" : u"ROUND");
        }
        return static_cast<T>(result);
    }
}

template <class T>
T Mod(const T& a, const T& b) {
    if constexpr (kIsExact<T>) {
        SEUtils::CheckExactNumericDivisor(b);
        return ExactMod(a, b);
    } else if constexpr (std::is_floating_point_v<T>) {
        SEUtils::CheckDivisor(b);
        return static_cast<T>(ExactMod(TDWExactNumericType(a), TDWExactNumericType(b)).GetDouble());
    } else {
        SEUtils::CheckDivisor(static_cast<double>(b));
        if constexpr (std::is_signed_v<T>) {
            // The remainder instruction traps on the most negative value divided by -1.
            if (b == -1) {
                return 0;
            }
        }
        return static_cast<T>(a % b);
    }
}

template <class T>
T Sign(const T& x) {
    if constexpr (kIsExact<T>) {
        const int sign = x.GetSign();
        return TDWExactNumericType(static_cast<int32_t>(sign == 3 ? 1 : (sign == 2 ? 0 : -1)));
    } else if constexpr (std::is_floating_point_v<T>) {
        // NaN is neither above nor equal to zero, and so gives -1.
        return x > 0 ? T(1) : (x == 0 ? T(0) : T(-1));
    } else if constexpr (std::is_signed_v<T>) {
        return static_cast<T>(x > 0 ? 1 : (x == 0 ? 0 : -1));
    } else {
        return static_cast<T>(x == 0 ? 0 : 1);
    }
}

template <class T>
struct AbsOp {
    static constexpr const char16_t* kFunctionName = u"ABS";
    static constexpr const char16_t* kLogName = u"ETAbsFn";
    static T Compute(const T& x) { return Abs(x); }
};
template <class T>
struct CeilingOp {
    static constexpr const char16_t* kFunctionName = u"CEILING";
    static constexpr const char16_t* kLogName = u"ETCeilingFn";
    static T Compute(const T& x) { return CeilingOrFloor<T, true>(x); }
};
template <class T>
struct FloorOp {
    static constexpr const char16_t* kFunctionName = u"FLOOR";
    static constexpr const char16_t* kLogName = u"ETFloorFn";
    static T Compute(const T& x) { return CeilingOrFloor<T, false>(x); }
};
template <class T>
struct ModOp {
    static constexpr const char16_t* kFunctionName = u"MOD";
    static constexpr const char16_t* kLogName = u"ETModFn";
    static T Compute(const T& a, const T& b) { return Mod(a, b); }
};
template <class T>
struct RoundOp {
    static constexpr const char16_t* kFunctionName = u"ROUND";
    static constexpr const char16_t* kLogName = u"ETRoundFn";
    static T Compute(const T& x, int32_t places) { return RoundOrTruncate<T, false>(x, places); }
};
template <class T>
struct TruncateOp {
    static constexpr const char16_t* kFunctionName = u"TRUNCATE";
    static constexpr const char16_t* kLogName = u"ETTruncateFn";
    static T Compute(const T& x, int32_t places) { return RoundOrTruncate<T, true>(x, places); }
};
template <class T>
struct SignOp {
    static constexpr const char16_t* kFunctionName = u"SIGN";
    static constexpr const char16_t* kLogName = u"ETSignFn";
    static T Compute(const T& x) { return Sign(x); }
};

struct ACosOp {
    static constexpr const char16_t* kLogName = u"ETACosFn";
    static double Compute(double x) {
        AEScalarFnMetadataFactory::CheckAcosDomain(x);
        return std::acos(x);
    }
};
struct ASinOp {
    static constexpr const char16_t* kLogName = u"ETASinFn";
    static double Compute(double x) {
        AEScalarFnMetadataFactory::CheckAsinDomain(x);
        return std::asin(x);
    }
};
struct ATanOp {
    static constexpr const char16_t* kLogName = u"ETATanFn";
    static double Compute(double x) { return std::atan(x); }
};
struct ATan2Op {
    static constexpr const char16_t* kLogName = u"ETATan2Fn";
    static double Compute(double y, double x) {
        AEScalarFnMetadataFactory::CheckAtan2Domain(y, x);
        return std::atan2(y, x);
    }
};
struct CosOp {
    static constexpr const char16_t* kLogName = u"ETCosFn";
    static double Compute(double x) { return std::cos(x); }
};
struct CotOp {
    static constexpr const char16_t* kLogName = u"ETCotFn";
    static double Compute(double x) {
        AEScalarFnMetadataFactory::CheckCotDomain(x);
        return 1 / std::tan(x);
    }
};
struct DegreesOp {
    static constexpr const char16_t* kLogName = u"ETDegreesFn";
    static double Compute(double x) { return CheckFinite(x * 57.29577951308232, x, u"DEGREES"); }
};
struct ExpOp {
    static constexpr const char16_t* kLogName = u"ETExpFn";
    static double Compute(double x) { return CheckFinite(std::exp(x), x, u"EXP"); }
};
struct LogOp {
    static constexpr const char16_t* kLogName = u"ETLogFn";
    static double Compute(double x) {
        AEScalarFnMetadataFactory::CheckLogDomain(x);
        return std::log(x);
    }
};
struct Log10Op {
    static constexpr const char16_t* kLogName = u"ETLog10Fn";
    static double Compute(double x) {
        AEScalarFnMetadataFactory::CheckLog10Domain(x);
        return std::log10(x);
    }
};
struct RadiansOp {
    static constexpr const char16_t* kLogName = u"ETRadiansFn";
    static double Compute(double x) { return x * 0.017453292519943295; }
};
struct SinOp {
    static constexpr const char16_t* kLogName = u"ETSinFn";
    static double Compute(double x) { return std::sin(x); }
};
struct SqrtOp {
    static constexpr const char16_t* kLogName = u"ETSqrtFn";
    static double Compute(double x) {
        AEScalarFnMetadataFactory::CheckSqrtDomain(x);
        return std::sqrt(x);
    }
};
struct TanOp {
    static constexpr const char16_t* kLogName = u"ETTanFn";
    static double Compute(double x) { return std::tan(x); }
};

}  // namespace ETNumeric

template <class T>
using ETAbsFn = ETComputedFnT<ETNumeric::AbsOp<T>, T>;
template <class T>
using ETCeilingFn = ETComputedFnT<ETNumeric::CeilingOp<T>, T>;
template <class T>
using ETFloorFn = ETComputedFnT<ETNumeric::FloorOp<T>, T>;
template <class T>
using ETModFn = ETComputedFnT<ETNumeric::ModOp<T>, T, T>;
template <class T>
using ETRoundFn = ETComputedFnT<ETNumeric::RoundOp<T>, T, int32_t>;
template <class T>
using ETTruncateFn = ETComputedFnT<ETNumeric::TruncateOp<T>, T, int32_t>;
template <class T>
using ETSignFn = ETComputedFnT<ETNumeric::SignOp<T>, T>;

// POWER(x, y): x to the power y, for a negative x only a whole y. Raises ScalarFnRangeError after writing
// an infinite result of finite arguments.
class ETPowerFn final : public ETBinaryFnT<double, double> {
public:
    using ETArgumentFnT::ETArgumentFnT;
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;
};

class ETPiFn final : public ETNullaryFn {
public:
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;
};

// RAND(): one draw at each Open, which every row until the next Open sees; 0 before the first.
class ETRand0Fn final : public ETNullaryFn {
public:
    Support::orvex_wstring GetLogString() const override;
    void Open() override;
    bool RetrieveData(ETDataRequest& request) override;

private:
    double m_value = 0;
};

// RAND(seed): seeds the thread's generator and draws on every retrieval, so equal seeds give equal
// values and later RAND() calls on the thread continue from the seed.
class ETRand1Fn final : public ETUnaryFnT<int32_t> {
public:
    using ETArgumentFnT::ETArgumentFnT;
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;

private:
    Support::CriticalSection m_lock;
};

}  // namespace Orvex::SQLEngine
