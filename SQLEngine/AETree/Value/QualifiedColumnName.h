// QualifiedColumnName: a column name with its optional qualifiers; an empty qualifier was not written.
#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

struct QualifiedColumnName {
    Support::orvex_wstring m_catalogName;
    Support::orvex_wstring m_schemaName;
    Support::orvex_wstring m_tableName;
    Support::orvex_wstring m_columnName;
};

}  // namespace Orvex::SQLEngine
