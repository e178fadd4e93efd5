// PSNullParseNode: the placeholder for an optional part the statement leaves out (the NULL keyword as a
// value is a PS_LT_NULL literal instead).
#pragma once

#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

class PSNullParseNode final : public PSParseNode {
public:
    PSNullParseNode();
    ~PSNullParseNode() override;

    PSDataType GetDataType() const override { return PS_DT_NULL; }
    void Accept(IParseTreeVisitor& visitor) override;
    // "PS_DT_NULL".
    Support::orvex_wstring GetLogString() const override;
    // "NULL".
    const Support::orvex_wstring& GetStringValue() const override;
    PSParseNode* Clone() const override;
};

}  // namespace Orvex::SQLEngine
