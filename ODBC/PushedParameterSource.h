// PushedParameterSource: one piece of a parameter value the application sends with SQLPutData.
#pragma once

#include "ODBC/ValueParameterSource.h"

namespace Orvex::ODBC {

class PushedParameterSource : public ValueParameterSource {
public:
    explicit PushedParameterSource(ImplParamDescriptorRecord& record);
    ~PushedParameterSource() override;

    Support::SqlData* GetOutputValue() override;
    bool IsPushed() override;
    const void* GetInputData(uint32_t& length) override;
    Support::SqlData* GetInputValue() override;
};

}  // namespace Orvex::ODBC
