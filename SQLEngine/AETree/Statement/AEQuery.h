// AEQuery: a query statement: SELECT or any other query expression over one query operation.
#pragma once

#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

using AEQueryBase = AEUnaryExprT<AEStatement, AEQueryOperation, Support::AutoPtr<AEQueryOperation>>;

class AEQuery : public AEQueryBase {
public:
    // A null query operation throws "InvalidArgument".
    explicit AEQuery(Support::AutoPtr<AEQueryOperation> operation);
    AEQuery(const AEQuery& other);

    void Accept(AENodeVisitor& visitor) override;
    AEQuery* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEQuery* GetAsQuery() const override;
    AEQuery* GetAsQuery() override;

    // The query's result columns: one holder per output column, owned by the caller; the tree must
    // outlive them.
    Support::AutoPtr<DSI::IColumns> GetColumns();
};

}  // namespace Orvex::SQLEngine
