#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"

#include <algorithm>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kAEBinaryValueExprUnit = "AETree\\Value\\AEBinaryValueExpr";
constexpr uint64_t kLongCharacterThreshold = 4096;

bool AEBinaryValueExprIsNumeric(const SqlTypeMetadata& type) {
    return type.IsInteger() || type.IsApproximateNumeric() || type.IsExactNumeric();
}

bool IsDateOrTimestamp(const SqlTypeMetadata& type) {
    const Support::TDWType value = type.GetTDWType();
    return value == Support::TDW_SQL_TYPE_DATE || value == Support::TDW_SQL_TYPE_TIMESTAMP;
}

AutoPtr<SqlTypeMetadata> AskResultHook(ICoercionHandler& handler, int32_t kind, const SqlTypeMetadata& left,
                                       const SqlTypeMetadata& right, uint64_t leftSize, uint64_t rightSize) {
    switch (kind) {
    case AE_ARITHMETIC_PLUS:
        return handler.CoercePlusType(left, right, leftSize, rightSize);
    case AE_ARITHMETIC_MINUS:
        return handler.CoerceMinusType(left, right, leftSize, rightSize);
    case AE_ARITHMETIC_DIVIDE:
        return handler.CoerceDivideType(left, right, leftSize, rightSize);
    case AE_ARITHMETIC_MULTIPLY:
        return handler.CoerceMultiplyType(left, right, leftSize, rightSize);
    default:
        ThrowSEInvalidArgument(kAEBinaryValueExprUnit, __LINE__);
    }
}

void TellColumnHook(ICoercionHandler& handler, int32_t kind, const DSI::DSIColumnMetadata& left,
                    const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& io_result) {
    switch (kind) {
    case AE_ARITHMETIC_PLUS:
        return handler.OnPlusCoercionDone(left, right, io_result);
    case AE_ARITHMETIC_MINUS:
        return handler.OnMinusCoercionDone(left, right, io_result);
    case AE_ARITHMETIC_DIVIDE:
        return handler.OnDivideCoercionDone(left, right, io_result);
    case AE_ARITHMETIC_MULTIPLY:
        return handler.OnMultiplyCoercionDone(left, right, io_result);
    default:
        ThrowSEInvalidArgument(kAEBinaryValueExprUnit, __LINE__);
    }
}

// An interval scaled by a number keeps its own representation: the number is not made an interval.
bool ScalesAnInterval(int32_t kind, const SqlTypeMetadata& left, const SqlTypeMetadata& right) {
    if (kind != AE_ARITHMETIC_DIVIDE && kind != AE_ARITHMETIC_MULTIPLY) {
        return false;
    }
    auto isNumberOrBit = [](const SqlTypeMetadata& type) {
        return AEBinaryValueExprIsNumeric(type) || type.GetSqlType() == -7;
    };
    return (left.IsInterval() && isNumberOrBit(right)) || (right.IsInterval() && isNumberOrBit(left));
}

int16_t LongFormOf(int16_t sqlType) {
    switch (sqlType) {
    case 1:
    case 12:
        return -1;
    case -8:
    case -9:
        return -10;
    default:
        return sqlType;
    }
}

}  // namespace

AEBinaryValueExpr::AEBinaryValueExpr(ICoercionHandler* coercionHandler, Support::SharedPtr<AEValueExpr> left,
                                     Support::SharedPtr<AEValueExpr> right, int32_t kind)
    : AEBinaryValueExprBase(std::move(left), std::move(right)), m_coercionHandler(coercionHandler) {
    SetContainsParameterFlag(GetLeftOperand()->ContainsParameter() || GetRightOperand()->ContainsParameter());
    InitializeMetadata(kind);
}

AEBinaryValueExpr::AEBinaryValueExpr(const AEBinaryValueExpr& other)
    : AEBinaryValueExprBase(other),
      m_coercionHandler(other.m_coercionHandler),
      m_convertOperands(other.m_convertOperands) {}

bool AEBinaryValueExpr::IsBinaryValueExpr() const {
    return true;
}

const AEBinaryValueExpr* AEBinaryValueExpr::GetAsBinaryValueExpr() const {
    return this;
}

