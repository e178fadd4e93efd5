#include "SQLEngine/AETree/Statement/AEInsert.h"

#include <algorithm>

#include <utility>
#include <vector>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::NumberConverter;
using Support::orvex_wstring;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kAEInsertUnit = "AETree\\Statement\\AEInsert";

bool AEInsertIsNumeric(const SqlTypeMetadata& type) {
    return type.IsApproximateNumeric() || type.IsExactNumeric() || type.IsInteger();
}

// The rows the statement itself writes: the source when it is one VALUES row, the rows of a union
// chain of VALUES rows (with the chain's unions in pre-order), or the rows of an insertion table. Rows
// nested deeper (inside a derived table) keep their own types.
void CollectOwnRows(AENode* source, std::vector<AEValueList*>& out_rows, std::vector<AEUnion*>& out_unions) {
    std::vector<AENode*> pending{source};
    while (!pending.empty()) {
        AENode* node = pending.back();
        pending.pop_back();
        if (node->GetNodeType() == AE_NT_TABLE_CONSTRUCTOR) {
            out_rows.push_back(node->GetChild(0)->GetAsValueList());
        } else if (node->GetNodeType() == AE_NT_UNION) {
            out_unions.push_back(node->GetAsRelationalExpr()->GetAsUnion());
            pending.push_back(node->GetChild(1));
            pending.push_back(node->GetChild(0));
        } else if (node->GetNodeType() == AE_NT_INSERTION_TABLE) {
            const uint64_t count = node->GetNumChildren();
            for (uint64_t i = 0; i < count; ++i) {
                out_rows.push_back(node->GetChild(i)->GetAsValueList());
            }
        }
    }
}

}  // namespace

AEInsert::AEInsert(Support::AutoPtr<AETable> table, Support::AutoPtr<AEValueList> insertColumns,
                   Support::AutoPtr<AERelationalExpr> source, DSIExtDataEngineContext* context)
    : AEInsertBase(std::move(table), std::move(source)), m_context(context) {
    m_insertColumns.Set(std::move(insertColumns), this, "SetInsertColumns", kAEInsertUnit, __LINE__);
    CheckColumnCounts();
    AlignValuesTypes();
    Validate();
}

AEInsert::AEInsert(const AEInsert& other)
    : AEInsertBase(other),
      m_context(other.m_context),
      m_isSourceReferenceComputed(other.m_isSourceReferenceComputed),
      m_doesSourceReferenceTarget(other.m_doesSourceReferenceTarget),
      m_isValidated(other.m_isValidated) {
    m_insertColumns.CloneFrom(other.m_insertColumns, this);
}

// The column list goes before the source and the table.
AEInsert::~AEInsert() {
    m_insertColumns.Reset();
}

void AEInsert::Accept(AENodeVisitor& visitor) {
    visitor.VisitInsert(this);
}

// The copy's columns still name the original's relations until the validator rebinds them.
AEInsert* AEInsert::Clone() const {
    Support::AutoPtr<AEInsert> copy(new AEInsert(*this));
    AECloneValidator().Validate(copy.get());
    return copy.release();
}

AENodeType AEInsert::GetNodeType() const {
    return AE_NT_INSERT;
}

orvex_wstring AEInsert::GetLogString() const {
    return orvex_wstring(u"AEInsert");
}

bool AEInsert::HasInsertColumns() const {
    return !m_insertColumns.IsEmpty() && m_insertColumns.Get()->GetNumChildren() > 0;
}

uint64_t AEInsert::GetNumChildren() const {
    return HasInsertColumns() ? 3 : 2;
}

const AENode* AEInsert::GetChild(uint64_t index) const {
    return ChildAt(index);
}

AENode* AEInsert::GetChild(uint64_t index) {
    return ChildAt(index);
}

AENode* AEInsert::ChildAt(uint64_t index) const {
    AEInsert* self = const_cast<AEInsert*>(this);
    if (index == 2 && HasInsertColumns()) {
        return m_insertColumns.Get();
    }
    return self->AEInsertBase::GetChild(index);
}

const AEInsert* AEInsert::GetAsInsert() const {
    return this;
}

AEInsert* AEInsert::GetAsInsert() {
    return this;
}

void AEInsert::SetInsertColumns(Support::AutoPtr<AEValueList>&& insertColumns) {
    m_insertColumns.Set(std::move(insertColumns), this, "SetInsertColumns", kAEInsertUnit, __LINE__);
}

Support::AutoPtr<AEValueList> AEInsert::TakeInsertColumns() {
    return m_insertColumns.Take("TakeInsertColumns", kAEInsertUnit, __LINE__);
}

AEValueList* AEInsert::GetNamedTargets() const {
    return HasInsertColumns() ? m_insertColumns.Get() : nullptr;
}

uint16_t AEInsert::GetTargetCount() {
    AEValueList* named = GetNamedTargets();
    return named != nullptr ? static_cast<uint16_t>(named->GetNumChildren())
                            : GetLeftOperand()->GetColumnCount();
}

DSI::IColumn* AEInsert::GetTargetColumn(AEValueList* namedTargets, uint16_t index) {
    return namedTargets != nullptr ? static_cast<DSI::IColumn*>(namedTargets->GetValue(index))
                                   : GetLeftOperand()->GetColumn(index);
}

