#include "SQLEngine/AETree/Value/AENegate.h"

#include <utility>

#include <sqlext.h>

#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

AENegate::AENegate(Support::SharedPtr<AEValueExpr> operand) : AEUnaryValueExpr(std::move(operand)) {
    SetContainsParameterFlag(GetOperand()->ContainsParameter());
}

AENegate::AENegate(const AENegate& other) = default;

void AENegate::Accept(AENodeVisitor& visitor) {
    visitor.VisitNegate(this);
}

AENegate* AENegate::Clone() const {
    return new AENegate(*this);
}

AENodeType AENegate::GetNodeType() const {
    return AE_NT_NEGATE;
}

Support::SqlTypeMetadata* AENegate::GetMetadata() {
    Support::SqlTypeMetadata* operand = RequireOperand("GetMetadata")->GetMetadata();
    const int16_t sqlType = operand->GetSqlType();
    // A negated TINYINT, SMALLINT or INTEGER takes the type a subtraction from zero gives it, so that
    // -x and 0 - x agree: the negated minimum has a value there. A parameter keeps the type its context
    // gives it.
    const bool widens = (sqlType == SQL_TINYINT || sqlType == SQL_SMALLINT || sqlType == SQL_INTEGER) &&
                        GetOperand()->GetNodeType() != AE_NT_PARAMETER;
    const int16_t resultType = widens ? AESqlTypesLookupTable::GetResultTypeForTypes(
                                            AE_ARITHMETIC_MINUS, sqlType, false, sqlType, false)
                                      : sqlType;
    if (!operand->IsInteger() || (resultType == sqlType && !operand->IsUnsigned())) {
        return operand;
    }
    Support::SqlTypeMetadata signedType =
        resultType == sqlType
            ? Support::SqlTypeMetadata(*operand)
            : Support::SqlTypeMetadataFactory::GetInstance().MakeNewSqlTypeMetadata(resultType, false, 0);
    signedType.SetUnsigned(false);
    // Made again only when the operand's type changed, so that a description handed out stays put.
    const Support::SqlTypeMetadata* own = GetOwnMetadata();
    if (own == nullptr || !AEMetadataUtils::IsSameType(*own, signedType)) {
        SetMetadata(signedType);
    }
    return GetOwnMetadata();
}

uint32_t AENegate::GetColumnSize() {
    AEValueExpr* operand = RequireOperand("GetColumnSize");
    const uint32_t operandSize = operand->GetColumnSize();
    const Support::SqlTypeMetadata* type = GetMetadata();
    return type == operand->GetMetadata() ? operandSize
                                          : static_cast<uint32_t>(type->GetColumnSize(operandSize));
}

Support::orvex_wstring AENegate::GetLogString() const {
    return Support::orvex_wstring(u"AENegate");
}

}  // namespace Orvex::SQLEngine
