#include "SQLEngine/AETree/Value/AEAggrFunction.h"

#include <sqlext.h>

#include <algorithm>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/SEUtils.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kAEAggrFunctionUnit = "AETree\\Value\\AEAggrFunction";

constexpr int16_t kMaxSumPrecision = 38;

enum Kind : int32_t { kAvg = 0, kCount = 1, kCountStar = 2, kMax = 3, kMin = 4, kSum = 7 };

bool IsCharacterBinaryOrDatetime(int16_t sqlType) {
    switch (sqlType) {
    case 1:
    case 12:
    case -1:
    case -8:
    case -9:
    case -10:
    case -2:
    case -3:
    case -4:
    case 9:
    case 10:
    case 11:
    case 91:
    case 92:
    case 93:
        return true;
    default:
        return false;
    }
}

bool IsNumericOrBit(const SqlTypeMetadata& type) {
    return AEUtils::IsNumericOrBitType(type);
}

// MAX, MIN and SUM over an exact type answer a fresh signed description of the operand's code with the
// operand's sizes and encoding (a SUM then widens the precision).
void CopySizes(const SqlTypeMetadata& operand, SqlTypeMetadata& io_result) {
    io_result.SetLengthOrIntervalPrecision(operand.GetLength());
    io_result.SetScale(operand.GetScale());
    io_result.SetPrecision(operand.GetPrecision());
    io_result.SetOctetLength(operand.GetOctetLength());
    io_result.SetEncoding(operand.GetEncoding());
}

}  // namespace

AEAggrFunction::AEAggrFunction(int32_t kind, int32_t setQuantifier, Support::SharedPtr<AEValueExpr> operand)
    : m_kind(kind), m_setQuantifier(setQuantifier) {
    if (kind == kCountStar) {
        ThrowSEInvalidArgument(kAEAggrFunctionUnit, __LINE__);
    }
    m_name = SEUtils::GetAggregateFunctionName(kind);
    if (operand) {
        SetOperand(std::move(operand));
    }
    if (GetOperand() == nullptr) {
        ThrowSEInvalidOperation("InitializeMetadata", kAEAggrFunctionUnit, __LINE__);
    }
    Validate();
    InitializeMetadata();
    InitializeColumnMetadata();
}

AEAggrFunction::AEAggrFunction(const AEAggrFunction& other)
    : AEUnaryValueExpr(other),
      m_kind(other.m_kind),
      m_name(other.m_name),
      m_setQuantifier(other.m_setQuantifier) {}

void AEAggrFunction::Accept(AENodeVisitor& visitor) {
    visitor.VisitAggrFunction(this);
}

AEAggrFunction* AEAggrFunction::Clone() const {
    return new AEAggrFunction(*this);
}

AENodeType AEAggrFunction::GetNodeType() const {
    return AE_NT_AGGR_FUNCTION;
}

orvex_wstring AEAggrFunction::GetLogString() const {
    if (m_setQuantifier != 0 && m_setQuantifier != 1) {
        ThrowSELogicError(kAEAggrFunctionUnit, __LINE__);
    }
    orvex_wstring text(u"AEAggrFunction: ");
    text += m_name;
    text += orvex_wstring(m_setQuantifier == 0 ? u" ALL" : u" DISTINCT");
    return text;
}

bool AEAggrFunction::IsEqualIgnoringChildren(const AENode* other) const {
    if (other == nullptr || other->GetNodeType() != AE_NT_AGGR_FUNCTION) {
        return false;
    }
    const AEAggrFunction* function = other->GetAsValueExpr()->GetAsAggrFunction();
    return function->m_kind == m_kind && function->m_setQuantifier == m_setQuantifier;
}

void AEAggrFunction::Validate() {
    const SqlTypeMetadata& type = *RequireOperand("Validate")->GetMetadata();
    const int16_t sqlType = type.GetSqlType();
    bool refused = false;
    switch (m_kind) {
    case kAvg:
    case kSum:
        refused = IsCharacterBinaryOrDatetime(sqlType);
        break;
    case kCount:
        break;
    case kMax:
    case kMin:
        refused = sqlType == -4;
        break;
    default:
        refused = !IsNumericOrBit(type);
        break;
    }
    if (refused) {
        throw SESqlErrorException(
            SESqlError(SESqlErrorId::InvalidOperandTypeForSetFn),
            {Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType), m_name});
    }
}

