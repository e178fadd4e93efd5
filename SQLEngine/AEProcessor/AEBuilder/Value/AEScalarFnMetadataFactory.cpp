#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnMetadataFactory.h"

#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEScalarFnId.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/SEUtils.h"
#include "Support/ProductException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

using DSI::DSIColumnMetadata;
using Support::AutoPtr;
using Support::orvex_wstring;
using Support::SqlTypeMetadata;
using TypeList = AEScalarFnMetadataFactory::TypeList;

namespace {

constexpr const char* kAEScalarFnMetadataFactoryUnit = "AEBuilder\\Value\\AEScalarFnMetadataFactory";
constexpr int32_t kCompareKind = 4;
constexpr int32_t kAEScalarFnMetadataFactoryCharStringLiteral = 2;
constexpr uint64_t kParameterLength = 255;
constexpr uint64_t kLongReplaceLength = 2147483647;
constexpr uint64_t kMaxLength = std::numeric_limits<uint32_t>::max();
constexpr int16_t kMaxRoundedPrecision = 38;

// ---------------------------------------------------------------------------------------------
// Argument access.

const Support::SqlDataTypeUtilities& Types() {
    return Support::SqlDataTypeUtilities::GetInstance();
}

uint64_t ArgCount(AEValueList* arguments) {
    return arguments == nullptr ? 0 : arguments->GetNumChildren();
}

AEValueExpr* Arg(AEValueList* arguments, uint64_t k) {
    return arguments->GetValue(k - 1);
}

AEValueExpr* OperandOf(AEValueExpr* argument) {
    if (argument->GetNodeType() == AE_NT_NEGATE) {
        return argument->GetChild(0)->GetAsValueExpr();
    }
    return argument;
}

// A marker asked for its type while the call around it is built could only look at the arguments
// beside it, such as a type's name or an interval keyword; it is typed by the call's argument types
// once the call exists.
bool IsUntypedMarker(AEValueExpr* argument) {
    return argument->GetNodeType() == AE_NT_PARAMETER && !argument->GetAsParameter()->IsTyped();
}

bool IsParameterOperand(AEValueExpr* argument) {
    return OperandOf(argument)->GetNodeType() == AE_NT_PARAMETER;
}

// T(k) and L(k): an untyped dynamic parameter counts as a 255-character CHAR.
int16_t T(AEValueList* arguments, uint64_t k) {
    AEValueExpr* argument = Arg(arguments, k);
    return IsParameterOperand(argument)
               ? SQL_CHAR
               : AEScalarFnMetadataFactory::GetOperandMetadata(argument)->GetSqlType();
}

uint64_t L(AEValueList* arguments, uint64_t k) {
    AEValueExpr* argument = Arg(arguments, k);
    return IsParameterOperand(argument)
               ? kParameterLength
               : AEScalarFnMetadataFactory::GetOperandMetadata(argument)->GetLength();
}

uint64_t SaturatingSum(uint64_t a, uint64_t b) {
    return std::min(a + std::min(b, kMaxLength), kMaxLength);
}

const AELiteral* LiteralOperand(AEValueExpr* argument) {
    AEValueExpr* operand = OperandOf(argument);
    return operand->GetNodeType() == AE_NT_LITERAL ? operand->GetAsLiteral() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Descriptions.

AutoPtr<SqlTypeMetadata> New(int16_t sqlType) {
    return Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0);
}

AutoPtr<SqlTypeMetadata> Copy(const SqlTypeMetadata& type) {
    return AutoPtr<SqlTypeMetadata>(new SqlTypeMetadata(type));
}

AutoPtr<SqlTypeMetadata> NewWithPrecision(int16_t sqlType, int16_t precision) {
    AutoPtr<SqlTypeMetadata> type = New(sqlType);
    type->SetPrecision(precision);
    return type;
}

// A record with its defaults. Made without the parentheses of value-initialization: every field has
// its own initializer, and value-initializing would first clear the whole record.
AutoPtr<DSIColumnMetadata> NewColumn() {
    return AutoPtr<DSIColumnMetadata>(new DSIColumnMetadata);
}

AutoPtr<DSIColumnMetadata> FreshColumn(uint64_t size) {
    AutoPtr<DSIColumnMetadata> column = NewColumn();
    column->m_collatingCoercibility = 0;
    column->m_length = static_cast<uint32_t>(std::min(size, kMaxLength));
    return column;
}

AutoPtr<DSIColumnMetadata> CopyColumn(AEValueExpr* argument, uint64_t size) {
    AutoPtr<DSIColumnMetadata> column(
        new DSIColumnMetadata(*AEScalarFnMetadataFactory::GetOperandColumnMetadata(argument)));
    column->m_length = static_cast<uint32_t>(std::min(size, kMaxLength));
    return column;
}

AutoPtr<SqlTypeMetadata> Character(int16_t sqlType, uint64_t length) {
    return AEScalarFnMetadataFactory::MakeCharacterMetadata(sqlType, length);
}

template <class... Rest>
TypeList List(AutoPtr<SqlTypeMetadata> first, Rest... rest) {
    TypeList list;
    list.reserve(1 + sizeof...(rest));
    list.push_back(std::move(first));
    (list.push_back(std::move(rest)), ...);
    return list;
}

bool IsDatetimeCode(int16_t sqlType) {
    return Types().IsDatetimeType(sqlType);
}

bool IsSecondsInterval(int16_t sqlType) {
    return sqlType == SQL_INTERVAL_SECOND || sqlType == SQL_INTERVAL_DAY_TO_SECOND ||
           sqlType == SQL_INTERVAL_HOUR_TO_SECOND || sqlType == SQL_INTERVAL_MINUTE_TO_SECOND;
}

// ---------------------------------------------------------------------------------------------
// Errors.

[[noreturn]] void AEScalarFnMetadataFactoryThrow(SESqlErrorId id) {
    throw SESqlErrorException(SESqlError(id));
}

[[noreturn]] void AEScalarFnMetadataFactoryThrow(SESqlErrorId id, const orvex_wstring& parameter) {
    throw SESqlErrorException(SESqlError(id), {parameter});
}

[[noreturn]] void ThrowDomain(const char* function) {
    AEScalarFnMetadataFactoryThrow(SESqlErrorId::ScalarFnDomainError, orvex_wstring(function));
}

// The name of a count error: the base name of an overload ("LOCATE" for LOCATE2 and LOCATE3), the
// name as written for the functions that share a maker under two names.
orvex_wstring CountName(int32_t id, const orvex_wstring& writtenName) {
    switch (id) {
    case FN_LCASE:
    case FN_LOWER:
    case FN_UCASE:
    case FN_UPPER:
        return writtenName;
    case FN_LOCATE2:
    case FN_LOCATE3:
        return u"LOCATE";
    case FN_SUBSTRING2:
    case FN_SUBSTRING3:
        return u"SUBSTRING";
    case FN_CURRENT_TIME1:
        return u"CURRENT_TIME";
    case FN_CURRENT_TIMESTAMP1:
        return u"CURRENT_TIMESTAMP";
    case FN_RAND0:
    case FN_RAND1:
        return u"RAND";
    default:
        return SEUtils::GetScalarFunctionName(id);
    }
}

void RequireCount(AEValueList* arguments, uint64_t count, int32_t id, const orvex_wstring& writtenName) {
    if (arguments == nullptr || arguments->GetNumChildren() != count) {
        AEScalarFnMetadataFactoryThrow(SESqlErrorId::InvalidScalarFnArgCount, CountName(id, writtenName));
    }
}

// ---------------------------------------------------------------------------------------------
// Result typing of the functions with more than a fixed answer.

// The data engine's coercion handler, or none without a context.
ICoercionHandler* HandlerOf(DSIExtDataEngineContext* context) {
    return context != nullptr ? context->GetCustomBehaviorProvider()->GetCoercionHandler() : nullptr;
}

// The handler's answer for two types, or none.
AutoPtr<SqlTypeMetadata> AskHandler(ICoercionHandler* handler, const SqlTypeMetadata& left,
                                    const SqlTypeMetadata& right, uint64_t leftSize, uint64_t rightSize) {
    return handler != nullptr ? handler->CoerceScalarFnResultType(left, right, leftSize, rightSize)
                              : AutoPtr<SqlTypeMetadata>();
}

// The common type of two arguments, from their own descriptions; the data engine decides first.
int16_t CoercedType(ICoercionHandler* handler, AEValueExpr* left, AEValueExpr* right) {
    if (AutoPtr<SqlTypeMetadata> answer = AskHandler(handler, *left->GetMetadata(), *right->GetMetadata(),
                                                     left->GetColumnSize(), right->GetColumnSize())) {
        return answer->GetSqlType();
    }
    return AESqlTypesLookupTable::GetResultType(kCompareKind, *left->GetMetadata(), *right->GetMetadata());
}

AutoPtr<DSIColumnMetadata> DerivedColumn(int32_t rule, AEValueExpr* left, AEValueExpr* right) {
    AutoPtr<DSIColumnMetadata> column = NewColumn();
    AEMetadataUtils::DeriveResultColumnAttributes(rule, *left->GetColumnMetadata(),
                                                  *right->GetColumnMetadata(), *column);
    return column;
}

// CONCAT (arguments 1 and 2) and INSERT (1 and 4).
void MakeConcatenation(ICoercionHandler* handler, AEValueList* arguments, uint64_t second, int32_t rule,
                       AutoPtr<SqlTypeMetadata>& out_result, AutoPtr<DSIColumnMetadata>& out_column,
                       TypeList& out_types) {
    AEValueExpr* a = Arg(arguments, 1);
    AEValueExpr* b = Arg(arguments, second);
    const int16_t t = CoercedType(handler, a, b);
    const uint64_t l1 = L(arguments, 1);
    const uint64_t l2 = L(arguments, second);
    out_result = Character(t, SaturatingSum(l1, l2));
    out_column = DerivedColumn(rule, a, b);
    if (handler != nullptr) {
        handler->OnCoercionDone(*a->GetColumnMetadata(), *b->GetColumnMetadata(), *out_column);
    }
    out_column->m_length = static_cast<uint32_t>(std::min(out_result->GetLength(), kMaxLength));
    if (second == 2) {
        out_types = List(Character(t, l1), Character(t, l2));
    } else {
        out_types = List(Character(t, l1), New(SQL_INTEGER), New(SQL_INTEGER), Character(t, l2));
    }
}

// REPLACE asks the data engine twice: about the first two arguments, then about that answer against
// the third.
void MakeReplace(ICoercionHandler* handler, AEValueList* arguments, AutoPtr<SqlTypeMetadata>& out_result,
                 AutoPtr<DSIColumnMetadata>& out_column, TypeList& out_types) {
    AEValueExpr* a = Arg(arguments, 1);
    AEValueExpr* b = Arg(arguments, 2);
    AEValueExpr* c = Arg(arguments, 3);
    const bool bothUnsigned = a->GetMetadata()->IsUnsigned() && b->GetMetadata()->IsUnsigned();
    int16_t t = 0;
    if (AutoPtr<SqlTypeMetadata> first = AskHandler(handler, *a->GetMetadata(), *b->GetMetadata(),
                                                    a->GetColumnSize(), b->GetColumnSize())) {
        out_column = NewColumn();
        handler->OnCoercionDone(*a->GetColumnMetadata(), *b->GetColumnMetadata(), *out_column);
        AutoPtr<SqlTypeMetadata> second =
            AskHandler(handler, *first, *c->GetMetadata(), out_column->m_length, c->GetColumnSize());
        t = second ? second->GetSqlType()
                   : AESqlTypesLookupTable::GetResultTypeForTypes(
                         kCompareKind, first->GetSqlType(), bothUnsigned, c->GetMetadata()->GetSqlType(),
                         c->GetMetadata()->IsUnsigned());
    } else {
        const int16_t t12 = CoercedType(nullptr, a, b);
        out_column = DerivedColumn(AEMetadataUtils::kRuleComparison, a, b);
        t = AESqlTypesLookupTable::GetResultTypeForTypes(
            kCompareKind, t12, bothUnsigned, c->GetMetadata()->GetSqlType(), c->GetMetadata()->IsUnsigned());
    }
    const uint64_t l1 = L(arguments, 1);
    const uint64_t l2 = L(arguments, 2);
    const uint64_t l3 = L(arguments, 3);
    const bool wide = Types().IsWideCharacterType(t);
    if (l1 > 4096 || l2 > 4096 || l3 > 4096) {
        out_result = Character(wide ? SQL_WLONGVARCHAR : SQL_LONGVARCHAR, kLongReplaceLength);
    } else {
        out_result = Character(wide ? SQL_WVARCHAR : SQL_VARCHAR, 4096);
    }
    out_column->m_length = static_cast<uint32_t>(std::min(out_result->GetLength(), kMaxLength));
    out_types = List(Character(t, l1), Character(t, l2), Character(t, l3));
}

void MakeMod(ICoercionHandler* handler, AEValueList* arguments, AutoPtr<SqlTypeMetadata>& out_result,
             TypeList& out_types) {
    AEValueExpr* a = Arg(arguments, 1);
    AEValueExpr* b = Arg(arguments, 2);
    if (a->GetNodeType() == AE_NT_PARAMETER && b->GetNodeType() == AE_NT_PARAMETER) {
        out_result = New(SQL_BIGINT);
        out_types = List(New(SQL_BIGINT), New(SQL_BIGINT));
        return;
    }
    AutoPtr<SqlTypeMetadata> d1 = AEScalarFnMetadataFactory::MakeNumericOrDoubleMetadata(
        *AEScalarFnMetadataFactory::GetOperandMetadata(a));
    AutoPtr<SqlTypeMetadata> d2 = AEScalarFnMetadataFactory::MakeNumericOrDoubleMetadata(
        *AEScalarFnMetadataFactory::GetOperandMetadata(b));
    if (AutoPtr<SqlTypeMetadata> answer =
            AskHandler(handler, *d1, *d2, d1->GetColumnSize(static_cast<uint32_t>(d1->GetLength())),
                       d2->GetColumnSize(static_cast<uint32_t>(d2->GetLength())))) {
        out_types = List(Copy(*answer), Copy(*answer));
        out_result = std::move(answer);
        return;
    }
    const int16_t t = AESqlTypesLookupTable::GetResultType(kCompareKind, *d1, *d2);
    AutoPtr<SqlTypeMetadata> result = Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(
        t, d1->IsUnsigned() && d2->IsUnsigned(), 0);
    if (Types().IsExactNumericType(t)) {
        result->SetPrecision(AEMetadataUtils::GetResultPrecision(AEMetadataUtils::kRuleUnion,
                                                                 d1->GetPrecision(), d2->GetPrecision(),
                                                                 d1->GetScale(), d2->GetScale()));
        result->SetScale(AEMetadataUtils::GetResultScale(AEMetadataUtils::kRuleUnion, d1->GetPrecision(),
                                                         d2->GetPrecision(), d1->GetScale(), d2->GetScale()));
    }
    out_types = List(Copy(*result), Copy(*result));
    out_result = std::move(result);
}

// IFNULL is COALESCE of two: its type is the one both arguments' values fit (an INTEGER and a
// DECIMAL(5,2) give a DECIMAL(12,2)), a NULL lending none. Types the union cannot join but a conversion
// can keep the first argument's.
AutoPtr<SqlTypeMetadata> IfNullType(AEValueExpr& first, AEValueExpr& second) {
    if (second.GetNodeType() == AE_NT_NULL) {
        return Copy(*first.GetMetadata());
    }
    if (first.GetNodeType() == AE_NT_NULL) {
        return Copy(*second.GetMetadata());
    }
    try {
        return Copy(AEMetadataUtils::GetUnionMetadata(*first.GetMetadata(), *second.GetMetadata()));
    } catch (const SESqlErrorException&) {
        return Copy(*first.GetMetadata());
    }
}

void MakeIfNull(AEValueList* arguments, AutoPtr<SqlTypeMetadata>& out_result, TypeList& out_types) {
    const SqlTypeMetadata& first = *Arg(arguments, 1)->GetMetadata();
    const SqlTypeMetadata& second = *Arg(arguments, 2)->GetMetadata();
    AutoPtr<SqlTypeMetadata> result = IfNullType(*Arg(arguments, 1), *Arg(arguments, 2));
    const auto isText = [](int16_t t) { return Types().IsAnyCharacterType(t); };
    const auto isBinary = [](int16_t t) { return Types().IsBinaryType(t); };
    if ((isText(first.GetSqlType()) && isText(second.GetSqlType())) ||
        (isBinary(first.GetSqlType()) && isBinary(second.GetSqlType()))) {
        result->SetLengthOrIntervalPrecision(std::max(first.GetLength(), second.GetLength()));
    }
    out_types = List(Copy(*result), Copy(*result));
    out_result = std::move(result);
}

// ABS, CEILING, FLOOR and the first argument of ROUND and TRUNCATE.
AutoPtr<SqlTypeMetadata> NumericOfArgument(AEValueExpr* argument) {
    if (IsParameterOperand(argument)) {
        return New(SQL_DOUBLE);
    }
    return AEScalarFnMetadataFactory::MakeNumericOrDoubleMetadata(
        *AEScalarFnMetadataFactory::GetOperandMetadata(argument));
}

// A rounded exact value may carry into one more whole digit (99.5 rounds to 100), within the widest
// precision, and keeps only the places it is rounded to: CEILING and FLOOR none, ROUND those of a
// literal second argument (none for a negative one), so that DECIMAL(38,37) rounds to a whole number
// of two digits rather than to one its own scale leaves no room for. A value that outgrows even that
// fails when it is computed.
AutoPtr<SqlTypeMetadata> RoundedNumericOfArgument(AEValueExpr* argument, int16_t places) {
    AutoPtr<SqlTypeMetadata> type = NumericOfArgument(argument);
    if (type->IsExactNumeric()) {
        const int16_t scale = std::clamp<int16_t>(places, 0, std::max<int16_t>(type->GetScale(), 0));
        const int32_t whole = type->GetPrecision() - type->GetScale() + 1;
        type->SetPrecision(static_cast<int16_t>(std::min<int32_t>(whole + scale, kMaxRoundedPrecision)));
        type->SetScale(scale);
        type->SetLengthOrIntervalPrecision(static_cast<uint64_t>(type->GetPrecision()));
    }
    return type;
}

// The places a ROUND keeps: a literal's, else all of its first argument's.
int16_t RoundedPlaces(AEValueList* arguments) {
    if (!AEScalarFnMetadataFactory::IsLiteralOperand(Arg(arguments, 2))) {
        return std::numeric_limits<int16_t>::max();
    }
    return static_cast<int16_t>(
        std::clamp<int32_t>(AEScalarFnMetadataFactory::LiteralToInt32(Arg(arguments, 2)), 0,
                            std::numeric_limits<int16_t>::max()));
}

// SIGN gives -1, 0 or 1, which an exact type of fraction digits alone (DECIMAL(3,3)) cannot hold: it
// keeps one whole digit, giving up a place where the widest precision leaves no room.
AutoPtr<SqlTypeMetadata> SignOfArgument(AEValueExpr* argument) {
    AutoPtr<SqlTypeMetadata> type = AEScalarFnMetadataFactory::MakeNumericOrDoubleMetadata(
        *AEScalarFnMetadataFactory::GetOperandMetadata(argument));
    if (type->IsExactNumeric() && type->GetPrecision() <= type->GetScale()) {
        const int16_t precision = std::min<int16_t>(type->GetScale() + 1, kMaxRoundedPrecision);
        type->SetPrecision(precision);
        type->SetScale(static_cast<int16_t>(precision - 1));
        type->SetLengthOrIntervalPrecision(static_cast<uint64_t>(precision));
    }
    return type;
}

int16_t TimePrecisionArgument(AEValueList* arguments) {
    if (ArgCount(arguments) == 0 || !AEScalarFnMetadataFactory::IsLiteralOperand(Arg(arguments, 1))) {
        return 9;
    }
    return static_cast<int16_t>(
        std::clamp<int32_t>(AEScalarFnMetadataFactory::LiteralToInt32(Arg(arguments, 1)),
                            std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

const orvex_wstring& KeywordOf(AEValueList* arguments, int32_t id) {
    AEValueExpr* first = Arg(arguments, 1);
    if (first->GetNodeType() != AE_NT_LITERAL) {
        ThrowSEInvalidArgument(kAEScalarFnMetadataFactoryUnit, __LINE__);
    }
    const orvex_wstring& keyword = first->GetAsLiteral()->GetLiteralValue();
    if (!AEScalarFnMetadataFactory::IsIntervalKeyword(keyword)) {
        AEScalarFnMetadataFactoryThrow(id == FN_TIMESTAMPADD ? SESqlErrorId::InvalidFirstArgForTSAddFn
                                                             : SESqlErrorId::InvalidFirstArgForTSDiffFn);
    }
    return keyword;
}

// The type named by the second argument of CAST or CONVERT; CAST knows the data source's own type
// names before the standard ones.
int16_t ConversionTarget(DSIExtDataEngineContext* context, AEValueList* arguments, int32_t id) {
    AEValueExpr* second = Arg(arguments, 2);
    if (second->GetNodeType() != AE_NT_LITERAL) {
        ThrowSEInvalidArgument(kAEScalarFnMetadataFactoryUnit, __LINE__);
    }
    const orvex_wstring& name = second->GetAsLiteral()->GetLiteralValue();
    if (id == FN_CONVERT) {
        const int16_t target = SEUtils::GetSqlTypeFromConstantName(name);
        if (target == 0) {
            AEScalarFnMetadataFactoryThrow(SESqlErrorId::InvalidSecondArgForConvertFn);
        }
        return target;
    }
    int16_t target = context != nullptr ? context->GetSqlTypeForTypeName(name) : 0;
    if (target == 0) {
        target = SEUtils::GetSqlTypeFromTypeName(name);
    }
    if (target == 0) {
        AEScalarFnMetadataFactoryThrow(SESqlErrorId::InvalidSqlDataTypeSpecified, name);
    }
    return target;
}

// ---------------------------------------------------------------------------------------------
// Argument checks.

enum Fold : char { NoFold = 0, FoldInteger = 'i', FoldDouble = 'd', FoldTimestamp = 't' };
enum Domain : int8_t {
    NoDomain,
    DomainAcos,
    DomainAsin,
    DomainCot,
    DomainLog,
    DomainLog10,
    DomainSqrt,
    DomainMod,
    DomainAtan2,
    DomainPower
};

struct CheckRule {
    int8_t count;
    int8_t classes[4];
    Fold folds[4];
    Domain domain;
};

constexpr int8_t CH = SFN_ARG_CHARACTER, EX = SFN_ARG_EXACT_NUMERIC, AP = SFN_ARG_APPROXIMATE,
                 IN = SFN_ARG_INTEGER, DA = SFN_ARG_DATE, TI = SFN_ARG_TIME, DT = SFN_ARG_DATETIME,
                 NU = SFN_ARG_NUMERIC, AN = SFN_ARG_ANY;

// One row per function id; IFNULL, CAST and CONVERT are checked by their own code.
constexpr CheckRule kCheckRules[] = {
    {1, {CH}, {}, NoDomain},                                              // ASCII
    {1, {IN}, {FoldInteger}, NoDomain},                                   // CHAR
    {2, {CH, CH}, {}, NoDomain},                                          // CONCAT
    {4, {CH, NU, NU, CH}, {}, NoDomain},                                  // INSERT
    {1, {CH}, {}, NoDomain},                                              // LCASE
    {2, {CH, NU}, {}, NoDomain},                                          // LEFT
    {1, {CH}, {}, NoDomain},                                              // LENGTH
    {2, {CH, CH}, {}, NoDomain},                                          // LOCATE2
    {3, {CH, CH, NU}, {}, NoDomain},                                      // LOCATE3
    {1, {CH}, {}, NoDomain},                                              // LTRIM
    {2, {CH, IN}, {NoFold, FoldInteger}, NoDomain},                       // REPEAT
    {3, {CH, CH, CH}, {}, NoDomain},                                      // REPLACE
    {2, {CH, NU}, {}, NoDomain},                                          // RIGHT
    {1, {CH}, {}, NoDomain},                                              // RTRIM
    {1, {CH}, {}, NoDomain},                                              // SOUNDEX
    {1, {NU}, {FoldInteger}, NoDomain},                                   // SPACE
    {3, {CH, NU, NU}, {}, NoDomain},                                      // SUBSTRING3
    {2, {CH, NU}, {}, NoDomain},                                          // SUBSTRING2
    {1, {CH}, {}, NoDomain},                                              // UCASE
    {0, {}, {}, NoDomain},                                                // CURDATE
    {0, {}, {}, NoDomain},                                                // CURTIME
    {0, {}, {}, NoDomain},                                                // CURRENT_DATE
    {0, {}, {}, NoDomain},                                                // CURRENT_TIME
    {1, {NU}, {FoldInteger}, NoDomain},                                   // CURRENT_TIME1
    {0, {}, {}, NoDomain},                                                // CURRENT_TIMESTAMP
    {1, {NU}, {FoldInteger}, NoDomain},                                   // CURRENT_TIMESTAMP1
    {1, {DA}, {FoldTimestamp}, NoDomain},                                 // DAYNAME
    {1, {DA}, {FoldTimestamp}, NoDomain},                                 // DAYOFMONTH
    {1, {DA}, {FoldTimestamp}, NoDomain},                                 // DAYOFWEEK
    {1, {DA}, {FoldTimestamp}, NoDomain},                                 // DAYOFYEAR
    {1, {TI}, {FoldTimestamp}, NoDomain},                                 // HOUR
    {1, {TI}, {FoldTimestamp}, NoDomain},                                 // MINUTE
    {1, {DA}, {}, NoDomain},                                              // MONTH
    {1, {DA}, {}, NoDomain},                                              // MONTHNAME
    {0, {}, {}, NoDomain},                                                // NOW
    {1, {DA}, {}, NoDomain},                                              // QUARTER
    {1, {TI}, {FoldTimestamp}, NoDomain},                                 // SECOND
    {3, {AN, IN, DT}, {NoFold, FoldInteger, FoldTimestamp}, NoDomain},    // TIMESTAMPADD
    {3, {AN, DT, DT}, {NoFold, FoldTimestamp, FoldTimestamp}, NoDomain},  // TIMESTAMPDIFF
    {1, {DA}, {FoldTimestamp}, NoDomain},                                 // WEEK
    {1, {DA}, {FoldTimestamp}, NoDomain},                                 // WEEK_ISO
    {1, {DA}, {}, NoDomain},                                              // YEAR
    {1, {EX}, {FoldDouble}, NoDomain},                                    // ABS
    {1, {AP}, {FoldDouble}, DomainAcos},                                  // ACOS
    {1, {AP}, {FoldDouble}, DomainAsin},                                  // ASIN
    {1, {AP}, {FoldDouble}, NoDomain},                                    // ATAN
    {2, {AP, AP}, {}, DomainAtan2},                                       // ATAN2
    {1, {EX}, {FoldDouble}, NoDomain},                                    // CEILING
    {1, {AP}, {FoldDouble}, NoDomain},                                    // COS
    {1, {AP}, {FoldDouble}, DomainCot},                                   // COT
    {1, {EX}, {FoldDouble}, NoDomain},                                    // DEGREES
    {1, {AP}, {FoldDouble}, NoDomain},                                    // EXP
    {1, {EX}, {FoldDouble}, NoDomain},                                    // FLOOR
    {1, {AP}, {FoldDouble}, DomainLog},                                   // LOG
    {1, {AP}, {FoldDouble}, DomainLog10},                                 // LOG10
    {2, {EX, EX}, {FoldDouble, FoldDouble}, DomainMod},                   // MOD
    {0, {}, {}, NoDomain},                                                // PI
    {2, {EX, EX}, {}, DomainPower},                                       // POWER
    {1, {EX}, {FoldDouble}, NoDomain},                                    // RADIANS
    {0, {}, {}, NoDomain},                                                // RAND0
    {1, {IN}, {FoldInteger}, NoDomain},                                   // RAND1
    {2, {EX, IN}, {FoldDouble, FoldInteger}, NoDomain},                   // ROUND
    {1, {EX}, {FoldDouble}, NoDomain},                                    // SIGN
    {1, {AP}, {FoldDouble}, NoDomain},                                    // SIN
    {1, {AP}, {FoldDouble}, DomainSqrt},                                  // SQRT
    {1, {AP}, {FoldDouble}, NoDomain},                                    // TAN
    {2, {EX, IN}, {FoldDouble, FoldInteger}, NoDomain},                   // TRUNCATE
    {0, {}, {}, NoDomain},                                                // DATABASE
    {2, {AN, AN}, {}, NoDomain},                                          // IFNULL
    {0, {}, {}, NoDomain},                                                // NULL
    {0, {}, {}, NoDomain},                                                // USER
    {2, {AN, AN}, {}, NoDomain},                                          // CONVERT
    {2, {AN, AN}, {}, NoDomain},                                          // CAST
    {1, {CH}, {}, NoDomain},                                              // LOWER
    {1, {CH}, {}, NoDomain},                                              // UPPER
};
static_assert(sizeof(kCheckRules) / sizeof(kCheckRules[0]) == FN_NONE);

struct ClassMembers {
    int8_t count;
    int16_t members[17];
};

constexpr ClassMembers kClassMembers[] = {
    {6, {SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR}},
    {2, {SQL_NUMERIC, SQL_DECIMAL}},
    {2, {SQL_FLOAT, SQL_REAL}},
    {4, {SQL_INTEGER, SQL_TINYINT, SQL_SMALLINT, SQL_BIGINT}},
    {8,
     {SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP, SQL_DATE, SQL_TIMESTAMP, SQL_CHAR, SQL_VARCHAR, SQL_WCHAR,
      SQL_WVARCHAR}},
    {8,
     {SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP, SQL_TIME, SQL_TIMESTAMP, SQL_CHAR, SQL_VARCHAR, SQL_WCHAR,
      SQL_WVARCHAR}},
    {10,
     {SQL_TYPE_TIMESTAMP, SQL_TYPE_TIME, SQL_TYPE_DATE, SQL_TIMESTAMP, SQL_TIME, SQL_DATE, SQL_CHAR,
      SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR}},
    {17,
     {SQL_INTERVAL_DAY, SQL_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_SECOND,
      SQL_INTERVAL_HOUR, SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_MINUTE,
      SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MONTH, SQL_INTERVAL_SECOND, SQL_INTERVAL_YEAR,
      SQL_INTERVAL_YEAR_TO_MONTH, SQL_CHAR, SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR}},
    {4, {SQL_NUMERIC, SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER}},
};
static_assert(sizeof(kClassMembers) / sizeof(kClassMembers[0]) == SFN_ARG_ANY);

constexpr const char16_t* kIntervalKeywords[] = {
    u"SQL_TSI_FRAC_SECOND", u"SQL_TSI_SECOND", u"SQL_TSI_MINUTE",  u"SQL_TSI_HOUR", u"SQL_TSI_DAY",
    u"SQL_TSI_WEEK",        u"SQL_TSI_MONTH",  u"SQL_TSI_QUARTER", u"SQL_TSI_YEAR"};

void RunFold(AEValueExpr* argument, Fold fold) {
    switch (fold) {
    case FoldInteger:
        AEScalarFnMetadataFactory::LiteralToInt32(argument);
        break;
    case FoldDouble:
        AEScalarFnMetadataFactory::LiteralToDouble(argument);
        break;
    case FoldTimestamp:
        AEScalarFnMetadataFactory::LiteralToTimestamp(argument);
        break;
    case NoFold:
        break;
    }
}

void CheckDomain(Domain domain, double x) {
    switch (domain) {
    case DomainAcos:
        AEScalarFnMetadataFactory::CheckAcosDomain(x);
        break;
    case DomainAsin:
        AEScalarFnMetadataFactory::CheckAsinDomain(x);
        break;
    case DomainCot:
        AEScalarFnMetadataFactory::CheckCotDomain(x);
        break;
    case DomainLog:
        AEScalarFnMetadataFactory::CheckLogDomain(x);
        break;
    case DomainLog10:
        AEScalarFnMetadataFactory::CheckLog10Domain(x);
        break;
    case DomainSqrt:
        AEScalarFnMetadataFactory::CheckSqrtDomain(x);
        break;
    default:
        break;
    }
}

void FoldLiterals(const CheckRule& rule, AEValueList* arguments) {
    const auto literal = [arguments](uint64_t k) {
        return AEScalarFnMetadataFactory::IsLiteralOperand(Arg(arguments, k));
    };
    switch (rule.domain) {
    case DomainAtan2:
        if (literal(1) && literal(2)) {
            const double x = AEScalarFnMetadataFactory::LiteralToDouble(Arg(arguments, 2));
            const double y = AEScalarFnMetadataFactory::LiteralToDouble(Arg(arguments, 1));
            AEScalarFnMetadataFactory::CheckAtan2Domain(y, x);
        }
        return;
    case DomainPower:
        if (literal(1) && literal(2)) {
            const double exponent = AEScalarFnMetadataFactory::LiteralToDouble(Arg(arguments, 2));
            const double base = AEScalarFnMetadataFactory::LiteralToDouble(Arg(arguments, 1));
            AEScalarFnMetadataFactory::CheckPowerDomain(base, exponent);
        }
        return;
    default:
        break;
    }
    for (uint64_t k = 1; k <= static_cast<uint64_t>(rule.count); ++k) {
        const Fold fold = rule.folds[k - 1];
        if (fold == NoFold || !literal(k)) {
            continue;
        }
        if (fold == FoldDouble) {
            const double value = AEScalarFnMetadataFactory::LiteralToDouble(Arg(arguments, k));
            if (rule.domain == DomainMod && k == 2) {
                SEUtils::CheckDivisor(value);
            } else {
                CheckDomain(rule.domain, value);
            }
        } else {
            RunFold(Arg(arguments, k), fold);
        }
    }
}

void CheckConversion(DSIExtDataEngineContext* context, int32_t id, AEValueList* arguments,
                     int16_t knownTarget) {
    const int16_t target = knownTarget != 0 ? knownTarget : ConversionTarget(context, arguments, id);
    const int16_t source = AEScalarFnMetadataFactory::GetOperandMetadata(Arg(arguments, 1))->GetSqlType();
    if (!AEUtils::IsConversionSupported(source, target)) {
        AEScalarFnMetadataFactoryThrow(id == FN_CAST ? SESqlErrorId::CastConversionNotSupported
                                                     : SESqlErrorId::ConvertConversionNotSupported);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void AEScalarFnMetadataFactory::MakeResultMetadata(DSIExtDataEngineContext* context,
                                                   const orvex_wstring& name, int32_t id, AEValueList* args,
                                                   AutoPtr<SqlTypeMetadata>& out_result,
                                                   AutoPtr<DSIColumnMetadata>& out_column,
                                                   TypeList& out_types, int16_t* out_conversionTarget) {
    if (id > FN_NONE) {
        return;
    }
    if (id == FN_NONE || id < 0) {
        AEScalarFnMetadataFactoryThrow(SESqlErrorId::InvalidScalarFnName, name);
    }
    const auto count = [&](uint64_t n) { RequireCount(args, n, id, name); };
    ICoercionHandler* handler = HandlerOf(context);
    switch (id) {
    case FN_ASCII:
    case FN_LENGTH:
        count(1);
        out_result = New(SQL_INTEGER);
        out_types = List(Character(T(args, 1), L(args, 1)));
        return;
    case FN_CHAR:
        out_result = Character(SQL_CHAR, 1);
        out_types = List(New(SQL_INTEGER));
        return;
    case FN_CONCAT:
        count(2);
        MakeConcatenation(handler, args, 2, 4, out_result, out_column, out_types);
        return;
    case FN_INSERT:
        count(4);
        MakeConcatenation(handler, args, 4, 5, out_result, out_column, out_types);
        return;
    case FN_LCASE:
    case FN_LOWER:
    case FN_UCASE:
    case FN_UPPER:
        // Both case maps expect the argument at its own length: a cut to 256 would lose text.
        count(1);
        if (IsParameterOperand(Arg(args, 1))) {
            out_result = Character(SQL_CHAR, kParameterLength);
            out_column = FreshColumn(kParameterLength);
            out_types = List(Character(SQL_CHAR, kParameterLength));
            return;
        }
        out_result = Character(T(args, 1), L(args, 1));
        out_column = CopyColumn(Arg(args, 1), out_result->GetLength());
        out_types = List(Character(T(args, 1), L(args, 1)));
        return;
    case FN_LEFT:
    case FN_RIGHT:
    case FN_SUBSTRING2:
        count(2);
        out_result = Character(T(args, 1), L(args, 1));
        out_column = CopyColumn(Arg(args, 1), out_result->GetLength());
        out_types = List(Character(T(args, 1), L(args, 1)), New(SQL_INTEGER));
        return;
    case FN_LOCATE2:
    case FN_LOCATE3: {
        count(id == FN_LOCATE2 ? 2 : 3);
        const int16_t t = CoercedType(handler, Arg(args, 1), Arg(args, 2));
        out_result = New(SQL_INTEGER);
        out_types = List(Character(t, L(args, 1)), Character(t, L(args, 2)));
        if (id == FN_LOCATE3) {
            out_types.push_back(New(SQL_INTEGER));
        }
        return;
    }
    case FN_LTRIM:
    case FN_RTRIM:
        count(1);
        out_result = Character(T(args, 1), L(args, 1));
        out_column = CopyColumn(Arg(args, 1), out_result->GetLength());
        out_types = List(Character(T(args, 1), L(args, 1)));
        return;
    case FN_REPEAT:
        count(2);
        out_result = Character(T(args, 1), std::max<uint64_t>(L(args, 1), 4096));
        out_column = CopyColumn(Arg(args, 1), out_result->GetLength());
        out_types = List(Character(T(args, 1), L(args, 1)), New(SQL_INTEGER));
        return;
    case FN_REPLACE:
        count(3);
        MakeReplace(handler, args, out_result, out_column, out_types);
        return;
    case FN_SOUNDEX:
        count(1);
        out_result = Character(SQL_CHAR, 4);
        out_column = CopyColumn(Arg(args, 1), 4);
        out_types = List(Character(T(args, 1), L(args, 1)));
        return;
    case FN_SPACE:
        out_result = Character(SQL_WCHAR, 256);
        out_column = NewColumn();
        out_column->m_collatingCoercibility = 0;
        out_types = List(New(SQL_INTEGER));
        return;
    case FN_SUBSTRING3:
        count(3);
        out_result = Character(T(args, 1), L(args, 1));
        out_column = CopyColumn(Arg(args, 1), out_result->GetLength());
        out_types = List(Character(T(args, 1), L(args, 1)), New(SQL_INTEGER), New(SQL_INTEGER));
        return;
    case FN_CURDATE:
    case FN_CURRENT_DATE:
        out_result = New(SQL_TYPE_DATE);
        return;
    case FN_CURTIME:
    case FN_CURRENT_TIME:
        out_result = New(SQL_TYPE_TIME);
        return;
    case FN_CURRENT_TIMESTAMP:
    case FN_NOW:
        out_result = New(SQL_TYPE_TIMESTAMP);
        return;
    case FN_CURRENT_TIME1:
    case FN_CURRENT_TIMESTAMP1:
        out_result = NewWithPrecision(id == FN_CURRENT_TIME1 ? SQL_TYPE_TIME : SQL_TYPE_TIMESTAMP,
                                      TimePrecisionArgument(args));
        out_types = List(New(SQL_INTEGER));
        return;
    case FN_DAYNAME:
    case FN_MONTHNAME:
        out_result = Character(SQL_WCHAR, 64);
        out_column = FreshColumn(64);
        out_types = List(New(SQL_TYPE_TIMESTAMP));
        return;
    case FN_DAYOFMONTH:
    case FN_DAYOFWEEK:
    case FN_DAYOFYEAR:
    case FN_HOUR:
    case FN_MINUTE:
    case FN_MONTH:
    case FN_QUARTER:
    case FN_SECOND:
    case FN_WEEK:
    case FN_WEEK_ISO:
    case FN_YEAR:
        out_result = New(SQL_INTEGER);
        out_types = List(New(SQL_TYPE_TIMESTAMP));
        return;
    case FN_TIMESTAMPADD: {
        count(3);
        const orvex_wstring& keyword = KeywordOf(args, id);
        // A marker is a timestamp of any fraction.
        AEValueExpr* moved = Arg(args, 3);
        const int16_t precision = IsUntypedMarker(moved) ? 9 : moved->GetMetadata()->GetPrecision();
        out_result =
            NewWithPrecision(SQL_TYPE_TIMESTAMP,
                             keyword.IsEqual(orvex_wstring(u"SQL_TSI_FRAC_SECOND"), false) ? 9 : precision);
        out_types =
            List(Character(SQL_CHAR, 256), New(SQL_BIGINT), NewWithPrecision(SQL_TYPE_TIMESTAMP, precision));
        return;
    }
    case FN_TIMESTAMPDIFF:
        count(3);
        KeywordOf(args, id);
        out_result = New(SQL_BIGINT);
        out_types = List(Character(SQL_CHAR, 256), NewWithPrecision(SQL_TYPE_TIMESTAMP, 9),
                         NewWithPrecision(SQL_TYPE_TIMESTAMP, 9));
        return;
    case FN_ABS:
        count(1);
        out_result = NumericOfArgument(Arg(args, 1));
        out_types = List(NumericOfArgument(Arg(args, 1)));
        return;
    case FN_CEILING:
    case FN_FLOOR:
        count(1);
        out_result = RoundedNumericOfArgument(Arg(args, 1), 0);
        out_types = List(NumericOfArgument(Arg(args, 1)));
        return;
    case FN_ROUND:
        count(2);
        out_result = RoundedNumericOfArgument(Arg(args, 1), RoundedPlaces(args));
        out_types = List(NumericOfArgument(Arg(args, 1)), New(SQL_INTEGER));
        return;
    case FN_TRUNCATE:
        count(2);
        out_result = NumericOfArgument(Arg(args, 1));
        out_types = List(NumericOfArgument(Arg(args, 1)), New(SQL_INTEGER));
        return;
    case FN_SIGN:
        count(1);
        out_result = SignOfArgument(Arg(args, 1));
        out_types = List(NumericOfArgument(Arg(args, 1)));
        return;
    case FN_ACOS:
    case FN_ASIN:
    case FN_ATAN:
    case FN_COS:
    case FN_COT:
    case FN_DEGREES:
    case FN_EXP:
    case FN_LOG:
    case FN_LOG10:
    case FN_RADIANS:
    case FN_SIN:
    case FN_SQRT:
    case FN_TAN:
        out_result = New(SQL_DOUBLE);
        out_types = List(New(SQL_DOUBLE));
        return;
    case FN_ATAN2:
        out_result = New(SQL_DOUBLE);
        out_types = List(New(SQL_DOUBLE), New(SQL_DOUBLE));
        return;
    case FN_POWER:
        out_result = New(SQL_DOUBLE);
        out_types = List(New(SQL_DOUBLE), New(SQL_DOUBLE));
        return;
    case FN_PI:
    case FN_RAND0:
        out_result = New(SQL_DOUBLE);
        return;
    case FN_RAND1:
        out_result = New(SQL_DOUBLE);
        out_types = List(New(SQL_INTEGER));
        return;
    case FN_MOD:
        count(2);
        MakeMod(handler, args, out_result, out_types);
        return;
    case FN_DATABASE:
    case FN_USER: {
        const uint64_t size = id == FN_DATABASE ? 31 : 128;
        out_result = Character(SQL_WCHAR, size);
        out_column = FreshColumn(size);
        return;
    }
    case FN_IFNULL:
        count(2);
        MakeIfNull(args, out_result, out_types);
        return;
    case FN_NULL: {
        AutoPtr<SqlTypeMetadata> result = New(SQL_WCHAR);
        result->SetLengthOrIntervalPrecision(1);
        result->SetOctetLength(AEMetadataUtils::GetCharacterOctetLength(*result, 1));
        out_result = std::move(result);
        out_column = FreshColumn(1);
        return;
    }
    case FN_CONVERT:
    case FN_CAST: {
        count(2);
        const int16_t target = ConversionTarget(context, args, id);
        MakeConversionMetadata(target, args, out_result, out_column, out_types);
        if (out_conversionTarget != nullptr) {
            *out_conversionTarget = target;
        }
        return;
    }
    default:
        ThrowSEInvalidArgument(kAEScalarFnMetadataFactoryUnit, __LINE__);
    }
}

AutoPtr<SqlTypeMetadata> AEScalarFnMetadataFactory::MakeCharacterMetadata(int16_t sqlType, uint64_t length) {
    const auto pick = [length](int16_t fixed, int16_t varying, int16_t isLong) {
        return length <= 256 ? fixed : length <= 4097 ? varying : isLong;
    };
    if (Types().IsCharacterType(sqlType)) {
        AutoPtr<SqlTypeMetadata> result = New(pick(SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR));
        result->SetLengthOrIntervalPrecision(length);
        result->SetOctetLength(AEMetadataUtils::GetCharacterOctetLength(*result, length));
        return result;
    }
    AutoPtr<SqlTypeMetadata> result = New(pick(SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR));
    if (Types().IsWideCharacterType(sqlType)) {
        result->SetEncoding(Support::ENC_UTF16_LE);
        result->SetLengthOrIntervalPrecision(length);
    } else {
        result->SetLengthOrIntervalPrecision(256);
    }
    result->SetOctetLength(AEMetadataUtils::GetCharacterOctetLength(*result, result->GetLength()));
    return result;
}

AutoPtr<SqlTypeMetadata> AEScalarFnMetadataFactory::MakeNumericOrDoubleMetadata(const SqlTypeMetadata& type) {
    const int16_t t = type.GetSqlType();
    if (Types().IsIntegerType(t) || Types().IsExactNumericType(t) || Types().IsApproximateNumericType(t) ||
        t == SQL_BIT) {
        return Copy(type);
    }
    return New(SQL_DOUBLE);
}

void AEScalarFnMetadataFactory::MakeConversionMetadata(int16_t target, AEValueList* args,
                                                       AutoPtr<SqlTypeMetadata>& out_result,
                                                       AutoPtr<DSIColumnMetadata>& out_column,
                                                       TypeList& out_types) {
    AEValueExpr* first = Arg(args, 1);
    AutoPtr<SqlTypeMetadata> result = New(target);
    // A marker converted to a type holds a value of that type: the conversion's own result type.
    const bool isMarker = IsUntypedMarker(first);
    const SqlTypeMetadata* source = isMarker ? result.get() : first->GetMetadata();
    const int16_t s = source->GetSqlType();
    const bool bothText = Types().IsAnyCharacterType(target) && Types().IsAnyCharacterType(s);
    const bool bothBinary = Types().IsBinaryType(target) && Types().IsBinaryType(s);
    if (!isMarker && (bothText || bothBinary)) {
        result->SetLengthOrIntervalPrecision(source->GetLength());
    } else {
        result->SetLengthOrIntervalPrecision(Types().IsIntervalType(target) ? 9 : 256);
    }
    if (Types().IsAnyCharacterType(target)) {
        result->SetOctetLength(AEMetadataUtils::GetCharacterOctetLength(*result, result->GetLength()));
    }

    AEValueExpr* operand = OperandOf(first);
    AELiteral* literal = operand->GetNodeType() == AE_NT_LITERAL ? operand->GetAsLiteral() : nullptr;
    const bool secondsTarget = IsDatetimeCode(target) || IsSecondsInterval(target);
    if (literal != nullptr && literal->GetLiteralType() == kAEScalarFnMetadataFactoryCharStringLiteral) {
        // The digits after the point fix the fractional precision of a time or the scale of a number.
        orvex_wstring text = literal->GetLiteralValue();
        text.Trim();
        const int32_t point = text.Find(orvex_wstring(u"."));
        const int16_t digits = static_cast<int16_t>(
            point < 0 ? 0
                      : std::min<int32_t>(text.GetLength() - point - 1, std::numeric_limits<int16_t>::max()));
        if (secondsTarget) {
            result->SetPrecision(digits);
        } else {
            result->SetScale(digits);
        }
    } else if (literal != nullptr && Types().IsExactNumericType(target) &&
               (Types().IsIntegerType(s) || Types().IsApproximateNumericType(s) ||
                Types().IsExactNumericType(s))) {
        literal->UpdateSqlType(target);
        result->SetScale(first->GetMetadata()->GetScale());
    } else if (secondsTarget) {
        result->SetPrecision(9);
    } else if (!Types().IsIntervalType(target)) {
        result->SetScale(source->GetScale());
    }
    // An integer holds no places, whatever the operand had: the value is rounded to a whole number.
    if (Types().IsIntegerType(target)) {
        result->SetScale(0);
    }

    if (Types().IsAnyCharacterType(target)) {
        out_column = !isMarker && Types().IsAnyCharacterType(first->GetMetadata()->GetSqlType())
                         ? CopyColumn(first, first->GetMetadata()->GetLength())
                         : FreshColumn(256);
    }
    out_types = List(Copy(*result), Character(SQL_CHAR, 256));
    out_result = std::move(result);
}

void AEScalarFnMetadataFactory::CheckArgumentTypes(DSIExtDataEngineContext* context,
                                                   const orvex_wstring& name, int32_t id, AEValueList* args,
                                                   int16_t conversionTarget) {
    if (id > FN_NONE) {
        return;
    }
    if (id == FN_NONE || id < 0) {
        AEScalarFnMetadataFactoryThrow(SESqlErrorId::InvalidScalarFnName, name);
    }
    const CheckRule& rule = kCheckRules[id];
    if (rule.count == 0) {
        if (ArgCount(args) != 0) {
            AEScalarFnMetadataFactoryThrow(SESqlErrorId::InvalidScalarFnArgCount, CountName(id, name));
        }
        return;
    }
    RequireCount(args, static_cast<uint64_t>(rule.count), id, name);

    switch (id) {
    case FN_IFNULL: {
        const int16_t first = Arg(args, 1)->GetMetadata()->GetSqlType();
        const int16_t second = Arg(args, 2)->GetMetadata()->GetSqlType();
        if (!AEUtils::IsConversionSupported(first, second)) {
            throw SESqlErrorException(
                SESqlError(SESqlErrorId::IncompatibleArgTypeForScalarFn),
                {Types().GetTypeName(second), orvex_wstring(u"2"), orvex_wstring(u"IFNULL")});
        }
        return;
    }
    case FN_CAST:
    case FN_CONVERT:
        CheckConversion(context, id, args, conversionTarget);
        return;
    case FN_TIMESTAMPADD:
    case FN_TIMESTAMPDIFF:
        KeywordOf(args, id);
        break;
    default:
        break;
    }
    for (uint64_t k = 1; k <= static_cast<uint64_t>(rule.count); ++k) {
        CheckArgumentTypeClass(id, GetOperandMetadata(Arg(args, k))->GetSqlType(), rule.classes[k - 1],
                               static_cast<uint16_t>(k));
    }
    FoldLiterals(rule, args);
}

void AEScalarFnMetadataFactory::CheckArgumentTypeClass(int32_t id, int16_t sqlType, int32_t argClass,
                                                       uint16_t position) {
    if (argClass < 0 || argClass > SFN_ARG_ANY) {
        ThrowSEInvalidArgument(kAEScalarFnMetadataFactoryUnit, __LINE__);
    }
    if (argClass == SFN_ARG_ANY) {
        return;
    }
    const ClassMembers& members = kClassMembers[argClass];
    for (int8_t i = 0; i < members.count; ++i) {
        if (AEUtils::IsConversionSupported(sqlType, members.members[i])) {
            return;
        }
    }
    throw SESqlErrorException(
        SESqlError(SESqlErrorId::IncompatibleArgTypeForScalarFn),
        {Types().GetTypeName(sqlType), Support::NumberConverter::ConvertUInt16ToWString(position),
         SEUtils::GetScalarFunctionName(id)});
}

SqlTypeMetadata* AEScalarFnMetadataFactory::GetOperandMetadata(AEValueExpr* argument) {
    return OperandOf(argument)->GetMetadata();
}

DSIColumnMetadata* AEScalarFnMetadataFactory::GetOperandColumnMetadata(AEValueExpr* argument) {
    return OperandOf(argument)->GetColumnMetadata();
}

bool AEScalarFnMetadataFactory::IsLiteralOperand(AEValueExpr* argument) {
    return LiteralOperand(argument) != nullptr;
}

double AEScalarFnMetadataFactory::LiteralToDouble(AEValueExpr* argument) {
    const AELiteral* literal = LiteralOperand(argument);
    if (literal == nullptr) {
        ThrowSEInvalidArgument(kAEScalarFnMetadataFactoryUnit, __LINE__);
    }
    double value;
    try {
        value = Support::NumberConverter::ConvertWStringToDouble(literal->GetLiteralValue(), true);
    } catch (const Support::ProductException&) {
        AEScalarFnMetadataFactoryThrow(SESqlErrorId::ScalarFnLiteralConvError, literal->GetLiteralValue());
    }
    return argument->GetNodeType() == AE_NT_NEGATE ? -value : value;
}

int32_t AEScalarFnMetadataFactory::LiteralToInt32(AEValueExpr* argument) {
    const AELiteral* literal = LiteralOperand(argument);
    if (literal == nullptr) {
        ThrowSEInvalidArgument(kAEScalarFnMetadataFactoryUnit, __LINE__);
    }
    // A number with places is an integer argument by its whole part, as every integer target takes it
    // (2.5 and 2.5E0 are 2); a magnitude beyond the type's is none.
    double magnitude = 0;
    try {
        magnitude =
            std::trunc(Support::NumberConverter::ConvertWStringToDouble(literal->GetLiteralValue(), true));
    } catch (const Support::ProductException&) {
        AEScalarFnMetadataFactoryThrow(SESqlErrorId::ScalarFnIntegerLiteralConvError,
                                       literal->GetLiteralValue());
    }
    if (!(std::fabs(magnitude) <= std::numeric_limits<int32_t>::max())) {
        AEScalarFnMetadataFactoryThrow(SESqlErrorId::ScalarFnIntegerLiteralConvError,
                                       literal->GetLiteralValue());
    }
    const int32_t value = static_cast<int32_t>(magnitude);
    return argument->GetNodeType() == AE_NT_NEGATE ? -value : value;
}

Support::TDWTimestamp AEScalarFnMetadataFactory::LiteralToTimestamp(AEValueExpr* argument) {
    const AELiteral* literal = LiteralOperand(argument);
    if (literal == nullptr) {
        ThrowSEInvalidArgument(kAEScalarFnMetadataFactoryUnit, __LINE__);
    }
    // A negated text is no timestamp: the user's error, reported as a conversion failure.
    if (argument->GetNodeType() == AE_NT_NEGATE) {
        AEScalarFnMetadataFactoryThrow(SESqlErrorId::ScalarFnLiteralConvError, literal->GetLiteralValue());
    }
    try {
        return Support::TDWTimestamp(literal->GetLiteralValue(), true);
    } catch (const Support::ProductException&) {
        AEScalarFnMetadataFactoryThrow(SESqlErrorId::ScalarFnLiteralConvError, literal->GetLiteralValue());
    }
}

bool AEScalarFnMetadataFactory::IsIntervalKeyword(const orvex_wstring& text) {
    for (const char16_t* keyword : kIntervalKeywords) {
        if (orvex_wstring(keyword).IsEqual(text, false)) {
            return true;
        }
    }
    return false;
}

void AEScalarFnMetadataFactory::CheckAcosDomain(double x) {
    if (x < -1 || x > 1) {
        ThrowDomain("ACOS");
    }
}

void AEScalarFnMetadataFactory::CheckAsinDomain(double x) {
    if (x < -1 || x > 1) {
        ThrowDomain("ASIN");
    }
}

void AEScalarFnMetadataFactory::CheckAtan2Domain(double y, double x) {
    if (y == 0 && x == 0) {
        ThrowDomain("ATAN2");
    }
}

void AEScalarFnMetadataFactory::CheckCotDomain(double x) {
    if (x == 0) {
        ThrowDomain("COT");
    }
}

void AEScalarFnMetadataFactory::CheckLogDomain(double x) {
    if (x <= 0) {
        ThrowDomain("LOG");
    }
}

void AEScalarFnMetadataFactory::CheckLog10Domain(double x) {
    if (x <= 0) {
        ThrowDomain("LOG10");
    }
}

void AEScalarFnMetadataFactory::CheckPowerDomain(double base, double exponent) {
    // A negative base has a real power only for a whole exponent.
    if ((base == 0 && exponent < 0) ||
        (base < 0 && std::trunc(exponent) != exponent && !std::isnan(exponent))) {
        ThrowDomain("POWER");
    }
}

void AEScalarFnMetadataFactory::CheckSqrtDomain(double x) {
    if (x < 0) {
        ThrowDomain("SQRT");
    }
}

}  // namespace Orvex::SQLEngine