void AEInsert::CheckColumnCounts() {
    const uint16_t sourceCount = GetRightOperand()->GetColumnCount();
    const uint16_t targetCount = GetTargetCount();
    if (sourceCount != targetCount) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidNumberInsertValues),
                                  {NumberConverter::ConvertUInt16ToWString(sourceCount),
                                   NumberConverter::ConvertUInt16ToWString(targetCount)});
    }
}

void AEInsert::AlignValuesTypes() {
    const uint16_t targetCount = GetTargetCount();
    AEValueList* namedTargets = GetNamedTargets();
    // A row wider than the target has no target type for its extra values; the union refuses it.
    auto alignRow = [this, targetCount, namedTargets](AEValueList* values) {
        const uint64_t count = std::min<uint64_t>(values->GetNumChildren(), targetCount);
        for (uint64_t i = 0; i < count; ++i) {
            AEValueExpr* value = values->GetValue(i);
            const AENodeType kind = value->GetNodeType();
            if (kind != AE_NT_DEFAULT && kind != AE_NT_PARAMETER && kind != AE_NT_LITERAL) {
                continue;
            }
            if (kind == AE_NT_PARAMETER) {
                // Typed from the target column now, before the unions take the rows' types. The marker
                // finds its target itself.
                value->GetMetadata();
                continue;
            }
            SqlTypeMetadata& target = *GetTargetColumn(namedTargets, static_cast<uint16_t>(i))->GetMetadata();
            if (kind == AE_NT_DEFAULT) {
                value->GetAsDefault()->SetMetadata(&target);
            } else {
                AELiteral* literal = value->GetAsLiteral();
                SqlTypeMetadata& literalType = *literal->GetMetadata();
                if (literalType.GetSqlType() != target.GetSqlType() && AEInsertIsNumeric(target) &&
                    AEInsertIsNumeric(literalType)) {
                    literal->UpdateSqlType(target.IsExactNumeric() ? target.GetSqlType()
                                                                   : AESqlTypesLookupTable::GetResultType(
                                                                         4, target, literalType));
                }
            }
        }
    };
    // The rows of a plain VALUES list are its children: no lists to gather them in.
    AENode* source = GetRightOperand();
    if (source->GetNodeType() == AE_NT_INSERTION_TABLE) {
        const uint64_t count = source->GetNumChildren();
        for (uint64_t i = 0; i < count; ++i) {
            alignRow(source->GetChild(i)->GetAsValueList());
        }
        return;
    }
    std::vector<AEValueList*> rows;
    std::vector<AEUnion*> unions;
    CollectOwnRows(source, rows, unions);
    for (AEValueList* values : rows) {
        alignRow(values);
    }
    // Innermost unions first, so that each one reads columns already recomputed below it.
    for (auto it = unions.rbegin(); it != unions.rend(); ++it) {
        (*it)->InitializeColumns();
    }
}

// A value of the source column's type must convert into the target column's type.
void AEInsert::CheckTypes() {
    const uint16_t targetCount = GetTargetCount();
    AEValueList* namedTargets = GetNamedTargets();
    const uint64_t namedCount = namedTargets != nullptr ? namedTargets->GetNumChildren() : 0;
    AERelationalExpr* source = GetRightOperand();
    for (uint16_t i = 0; i < targetCount; ++i) {
        DSI::IColumn* target = GetTargetColumn(namedTargets, i);
        AEUtils::CheckConvertible(source->GetColumn(i)->GetMetadata()->GetSqlType(),
                                  target->GetMetadata()->GetSqlType());
        if (!m_isValidated && namedTargets != nullptr) {
            const AEValueExpr* named = namedTargets->GetValue(i);
            for (uint64_t later = i + 1; later < namedCount; ++later) {
                if (named->IsEqual(namedTargets->GetValue(later))) {
                    orvex_wstring name;
                    target->GetName(name);
                    throw SESqlErrorException(SESqlError(SESqlErrorId::DuplicateInsertColumn), {name});
                }
            }
        }
    }
    if (source->GetNodeType() == AE_NT_INSERTION_TABLE) {
        CheckInsertionRowTypes(targetCount, namedTargets);
    }
}

// An insertion table's output columns are the targets themselves, so its values are checked one by
// one. NULL, DEFAULT and parameters take the target's type.
void AEInsert::CheckInsertionRowTypes(uint16_t targetCount, AEValueList* namedTargets) {
    AERelationalExpr* source = GetRightOperand();
    const uint64_t rowCount = source->GetNumChildren();
    for (uint64_t row = 0; row < rowCount; ++row) {
        AEValueList* values = source->GetChild(row)->GetAsValueList();
        const uint64_t valueCount = std::min<uint64_t>(values->GetNumChildren(), targetCount);
        for (uint16_t i = 0; i < valueCount; ++i) {
            AEUtils::CheckAssignable(*values->GetValue(i),
                                     GetTargetColumn(namedTargets, i)->GetMetadata()->GetSqlType());
        }
    }
}

void AEInsert::Validate() {
    if (!m_isValidated) {
        CheckColumnCounts();
    }
    CheckTypes();
    AENode::Validate();
    m_isValidated = true;
}

bool AEInsert::DoesSourceReferenceTarget() {
    if (!m_isSourceReferenceComputed) {
        m_doesSourceReferenceTarget = GetLeftOperand()->IsReadIn(GetRightOperand());
        m_isSourceReferenceComputed = true;
    }
    return m_doesSourceReferenceTarget;
}

}  // namespace Orvex::SQLEngine
