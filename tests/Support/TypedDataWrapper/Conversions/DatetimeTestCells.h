// Cells and application buffers for the date, time, GUID and bit converter tests: real value cells from the
// factories, application buffers of exactly the size a test gives so that AddressSanitizer sees any write
// past them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ErrorExpectations.h"
#include "Support/AutoPtr.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support::DatetimeTesting {

struct TestCell {
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> data;
};

// in_precision below 0 keeps the type's default.
inline TestCell MakeCell(int16_t in_sqlType, int16_t in_precision = -1) {
    TestCell cell;
    cell.metadata = SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, false, 0);
    if (in_precision >= 0) {
        cell.metadata->SetPrecision(in_precision);
    }
    cell.data = SqlDataFactory::GetInstance().CreateNewSqlData(cell.metadata.get());
    return cell;
}

template <class T>
T& CellValue(TestCell& in_cell) {
    return *static_cast<T*>(in_cell.data->GetBuffer());
}

// Stores raw bytes as a character cell's value.
inline void SetCellBytes(TestCell& in_cell, const std::string& in_bytes) {
    in_cell.data->SetLength(static_cast<uint32_t>(in_bytes.size()));
    if (!in_bytes.empty()) {
        std::memcpy(in_cell.data->GetBuffer(), in_bytes.data(), in_bytes.size());
    }
}

inline std::string CellBytes(TestCell& in_cell) {
    return std::string(static_cast<const char*>(in_cell.data->GetBuffer()), in_cell.data->GetLength());
}

// ASCII text as UTF-16LE bytes.
inline std::string Utf16(const std::string& in_text) {
    std::string out;
    for (char c : in_text) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// An application buffer of exactly in_size bytes, filled with 'x' so untouched bytes show.
struct TestBuffer {
    TestBuffer(int16_t in_cType, size_t in_size, int16_t in_precision = -1)
        : value(in_cType), bytes(in_size, 'x') {
        value.SetDataPointer(bytes.data());
        value.GetMetadata().SetOctetLength(in_size);
        if (in_precision >= 0) {
            value.GetMetadata().SetPrecision(in_precision);
        }
    }
    std::string Text(size_t in_length) const { return std::string(bytes.begin(), bytes.begin() + in_length); }
    template <class T>
    T As() const {
        T out;
        std::memcpy(&out, bytes.data(), sizeof(T));
        return out;
    }

    SqlCData value;
    std::vector<char> bytes;
};

// An application parameter holding exactly the given bytes.
struct TestParameter {
    TestParameter(int16_t in_cType, const std::string& in_bytes)
        : value(in_cType), bytes(in_bytes.begin(), in_bytes.end()) {
        value.SetDataPointer(bytes.empty() ? nullptr : bytes.data());
        value.SetLength(static_cast<int64_t>(in_bytes.size()));
    }
    template <class T>
    TestParameter(int16_t in_cType, const T& in_value) : value(in_cType), bytes(sizeof(T)) {
        std::memcpy(bytes.data(), &in_value, sizeof(T));
        value.SetDataPointer(bytes.data());
        value.SetLength(sizeof(T));
    }

    SqlCData value;
    std::vector<char> bytes;
};

inline void ExpectNoResult(const AutoPtr<ConversionResult>& in_result) {
    EXPECT_EQ(in_result, nullptr) << (in_result ? in_result->GetMessageKey().GetAsEncodedString(ENC_UTF8)
                                                : "");
}

// in_side is the range side for codes 5 and 10 and the truncation side for code 9; -1 skips it.
inline void ExpectResult(const AutoPtr<ConversionResult>& in_result, int32_t in_code, int32_t in_side = -1) {
    ASSERT_NE(in_result, nullptr) << "expected result code " << in_code;
    EXPECT_EQ(in_result->GetResultCode(), in_code);
    if (in_side >= 0) {
        EXPECT_EQ(in_code == CONV_FRACTIONAL_TRUNCATED ? in_result->GetTruncationDirection()
                                                       : in_result->GetRangeDirection(),
                  in_side);
    }
}

// A refused Convert names the operation, the module and a line, and touches nothing.
template <class Action>
void ExpectUnsupported(Action&& in_action, const char* in_module) {
    try {
        in_action();
        ADD_FAILURE() << "expected InvalidOperation";
    } catch (const InvalidOperationException& e) {
        ExpectErrorPrefix(e, "InvalidOperation", {"Convert", in_module});
        EXPECT_EQ(e.GetMessageParams().size(), 3u);
    }
}

// Wide text as UTF-16LE for the whole test, as on the driver's platforms.
class WideEncodingScope {
public:
    WideEncodingScope()
        : m_driverManager(orvex_wstring::GetDriverManagerEncoding()),
          m_database(orvex_wstring::GetDatabaseWCharEncoding()) {
        orvex_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
        orvex_wstring::SetDatabaseWCharEncoding(ENC_UTF16_LE);
    }
    ~WideEncodingScope() {
        orvex_wstring::SetDriverManagerEncoding(m_driverManager);
        orvex_wstring::SetDatabaseWCharEncoding(m_database);
    }

private:
    EncodingType m_driverManager;
    EncodingType m_database;
};

}  // namespace Orvex::Support::DatetimeTesting
