#include "ODBC/DescriptorFieldValidation.h"

#include <algorithm>
#include <iterator>

#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

namespace Orvex::ODBC {
namespace {

using Support::DiagState;
using Support::ErrorException;
using Support::ODBC_COMPONENT_ID;

constexpr DiagState DESCRIPTOR_FIELD_VALIDATION_DIAG_HY021 = static_cast<DiagState>(81);
constexpr DiagState DESCRIPTOR_FIELD_VALIDATION_DIAG_HY091 = static_cast<DiagState>(84);

struct FieldKind {
    int16_t identifier;
    DescFieldKind kind;
};

// Sorted by identifier for the binary search below.
constexpr FieldKind kFieldKinds[] = {
    {2, DescFieldKind::Int16},      {3, DescFieldKind::Len},       {4, DescFieldKind::Int32},
    {5, DescFieldKind::Int16},      {6, DescFieldKind::Len},       {8, DescFieldKind::Int16},
    {9, DescFieldKind::Int16},      {10, DescFieldKind::Int16},    {11, DescFieldKind::Int32},
    {12, DescFieldKind::Int32},     {13, DescFieldKind::Int16},    {14, DescFieldKind::String},
    {15, DescFieldKind::String},    {16, DescFieldKind::String},   {17, DescFieldKind::String},
    {18, DescFieldKind::String},    {20, DescFieldKind::ULen},     {21, DescFieldKind::Pointer},
    {22, DescFieldKind::String},    {23, DescFieldKind::String},   {24, DescFieldKind::Pointer},
    {25, DescFieldKind::ULen},      {26, DescFieldKind::Int32},    {27, DescFieldKind::String},
    {28, DescFieldKind::String},    {29, DescFieldKind::String},   {32, DescFieldKind::Int32},
    {33, DescFieldKind::Int16},     {34, DescFieldKind::Pointer},  {35, DescFieldKind::Int16},
    {1001, DescFieldKind::Int16},   {1002, DescFieldKind::Int16},  {1003, DescFieldKind::ULen},
    {1004, DescFieldKind::Pointer}, {1005, DescFieldKind::Int16},  {1006, DescFieldKind::Int16},
    {1007, DescFieldKind::Int16},   {1008, DescFieldKind::Int16},  {1009, DescFieldKind::Pointer},
    {1010, DescFieldKind::Pointer}, {1011, DescFieldKind::String}, {1012, DescFieldKind::Int16},
    {1013, DescFieldKind::Len},     {1099, DescFieldKind::Int16},  {16385, DescFieldKind::Int16},
};
static_assert(std::size(kFieldKinds) == 45);

constexpr int16_t kAppRecordFields[] = {2, 26, 32, 1002, 1003, 1004, 1005, 1006, 1007, 1009, 1010, 1013};
constexpr int16_t kImplRowRecordFields[] = {2,  3,    4,    5,    6,    8,    9,    10,   11,   12,   13,
                                            14, 15,   16,   17,   18,   22,   23,   26,   27,   28,   29,
                                            32, 1002, 1003, 1005, 1006, 1007, 1008, 1011, 1012, 1013, 16385};
constexpr int16_t kImplParamRecordFields[] = {2,    8,    9,    12,   14,   26,   29,   32,   33,
                                              1002, 1003, 1005, 1006, 1007, 1008, 1011, 1012, 1013};
constexpr int16_t kValidCTypes[] = {1,  2,   4,   5,   7,   8,   99,  -2,  -6,  -7,
                                    -8, -11, -15, -16, -17, -18, -25, -26, -27, -28};
constexpr int16_t kValidSqlTypes[] = {1,  2,  3,  4,  5,  6,  7,  8,  12,  -1,
                                      -2, -3, -4, -5, -6, -7, -8, -9, -10, -11};

template <size_t N>
bool Contains(const int16_t (&table)[N], int16_t value) {
    return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

}  // namespace

DescFieldKind GetFieldValueKind(int16_t identifier) {
    const auto* found =
        std::lower_bound(std::begin(kFieldKinds), std::end(kFieldKinds), identifier,
                         [](const FieldKind& entry, int16_t id) { return entry.identifier < id; });
    if (found == std::end(kFieldKinds) || found->identifier != identifier) {
        throw ErrorException(DESCRIPTOR_FIELD_VALIDATION_DIAG_HY091, ODBC_COMPONENT_ID,
                             "InvalidDescFieldIdent");
    }
    return found->kind;
}

bool IsStringField(int16_t identifier) {
    switch (identifier) {
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 22:
    case 23:
    case 27:
    case 28:
    case 29:
    case 1011:
        return true;
    default:
        return false;
    }
}

int32_t GetFieldValueWidth(DescFieldKind kind) {
    switch (kind) {
    case DescFieldKind::Int16:
    case DescFieldKind::UInt16:
        return 2;
    case DescFieldKind::Int32:
    case DescFieldKind::UInt32:
        return 4;
    case DescFieldKind::Len:
    case DescFieldKind::ULen:
        return 8;
    default:
        return 0;
    }
}

bool IsAppRecordField(int16_t identifier) {
    return Contains(kAppRecordFields, identifier);
}

bool IsImplRowRecordField(int16_t identifier) {
    return Contains(kImplRowRecordFields, identifier);
}

bool IsImplParamRecordField(int16_t identifier, bool forStoring) {
    return Contains(kImplParamRecordFields, identifier) || (forStoring && identifier == 1010);
}

bool IsValidCConciseType(int16_t code) {
    return Contains(kValidCTypes, code);
}

bool IsValidSqlConciseType(int16_t code) {
    return Contains(kValidSqlTypes, code);
}

bool IsDatetimeOrIntervalType(int16_t code) {
    const Support::SqlDataTypeUtilities& utilities = Support::SqlDataTypeUtilities::GetInstance();
    return utilities.IsDatetimeType(code) || utilities.IsIntervalType(code);
}

int16_t DatetimeSubcodeToConciseType(int16_t subcode) {
    if (subcode < 1 || subcode > 3) {
        throw ErrorException(DESCRIPTOR_FIELD_VALIDATION_DIAG_HY021, ODBC_COMPONENT_ID,
                             "InvalidDatetimeSubcodeIdent");
    }
    return static_cast<int16_t>(90 + subcode);
}

int16_t IntervalSubcodeToConciseType(int16_t subcode) {
    if (subcode < 1 || subcode > 13) {
        throw ErrorException(DESCRIPTOR_FIELD_VALIDATION_DIAG_HY021, ODBC_COMPONENT_ID,
                             "InvalidIntevalSubcodeIdent");
    }
    return static_cast<int16_t>(100 + subcode);
}

int16_t ConciseToVerboseType(int16_t code) {
    switch (code) {
    case 9:
    case 10:
    case 11:
    case 91:
    case 92:
    case 93:
        return 9;
    default:
        return (code >= 101 && code <= 113) ? int16_t{10} : code;
    }
}

int16_t ConciseToSubcode(int16_t code) {
    switch (code) {
    case 9:
    case 91:
        return 1;
    case 10:
    case 92:
        return 2;
    case 11:
    case 93:
        return 3;
    default:
        return (code >= 101 && code <= 113) ? static_cast<int16_t>(code - 100) : int16_t{0};
    }
}

}  // namespace Orvex::ODBC
