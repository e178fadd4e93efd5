#include "SQLEngine/AETree/AESqlTypesLookupTable.h"

#include <vector>

#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAESqlTypesLookupTableUnit = "AETree\\AESqlTypesLookupTable";

// Row and column positions of the tables.
enum Ix : int8_t {
    Char,
    Varchar,
    LongVarchar,
    Bit,
    TinyInt,
    SmallInt,
    Integer,
    BigInt,
    Float,
    Real,
    AESqlTypesLookupTableDecimal,
    Numeric,
    Timestamp,
    WChar,
    WVarchar,
    WLongVarchar,
    Binary,
    VarBinary,
    LongVarBinary,
    Double,
    Date,
    Time,
    IDay,
    IDayHour,
    IDayMinute,
    IDaySecond,
    IHour,
    IHourMinute,
    IHourSecond,
    IMinute,
    IMinuteSecond,
    IMonth,
    ISecond,
    IYear,
    IYearMonth,
    Guid,
    None = -1
};

constexpr int32_t kTypes = AESqlTypesLookupTable::kTypeCount;

constexpr int16_t kCodeOfIndex[] = {1,   12,  -1,  -7,  -6,  5,   4,   -5,  6,   7,   3,   2,
                                    93,  -8,  -9,  -10, -2,  -3,  -4,  8,   91,  92,  103, 108,
                                    109, 110, 104, 111, 112, 105, 113, 102, 106, 101, 107, -11};
static_assert(sizeof(kCodeOfIndex) / sizeof(kCodeOfIndex[0]) == kTypes);

// Interval fields as ranks within their family: day-time DAY 3, HOUR 2, MINUTE 1, SECOND 0;
// year-month YEAR 1, MONTH 0.
struct IntervalShape {
    Ix index;
    bool isYearMonth;
    int8_t leading;
    int8_t trailing;
};
constexpr IntervalShape kIntervals[] = {
    {IDay, false, 3, 3},        {IDayHour, false, 3, 2}, {IDayMinute, false, 3, 1},
    {IDaySecond, false, 3, 0},  {IHour, false, 2, 2},    {IHourMinute, false, 2, 1},
    {IHourSecond, false, 2, 0}, {IMinute, false, 1, 1},  {IMinuteSecond, false, 1, 0},
    {IMonth, true, 0, 0},       {ISecond, false, 0, 0},  {IYear, true, 1, 1},
    {IYearMonth, true, 1, 0},
};
static_assert(sizeof(kIntervals) / sizeof(kIntervals[0]) == 13);

// Comparison precedence, lowest first: of two operands the later one names the compared type. REAL
// ranks below the double precision types, which hold each of its values, so a DOUBLE is never rounded
// to a REAL to be compared.
constexpr Ix kComparePrecedence[] = {Char,
                                     Varchar,
                                     WChar,
                                     WVarchar,
                                     Bit,
                                     TinyInt,
                                     SmallInt,
                                     Integer,
                                     BigInt,
                                     Numeric,
                                     AESqlTypesLookupTableDecimal,
                                     Real,
                                     Double,
                                     Float,
                                     LongVarchar,
                                     WLongVarchar,
                                     Time,
                                     Date,
                                     Timestamp};

constexpr bool IsCharacter(int t) {
    return t == Char || t == Varchar || t == LongVarchar || t == WChar || t == WVarchar || t == WLongVarchar;
}
constexpr bool IsWide(int t) {
    return t == WChar || t == WVarchar || t == WLongVarchar;
}
constexpr bool IsLong(int t) {
    return t == LongVarchar || t == WLongVarchar;
}
constexpr bool IsFixed(int t) {
    return t == Char || t == WChar;
}
constexpr bool IsBinary(int t) {
    return t == Binary || t == VarBinary || t == LongVarBinary;
}
constexpr bool IsInteger(int t) {
    return t >= TinyInt && t <= BigInt;
}
constexpr bool IsBitOrInteger(int t) {
    return t >= Bit && t <= BigInt;
}
constexpr bool IsExact(int t) {
    return t == AESqlTypesLookupTableDecimal || t == Numeric;
}
constexpr bool IsNumeric(int t) {
    return IsBitOrInteger(t) || t == Float || t == Real || t == Double || IsExact(t);
}
constexpr bool IsInterval(int t) {
    return t >= IDay && t <= IYearMonth;
}
constexpr bool IsDatetime(int t) {
    return t == Date || t == Time || t == Timestamp;
}

constexpr Ix MakeCharacter(bool wide, bool isLong, bool fixed) {
    if (isLong) {
        return wide ? WLongVarchar : LongVarchar;
    }
    if (fixed) {
        return wide ? WChar : Char;
    }
    return wide ? WVarchar : Varchar;
}

