// PSParameterParseNode: a dynamic parameter marker, numbered from 1 in reading order; an omitted
// procedure-call argument is number 65535 with the use-default flag set.
#pragma once

#include <cstdint>

#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

class PSParameterParseNode final : public PSParseNode {
public:
    // The number of a parameter that stands for an omitted procedure-call argument.
    static constexpr uint16_t DEFAULT_VALUE_NUMBER = 0xFFFF;

    PSParameterParseNode(uint16_t number, bool useDefaultValue);
    ~PSParameterParseNode() override;

    PSDataType GetDataType() const override { return PS_DT_PARAMETER; }
    void Accept(IParseTreeVisitor& visitor) override;
    // "PS_DT_PARAMETER: " and the number in unsigned decimal.
    Support::orvex_wstring GetLogString() const override;
    // "?" for every parameter.
    const Support::orvex_wstring& GetStringValue() const override;
    PSParseNode* Clone() const override;

    virtual uint16_t GetParameterNumber() const { return m_number; }
    virtual bool UseDefaultValue() const { return m_useDefaultValue; }

private:
    uint16_t m_number;
    bool m_useDefaultValue;
};

}  // namespace Orvex::SQLEngine
