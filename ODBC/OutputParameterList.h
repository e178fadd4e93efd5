// OutputParameterList: the output sources of the parameters bound as SQL_PARAM_OUTPUT and
// SQL_PARAM_INPUT_OUTPUT.
#pragma once

#include "ODBC/DescriptorParameterList.h"

namespace Orvex::ODBC {

class OutputParameterList : public DescriptorParameterList {
public:
    OutputParameterList(ImplParamDescriptor& ipd, uint16_t parameterCount);
    ~OutputParameterList() override;
};

}  // namespace Orvex::ODBC
