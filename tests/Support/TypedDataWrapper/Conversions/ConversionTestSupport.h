// Cells, application values, a byte-copying converter for the conversion frame's tests, and a
// conversion through the engine's table.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// A SQL value with its own description, which must outlive the cell.
struct TestCell {
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> data;
};

inline TestCell MakeCell(int16_t in_sqlType, uint64_t in_length = 0, int32_t in_attached = 0) {
    TestCell cell;
    cell.metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, false, in_attached);
    if (in_length != 0) {
        cell.metadata->SetLengthOrIntervalPrecision(in_length);
    }
    cell.data = SqlDataFactory::GetInstance().CreateNewSqlData(cell.metadata.get());
    return cell;
}

inline void StoreBytes(SqlData& io_cell, const std::string& in_bytes) {
    io_cell.SetLength(static_cast<uint32_t>(in_bytes.size()));
    std::memcpy(io_cell.GetBuffer(), in_bytes.data(), in_bytes.size());
}

inline std::string ReadBytes(SqlData& in_cell) {
    return std::string(static_cast<const char*>(in_cell.GetBuffer()), in_cell.GetLength());
}

// The message key of a result, "none" without one.
inline std::string ResultKey(const AutoPtr<ConversionResult>& in_result) {
    return in_result ? in_result->GetMessageKey().GetAsEncodedString(ENC_UTF8) : "none";
}

// One value through the converter the engine's table makes for the pair.
inline AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) {
    return SqlConverterFactory::GetInstance()
        .CreateSqlToSqlConverter(in_source, io_target, nullptr)
        ->Convert(in_source, io_target);
}

// An application buffer of in_room bytes filled with '#', so that a write past the room shows.
struct TestBuffer {
    static constexpr size_t kGuard = 16;

    TestBuffer(int16_t in_cType, int64_t in_bufferLength)
        : value(in_cType),
          bytes(static_cast<size_t>(in_bufferLength < 0 ? 0 : in_bufferLength) + kGuard, '#') {
        value.GetMetadata().SetOctetLength(static_cast<uint64_t>(in_bufferLength));
        value.SetDataPointer(bytes.data());
    }

    std::string Kept(size_t in_count) const { return bytes.substr(0, in_count); }
    bool GuardIntact(size_t in_room) const {
        return bytes.find_first_not_of('#', in_room) == std::string::npos;
    }

    SqlCData value;
    std::string bytes;
};

// Copies bytes in all three directions through the frame alone: the smallest converter that shows
// NULL handling, lengths, room and cut reporting.
class TestCopyCvt final : public FramedSqlToCConverter<TestCopyCvt>,
                          public FramedSqlToSqlConverter<TestCopyCvt>,
                          public FramedCToSqlConverter<TestCopyCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target) {
        return ConversionFrame::CopyToCBuffer(in_source.GetBuffer(), in_source.GetLength(), io_target);
    }

    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target) {
        return ConversionFrame::WriteToSqlData(in_source.GetBuffer(), in_source.GetLength(), io_target);
    }

    // Parameter data must not be cut: the caller set the column's size as the target's length.
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target) {
        const int64_t length = ConversionFrame::GetInputLength(in_source);
        if (length < 0) {
            return ConversionFrame::CreateInvalidInputLength();
        }
        return ConversionFrame::CopyToSqlData(in_source.GetBuffer(), static_cast<uint64_t>(length), io_target,
                                              io_target.GetLength(), ConversionFrame::CutRule::Fail);
    }
};

}  // namespace Orvex::Support
