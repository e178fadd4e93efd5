#include "SQLEngine/Materializer/ETOrvexMaterializer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEScalarFnId.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"
#include "SQLEngine/ETree/Boolean/ETAnd.h"
#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/ETree/Boolean/ETExistsPredicate.h"
#include "SQLEngine/ETree/Boolean/ETLikePredicate.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/Boolean/ETNullPredicate.h"
#include "SQLEngine/ETree/Boolean/ETOr.h"
#include "SQLEngine/ETree/ETConvertFactory.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Relational/ETTop.h"
#include "SQLEngine/ETree/Relational/ETUnionAll.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountStarAggrFn.h"
#include "SQLEngine/ETree/Value/ETAggrFnFactory.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETDefault.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/ETree/Value/ETScalarFnFactory.h"
#include "SQLEngine/ETree/Value/ETSearchedCase.h"
#include "SQLEngine/ETree/Value/ETSearchedWhenClause.h"
#include "SQLEngine/ETree/Value/ETSimpleCase.h"
#include "SQLEngine/ETree/Value/ETSimpleWhenClause.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/ETree/Value/ETValueSubQuery.h"
#include "SQLEngine/ETree/Value/MakeNewLiteral.h"
#include "SQLEngine/Materializer/ETAggregateMaterializer.h"
#include "SQLEngine/Materializer/ETArithmeticExprMaterializer.h"
#include "SQLEngine/Materializer/ETComparisonMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kOrvexMaterializerUnit = "Materializer\\ETOrvexMaterializer";
constexpr int32_t kOrvexConvertFnId = FN_CONVERT;
constexpr int32_t kOrvexCastFnId = FN_CAST;
// The node type of ETNull.
constexpr int32_t kOrvexNullNodeType = 29;
}  // namespace

ETOrvexMaterializer::ETOrvexMaterializer(DSIExtExecutorContext* executorContext)
    : ETMaterializer(executorContext) {}

