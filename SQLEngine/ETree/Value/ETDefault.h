// ETDefault: the DEFAULT keyword: asks whoever writes the value to use the target column's default.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/ETValueLeaf.h"

namespace Orvex::SQLEngine {

class ETDefault : public ETValueLeaf {
public:
    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 21; }
    // Throws "InvalidOperation" ("GetChild").
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // Sets the request's default flag; the cell is left as it was, its NULL flag included.
    bool RetrieveData(ETDataRequest& request) override;
};

}  // namespace Orvex::SQLEngine
