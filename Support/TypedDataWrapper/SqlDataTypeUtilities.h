// SqlDataTypeUtilities: predicates, default sizes and names for ODBC SQL type codes.
#pragma once

#include <cstdint>
#include <map>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// One instance is installed per process; a data source may install a subclass to widen the basic
// predicates, and the composite predicates follow because they ask the basic ones virtually.
class SqlDataTypeUtilities {
public:
    SqlDataTypeUtilities();
    virtual ~SqlDataTypeUtilities();

    // Character of either width.
    virtual bool IsAnyCharacterType(int16_t in_sqlType) const;
    virtual bool IsApproximateNumericType(int16_t in_sqlType) const;
    virtual bool IsBinaryType(int16_t in_sqlType) const;
    // Narrow character only.
    virtual bool IsCharacterType(int16_t in_sqlType) const;
    virtual bool IsCharacterOrBinaryType(int16_t in_sqlType) const;
    // DATE in both code forms, TIME and TIMESTAMP.
    virtual bool IsDatetimeType(int16_t in_sqlType) const;
    virtual bool IsExactNumericType(int16_t in_sqlType) const;
    virtual bool IsIntegerType(int16_t in_sqlType) const;
    virtual bool IsIntervalType(int16_t in_sqlType) const;
    virtual bool IsLongType(int16_t in_sqlType) const;
    // Approximate, exact and integer types.
    virtual bool IsNumericType(int16_t in_sqlType) const;
    virtual bool IsTimeOrTimestampType(int16_t in_sqlType) const;
    virtual bool IsWideCharacterType(int16_t in_sqlType) const;

    // In characters; 0 for types whose size depends on the declaration (character, binary, exact
    // numeric, FLOAT, TIME, TIMESTAMP).
    virtual uint32_t GetDefaultColumnSize(int16_t in_sqlType, bool in_isUnsigned) const;

    // The type-constant name ("SQL_CHAR"); "UNKNOWN" for a code without one.
    virtual orvex_wstring GetTypeName(int16_t in_sqlType) const;

    // Like TypeConversionInfo::GetSqlTDWType, but the integer codes follow in_isSigned.
    static TDWType GetTDWType(int16_t in_sqlType, bool in_isSigned);

    // The SQL_DESC_TYPE value: SQL_DATETIME for the date/time codes, SQL_INTERVAL for the interval
    // codes, the code itself otherwise.
    static int16_t GetVerboseType(int16_t in_sqlType);

    // SQL_DESC_DATETIME_INTERVAL_CODE: 1 to 3 for date, time and timestamp, 1 to 13 for the
    // intervals, 0 otherwise.
    static int16_t GetDatetimeIntervalCode(int16_t in_sqlType);

    // The installed instance; a built-in default until one is installed.
    static const SqlDataTypeUtilities& GetInstance();

    // Replaces the installed instance, deleting the previous one; null restores the default. Only
    // called during driver start-up and shutdown, when no other thread reads the instance.
    static void InstallInstance(AutoPtr<SqlDataTypeUtilities> in_instance);

protected:
    void InitializeTypeNameMap();

private:
    std::map<orvex_wstring, int16_t> m_typeNames;
};

}  // namespace Orvex::Support