ETOrvexMaterializer::~ETOrvexMaterializer() = default;

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeConverted(
    AEValueExpr* node, const Support::SqlTypeMetadata& type) {
    Support::SharedPtr<ETValueExpr> value = MaterializeValueExpr(node);
    ETMaterializerUtils::ConvertValueIfNeeded(node, type, value, GetExecutorContext()->GetWarningListener());
    return value;
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeConversionFn(AEScalarFn* node) {
    AEValueExpr* argument = node->GetArguments()->GetValue(0);
    Support::SharedPtr<ETValueExpr> value = MaterializeValueExpr(argument);
    const Support::SqlTypeMetadata& own = *argument->GetMetadata();
    if (!IsSameConversionType(own, *node->GetMetadata())) {
        value = ETConvertFactory::MakeNewConvert(own, value, GetExecutorContext()->GetWarningListener());
    }
    return value;
}

bool ETOrvexMaterializer::IsSameConversionType(const Support::SqlTypeMetadata& own,
                                               const Support::SqlTypeMetadata& result) {
    // More than the type code counts: a change of precision or scale must take effect. A fixed-size
    // type's length is only its size, and the target of a conversion states no character length.
    if (own.GetSqlType() != result.GetSqlType() || own.IsUnsigned() != result.IsUnsigned()) {
        return false;
    }
    if (result.IsExactNumeric() || result.IsDatetime() || result.IsInterval()) {
        return own.GetPrecision() == result.GetPrecision() && own.GetScale() == result.GetScale() &&
               (!result.IsInterval() || own.GetLength() == result.GetLength());
    }
    return true;
}

const Support::SqlTypeMetadata& ETOrvexMaterializer::CaseTypeOf(AEValueExpr& clause) {
    AENode* list = clause.GetParent();
    AENode* caseNode = list == nullptr ? nullptr : list->GetParent();
    if (caseNode == nullptr || !caseNode->IsValueExpr()) {
        ThrowSELogicError(kOrvexMaterializerUnit, __LINE__);
    }
    return *caseNode->GetAsValueExpr()->GetMetadata();
}

bool ETOrvexMaterializer::IsEmptyNull() const {
    return GetExecutorContext()->GetDataEngineContext()->GetCaseInsensitiveFlag();
}

Support::AutoPtr<ETMaterializer> ETOrvexMaterializer::CreateSubqueryMaterializer() {
    DSIExtQueryExecutor* executor = GetExecutorContext()->GetQueryExecutor();
    if (executor != nullptr) {
        return executor->CreateMaterializer();
    }
    // A context made without an executor still materializes its subqueries the engine's way.
    return std::make_unique<ETOrvexMaterializer>(GetExecutorContext());
}

// Boolean and value operations.

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeAnd(AEAnd* node) {
    Support::AutoPtr<ETBooleanExpr> left = MaterializeBooleanExpr(node->GetLeftOperand());
    Support::AutoPtr<ETBooleanExpr> right = MaterializeBooleanExpr(node->GetRightOperand());
    return Support::AutoPtr<ETBooleanExpr>(new ETAnd(std::move(left), std::move(right)));
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeBooleanTrue(AEBooleanTrue*) {
    return Support::AutoPtr<ETBooleanExpr>(new ETBooleanTrue());
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeExistsPredicate(AEExistsPredicate* node) {
    AERelationalExpr* subquery = node->GetOperand();
    if (subquery == nullptr || subquery->GetNodeType() != AE_NT_SUBQUERY) {
        ThrowSEInvalidArgument(kOrvexMaterializerUnit, __LINE__);
    }
    return Support::AutoPtr<ETBooleanExpr>(
        new ETExistsPredicate(MaterializeRelationalExpr(subquery, nullptr)));
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeLikePredicate(AELikePredicate* node) {
    Support::SqlTypeMetadata* type = node->GetCoercedMetadata();
    Support::SharedPtr<ETValueExpr> value = MaterializeConverted(node->GetLeftOperand(), *type);
    Support::SharedPtr<ETValueExpr> pattern = MaterializeConverted(node->GetRightOperand(), *type);
    Support::SharedPtr<ETValueExpr> escape;
    if (node->HasEscapeChar()) {
        escape = MaterializeConverted(node->GetEscapeChar(), *type);
    }
    return Support::AutoPtr<ETBooleanExpr>(
        new ETLikePredicate(type, IsEmptyNull(), std::move(value), std::move(pattern), std::move(escape)));
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeNot(AENot* node) {
    return Support::AutoPtr<ETBooleanExpr>(new ETNot(MaterializeBooleanExpr(node->GetOperand())));
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeNullPredicate(AENullPredicate* node) {
    // A row value constructor is not expanded into one test per value.
    AEValueList* row = node->GetOperand();
    if (row == nullptr || row->GetNumChildren() != 1) {
        ThrowAEInvalidAet(kOrvexMaterializerUnit, __LINE__);
    }
    return Support::AutoPtr<ETBooleanExpr>(new ETNullPredicate(
        node->GetCoercedMetadata(), MaterializeValueExpr(row->GetValue(0)), IsEmptyNull()));
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeOr(AEOr* node) {
    Support::AutoPtr<ETBooleanExpr> left = MaterializeBooleanExpr(node->GetLeftOperand());
    Support::AutoPtr<ETBooleanExpr> right = MaterializeBooleanExpr(node->GetRightOperand());
    return Support::AutoPtr<ETBooleanExpr>(new ETOr(std::move(left), std::move(right)));
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeAggrFunction(AEAggrFunction* node) {
    Support::SharedPtr<ETValueExpr> operand = MaterializeValueExpr(node->GetOperand());
    DSIExtExecutorContext* context = GetExecutorContext();
    return ETAggrFnFactory::MakeNewAggrFn(*node, std::move(operand), context->GetCancelFlag(),
                                          *context->GetDataEngineContext());
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeColumn(AEColumn* node) {
    ETRelationalExpr* relation = node->GetSourceRelation();
    if (relation == nullptr && node->GetNamedRelationalExpr() != nullptr) {
        relation = node->GetNamedRelationalExpr()->GetETRelationalExpr();
    }
    // The relation a column reads is always built before the expressions over it.
    if (relation == nullptr) {
        ThrowSELogicError(kOrvexMaterializerUnit, __LINE__);
    }
    return Support::SharedPtr<ETValueExpr>(new ETColumnRef(relation, node->GetColumnNum()));
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeCountStarAggrFunction(
    AECountStarAggrFunction*) {
    return Support::SharedPtr<ETValueExpr>(new ETCountStarAggrFn());
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeDefault(AEDefault* node) {
    Support::SharedPtr<ETValueExpr> value(new ETDefault());
    node->SetETValueExpr(value.Get());
    return value;
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeLiteral(AELiteral* node) {
    return Support::SharedPtr<ETValueExpr>(MakeNewLiteral(node->GetLiteralValue(), *node->GetMetadata()));
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeIntervalLiteral(AEIntervalLiteral* node) {
    return Support::SharedPtr<ETValueExpr>(MakeNewLiteral(node->GetLiteralValue(), *node->GetMetadata()));
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeNull(AENull*) {
    return Support::SharedPtr<ETValueExpr>(new ETNull());
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeParameter(AEParameter* node) {
    AEStatement* statement = GetExecutorContext()->GetStatement();
    if (statement == nullptr) {
        ThrowSELogicError(kOrvexMaterializerUnit, __LINE__);
    }
    // Every marker of one parameter reads the one node, so a value is copied once and set once.
    if (!node->IsReturnValue()) {
        const std::map<uint16_t, ETParameter*>& known = statement->GetETParameters();
        const auto found = known.find(node->GetParameterIndex());
        if (found != known.end()) {
            return Support::SharedPtr<ETValueExpr>(found->second);
        }
    }
    int32_t length = 0;
    const void* data = node->GetInputValue(length);
    Support::SharedPtr<ETValueExpr> parameter(
        new ETParameter(data, data == nullptr || length < 0 ? 0 : static_cast<uint64_t>(length),
                        node->UseDefaultValue(), static_cast<Support::SqlData*>(node->GetOutputValue())));
    statement->RegisterETParameter(node->GetParameterIndex(), parameter->GetAsParameter());
    return parameter;
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeProxyColumn(AEProxyColumn* node) {
    ETRelationalExpr* relation = node->GetETRelationalExpr();
    AEQueryOperation* source = node->GetRelationalExpr();
    if (relation == nullptr && source != nullptr && source->IsRelationalExpr()) {
        relation = source->GetAsRelationalExpr()->GetETRelationalExpr();
    }
    return Support::SharedPtr<ETValueExpr>(new ETColumnRef(relation, node->GetColumnNum()));
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeRename(AERename* node) {
    return MaterializeValueExpr(node->GetOperand());
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeScalarFn(AEScalarFn* node) {
    if (node->GetScalarFnID() == kOrvexConvertFnId || node->GetScalarFnID() == kOrvexCastFnId) {
        return MaterializeConversionFn(node);
    }
    Support::AutoPtr<ETValueList> arguments;
    if (node->HasArguments()) {
        arguments = ETMaterializerUtils::MaterializeArgumentList(*this, node->GetArguments(),
                                                                 node->GetArgumentMetadata());
    }
    return ETScalarFnFactory::MakeNewScalarFn(*node, *GetExecutorContext()->GetDataEngineContext(),
                                              std::move(arguments));
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSearchedCase(AESearchedCase* node) {
    Support::AutoPtr<ETValueList> clauses = MaterializeValueList(node->GetWhenClauseList());
    Support::SharedPtr<ETValueExpr> elseValue;
    if (node->HasElseClause()) {
        elseValue = MaterializeConverted(node->GetElseClause(), *node->GetMetadata());
    }
    return Support::SharedPtr<ETValueExpr>(new ETSearchedCase(std::move(clauses), std::move(elseValue)));
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSearchedWhenClause(
    AESearchedWhenClause* node) {
    Support::AutoPtr<ETBooleanExpr> condition = MaterializeBooleanExpr(node->GetLeftOperand());
    Support::SharedPtr<ETValueExpr> result = MaterializeConverted(node->GetRightOperand(), CaseTypeOf(*node));
    return Support::SharedPtr<ETValueExpr>(new ETSearchedWhenClause(std::move(condition), std::move(result)));
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSimpleCase(AESimpleCase* node) {
    Support::AutoPtr<ETValueList> clauses = MaterializeValueList(node->GetWhenClauseList());
    // The operand stays in its own type: the CASE converts it to each clause's comparison type.
    Support::SharedPtr<ETValueExpr> operand = MaterializeValueExpr(node->GetCaseOperand());
    Support::SharedPtr<ETValueExpr> elseValue;
    if (node->HasElseClause()) {
        elseValue = MaterializeConverted(node->GetElseClause(), *node->GetMetadata());
    }
    ETSimpleCaseServices services;
    services.functorFactory = GetFunctorFactory();
    services.collatorFactory = GetCollatorFactory();
    services.warningListener = GetExecutorContext()->GetWarningListener();
    services.isEmptyNull = IsEmptyNull();
    return Support::SharedPtr<ETValueExpr>(
        new ETSimpleCase(std::move(operand), std::move(clauses), std::move(elseValue), services,
                         *node->GetCaseOperand()->GetMetadata(), node->GetWhenComparisonMetadata(),
                         node->GetWhenComparisonColumnMetadata()));
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSimpleWhenClause(AESimpleWhenClause* node) {
    AEValueExpr* whenNode = node->GetLeftOperand();
    Support::SharedPtr<ETValueExpr> when = MaterializeValueExpr(whenNode);
    Support::SharedPtr<ETValueExpr> result = MaterializeConverted(node->GetRightOperand(), CaseTypeOf(*node));
    // WHEN NULL is left as it is: the CASE never compares it.
    if (when->GetNodeType() != kOrvexNullNodeType && node->GetComparisonMetadata() != nullptr) {
        ETMaterializerUtils::ConvertValueIfNeeded(whenNode, *node->GetComparisonMetadata(), when,
                                                  GetExecutorContext()->GetWarningListener());
    }
    return Support::SharedPtr<ETValueExpr>(new ETSimpleWhenClause(std::move(when), std::move(result)));
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeValueSubQuery(AEValueSubQuery* node) {
    // A materializer of its own, so that no filter of the enclosing query reaches the subquery.
    Support::AutoPtr<ETMaterializer> materializer = CreateSubqueryMaterializer();
    Support::AutoPtr<ETRelationalExpr> subquery =
        materializer->MaterializeRelationalExpr(node->GetOperand(), nullptr);
    Support::SharedPtr<ETValueExpr> value(
        new ETValueSubQuery(std::move(subquery), *node->GetMetadata(), node->IsCorrelated()));
    node->SetETValueExpr(value.Get());
    return value;
}

Support::SharedPtr<ETSetClause> ETOrvexMaterializer::MaterializeSetClause(AESetClause*) {
    ThrowFeatureNotSupported();
}

// Relational operations.

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeCrossJoin(AECrossJoin*,
                                                                             IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeDistinct(AEDistinct*,
                                                                            IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeDummyTable(AEDummyTable*,
                                                                              IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeExcept(AEExcept*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeIntersect(AENode*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeJoin(AEJoin*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeProject(AEProject*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSelect(AESelect*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSort(AESort*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSubQuery(AESubQuery*,
                                                                            IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTable(AETable*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTableConstructor(AETableConstructor*,
                                                                                    IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTop(AETop*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTopNSort(AETopNSort*,
                                                                            IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeUnion(AEUnion*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeInsertionTable(AEInsertionTable*,
                                                                                  IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETProcedure> ETOrvexMaterializer::MaterializeProcedure(AEProcedure*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETSort> ETOrvexMaterializer::BuildSort(IPushDownContainer*, AERelationalExpr*,
                                                        std::vector<AESortSpec>&, bool) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETTop> ETOrvexMaterializer::BuildTop(IPushDownContainer*, AERelationalExpr*, AEValueExpr*,
                                                      bool, const std::vector<AESortSpec>*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETUnionAll> ETOrvexMaterializer::BuildUnionAll(IPushDownContainer*, AEUnion*) {
    ThrowFeatureNotSupported();
}

// End of the relational operations.

// Comparisons, arithmetic and aggregation.

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeComparison(AEComparison* node) {
    return ETComparisonMaterializer(this).MaterializeComparison(node);
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeQuantifiedComparison(
    AEQuantifiedComparison* node) {
    return ETComparisonMaterializer(this).MaterializeQuantifiedComparison(node);
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeInPredicate(AEInPredicate* node) {
    return ETComparisonMaterializer(this).MaterializeInPredicate(node);
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeAdd(AEAdd* node) {
    return ETArithmeticExprMaterializer(this).MaterializeBinaryArithmeticExpr(node, ET_ARITHMETIC_ADD);
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSubtract(AESubtract* node) {
    return ETArithmeticExprMaterializer(this).MaterializeBinaryArithmeticExpr(node, ET_ARITHMETIC_SUBTRACT);
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeMultiply(AEMultiply* node) {
    return ETArithmeticExprMaterializer(this).MaterializeBinaryArithmeticExpr(node, ET_ARITHMETIC_MULTIPLY);
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeDivide(AEDivide* node) {
    return ETArithmeticExprMaterializer(this).MaterializeBinaryArithmeticExpr(node, ET_ARITHMETIC_DIVIDE);
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeNegate(AENegate* node) {
    return ETArithmeticExprMaterializer(this).MaterializeNegate(node);
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeAggregate(AEAggregate* node,
                                                                             IPushDownContainer* container) {
    return ETAggregateMaterializer(this, container).MaterializeAggregate(node);
}

// End of the comparisons, arithmetic and aggregation.

}  // namespace Orvex::SQLEngine
