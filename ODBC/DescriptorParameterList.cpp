#include "ODBC/DescriptorParameterList.h"

#include <sqlext.h>

#include "ODBC/BoundParameterSource.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {

DescriptorParameterList::DescriptorParameterList(ImplParamDescriptor& ipd, uint16_t parameterCount,
                                                 int16_t ownType, bool inputSide)
    : m_parameterCount(parameterCount) {
    for (uint16_t n = 1; n <= parameterCount; ++n) {
        const ImplParamDescriptorRecord* record = ipd.GetRecord(n);
        if (record == nullptr) {
            throw ODBCInternalException("DescRecNotFound");
        }
        const int16_t type = record->GetParameterType();
        if (type == ownType || type == SQL_PARAM_INPUT_OUTPUT) {
            m_sources.push_back(ipd.CreateBoundParameterSource(n, inputSide));
        }
    }
}

DescriptorParameterList::~DescriptorParameterList() = default;

void DescriptorParameterList::CopyTo(std::vector<DSI::IParameterSource*>& sources) {
    sources.clear();
    sources.reserve(m_sources.size());
    for (auto& source : m_sources) {
        sources.push_back(source.get());
    }
}

uint16_t DescriptorParameterList::GetParameterCount() {
    return m_parameterCount;
}

}  // namespace Orvex::ODBC
