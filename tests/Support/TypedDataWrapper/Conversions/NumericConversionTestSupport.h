// Value cells, application buffers and result checks for the numeric conversion tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support::NumericTest {

// A SQL value with the description it borrows.
struct Cell {
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> data;

    template <class T>
    T Get() const {
        T value;
        std::memcpy(&value, data->GetBuffer(), sizeof(T));
        return value;
    }

    template <class T>
    void Set(const T& value) {
        std::memcpy(data->GetBuffer(), &value, sizeof(T));
    }

    std::string Text() const {
        return std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
    }
};

// Wide application buffers and wide values in UTF-16LE, as driver start-up sets them on this platform.
inline void UseUtf16WideText() {
    orvex_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
    orvex_wstring::SetDatabaseWCharEncoding(ENC_UTF16_LE);
}

inline Cell MakeCell(int16_t sqlType, bool isUnsigned = false) {
    Cell cell;
    cell.metadata = SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, isUnsigned, 0);
    cell.data = SqlDataFactory::GetInstance().CreateNewSqlData(cell.metadata.get());
    return cell;
}

// NUMERIC(precision, scale).
inline Cell MakeExactCell(int16_t precision, int16_t scale) {
    Cell cell = MakeCell(SQL_NUMERIC);
    cell.metadata->SetPrecision(precision);
    cell.metadata->SetScale(scale);
    return cell;
}

inline Cell MakeExactCell(int16_t precision, int16_t scale, const char* value) {
    Cell cell = MakeExactCell(precision, scale);
    cell.Set(TDWExactNumericType(value, true));
    return cell;
}

inline std::string ExactText(const TDWExactNumericType& value) {
    return value.ToString(true);
}

// An application buffer whose bytes past its room are guards: a write past the room shows.
struct CBuffer {
    static constexpr size_t GUARD = 16;

    CBuffer(int16_t cType, int64_t room) : value(cType), bytes(static_cast<size_t>(room) + GUARD, '#') {
        value.GetMetadata().SetOctetLength(static_cast<uint64_t>(room));
        value.SetDataPointer(bytes.data());
        room_ = static_cast<size_t>(value.GetBufferCapacity());
    }

    template <class T>
    T Get() const {
        T result;
        std::memcpy(&result, bytes.data(), sizeof(T));
        return result;
    }

    template <class T>
    void Set(const T& input) {
        std::memcpy(bytes.data(), &input, sizeof(T));
        value.SetLength(sizeof(T));
    }

    bool GuardIntact() const { return bytes.find_first_not_of('#', room_) == std::string::npos; }

    SqlCData value;
    std::string bytes;
    size_t room_;
};

inline SQL_NUMERIC_STRUCT MakeNumericStruct(uint8_t precision, int8_t scale, uint8_t sign,
                                            uint64_t magnitude) {
    SQL_NUMERIC_STRUCT numeric{};
    numeric.precision = precision;
    numeric.scale = scale;
    numeric.sign = sign;
    for (int i = 0; i < 8; ++i) {
        numeric.val[i] = static_cast<SQLCHAR>(magnitude >> (8 * i));
    }
    return numeric;
}

// The expected outcome of one conversion: none, or a result code with its side.
struct Outcome {
    int32_t code = -1;  // -1: success
    int32_t side = CONV_RANGE_UNKNOWN;
};

constexpr Outcome OK{};
constexpr Outcome Range(int32_t side) {
    return Outcome{CONV_NUMERIC_OUT_OF_RANGE, side};
}
constexpr Outcome Fraction(int32_t side) {
    return Outcome{CONV_FRACTIONAL_TRUNCATED, side};
}
constexpr Outcome Code(int32_t code) {
    return Outcome{code, CONV_RANGE_UNKNOWN};
}

inline void ExpectOutcome(const AutoPtr<ConversionResult>& result, const Outcome& expected) {
    if (expected.code < 0) {
        EXPECT_EQ(result, nullptr) << "unexpected "
                                   << (result ? result->GetMessageKey().GetAsEncodedString(ENC_UTF8) : "");
        return;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), expected.code);
    if (expected.code == CONV_FRACTIONAL_TRUNCATED) {
        EXPECT_EQ(result->GetTruncationDirection(), expected.side);
    } else if (expected.code == CONV_NUMERIC_OUT_OF_RANGE) {
        EXPECT_EQ(result->GetRangeDirection(), expected.side);
    }
}

}  // namespace Orvex::Support::NumericTest