AEBinaryValueExpr* AEBinaryValueExpr::GetAsBinaryValueExpr() {
    return this;
}

// A numeric literal takes its partner's type (or the operation's result type), so that 1 + decimalCol
// is computed in DECIMAL rather than through the wider result of INTEGER against DECIMAL.
void AEBinaryValueExpr::RetypeLiteralOperand(int32_t kind, bool leftIsLiteral,
                                             const SqlTypeMetadata& leftType,
                                             const SqlTypeMetadata& rightType) {
    if (leftType.GetSqlType() == rightType.GetSqlType() || !AEBinaryValueExprIsNumeric(leftType) ||
        !AEBinaryValueExprIsNumeric(rightType)) {
        return;
    }
    const int16_t result = AESqlTypesLookupTable::GetResultType(kind, leftType, rightType);
    AELiteral* literal = (leftIsLiteral ? GetLeftOperand() : GetRightOperand())->GetAsLiteral();
    const SqlTypeMetadata& partner = leftIsLiteral ? rightType : leftType;
    const int16_t type = partner.IsExactNumeric() ? partner.GetSqlType() : result;
    // An integer literal takes its partner's sign: an unsigned one beside a signed partner would widen
    // the operation past the integers.
    literal->UpdateSqlType(type, Support::SqlDataTypeUtilities::GetInstance().IsIntegerType(type)
                                     ? partner.IsUnsigned()
                                     : literal->IsUnsigned());
}

