#include "SQLEngine/TemporaryTable/ETMSBlockIterator.h"

#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

ETMSBlockIterator::ETMSBlockIterator(const ETMSSwapAssistant::BlockMap& blocks)
    : m_current(blocks.begin()), m_end(blocks.end()) {}

ETMSBlockIterator::~ETMSBlockIterator() = default;

bool ETMSBlockIterator::HasNext() {
    return m_current != m_end;
}

DSI::RowBlock* ETMSBlockIterator::Next() {
    if (m_current == m_end) {
        throw Support::InvalidOperationException(
            Support::SupportError(Support::SE_INVALID_OPERATION),
            {Support::orvex_wstring(u"Next"), Support::orvex_wstring(u"TemporaryTable\\ETMSBlockIterator"),
             Support::NumberConverter::ConvertInt32ToWString(__LINE__)});
    }
    DSI::RowBlock* block = m_current->second.m_block;
    ++m_current;
    return block;
}

}  // namespace Orvex::SQLEngine
