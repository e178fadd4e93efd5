// DescriptorParameterList: the parameter sources of one direction, made by the parameter descriptor
// for the records of that direction.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/ParameterList.h"
#include "Support/AutoPtr.h"

namespace Orvex::ODBC {

class BoundParameterSource;
class ImplParamDescriptor;

class DescriptorParameterList : public DSI::ParameterList {
public:
    ~DescriptorParameterList() override;

    void CopyTo(std::vector<DSI::IParameterSource*>& sources) override;
    uint16_t GetParameterCount() override;

    std::vector<Support::AutoPtr<BoundParameterSource>>& GetSources() { return m_sources; }
    // From 1; 0 before the first set.
    uint64_t GetCurrentSet() const { return m_currentSet; }
    void SetCurrentSet(uint64_t set) { m_currentSet = set; }

protected:
    // Takes the records 1..parameterCount whose SQL_DESC_PARAMETER_TYPE is inputOutputType or
    // ownType, each as an input source (inputSide) or an output source; a missing record throws
    // ODBCInternalException "DescRecNotFound".
    DescriptorParameterList(ImplParamDescriptor& ipd, uint16_t parameterCount, int16_t ownType,
                            bool inputSide);

private:
    std::vector<Support::AutoPtr<BoundParameterSource>> m_sources;
    uint16_t m_parameterCount;
    uint64_t m_currentSet = 0;
};

}  // namespace Orvex::ODBC
