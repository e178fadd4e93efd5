#include "SQLEngine/Materializer/ETOrvexMaterializer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "DSI/ColumnsView.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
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
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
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
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "SQLEngine/ETree/Relational/ETProject.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/ETree/Relational/ETTop.h"
#include "SQLEngine/ETree/Relational/ETUnionAll.h"
#include "SQLEngine/ETree/Statement/ETSetClause.h"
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
#include "SQLEngine/Materializer/ETDmlMaterializer.h"
#include "SQLEngine/Materializer/ETJoinMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Materializer/ETPushDownUtils.h"
#include "SQLEngine/Materializer/ETSelfContainedFilters.h"
#include "SQLEngine/Materializer/ETTableMaterializer.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kOrvexMaterializerUnit = "Materializer\\ETOrvexMaterializer";
constexpr int32_t kOrvexConvertFnId = FN_CONVERT;
constexpr int32_t kOrvexCastFnId = FN_CAST;
// The node types of ETColumnRef, ETDefault and ETNull.
constexpr int32_t kOrvexColumnRefNodeType = 18;
constexpr int32_t kOrvexDefaultNodeType = 21;
constexpr int32_t kOrvexNullNodeType = 29;
}  // namespace

ETOrvexMaterializer::ETOrvexMaterializer(DSIExtExecutorContext* executorContext)
    : ETMaterializer(executorContext) {}

