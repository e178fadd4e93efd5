#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AECaseExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/SEUtils.h"

namespace Orvex::SQLEngine {

using Support::SharedPtr;

namespace {

constexpr const char* kValueExprBuilderUnit = "AEBuilder\\Value\\AEValueExprBuilder";

// Aggregate kinds as AEAggrFunction numbers them.
constexpr int32_t kAggrAvg = 0;
constexpr int32_t kAggrCount = 1;
constexpr int32_t kAggrCountStar = 2;
constexpr int32_t kAggrMax = 3;
constexpr int32_t kAggrMin = 4;
constexpr int32_t kAggrStdDev = 5;
constexpr int32_t kAggrStdDevPop = 6;
constexpr int32_t kAggrSum = 7;
constexpr int32_t kAggrVar = 8;
constexpr int32_t kAggrVarPop = 9;

constexpr int32_t kSetQuantifierAll = 0;
constexpr int32_t kSetQuantifierDistinct = 1;

[[noreturn]] void ThrowValueExprParseTree(int32_t line) {
    ThrowSEInvalidParseTree(kValueExprBuilderUnit, line);
}

void RequireValueChildren(const PSParseNode* node, uint64_t count, int32_t line) {
    if (node->GetChildCount() != count) {
        ThrowValueExprParseTree(line);
    }
    for (uint64_t i = 0; i < count; ++i) {
        if (node->GetChild(i)->GetDataType() == PS_DT_NULL) {
            ThrowValueExprParseTree(line);
        }
    }
}

bool IsStarName(const Support::orvex_wstring& name) {
    return name.GetLength() == 1 && name.GetConstBuffer()[0] == u'*';
}

int32_t GetAggregateSetQuantifier(const PSParseNode* node) {
    const PSParseNode* quantifier = node->GetChild(0);
    if (quantifier->GetDataType() == PS_DT_NULL) {
        return kSetQuantifierAll;
    }
    if (quantifier->GetDataType() == PS_DT_FLAG) {
        if (quantifier->GetFlagValue() == PS_FLAG_DISTINCT) {
            return kSetQuantifierDistinct;
        }
        if (quantifier->GetFlagValue() == PS_FLAG_ALL) {
            return kSetQuantifierAll;
        }
    }
    ThrowValueExprParseTree(__LINE__);
}

// The node asks its operands' types while it is being made, when a marker under a sign cannot yet ask
// the node back: such a marker takes the other operand's type first, as a bare one does (the node
// types a bare one itself).
void TypeSignedMarker(AEValueExpr& operand, AEValueExpr& other) {
    if (operand.GetNodeType() != AE_NT_NEGATE) {
        return;
    }
    AEParameter* marker = AEBuilderUtilities::GetMarkerUnderSigns(&operand);
    if (marker != nullptr && !marker->IsTyped()) {
        marker->InferFromOperand(other, true);
    }
}

// The scope's operand flag raised while operands are built; an enclosing operator that raised it
// keeps it raised.
class OperandFlagGuard {
public:
    explicit OperandFlagGuard(AEQueryScope* scope)
        : m_scope(scope), m_wasRaised(scope->IsInExpressionOperand()) {
        scope->SetInExpressionOperand(true);
    }
    ~OperandFlagGuard() { m_scope->SetInExpressionOperand(m_wasRaised); }
    OperandFlagGuard(const OperandFlagGuard&) = delete;
    OperandFlagGuard& operator=(const OperandFlagGuard&) = delete;

private:
    AEQueryScope* m_scope;
    bool m_wasRaised;
};

}  // namespace

void AEValueExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    switch (node->GetNonTerminalType()) {
    case PS_NT_BINARY_PLUS_SIGN:
    case PS_NT_BINARY_MINUS_SIGN:
    case PS_NT_MULTIPLICATION_SIGN:
    case PS_NT_DIVISION_SIGN:
    case PS_NT_CONCAT_SIGN:
        BuildBinaryArithmetic(node);
        return;
    case PS_NT_UNARY_MINUS_SIGN:
        BuildUnarySign(node, true);
        return;
    case PS_NT_UNARY_PLUS_SIGN:
        BuildUnarySign(node, false);
        return;
    case PS_NT_COLUMN_REFERENCE:
        m_result = AEColumnBuilder(GetQueryScope()).Build(node);
        return;
    case PS_NT_SEARCHED_CASE:
    case PS_NT_SIMPLE_CASE:
    case PS_NT_COALESCE:
    case PS_NT_NULLIF:
        m_result = AECaseExprBuilder(GetQueryScope()).Build(node);
        return;
    case PS_NT_SCALAR_FN:
        m_result = AEScalarFnBuilder(GetQueryScope()).Build(node);
        return;
    case PS_NT_AVG:
        BuildAggregate(kAggrAvg, node);
        return;
    case PS_NT_MAX:
        BuildAggregate(kAggrMax, node);
        return;
    case PS_NT_MIN:
        BuildAggregate(kAggrMin, node);
        return;
    case PS_NT_STDDEV:
        BuildAggregate(kAggrStdDev, node);
        return;
    case PS_NT_STDDEV_POP:
        BuildAggregate(kAggrStdDevPop, node);
        return;
    case PS_NT_SUM:
        BuildAggregate(kAggrSum, node);
        return;
    case PS_NT_VAR:
        BuildAggregate(kAggrVar, node);
        return;
    case PS_NT_VAR_POP:
        BuildAggregate(kAggrVarPop, node);
        return;
    case PS_NT_COUNT: {
        const PSParseNode* first = node->GetChildCount() == 0 ? nullptr : node->GetChild(0);
        // Read in place: a "*" made to compare with would be an allocation per COUNT.
        const bool star = first != nullptr && first->GetDataType() == PS_DT_IDENTIFIER &&
                          IsStarName(first->GetStringValue());
        BuildAggregate(star ? kAggrCountStar : kAggrCount, node);
        return;
    }
    case PS_NT_DATE_LITERAL_STR:
        BuildEscapeLiteral(node, PS_LT_DATE);
        return;
    case PS_NT_TIME_LITERAL:
        BuildEscapeLiteral(node, PS_LT_TIME);
        return;
    case PS_NT_TIMESTAMP_LITERAL:
        BuildEscapeLiteral(node, PS_LT_TIMESTAMP);
        return;
    case PS_NT_GUID_LITERAL:
        BuildEscapeLiteral(node, PS_LT_GUID);
        return;
    case PS_NT_SELECT_STATEMENT:
    case PS_NT_SORTED_SELECT_STATEMENT:
    case PS_NT_UNION:
    case PS_NT_UNION_ALL:
    case PS_NT_EXCEPT:
    case PS_NT_EXCEPT_ALL:
    case PS_NT_TABLE_VALUE_LIST:
    case PS_NT_CROSS_JOIN:
    case PS_NT_INNER_JOIN:
    case PS_NT_LEFT_OUTER_JOIN:
    case PS_NT_FULL_OUTER_JOIN:
    case PS_NT_TABLE_NAME:
        BuildScalarSubQuery(node);
        return;
    default:
        ThrowValueExprParseTree(__LINE__);
    }
}

