#include "SQLEngine/Materializer/ETMaterializerUtils.h"

#include <unordered_set>
#include <utility>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtParameterDescription.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/ETree/ETConvertFactory.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine::ETMaterializerUtils {

namespace {

// The input/output type of a procedure's return value.
constexpr int32_t kMaterializerReturnValueKind = 5;

bool IsTextType(const Support::SqlTypeMetadata& type) {
    return type.IsCharacter() || type.IsWideCharacter();
}

// A call that leaves out the return value its procedure declares, and starts with a placeholder, has
// its arguments one place behind the procedure's parameters.
bool ArgumentsFollowReturnValue(AEValueList* arguments,
                                const std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>& expected) {
    AENode* parent = arguments->GetParent();
    if (parent == nullptr || parent->GetNodeType() != AE_NT_PROCEDURE || expected.empty() ||
        arguments->GetNumChildren() == 0) {
        return false;
    }
    const auto* parameters = parent->GetAsRelationalExpr()->GetAsProcedure()->GetProcedure()->GetParameters();
    bool declaresReturnValue = false;
    if (parameters != nullptr) {
        for (const auto& parameter : *parameters) {
            if (parameter->m_parameterIndex == 0 && parameter->m_kind == kMaterializerReturnValueKind) {
                declaresReturnValue = true;
            }
        }
    }
    AEValueExpr* first = arguments->GetValue(0);
    return declaresReturnValue && first->GetNodeType() == AE_NT_PARAMETER &&
           first->GetAsParameter()->GetInputOutputType() != kMaterializerReturnValueKind;
}

ETRelationalExpr* SourceRelationOf(const AEColumn& column) {
    if (column.GetSourceRelation() != nullptr) {
        return column.GetSourceRelation();
    }
    AENamedRelationalExpr* named = column.GetNamedRelationalExpr();
    return named == nullptr ? nullptr : named->GetETRelationalExpr();
}

// The execution nodes made for the relations of the tree, gathered once: every column of a statement
// asks, and a tree can hold thousands of conditions.
std::unordered_set<const ETRelationalExpr*> RelationsHeldBy(AERelationalExpr* tree) {
    std::unordered_set<const ETRelationalExpr*> held;
    AETreeWalker walker(tree);
    while (walker.HasMore()) {
        AENode* node = walker.GetNext();
        if (node->IsRelationalExpr() && node->GetAsRelationalExpr()->GetETRelationalExpr() != nullptr) {
            held.insert(node->GetAsRelationalExpr()->GetETRelationalExpr());
        }
    }
    return held;
}

void RebindColumnToJoin(AEColumn& column, AERelationalExpr* tree,
                        const std::unordered_set<const ETRelationalExpr*>& held,
                        ETRelationalExpr* newRelation) {
    ETRelationalExpr* source = SourceRelationOf(column);
    if (source == nullptr || held.count(source) == 0) {
        return;
    }
    column.SetSourceRelation(newRelation);
    uint16_t offset = 0;
    if (FindColumnOffsetInJoin(tree, source, offset)) {
        column.SetColumnNum(static_cast<uint16_t>(column.GetColumnNum() + offset));
    }
}

template <class Change>
void ForEachProxyColumn(AENode* expression, Change change) {
    AETreeWalker walker(expression);
    while (walker.HasMore()) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_PROXY_COLUMN) {
            change(*node->GetAsValueExpr()->GetAsProxyColumn());
        }
    }
}

}  // namespace

bool IsSameType(const Support::SqlTypeMetadata& expected, const Support::SqlTypeMetadata& actual) {
    if (expected.GetDatetimeIntervalCode() != actual.GetDatetimeIntervalCode() ||
        expected.GetSqlType() != actual.GetSqlType()) {
        return false;
    }
    if (expected.GetDatetimeIntervalCode() == 0 && IsTextType(expected) && IsTextType(actual)) {
        return expected.GetEncoding() == actual.GetEncoding();
    }
    if (expected.IsBinary() || IsTextType(expected)) {
        return expected.GetLength() == actual.GetLength();
    }
    if (expected.IsExactNumeric()) {
        return expected.GetScale() == actual.GetScale() && expected.GetPrecision() == actual.GetPrecision();
    }
    if (expected.IsInterval()) {
        return expected.GetLength() == actual.GetLength() && expected.GetPrecision() == actual.GetPrecision();
    }
    // The length of the remaining types (a column's display width, an expression's byte count) says
    // nothing about their values, so it would only put a conversion on every row.
    return expected.GetScale() == actual.GetScale() && expected.GetPrecision() == actual.GetPrecision() &&
           expected.IsUnsigned() == actual.IsUnsigned();
}

