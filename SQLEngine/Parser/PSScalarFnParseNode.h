// PSScalarFnParseNode: the name of a scalar function as written.
#pragma once

#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

// The name lives in a field of its own; the base text stays empty, so SetStringValue changes nothing
// a reader sees.
class PSScalarFnParseNode final : public PSParseNode {
public:
    explicit PSScalarFnParseNode(const Support::orvex_wstring& name);
    ~PSScalarFnParseNode() override;

    PSDataType GetDataType() const override { return PS_DT_SCALARFN; }
    void Accept(IParseTreeVisitor& visitor) override;
    // "PS_DT_SCALARFN: " and the name.
    Support::orvex_wstring GetLogString() const override;
    // The name.
    const Support::orvex_wstring& GetStringValue() const override { return m_name; }
    PSParseNode* Clone() const override;

private:
    Support::orvex_wstring m_name;
};

}  // namespace Orvex::SQLEngine
