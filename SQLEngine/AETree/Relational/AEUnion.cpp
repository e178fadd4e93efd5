#include "SQLEngine/AETree/Relational/AEUnion.h"

#include <cstdint>
#include <deque>
#include <new>
#include <utility>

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

// A VALUES row's values are read without making their records: a union per row would otherwise make
// one on every literal, and each clone of the list would have to look at it.
const DSI::DSIColumnMetadata& SideColumnRecord(AERelationalExpr* side, DSI::IColumn* column, uint16_t index) {
    if (side->GetNodeType() != AE_NT_TABLE_CONSTRUCTOR) {
        return *column->GetColumnMetadata();
    }
    return side->GetChild(0)->GetAsValueList()->GetValue(index)->ReadColumnMetadata();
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
    return Support::AutoPtr<SqlTypeMetadata>(
        new SqlTypeMetadata(AEMetadataUtils::GetUnionMetadata(*left->GetMetadata(), *right->GetMetadata())));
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

void AEUnion::ColumnBlockDeleter::operator()(AEUnionColumn* columns) const noexcept {
    for (uint16_t i = count; i-- > 0;) {
        columns[i].~AEUnionColumn();
    }
    ::operator delete(columns);
}

// placeColumn(address, i) constructs column i at the address; a column that throws leaves none built.
template <class PlaceColumn>
AEUnion::ColumnBlock AEUnion::MakeColumnBlock(uint16_t count, PlaceColumn placeColumn) {
    if (count == 0) {
        return ColumnBlock();
    }
    ColumnBlock block(static_cast<AEUnionColumn*>(::operator new(sizeof(AEUnionColumn) * count)),
                      ColumnBlockDeleter());
    for (uint16_t i = 0; i < count; ++i) {
        placeColumn(block.get() + i, i);
        block.get_deleter().count = static_cast<uint16_t>(i + 1);
    }
    return block;
}

void AEUnion::CopyColumns(const AEUnion& other) {
    if (other.m_singleColumn) {
        m_singleColumn.emplace(*other.m_singleColumn);
        return;
    }
    const AEUnionColumn* source = other.m_columns.get();
    m_columns = MakeColumnBlock(other.m_columns.get_deleter().count, [source](void* address, uint16_t i) {
        new (address) AEUnionColumn(source[i]);
    });
}

AEUnion::~AEUnion() = default;

void AEUnion::Accept(AENodeVisitor& visitor) {
    visitor.VisitUnion(this);
}

AEUnion* AEUnion::Clone() const {
    // A deque grows in blocks, never moving what it holds. Its index grows into a block large enough
    // that the allocator first merges the small chunks freed before: the copies then lie closer
    // together, which makes a long chain's clone faster.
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
    return m_singleColumn ? 1 : m_columns.get_deleter().count;
}

DSI::IColumn* AEUnion::GetColumn(uint16_t index) {
    if (index >= GetColumnCount()) {
        ThrowSEInvalidArgument(kAEUnionUnit, __LINE__);
    }
    return m_singleColumn ? &*m_singleColumn : m_columns.get() + index;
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
    // Every column is derived before any replaces the current ones, so that a refusal (when an INSERT
    // derives them again) leaves them as they were.
    if (count == 1) {
        Support::AutoPtr<SqlTypeMetadata> type;
        DSI::DSIColumnMetadata record;
        DeriveColumn(0, type, record);
        m_columns.reset();
        m_singleColumn.reset();
        m_singleColumn.emplace(*type, record);
        return;
    }
    ColumnBlock columns = MakeColumnBlock(count, [this](void* address, uint16_t i) {
        Support::AutoPtr<SqlTypeMetadata> type;
        DSI::DSIColumnMetadata record;
        DeriveColumn(i, type, record);
        new (address) AEUnionColumn(*type, record);
    });
    m_singleColumn.reset();
    m_columns = std::move(columns);
}

void AEUnion::DeriveColumn(uint16_t index, Support::AutoPtr<SqlTypeMetadata>& out_type,
                           DSI::DSIColumnMetadata& out_record) {
    AERelationalExpr* left = GetLeftOperand();
    AERelationalExpr* right = GetRightOperand();
    DSI::IColumn* leftColumn = left->GetColumn(index);
    DSI::IColumn* rightColumn = right->GetColumn(index);
    out_type = ColumnType(leftColumn, rightColumn, IsUntypedParameter(left, index),
                          IsUntypedParameter(right, index));
    leftColumn->GetName(out_record.m_name);
    out_record.m_label = out_record.m_name;
    out_record.m_isUnnamed = false;
    out_record.m_length =
        static_cast<uint32_t>(out_type->GetColumnSize(static_cast<uint32_t>(out_type->GetLength())));
    AEMetadataUtils::DeriveResultColumnAttributes(AEMetadataUtils::kRuleUnion,
                                                  SideColumnRecord(left, leftColumn, index),
                                                  SideColumnRecord(right, rightColumn, index), out_record);
}

}  // namespace Orvex::SQLEngine
