// ETCountStarAggrFn: COUNT(*): counts the rows of a group without reading an operand.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/ETValueLeaf.h"

namespace Orvex::SQLEngine {

// The aggregation resets it at the start of every group and updates it once per row.
class ETCountStarAggrFn : public ETValueLeaf {
public:
    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 20; }
    // Throws "InvalidOperation" ("GetChild").
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    void Reset() override { m_count = 0; }
    void Update() override { ++m_count; }
    // The count as a signed 64-bit integer; a cell of another size is refused with "LogicError".
    bool RetrieveData(ETDataRequest& request) override;

private:
    int64_t m_count = 0;
};

}  // namespace Orvex::SQLEngine
