#include "SQLEngine/AETree/Statement/AECloneValidator.h"

#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAECloneValidatorUnit = "AETree\\Statement\\AECloneValidator";
}  // namespace

void AECloneValidator::Validate(AEStatement* copy) {
    if (copy == nullptr) {
        ThrowSEInvalidArgument(kAECloneValidatorUnit, __LINE__);
    }
    m_pending.clear();
    m_pending.emplace_back(copy, false);
    while (!m_pending.empty()) {
        const auto [node, registerAfterChildren] = m_pending.back();
        m_pending.pop_back();
        if (registerAfterChildren) {
            RegisterRelation(node->GetAsRelationalExpr());
        } else {
            node->Accept(*this);
        }
    }
}

void AECloneValidator::RegisterRelation(AERelationalExpr* relation) {
    AERelationalExpr* source = relation->GetCopySource();
    if (source == nullptr) {
        ThrowSEInvalidArgument(kAECloneValidatorUnit, __LINE__);
    }
    m_copies[source] = relation;
}

void AECloneValidator::VisitColumn(AEColumn* node) {
    AENamedRelationalExpr* source = node->GetNamedRelationalExpr();
    if (source == nullptr) {
        ThrowAEInvalidAet(kAECloneValidatorUnit, __LINE__);
    }
    node->SetNamedRelationalExpr(
        CopyOf(static_cast<AERelationalExpr*>(source), __LINE__)->GetAsNamedRelationalExpr());
}

void AECloneValidator::VisitProxyColumn(AEProxyColumn* node) {
    AEQueryOperation* source = node->GetRelationalExpr();
    if (source == nullptr) {
        ThrowAEInvalidAet(kAECloneValidatorUnit, __LINE__);
    }
    AEQueryOperation* copy = CopyOf(source->GetAsRelationalExpr(), __LINE__);
    node->SetRelationalExpr(copy);
}

void AECloneValidator::VisitIntersect(AENode*) {
    ThrowSEInvalidOperation("VisitIntersect", kAECloneValidatorUnit, __LINE__);
}

void AECloneValidator::DefaultVisit(AENode* node) {
    switch (node->GetNodeType()) {
    // Relations that column references name: registered before their operands are walked.
    case AE_NT_TABLE:
    case AE_NT_AGGREGATE:
    case AE_NT_TABLE_CONSTRUCTOR:
    case AE_NT_UNION:
    case AE_NT_EXCEPT:
        RegisterRelation(node->GetAsRelationalExpr());
        ScheduleChildren(node, node->GetNumChildren());
        return;
    // A derived table: its own query first, so the columns inside it bind below it.
    case AE_NT_SUBQUERY:
        m_pending.emplace_back(node, true);
        ScheduleChildren(node, node->GetNumChildren());
        return;
    // The row count and the sort keys refer to the operand's output, not to relations.
    case AE_NT_TOP:
    case AE_NT_TOP_N_SORT:
    case AE_NT_SORT:
        ScheduleChildren(node, 1);
        return;
    // Statements that are never cloned.
    case AE_NT_CREATE_INDEX:
    case AE_NT_CREATE_TABLE:
    case AE_NT_DROP_INDEX:
    case AE_NT_DROP_TABLE:
    case AE_NT_INSERT_DEFAULTS:
        AENodeVisitor::DefaultVisit(node);
        return;
    // A procedure's arguments are walked like any children: a call written without an argument list
    // has nothing to rebind, and must still be cloned to run.
    default:
        ScheduleChildren(node, node->GetNumChildren());
        return;
    }
}

void AECloneValidator::ScheduleChildren(AENode* node, uint64_t count) {
    // Pushed last first, so they are walked first to last.
    for (uint64_t i = count; i > 0; --i) {
        AENode* child = node->GetChild(i - 1);
        if (child != nullptr) {
            m_pending.emplace_back(child, false);
        }
    }
}

AERelationalExpr* AECloneValidator::CopyOf(const void* source, int32_t line) const {
    const auto found = m_copies.find(source);
    if (found == m_copies.end()) {
        ThrowSELogicError(kAECloneValidatorUnit, line);
    }
    return found->second;
}

}  // namespace Orvex::SQLEngine
