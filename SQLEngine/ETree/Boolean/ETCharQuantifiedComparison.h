// ETCharQuantifiedComparison: the base of the character forms of x op ANY and x op ALL, which compare
// through a collator.
#pragma once

#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"

namespace Orvex::SQLEngine {

class ETCharQuantifiedComparison : public ETQuantifiedComparison {
public:
    using ETQuantifiedComparison::ETQuantifiedComparison;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 4; }
    Support::orvex_wstring GetLogString() const override;
};

}  // namespace Orvex::SQLEngine