void AEBinaryValueExpr::InitializeMetadata(int32_t kind) {
    AEValueExpr* left = GetLeftOperand();
    AEValueExpr* right = GetRightOperand();
    const AENodeType leftNode = left->GetNodeType();
    const AENodeType rightNode = right->GetNodeType();
    // A marker's surroundings are this node, not yet made: it is typed from the other operand now,
    // before anything reads its type (retyping a literal partner does).
    if (leftNode == AE_NT_PARAMETER) {
        left->GetAsParameter()->InferFromOperand(*right, false, kind == AE_ARITHMETIC_PLUS);
    }
    if (rightNode == AE_NT_PARAMETER) {
        right->GetAsParameter()->InferFromOperand(*left, false, kind == AE_ARITHMETIC_PLUS);
    }
    // Each type is asked once: a column operand answers through its relation. Only a retyped literal is
    // asked again, from its own node.
    const SqlTypeMetadata* leftMetadata = left->GetMetadata();
    const SqlTypeMetadata* rightMetadata = right->GetMetadata();
    if (leftNode == AE_NT_LITERAL || rightNode == AE_NT_LITERAL) {
        RetypeLiteralOperand(kind, leftNode == AE_NT_LITERAL, *leftMetadata, *rightMetadata);
        if (leftNode == AE_NT_LITERAL) {
            leftMetadata = left->GetMetadata();
        } else {
            rightMetadata = right->GetMetadata();
        }
    }
    const SqlTypeMetadata& leftType = *leftMetadata;
    const SqlTypeMetadata& rightType = *rightMetadata;
    const uint64_t leftSize = left->GetColumnSize();
    const uint64_t rightSize = right->GetColumnSize();
    AutoPtr<SqlTypeMetadata> hooked;
    if (m_coercionHandler != nullptr) {
        hooked = AskResultHook(*m_coercionHandler, kind, leftType, rightType, leftSize, rightSize);
    }
    const int32_t rule = AESqlTypesLookupTable::GetMetadataOperation(kind);
    DSI::DSIColumnMetadata& record = *GetOwnColumnMetadata();
    if (hooked) {
        SetMetadata(std::move(hooked));
    } else {
        int16_t type = AESqlTypesLookupTable::GetResultType(kind, leftType, rightType);
        const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
        // Decided afresh by each derivation: a statement run again with a number where a date was bound
        // computes with converted operands again.
        const bool convertOperands = !(IsDateOrTimestamp(leftType) || IsDateOrTimestamp(rightType) ||
                                       ScalesAnInterval(kind, leftType, rightType));
        int16_t precision = 0;
        int16_t scale = 0;
        uint64_t length = 0;
        if (types.IsExactNumericType(type)) {
            precision =
                AEMetadataUtils::GetResultPrecision(rule, leftType.GetPrecision(), rightType.GetPrecision(),
                                                    leftType.GetScale(), rightType.GetScale());
            scale = AEMetadataUtils::GetResultScale(rule, leftType.GetPrecision(), rightType.GetPrecision(),
                                                    leftType.GetScale(), rightType.GetScale());
            length = static_cast<uint64_t>(precision);
        } else if (types.IsIntervalType(type)) {
            if (types.IsNumericType(leftType.GetSqlType())) {
                precision = rightType.GetPrecision();
            } else if (types.IsNumericType(rightType.GetSqlType())) {
                precision = leftType.GetPrecision();
            } else {
                precision = std::max(leftType.GetPrecision(), rightType.GetPrecision());
            }
            length = 9;
        } else {
            if (leftType.GetTDWType() == Support::TDW_SQL_TYPE_TIMESTAMP) {
                precision = leftType.GetPrecision();
            } else if (rightType.GetTDWType() == Support::TDW_SQL_TYPE_TIMESTAMP) {
                precision = rightType.GetPrecision();
            }
            const bool isSigned = !(leftType.IsUnsigned() && rightType.IsUnsigned());
            length = AEMetadataUtils::GetResultLength(type, isSigned, static_cast<uint32_t>(leftSize),
                                                      static_cast<uint32_t>(rightSize), rule);
            if (length > kLongCharacterThreshold) {
                type = LongFormOf(type);
            }
        }
        // Made as a value: the node keeps a plain copy, so a description on the heap would be made only
        // to be copied and freed.
        SqlTypeMetadata metadata =
            Support::SqlTypeMetadataFactory::GetInstance().MakeNewSqlTypeMetadata(type, false, 0);
        if (types.IsExactNumericType(type) || metadata.GetTDWType() == Support::TDW_SQL_TYPE_TIMESTAMP) {
            metadata.SetPrecision(precision);
            metadata.SetScale(scale);
        } else if (types.IsIntervalType(type)) {
            metadata.SetPrecision(precision);
        }
        metadata.SetLengthOrIntervalPrecision(length);
        AEMetadataUtils::SetResultOctetLength(rule, length, leftType, rightType, metadata);
        SetMetadata(metadata);
        record.m_length = static_cast<uint32_t>(length);
        m_convertOperands = convertOperands;
    }
    // Read once each, and without making a record: a literal or marker operand answers from its
    // defaults, where asking for its record would make one it never changes.
    const DSI::DSIColumnMetadata& leftRecord = left->ReadColumnMetadata();
    const DSI::DSIColumnMetadata& rightRecord = right->ReadColumnMetadata();
    AEMetadataUtils::DeriveResultColumnAttributes(rule, leftRecord, rightRecord, record);
    if (m_coercionHandler != nullptr) {
        TellColumnHook(*m_coercionHandler, kind, leftRecord, rightRecord, record);
    }
}

// The result is derived again whatever the operands' type codes: a marker retyped from DECIMAL(10,2)
// to DECIMAL(18,6) keeps the code but changes the result's precision and scale.
bool AEBinaryValueExpr::RefreshMetadata(int32_t kind) {
    if (GetOwnMetadata() == nullptr) {
        InitializeMetadata(kind);
        return true;
    }
    const SqlTypeMetadata before(*GetOwnMetadata());
    InitializeMetadata(kind);
    return !AEMetadataUtils::IsSameType(before, *GetOwnMetadata());
}

bool AEBinaryValueExpr::IsEqualInEitherOrder(const AENode* other) const {
    if (!IsEqualIgnoringChildren(other)) {
        return false;
    }
    // A chain of thousands of terms nests as deep: each level goes through the extender, as the
    // ordered comparison's does.
    auto equal = [](const AENode* mine, const AENode* theirs) {
        return AEStackExtender::Run([mine, theirs] { return mine->IsEqual(theirs); });
    };
    const AENode* left = GetLeftOperand();
    const AENode* right = GetRightOperand();
    const AENode* otherLeft = other->GetChild(0);
    const AENode* otherRight = other->GetChild(1);
    return (equal(left, otherLeft) && equal(right, otherRight)) ||
           (equal(left, otherRight) && equal(right, otherLeft));
}

}  // namespace Orvex::SQLEngine
