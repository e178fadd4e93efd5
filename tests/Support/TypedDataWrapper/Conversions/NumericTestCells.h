// SQL values and application buffers that hold one value of a numeric kind, for the numeric and
// text converters' tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "ConversionTestSupport.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::Support {

template <class K>
struct KindTypes;
#define ORVEX_KIND(K, SQLTYPE, CTYPE, UNSIGNED)      \
    template <>                                      \
    struct KindTypes<K> {                            \
        static constexpr int16_t kSqlType = SQLTYPE; \
        static constexpr int16_t kCType = CTYPE;     \
        static constexpr bool kUnsigned = UNSIGNED;  \
    };
ORVEX_KIND(int8_t, SQL_TINYINT, SQL_C_STINYINT, false)
ORVEX_KIND(uint8_t, SQL_TINYINT, SQL_C_UTINYINT, true)
ORVEX_KIND(int16_t, SQL_SMALLINT, SQL_C_SSHORT, false)
ORVEX_KIND(uint16_t, SQL_SMALLINT, SQL_C_USHORT, true)
ORVEX_KIND(int32_t, SQL_INTEGER, SQL_C_SLONG, false)
ORVEX_KIND(uint32_t, SQL_INTEGER, SQL_C_ULONG, true)
ORVEX_KIND(int64_t, SQL_BIGINT, SQL_C_SBIGINT, false)
ORVEX_KIND(uint64_t, SQL_BIGINT, SQL_C_UBIGINT, true)
ORVEX_KIND(float, SQL_REAL, SQL_C_FLOAT, false)
ORVEX_KIND(double, SQL_DOUBLE, SQL_C_DOUBLE, false)
#undef ORVEX_KIND

template <class K>
TestCell MakeKindCell() {
    TestCell cell;
    cell.metadata = SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(
        KindTypes<K>::kSqlType, KindTypes<K>::kUnsigned, 0);
    cell.data = SqlDataFactory::GetInstance().CreateNewSqlData(cell.metadata.get());
    return cell;
}

template <class K>
void Put(SqlData& io_cell, K in_value) {
    std::memcpy(io_cell.GetBuffer(), &in_value, sizeof(K));
    io_cell.SetNull(false);
}

template <class K>
K Get(SqlData& in_cell) {
    K value;
    std::memcpy(&value, in_cell.GetBuffer(), sizeof(K));
    return value;
}

// An application buffer of one value of kind K, at an odd address so that no body relies on
// alignment the application never promised.
template <class K>
struct KindBuffer {
    KindBuffer() : value(KindTypes<K>::kCType) {
        value.SetDataPointer(storage + 1);
        value.SetLength(sizeof(K));
    }
    void Put(K in_value) { std::memcpy(storage + 1, &in_value, sizeof(K)); }
    K Get() const {
        K result;
        std::memcpy(&result, storage + 1, sizeof(K));
        return result;
    }
    SqlCData value;
    alignas(8) uint8_t storage[sizeof(K) + 8] = {};
};

inline int32_t CodeOf(const AutoPtr<ConversionResult>& in_result) {
    return in_result ? in_result->GetResultCode() : -1;
}

inline int32_t ArgumentOf(const AutoPtr<ConversionResult>& in_result) {
    if (!in_result) {
        return -1;
    }
    return in_result->GetResultCode() == CONV_FRACTIONAL_TRUNCATED ? in_result->GetTruncationDirection()
                                                                   : in_result->GetRangeDirection();
}

}  // namespace Orvex::Support
