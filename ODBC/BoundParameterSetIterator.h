// BoundParameterSetIterator: what the input and the output walks over an execution's parameter sets
// share: the sources of one direction, the array of sets the parameter descriptor binds, and the
// sets its operation array leaves out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "DSI/IParameterSetIterator.h"
#include "ODBC/AppDescriptor.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class BoundParameterSource;
class ImplParamDescriptor;

// List is the DescriptorParameterList of the direction walked.
template <class List>
class BoundParameterSetIterator : public DSI::IParameterSetIterator {
public:
    DSI::ParameterList& GetParameters() override { return m_parameters; }
    uint64_t GetCurrentSet() override { return m_parameters.GetCurrentSet(); }
    uint64_t GetSetCount() override { return m_setCount; }
    bool IsEmpty() override { return m_parameters.GetSources().empty(); }
    // The sets up to the one the walk stands on, those the operation array left out among them: what
    // the application reads as the sets processed.
    uint64_t CountSetsReached() { return std::min(m_parameters.GetCurrentSet(), m_setSize); }

protected:
    BoundParameterSetIterator(Support::ILogger* log, AppDescriptor& apd, ImplParamDescriptor& ipd,
                              uint16_t parameterCount)
        : m_log(log),
          m_apd(apd),
          m_parameters(ipd, parameterCount),
          m_setSize(apd.GetHeader().arraySize),
          m_setCount(apd.GetHeader().CountSetsToProcess()) {}

    // Moves to the next set to process; once none is left, the current set becomes exhaustedSet.
    bool AdvanceToNextSet(uint64_t exhaustedSet) {
        const uint64_t current = m_parameters.GetCurrentSet();
        const uint64_t next =
            current < m_setSize ? m_apd.GetHeader().FindNextSetToProcess(current, m_setSize) : m_setSize + 1;
        if (next > m_setSize) {
            m_parameters.SetCurrentSet(exhaustedSet);
            return false;
        }
        m_parameters.SetCurrentSet(next);
        return true;
    }

    // work(index, source) for every source of the set's direction, in parameter order.
    template <class Work>
    void ForEachSource(Work&& work) {
        auto& sources = m_parameters.GetSources();
        for (size_t index = 0; index < sources.size(); ++index) {
            work(index, *sources[index]);
        }
    }

    Support::ILogger* m_log;
    AppDescriptor& m_apd;
    List m_parameters;
    uint64_t m_setSize;
    uint64_t m_setCount;
};

}  // namespace Orvex::ODBC
