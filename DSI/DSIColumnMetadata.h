// DSIColumnMetadata: the attribute record of one result column (names, nullability, searchability,
// collation and the stored length) behind every IColumn.
#pragma once

#include <cstdint>

#include "DSI/DSICollation.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

// A plain record that column builders fill field by field; copying copies every field.
struct DSIColumnMetadata {
    DSICollation m_collation;
    // NULL until a label is given; the other names start empty.
    Support::orvex_wstring m_label;
    Support::orvex_wstring m_name{EmptyName()};
    Support::orvex_wstring m_tableName{EmptyName()};
    Support::orvex_wstring m_schemaName{EmptyName()};
    Support::orvex_wstring m_catalogName{EmptyName()};
    // ODBC codes: 0 no nulls, 1 nullable, 2 unknown.
    int32_t m_nullable = 2;
    // ODBC codes: 0 none, 1 LIKE only, 2 all but LIKE, 3 searchable.
    int32_t m_searchable = 3;
    // ODBC codes: 0 read-only, 1 write, 2 unknown.
    int32_t m_updatable = 0;
    int32_t m_collatingCoercibility = 2;
    // Characters or bytes; the column size of character and binary types is computed from it.
    uint32_t m_length = 0;
    bool m_isAutoUnique = false;
    bool m_isCaseSensitive = false;
    bool m_isUnnamed = true;
    bool m_isSortable = true;

    // Field by field, NULL names apart from empty ones: equal records answer every reader alike.
    bool operator==(const DSIColumnMetadata& other) const {
        return m_collation == other.m_collation && m_label == other.m_label && m_name == other.m_name &&
               m_tableName == other.m_tableName && m_schemaName == other.m_schemaName &&
               m_catalogName == other.m_catalogName && m_nullable == other.m_nullable &&
               m_searchable == other.m_searchable && m_updatable == other.m_updatable &&
               m_collatingCoercibility == other.m_collatingCoercibility && m_length == other.m_length &&
               m_isAutoUnique == other.m_isAutoUnique && m_isCaseSensitive == other.m_isCaseSensitive &&
               m_isUnnamed == other.m_isUnnamed && m_isSortable == other.m_isSortable;
    }
    bool operator!=(const DSIColumnMetadata& other) const { return !(*this == other); }

private:
    // A record is made per result column of every statement: copying one empty name costs less than
    // decoding the empty text four times.
    static const Support::orvex_wstring& EmptyName() {
        static const Support::orvex_wstring empty(u"");
        return empty;
    }
};

// A field added to either record must be compared above: clones leave out records equal to the defaults.
static_assert(sizeof(DSIColumnMetadata) == 96 && sizeof(DSICollation) == 32,
              "compare every field of the column record");

}  // namespace Orvex::DSI
