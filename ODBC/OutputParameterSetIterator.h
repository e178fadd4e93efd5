// OutputParameterSetIterator: walks the parameter sets of an execution and writes each executed set's
// output values back into the application's buffers.
#pragma once

#include <cstdint>
#include <vector>

#include "ODBC/BoundParameterSetIterator.h"
#include "ODBC/OutputParameterList.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IParameterSetStatus;
}

namespace Orvex::Support {
class ILogger;
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class AppBufferWriter;
class AppDescriptor;
class BoundParameterSource;

class OutputParameterSetIterator : public BoundParameterSetIterator<OutputParameterList> {
public:
    // listener receives truncation warnings; status (borrowed) marks a set whose values could not be
    // written. apd's bind offset must have been captured for this execution.
    OutputParameterSetIterator(Support::IWarningListener& listener, Support::ILogger* log, AppDescriptor& apd,
                               ImplParamDescriptor& ipd, DSI::IParameterSetStatus& status,
                               uint16_t parameterCount);
    ~OutputParameterSetIterator() override;

    // Writes the current set (when there is one), then advances; the first call only advances.
    bool MoveToNextSet() override;

private:
    void WriteParameter(uint64_t set, size_t index, BoundParameterSource& source);

    Support::IWarningListener& m_listener;
    DSI::IParameterSetStatus& m_status;
    std::vector<Support::AutoPtr<AppBufferWriter>> m_writers;
    std::vector<uint8_t> m_isPiecewise;
};

}  // namespace Orvex::ODBC
