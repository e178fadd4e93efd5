#include "SQLEngine/AETree/AEBoundParameterType.h"

#include <sqlext.h>

#include <utility>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEScalarFnId.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

namespace {

using Support::AutoPtr;
using Support::SqlTypeMetadata;

constexpr int32_t kInputParameter = 1;

// The first node above the marker that does something with it: a list of values or a name only hands
// it on.
const AENode* ConsumerOf(const AENode& node) {
    const AENode* parent = node.GetParent();
    while (parent != nullptr &&
           (parent->GetNodeType() == AE_NT_VALUE_LIST || parent->GetNodeType() == AE_NT_RENAME)) {
        parent = parent->GetParent();
    }
    return parent;
}

// A relation's column is computed with only where a UNION meets it with the other branch's column.
bool FeedsUnion(const AENode& relation) {
    for (const AENode* node = &relation; node != nullptr && node->IsRelationalExpr();
         node = node->GetParent()) {
        if (node->GetNodeType() == AE_NT_UNION) {
            return true;
        }
    }
    return false;
}

bool ComputesWith(const AEParameter& parameter) {
    const AENode* consumer = ConsumerOf(parameter);
    if (consumer == nullptr || consumer->IsBooleanExpr() || consumer->IsStatement()) {
        return false;
    }
    if (consumer->IsRelationalExpr()) {
        return FeedsUnion(*consumer);
    }
    switch (consumer->GetNodeType()) {
    case AE_NT_SET_CLAUSE:
        return false;
    case AE_NT_SCALAR_FN: {
        const int32_t id = static_cast<const AEScalarFn*>(consumer)->GetScalarFnID();
        return id != FN_CAST && id != FN_CONVERT;
    }
    default:
        return true;
    }
}

// Null where the bound type is read as it is. A number keeps its type. A NULL of another kind holds
// nothing the statement's type could lose, wherever it stands; text and BIT are read as a number or a
// date only where the statement computes with them.
AutoPtr<SqlTypeMetadata> ReadType(const AEParameter& parameter, const SqlTypeMetadata* statementType,
                                  const SqlTypeMetadata& bound, bool isNull) {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    const int16_t code = bound.GetSqlType();
    if (statementType == nullptr || types.IsNumericType(code)) {
        return nullptr;
    }
    const SqlTypeMetadata& statement = *statementType;
    const bool number = types.IsNumericType(statement.GetSqlType());
    if (!number && !types.IsDatetimeType(statement.GetSqlType())) {
        return nullptr;
    }
    const bool text = types.IsAnyCharacterType(code);
    if (isNull && !text) {
        return AutoPtr<SqlTypeMetadata>(new SqlTypeMetadata(statement));
    }
    if (!ComputesWith(parameter) || (!text && !(code == SQL_BIT && number))) {
        return nullptr;
    }
    if (text && number) {
        return Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_DOUBLE, false, 0);
    }
    return AutoPtr<SqlTypeMetadata>(new SqlTypeMetadata(statement));
}

}  // namespace

void AEBoundParameterType::Install(AEParameter& parameter, AutoPtr<SqlTypeMetadata> bound, bool isNull) {
    // An output value is written into the application's cell of the bound type: that type it keeps.
    AutoPtr<SqlTypeMetadata> read;
    if (parameter.GetInputOutputType() == kInputParameter) {
        read = ReadType(parameter, parameter.GetStatementMetadata(), *bound, isNull);
    }
    if (!read) {
        parameter.SetMetadata(std::move(bound));
        return;
    }
    parameter.SetMetadataReadAs(std::move(read), std::move(bound));
}

}  // namespace Orvex::SQLEngine
