#include "ODBC/OutputParameterList.h"

namespace Orvex::ODBC {

OutputParameterList::OutputParameterList(ImplParamDescriptor& ipd, uint16_t parameterCount)
    : DescriptorParameterList(ipd, parameterCount, 4, false) {}

OutputParameterList::~OutputParameterList() = default;

}  // namespace Orvex::ODBC
