#include "DSI/ColumnsView.h"

#include <utility>

#include "DSI/IColumn.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SupportError.h"

namespace Orvex::DSI {

namespace {

[[noreturn]] void ThrowBadIndex() {
    throw Support::InvalidArgumentException(Support::SupportError(Support::SE_INVALID_ARGUMENT));
}

}  // namespace

ColumnsView::ColumnsView(const std::vector<uint16_t>& in_indexes, IColumns* in_source)
    : m_indexes(in_indexes), m_source(in_source) {
    CheckIndexes();
}

ColumnsView::ColumnsView(const std::vector<uint16_t>& in_indexes, Support::AutoPtr<IColumns> in_source)
    : m_indexes(in_indexes), m_source(in_source.get()), m_ownedSource(std::move(in_source)) {
    CheckIndexes();
}

ColumnsView::ColumnsView(const ColumnsView& in_other)
    : IColumns(), m_indexes(in_other.m_indexes), m_source(in_other.m_source) {}

ColumnsView::~ColumnsView() = default;

void ColumnsView::CheckIndexes() const {
    if (m_indexes.size() >= 0xFFFF) {
        ThrowBadIndex();
    }
    const uint16_t count = m_source->GetColumnCount();
    for (const uint16_t index : m_indexes) {
        if (index >= count) {
            ThrowBadIndex();
        }
    }
}

IColumn* ColumnsView::GetColumn(uint16_t in_index) {
    if (in_index >= m_indexes.size()) {
        ThrowBadIndex();
    }
    return m_source->GetColumn(m_indexes[in_index]);
}

uint16_t ColumnsView::GetColumnCount() {
    return static_cast<uint16_t>(m_indexes.size());
}

void ColumnsView::LogColumns(Support::ILogger* in_logger) {
    for (const uint16_t index : m_indexes) {
        m_source->GetColumn(index)->LogColumn(in_logger);
    }
}

}  // namespace Orvex::DSI
