#include "SQLEngine/ETree/Value/ETConvertingSeekConditionDataSource.h"

#include <sqlext.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETFloatingOrder.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kConvertingSeekSourceUnit = "ETConvertingSeekConditionDataSource.cpp";

bool ConvertingSeekIsCharacter(const Support::SqlTypeMetadata* type) {
    return type != nullptr &&
           Support::SqlDataTypeUtilities::GetInstance().IsAnyCharacterType(type->GetSqlType());
}

const Support::SqlTypeMetadata* ConvertingSeekValueType(DSI::IColumn* value) {
    if (value == nullptr) {
        ThrowSEInvalidArgument(kConvertingSeekSourceUnit, __LINE__);
    }
    return value->GetMetadata();
}

// A cut fraction moves a value toward zero, so the value kept lies below a source that is not negative.
// A BIT keeps 0 or 1 of a source between 0 and 2, always below it, whatever side the converter names
// for the values below 1.
ETSeekValueStatus CutValueStatus(const Support::ConversionResult& result,
                                 const Support::SqlTypeMetadata& target) {
    if (target.GetSqlType() == SQL_BIT ||
        result.GetTruncationDirection() == Support::CONV_TRUNCATED_FROM_NON_NEGATIVE) {
        return ET_SEEK_VALUE_SMALLER;
    }
    if (result.GetTruncationDirection() == Support::CONV_TRUNCATED_FROM_NEGATIVE) {
        return ET_SEEK_VALUE_LARGER;
    }
    ThrowSEInvalidOperation("UpdateData", kConvertingSeekSourceUnit, __LINE__);
}

// A number brought to REAL rounds without a word from the converter (16777217 becomes 16777216); the
// comparison the seek stands for compares a REAL with any other number as a DOUBLE, so a rounded value
// is one no REAL equals.
ETSeekValueStatus RoundedRealStatus(double sought, Support::SqlData& converted) {
    float kept;
    std::memcpy(&kept, converted.GetBuffer(), sizeof(kept));
    if (std::isnan(sought) || static_cast<double>(kept) == sought) {
        return ET_SEEK_VALUE_EXACT;
    }
    return static_cast<double>(kept) < sought ? ET_SEEK_VALUE_SMALLER : ET_SEEK_VALUE_LARGER;
}

// A BIGINT brought to DOUBLE rounds without a word from the converter when it needs more than 53 bits
// (2^63 - 1 becomes 2^63); the comparison the seek stands for compares the two exactly, so a rounded
// value is one no DOUBLE equals.
ETSeekValueStatus RoundedBigintStatus(Support::SqlData& sought, Support::SqlData& converted) {
    double kept;
    std::memcpy(&kept, converted.GetBuffer(), sizeof(kept));
    int32_t order = 0;
    if (sought.GetMetadata()->IsUnsigned()) {
        uint64_t integer;
        std::memcpy(&integer, sought.GetBuffer(), sizeof(integer));
        order = ETCompareIntegerWithDouble(integer, kept);
    } else {
        int64_t integer;
        std::memcpy(&integer, sought.GetBuffer(), sizeof(integer));
        order = ETCompareIntegerWithDouble(integer, kept);
    }
    if (order == 0) {
        return ET_SEEK_VALUE_EXACT;
    }
    return order > 0 ? ET_SEEK_VALUE_SMALLER : ET_SEEK_VALUE_LARGER;
}

// NaN, which no integer or DECIMAL holds: the converter finds it outside the type on neither side.
bool IsNotANumber(Support::SqlData& source) {
    const int16_t sourceType = source.GetMetadata()->GetSqlType();
    if (sourceType == SQL_REAL) {
        float value;
        std::memcpy(&value, source.GetBuffer(), sizeof(value));
        return std::isnan(value);
    }
    if (sourceType == SQL_DOUBLE || sourceType == SQL_FLOAT) {
        double value;
        std::memcpy(&value, source.GetBuffer(), sizeof(value));
        return std::isnan(value);
    }
    return false;
}

bool IsDouble(const Support::SqlTypeMetadata& type) {
    return type.GetSqlType() == SQL_DOUBLE || type.GetSqlType() == SQL_FLOAT;
}

bool IsNumberOtherThanReal(const Support::SqlTypeMetadata& type) {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    return type.GetSqlType() != SQL_REAL &&
           (types.IsIntegerType(type.GetSqlType()) || types.IsExactNumericType(type.GetSqlType()) ||
            types.IsApproximateNumericType(type.GetSqlType()));
}

}  // namespace

