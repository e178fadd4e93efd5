// BoundParameterSource: one side (input or output) of a bound parameter during an execution.
#pragma once

#include "ODBC/ValueParameterSource.h"

namespace Orvex::ODBC {

class BoundParameterSource : public ValueParameterSource {
public:
    // The value cell starts NULL.
    BoundParameterSource(ImplParamDescriptorRecord& record, bool inputSide);
    ~BoundParameterSource() override;

    Support::SqlData* GetOutputValue() override;
    bool IsPushed() override;
    const void* GetInputData(uint32_t& length) override;
    Support::SqlData* GetInputValue() override;

    bool IsInputSide() const { return m_isInputSide; }
    // Set when the value arrives through SQLPutData instead of the bound buffer.
    void SetPushed(bool isPushed) { m_isPushed = isPushed; }

private:
    void CheckInputReadable();

    bool m_isInputSide;
    bool m_isPushed = false;
};

}  // namespace Orvex::ODBC
