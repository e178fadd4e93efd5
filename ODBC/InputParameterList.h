// InputParameterList: the input sources of the parameters bound as SQL_PARAM_INPUT and
// SQL_PARAM_INPUT_OUTPUT.
#pragma once

#include "ODBC/DescriptorParameterList.h"

namespace Orvex::ODBC {

class InputParameterList : public DescriptorParameterList {
public:
    InputParameterList(ImplParamDescriptor& ipd, uint16_t parameterCount);
    ~InputParameterList() override;
};

}  // namespace Orvex::ODBC
