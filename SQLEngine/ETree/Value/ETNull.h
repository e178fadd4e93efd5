// ETNull: the NULL keyword as a value.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/ETValueLeaf.h"

namespace Orvex::SQLEngine {

class ETNull : public ETValueLeaf {
public:
    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 29; }
    // Throws "InvalidOperation" ("GetChild").
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // Sets the cell's NULL flag and leaves its bytes.
    bool RetrieveData(ETDataRequest& request) override;
};

}  // namespace Orvex::SQLEngine
