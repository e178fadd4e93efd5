// SqlTypeUtilities: predicates and names for ODBC C type codes.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// One instance is installed per process; a data source may install a subclass.
class SqlTypeUtilities {
public:
    virtual ~SqlTypeUtilities();

    // SQL_C_CHAR, SQL_C_WCHAR and SQL_C_BINARY.
    virtual bool IsCharacterOrBinaryCType(int16_t in_cType) const;
    virtual bool IsApproximateNumericCType(int16_t in_cType) const;
    virtual bool IsExactNumericCType(int16_t in_cType) const;
    // Dates in both code forms, or whatever IsTimeOrTimestampCType accepts.
    virtual bool IsDatetimeCType(int16_t in_cType) const;
    // Every width and signedness, the plain ODBC 2 codes included.
    virtual bool IsIntegerCType(int16_t in_cType) const;
    virtual bool IsIntervalCType(int16_t in_cType) const;
    virtual bool IsTimeOrTimestampCType(int16_t in_cType) const;

    // The type-constant name ("SQL_C_SLONG"); a code without one (SQL_C_GUID and SQL_C_DEFAULT
    // included) gives the code as decimal text.
    virtual orvex_wstring GetCTypeName(int16_t in_cType) const;

    // False for the character, binary, integer, date and default C types; true for all others.
    virtual bool GetTypeClassFlag(int16_t in_cType) const;

    // The installed instance; a built-in default until one is installed.
    static const SqlTypeUtilities& GetInstance();

    // Replaces the installed instance, deleting the previous one; null restores the default. Only
    // called during driver start-up and shutdown, when no other thread reads the instance.
    static void InstallInstance(AutoPtr<SqlTypeUtilities> in_instance);
};

}  // namespace Orvex::Support