constexpr const IntervalShape& ShapeOf(int t) {
    return kIntervals[t - IDay];
}

// Arithmetic on two numeric types.
constexpr Ix RuleA(int l, int r) {
    if (l == Double || r == Double) {
        return Double;
    }
    if (IsBitOrInteger(l)) {
        return r == AESqlTypesLookupTableDecimal ? AESqlTypesLookupTableDecimal
               : r == Numeric                    ? Numeric
                                                 : Double;
    }
    if (l == Float) {
        return IsExact(r) ? Float : Double;
    }
    if (l == Real) {
        return Double;
    }
    // DECIMAL or NUMERIC on the left.
    if (IsBitOrInteger(r) || r == AESqlTypesLookupTableDecimal) {
        return AESqlTypesLookupTableDecimal;
    }
    if (r == Float) {
        return Float;
    }
    if (r == Real) {
        return Double;
    }
    return static_cast<Ix>(l);
}

// Sums, differences and products of two integers stay exact: BIGINT, where an overflow is an error rather
// than a value rounded to a double. A quotient keeps RuleA's type.
constexpr Ix RuleExact(int l, int r) {
    return IsBitOrInteger(l) && IsBitOrInteger(r) ? BigInt : RuleA(l, r);
}

// Two intervals: the widest leading and the narrowest trailing field.
constexpr Ix RuleB(int l, int r) {
    const IntervalShape& a = ShapeOf(l);
    const IntervalShape& b = ShapeOf(r);
    if (a.isYearMonth != b.isYearMonth) {
        return None;
    }
    if (l == ISecond && (r == IMinute || r == IMinuteSecond)) {
        return IHourSecond;
    }
    const int8_t leading = a.leading > b.leading ? a.leading : b.leading;
    const int8_t trailing = a.trailing < b.trailing ? a.trailing : b.trailing;
    for (const IntervalShape& s : kIntervals) {
        if (s.isYearMonth == a.isYearMonth && s.leading == leading && s.trailing == trailing) {
            return s.index;
        }
    }
    return None;
}

constexpr Ix Plus(int l, int r) {
    if (IsCharacter(l) && IsCharacter(r)) {
        return MakeCharacter(IsWide(l) || IsWide(r), IsLong(l) || IsLong(r), IsFixed(l));
    }
    if (IsNumeric(l) && IsNumeric(r)) {
        return RuleExact(l, r);
    }
    if ((l == Timestamp && (IsInteger(r) || IsInterval(r))) ||
        (r == Timestamp && (IsInteger(l) || IsInterval(l)))) {
        return Timestamp;
    }
    if ((l == Date && IsInteger(r)) || (r == Date && IsInteger(l))) {
        return Date;
    }
    if (IsInterval(l) && IsInterval(r)) {
        return RuleB(l, r);
    }
    if (IsExact(l) && r == Varchar) {
        return AESqlTypesLookupTableDecimal;
    }
    return None;
}

constexpr Ix Minus(int l, int r) {
    if (IsNumeric(l) && IsNumeric(r)) {
        return RuleExact(l, r);
    }
    if (l == Timestamp && (IsInteger(r) || IsInterval(r))) {
        return Timestamp;
    }
    if (l == Date && IsInteger(r)) {
        return Date;
    }
    if ((l == Timestamp || l == Date) && (r == Timestamp || r == Date)) {
        return Double;
    }
    if (IsInterval(l) && IsInterval(r)) {
        return RuleB(l, r);
    }
    if (l == Varchar && r == Timestamp) {
        return Integer;
    }
    if (l == Timestamp && r == Char) {
        return Double;
    }
    return None;
}

constexpr Ix Multiply(int l, int r) {
    if (IsNumeric(l) && IsNumeric(r)) {
        return RuleExact(l, r);
    }
    if (IsNumeric(l) && IsInterval(r)) {
        return static_cast<Ix>(r);
    }
    if (IsInterval(l) && IsNumeric(r)) {
        return static_cast<Ix>(l);
    }
    return None;
}

constexpr Ix Divide(int l, int r) {
    if (l == Double && r == Bit) {
        return None;
    }
    if (IsNumeric(l) && IsNumeric(r)) {
        return RuleA(l, r);
    }
    if (IsInterval(l) && IsNumeric(r)) {
        return static_cast<Ix>(l);
    }
    return None;
}

constexpr int PrecedenceOf(int t) {
    int rank = 0;
    for (Ix p : kComparePrecedence) {
        if (p == t) {
            return rank;
        }
        ++rank;
    }
    return -1;
}

