#include "SQLEngine/DSIExt/DSIExtParameterValue.h"

#include <cstring>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/TypedDataWrapper/CopyWStringToSqlData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::SqlData;
using Support::TDWType;

namespace {

constexpr const char* kDSIExtParameterValueUnit = "DSIExtParameterValue";
constexpr int32_t kParameterNodeType = 30;
constexpr int32_t kConvertNodeType = 19;

// Types that share a cell kind share one getter and setter.
TDWType NormalizedType(TDWType type) {
    switch (type) {
    case Support::TDW_SQL_VARCHAR:
    case Support::TDW_SQL_LONGVARCHAR:
        return Support::TDW_SQL_CHAR;
    case Support::TDW_SQL_WVARCHAR:
    case Support::TDW_SQL_WLONGVARCHAR:
        return Support::TDW_SQL_WCHAR;
    case Support::TDW_SQL_VARBINARY:
    case Support::TDW_SQL_LONGVARBINARY:
        return Support::TDW_SQL_BINARY;
    case Support::TDW_SQL_DECIMAL:
        return Support::TDW_SQL_NUMERIC;
    case Support::TDW_SQL_FLOAT:
        return Support::TDW_SQL_DOUBLE;
    default:
        return type;
    }
}

ETParameter* AsParameter(ETValueExpr* node) {
    if (node == nullptr) {
        return nullptr;
    }
    if (node->GetNodeType() == kParameterNodeType) {
        return node->GetAsParameter();
    }
    if (node->GetNodeType() == kConvertNodeType && node->GetNumChildren() == 1) {
        ETValueExpr* operand = static_cast<ETValueExpr*>(node->GetChild(0));
        if (operand->GetNodeType() == kParameterNodeType) {
            return operand->GetAsParameter();
        }
    }
    return nullptr;
}

}  // namespace

DSIExtParameterValue::DSIExtParameterValue(const Support::SqlTypeMetadata& metadata, ETValueExpr* expression,
                                           bool isDefault)
    : m_request(const_cast<Support::SqlTypeMetadata*>(&metadata), true),
      m_expression(expression),
      m_valueType(NormalizedType(metadata.GetTDWType())),
      m_isDefault(isDefault) {
    m_request.SetMaxSize(-1);
}

void DSIExtParameterValue::CheckType(TDWType expected, TDWType actual) {
    if (expected != actual) {
        ThrowSEInvalidOperation("CheckType", kDSIExtParameterValueUnit, __LINE__);
    }
}

bool DSIExtParameterValue::IsNull() {
    m_request.ResetCell();
    if (m_expression == nullptr) {
        return true;
    }
    m_expression->RetrieveData(m_request);
    return m_request.GetSqlData()->IsNull();
}

SqlData* DSIExtParameterValue::Evaluate(TDWType type) {
    CheckType(type, m_valueType);
    if (m_isDefault) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::CannotRetrieveDefaultParam));
    }
    SqlData* data = m_request.GetSqlData();
    m_request.ResetCell();
    m_request.SetOffset(0);
    m_request.SetMaxSize(-1);
    if (m_expression != nullptr) {
        m_expression->RetrieveData(m_request);
        if (!data->IsNull()) {
            return data;
        }
    }
    m_wasNull = true;
    return nullptr;
}

template <class T>
T DSIExtParameterValue::GetFixed(TDWType type) {
    SqlData* data = Evaluate(type);
    T value{};
    if (data != nullptr) {
        if (data->GetLength() != sizeof(T)) {
            ThrowSELogicError(kDSIExtParameterValueUnit, __LINE__);
        }
        std::memcpy(static_cast<void*>(&value), data->GetBuffer(), sizeof(T));
    }
    return value;
}

SqlData* DSIExtParameterValue::FindOutputData() const {
    ETParameter* parameter = AsParameter(m_expression);
    return parameter == nullptr ? nullptr : parameter->GetOutputData();
}

