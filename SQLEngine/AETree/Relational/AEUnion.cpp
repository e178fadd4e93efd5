#include "SQLEngine/AETree/Relational/AEUnion.h"

#include <deque>
#include <utility>
#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AEUnionColumn.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kAEUnionUnit = "AETree\\Relational\\AEUnion";

// Only a VALUES row shows its values themselves as columns; other relations' columns are no
// parameters.
bool IsUntypedParameter(AERelationalExpr* side, uint16_t index) {
    if (side->GetNodeType() != AE_NT_TABLE_CONSTRUCTOR) {
        return false;
    }
    AEValueExpr* value = side->GetChild(0)->GetAsValueList()->GetValue(index);
    return value->GetNodeType() == AE_NT_PARAMETER && !value->GetAsParameter()->IsTyped();
}

orvex_wstring ColumnText(DSI::IColumn* column) {
    orvex_wstring table;
    orvex_wstring name;
    column->GetTableName(table);
    column->GetName(name);
    return table + orvex_wstring(u".") + name;
}

Support::AutoPtr<SqlTypeMetadata> ColumnType(DSI::IColumn* left, DSI::IColumn* right, bool leftUntyped,
                                             bool rightUntyped) {
    if (leftUntyped && rightUntyped) {
        return Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(4, false, 0);
    }
    if (leftUntyped || rightUntyped) {
        return Support::AutoPtr<SqlTypeMetadata>(
            new SqlTypeMetadata(*(leftUntyped ? right : left)->GetMetadata()));
    }
    Support::AutoPtr<SqlTypeMetadata> type =
        AEMetadataUtils::GetUnionMetadata(*left->GetMetadata(), *right->GetMetadata());
    if (!type) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::IncompatibleUnionColumnTypes),
                                  {ColumnText(left), ColumnText(right)});
    }
    return type;
}

}  // namespace

AEUnion::AEUnion(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right,
                 bool isAll)
    : AESetOperation(std::move(left), std::move(right), isAll) {
    InitializeColumns();
}

AEUnion::AEUnion(const AEUnion& other) : AESetOperation(other) {
    CopyColumns(other);
}

AEUnion::AEUnion(const AEUnion& other, Support::AutoPtr<AERelationalExpr> clonedLeft)
    : AESetOperation(other, std::move(clonedLeft)) {
    CopyColumns(other);
}

void AEUnion::CopyColumns(const AEUnion& other) {
    m_columns.reserve(other.m_columns.size());
    for (const Support::AutoPtr<AEUnionColumn>& column : other.m_columns) {
        m_columns.emplace_back(new AEUnionColumn(*column->GetMetadata(), *column->GetColumnMetadata()));
    }
}

AEUnion::~AEUnion() = default;

void AEUnion::Accept(AENodeVisitor& visitor) {
    visitor.VisitUnion(this);
}

AEUnion* AEUnion::Clone() const {
    // A deque grows in small blocks: a long chain asks the allocator for no single large block.
    std::deque<const AEUnion*> chain{this};
    for (const AERelationalExpr* left = GetLeftOperand();
         left != nullptr && left->GetNodeType() == AE_NT_UNION; left = chain.back()->GetLeftOperand()) {
        chain.push_back(left->GetAsUnion());
    }
    Support::AutoPtr<AERelationalExpr> copy(new AEUnion(*chain.back()));
    for (size_t i = chain.size() - 1; i-- > 0;) {
        copy.reset(new AEUnion(*chain[i], std::move(copy)));
    }
    return static_cast<AEUnion*>(copy.release());
}

AENodeType AEUnion::GetNodeType() const {
    return AE_NT_UNION;
}

orvex_wstring AEUnion::GetLogString() const {
    return orvex_wstring(u"AEUnion");
}

const AEUnion* AEUnion::GetAsUnion() const {
    return this;
}

AEUnion* AEUnion::GetAsUnion() {
    return this;
}

uint16_t AEUnion::GetColumnCount() {
    return static_cast<uint16_t>(m_columns.size());
}

DSI::IColumn* AEUnion::GetColumn(uint16_t index) {
    if (index >= m_columns.size()) {
        ThrowSEInvalidArgument(kAEUnionUnit, __LINE__);
    }
    return m_columns[index].get();
}

// Rows of different widths would lose values silently, so the widths must agree.
void AEUnion::InitializeColumns() {
    AERelationalExpr* left = GetLeftOperand();
    AERelationalExpr* right = GetRightOperand();
    const uint16_t count = left->GetColumnCount();
    if (right->GetColumnCount() != count) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidNumberColumnsSet),
                                  {orvex_wstring(u"UNION")});
    }
    std::vector<Support::AutoPtr<AEUnionColumn>> columns;
    columns.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        DSI::IColumn* leftColumn = left->GetColumn(i);
        DSI::IColumn* rightColumn = right->GetColumn(i);
        Support::AutoPtr<SqlTypeMetadata> type =
            ColumnType(leftColumn, rightColumn, IsUntypedParameter(left, i), IsUntypedParameter(right, i));
        DSI::DSIColumnMetadata record;
        leftColumn->GetName(record.m_name);
        record.m_label = record.m_name;
        record.m_isUnnamed = false;
        record.m_length =
            static_cast<uint32_t>(type->GetColumnSize(static_cast<uint32_t>(type->GetLength())));
        AEMetadataUtils::DeriveResultColumnAttributes(AEMetadataUtils::kRuleUnion,
                                                      *leftColumn->GetColumnMetadata(),
                                                      *rightColumn->GetColumnMetadata(), record);
        columns.emplace_back(new AEUnionColumn(*type, record));
    }
    m_columns = std::move(columns);
}

}  // namespace Orvex::SQLEngine
