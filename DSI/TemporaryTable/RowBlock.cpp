#include "DSI/TemporaryTable/RowBlock.h"

#include <algorithm>
#include <cstring>

#include "DSI/DSIException.h"
#include "DSI/TemporaryTable/RowLayout.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

namespace {

using Support::NumberConverter;

constexpr uint32_t kRowBlockFixedHeader = CellLayout::FIXED_HEADER;
constexpr uint32_t kRowBlockVariableHeader = CellLayout::VARIABLE_HEADER;
constexpr uint8_t kNull = CellLayout::NULL_FLAG;
constexpr uint8_t kValue = 1;

DSIException InvalidOffset(int64_t in_offset) {
    return DSIException(u"SwapInvalidOffset", {NumberConverter::ConvertInt64ToWString(in_offset)});
}

uint32_t LoadLength(const uint8_t* in_cell) {
    uint32_t length;
    std::memcpy(&length, in_cell + kRowBlockFixedHeader, sizeof(length));
    return length;
}

void StoreLength(uint8_t* io_cell, uint32_t in_length) {
    std::memcpy(io_cell + kRowBlockFixedHeader, &in_length, sizeof(in_length));
}

}  // namespace

RowBlock::RowBlock(uint64_t in_index, RowLayout* in_layout)
    : m_index(in_index), m_layout(in_layout), m_buffer(new uint8_t[in_layout->m_blockBytes]) {}

RowBlock::~RowBlock() = default;

void RowBlock::Reset(uint64_t in_index) {
    m_index = in_index;
    m_currentRowOffset = 0;
    m_rowCount = 0;
    m_firstRow = 0;
}

bool RowBlock::AddRow(uint64_t in_row) {
    if (m_rowCount == 0) {
        m_firstRow = in_row;
    } else if (in_row != m_firstRow + m_rowCount || m_rowCount >= m_layout->m_rowsPerBlock) {
        return false;
    }
    const uint64_t offset = m_layout->m_tableBytes + m_rowCount * m_layout->m_rowSize;
    std::memcpy(m_buffer.get() + m_rowCount * sizeof(uint64_t), &offset, sizeof(offset));
    m_currentRowOffset = offset;
    std::memset(m_buffer.get() + offset, 0, m_layout->m_rowSize);
    ++m_rowCount;
    return true;
}

bool RowBlock::LoadFromBytes(uint64_t in_index, uint64_t in_byteCount) {
    if (in_byteCount <= m_layout->m_tableBytes ||
        (in_byteCount - m_layout->m_tableBytes) % m_layout->m_rowSize != 0) {
        return false;
    }
    m_rowCount = (in_byteCount - m_layout->m_tableBytes) / m_layout->m_rowSize;
    m_index = in_index;
    m_firstRow = in_index * m_layout->m_rowsPerBlock;
    m_currentRowOffset = m_layout->m_tableBytes;
    return true;
}

bool RowBlock::IsFull() const {
    return m_rowCount >= m_layout->m_rowsPerBlock;
}

uint64_t RowBlock::GetUsedBytes() const {
    return m_layout->m_tableBytes + m_rowCount * m_layout->m_rowSize;
}

void RowBlock::CheckCell(uint16_t in_column, int64_t in_offset) const {
    if (in_column >= m_layout->m_cells.size()) {
        throw DSIException(u"SwapInvalidColumnNum", {NumberConverter::ConvertInt64ToWString(in_column)});
    }
    if (in_offset < 0 || static_cast<uint64_t>(in_offset) >= m_layout->m_cells[in_column].m_size) {
        throw InvalidOffset(in_offset);
    }
}

bool RowBlock::ReadCell(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                        int64_t in_maxSize) {
    CheckCell(in_column, in_offset);
    const CellLayout& layout = m_layout->m_cells[in_column];
    if (!layout.m_isVariable) {
        ReadFixedCell(layout, io_value);
        return false;
    }
    const uint8_t* cell = GetCurrentRow() + layout.m_offset;
    if (cell[0] == kNull) {
        io_value->SetNull(true);
        return false;
    }
    const uint32_t stored = LoadLength(cell);
    if (static_cast<uint64_t>(in_offset) > stored) {
        throw InvalidOffset(in_offset);
    }
    uint64_t count = stored - static_cast<uint64_t>(in_offset);
    bool more = false;
    if (in_maxSize != -1 && count > static_cast<uint64_t>(std::max<int64_t>(in_maxSize, 0))) {
        count = static_cast<uint64_t>(std::max<int64_t>(in_maxSize, 0));
        more = true;
    }
    io_value->SetLength(static_cast<uint32_t>(count));
    if (count != 0) {
        std::memcpy(io_value->GetBuffer(), cell + kRowBlockVariableHeader + in_offset, count);
    }
    return more;
}

bool RowBlock::WriteCellData(uint16_t in_column, const void* in_data, uint32_t in_length, int64_t in_offset) {
    CheckCell(in_column, in_offset);
    const CellLayout& layout = m_layout->m_cells[in_column];
    uint8_t* cell = GetCurrentRow() + layout.m_offset;
    if (in_data == nullptr) {
        cell[0] = kNull;
        return false;
    }
    if (!layout.m_isVariable) {
        cell[0] = kValue;
        std::memcpy(cell + kRowBlockFixedHeader, in_data,
                    std::min(in_length, layout.m_size - kRowBlockFixedHeader));
        return false;
    }
    const uint64_t capacity = layout.m_size - kRowBlockVariableHeader;
    const uint64_t offset = static_cast<uint64_t>(in_offset);
    if (offset > capacity) {
        throw InvalidOffset(in_offset);
    }
    uint64_t count = in_length;
    bool cut = false;
    if (offset + count > capacity) {
        count = capacity - offset;
        cut = true;
    }
    cell[0] = kValue;
    StoreLength(cell, static_cast<uint32_t>(offset + count));
    if (count != 0) {
        std::memcpy(cell + kRowBlockVariableHeader + offset, in_data, count);
    }
    return cut;
}

bool RowBlock::WriteCell(uint16_t in_column, Support::SqlData* in_value, int64_t in_offset) {
    if (in_value->IsNull()) {
        return WriteCellData(in_column, nullptr, 0, in_offset);
    }
    // An empty value may have no buffer at all; it is still a value, never NULL.
    static const uint8_t kNoBytes = 0;
    const void* data = in_value->GetBuffer();
    return WriteCellData(in_column, data != nullptr ? data : &kNoBytes, in_value->GetLength(), in_offset);
}

}  // namespace Orvex::DSI