constexpr Ix Compare(int l, int r) {
    if (IsBinary(l) || IsBinary(r)) {
        return None;
    }
    if (IsInterval(l) && IsInterval(r)) {
        return RuleB(l, r);
    }
    if (IsCharacter(l) && IsInterval(r)) {
        return static_cast<Ix>(r);
    }
    if (IsInterval(l)) {
        return None;
    }
    if (l == Guid || r == Guid) {
        const bool otherFits = (l == Guid || IsCharacter(l)) && (r == Guid || IsCharacter(r));
        return otherFits ? Guid : None;
    }
    // No number converts to a date or time: compared as one, its digits would be read as a
    // precision, which is how such a pair used to fail, with a message about precision.
    if ((IsDatetime(l) && IsNumeric(r)) || (IsNumeric(l) && IsDatetime(r))) {
        return None;
    }
    const int a = PrecedenceOf(l);
    const int b = PrecedenceOf(r);
    if (a < 0 || b < 0) {
        return None;
    }
    return a >= b ? static_cast<Ix>(l) : static_cast<Ix>(r);
}

constexpr Ix Union(int l, int r) {
    if (IsCharacter(l) && IsCharacter(r)) {
        return MakeCharacter(IsWide(l) || IsWide(r), IsLong(l) || IsLong(r), false);
    }
    if (IsBinary(l) && IsBinary(r)) {
        return (l == LongVarBinary || r == LongVarBinary) ? LongVarBinary
               : (l == VarBinary || r == VarBinary)       ? VarBinary
                                                          : Binary;
    }
    if (IsNumeric(l) && IsNumeric(r)) {
        if (l == r) {
            return static_cast<Ix>(l);
        }
        if (l == Bit) {
            return None;
        }
        if (l == Double || r == Double || l == Real || r == Real) {
            return Double;
        }
        if (IsBitOrInteger(l) && IsBitOrInteger(r)) {
            // The positions of BIT and the integer types rise with their range.
            return static_cast<Ix>(l > r ? l : r);
        }
        if (l == Float || r == Float) {
            const int other = l == Float ? r : l;
            return IsExact(other) ? Float : Double;
        }
        if (IsExact(l) && IsExact(r)) {
            return AESqlTypesLookupTableDecimal;
        }
        return static_cast<Ix>(IsExact(l) ? l : r);
    }
    if (IsDatetime(l) && IsDatetime(r)) {
        if (l == Timestamp || r == Timestamp) {
            return Timestamp;
        }
        return l == r ? static_cast<Ix>(l) : None;
    }
    if (IsInterval(l) && IsInterval(r)) {
        return RuleB(l, r);
    }
    if (l == Guid && r == Guid) {
        return Guid;
    }
    return None;
}

constexpr Ix Rule(int kind, int l, int r) {
    switch (kind) {
    case 0:
        return Plus(l, r);
    case 1:
        return Minus(l, r);
    case 2:
        return Divide(l, r);
    case 3:
        return Multiply(l, r);
    case 4:
        return Compare(l, r);
    default:
        return Union(l, r);
    }
}

// The layout constants come from the class: kindSlots cells per pair, noRow in the last block.
template <int KindSlots>
constexpr std::array<int16_t, (kTypes * kTypes + 1) * KindSlots> BuildCells(int16_t noRow) {
    std::array<int16_t, (kTypes * kTypes + 1) * KindSlots> cells{};
    // Kinds past the last are never read (the lookup checks the kind first); they refuse like a
    // missing row all the same.
    for (int16_t& cell : cells) {
        cell = noRow;
    }
    for (int l = 0; l < kTypes; ++l) {
        for (int r = 0; r < kTypes; ++r) {
            for (int kind = 0; kind < AESqlTypesLookupTable::kKindCount; ++kind) {
                const Ix result = Rule(kind, l, r);
                cells[(l * kTypes + r) * KindSlots + kind] =
                    result == None ? AESqlTypesLookupTable::kIncompatible : kCodeOfIndex[result];
            }
        }
    }
    return cells;
}

constexpr std::array<int8_t, 125> BuildIndexOfCode() {
    std::array<int8_t, 125> map{};
    for (int8_t& entry : map) {
        entry = -1;
    }
    for (int i = 0; i < kTypes; ++i) {
        map[kCodeOfIndex[i] + 11] = static_cast<int8_t>(i);
    }
    // The ODBC 2 codes of DATE, TIME and TIMESTAMP share the ODBC 3 rows.
    map[9 + 11] = Date;
    map[10 + 11] = Time;
    map[11 + 11] = Timestamp;
    return map;
}

// The header's slot count; the definition below only compiles when the two agree.
constexpr uint32_t kPairSlots = 128;

