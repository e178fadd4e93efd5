// ETValueList: the ordered list of value nodes that many nodes hold (a select list, function or
// procedure arguments, the rows of a table constructor, the right side of IN), driven by its owner.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/ETNodeListT.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"

namespace Orvex::SQLEngine {

class ETDataRequest;

// The list-wide operations run over the entries in order. The indexed ones check no range: callers
// index entries they placed.
class ETValueList : public ETNodeListT<ETNode, ETValueExpr> {
public:
    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 39; }
    Support::orvex_wstring GetLogString() const override;

    void Open();
    void Close();
    void Reset();
    void Update();
    bool IsOpen(size_t index) const { return GetItem(index)->IsOpen(); }
    bool RetrieveData(size_t index, ETDataRequest& request) { return GetItem(index)->RetrieveData(request); }
    // Not transferred.
    ETValueExpr* GetEntry(size_t index) const { return GetItem(index); }
    size_t GetCount() const { return GetItemCount(); }
};

}  // namespace Orvex::SQLEngine
