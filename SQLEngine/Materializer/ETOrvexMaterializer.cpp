#include "SQLEngine/Materializer/ETOrvexMaterializer.h"

#include <cstdint>
#include <utility>

#include "DSI/ColumnsView.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETConvertFactory.h"
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/ETree/Relational/ETProject.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/ETree/Relational/ETTop.h"
#include "SQLEngine/ETree/Relational/ETUnionAll.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/Materializer/ETJoinMaterializer.h"
#include "SQLEngine/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Materializer/ETPushDownUtils.h"
#include "SQLEngine/Materializer/ETTableMaterializer.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

ETOrvexMaterializer::ETOrvexMaterializer(DSIExtExecutorContext* executorContext)
    : ETMaterializer(executorContext) {}

ETOrvexMaterializer::~ETOrvexMaterializer() = default;

// Boolean and value operations.

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeAnd(AEAnd*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeBooleanTrue(AEBooleanTrue*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeExistsPredicate(AEExistsPredicate*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeLikePredicate(AELikePredicate*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeNot(AENot*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeNullPredicate(AENullPredicate*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeOr(AEOr*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeAggrFunction(AEAggrFunction*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeColumn(AEColumn*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeCountStarAggrFunction(
    AECountStarAggrFunction*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeDefault(AEDefault*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeLiteral(AELiteral*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeIntervalLiteral(AEIntervalLiteral*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeNull(AENull*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeParameter(AEParameter*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeProxyColumn(AEProxyColumn*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeRename(AERename*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeScalarFn(AEScalarFn*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSearchedCase(AESearchedCase*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSearchedWhenClause(AESearchedWhenClause*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSimpleCase(AESimpleCase*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSimpleWhenClause(AESimpleWhenClause*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeValueSubQuery(AEValueSubQuery*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETSetClause> ETOrvexMaterializer::MaterializeSetClause(AESetClause*) {
    ThrowFeatureNotSupported();
}

// Relational operations.

namespace {

constexpr const char* kRelationalMaterializerUnit = "Materializer\\ETOrvexMaterializer";

// Whether the execution node was built for the node or for one below it through joins, cross joins
// and selections; io_offset grows by the columns that precede it in the joined row.
bool FindRelationInJoinTree(AERelationalExpr* node, const ETRelationalExpr* target, uint16_t& io_offset) {
    while (node->GetETRelationalExpr() != target) {
        switch (node->GetNodeType()) {
        case AE_NT_SELECT:
            node = node->GetAsUnaryRelationalExpr()->GetOperand();
            continue;
        case AE_NT_JOIN:
        case AE_NT_CROSS_JOIN: {
            AEBinaryRelationalExpr* join = node->GetAsBinaryRelationalExpr();
            if (FindRelationInJoinTree(join->GetLeftOperand(), target, io_offset)) {
                return true;
            }
            uint16_t rightOffset = 0;
            if (!FindRelationInJoinTree(join->GetRightOperand(), target, rightOffset)) {
                return false;
            }
            io_offset =
                static_cast<uint16_t>(io_offset + join->GetLeftOperand()->GetColumnCount() + rightOffset);
            return true;
        }
        default:
            return false;
        }
    }
    return true;
}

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
                                                     DSIExtDataEngineContext& context,
                                                     const char* operation) {
    if (sortSpecs.size() != node->GetColumnCount()) {
        ThrowSEInvalidOperation(operation, kRelationalMaterializerUnit, __LINE__);
    }
    std::vector<uint16_t> keys;
    for (const AESortSpec& spec : sortSpecs) {
        keys.push_back(spec.m_columnNumber);
    }
    Support::AutoPtr<DSI::ColumnsView> keyView(new DSI::ColumnsView(keys, node->GetColumnsView()));
    return Support::AutoPtr<ETRelationalExpr>(
        new ETDistinctMove(std::move(sort), std::move(keyView), keys, context));
}

// Whether a consumer expecting one type reads a value of the other as it is. Lengths count only for
// intervals (their leading precision): a shorter character or binary value is read whole, and the
// length the descriptions of other types carry differs between tables and expressions for one type.
bool ReadsAsIs(const Support::SqlTypeMetadata& expected, const Support::SqlTypeMetadata& actual) {
    if (expected.GetSqlType() != actual.GetSqlType() ||
        expected.GetDatetimeIntervalCode() != actual.GetDatetimeIntervalCode() ||
        expected.IsUnsigned() != actual.IsUnsigned()) {
        return false;
    }
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    if (types.IsExactNumericType(expected.GetSqlType())) {
        return expected.GetScale() == actual.GetScale() && expected.GetPrecision() == actual.GetPrecision();
    }
    if (types.IsIntervalType(expected.GetSqlType())) {
        return expected.GetLength() == actual.GetLength() && expected.GetPrecision() == actual.GetPrecision();
    }
    return !types.IsDatetimeType(expected.GetSqlType()) || expected.GetPrecision() == actual.GetPrecision();
}

// The value read as the expected type: wrapped in a conversion from the node's own type when that is
// another.
Support::SharedPtr<ETValueExpr> ConvertRelationalValue(AEValueExpr* node,
                                                       const Support::SqlTypeMetadata& expected,
                                                       Support::SharedPtr<ETValueExpr> value,
                                                       Support::IWarningListener* listener) {
    if (ReadsAsIs(expected, *node->GetMetadata())) {
        return value;
    }
    return ETConvertFactory::MakeNewConvert(*node->GetMetadata(), std::move(value), listener);
}

// The rows of a UNION branch read as the union's column types.
Support::AutoPtr<ETRelationalExpr> ConvertUnionBranch(AEUnion* node, AERelationalExpr* branch,
                                                      Support::AutoPtr<ETRelationalExpr> rows,
                                                      Support::IWarningListener* listener) {
    std::vector<Support::SqlTypeMetadata*> types(node->GetColumnCount(), nullptr);
    bool converts = false;
    for (uint16_t i = 0; i < types.size(); ++i) {
        Support::SqlTypeMetadata* own = branch->GetColumn(i)->GetMetadata();
        if (!ReadsAsIs(*node->GetColumn(i)->GetMetadata(), *own)) {
            types[i] = own;
            converts = true;
        }
    }
    return converts ? ETConvertFactory::MakeNewRelationalConvert(types, std::move(rows), listener)
                    : std::move(rows);
}

Support::AutoPtr<ETRelationalExpr> LinkRelation(AERelationalExpr* node,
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
    return LinkRelation(
        node, BuildDistinctMove(std::move(sort), node, sortSpecs,
                                *GetExecutorContext()->GetDataEngineContext(), "MaterializeDistinct"));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeDummyTable(AEDummyTable*,
                                                                              IPushDownContainer*) {
    return Support::AutoPtr<ETRelationalExpr>(new ETDummyTable());
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeExcept(AEExcept*, IPushDownContainer*) {
    ThrowSEInvalidOperation("MaterializeExcept", kRelationalMaterializerUnit, __LINE__);
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeIntersect(AENode*, IPushDownContainer*) {
    ThrowSEInvalidOperation("MaterializeIntersect", kRelationalMaterializerUnit, __LINE__);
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
        if (join != nullptr && value->GetNodeType() == 18) {
            auto* column = static_cast<ETColumnRef*>(value.Get());
            if (FindRelationInJoinTree(operand, column->GetRelation(), offset)) {
                value = new ETColumnRef(join, static_cast<uint16_t>(column->GetColumnNumber() + offset));
            }
        }
        values->AddNode(std::move(value));
    }
    return LinkRelation(node, Support::AutoPtr<ETRelationalExpr>(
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
        return LinkRelation(node, std::move(input));
    }
    Support::AutoPtr<ETBooleanExpr> condition = MaterializeBooleanExpr(residual.get());
    ETMaterializerUtils::RetainCondition(GetExecutorContext(), std::move(residual));
    return LinkRelation(
        node, Support::AutoPtr<ETRelationalExpr>(new ETSelect(std::move(input), std::move(condition))));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSort(AESort* node,
                                                                        IPushDownContainer* container) {
    std::vector<AESortSpec> sortSpecs = node->GetSortSpecs();
    return LinkRelation(node, BuildSort(container, node->GetOperand(), sortSpecs, false));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSubQuery(AESubQuery* node,
                                                                            IPushDownContainer* container) {
    ETPushDownContainer local(container);
    PushDownFilterList translated;
    ETMaterializerUtils::PushDownThroughSubquery(GetExecutorContext(), node, container, local, translated);
    Support::AutoPtr<ETRelationalExpr> input = MaterializeRelationalExpr(node->GetOperand(), &local);
    if (node->IsCorrelated() || node->GetScopeFlag() || !local.GetReferencedRelations().empty()) {
        return LinkRelation(node, Support::AutoPtr<ETRelationalExpr>(
                                      new ETSubQuery(std::move(input), node->IsCorrelated(),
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
    return LinkRelation(node, std::move(cache));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTable(AETable* node,
                                                                         IPushDownContainer* container) {
    return ETTableMaterializer(this).Materialize(node, container);
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTableConstructor(AETableConstructor* node,
                                                                                    IPushDownContainer*) {
    return LinkRelation(node, Support::AutoPtr<ETRelationalExpr>(
                                  new ETTableConstructor(MaterializeValueList(node->GetOperand()))));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTop(AETop* node,
                                                                       IPushDownContainer* container) {
    return LinkRelation(
        node, BuildTop(container, node->GetOperand(), node->GetTopNExpr(), node->IsPercent(), nullptr));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTopNSort(AETopNSort* node,
                                                                            IPushDownContainer* container) {
    return LinkRelation(node, BuildTop(container, node->GetOperand(), node->GetTopNExpr(), node->IsPercent(),
                                       &node->GetSortSpecs()));
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeUnion(AEUnion* node,
                                                                         IPushDownContainer* container) {
    if (node->IsAllOptPresent()) {
        return LinkRelation(node, BuildUnionAll(container, node));
    }
    // UNION is UNION ALL sorted on every column, repeated rows dropped.
    std::vector<AESortSpec> sortSpecs;
    Support::AutoPtr<ETSort> sort = BuildSort(container, node, sortSpecs, true);
    return LinkRelation(node,
                        BuildDistinctMove(std::move(sort), node, sortSpecs,
                                          *GetExecutorContext()->GetDataEngineContext(), "MaterializeUnion"));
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
            if (built->GetNodeType() != 21 && built->GetNodeType() != 29) {
                built =
                    ConvertRelationalValue(value, *node->GetColumn(static_cast<uint16_t>(i))->GetMetadata(),
                                           std::move(built), listener);
            }
            values->AddNode(std::move(built));
        }
        rows.emplace_back(new ETTableConstructor(std::move(values)));
    }
    if (rows.empty()) {
        ThrowSEInvalidArgument(kRelationalMaterializerUnit, __LINE__);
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

Support::AutoPtr<ETProcedure> ETOrvexMaterializer::MaterializeProcedure(AEProcedure*) {
    ThrowFeatureNotSupported();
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
            ThrowSELogicError(kRelationalMaterializerUnit, __LINE__);
        }
        outer->RegisterCacheInvalidationListener(sort.get());
    }
    return sort;
}

Support::AutoPtr<ETTop> ETOrvexMaterializer::BuildTop(IPushDownContainer* container,
                                                      AERelationalExpr* operand, AEValueExpr* rowCount,
                                                      bool isPercent,
                                                      const std::vector<AESortSpec>* sortSpecs) {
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
    Support::SharedPtr<ETValueExpr> count = ConvertRelationalValue(
        rowCount, *countType, MaterializeValueExpr(rowCount), GetExecutorContext()->GetWarningListener());
    return Support::AutoPtr<ETTop>(new ETTop(std::move(input), std::move(count), isPercent));
}

Support::AutoPtr<ETUnionAll> ETOrvexMaterializer::BuildUnionAll(IPushDownContainer* container,
                                                                AEUnion* node) {
    // No filter is offered to the branches of a union.
    ETPushDownContainer leftContainer(container);
    ETPushDownContainer rightContainer(container);
    Support::IWarningListener* listener = GetExecutorContext()->GetWarningListener();
    Support::AutoPtr<ETRelationalExpr> left =
        ConvertUnionBranch(node, node->GetLeftOperand(),
                           MaterializeRelationalExpr(node->GetLeftOperand(), &leftContainer), listener);
    Support::AutoPtr<ETRelationalExpr> right =
        ConvertUnionBranch(node, node->GetRightOperand(),
                           MaterializeRelationalExpr(node->GetRightOperand(), &rightContainer), listener);
    return Support::AutoPtr<ETUnionAll>(new ETUnionAll(std::move(left), std::move(right)));
}

// End of the relational operations.

// Comparisons, arithmetic and aggregation.

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeComparison(AEComparison*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeQuantifiedComparison(
    AEQuantifiedComparison*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeInPredicate(AEInPredicate*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeAdd(AEAdd*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSubtract(AESubtract*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeMultiply(AEMultiply*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeDivide(AEDivide*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeNegate(AENegate*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeAggregate(AEAggregate*,
                                                                             IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

// End of the comparisons, arithmetic and aggregation.

}  // namespace Orvex::SQLEngine