ETConvertingSeekConditionDataSource::ETConvertingSeekConditionDataSource(
    Support::SharedPtr<ETValueExpr> operand, DSI::IColumn* value, const Support::SqlTypeMetadata* columnType,
    Support::IWarningListener* listener, bool isNullAsEmpty)
    : ETSeekConditionDataSource(std::move(operand), ConvertingSeekValueType(value),
                                isNullAsEmpty && ConvertingSeekIsCharacter(columnType)),
      m_listener(listener) {
    const Support::SqlTypeMetadata* valueType = value->GetMetadata();
    if (columnType == nullptr || listener == nullptr ||
        !AEIndexUtilities::IsSeekCompatible(*valueType, *columnType)) {
        ThrowSEInvalidArgument(kConvertingSeekSourceUnit, __LINE__);
    }
    m_targetType = *columnType;
    m_targetType.SetAttachedBuffer(0);

    // The target is sized so that the text of any value of the value's type fits.
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    const uint32_t valueLength =
        value->GetColumnMetadata() != nullptr ? value->GetColumnMetadata()->m_length : 0;
    const auto unit =
        static_cast<uint64_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(valueType->GetEncoding()));
    uint64_t bufferSize = 0;
    if (types.IsAnyCharacterType(m_targetType.GetSqlType())) {
        const uint64_t length = valueType->GetDisplaySize(valueLength);
        m_targetType.SetLengthOrIntervalPrecision(length);
        bufferSize = length * (unit == 0 ? 1 : unit);
    } else if (types.IsBinaryType(m_targetType.GetSqlType())) {
        uint64_t length = valueType->GetOctetLength();
        if (types.IsAnyCharacterType(valueType->GetSqlType()) &&
            !types.IsCharacterType(valueType->GetSqlType())) {
            length = uint64_t{valueLength} * unit;
        } else if (types.IsCharacterOrBinaryType(valueType->GetSqlType())) {
            length = valueLength;
        }
        m_targetType.SetLengthOrIntervalPrecision(length);
        bufferSize = length;
    }
    m_converted = Support::SqlDataFactory::GetInstance().CreateNewSqlData(&m_targetType);
    m_converted->SetLength(static_cast<uint32_t>(bufferSize));
    m_converted->SetLength(0);
}

ETConvertingSeekConditionDataSource::~ETConvertingSeekConditionDataSource() = default;

bool ETConvertingSeekConditionDataSource::UpdateData(ETSeekValueStatus& out_status) {
    if (!IsInvalidated()) {
        out_status = GetStatus();
        return false;
    }
    Support::SqlData& source = RetrieveOperand();
    if (source.IsNull()) {
        m_converted->SetNull(true);
        SetData(*m_converted);
        SetStatus(ET_SEEK_VALUE_EXACT);
        SetInvalidated(false);
        out_status = ET_SEEK_VALUE_EXACT;
        return true;
    }
    if (!m_converter) {
        m_converter = Support::SqlConverterFactory::GetInstance().CreateSqlToSqlConverter(
            source, *m_converted, m_listener);
    }
    m_converted->SetNull(false);
    Support::AutoPtr<Support::ConversionResult> result = m_converter->Convert(source, *m_converted);
    TrimNullTerminator(*m_converted);

    ETSeekValueStatus status = ET_SEEK_VALUE_EXACT;
    if (m_targetType.GetSqlType() == SQL_REAL && !result && IsNumberOtherThanReal(*source.GetMetadata())) {
        status = RoundedRealStatus(SoughtAsDouble(source), *m_converted);
    }
    if (IsDouble(m_targetType) && !result && source.GetMetadata()->GetSqlType() == SQL_BIGINT) {
        status = RoundedBigintStatus(source, *m_converted);
    }
    if (result) {
        switch (result->GetResultCode()) {
        case Support::CONV_NUMERIC_OUT_OF_RANGE:
        case Support::CONV_INTERVAL_FIELD_OVERFLOW:
            // NaN orders above every number, as the comparison the seek stands for orders it.
            if (result->GetRangeDirection() == Support::CONV_RANGE_ABOVE_MAXIMUM || IsNotANumber(source)) {
                status = ET_SEEK_VALUE_ABOVE;
            } else if (result->GetRangeDirection() == Support::CONV_RANGE_BELOW_MINIMUM) {
                status = ET_SEEK_VALUE_BELOW;
            } else {
                // Without a side the value cannot be placed: the conversion's own error is raised.
                m_listener->HandleConversionResult(*result, 0, 0);
                ThrowSEInvalidOperation("UpdateData", kConvertingSeekSourceUnit, __LINE__);
            }
            break;
        case Support::CONV_FRACTIONAL_TRUNCATED:
            status = CutValueStatus(*result, m_targetType);
            break;
        default:
            m_listener->HandleConversionResult(*result, 0, 0);
            ThrowSEInvalidOperation("UpdateData", kConvertingSeekSourceUnit, __LINE__);
        }
    }
    if (status == ET_SEEK_VALUE_BELOW || status == ET_SEEK_VALUE_ABOVE) {
        ClearData();
    } else {
        SetData(*m_converted);
    }
    SetStatus(status);
    SetInvalidated(false);
    out_status = status;
    return true;
}

double ETConvertingSeekConditionDataSource::SoughtAsDouble(Support::SqlData& source) {
    const int16_t sourceType = source.GetMetadata()->GetSqlType();
    double sought = 0;
    if (sourceType == SQL_DOUBLE || sourceType == SQL_FLOAT) {
        std::memcpy(&sought, source.GetBuffer(), sizeof(sought));
        return sought;
    }
    if (!m_asDouble) {
        m_doubleType =
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_DOUBLE, false, 0);
        m_asDouble = Support::SqlDataFactory::GetInstance().CreateNewSqlData(m_doubleType.get());
        m_doubleConverter = Support::SqlConverterFactory::GetInstance().CreateSqlToSqlConverter(
            source, *m_asDouble, m_listener);
    }
    m_asDouble->SetNull(false);
    m_doubleConverter->Convert(source, *m_asDouble);
    std::memcpy(&sought, m_asDouble->GetBuffer(), sizeof(sought));
    return sought;
}

}  // namespace Orvex::SQLEngine