template <class T>
void DSIExtParameterValue::SetFixed(TDWType type, const T& value) {
    CheckType(type, m_valueType);
    SqlData* output = FindOutputData();
    if (output == nullptr) {
        return;
    }
    if (output->GetLength() != sizeof(T)) {
        ThrowSELogicError(kDSIExtParameterValueUnit, __LINE__);
    }
    output->SetNull(false);
    std::memcpy(output->GetBuffer(), static_cast<const void*>(&value), sizeof(T));
}

void DSIExtParameterValue::SetBytes(TDWType type, const void* value, uint32_t length) {
    CheckType(type, m_valueType);
    SqlData* output = FindOutputData();
    if (output == nullptr) {
        return;
    }
    output->SetLength(length);
    if (output->GetLength() != length) {
        ThrowSELogicError(kDSIExtParameterValueUnit, __LINE__);
    }
    output->SetNull(false);
    if (length != 0) {
        std::memcpy(output->GetBuffer(), value, length);
    }
}

uint8_t DSIExtParameterValue::GetUTinyInt() {
    return GetFixed<uint8_t>(Support::TDW_SQL_UTINYINT);
}

int8_t DSIExtParameterValue::GetSTinyInt() {
    return GetFixed<int8_t>(Support::TDW_SQL_STINYINT);
}

uint16_t DSIExtParameterValue::GetUSmallInt() {
    return GetFixed<uint16_t>(Support::TDW_SQL_USMALLINT);
}

int16_t DSIExtParameterValue::GetSSmallInt() {
    return GetFixed<int16_t>(Support::TDW_SQL_SSMALLINT);
}

uint32_t DSIExtParameterValue::GetUInteger() {
    return GetFixed<uint32_t>(Support::TDW_SQL_UINTEGER);
}

int32_t DSIExtParameterValue::GetSInteger() {
    return GetFixed<int32_t>(Support::TDW_SQL_SINTEGER);
}

uint64_t DSIExtParameterValue::GetUBigInt() {
    return GetFixed<uint64_t>(Support::TDW_SQL_UBIGINT);
}

int64_t DSIExtParameterValue::GetSBigInt() {
    return GetFixed<int64_t>(Support::TDW_SQL_SBIGINT);
}

float DSIExtParameterValue::GetReal() {
    return GetFixed<float>(Support::TDW_SQL_REAL);
}

double DSIExtParameterValue::GetDouble() {
    return GetFixed<double>(Support::TDW_SQL_DOUBLE);
}

uint8_t DSIExtParameterValue::GetBit() {
    return GetFixed<uint8_t>(Support::TDW_SQL_BIT);
}

Support::TDWGuid DSIExtParameterValue::GetGuid() {
    return GetFixed<Support::TDWGuid>(Support::TDW_SQL_GUID);
}

Support::TDWExactNumericType DSIExtParameterValue::GetNumeric() {
    return GetFixed<Support::TDWExactNumericType>(Support::TDW_SQL_NUMERIC);
}

Support::TDWDate DSIExtParameterValue::GetDate() {
    return GetFixed<Support::TDWDate>(Support::TDW_SQL_TYPE_DATE);
}

Support::TDWTime DSIExtParameterValue::GetTime() {
    return GetFixed<Support::TDWTime>(Support::TDW_SQL_TYPE_TIME);
}

Support::TDWTimestamp DSIExtParameterValue::GetTimestamp() {
    return GetFixed<Support::TDWTimestamp>(Support::TDW_SQL_TYPE_TIMESTAMP);
}

Support::TDWSingleFieldInterval DSIExtParameterValue::GetIntervalDay() {
    return GetFixed<Support::TDWSingleFieldInterval>(Support::TDW_SQL_INTERVAL_DAY);
}

Support::TDWDayHourInterval DSIExtParameterValue::GetIntervalDayToHour() {
    return GetFixed<Support::TDWDayHourInterval>(Support::TDW_SQL_INTERVAL_DAY_TO_HOUR);
}

Support::TDWDayMinuteInterval DSIExtParameterValue::GetIntervalDayToMinute() {
    return GetFixed<Support::TDWDayMinuteInterval>(Support::TDW_SQL_INTERVAL_DAY_TO_MINUTE);
}

Support::TDWDaySecondInterval DSIExtParameterValue::GetIntervalDayToSecond() {
    return GetFixed<Support::TDWDaySecondInterval>(Support::TDW_SQL_INTERVAL_DAY_TO_SECOND);
}