void AEValueExprBuilder::VisitFlagParseNode(PSFlagParseNode* node) {
    if (node->GetChildCount() != 0) {
        ThrowValueExprParseTree(__LINE__);
    }
    if (node->GetFlagValue() == PS_FLAG_DEFAULT) {
        m_result = SharedPtr<AEValueExpr>(new AEDefault);
    } else if (node->GetFlagValue() == PS_FLAG_NULL) {
        m_result = SharedPtr<AEValueExpr>(new AENull());
    } else if (node->GetFlagValue() == PS_FLAG_USER) {
        m_result = AEScalarFnBuilder::BuildWithoutArguments(GetQueryScope(), Support::orvex_wstring(u"USER"));
    } else {
        ThrowValueExprParseTree(__LINE__);
    }
}

void AEValueExprBuilder::VisitIdentifierParseNode(PSIdentifierParseNode* node) {
    if (node->GetChildCount() != 0) {
        ThrowValueExprParseTree(__LINE__);
    }
    m_result = SharedPtr<AEValueExpr>(new AELiteral(PS_LT_CHARSTR, node->GetStringValue(),
                                                    GetQueryScope()->GetContext()->GetLiteralFlag(), true));
}

void AEValueExprBuilder::VisitParameterParseNode(PSParameterParseNode* node) {
    DSIExtDataEngineContext* context = GetQueryScope()->GetContext();
    SharedPtr<AEParameter> parameter(
        new AEParameter(node->GetParameterNumber(), node->UseDefaultValue(), context));
    context->AddParameter(parameter.Get());
    m_result = std::move(parameter);
}

void AEValueExprBuilder::VisitLiteralParseNode(PSLiteralParseNode* node) {
    if (node->GetChildCount() != 0) {
        ThrowValueExprParseTree(__LINE__);
    }
    if (node->GetLiteralType() == PS_LT_NULL) {
        m_result = SharedPtr<AEValueExpr>(new AENull());
        return;
    }
    m_result = SharedPtr<AEValueExpr>(new AELiteral(node->GetLiteralType(), node->GetStringValue(),
                                                    GetQueryScope()->GetContext()->GetLiteralFlag(), true));
}

void AEValueExprBuilder::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) {
    if (node->GetChildCount() != 0) {
        ThrowValueExprParseTree(__LINE__);
    }
    m_result = SharedPtr<AEValueExpr>(new AEIntervalLiteral(
        node->GetLiteralType(), node->GetStringValue(), static_cast<uint32_t>(node->GetLeadingPrecision()),
        node->GetFractionalPrecision()));
}