// An operand that a binding retyped retypes the result as an operand of that type would have typed it.
bool AEAggrFunction::UpdateMetadata(DSIExtDataEngineContext*) {
    const SqlTypeMetadata before = *GetMetadata();
    Validate();
    InitializeMetadata();
    InitializeColumnMetadata();
    return !AEMetadataUtils::IsSameType(before, *GetMetadata());
}

const AEAggrFunction* AEAggrFunction::GetAsAggrFunction() const {
    return this;
}

AEAggrFunction* AEAggrFunction::GetAsAggrFunction() {
    return this;
}

SqlTypeMetadata* AEAggrFunction::GetMetadata() {
    return AEValueExpr::GetMetadata();
}

uint32_t AEAggrFunction::GetColumnSize() {
    return AEValueExpr::GetColumnSize();
}

DSI::DSIColumnMetadata* AEAggrFunction::GetColumnMetadata() {
    return AEValueExpr::GetColumnMetadata();
}

int32_t AEAggrFunction::IsNullable() {
    return AEValueExpr::IsNullable();
}

// The operand's attributes carry over, not its names (an aggregate is unnamed) nor its nullability:
// every aggregate but COUNT gives NULL over an empty group. Its length still serves: only MIN and MAX
// yield text or bytes, of the operand's type, and the size of any other result is its type's.
void AEAggrFunction::InitializeColumnMetadata() {
    const DSI::DSIColumnMetadata& operand = RequireOperand("InitializeMetadata")->ReadColumnMetadata();
    DSI::DSIColumnMetadata record;
    record.m_collation = operand.m_collation;
    record.m_collatingCoercibility = operand.m_collatingCoercibility;
    record.m_searchable = operand.m_searchable;
    record.m_updatable = operand.m_updatable;
    record.m_length = operand.m_length;
    record.m_isAutoUnique = operand.m_isAutoUnique;
    record.m_isCaseSensitive = operand.m_isCaseSensitive;
    record.m_nullable = m_kind == kCount ? SQL_NO_NULLS : SQL_NULLABLE;
    SetOwnColumnMetadata(std::move(record));
}

// Each result is made in the node itself: a description made aside would only be copied in.
void AEAggrFunction::InitializeMetadata() {
    const SqlTypeMetadata& operand = *RequireOperand("InitializeMetadata")->GetMetadata();
    switch (m_kind) {
    case kCount:
        MakeMetadata(-5, true);
        return;
    case kMax:
    case kMin:
        CopySizes(operand, MakeMetadata(operand.GetSqlType(), false));
        return;
    case kSum:
        if (operand.IsExactNumeric()) {
            // A sum of many values needs more whole digits than any one: the widest precision, at the
            // operand's scale.
            SqlTypeMetadata& result = MakeMetadata(operand.GetSqlType(), false);
            CopySizes(operand, result);
            result.SetPrecision(kMaxSumPrecision);
            result.SetLengthOrIntervalPrecision(static_cast<uint64_t>(kMaxSumPrecision));
            result.SetOctetLength(static_cast<uint64_t>(kMaxSumPrecision) + 2);
        } else {
            MakeOtherResult(operand);
        }
        return;
    default:
        if (operand.IsExactNumeric()) {
            SqlTypeMetadata& result = MakeMetadata(3, false);
            result.SetPrecision(kMaxSumPrecision);
            int32_t scale = std::min(37, std::max(6, operand.GetScale() + 11));
            if (m_kind == kAvg) {
                // An average lies between the values averaged, so it needs no more whole digits than
                // they have: the places are what the widest precision leaves beside them, down to the
                // operand's own.
                const int32_t wholeDigits = std::max(0, operand.GetPrecision() - operand.GetScale());
                scale =
                    std::max<int32_t>(operand.GetScale(), std::min(scale, kMaxSumPrecision - wholeDigits));
            }
            result.SetScale(static_cast<int16_t>(scale));
        } else {
            MakeOtherResult(operand);
        }
        return;
    }
}

// SUM and the averaging functions over a type that is neither exact nor approximate numeric.
void AEAggrFunction::MakeOtherResult(const SqlTypeMetadata& operand) {
    if (operand.IsApproximateNumeric() || operand.IsInteger() || operand.GetSqlType() == -7) {
        MakeMetadata(8, false);
        return;
    }
    SqlTypeMetadata& result = MakeMetadata(operand.GetSqlType(), false);
    if (operand.IsInterval()) {
        result.SetLengthOrIntervalPrecision(operand.GetLength());
        result.SetPrecision(operand.GetPrecision());
    }
}

}  // namespace Orvex::SQLEngine
