// ETCachedValueExpr: a value node that keeps what its child delivered for the current row, so that
// several readers of one row evaluate the child once; long values are kept piece by piece.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

// The reader that moves to another row calls Reset or Update first; otherwise the kept row is served
// again. Visitors see the wrapped node in its place.
class ETCachedValueExpr : public ETValueExpr {
public:
    // A null child throws "InvalidArgument".
    explicit ETCachedValueExpr(Support::SharedPtr<ETValueExpr> child);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 17; }
    uint64_t GetNumChildren() const override { return 1; }
    // Index 0 only; any other throws "InvalidArgument".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    void Open() override { m_child->Open(); }
    void Close() override { m_child->Close(); }
    bool IsOpen() const override { return m_child->IsOpen(); }
    void Reset() override;
    void Update() override;
    // Forgets the kept value without resetting the child, whose state (an aggregate's total) must
    // outlive the row.
    void ClearCache() { m_isValid = false; }
    // A piece inside the kept one is copied from it; any other refills from the child. A piece that
    // starts past the end of a whole value is empty, with nothing more to come.
    bool RetrieveData(ETDataRequest& request) override;
    const ETParameter* GetAsParameter() const override { return m_child->GetAsParameter(); }
    ETParameter* GetAsParameter() override { return m_child->GetAsParameter(); }
    const ETColumnRef* GetAsColumnRef() const override { return m_child->GetAsColumnRef(); }
    ETColumnRef* GetAsColumnRef() override { return m_child->GetAsColumnRef(); }

private:
    Support::SharedPtr<ETValueExpr> m_child;
    ETDataRequest m_request;
    bool m_isValid = false;
    bool m_hasMore = false;
    int64_t m_cachedOffset = 0;
};

}  // namespace Orvex::SQLEngine
