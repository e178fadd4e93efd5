#include "ODBC/InputParameterList.h"

namespace Orvex::ODBC {

InputParameterList::InputParameterList(ImplParamDescriptor& ipd, uint16_t parameterCount)
    : DescriptorParameterList(ipd, parameterCount, 1, true) {}

InputParameterList::~InputParameterList() = default;

}  // namespace Orvex::ODBC