void ConvertValueIfNeeded(AEValueExpr* node, const Support::SqlTypeMetadata& expected,
                          Support::SharedPtr<ETValueExpr>& io_value, Support::IWarningListener* listener) {
    const Support::SqlTypeMetadata& own = *node->GetMetadata();
    if (!IsSameType(expected, own)) {
        io_value = ETConvertFactory::MakeNewConvert(own, io_value, listener);
    }
}

void ConvertSubqueryColumnIfNeeded(const Support::SqlTypeMetadata& expected, AERelationalExpr* node,
                                   Support::AutoPtr<ETRelationalExpr>& io_relation,
                                   Support::IWarningListener* listener) {
    Support::SqlTypeMetadata* own = node->GetColumn(0)->GetMetadata();
    if (!IsSameType(expected, *own)) {
        io_relation = ETConvertFactory::MakeNewRelationalConvert(own, std::move(io_relation), listener);
    }
}

void ConvertColumnsIfNeeded(const std::vector<Support::SqlTypeMetadata*>& expected, AERelationalExpr* node,
                            Support::AutoPtr<ETRelationalExpr>& io_relation,
                            Support::IWarningListener* listener) {
    const uint16_t count = node->GetColumnCount();
    std::vector<Support::SqlTypeMetadata*> inputTypes(count, nullptr);
    bool anyConverted = false;
    for (uint16_t column = 0; column < count && column < expected.size(); ++column) {
        Support::SqlTypeMetadata* own = node->GetColumn(column)->GetMetadata();
        if (expected[column] != nullptr && !IsSameType(*expected[column], *own)) {
            inputTypes[column] = own;
            anyConverted = true;
        }
    }
    if (anyConverted) {
        io_relation =
            ETConvertFactory::MakeNewRelationalConvert(inputTypes, std::move(io_relation), listener);
    }
}

Support::AutoPtr<ETValueList> MaterializeArgumentList(
    ETMaterializer& materializer, AEValueList* arguments,
    const std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>& expected) {
    Support::AutoPtr<ETValueList> list(new ETValueList());
    const size_t shift = ArgumentsFollowReturnValue(arguments, expected) ? 1 : 0;
    Support::IWarningListener* listener = materializer.GetExecutorContext()->GetWarningListener();
    for (uint64_t index = 0; index < arguments->GetNumChildren(); ++index) {
        AEValueExpr* argument = arguments->GetValue(index);
        Support::SharedPtr<ETValueExpr> value = materializer.MaterializeValueExpr(argument);
        const size_t slot = static_cast<size_t>(index) + shift;
        if (slot < expected.size() && expected[slot] != nullptr) {
            ConvertValueIfNeeded(argument, *expected[slot], value, listener);
        }
        list->AddNode(std::move(value));
    }
    return list;
}

void SetProxyColumnsRelation(AENode* expression, AERelationalExpr* relation) {
    ForEachProxyColumn(expression, [relation](AEProxyColumn& proxy) { proxy.SetRelationalExpr(relation); });
}

void SetProxyColumnsScope(AENode* expression, AEQueryScope* scope) {
    ForEachProxyColumn(expression, [scope](AEProxyColumn& proxy) { proxy.SetQueryScope(scope); });
}

bool FindColumnOffsetInJoin(AERelationalExpr* node, ETRelationalExpr* target, uint16_t& io_offset) {
    while (true) {
        if (target != nullptr && node->GetETRelationalExpr() == target) {
            return true;
        }
        const AENodeType type = node->GetNodeType();
        if (type == AE_NT_SELECT) {
            node = node->GetAsUnaryRelationalExpr()->GetOperand();
            continue;
        }
        if (type != AE_NT_JOIN && type != AE_NT_CROSS_JOIN) {
            return false;
        }
        AEBinaryRelationalExpr* join = node->GetAsBinaryRelationalExpr();
        uint16_t offset = io_offset;
        if (FindColumnOffsetInJoin(join->GetLeftOperand(), target, offset)) {
            io_offset = offset;
            return true;
        }
        offset = static_cast<uint16_t>(io_offset + join->GetLeftOperand()->GetColumnCount());
        if (FindColumnOffsetInJoin(join->GetRightOperand(), target, offset)) {
            io_offset = offset;
            return true;
        }
        return false;
    }
}

void RebindColumnsToJoin(AENode* expression, const AENode* untouched, AERelationalExpr* tree,
                         ETRelationalExpr* newRelation) {
    const std::unordered_set<const ETRelationalExpr*> held = RelationsHeldBy(tree);
    AETreeWalker walker(expression);
    while (walker.HasMore()) {
        AENode* node = walker.GetNext();
        if (node == untouched) {
            walker.SkipCurSubTree();
        } else if (node->GetNodeType() == AE_NT_COLUMN) {
            RebindColumnToJoin(*node->GetAsValueExpr()->GetAsColumn(), tree, held, newRelation);
        }
    }
}

}  // namespace Orvex::SQLEngine::ETMaterializerUtils
