// InputParameterSetIterator: walks the parameter sets of an execution and converts each set's bound
// input values from the application's buffers into the parameters' SQL values.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include <sqltypes.h>

#include "ODBC/BoundParameterSetIterator.h"
#include "ODBC/InputParameterList.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ICToSqlConverter;
class ILogger;
class IWarningListener;
class SqlCData;
class IEncodingConverter;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class AppDescriptor;
class BoundParameterSource;

class InputParameterSetIterator : public BoundParameterSetIterator<InputParameterList> {
public:
    // pushed holds the (set, parameter) pairs whose values came through SQLPutData: those are not
    // converted here. apd's bind offset must have been captured for this execution.
    InputParameterSetIterator(Support::IWarningListener* listener, Support::ILogger* log, AppDescriptor& apd,
                              ImplParamDescriptor& ipd, uint16_t parameterCount,
                              const std::set<std::pair<uint64_t, uint16_t>>& pushed);
    ~InputParameterSetIterator() override;

    bool MoveToNextSet() override;

private:
    void ConvertParameter(uint64_t set, size_t index, BoundParameterSource& source);
    void Transcode(uint64_t set, size_t index, BoundParameterSource& source, Support::SqlCData& cData,
                   const SQLLEN* lengthPtr);

    Support::IWarningListener* m_listener;
    std::vector<uint8_t> m_isPushed;
    std::vector<Support::AutoPtr<Support::ICToSqlConverter>> m_converters;
    std::vector<Support::AutoPtr<Support::IEncodingConverter>> m_transcoders;
    uint16_t m_parameterCount;
};

}  // namespace Orvex::ODBC
