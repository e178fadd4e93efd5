// ETMSBlockIterator: walks a swap assistant's resident blocks in ascending index order.
#pragma once

#include "DSI/TemporaryTable/IResidentBlockIterator.h"
#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"

namespace Orvex::SQLEngine {

class ETMSBlockIterator : public DSI::IResidentBlockIterator {
public:
    explicit ETMSBlockIterator(const ETMSSwapAssistant::BlockMap& blocks);
    ~ETMSBlockIterator() override;

    bool HasNext() override;
    // Throws Support::InvalidOperationException past the last block.
    DSI::RowBlock* Next() override;

private:
    ETMSSwapAssistant::BlockMap::const_iterator m_current;
    ETMSSwapAssistant::BlockMap::const_iterator m_end;
};

}  // namespace Orvex::SQLEngine
