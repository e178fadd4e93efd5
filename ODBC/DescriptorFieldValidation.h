// DescriptorFieldValidation: the fixed tables that decide, before a descriptor field is read or
// stored, what kind of value it holds and which type codes it accepts.
#pragma once

#include <cstdint>

namespace Orvex::ODBC {

enum class DescFieldKind : int16_t {
    Pointer = 0,
    String = 1,
    Int16 = 2,
    UInt16 = 3,
    Int32 = 4,
    UInt32 = 5,
    Len = 6,
    ULen = 7,
};

// Throws HY091 "InvalidDescFieldIdent" for an identifier that no descriptor kind has.
DescFieldKind GetFieldValueKind(int16_t in_identifier);
bool IsStringField(int16_t in_identifier);
// The byte width a value of the kind takes in SetField (0 for pointers and strings).
int32_t GetFieldValueWidth(DescFieldKind in_kind);

// Record fields per descriptor kind; in_forStoring also admits SQL_DESC_DATA_PTR on the IPD.
bool IsAppRecordField(int16_t in_identifier);
bool IsImplRowRecordField(int16_t in_identifier);
bool IsImplParamRecordField(int16_t in_identifier, bool in_forStoring);

bool IsValidCConciseType(int16_t in_code);
bool IsValidSqlConciseType(int16_t in_code);
bool IsDatetimeOrIntervalType(int16_t in_code);

// SQLSetDescRec's subtypes; HY021 "InvalidDatetimeSubcodeIdent" / "InvalidIntevalSubcodeIdent".
int16_t DatetimeSubcodeToConciseType(int16_t in_subcode);
int16_t IntervalSubcodeToConciseType(int16_t in_subcode);
int16_t ConciseToVerboseType(int16_t in_code);
int16_t ConciseToSubcode(int16_t in_code);

}  // namespace Orvex::ODBC
