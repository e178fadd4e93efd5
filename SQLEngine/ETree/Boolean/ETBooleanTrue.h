// ETBooleanTrue: the condition that holds for every row (a WHERE or ON that says nothing).
#pragma once

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"

namespace Orvex::SQLEngine {

class ETBooleanTrue : public ETBooleanExpr {
public:
    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 3; }
    uint64_t GetNumChildren() const override { return 0; }
    // A leaf: every index throws "InvalidOperation".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    void Close() override {}
    bool IsOpen() const override { return true; }
    void Open() override {}
    ETBoolean Evaluate() override { return ET_TRUE; }
};

}  // namespace Orvex::SQLEngine