Support::TDWSingleFieldInterval DSIExtParameterValue::GetIntervalHour() {
    return GetFixed<Support::TDWSingleFieldInterval>(Support::TDW_SQL_INTERVAL_HOUR);
}

Support::TDWHourMinuteInterval DSIExtParameterValue::GetIntervalHourToMinute() {
    return GetFixed<Support::TDWHourMinuteInterval>(Support::TDW_SQL_INTERVAL_HOUR_TO_MINUTE);
}

Support::TDWHourSecondInterval DSIExtParameterValue::GetIntervalHourToSecond() {
    return GetFixed<Support::TDWHourSecondInterval>(Support::TDW_SQL_INTERVAL_HOUR_TO_SECOND);
}

Support::TDWSingleFieldInterval DSIExtParameterValue::GetIntervalMinute() {
    return GetFixed<Support::TDWSingleFieldInterval>(Support::TDW_SQL_INTERVAL_MINUTE);
}

Support::TDWMinuteSecondInterval DSIExtParameterValue::GetIntervalMinuteToSecond() {
    return GetFixed<Support::TDWMinuteSecondInterval>(Support::TDW_SQL_INTERVAL_MINUTE_TO_SECOND);
}

Support::TDWSingleFieldInterval DSIExtParameterValue::GetIntervalMonth() {
    return GetFixed<Support::TDWSingleFieldInterval>(Support::TDW_SQL_INTERVAL_MONTH);
}

Support::TDWSecondInterval DSIExtParameterValue::GetIntervalSecond() {
    return GetFixed<Support::TDWSecondInterval>(Support::TDW_SQL_INTERVAL_SECOND);
}

Support::TDWSingleFieldInterval DSIExtParameterValue::GetIntervalYear() {
    return GetFixed<Support::TDWSingleFieldInterval>(Support::TDW_SQL_INTERVAL_YEAR);
}

Support::TDWYearMonthInterval DSIExtParameterValue::GetIntervalYearToMonth() {
    return GetFixed<Support::TDWYearMonthInterval>(Support::TDW_SQL_INTERVAL_YEAR_TO_MONTH);
}

const void* DSIExtParameterValue::GetBinary(uint32_t& out_length) {
    SqlData* data = Evaluate(Support::TDW_SQL_BINARY);
    out_length = data == nullptr ? 0 : data->GetLength();
    return data == nullptr ? nullptr : data->GetBuffer();
}

std::string DSIExtParameterValue::GetChar() {
    SqlData* data = Evaluate(Support::TDW_SQL_CHAR);
    if (data == nullptr) {
        return std::string();
    }
    m_wasNull = false;
    return std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
}

orvex_wstring DSIExtParameterValue::GetWChar() {
    SqlData* data = Evaluate(Support::TDW_SQL_WCHAR);
    if (data == nullptr) {
        return orvex_wstring();
    }
    m_wasNull = false;
    return orvex_wstring(data->GetBuffer(), static_cast<int32_t>(data->GetLength()),
                         data->GetMetadata()->GetEncoding());
}

void DSIExtParameterValue::SetUTinyInt(uint8_t value) {
    SetFixed(Support::TDW_SQL_UTINYINT, value);
}

void DSIExtParameterValue::SetSTinyInt(int8_t value) {
    SetFixed(Support::TDW_SQL_STINYINT, value);
}

void DSIExtParameterValue::SetUSmallInt(uint16_t value) {
    SetFixed(Support::TDW_SQL_USMALLINT, value);
}

void DSIExtParameterValue::SetSSmallInt(int16_t value) {
    SetFixed(Support::TDW_SQL_SSMALLINT, value);
}

void DSIExtParameterValue::SetUInteger(uint32_t value) {
    SetFixed(Support::TDW_SQL_UINTEGER, value);
}

void DSIExtParameterValue::SetSInteger(int32_t value) {
    SetFixed(Support::TDW_SQL_SINTEGER, value);
}

void DSIExtParameterValue::SetUBigInt(uint64_t value) {
    SetFixed(Support::TDW_SQL_UBIGINT, value);
}

