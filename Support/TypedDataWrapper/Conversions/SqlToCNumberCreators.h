// SqlToCNumberCreators: the fetch road's creators from BIT and the numbers into SQL_C_BIT and the C
// integer and approximate types, chosen by the two value representations alone.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Support/TypedDataWrapper/Conversions/IntegerKindVisitors.h"
#include "Support/TypedDataWrapper/Conversions/MakeConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

namespace SqlToCNumberDetail {

template <class Rule>
inline constexpr SqlToCConverterCreator kMake = &MakeSqlToCConverter<NumToNumCvt<Rule>>;

template <class S, class T>
SqlToCConverterCreator ToScalar() {
    if constexpr (std::is_same_v<S, TDWExactNumericType>) {
        return kMake<ExactToNumberRule<T>>;
    } else if constexpr (std::is_integral_v<S> && std::is_integral_v<T>) {
        return kMake<IntToIntRule<S, T>>;
    } else if constexpr (std::is_integral_v<S>) {
        return kMake<WidenToApproxRule<S, T>>;
    } else if constexpr (std::is_integral_v<T>) {
        return kMake<ApproxToIntRule<S, T>>;
    } else if constexpr (sizeof(T) > sizeof(S)) {
        return kMake<WidenToApproxRule<S, T>>;
    } else if constexpr (sizeof(T) < sizeof(S)) {
        return kMake<DoubleToSingleRule>;
    } else {
        return kMake<CopyRule<T>>;
    }
}

template <class S>
SqlToCConverterCreator ToBit() {
    if constexpr (std::is_same_v<S, TDWExactNumericType>) {
        return kMake<ExactToBitRule>;
    } else if constexpr (std::is_integral_v<S>) {
        return kMake<IntToBitRule<S>>;
    } else {
        return kMake<ApproxToBitRule<S>>;
    }
}

}  // namespace SqlToCNumberDetail

// S is the source's value: an integer type, float, double or TDWExactNumericType. Null for a target
// outside SQL_C_BIT, the C integers and the C approximates. SQL_C_TINYINT, SQL_C_SHORT and SQL_C_LONG
// get the very creators of the unsigned byte and of the signed 16- and 32-bit integers.
template <class S>
SqlToCConverterCreator GetNumberToCNumberCreator(TDWType in_target) {
    using namespace SqlToCNumberDetail;
    switch (in_target) {
    case TDW_SQL_C_BIT:
        return ToBit<S>();
    case TDW_SQL_C_FLOAT:
        return ToScalar<S, float>();
    case TDW_SQL_C_DOUBLE:
        return ToScalar<S, double>();
    default:
        return VisitCIntegerKind<SqlToCConverterCreator>(
            in_target, [](auto in_kind) { return ToScalar<S, decltype(in_kind)>(); });
    }
}

// Instantiated in three files (signed, unsigned, non-integer sources), so that their converters build
// in parallel.
extern template SqlToCConverterCreator GetNumberToCNumberCreator<int8_t>(TDWType);
extern template SqlToCConverterCreator GetNumberToCNumberCreator<int16_t>(TDWType);
extern template SqlToCConverterCreator GetNumberToCNumberCreator<int32_t>(TDWType);
extern template SqlToCConverterCreator GetNumberToCNumberCreator<int64_t>(TDWType);
extern template SqlToCConverterCreator GetNumberToCNumberCreator<uint8_t>(TDWType);
extern template SqlToCConverterCreator GetNumberToCNumberCreator<uint16_t>(TDWType);
extern template SqlToCConverterCreator GetNumberToCNumberCreator<uint32_t>(TDWType);
extern template SqlToCConverterCreator GetNumberToCNumberCreator<uint64_t>(TDWType);
extern template SqlToCConverterCreator GetNumberToCNumberCreator<float>(TDWType);
extern template SqlToCConverterCreator GetNumberToCNumberCreator<double>(TDWType);
extern template SqlToCConverterCreator GetNumberToCNumberCreator<TDWExactNumericType>(TDWType);

}  // namespace Orvex::Support