ETOrvexMaterializer::~ETOrvexMaterializer() = default;

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeConverted(
    AEValueExpr* node, const Support::SqlTypeMetadata& type) {
    Support::SharedPtr<ETValueExpr> value = MaterializeValueExpr(node);
    ETMaterializerUtils::ConvertValueIfNeeded(node, type, value, GetConversionListener());
    return value;
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeConversionFn(AEScalarFn* node) {
    if (!node->HasArguments() || node->GetArguments()->GetNumChildren() == 0) {
        ThrowAEInvalidAet(kOrvexMaterializerUnit, __LINE__);
    }
    AEValueExpr* argument = node->GetArguments()->GetValue(0);
    Support::SharedPtr<ETValueExpr> value = MaterializeValueExpr(argument);
    const Support::SqlTypeMetadata& own = *argument->GetMetadata();
    if (!IsSameConversionType(own, *node->GetMetadata())) {
        value = ETConvertFactory::MakeNewConvert(own, value, GetConversionListener());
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
    Support::SharedPtr<ETValueExpr> parameter;
    if (!node->IsReturnValue()) {
        const std::map<uint16_t, ETParameter*>& known = statement->GetETParameters();
        const auto found = known.find(node->GetParameterIndex());
        if (found != known.end()) {
            parameter = Support::SharedPtr<ETValueExpr>(found->second);
        }
    }
    if (parameter.IsNull()) {
        int32_t length = 0;
        const void* data = node->GetInputValue(length);
        parameter = Support::SharedPtr<ETValueExpr>(
            new ETParameter(data, data == nullptr || length < 0 ? 0 : static_cast<uint64_t>(length),
                            node->UseDefaultValue(), static_cast<Support::SqlData*>(node->GetOutputValue())));
        statement->RegisterETParameter(node->GetParameterIndex(), parameter->GetAsParameter());
    }
    // The value's bytes are of the bound type; a statement that reads it as another converts it here,
    // so that text that spells no number fails as a cast of it does.
    if (const Support::SqlTypeMetadata* bound = node->GetBoundValueMetadata()) {
        return ETConvertFactory::MakeNewConvert(*bound, parameter, GetConversionListener());
    }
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

Support::SharedPtr<ETSetClause> ETOrvexMaterializer::MaterializeSetClause(AESetClause* node) {
    ETDmlMaterializer dml(this);
    return dml.MaterializeSetClause(node);
}

// Relational operations.

namespace {

// The sort keys of the node's output columns, 0, 1, 2 ... ascending, when none are given.
void SortOnAllColumns(AERelationalExpr* node, std::vector<AESortSpec>& io_sortSpecs) {
    if (!io_sortSpecs.empty()) {
        return;
    }
    const uint16_t count = node->GetColumnCount();
    for (uint16_t i = 0; i < count; ++i) {
        io_sortSpecs.push_back({i, true});
    }
}

// Drops the repeated rows of the sorted input; every output column of the node is a key.
Support::AutoPtr<ETRelationalExpr> BuildDistinctMove(Support::AutoPtr<ETSort> sort, AERelationalExpr* node,
                                                     const std::vector<AESortSpec>& sortSpecs,
                                                     DSIExtExecutorContext& executor, const char* operation) {
    if (sortSpecs.size() != node->GetColumnCount()) {
        ThrowSEInvalidOperation(operation, kOrvexMaterializerUnit, __LINE__);
    }
    std::vector<uint16_t> keys;
    for (const AESortSpec& spec : sortSpecs) {
        keys.push_back(spec.m_columnNumber);
    }
    Support::AutoPtr<DSI::ColumnsView> keyView(new DSI::ColumnsView(keys, node->GetColumnsView()));
    return Support::AutoPtr<ETRelationalExpr>(new ETDistinctMove(std::move(sort), std::move(keyView), keys,
                                                                 executor.GetCancelFlag(),
                                                                 *executor.GetDataEngineContext()));
}

Support::AutoPtr<ETRelationalExpr> LinkRelationalNode(AERelationalExpr* node,
                                                      Support::AutoPtr<ETRelationalExpr> result) {
    node->SetETRelationalExpr(result.get());
    return result;
}

}  // namespace

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeCrossJoin(AECrossJoin* node,
                                                                             IPushDownContainer* container) {
    return ETJoinMaterializer(this).MaterializeCrossJoin(node, container);
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeDistinct(AEDistinct* node,
                                                                            IPushDownContainer* container) {
    std::vector<AESortSpec> sortSpecs;
    Support::AutoPtr<ETSort> sort = BuildSort(container, node->GetOperand(), sortSpecs, false);
    return LinkRelationalNode(node, BuildDistinctMove(std::move(sort), node, sortSpecs, *GetExecutorContext(),
                                                      "MaterializeDistinct"));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeDummyTable(AEDummyTable*,
                                                                              IPushDownContainer*) {
    return Support::AutoPtr<ETRelationalExpr>(new ETDummyTable());
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeExcept(AEExcept*, IPushDownContainer*) {
    ThrowSEInvalidOperation("MaterializeExcept", kOrvexMaterializerUnit, __LINE__);
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeIntersect(AENode*, IPushDownContainer*) {
    ThrowSEInvalidOperation("MaterializeIntersect", kOrvexMaterializerUnit, __LINE__);
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeJoin(AEJoin* node,
                                                                        IPushDownContainer* container) {
    return ETJoinMaterializer(this).MaterializeJoin(node, container);
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeProject(AEProject* node,
                                                                           IPushDownContainer* container) {
    // Filters name the relations that define their columns, not the projection: they pass unchanged.
    ETPushDownContainer local(container);
    ETMaterializerUtils::PassFiltersThrough(container, local);
    AERelationalExpr* operand = node->GetOperand();
    Support::AutoPtr<ETRelationalExpr> input = MaterializeRelationalExpr(operand, &local);

    // Over a join, a projected column reads the join's row rather than its table's: the join answers
    // NULL for the side it pads. A column of a relation outside the join (an outer reference) keeps
    // reading its own relation.
    ETRelationalExpr* join = operand->GetNodeType() == AE_NT_JOIN ? operand->GetETRelationalExpr() : nullptr;
    AEValueList* projection = node->GetProjectionList();
    Support::AutoPtr<ETValueList> values(new ETValueList());
    for (uint64_t i = 0; i < projection->GetNumChildren(); ++i) {
        Support::SharedPtr<ETValueExpr> value = MaterializeValueExpr(projection->GetValue(i));
        uint16_t offset = 0;
        if (join != nullptr && value->GetNodeType() == kOrvexColumnRefNodeType) {
            auto* column = static_cast<ETColumnRef*>(value.Get());
            if (ETMaterializerUtils::FindColumnOffsetInJoin(operand, column->GetRelation(), offset)) {
                value = new ETColumnRef(join, static_cast<uint16_t>(column->GetColumnNumber() + offset));
            }
        }
        values->AddNode(std::move(value));
    }
    return LinkRelationalNode(node, Support::AutoPtr<ETRelationalExpr>(
                                        new ETProject(std::move(input), std::move(values), projection)));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSelect(AESelect* node,
                                                                          IPushDownContainer* container) {
    ETPushDownContainer local(container);
    if (container != nullptr && container->GetSort() != nullptr) {
        local.SetSort(container->GetSort());
    }
    ETMaterializerUtils::PassFiltersThrough(container, local);
    PushDownFilterList conjuncts;
    ETMaterializerUtils::CreatePushDownFilters(node->GetSelectCond(), conjuncts);
    for (const auto& filter : conjuncts) {
        local.AddFilter(filter.get());
    }
    Support::AutoPtr<ETRelationalExpr> input = MaterializeRelationalExpr(node->GetOperand(), &local);
    Support::AutoPtr<AEBooleanExpr> residual =
        ETMaterializerUtils::RemovePushedConjuncts(node->GetSelectCond(), local);
    if (residual == nullptr) {
        // Everything was taken below: the selection has no node of its own.
        return LinkRelationalNode(node, std::move(input));
    }
    Support::AutoPtr<ETBooleanExpr> condition = MaterializeBooleanExpr(residual.get());
    ETMaterializerUtils::RetainCondition(GetExecutorContext(), std::move(residual));
    return LinkRelationalNode(
        node, Support::AutoPtr<ETRelationalExpr>(new ETSelect(std::move(input), std::move(condition))));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSort(AESort* node,
                                                                        IPushDownContainer* container) {
    std::vector<AESortSpec> sortSpecs = node->GetSortSpecs();
    return LinkRelationalNode(node, BuildSort(container, node->GetOperand(), sortSpecs, false));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSubQuery(AESubQuery* node,
                                                                            IPushDownContainer* container) {
    // Read again for every outer row, an uncorrelated derived table is computed once: filters reading
    // other relations stay above it, where they would make it depend on the outer row.
    const bool readOnce = !node->IsCorrelated() && ETPushDownContainer::IsRescanned(container);
    ETPushDownContainer offered(container);
    if (readOnce) {
        ETSelfContainedFilters::Collect(node, container, offered);
    }
    ETPushDownContainer local(container);
    if (readOnce) {
        local.MarkReadOnce();
    }
    PushDownFilterList translated;
    ETMaterializerUtils::PushDownThroughSubquery(GetExecutorContext(), node, readOnce ? &offered : container,
                                                 local, translated);
    Support::AutoPtr<ETRelationalExpr> input = MaterializeRelationalExpr(node->GetOperand(), &local);
    if (node->IsCorrelated() || (node->GetScopeFlag() && !readOnce) ||
        !local.GetReferencedRelations().empty()) {
        return LinkRelationalNode(node, Support::AutoPtr<ETRelationalExpr>(new ETSubQuery(
                                            std::move(input), node->IsCorrelated(),
                                            node->IsOuterJoinOperand(), node->GetScopeFlag())));
    }
    // It depends on nothing outside itself: read once.
    Support::AutoPtr<ETRelationalExpr> cache(
        new ETRelationalCache(std::move(input), ETMaterializerUtils::GetAllColumnsView(node),
                              GetExecutorContext()->GetCancelFlag()));
    if (node->IsOuterJoinOperand()) {
        // The cache knows nothing of outer joins: the subquery node answers NULL for its columns when
        // the join pads the row, as a table does.
        cache.reset(new ETSubQuery(std::move(cache), false, true, false));
    }
    return LinkRelationalNode(node, std::move(cache));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTable(AETable* node,
                                                                         IPushDownContainer* container) {
    return ETTableMaterializer(this).Materialize(node, container);
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTableConstructor(AETableConstructor* node,
                                                                                    IPushDownContainer*) {
    return LinkRelationalNode(node, Support::AutoPtr<ETRelationalExpr>(
                                        new ETTableConstructor(MaterializeValueList(node->GetOperand()))));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTop(AETop* node,
                                                                       IPushDownContainer* container) {
    return LinkRelationalNode(node,
                              BuildTop(container, node, node->GetTopNExpr(), node->IsPercent(), nullptr));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTopNSort(AETopNSort* node,
                                                                            IPushDownContainer* container) {
    return LinkRelationalNode(
        node, BuildTop(container, node, node->GetTopNExpr(), node->IsPercent(), &node->GetSortSpecs()));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeUnion(AEUnion* node,
                                                                         IPushDownContainer* container) {
    if (node->IsAllOptPresent()) {
        return LinkRelationalNode(node, BuildUnionAll(container, node));
    }
    // UNION is UNION ALL sorted on every column, repeated rows dropped.
    std::vector<AESortSpec> sortSpecs;
    Support::AutoPtr<ETSort> sort = BuildSort(container, node, sortSpecs, true);
    return LinkRelationalNode(
        node, BuildDistinctMove(std::move(sort), node, sortSpecs, *GetExecutorContext(), "MaterializeUnion"));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeInsertionTable(AEInsertionTable* node,
                                                                                  IPushDownContainer*) {
    Support::IWarningListener* listener = GetExecutorContext()->GetWarningListener();
    std::vector<Support::AutoPtr<ETRelationalExpr>> rows;
    for (uint64_t r = 0; r < node->GetNumChildren(); ++r) {
        AEValueList* row = node->GetChild(r)->GetAsValueList();
        Support::AutoPtr<ETValueList> values(new ETValueList());
        for (uint64_t i = 0; i < row->GetNumChildren(); ++i) {
            AEValueExpr* value = row->GetValue(i);
            Support::SharedPtr<ETValueExpr> built = MaterializeValueExpr(value);
            // DEFAULT and NULL take the column's type where they are written.
            if (built->GetNodeType() != kOrvexDefaultNodeType && built->GetNodeType() != kOrvexNullNodeType) {
                ETMaterializerUtils::ConvertValueIfNeeded(
                    value, *node->GetColumn(static_cast<uint16_t>(i))->GetMetadata(), built, listener);
            }
            values->AddNode(std::move(built));
        }
        rows.emplace_back(new ETTableConstructor(std::move(values)));
    }
    if (rows.empty()) {
        ThrowSEInvalidArgument(kOrvexMaterializerUnit, __LINE__);
    }
    // Joined pairwise, level by level, the rows keep their order while the tree stays as shallow as it
    // can be: a chain one node deeper per row would make reading and destroying a long VALUES list
    // recurse once per row.
    while (rows.size() > 1) {
        std::vector<Support::AutoPtr<ETRelationalExpr>> joined;
        for (size_t i = 0; i + 1 < rows.size(); i += 2) {
            joined.emplace_back(new ETUnionAll(std::move(rows[i]), std::move(rows[i + 1])));
        }
        if (rows.size() % 2 != 0) {
            joined.push_back(std::move(rows.back()));
        }
        rows = std::move(joined);
    }
    return std::move(rows.front());
}

Support::AutoPtr<ETProcedure> ETOrvexMaterializer::MaterializeProcedure(AEProcedure* node) {
    // Asked first, so that a node without a procedure builds nothing.
    DSIExtProcedure* procedure = node->GetProcedure();
    Support::AutoPtr<ETValueList> arguments;
    if (node->HasArguments()) {
        arguments = ETMaterializerUtils::MaterializeArgumentList(*this, node->GetArguments(),
                                                                 node->GetExpectedArgMetadata());
    } else {
        arguments.reset(new ETValueList());
    }
    return Support::AutoPtr<ETProcedure>(new ETProcedure(procedure, &node->GetExpectedArgMetadata(),
                                                         std::move(arguments), node->HasReturnValueMarker()));
}

Support::AutoPtr<ETSort> ETOrvexMaterializer::BuildSort(IPushDownContainer* container, AERelationalExpr* node,
                                                        std::vector<AESortSpec>& sortSpecs, bool isUnion) {
    ETPushDownContainer local(container);
    ETMaterializerUtils::PassFiltersThrough(container, local);
    SortOnAllColumns(node, sortSpecs);
    Support::AutoPtr<ETRelationalExpr> input;
    if (isUnion) {
        input = BuildUnionAll(&local, node->GetAsUnion());
        node->SetETRelationalExpr(input.get());
    } else {
        input = MaterializeRelationalExpr(node, &local);
    }
    std::vector<SortSpec> keys;
    for (const AESortSpec& spec : sortSpecs) {
        keys.push_back({spec.m_columnNumber, static_cast<uint8_t>(spec.m_isAscending ? 1 : 0)});
    }
    DSIExtExecutorContext* executor = GetExecutorContext();
    Support::AutoPtr<ETSort> sort(new ETSort(std::move(input), ETMaterializerUtils::GetAllColumnsView(node),
                                             keys, executor->GetCancelFlag(),
                                             *executor->GetDataEngineContext()));
    // A relation outside the sorted rows that a condition below reads: when it moves to another row the
    // sorted rows are stale.
    for (AERelationalExpr* relation : local.GetReferencedRelations()) {
        ETRelationalExpr* outer = relation->GetETRelationalExpr();
        if (outer == nullptr) {
            ThrowSELogicError(kOrvexMaterializerUnit, __LINE__);
        }
        outer->RegisterCacheInvalidationListener(sort.get());
        sort->SetReadOnFirstMove();
    }
    return sort;
}

Support::AutoPtr<ETTop> ETOrvexMaterializer::BuildTop(IPushDownContainer* container,
                                                      AEUnaryRelationalExpr* node, AEValueExpr* rowCount,
                                                      bool isPercent,
                                                      const std::vector<AESortSpec>* sortSpecs) {
    AERelationalExpr* operand = node->GetOperand();
    // No filter passes a TOP: below it a filter would pick the first n matching rows instead of the
    // matching rows among the first n. Without a sort of its own, the sort offered from above still
    // holds.
    ETPushDownContainer local(container);
    if (sortSpecs == nullptr && container != nullptr && container->GetSort() != nullptr) {
        local.SetSort(container->GetSort());
    }
    Support::AutoPtr<ETRelationalExpr> input;
    if (sortSpecs != nullptr) {
        std::vector<AESortSpec> copy = *sortSpecs;
        input = BuildSort(&local, operand, copy, false);
    } else {
        input = MaterializeRelationalExpr(operand, &local);
    }
    Support::AutoPtr<Support::SqlTypeMetadata> countType =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(isPercent ? 8 : -5, false, 0);
    Support::SharedPtr<ETValueExpr> count = MaterializeValueExpr(rowCount);
    ETMaterializerUtils::ConvertValueIfNeeded(rowCount, *countType, count,
                                              GetExecutorContext()->GetWarningListener());
    return Support::AutoPtr<ETTop>(
        new ETTop(std::move(input), std::move(count), isPercent, node->GetColumnCount()));
}

Support::AutoPtr<ETUnionAll> ETOrvexMaterializer::BuildUnionAll(IPushDownContainer* container,
                                                                AEUnion* node) {
    // No filter is offered to the branches of a union.
    ETPushDownContainer leftContainer(container);
    ETPushDownContainer rightContainer(container);
    Support::IWarningListener* listener = GetExecutorContext()->GetWarningListener();
    std::vector<Support::SqlTypeMetadata*> types;
    for (uint16_t i = 0; i < node->GetColumnCount(); ++i) {
        types.push_back(node->GetColumn(i)->GetMetadata());
    }
    Support::AutoPtr<ETRelationalExpr> left =
        MaterializeRelationalExpr(node->GetLeftOperand(), &leftContainer);
    ETMaterializerUtils::ConvertColumnsIfNeeded(types, node->GetLeftOperand(), left, listener);
    Support::AutoPtr<ETRelationalExpr> right =
        MaterializeRelationalExpr(node->GetRightOperand(), &rightContainer);
    ETMaterializerUtils::ConvertColumnsIfNeeded(types, node->GetRightOperand(), right, listener);
    return Support::AutoPtr<ETUnionAll>(new ETUnionAll(std::move(left), std::move(right)));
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