void DSIExtParameterValue::SetSBigInt(int64_t value) {
    SetFixed(Support::TDW_SQL_SBIGINT, value);
}

void DSIExtParameterValue::SetReal(float value) {
    SetFixed(Support::TDW_SQL_REAL, value);
}

void DSIExtParameterValue::SetDouble(double value) {
    SetFixed(Support::TDW_SQL_DOUBLE, value);
}

void DSIExtParameterValue::SetBit(uint8_t value) {
    SetFixed(Support::TDW_SQL_BIT, value);
}

void DSIExtParameterValue::SetGuid(const Support::TDWGuid& value) {
    SetFixed(Support::TDW_SQL_GUID, value);
}

void DSIExtParameterValue::SetNumeric(const Support::TDWExactNumericType& value) {
    SetFixed(Support::TDW_SQL_NUMERIC, value);
}

void DSIExtParameterValue::SetDate(const Support::TDWDate& value) {
    SetFixed(Support::TDW_SQL_TYPE_DATE, value);
}

void DSIExtParameterValue::SetTime(const Support::TDWTime& value) {
    SetFixed(Support::TDW_SQL_TYPE_TIME, value);
}

void DSIExtParameterValue::SetTimestamp(const Support::TDWTimestamp& value) {
    SetFixed(Support::TDW_SQL_TYPE_TIMESTAMP, value);
}

void DSIExtParameterValue::SetIntervalDay(const Support::TDWSingleFieldInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_DAY, value);
}

void DSIExtParameterValue::SetIntervalDayToHour(const Support::TDWDayHourInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_DAY_TO_HOUR, value);
}

void DSIExtParameterValue::SetIntervalDayToMinute(const Support::TDWDayMinuteInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_DAY_TO_MINUTE, value);
}

void DSIExtParameterValue::SetIntervalDayToSecond(const Support::TDWDaySecondInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_DAY_TO_SECOND, value);
}

void DSIExtParameterValue::SetIntervalHour(const Support::TDWSingleFieldInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_HOUR, value);
}

void DSIExtParameterValue::SetIntervalHourToMinute(const Support::TDWHourMinuteInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_HOUR_TO_MINUTE, value);
}

void DSIExtParameterValue::SetIntervalHourToSecond(const Support::TDWHourSecondInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_HOUR_TO_SECOND, value);
}

void DSIExtParameterValue::SetIntervalMinute(const Support::TDWSingleFieldInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_MINUTE, value);
}

void DSIExtParameterValue::SetIntervalMinuteToSecond(const Support::TDWMinuteSecondInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_MINUTE_TO_SECOND, value);
}

void DSIExtParameterValue::SetIntervalMonth(const Support::TDWSingleFieldInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_MONTH, value);
}

void DSIExtParameterValue::SetIntervalSecond(const Support::TDWSecondInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_SECOND, value);
}

void DSIExtParameterValue::SetIntervalYear(const Support::TDWSingleFieldInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_YEAR, value);
}

void DSIExtParameterValue::SetIntervalYearToMonth(const Support::TDWYearMonthInterval& value) {
    SetFixed(Support::TDW_SQL_INTERVAL_YEAR_TO_MONTH, value);
}

void DSIExtParameterValue::SetBinary(const void* value, uint32_t length) {
    SetBytes(Support::TDW_SQL_BINARY, value, length);
}

void DSIExtParameterValue::SetChar(const std::string& value) {
    SetBytes(Support::TDW_SQL_CHAR, value.data(), static_cast<uint32_t>(value.size()));
}

void DSIExtParameterValue::SetWChar(const orvex_wstring& value) {
    CheckType(Support::TDW_SQL_WCHAR, m_valueType);
    SqlData* output = FindOutputData();
    if (output != nullptr) {
        output->SetNull(false);
        Support::CopyWStringToSqlData(value, *output);
    }
}

void DSIExtParameterValue::SetNull(bool isNull) {
    SqlData* output = FindOutputData();
    if (output != nullptr) {
        output->SetNull(isNull);
    }
}

}  // namespace Orvex::SQLEngine
