// DSIExtParameterValue: one parameter of a procedure call as the data source's procedure sees it:
// typed getters that evaluate the argument bound to it, and typed setters that write an output
// parameter's cell.
#pragma once

#include <cstdint>
#include <string>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class SqlData;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETValueExpr;

// The value type is the parameter's, with the types that share a cell kind folded together: the
// variable and long character types are CHAR (WCHAR for the wide ones), the variable and long binary
// types BINARY, DECIMAL is NUMERIC and FLOAT is DOUBLE. Every getter and setter of another type throws
// "InvalidOperation" ("CheckType"). A getter of a parameter that takes its default throws SQL error
// "CannotRetrieveDefaultParam"; one that finds NULL answers zero (an empty value for the records and
// texts) and sets the was-NULL flag.
class DSIExtParameterValue {
public:
    // The type is copied. The expression is not owned and may be null (a return value): the value is
    // then NULL.
    DSIExtParameterValue(const Support::SqlTypeMetadata& metadata, ETValueExpr* expression, bool isDefault);

    DSIExtParameterValue(const DSIExtParameterValue&) = delete;
    DSIExtParameterValue& operator=(const DSIExtParameterValue&) = delete;

    Support::TDWType GetValueType() const { return m_valueType; }
    bool IsDefault() const { return m_isDefault; }
    // Evaluates the expression; true without one.
    bool IsNull();
    // Set by the last getter that found NULL; the CHAR and WCHAR getters clear it when they find a value.
    bool WasNull() const { return m_wasNull; }

    uint8_t GetUTinyInt();
    int8_t GetSTinyInt();
    uint16_t GetUSmallInt();
    int16_t GetSSmallInt();
    uint32_t GetUInteger();
    int32_t GetSInteger();
    uint64_t GetUBigInt();
    int64_t GetSBigInt();
    float GetReal();
    double GetDouble();
    uint8_t GetBit();
    Support::TDWGuid GetGuid();
    Support::TDWExactNumericType GetNumeric();
    Support::TDWDate GetDate();
    Support::TDWTime GetTime();
    Support::TDWTimestamp GetTimestamp();
    Support::TDWSingleFieldInterval GetIntervalDay();
    Support::TDWDayHourInterval GetIntervalDayToHour();
    Support::TDWDayMinuteInterval GetIntervalDayToMinute();
    Support::TDWDaySecondInterval GetIntervalDayToSecond();
    Support::TDWSingleFieldInterval GetIntervalHour();
    Support::TDWHourMinuteInterval GetIntervalHourToMinute();
    Support::TDWHourSecondInterval GetIntervalHourToSecond();
    Support::TDWSingleFieldInterval GetIntervalMinute();
    Support::TDWMinuteSecondInterval GetIntervalMinuteToSecond();
    Support::TDWSingleFieldInterval GetIntervalMonth();
    Support::TDWSecondInterval GetIntervalSecond();
    Support::TDWSingleFieldInterval GetIntervalYear();
    Support::TDWYearMonthInterval GetIntervalYearToMonth();
    // The bytes stay this object's until the next getter; NULL gives null and length 0.
    const void* GetBinary(uint32_t& out_length);
    std::string GetChar();
    // Decoded from the value's encoding.
    Support::orvex_wstring GetWChar();

    // Setters write the cell of the output parameter the argument is (directly or through a
    // conversion, which output bypasses); for any other argument they store nothing. A cell that
    // cannot take the value at its exact size is refused with "LogicError", never written past.
    void SetUTinyInt(uint8_t value);
    void SetSTinyInt(int8_t value);
    void SetUSmallInt(uint16_t value);
    void SetSSmallInt(int16_t value);
    void SetUInteger(uint32_t value);
    void SetSInteger(int32_t value);
    void SetUBigInt(uint64_t value);
    void SetSBigInt(int64_t value);
    void SetReal(float value);
    void SetDouble(double value);
    void SetBit(uint8_t value);
    void SetGuid(const Support::TDWGuid& value);
    void SetNumeric(const Support::TDWExactNumericType& value);
    void SetDate(const Support::TDWDate& value);
    void SetTime(const Support::TDWTime& value);
    void SetTimestamp(const Support::TDWTimestamp& value);
    void SetIntervalDay(const Support::TDWSingleFieldInterval& value);
    void SetIntervalDayToHour(const Support::TDWDayHourInterval& value);
    void SetIntervalDayToMinute(const Support::TDWDayMinuteInterval& value);
    void SetIntervalDayToSecond(const Support::TDWDaySecondInterval& value);
    void SetIntervalHour(const Support::TDWSingleFieldInterval& value);
    void SetIntervalHourToMinute(const Support::TDWHourMinuteInterval& value);
    void SetIntervalHourToSecond(const Support::TDWHourSecondInterval& value);
    void SetIntervalMinute(const Support::TDWSingleFieldInterval& value);
    void SetIntervalMinuteToSecond(const Support::TDWMinuteSecondInterval& value);
    void SetIntervalMonth(const Support::TDWSingleFieldInterval& value);
    void SetIntervalSecond(const Support::TDWSecondInterval& value);
    void SetIntervalYear(const Support::TDWSingleFieldInterval& value);
    void SetIntervalYearToMonth(const Support::TDWYearMonthInterval& value);
    void SetBinary(const void* value, uint32_t length);
    void SetChar(const std::string& value);
    void SetWChar(const Support::orvex_wstring& value);
    // The output cell's NULL flag.
    void SetNull(bool isNull);

    // Throws "InvalidOperation" ("CheckType") when the two differ.
    static void CheckType(Support::TDWType expected, Support::TDWType actual);

private:
    template <class T>
    T GetFixed(Support::TDWType type);
    template <class T>
    void SetFixed(Support::TDWType type, const T& value);
    // Runs the guards and evaluates; null when the value is NULL.
    Support::SqlData* Evaluate(Support::TDWType type);
    // Null when the argument is not an output parameter.
    Support::SqlData* FindOutputData() const;
    void SetBytes(Support::TDWType type, const void* value, uint32_t length);

    ETDataRequest m_request;
    ETValueExpr* m_expression;
    Support::TDWType m_valueType;
    bool m_wasNull = false;
    bool m_isDefault;
};

}  // namespace Orvex::SQLEngine
