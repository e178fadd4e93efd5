// AESubQuery: a derived table (a query expression used as a relation under a correlation name), and
// the relational operand of EXISTS, IN and quantified comparisons.
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"

namespace Orvex::SQLEngine {

using AESubQueryBase =
    AEUnaryExprT<AENamedRelationalExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>;

class AESubQuery : public AESubQueryBase {
public:
    // A null operand throws "InvalidArgument". The predicate builders give an empty correlation name.
    AESubQuery(Support::AutoPtr<AERelationalExpr> operand, const Support::orvex_wstring& correlationName,
               bool isCorrelated, bool scopeFlag);
    // Carries the derived column names over to the copy of the operand.
    AESubQuery(const AESubQuery& other);

    void Accept(AENodeVisitor& visitor) override;
    AESubQuery* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AESubQuery* GetAsSubQuery() const override;
    AESubQuery* GetAsSubQuery() override;
    // The operand's; "InvalidAET" while it is taken.
    uint16_t GetColumnCount() override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;
    void GetCatalogName(Support::orvex_wstring& out_name) override;
    void GetSchemaName(Support::orvex_wstring& out_name) override;
    void GetTableName(Support::orvex_wstring& out_name) override;
    DSI::IColumn* GetSourceColumn(uint16_t index) override;

    // The operand refers to columns of an enclosing query.
    bool IsCorrelated() const { return m_isCorrelated; }
    bool GetScopeFlag() const { return m_scopeFlag; }

private:
    AERelationalExpr* RequireOperand() const;

    bool m_isCorrelated;
    bool m_scopeFlag;
};

}  // namespace Orvex::SQLEngine
