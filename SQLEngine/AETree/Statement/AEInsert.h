// AEInsert: INSERT of a query's rows or of a VALUES list into a table, with the checks that the source
// fits the target columns.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/AEChildSlotT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;

using AEInsertBase = AEBinaryExprT<AERowCountStatement, AETable, AERelationalExpr, Support::AutoPtr<AETable>,
                                   Support::AutoPtr<AERelationalExpr>>;

// Children: 0 the target table, 1 the source, 2 the insert column list while it names columns. An
// empty list means every column of the table, in table order.
class AEInsert : public AEInsertBase {
public:
    // Checks the column counts, gives the VALUES rows of the statement the target columns' types,
    // then validates; any failure destroys what the node took.
    AEInsert(Support::AutoPtr<AETable> table, Support::AutoPtr<AEValueList> insertColumns,
             Support::AutoPtr<AERelationalExpr> source, DSIExtDataEngineContext* context);
    AEInsert(const AEInsert& other);
    ~AEInsert() override;

    void Accept(AENodeVisitor& visitor) override;
    AEInsert* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    uint64_t GetNumChildren() const override;
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    // The first call checks everything; later calls repeat only the type check and the children's.
    void Validate() override;
    const AEInsert* GetAsInsert() const override;
    AEInsert* GetAsInsert() override;

    AEValueList* GetInsertColumns() const { return m_insertColumns.Get(); }
    void SetInsertColumns(Support::AutoPtr<AEValueList>&& insertColumns);
    Support::AutoPtr<AEValueList> TakeInsertColumns();
    DSIExtDataEngineContext* GetContext() const { return m_context; }
    // Whether the source reads the target table, so the whole source must be read before writing.
    // Computed once.
    bool DoesSourceReferenceTarget();

private:
    AENode* ChildAt(uint64_t index) const;
    bool HasInsertColumns() const;
    // The columns the statement names, or null when it writes every column of the table: asked once
    // per pass, as each target lookup would otherwise ask again.
    AEValueList* GetNamedTargets() const;
    uint16_t GetTargetCount();
    DSI::IColumn* GetTargetColumn(AEValueList* namedTargets, uint16_t index);
    void CheckColumnCounts();
    void AlignValuesTypes();
    void CheckTypes();
    void CheckInsertionRowTypes(uint16_t targetCount, AEValueList* namedTargets);

    AEChildSlotT<AEValueList> m_insertColumns;
    DSIExtDataEngineContext* m_context;
    bool m_isSourceReferenceComputed = false;
    bool m_doesSourceReferenceTarget = false;
    bool m_isValidated = false;
};

}  // namespace Orvex::SQLEngine
