// DSIStringMetadataFilter: the base of the filters on character columns; it owns the cell the rows are
// written into.
#pragma once

#include <cstdint>
#include <string>

#include "DSI/DSIMetadataFilter.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::DSI {

class DSIStringMetadataFilter : public DSIMetadataFilter {
public:
    Support::SqlData* GetSqlData() override { return m_data.get(); }

protected:
    // The cell is SQL_WVARCHAR when in_isWide is set, SQL_VARCHAR otherwise, from the installed
    // factories.
    DSIStringMetadataFilter(int32_t in_columnTag, bool in_isWide);
    ~DSIStringMetadataFilter() override;

    Support::EncodingType GetEncoding() const { return m_encoding; }
    bool IsCellNull() const { return m_data->IsNull(); }
    // The cell's text in UTF-8, in a buffer the filter keeps for the next row (the caller may change it):
    // valid until the next call.
    std::string& ReadCellAsUtf8();

    // ASCII letters only, whatever locale the application set: bytes of multi-byte characters stay.
    static void UpperCaseAscii(std::string& io_text);
    // The text strictly between the first two occurrences of a non-empty quote; false, and out_inner
    // untouched, when there are fewer than two.
    static bool FindQuoted(const std::string& in_text, const std::string& in_quote, std::string& out_inner);

private:
    // Declared before the cell, which borrows it, so that it goes last.
    Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
    Support::AutoPtr<Support::SqlData> m_data;
    Support::EncodingType m_encoding;
    std::string m_cellText;
};

}  // namespace Orvex::DSI