constexpr std::array<uint16_t, kPairSlots * kPairSlots> BuildPairOfCodes(int kindSlots) {
    constexpr std::array<int8_t, 125> indexOfCode = BuildIndexOfCode();
    constexpr uint32_t slots = kPairSlots;
    std::array<uint16_t, slots * slots> pairs{};
    for (uint32_t left = 0; left < slots; ++left) {
        for (uint32_t right = 0; right < slots; ++right) {
            const bool known = left < indexOfCode.size() && right < indexOfCode.size() &&
                               indexOfCode[left] >= 0 && indexOfCode[right] >= 0;
            const int pair = known ? indexOfCode[left] * kTypes + indexOfCode[right] : kTypes * kTypes;
            pairs[left * slots + right] = static_cast<uint16_t>(pair * kindSlots);
        }
    }
    return pairs;
}

constexpr const char* kOperationNames[] = {"binary plus", "binary minus",      "divide",
                                           "multiply",    "boolean operation", "union"};
static_assert(sizeof(kOperationNames) / sizeof(kOperationNames[0]) == AESqlTypesLookupTable::kKindCount);

orvex_wstring AESqlTypesLookupTableTypeName(int16_t sqlType) {
    return Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType);
}

}  // namespace

constexpr std::array<int16_t, (AESqlTypesLookupTable::kNoRowBlock + 1)* AESqlTypesLookupTable::kKindSlots>
    AESqlTypesLookupTable::s_cells = BuildCells<kKindSlots>(kNoRow);

constexpr std::array<int8_t, AESqlTypesLookupTable::kMaxCode - AESqlTypesLookupTable::kMinCode + 1>
    AESqlTypesLookupTable::s_indexOfCode = BuildIndexOfCode();

constexpr std::array<uint16_t, AESqlTypesLookupTable::kCodeSlots* AESqlTypesLookupTable::kCodeSlots>
    AESqlTypesLookupTable::s_pairOfCodes = BuildPairOfCodes(kKindSlots);

int16_t AESqlTypesLookupTable::GetResultType(int32_t kind, const Support::SqlTypeMetadata& left,
                                             const Support::SqlTypeMetadata& right) {
    return GetResultTypeForTypes(kind, left.GetSqlType(), left.IsUnsigned(), right.GetSqlType(),
                                 right.IsUnsigned());
}

int16_t AESqlTypesLookupTable::GetTypeIndex(int16_t sqlType) {
    const int32_t index = FindTypeIndex(sqlType);
    if (index < 0) {
        ThrowInvalidType(sqlType);
    }
    return static_cast<int16_t>(index);
}

orvex_wstring AESqlTypesLookupTable::GetOperationName(int32_t kind) {
    if (kind < 0 || kind >= kKindCount) {
        ThrowInvalidKind();
    }
    return orvex_wstring(kOperationNames[kind]);
}

int32_t AESqlTypesLookupTable::GetMetadataOperation(int32_t kind) {
    switch (kind) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 2;
    case 5:
        return 8;
    default:
        ThrowSEInvalidArgument(kAESqlTypesLookupTableUnit, __LINE__);
    }
}

void AESqlTypesLookupTable::ThrowInvalidType(int16_t sqlType) {
    throw SESqlErrorException(
        SESqlError(SESqlErrorId::InvalidSqlDataType),
        {AESqlTypesLookupTableTypeName(sqlType), orvex_wstring(kAESqlTypesLookupTableUnit),
         Support::NumberConverter::ConvertInt32ToWString(__LINE__)});
}

void AESqlTypesLookupTable::ThrowRefused(int32_t kind, int16_t leftType, int16_t rightType) {
    if (FindTypeIndex(leftType) < 0) {
        ThrowInvalidType(leftType);
    }
    if (FindTypeIndex(rightType) < 0) {
        ThrowInvalidType(rightType);
    }
    if (static_cast<uint32_t>(kind) >= static_cast<uint32_t>(kKindCount)) {
        ThrowInvalidKind();
    }
    ThrowIncompatible(kind, leftType, rightType);
}

void AESqlTypesLookupTable::ThrowInvalidKind() {
    ThrowSEInvalidArgument(kAESqlTypesLookupTableUnit, __LINE__);
}

void AESqlTypesLookupTable::ThrowIncompatible(int32_t kind, int16_t leftType, int16_t rightType) {
    throw SESqlErrorException(
        SESqlError(SESqlErrorId::IncompatibleBinaryOperandTypes),
        {AESqlTypesLookupTableTypeName(leftType), AESqlTypesLookupTableTypeName(rightType),
         orvex_wstring(kOperationNames[kind])});
}

}  // namespace Orvex::SQLEngine
