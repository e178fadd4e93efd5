// CatalogTestSupport: a metadata source over rows written in the test, and cell helpers, for the
// catalog tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DSI/DSIDataUtilities.h"
#include "DSI/DSIMetadataSource.h"
#include "DSI/IResult.h"
#include "DSI/MetadataColumnTag.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI::Testing {

// One value of a row: NULL, text, or a number written as the cell's integer type.
struct Cell {
    enum Kind { Null, Text, Number } kind = Null;
    Support::orvex_wstring text;
    int32_t number = 0;

    Cell() = default;
    Cell(const char16_t* in_text) : kind(Text), text(in_text) {}
    Cell(int32_t in_number) : kind(Number), number(in_number) {}
};

using Row = std::map<int32_t, Cell>;

// Rows in order under a cursor that takes every direction; a tag a row lacks reads NULL. Counts the
// cells it was asked for, and says when it is destroyed.
class RowsMetadataSource : public DSIMetadataSource {
public:
    RowsMetadataSource(const DSIMetadataRestrictions& in_restrictions, std::vector<Row> in_rows,
                       bool* out_destroyed = nullptr)
        : DSIMetadataSource(in_restrictions), m_rows(std::move(in_rows)), m_destroyed(out_destroyed) {}
    ~RowsMetadataSource() override {
        if (m_destroyed != nullptr) {
            *m_destroyed = true;
        }
    }

    void CloseCursor() override { m_position = -1; }

    bool GetMetadata(int32_t in_tag, Support::SqlData* io_data, int64_t in_offset,
                     int64_t in_maxSize) override {
        ++m_cellReads;
        const Row& row = m_rows.at(static_cast<std::size_t>(m_position));
        const auto found = row.find(in_tag);
        if (found == row.end() || found->second.kind == Cell::Null) {
            io_data->SetNull(true);
            return false;
        }
        if (found->second.kind == Cell::Text) {
            return CopyWideStringToSqlData(&found->second.text, io_data, in_offset, in_maxSize);
        }
        io_data->SetNull(false);
        if (io_data->GetMetadata()->GetSqlType() == 5) {
            const int16_t value = static_cast<int16_t>(found->second.number);
            std::memcpy(io_data->GetBuffer(), &value, sizeof value);
        } else {
            std::memcpy(io_data->GetBuffer(), &found->second.number, sizeof found->second.number);
        }
        return false;
    }

    bool Move(uint32_t in_direction, int64_t in_offset) override {
        ++m_moves;
        const int64_t count = static_cast<int64_t>(m_rows.size());
        switch (in_direction) {
        case FETCH_FIRST:
            m_position = 0;
            break;
        case FETCH_LAST:
            m_position = count - 1;
            break;
        case FETCH_NEXT:
            m_position = m_position < count ? m_position + 1 : count;
            break;
        case FETCH_PRIOR:
            m_position = m_position >= 0 ? m_position - 1 : -1;
            break;
        case FETCH_ABSOLUTE:
            m_position = in_offset;
            break;
        case FETCH_RELATIVE:
            m_position += in_offset;
            break;
        default:
            return false;
        }
        if (m_position < -1) {
            m_position = -1;
        }
        if (m_position > count) {
            m_position = count;
        }
        return m_position >= 0 && m_position < count;
    }

    using DSIMetadataSource::GetRestrictions;

    int m_cellReads = 0;
    int m_moves = 0;

private:
    std::vector<Row> m_rows;
    int64_t m_position = -1;
    bool* m_destroyed;
};

// A value cell of a SQL type with its own description.
class TypedCell {
public:
    explicit TypedCell(int16_t in_sqlType)
        : m_metadata(
              Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, false, 0)),
          m_data(Support::SqlDataFactory::GetInstance().CreateNewSqlData(m_metadata.get())) {}

    Support::SqlData* Get() { return m_data.get(); }
    bool IsNull() const { return m_data->IsNull(); }
    // The cell's text, decoded from the cell's encoding.
    std::u16string Text() const {
        return Support::orvex_wstring(m_data->GetBuffer(), static_cast<int32_t>(m_data->GetLength()),
                                      m_metadata->GetEncoding())
            .GetAsWString();
    }
    int16_t SmallInt() const {
        int16_t value = 0;
        std::memcpy(&value, m_data->GetBuffer(), sizeof value);
        return value;
    }

private:
    Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
    Support::AutoPtr<Support::SqlData> m_data;
};

}  // namespace Orvex::DSI::Testing