void AEValueExprBuilder::BuildBinaryArithmetic(PSNonTerminalParseNode* node) {
    RequireValueChildren(node, 2, __LINE__);
    AEQueryScope* scope = GetQueryScope();
    SharedPtr<AEValueExpr> left;
    SharedPtr<AEValueExpr> right;
    {
        OperandFlagGuard operands(scope);
        AEValueExprBuilder builder(scope);
        left = builder.Build(node->GetChild(0));
        right = builder.Build(node->GetChild(1));
    }
    TypeSignedMarker(*left, *right);
    TypeSignedMarker(*right, *left);
    ICoercionHandler* coercion = scope->GetContext()->GetCustomBehaviorProvider()->GetCoercionHandler();
    switch (node->GetNonTerminalType()) {
    case PS_NT_BINARY_PLUS_SIGN:
    case PS_NT_CONCAT_SIGN:
        m_result = SharedPtr<AEValueExpr>(new AEAdd(coercion, std::move(left), std::move(right)));
        return;
    case PS_NT_BINARY_MINUS_SIGN:
        m_result = SharedPtr<AEValueExpr>(new AESubtract(coercion, std::move(left), std::move(right)));
        return;
    case PS_NT_MULTIPLICATION_SIGN:
        m_result = SharedPtr<AEValueExpr>(new AEMultiply(coercion, std::move(left), std::move(right)));
        return;
    case PS_NT_DIVISION_SIGN:
        m_result = SharedPtr<AEValueExpr>(new AEDivide(coercion, std::move(left), std::move(right)));
        return;
    default:
        ThrowValueExprParseTree(__LINE__);
    }
}

void AEValueExprBuilder::BuildUnarySign(PSNonTerminalParseNode* node, bool isMinus) {
    RequireValueChildren(node, 1, __LINE__);
    PSParseNode* child = node->GetChild(0);
    AEQueryScope* scope = GetQueryScope();
    SharedPtr<AEValueExpr> operand;
    if (child->GetDataType() == PS_DT_LITERAL && child->GetLiteralType() != PS_LT_NULL) {
        // A literal under a sign is typed as signed: the unsigned range is for literals standing alone.
        operand = SharedPtr<AEValueExpr>(new AELiteral(child->GetLiteralType(), child->GetStringValue(),
                                                       scope->GetContext()->GetLiteralFlag(), false));
    } else {
        operand = AEValueExprBuilder(scope).Build(child);
    }
    m_result = isMinus ? SharedPtr<AEValueExpr>(new AENegate(std::move(operand))) : std::move(operand);
}

void AEValueExprBuilder::BuildAggregate(int32_t kind, PSNonTerminalParseNode* node) {
    GetQueryScope()->NoteAggregateBuilt();
    if (kind == kAggrCountStar) {
        if (node->GetChildCount() != 1) {
            ThrowValueExprParseTree(__LINE__);
        }
        SharedPtr<AEValueExpr> countStar(new AECountStarAggrFunction());
        AESemantics::CheckAggregatePlacement(countStar.Get(), GetQueryScope());
        m_result = std::move(countStar);
        return;
    }
    if (node->GetChildCount() != 2 || node->GetChild(1)->GetDataType() == PS_DT_NULL) {
        ThrowValueExprParseTree(__LINE__);
    }
    const int32_t quantifier = GetAggregateSetQuantifier(node);
    SharedPtr<AEValueExpr> operand = AEValueExprBuilder(GetQueryScope()).Build(node->GetChild(1));
    // Nothing around a marker that is the whole argument gives it a type, so no value could be bound.
    if (AEBuilderUtilities::GetMarkerUnderSigns(operand.Get()) != nullptr) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::DynParamNotAllowed),
                                  {SEUtils::GetAggregateFunctionName(kind)});
    }
    if (AESemantics::ContainsAggregateOrSubQuery(operand.Get())) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::NestedAggrFunctionNotAllowed));
    }
    AESemantics::CheckAggregatePlacement(operand.Get(), GetQueryScope());
    m_result = SharedPtr<AEValueExpr>(new AEAggrFunction(kind, quantifier, std::move(operand)));
}

void AEValueExprBuilder::BuildEscapeLiteral(PSNonTerminalParseNode* node, int32_t literalType) {
    RequireValueChildren(node, 1, __LINE__);
    m_result = SharedPtr<AEValueExpr>(new AELiteral(literalType, node->GetChild(0)->GetStringValue(),
                                                    GetQueryScope()->GetContext()->GetLiteralFlag(), true));
}

void AEValueExprBuilder::BuildScalarSubQuery(PSNonTerminalParseNode* node) {
    AERelationalExprBuilder builder(GetQueryScope(), true);
    Support::AutoPtr<AERelationalExpr> relation = builder.Build(node);
    SharedPtr<AEValueExpr> subquery(new AEValueSubQuery(std::move(relation), builder.IsCorrelated()));
    AESemantics::CheckSubQueryColumnCount(subquery.Get());
    m_result = std::move(subquery);
}

}  // namespace Orvex::SQLEngine
